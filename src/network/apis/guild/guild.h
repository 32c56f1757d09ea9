/*
 * Declares the messages for a player's dealings with guilds: reading their own, founding, finding,
 * joining and leaving one, and looking at the details of any by id. The replies that alter the
 * player's own standing, and the list of suggestions, have a hook that stores them in entities.
 * The three detail replies have none, so looking at a guild does not overwrite the player's own
 * through them.
 */
#pragma once

#include "network/api.h"
#include "network/apis/events/guild_event_reward.h"
#include "network/apis/guild/group_links_records.h"
#include "network/apis/guild/guild_raid_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/backstage_records.h"

namespace Orvel {

/// The missions, the rewards, the bonus and the news of what has opened are left to the screen that asked.
struct GuildInfoResponse : ApiResponse {
    // Unlike in GuildCreateResponse, the hook does not hand these to ToInstantMissionEntity.
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<BackstageGauge> backstage_gauge;
    int backstage_opened_flower_stand_id = 0;
    int backstage_opened_flower_stand_level = 0;
    int backstage_slot_unit_count = 0;
    int flower_stand_remaining_enhance_count = 0;
    // Holds both the boards' cards and, under modifies, the changes since the last fetch. The
    // updated items inside it are applied apart from the boards.
    Ref<GuildGroupLinks> group_links;
    Ref<GuildGuildInfo> guild;
    std::string guild_admin_name;
    std::vector<Ref<GameEventGuildEventReward>> guild_event_rewards;
    std::string guild_message;
    // Passed by itself to the raid entity, which does not see the rest of the reply.
    Ref<GuildRaidOverview> guild_raid;
    bool has_gift = false;
    bool is_guild_leveled_up = false;
    bool is_open_backstage = false;
    bool is_open_flower_stand = false;
    int join_request_count = 0;
    Ref<GuildGuildJoinSetting> join_settings;
    // Ids alone; the lotteries themselves come from the group_links gacha list.
    std::vector<int> opened_group_links_gacha_list;
    Ref<GuildGuildDailyBonus> received_daily_bonus;
    Ref<GuildGuildBasicWithRole> role;
    FIELDS(achieved_missions, backstage_gauge, backstage_opened_flower_stand_id, backstage_opened_flower_stand_level,
           backstage_slot_unit_count, flower_stand_remaining_enhance_count, group_links, guild, guild_admin_name,
           guild_event_rewards, guild_message, guild_raid, has_gift, is_guild_leveled_up, is_open_backstage,
           is_open_flower_stand, join_request_count, join_settings, opened_group_links_gacha_list, received_daily_bonus,
           role)

    void OnAfterDeserialize() override;
};

/// All that the guild's own screen shows.
struct GuildInfoRequest : ApiRequest<GuildInfoResponse> {
    static constexpr std::string_view Path = "/api/guild/info";
    /// Asks for every card of the boards, and not only what has changed.
    bool req_group_links_all_fetch = false;
    FIELDS(req_group_links_all_fetch)
};

struct GuildCreateResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // The guild together with the player's role in it, the same type that joining gives.
    Ref<GuildGuildBasicWithRole> guild;
    // Applied before the change of units is announced.
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, guild, updated_items)

    void OnAfterDeserialize() override;
};

struct GuildCreateRequest : ApiRequest<GuildCreateResponse> {
    static constexpr std::string_view Path = "/api/guild/create";
    int icon_id = 0;
    std::string name;
    FIELDS(icon_id, name)
};

struct GuildListResponse : ApiResponse {
    // The hook builds a fresh GuildListEntity from these, and a later join looks there for the
    // guild it has to mark as requested.
    std::vector<Ref<GuildGuildSuggestion>> suggestions;
    FIELDS(suggestions)

    void OnAfterDeserialize() override;
};

/// Suggests guilds to join.
struct GuildListRequest : ApiRequest<GuildListResponse> {
    static constexpr std::string_view Path = "/api/guild/list";
    /// Those shown already, so that others come; null on the first load.
    std::optional<std::vector<int>> exclude_ids;
    FIELDS(exclude_ids)
};

struct GuildJoinResponse : ApiResponse {
    Ref<GuildGuildBasicWithRole> guild;
    // Compared with the guild ids in the suggestion list to find the entry to mark. It is needed
    // besides guild, since the mark is set even when the player has not got in.
    int guild_id_selected = 0;
    /// False when the player must wait for approval.
    bool is_join_guild = false;
    FIELDS(guild, guild_id_selected, is_join_guild)

    void OnAfterDeserialize() override;
};

struct GuildJoinRequest : ApiRequest<GuildJoinResponse> {
    static constexpr std::string_view Path = "/api/guild/join";
    int guild_id = 0;
    FIELDS(guild_id)
};

// Has no data. The reply's arrival is itself the signal to clear the guild from the entity.
struct GuildLeaveResponse : ApiResponse {
    void OnAfterDeserialize() override;
};

struct GuildLeaveRequest : ApiRequest<GuildLeaveResponse> {
    static constexpr std::string_view Path = "/api/guild/leave";
};

struct GuildDetailResponse : ApiResponse {
    Ref<GuildGuildInfo> guild;
    std::vector<Ref<GuildGuildMember>> guild_members;
    // Tells whether a request to join is already waiting, the same state that the suggestions keep
    // under this name.
    bool is_requested = false;
    Ref<GuildGuildJoinSetting> join_settings;
    FIELDS(guild, guild_members, is_requested, join_settings)
};

struct GuildDetailRequest : ApiRequest<GuildDetailResponse> {
    static constexpr std::string_view Path = "/api/guild/detail";
    int guild_id = 0;
    FIELDS(guild_id)
};

struct GuildDetailForGvgResponse : ApiResponse {
    Ref<GuildGuildMember> admin_member;
    // Another type than the GuildGuildInfo of the other two detail replies, so the three cannot be
    // used in each other's place.
    Ref<GuildGvgGuildInfo> guild;
    FIELDS(admin_member, guild)
};

struct GuildDetailForGvgRequest : ApiRequest<GuildDetailForGvgResponse> {
    static constexpr std::string_view Path = "/api/guild/detail_for_gvg";
    int guild_id = 0;
    FIELDS(guild_id)
};

// Offers its data through IGuildDetailSimpleResponse as well, so that code can show a guild's
// summary without knowing which reply it came from.
struct GuildDetailSimpleResponse : ApiResponse, IGuildDetailSimpleResponse {
    Ref<GuildGuildMember> admin_member;
    Ref<GuildGuildInfo> guild;
    std::string guild_message;
    FIELDS(admin_member, guild, guild_message)

    Ref<GuildGuildMember> AdminMember() const override { return admin_member; }
    // Returns another reference to the same object and not a copy of the guild, so a change made
    // through it shows in the reply.
    Ref<GuildGuildInfo> GuildInfo() const override { return guild; }
    std::string GuildMessage() const override { return guild_message; }
};

// Asks by guild id like the other detail requests, but gets the admin and the message in place of
// the full member list.
struct GuildDetailSimpleRequest : ApiRequest<GuildDetailSimpleResponse> {
    static constexpr std::string_view Path = "/api/guild/detail_simple";
    int guild_id = 0;
    FIELDS(guild_id)
};

} // namespace Orvel
