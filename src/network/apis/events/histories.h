/*
 * Declares the web calls behind four battle histories: plain game events, towers, area events and
 * encore events. Each has a list, a detail and a replay request, and each request names its answer
 * type and its path. A line from the list supplies, through HistoryId(), the id that the detail
 * and replay requests take. The detail answers combine ApiResponse with a plain record, while the
 * replay answers share one base that exposes the battle to the code that plays it.
 */
#pragma once

#include "network/api.h"
#include "network/apis/events/history_records.h"
#include "network/apis/units/battle_records.h"

namespace Orvel {

/// The base of the replays of all four histories.
struct GameEventReplayResponse : ApiResponse, IBattleResult {
    // Both parts are handed out through IBattleResult, so a replay can be used wherever a battle
    // result is expected.
    Ref<BattleBattleResult> battle_log;
    Ref<BattleBattleResource> battle_resource;
    FIELDS(battle_log, battle_resource)

    Ref<BattleBattleResult> RealtimeBattleResult() const override { return battle_log; }
    Ref<BattleBattleResource> BattleResource() const override { return battle_resource; }
    // Reports raid for every replay, so the mode cannot tell a tower replay from an area event
    // one.
    Orvel::GameMode GameMode() const override { return GameMode::raid; }
};

struct GameEventHistoryListResponse : ApiResponse {
    std::vector<Ref<GameEventHistory>> histories;
    FIELDS(histories)
};

// The three raid keys go together here; the tower and area event lists need just one id.
struct GameEventHistoryListRequest : ApiRequest<GameEventHistoryListResponse> {
    static constexpr std::string_view Path = "/api/game_event/history/list";
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(raid_id, raid_mode, raid_type)
};

// The using-declaration makes the record's CollectFields the one found by name, so that members
// and quest_id are read. Without it, a CollectFields in ApiResponse would make the name ambiguous.
struct GameEventHistoryDetailResponse : ApiResponse, GameEventHistoryRoom {
    using GameEventHistoryRoom::CollectFields;

    // Does no sorting and hands out the received order. The reference is valid only as long as
    // this response lives.
    const std::vector<Ref<GameEventHistoryRoomMember>>& SortedMembers() const { return members; }
    /// The first member, if any.
    Ref<GameEventHistoryRoomMember> Owner() const;
};

struct GameEventHistoryDetailRequest : ApiRequest<GameEventHistoryDetailResponse> {
    static constexpr std::string_view Path = "/api/game_event/history/detail";
    // The value that GameEventHistory::HistoryId() returns; this history has no history_id.
    int room_id = 0;
    FIELDS(room_id)
};

struct GameEventHistoryReplayResponse : GameEventReplayResponse {};

struct GameEventHistoryReplayRequest : ApiRequest<GameEventHistoryReplayResponse> {
    static constexpr std::string_view Path = "/api/game_event/history/replay";
    int room_id = 0;
    FIELDS(room_id)
};

struct GameEventTowerHistoryListResponse : ApiResponse {
    std::vector<Ref<GameEventTowerHistory>> histories;
    FIELDS(histories)
};

struct GameEventTowerHistoryListRequest : ApiRequest<GameEventTowerHistoryListResponse> {
    static constexpr std::string_view Path = "/api/game_event/tower/history/list";
    int tower_id = 0;
    FIELDS(tower_id)
};

// Implementing the interface gives this answer GetOwner(), which works on whatever SortedMembers()
// returns.
struct GameEventTowerHistoryDetailResponse : ApiResponse, GameEventTowerHistoryDetail, IGameEventHistoryDetailResponse {
    using GameEventTowerHistoryDetail::CollectFields;

    // Copies into a new vector because a vector of references to a derived type does not convert
    // to a vector of references to its base. Changing the result leaves members as it was.
    std::vector<Ref<IGameEventRoomMember>> SortedMembers() const override { return {members.begin(), members.end()}; }
};

struct GameEventTowerHistoryDetailRequest : ApiRequest<GameEventTowerHistoryDetailResponse> {
    static constexpr std::string_view Path = "/api/game_event/tower/history/detail";
    int history_id = 0;
    FIELDS(history_id)
};

struct GameEventTowerHistoryReplayResponse : GameEventReplayResponse {};

struct GameEventTowerHistoryReplayRequest : ApiRequest<GameEventTowerHistoryReplayResponse> {
    static constexpr std::string_view Path = "/api/game_event/tower/history/replay";
    int history_id = 0;
    FIELDS(history_id)
};

struct GameEventAreaEventHistoryListResponse : ApiResponse {
    std::vector<Ref<GameEventAreaEventHistory>> histories;
    FIELDS(histories)
};

struct GameEventAreaEventHistoryListRequest : ApiRequest<GameEventAreaEventHistoryListResponse> {
    static constexpr std::string_view Path = "/api/game_event/area_event/history/list";
    int area_event_id = 0;
    FIELDS(area_event_id)
};

struct GameEventAreaEventHistoryDetailResponse : ApiResponse,
                                                 GameEventAreaEventHistoryDetail,
                                                 IGameEventHistoryDetailResponse {
    using GameEventAreaEventHistoryDetail::CollectFields;

    // Keeps the received order, which matters to GetOwner(): it takes the first marked member.
    std::vector<Ref<IGameEventRoomMember>> SortedMembers() const override { return {members.begin(), members.end()}; }
};

struct GameEventAreaEventHistoryDetailRequest : ApiRequest<GameEventAreaEventHistoryDetailResponse> {
    static constexpr std::string_view Path = "/api/game_event/area_event/history/detail";
    int history_id = 0;
    FIELDS(history_id)
};

struct GameEventAreaEventHistoryReplayResponse : GameEventReplayResponse {};

struct GameEventAreaEventHistoryReplayRequest : ApiRequest<GameEventAreaEventHistoryReplayResponse> {
    static constexpr std::string_view Path = "/api/game_event/area_event/history/replay";
    int history_id = 0;
    FIELDS(history_id)
};

struct GameEventEncoreEventHistoryListResponse : ApiResponse {
    std::vector<Ref<GameEventEncoreEventHistory>> histories;
    FIELDS(histories)
};

struct GameEventEncoreEventHistoryListRequest : ApiRequest<GameEventEncoreEventHistoryListResponse> {
    static constexpr std::string_view Path = "/api/game_event/encore_event/history/list";
    int encore_event_id = 0;
    // Narrows the list to one quest, which no other history list request does.
    int quest_id = 0;
    FIELDS(encore_event_id, quest_id)
};

// Does not implement IGameEventHistoryDetailResponse, so there is no GetOwner() here, and callers
// read members directly.
struct GameEventEncoreEventHistoryDetailResponse : ApiResponse, GameEventEncoreEventHistoryDetail {
    using GameEventEncoreEventHistoryDetail::CollectFields;
};

struct GameEventEncoreEventHistoryDetailRequest : ApiRequest<GameEventEncoreEventHistoryDetailResponse> {
    static constexpr std::string_view Path = "/api/game_event/encore_event/history/detail";
    int history_id = 0;
    FIELDS(history_id)
};

struct GameEventEncoreEventHistoryReplayResponse : GameEventReplayResponse {};

struct GameEventEncoreEventHistoryReplayRequest : ApiRequest<GameEventEncoreEventHistoryReplayResponse> {
    static constexpr std::string_view Path = "/api/game_event/encore_event/history/replay";
    int history_id = 0;
    FIELDS(history_id)
};

} // namespace Orvel
