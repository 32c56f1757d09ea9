/*
 * Declares the request and response pairs for the group_links endpoints: enhancing a card, filling
 * a frame with the player's own card or a guild member's, and asking for, giving and following
 * fragments. A request names its reply type through ApiRequest and its endpoint through Path, and
 * its parameters are plain members with defaults. The two list replies are plain data for the
 * caller to read. The other replies override OnAfterDeserialize, the hook through which a reply
 * acts on the client once its members are filled.
 */
#pragma once

#include "network/api.h"
#include "network/apis/guild/group_links_records.h"
#include "network/apis/rewards/achieved_mission.h"

namespace Orvel {

struct GroupLinksEnhanceCardResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    int new_level = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, new_level, updated_items)

    void OnAfterDeserialize() override;
};

// Sends the level the card had before, not the level wanted. The level reached comes back as
// new_level.
struct GroupLinksEnhanceCardRequest : ApiRequest<GroupLinksEnhanceCardResponse> {
    static constexpr std::string_view Path = "/api/group_links/enhance_card";
    int before_level = 0;
    int group_links_card_id = 0;
    FIELDS(before_level, group_links_card_id)
};

struct GroupLinksGuildMemberCardListResponse : ApiResponse {
    // An entry holds a level and its owner but no card id, so the list has to be read together
    // with the frame it was asked for.
    std::vector<Ref<GroupLinksGuildMemberCard>> card_list;
    int related_group_links_gacha_id = 0;
    // Its IsValid() is true just when both of its ids are above zero, so an object with zero ids
    // stands for no returned card.
    Ref<GroupLinksReturnedBorrowingCard> returned_borrowing_card;
    FIELDS(card_list, related_group_links_gacha_id, returned_borrowing_card)
};

/// The members' cards that could fill a frame. The lender is the one whose card fills it now, if any.
struct GroupLinksGuildMemberCardListRequest : ApiRequest<GroupLinksGuildMemberCardListResponse> {
    static constexpr std::string_view Path = "/api/group_links/guild_member_card_list";
    int group_links_frame_id = 0;
    std::string lender_player_id;
    int lender_world_id = 0;
    FIELDS(group_links_frame_id, lender_player_id, lender_world_id)
};

struct GroupLinksSetMemberCardResponse : ApiResponse {
    // Names the board by group_links_id, whereas the request named a frame.
    Ref<GroupLinksBorrowingCard> borrowing_card;
    Ref<GroupLinksReturnedBorrowingCard> returned_borrowing_card;
    FIELDS(borrowing_card, returned_borrowing_card)

    void OnAfterDeserialize() override;
};

// Names a member and a frame but no card. The card id that was settled on is read from
// borrowing_card in the reply.
struct GroupLinksSetMemberCardRequest : ApiRequest<GroupLinksSetMemberCardResponse> {
    static constexpr std::string_view Path = "/api/group_links/set_member_card";
    std::string borrowing_player_id;
    int borrowing_world_id = 0;
    int group_links_frame_id = 0;
    FIELDS(borrowing_player_id, borrowing_world_id, group_links_frame_id)
};

// No card of the player's own comes back here, just a borrowed one that was returned.
struct GroupLinksSetMyCardResponse : ApiResponse {
    Ref<GroupLinksReturnedBorrowingCard> returned_borrowing_card;
    FIELDS(returned_borrowing_card)

    void OnAfterDeserialize() override;
};

struct GroupLinksSetMyCardRequest : ApiRequest<GroupLinksSetMyCardResponse> {
    static constexpr std::string_view Path = "/api/group_links/set_my_card";
    int group_links_frame_id = 0;
    FIELDS(group_links_frame_id)
};

struct GroupLinksGuildMemberRequestListResponse : ApiResponse {
    // One switch for the whole list, not one for each request in it.
    bool donation_enabled = false;
    std::vector<Ref<GroupLinksGuildMemberRequest>> requests;
    FIELDS(donation_enabled, requests)
};

struct GroupLinksGuildMemberRequestListRequest : ApiRequest<GroupLinksGuildMemberRequestListResponse> {
    static constexpr std::string_view Path = "/api/group_links/guild_member_request_list";
};

struct GroupLinksDonateFragmentResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Kept apart from updated_items, as the two lists have different element types.
    std::vector<Ref<ItemConvertedItem>> converted_items;
    int donate_count = 0;
    int donation_reward_id = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, donate_count, donation_reward_id, updated_items)

    void OnAfterDeserialize() override;
};

struct GroupLinksDonateFragmentRequest : ApiRequest<GroupLinksDonateFragmentResponse> {
    static constexpr std::string_view Path = "/api/group_links/donate_fragment";
    int quantity = 0;
    // The request for fragments is named by its own id and also by its owner, who takes a player
    // id and a world id together.
    int target_fragment_request_id = 0;
    std::string target_player_id;
    int target_world_id = 0;
    FIELDS(quantity, target_fragment_request_id, target_player_id, target_world_id)
};

struct GroupLinksRequestFragmentResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    /// How many are asked for.
    int denom = 0;
    // Kept as the text that was received. EndAt() converts it anew on each call, so the text stays
    // the one source of the date.
    std::string end_at;
    int group_links_card_id = 0;
    /// How many have been given.
    int numer = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, denom, end_at, group_links_card_id, numer, updated_items)

    DateTimeOffset EndAt() const { return ServerDateOrDefault(end_at); }
    void OnAfterDeserialize() override;
};

// Sends no amount. How many fragments are asked for comes back as denom.
struct GroupLinksRequestFragmentRequest : ApiRequest<GroupLinksRequestFragmentResponse> {
    static constexpr std::string_view Path = "/api/group_links/request_fragment";
    int group_links_card_id = 0;
    FIELDS(group_links_card_id)
};

// Has the members of GroupLinksRequestFragmentResponse and receive_list besides. The two share no
// base for them, so a change to the common members has to be made in both.
struct GroupLinksRequestReceivedInfoResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    // Read with numer: a request for 10 fragments of which 3 have been given has denom 10 and
    // numer 3.
    int denom = 0;
    std::string end_at;
    int group_links_card_id = 0;
    int numer = 0;
    // Tells who gave and how many, entry by entry, while numer holds the overall count.
    std::vector<Ref<GroupLinksReceiveInfo>> receive_list;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, denom, end_at, group_links_card_id, numer, receive_list, updated_items)

    DateTimeOffset EndAt() const { return ServerDateOrDefault(end_at); }
    void OnAfterDeserialize() override;
};

/// How the player's own request is coming along.
struct GroupLinksRequestReceivedInfoRequest : ApiRequest<GroupLinksRequestReceivedInfoResponse> {
    static constexpr std::string_view Path = "/api/group_links/request_received_info";
};

} // namespace Orvel
