#pragma once

#include "network/api.h"

namespace Orvel {

struct MissionAchievedEntity;

/// One world, and the player's character there if there is one.
struct WorldWorld {
    /// It takes no new players.
    bool is_full = false;
    bool is_new = false;
    std::string last_loggedin_at;
    int main_unit_id = 0;
    int player_count = 0;
    std::string player_name;
    int player_rank = 0;
    int world_group_id = 0;
    int world_id = 0;
    std::string world_name;
    FIELDS(is_full, is_new, last_loggedin_at, main_unit_id, player_count, player_name, player_rank, world_group_id,
           world_id, world_name)

    DateTimeOffset LastLoginAt;

    void OnAfterDeserialize() { LastLoginAt = ServerDateOrDefault(last_loggedin_at); }
};

struct SerialUrlSchemeInfo {
    /// The code has been used in this world.
    bool is_received = false;
    Ref<WorldWorld> world_info;
    FIELDS(is_received, world_info)
};

struct PlayerUnsignedWorldListResponse : ApiResponse {
    std::vector<Ref<WorldWorld>> all_world_list;
    std::vector<Ref<WorldWorld>> player_world_list;
    FIELDS(all_world_list, player_world_list)

    /// The two lists, without the worlds that the master data does not know.
    std::vector<Ref<WorldWorld>> AllWorlds;
    std::vector<Ref<WorldWorld>> PlayerWorlds;

    void OnAfterDeserialize() override;
};

struct PlayerUnsignedWorldListRequest : ApiRequest<PlayerUnsignedWorldListResponse> {
    static constexpr std::string_view Path = "/api/player/unsigned/world_list";
};

struct PlayerUnsignedSerialListResponse : ApiResponse {
    std::vector<Ref<SerialUrlSchemeInfo>> info_list;
    FIELDS(info_list)

    /// Without the worlds that the master data does not know.
    std::vector<Ref<SerialUrlSchemeInfo>> SerialInfos;

    void OnAfterDeserialize() override;
};

/// Asks in which worlds a present code can be used.
struct PlayerUnsignedSerialListRequest : ApiRequest<PlayerUnsignedSerialListResponse> {
    static constexpr std::string_view Path = "/api/player/unsigned/serial/list";
    int campaign_id = 0;
    std::string serial_code;
    FIELDS(campaign_id, serial_code)
};

struct PlayerUnsignedSerialReceiveResponse : ApiResponse {};

struct PlayerUnsignedSerialReceiveRequest : ApiRequest<PlayerUnsignedSerialReceiveResponse> {
    static constexpr std::string_view Path = "/api/player/unsigned/serial/receive";
    int campaign_id = 0;
    std::string serial_code;
    int world_id = 0;
    FIELDS(campaign_id, serial_code, world_id)
};

struct PlayerUnsignedNameCheckResponse : ApiResponse {
    std::string name;
    FIELDS(name)
};

struct PlayerUnsignedNameCheckRequest : ApiRequest<PlayerUnsignedNameCheckResponse> {
    static constexpr std::string_view Path = "/api/player/unsigned/name/check";
    std::string name;
    FIELDS(name)
};

struct PlayerUnsignedDeleteRequestResponse : ApiResponse {};

/// Asks for the account to be deleted.
struct PlayerUnsignedDeleteRequestRequest : ApiRequest<PlayerUnsignedDeleteRequestResponse> {
    static constexpr std::string_view Path = "/api/player/unsigned/delete_request";
};

struct PlayerUnsignedRevokePushNotificationResponse : ApiResponse {};

struct PlayerUnsignedRevokePushNotificationRequest : ApiRequest<PlayerUnsignedRevokePushNotificationResponse> {
    static constexpr std::string_view Path = "/api/player/unsigned/revoke_push_notification";
    /// Whose device this was before it joined another account.
    std::string target_player_id;
    FIELDS(target_player_id)
};

struct PlayerTutorialProgressResponse : ApiResponse {
    int tutorial_id = 0;
    FIELDS(tutorial_id)

    void OnAfterDeserialize() override;
};

struct PlayerTutorialProgressRequest : ApiRequest<PlayerTutorialProgressResponse> {
    static constexpr std::string_view Path = "/api/player/tutorial/progress";
    int tutorial_id = 0;
    FIELDS(tutorial_id)
};

struct PlayerEvolutionResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    int after_evolution_count = 0;
    int before_evolution_count = 0;
    FIELDS(achieved_missions, after_evolution_count, before_evolution_count)

    void OnAfterDeserialize() override;
};

/// Lifts the limit on the player's rank.
struct PlayerEvolutionRequest : ApiRequest<PlayerEvolutionResponse> {
    static constexpr std::string_view Path = "/api/player/evolution";
};

} // namespace Orvel
