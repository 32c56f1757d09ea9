/*
 * Describes the lines and details of past battles for four kinds of event behind common
 * interfaces, so that a screen can show them alike. The received fields sit in plain structs, and
 * a shared base parses the date and caches the banner path after reading. Derived lines add their
 * own ids and find names and images through a cached master data row. Room members carry an owner
 * mark that is set locally and is not among the received fields.
 */
#pragma once

#include "masterdata/events/raid_type.h"
#include "network/apis/events/room_records.h"

namespace Orvel {

// Declarations are enough for the row types named here; the source file includes the full
// definitions before it reads their columns.
struct AreaEventQuestData;
struct RaidEncoreEventQuestData;
struct RaidQuestData;
struct TowerStageData;

/// A line of the battle history of any kind of event.
class IGameEventHistory {
public:
    virtual ~IGameEventHistory() = default;

    /// What its detail and its replay are asked for by.
    virtual int HistoryId() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string QuestBannerAssetsPath() const = 0;
    virtual DateTimeOffset BattledAt() const = 0;
    virtual bool IsWin() const = 0;
    // Area event and encore event lines keep this default, so they report no score.
    virtual bool HasScoreSettings() const { return false; }
    /// 0 for none.
    virtual RaidBattleScore Score() const { return {}; }
    virtual int QuestId() const = 0;
    // Encore event lines keep this 0.
    virtual int QuestThumbnailId() const { return 0; }
};

/// The keys that the lines of all four histories have.
struct GameEventHistoryRecord : IGameEventHistory {
    std::string battled_at;
    bool is_battle_win = false;
    FIELDS(battled_at, is_battle_win)

    void OnAfterDeserialize();

    std::string QuestBannerAssetsPath() const override;
    DateTimeOffset BattledAt() const override { return battledAt; }
    bool IsWin() const override { return is_battle_win; }

private:
    // Each kind of history supplies its avatar here, and QuestBannerAssetsPath() in this base does
    // the rest.
    virtual int BannerAvatarId() const = 0;

    // Not listed in FIELDS: it is derived from battled_at by OnAfterDeserialize().
    DateTimeOffset battledAt;
    // Mutable because the const getter fills it on first use.
    mutable std::string questBannerAssetsPath;
};

/// Of any event but a tower, an area event or an encore event.
struct GameEventHistory : GameEventHistoryRecord {
    int battle_score = 0;
    int challenge_level = 0;
    int quest_id = 0;
    int room_id = 0;
    // Naming the base keeps battled_at and is_battle_win among the fields read; a plain FIELDS
    // would list only the four added here.
    FIELDS_WITH_BASE(GameEventHistoryRecord, battle_score, challenge_level, quest_id, room_id)

    Row<RaidQuestData> QuestData() const;

    // The room id stands in for a history id, matching the room_id of this history's detail and
    // replay requests.
    int HistoryId() const override { return room_id; }
    std::string Name() const override;
    bool HasScoreSettings() const override;
    // The cast does not check the number, so a value without an enumerator passes through
    // unchanged.
    RaidBattleScore Score() const override { return static_cast<RaidBattleScore>(battle_score); }
    int QuestId() const override { return quest_id; }
    int QuestThumbnailId() const override;

private:
    int BannerAvatarId() const override;

    CachedRow<RaidQuestData> questData;
};

struct GameEventTowerHistory : GameEventHistoryRecord {
    int history_id = 0;
    int stage_id = 0;
    FIELDS_WITH_BASE(GameEventHistoryRecord, history_id, stage_id)

    Row<TowerStageData> StageData() const;
    std::string Description() const;

    int HistoryId() const override { return history_id; }
    std::string Name() const override;
    bool HasScoreSettings() const override;
    // A stage id, to be looked up in TowerStageData and not in a quest table.
    int QuestId() const override { return stage_id; }
    int QuestThumbnailId() const override;

private:
    int BannerAvatarId() const override;

    CachedRow<TowerStageData> stageData;
};

struct GameEventAreaEventHistory : GameEventHistoryRecord {
    int history_id = 0;
    int quest_id = 0;
    FIELDS_WITH_BASE(GameEventHistoryRecord, history_id, quest_id)

    Row<AreaEventQuestData> QuestData() const;
    std::string Description() const;

    int HistoryId() const override { return history_id; }
    std::string Name() const override;
    int QuestId() const override { return quest_id; }
    int QuestThumbnailId() const override;

private:
    int BannerAvatarId() const override;

    CachedRow<AreaEventQuestData> questData;
};

struct GameEventEncoreEventHistory : GameEventHistoryRecord {
    // Comes with the line itself, so the banner needs no master data row, unlike in the other
    // three histories.
    int avatar_id = 0;
    int history_id = 0;
    int quest_id = 0;
    FIELDS_WITH_BASE(GameEventHistoryRecord, avatar_id, history_id, quest_id)

    Row<RaidEncoreEventQuestData> Quest() const;
    // Always empty, since this kind of line has no description to show.
    std::string Description() const { return {}; }

    int HistoryId() const override { return history_id; }
    std::string Name() const override;
    int QuestId() const override { return quest_id; }

private:
    int BannerAvatarId() const override { return avatar_id; }

    CachedRow<RaidEncoreEventQuestData> quest;
};

/// Someone who fought in a past battle. The server does not say who owned the room.
struct GameEventHistoryRoomMember : GameEventMemberRecord {
    // The battle is already over, so nobody is left to wait for.
    bool IsReady() const override { return true; }
    bool IsOwner() const override { return isOwner; }
    void SetIsOwner(bool value) { isOwner = value; }

private:
    // Stays false until SetIsOwner() is called, because it is not a received field.
    bool isOwner = false;
};

/// An encore event is played alone, so the server sends no icon, and the player's own is shown.
struct GameEventEncoreEventHistoryRoomMember : GameEventHistoryRoomMember {
    int ThumbnailId() const override;
    int ThumbnailFrameId() const override;
};

class IGameEventHistoryDetailResponse {
public:
    virtual ~IGameEventHistoryDetailResponse() = default;

    // The order matters to GetOwner(), which takes the first marked member when there are several.
    virtual std::vector<Ref<IGameEventRoomMember>> SortedMembers() const = 0;

    /// The only member, or else the one who is marked as the owner, if any.
    Ref<IGameEventRoomMember> GetOwner() const;
};

struct GameEventHistoryRoom {
    std::vector<Ref<GameEventHistoryRoomMember>> members;
    int quest_id = 0;
    FIELDS(members, quest_id)
};

struct GameEventTowerHistoryDetail {
    int history_id = 0;
    std::vector<Ref<GameEventHistoryRoomMember>> members;
    int stage_id = 0;
    FIELDS(history_id, members, stage_id)
};

struct GameEventAreaEventHistoryDetail {
    int history_id = 0;
    std::vector<Ref<GameEventHistoryRoomMember>> members;
    int quest_id = 0;
    FIELDS(history_id, members, quest_id)
};

struct GameEventEncoreEventHistoryDetail {
    int history_id = 0;
    std::vector<Ref<GameEventEncoreEventHistoryRoomMember>> members;
    FIELDS(history_id, members)
};

} // namespace Orvel
