#pragma once

#include "network/apis/events/battle_response.h"
#include "network/apis/events/room_records.h"

namespace Orvel {

NAMED_ENUM(RaidCheckStatus, no_change = 1, changed, started, dissolution, dismissed);

/// An answer that is itself the room that the player has entered.
struct GameEventEnteredRoomResponse : ApiResponse, GameEventRoom {
    using GameEventRoom::CollectFields;
};

struct GameEventRoomCreateResponse : GameEventEnteredRoomResponse {};

struct GameEventRoomCreateRequest : ApiRequest<GameEventRoomCreateResponse> {
    static constexpr std::string_view Path = "/api/game_event/room/create";
    GameEventRoomEditCondition condition;
    int quest_id = 0;
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(condition, quest_id, raid_id, raid_mode, raid_type)
};

struct GameEventRoomJoinResponse : GameEventEnteredRoomResponse {};

struct GameEventRoomJoinRequest : ApiRequest<GameEventRoomJoinResponse> {
    static constexpr std::string_view Path = "/api/game_event/room/join";
    std::string password;
    int room_id = 0;
    FIELDS(password, room_id)
};

struct GameEventRoomQuickJoinResponse : GameEventEnteredRoomResponse {};

/// Lets the server pick the room.
struct GameEventRoomQuickJoinRequest : ApiRequest<GameEventRoomQuickJoinResponse> {
    static constexpr std::string_view Path = "/api/game_event/room/quick_join";
    int quest_id = 0;
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(quest_id, raid_id, raid_mode, raid_type)
};

struct GameEventRoomLeaveResponse : ApiResponse {};

struct GameEventRoomLeaveRequest : ApiRequest<GameEventRoomLeaveResponse> {
    static constexpr std::string_view Path = "/api/game_event/room/leave";
    int room_id = 0;
    FIELDS(room_id)
};

struct GameEventRoomDismissResponse : ApiResponse {};

struct GameEventRoomDismissRequest : ApiRequest<GameEventRoomDismissResponse> {
    static constexpr std::string_view Path = "/api/game_event/room/dismiss";
    int room_id = 0;
    std::string target_player_id;
    int target_world_id = 0;
    FIELDS(room_id, target_player_id, target_world_id)
};

struct GameEventRoomListResponse : ApiResponse, IGameEventRoomListResponse {
    std::vector<Ref<GameEventRoom>> rooms;
    FIELDS(rooms)

    const std::vector<Ref<GameEventRoom>>& Rooms() const override { return rooms; }
};

struct GameEventRoomListRequest : ApiRequest<GameEventRoomListResponse> {
    static constexpr std::string_view Path = "/api/game_event/room/list";
    int quest_id = 0;
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(quest_id, raid_id, raid_mode, raid_type)
};

struct GameEventRoomStartResponse : GameEventRankedBattleResponse {
    /// It is not applied.
    Ref<GameEventPresentChance> present_chance;
    FIELDS_WITH_BASE(GameEventRankedBattleResponse, present_chance)

    void OnAfterDeserialize() override;
};

/// The owner starts the battle.
struct GameEventRoomStartRequest : ApiRequest<GameEventRoomStartResponse> {
    static constexpr std::string_view Path = "/api/game_event/room/start";
    int room_id = 0;
    FIELDS(room_id)
};

struct GameEventRoomMemberBattleResponse : GameEventRankedBattleResponse {
    int status = 0;
    FIELDS_WITH_BASE(GameEventRankedBattleResponse, status)

    void OnAfterDeserialize() override;
};

/// A member fetches the battle that the owner has started.
struct GameEventRoomMemberBattleRequest : ApiRequest<GameEventRoomMemberBattleResponse> {
    static constexpr std::string_view Path = "/api/game_event/room/member_battle";
    int room_id = 0;
    FIELDS(room_id)
};

struct GameEventRoomChangeConditionResponse : ApiResponse {
    Ref<GameEventRoomViewCondition> new_condition;
    FIELDS(new_condition)
};

struct GameEventRoomChangeConditionRequest : ApiRequest<GameEventRoomChangeConditionResponse> {
    static constexpr std::string_view Path = "/api/game_event/room/change_condition";
    GameEventRoomEditCondition condition;
    int room_id = 0;
    FIELDS(condition, room_id)
};

struct GameEventRoomCheckStatusResponse : ApiResponse {
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    Ref<GameEventRoom> room;
    int status = 0;
    FIELDS(raid_id, raid_mode, raid_type, room, status)

    RaidCheckStatus Status() const { return static_cast<RaidCheckStatus>(status); }
};

/// Asks what has become of the room since the version that was last seen.
struct GameEventRoomCheckStatusRequest : ApiRequest<GameEventRoomCheckStatusResponse> {
    static constexpr std::string_view Path = "/api/game_event/room/check_status";
    std::string last_updated_at;
    int room_id = 0;
    FIELDS(last_updated_at, room_id)
};

} // namespace Orvel
