/*
 * Declares the tables of an encore event, from the event itself down to floors, rewards, point
 * thresholds and tips. The event reaches its floors in two steps: first the quest group row of the
 * chosen difficulty, then the quests that share its `QuestGroupId`. Conditions and clear rewards
 * are also joined by group ids, while thresholds name the event directly. Rows that are looked up
 * repeatedly are kept in private caches behind const methods.
 */
#pragma once

#include "masterdata/events/event_columns.h"
#include "masterdata/events/reward.h"
#include "masterdata/item_type.h"
#include "masterdata/row_interfaces.h"

namespace Orvel {

/// The screen on which a set of tips is shown.
NAMED_ENUM(RaidEncoreEventTipsType, event_top = 1, select_difficulty, member_select, resettable);

/// The breakthroughs that a member needs to take part at one difficulty.
struct RaidEncoreEventDifficultyConditionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*encore_event.xlsx#難易度別参加条件";
    int Id = 0;
    // Matched against the event's column of the same name. Events that hold the same number share
    // one set of conditions.
    int DifficultyConditionGroupId = 0;
    RaidEncoreEventDifficulty Difficulty{};
    // A value of 0 asks for nothing, and `MinBreakthroughCondition` skips such a row.
    int MinBreakthroughCount = 0;
    FIELDS(Id, DifficultyConditionGroupId, Difficulty, MinBreakthroughCount)
};

// Rows with the same `ClearRewardGroupId` are given together by a quest's `Rewards()`.
struct RaidEncoreEventClearRewardData : MasterRow, RewardColumns {
    static constexpr std::string_view TableName = "xls:///game_event/*encore_event.xlsx#クリア報酬";
    int Id = 0;
    int ClearRewardGroupId = 0;
    FIELDS(Id, ClearRewardGroupId, ItemType, ItemId, ItemQuantity)
};

/// One floor of the map.
struct RaidEncoreEventQuestData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*encore_event.xlsx#クエスト";
    int Id = 0;
    std::string Name;
    // Ties the floor to a difficulty's quest group. The floor knows neither its event nor its
    // difficulty, so both have to be found through that group.
    int QuestGroupId = 0;
    int FloorNumber = 0;
    int Exp = 0;
    int ClearRewardGroupId = 0;
    FIELDS(Id, Name, QuestGroupId, FloorNumber, Exp, ClearRewardGroupId)

    Rows<RaidEncoreEventClearRewardData> Rewards() const;

private:
    CachedRows<RaidEncoreEventClearRewardData> rewards;
};

// Joins one event and one difficulty to a set of floors. Rows with the same `QuestGroupId` lead to
// the same floors.
struct RaidEncoreEventQuestGroupDifficultyData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*encore_event.xlsx#難易度別クエストグループ";
    int Id = 0;
    int EncoreEventId = 0;
    RaidEncoreEventDifficulty Difficulty{};
    int QuestGroupId = 0;
    FIELDS(Id, EncoreEventId, Difficulty, QuestGroupId)

    /// From the lowest floor up.
    Rows<RaidEncoreEventQuestData> Quests() const;

private:
    // Holds the floors already sorted by `FloorNumber`.
    CachedRows<RaidEncoreEventQuestData> quests;
};

/// A solo event on a map of floors, at one of two difficulties.
struct RaidEncoreEventData : DatedGameEventRow, ExternalLinkColumns<> {
    static constexpr std::string_view TableName = "xls:///game_event/*encore_event.xlsx#アンコールイベント";
    int DifficultyConditionGroupId = 0;
    ItemType EventItemType{};
    int EventItemId = 0;
    // Columns from the base types are listed along with the event's own. `RewardInformationId` is
    // not listed, so that link stays absent.
    FIELDS(Id, Name, DisplayOrder, StartAt, EndAt, ShopMenuId, GachaMenuId, EventDescInformationId,
           DifficultyConditionGroupId, EventItemType, EventItemId, LimitedGachaId)

    RaidType GetRaidType() const override { return RaidType::encore_event; }
    bool IsWithinPeriod() const override;
    GameEventTimeZone OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const override;

    Rows<RaidEncoreEventDifficultyConditionData> Conditions() const;
    /// None when any member may take part.
    Row<RaidEncoreEventDifficultyConditionData> MinBreakthroughCondition(RaidEncoreEventDifficulty difficulty) const;

    Row<RaidEncoreEventQuestGroupDifficultyData> NormalDifficulty() const;
    Row<RaidEncoreEventQuestGroupDifficultyData> HardDifficulty() const;
    /// Whatever is not `normal` counts as hard.
    Row<RaidEncoreEventQuestGroupDifficultyData> GetDifficultyGroup(RaidEncoreEventDifficulty difficulty) const;

private:
    CachedRows<RaidEncoreEventDifficultyConditionData> conditions;
    // Each difficulty has its own cache, because a single one could not tell which difficulty it
    // had been filled for.
    CachedRow<RaidEncoreEventQuestGroupDifficultyData> normalDifficulty;
    CachedRow<RaidEncoreEventQuestGroupDifficultyData> hardDifficulty;
};

/// A threshold of accumulated points.
struct RaidEncoreEventTotalPointData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*encore_event.xlsx#累計ポイント";
    int Id = 0;
    int EncoreEventId = 0;
    int TotalPoint = 0;
    FIELDS(Id, EncoreEventId, TotalPoint)
};

// `TotalPointId` points at a threshold row by its `Id`; it is not a number of points.
struct RaidEncoreEventTotalPointRewardData : MasterRow, RewardColumns {
    static constexpr std::string_view TableName = "xls:///game_event/*encore_event.xlsx#累計ポイント報酬";
    int Id = 0;
    int TotalPointId = 0;
    bool IsFeatureReward = false;
    FIELDS(Id, TotalPointId, ItemType, ItemId, ItemQuantity, IsFeatureReward)
};

// One image of a tips set. `ResourceId` picks the image through a path format, and `Page` gives
// its place in the set.
struct RaidEncoreEventTipsPageData : MasterRow, ITipsPage {
    static constexpr std::string_view TableName = "xls:///game_event/*encore_event.xlsx#TIPSページ";
    int Id = 0;
    int EncoreEventTipsId = 0;
    int ResourceId = 0;
    int Page = 0;
    FIELDS(Id, EncoreEventTipsId, ResourceId, Page)

    std::string GetResourcePath() const override;
    bool GetIsRawAssets() const override { return false; }
};

// A set holds only its screen type and title. The pages are separate rows that refer back to its
// `Id`, so a new page needs no change here.
struct RaidEncoreEventTipsData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*encore_event.xlsx#TIPS";
    int Id = 0;
    RaidEncoreEventTipsType EncoreEventTipsType{};
    std::string Title;
    FIELDS(Id, EncoreEventTipsType, Title)

    /// In page order.
    Rows<RaidEncoreEventTipsPageData> TipsPages() const;
};

} // namespace Orvel
