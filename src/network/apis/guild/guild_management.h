/*
 * Declares the messages for running a guild: its members and their roles, requests to join, its
 * name, messages and icon, and its war notices. Replies to a change mostly repeat the new values,
 * and their hooks copy these into the guild entity. The values kept are therefore those that the
 * server confirmed and not those that were typed in. Replies without a hook leave the entity as it
 * is.
 */
#pragma once

#include "network/api.h"
#include "network/apis/guild/guild_records.h"

namespace Orvel {

struct GuildMembersResponse : ApiResponse {
    // Replaces nothing by itself; the hook passes the list to the entity's UpdateMembers.
    std::vector<Ref<GuildGuildMemberDetail>> guild_members;
    FIELDS(guild_members)

    void OnAfterDeserialize() override;
};

struct GuildMembersRequest : ApiRequest<GuildMembersResponse> {
    static constexpr std::string_view Path = "/api/guild/members";
};

struct GuildMemberRoleChangeResponse : ApiResponse {
    /// The player's own, afterwards.
    int self_role = 0;
    // Repeated in the reply so that the hook can find the member without the request at hand. The
    // world id is part of the key.
    std::string target_player_id;
    int target_role = 0;
    int target_world_id = 0;
    FIELDS(self_role, target_player_id, target_role, target_world_id)

    void OnAfterDeserialize() override;
};

struct GuildMemberRoleChangeRequest : ApiRequest<GuildMemberRoleChangeResponse> {
    static constexpr std::string_view Path = "/api/guild/member/role/change";
    std::string target_player_id;
    int target_role = 0;
    int target_world_id = 0;
    FIELDS(target_player_id, target_role, target_world_id)
};

// Gives back who was expelled, which is what the hook needs to take that member out of the entity.
struct GuildPurgeResponse : ApiResponse {
    std::string target_player_id;
    int target_world_id = 0;
    FIELDS(target_player_id, target_world_id)

    void OnAfterDeserialize() override;
};

/// Expels a member.
struct GuildPurgeRequest : ApiRequest<GuildPurgeResponse> {
    static constexpr std::string_view Path = "/api/guild/purge";
    std::string target_player_id;
    int target_world_id = 0;
    FIELDS(target_player_id, target_world_id)
};

struct GuildJoinRequestListResponse : ApiResponse {
    // There is no separate count. The hook counts the entries and compares the result with the
    // count the guild's page gave.
    std::vector<Ref<GuildGuildJoinRequest>> join_requests;
    FIELDS(join_requests)

    void OnAfterDeserialize() override;
};

struct GuildJoinRequestListRequest : ApiRequest<GuildJoinRequestListResponse> {
    static constexpr std::string_view Path = "/api/guild/join_request/list";
};

// Has no data, so the hook cannot add the member itself and reserves a new read of the guild's
// information.
struct GuildJoinRequestAcceptResponse : ApiResponse {
    void OnAfterDeserialize() override;
};

struct GuildJoinRequestAcceptRequest : ApiRequest<GuildJoinRequestAcceptResponse> {
    static constexpr std::string_view Path = "/api/guild/join_request/accept";
    int join_request_id = 0;
    FIELDS(join_request_id)
};

// Has no hook, so rejecting does not change the stored count of requests here. The next reading of
// the list corrects it.
struct GuildJoinRequestRejectResponse : ApiResponse {};

struct GuildJoinRequestRejectRequest : ApiRequest<GuildJoinRequestRejectResponse> {
    static constexpr std::string_view Path = "/api/guild/join_request/reject";
    int join_request_id = 0;
    FIELDS(join_request_id)
};

// The same two values as in the request, sent back for the entity's join setting. Both are sent
// together, so changing one means sending the other as it stands.
struct GuildJoinRequestSettingsChangeResponse : ApiResponse {
    bool is_request_required = false;
    int min_deck_total_battle_point = 0;
    FIELDS(is_request_required, min_deck_total_battle_point)

    void OnAfterDeserialize() override;
};

struct GuildJoinRequestSettingsChangeRequest : ApiRequest<GuildJoinRequestSettingsChangeResponse> {
    static constexpr std::string_view Path = "/api/guild/join_request/settings/change";
    bool is_request_required = false;
    int min_deck_total_battle_point = 0;
    FIELDS(is_request_required, min_deck_total_battle_point)
};

struct GuildNameChangeResponse : ApiResponse {
    // The name the hook stores, taken from the reply and not from the request.
    std::string name;
    FIELDS(name)

    void OnAfterDeserialize() override;
};

struct GuildNameChangeRequest : ApiRequest<GuildNameChangeResponse> {
    static constexpr std::string_view Path = "/api/guild/name/change";
    std::string name;
    FIELDS(name)
};

struct GuildGuildMessageChangeResponse : ApiResponse {
    // Ends up in the entity's Message. The invite message is kept elsewhere, in the join setting.
    std::string guild_message;
    FIELDS(guild_message)

    void OnAfterDeserialize() override;
};

struct GuildGuildMessageChangeRequest : ApiRequest<GuildGuildMessageChangeResponse> {
    static constexpr std::string_view Path = "/api/guild/guild_message/change";
    std::string guild_message;
    FIELDS(guild_message)
};

struct GuildInviteMessageChangeResponse : ApiResponse {
    // Stored in the join setting, and just when the entity has one.
    std::string invite_message;
    FIELDS(invite_message)

    void OnAfterDeserialize() override;
};

struct GuildInviteMessageChangeRequest : ApiRequest<GuildInviteMessageChangeResponse> {
    static constexpr std::string_view Path = "/api/guild/invite_message/change";
    std::string invite_message;
    FIELDS(invite_message)
};

struct GuildIconListResponse : ApiResponse {
    // The icons to choose from. Choosing is a separate request, which takes an icon_id.
    std::vector<Ref<GuildGuildIcon>> icons;
    FIELDS(icons)
};

struct GuildIconListRequest : ApiRequest<GuildIconListResponse> {
    static constexpr std::string_view Path = "/api/guild/icon/list";
};

struct GuildIconChangeResponse : ApiResponse {
    // Written both to the basic guild record and, if it is loaded, to the detailed information.
    int icon_id = 0;
    FIELDS(icon_id)

    void OnAfterDeserialize() override;
};

struct GuildIconChangeRequest : ApiRequest<GuildIconChangeResponse> {
    static constexpr std::string_view Path = "/api/guild/icon/change";
    int icon_id = 0;
    FIELDS(icon_id)
};

struct GuildGvgNotificationListResponse : ApiResponse {
    std::vector<int> inactive_tour_message_types;
    FIELDS(inactive_tour_message_types)
};

/// Which kinds of guild war notice, as `GuildTourMessageType`s, are switched off.
struct GuildGvgNotificationListRequest : ApiRequest<GuildGvgNotificationListResponse> {
    static constexpr std::string_view Path = "/api/guild/gvg/notification/list";
};

struct GuildGvgNotificationUpdateResponse : ApiResponse {
    // The list as it stands after the update, in the same form as the list request gives. There is
    // no hook, so the caller has to take it from here.
    std::vector<int> inactive_tour_message_types;
    FIELDS(inactive_tour_message_types)
};

struct GuildGvgNotificationUpdateRequest : ApiRequest<GuildGvgNotificationUpdateResponse> {
    static constexpr std::string_view Path = "/api/guild/gvg/notification/update";
    // Names the kinds to be switched off. There is no matching list of kinds to switch on.
    std::vector<int> inactivating_tour_message_types;
    FIELDS(inactivating_tour_message_types)
};

} // namespace Orvel
