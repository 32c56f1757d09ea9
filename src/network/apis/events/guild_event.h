/*
 * Declares what is exchanged with the guild event endpoints, from the list of quests through the
 * rooms to the battle and the ranking. A room is entered by creating it, joining it or joining
 * quickly, and all three answers share one base. From then on `room_id` is enough: the owner sends
 * the start request and the members send the member battle request. Both battle answers derive
 * from a common type, which also offers its results through an interface.
 */
#pragma once

#include "network/apis/events/rooms.h"
#include "network/apis/guild/guild_records.h"

namespace Orvel {

// A declaration is enough here, as the type is only named as a template argument; the source file
// includes the definition.
struct RaidQuestData;

struct GameEventGuildEventQuest {
    // The key of the quest's `RaidQuestData` row, which `QuestData()` looks up.
    int id = 0;
    bool is_clear = false;
    /// A room of the guild is recruiting for it.
    bool is_recruiting = false;
    int max_event_point = 0;
    int recommended_point = 0;
    FIELDS(id, is_clear, is_recruiting, max_event_point, recommended_point)

    Row<RaidQuestData> QuestData() const;

private:
    // Left out of `FIELDS`, since it is derived from `id` on the client.
    CachedRow<RaidQuestData> questData;
};

/// One guild in the ranking.
struct GameEventGuildEventRankingEntity : IGuild {
    int guild_icon_id = 0;
    int guild_id = 0;
    /// Its place.
    int guild_rank = 0;
    std::string name;
    int point = 0;
    // Resolved to a name by `ServerName()`, as the answer carries no name for the world.
    int world_id = 0;
    FIELDS(guild_icon_id, guild_id, guild_rank, name, point, world_id)

    int GuildId() const override { return guild_id; }
    int IconId() const override { return guild_icon_id; }
    /// Empty, after an error in the log, for a world that has no row.
    std::string ServerName() const;
};

struct GameEventGuildEventRankingGroup {
    std::vector<Ref<GameEventGuildEventRankingEntity>> ranking_entities;
    FIELDS(ranking_entities)
};

// Lets code that shows a battle's outcome read these values without knowing whether the owner's or
// a member's answer is behind them.
class IGameEventGuildEventBattleResponse {
public:
    virtual ~IGameEventGuildEventBattleResponse() = default;

    virtual int HpMaxRate() const = 0;
    virtual int DamageRate() const = 0;
    virtual int EventPoint() const = 0;
};

struct GameEventGuildEventListResponse : ApiResponse {
    Ref<GameEventChallengeCount> challenge_count;
    GameEventProhibitedPeriod prohibited_period;
    std::vector<Ref<GameEventGuildEventQuest>> quests;
    int raid_level = 0;
    /// The guild's place, which counts once the `RankingStatus` after it is `aggregated`.
    int rank = 0;
    int ranking_status = 0;
    int total_guild_point = 0;
    FIELDS(challenge_count, prohibited_period, quests, raid_level, rank, ranking_status, total_guild_point)
};

struct GameEventGuildEventListRequest : ApiRequest<GameEventGuildEventListResponse> {
    static constexpr std::string_view Path = "/api/game_event/guild_event/list";
    int raid_id = 0;
    // A plain integer, as is `raid_type`, where `GameEventSchedule` holds the enums `RaidMode` and
    // `RaidType`. Callers have to convert.
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(raid_id, raid_mode, raid_type)
};

// Adds nothing to its base, but gives this endpoint an answer type of its own. The answers to
// creating and joining a room do the same.
struct GameEventGuildEventRoomListResponse : GameEventRoomListResponse {};

struct GameEventGuildEventRoomListRequest : ApiRequest<GameEventGuildEventRoomListResponse> {
    static constexpr std::string_view Path = "/api/game_event/guild_event/room_list";
    int quest_id = 0;
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(quest_id, raid_id, raid_mode, raid_type)
};

struct GameEventGuildEventCreateResponse : GameEventEnteredRoomResponse {};

struct GameEventGuildEventCreateRequest : ApiRequest<GameEventGuildEventCreateResponse> {
    static constexpr std::string_view Path = "/api/game_event/guild_event/create";
    // Sent as a nested record next to the ids of the quest and the raid that the room is for.
    GameEventRoomEditCondition condition;
    int quest_id = 0;
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(condition, quest_id, raid_id, raid_mode, raid_type)
};

struct GameEventGuildEventJoinResponse : GameEventEnteredRoomResponse {};

struct GameEventGuildEventJoinRequest : ApiRequest<GameEventGuildEventJoinResponse> {
    static constexpr std::string_view Path = "/api/game_event/guild_event/join";
    // Only this way into a room takes a password, since it is the only one that names an existing
    // room.
    std::string password;
    int room_id = 0;
    FIELDS(password, room_id)
};

struct GameEventGuildEventQuickJoinResponse : GameEventEnteredRoomResponse {};

// Names a quest and a raid but no room, so the choice of the room is left to the server.
struct GameEventGuildEventQuickJoinRequest : ApiRequest<GameEventGuildEventQuickJoinResponse> {
    static constexpr std::string_view Path = "/api/game_event/guild_event/quick_join";
    int quest_id = 0;
    int raid_id = 0;
    int raid_mode = 0;
    int raid_type = 0;
    FIELDS(quest_id, raid_id, raid_mode, raid_type)
};

/// What the owner and the members of a guild's room are answered alike.
struct GameEventGuildEventBattleResponse : GameEventChallengeBattleResponse, IGameEventGuildEventBattleResponse {
    int damage_rate = 0;
    int event_point = 0;
    int hp_max_rate = 0;
    // Each level of the hierarchy lists its own members and adds those of its base, so a new
    // member has to be listed in the struct that declares it.
    FIELDS_WITH_BASE(GameEventChallengeBattleResponse, damage_rate, event_point, hp_max_rate)

    int HpMaxRate() const override { return hp_max_rate; }
    int DamageRate() const override { return damage_rate; }
    int EventPoint() const override { return event_point; }
};

// Has no members of its own and so needs no list of fields; it exists for its handler.
struct GameEventGuildEventStartResponse : GameEventGuildEventBattleResponse {
    void OnAfterDeserialize() override;
};

struct GameEventGuildEventStartRequest : ApiRequest<GameEventGuildEventStartResponse> {
    static constexpr std::string_view Path = "/api/game_event/guild_event/start";
    int room_id = 0;
    FIELDS(room_id)
};

struct GameEventGuildEventMemberBattleResponse : GameEventGuildEventBattleResponse {
    int status = 0;
    // Extends the list of the common battle answer, which in turn includes that of the challenge
    // battle answer.
    FIELDS_WITH_BASE(GameEventGuildEventBattleResponse, status)

    void OnAfterDeserialize() override;
};

// Has the same shape as the start request; the path and the answer's type are what set it apart.
struct GameEventGuildEventMemberBattleRequest : ApiRequest<GameEventGuildEventMemberBattleResponse> {
    static constexpr std::string_view Path = "/api/game_event/guild_event/member_battle";
    int room_id = 0;
    FIELDS(room_id)
};

struct GameEventGuildEventRankingIndexResponse : ApiResponse {
    /// An `AggregationStatus`.
    int aggregation_status = 0;
    std::string group_name;
    int group_point = 0;
    int group_rank = 0;
    // Nested twice: each group holds its own list of guilds.
    std::vector<Ref<GameEventGuildEventRankingGroup>> ranking_groups;
    FIELDS(aggregation_status, group_name, group_point, group_rank, ranking_groups)
};

// Needs just the raid's id, while the quest list also asks for its mode and type.
struct GameEventGuildEventRankingIndexRequest : ApiRequest<GameEventGuildEventRankingIndexResponse> {
    static constexpr std::string_view Path = "/api/game_event/guild_event/ranking/index";
    int raid_id = 0;
    FIELDS(raid_id)
};

} // namespace Orvel
