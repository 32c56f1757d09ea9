/*
 * Declares the messages for listing, receiving and sending guild gifts. Both directions work in
 * two steps: a list is fetched first, and the entries chosen from it go into the request that
 * acts. The replies to the acting requests have hooks; the lists are left to the caller.
 */
#pragma once

#include "network/api.h"
#include "network/apis/guild/guild_records.h"
#include "network/apis/rewards/achieved_mission.h"

namespace Orvel {

struct GuildGiftReceiveListResponse : ApiResponse {
    std::vector<Ref<GuildGuildGift>> receive_gifts;
    // Sent apart from the gifts because the list comes in parts. With 20 gifts listed already, the
    // next request has offset 20.
    int receive_gifts_count = 0;
    FIELDS(receive_gifts, receive_gifts_count)
};

struct GuildGiftReceiveListRequest : ApiRequest<GuildGiftReceiveListResponse> {
    static constexpr std::string_view Path = "/api/guild/gift/receive/list";
    /// How many are listed already.
    int offset = 0;
    FIELDS(offset)
};

struct GuildGiftReceiveResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Gifts of the same type as in the list, with their count, while those just taken are in
    // received_guild_gifts.
    std::vector<Ref<GuildGuildGift>> receive_gifts;
    int receive_gifts_count = 0;
    std::vector<Ref<GuildReceiveGuildGift>> received_guild_gifts;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, receive_gifts, receive_gifts_count, received_guild_gifts, updated_items)

    void OnAfterDeserialize() override;
};

struct GuildGiftReceiveRequest : ApiRequest<GuildGiftReceiveResponse> {
    static constexpr std::string_view Path = "/api/guild/gift/receive";
    // Several gifts can be received with one request.
    std::vector<int> target_receive_gift_ids;
    FIELDS(target_receive_gift_ids)
};

struct GuildGiftSendListResponse : ApiResponse {
    std::vector<Ref<GuildGuildMember>> target_members;
    FIELDS(target_members)
};

/// The members who can still be sent a gift.
struct GuildGiftSendListRequest : ApiRequest<GuildGiftSendListResponse> {
    static constexpr std::string_view Path = "/api/guild/gift/send/list";
};

// Identifies a member by player id and world id together, without the rest of the member's record.
struct GuildGiftSendResponseSentMembers {
    std::string player_id;
    int world_id = 0;
    FIELDS(player_id, world_id)
};

struct GuildGiftSendResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<GuildGiftSendResponseSentMembers>> sent_members;
    FIELDS(achieved_missions, sent_members)

    void OnAfterDeserialize() override;
};

struct GuildGiftSendRequest : ApiRequest<GuildGiftSendResponse> {
    static constexpr std::string_view Path = "/api/guild/gift/send";
    // Whole member records and not just ids, of the type that target_members has, so entries of
    // that list can be passed on as they are.
    std::vector<Ref<GuildGuildMember>> target_guild_members;
    FIELDS(target_guild_members)
};

} // namespace Orvel
