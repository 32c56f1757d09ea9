/*
 * Declares the rows of an area event's tables and the links between them. Table columns are listed
 * in `FIELDS`, and methods follow ids from row to row: event to areas, area to quests, conditions,
 * scenes and items, and milestone to rewards. Release conditions and scenes share a base that
 * resolves the area or quest they wait for. Private caches keep rows that were looked up, so that
 * const methods can reuse them.
 */
#pragma once

#include "masterdata/events/event_columns.h"
#include "masterdata/events/quest_setting.h"
#include "masterdata/events/reward.h"
#include "masterdata/item_type.h"

namespace Orvel {

// The rows refer to each other in both directions, as an area does to its quests and a quest to
// its area, so no order of the definitions would work without these declarations.
struct AreaEventAdvData;
struct AreaEventAreaData;
struct AreaEventPickupItemData;
struct AreaEventPointRewardData;
struct AreaEventPointRewardGroupData;
struct AreaEventQuestData;
struct AreaEventReleaseConditionData;

// Numbered from 1, so `any_quests_in_area` is 2 and `target_quest` is 3. A field left at `{}` is 0
// and matches no name, which makes its condition fail. A name inserted in the middle would
// renumber those after it.
NAMED_ENUM(AreaEventReleaseConditionType, all_quests_in_area = 1, any_quests_in_area, target_quest);
NAMED_ENUM(AreaEventAdvPlayConditionType, area_opened = 1, any_quests_in_area_cleared, target_quest_cleared);

/// A solo event whose quests are spread over the areas of a map.
struct AreaEventData : DatedGameEventRow, ExternalLinkColumns<>, ChallengeCountColumns {
    // The tables in this header share one workbook and differ in the part after `#`.
    static constexpr std::string_view TableName = "xls:///game_event/*area_event.xlsx#エリアイベント";
    ItemType PointTargetItemType{};
    int PointTargetItemId = 0;
    // Inherited columns have to be listed here too. `RewardInformationId` is not among them, so an
    // area event has no such link.
    FIELDS(Id, Name, DisplayOrder, StartAt, EndAt, ChallengeCountAdditionalItemType, ChallengeCountAdditionalItemId,
           EnableChallengeCountByCoin, PointTargetItemType, PointTargetItemId, ShopMenuId, GachaMenuId,
           EventDescInformationId, LimitedGachaId)

    RaidType GetRaidType() const override { return RaidType::area_event; }
    bool IsWithinPeriod() const override;
    GameEventTimeZone OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const override;

    Rows<AreaEventAreaData> Areas() const;
    Rows<AreaEventPointRewardGroupData> Milestones() const;

private:
    // Filled by `Areas()`. `Milestones()` has no cache and filters its table on each call.
    CachedRows<AreaEventAreaData> areas;
};

/// An area is shown, then opened, and perhaps closed again, at set times. An unset time is no limit.
struct AreaEventAreaData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*area_event.xlsx#エリア";
    int Id = 0;
    int AreaEventId = 0;
    std::string Name;
    int DisplayOrder = 0;
    DateTime ViewableAt;
    DateTime OpenableAt;
    DateTime ClosedAt;
    FIELDS(Id, AreaEventId, Name, DisplayOrder, ViewableAt, OpenableAt, ClosedAt)

    Rows<AreaEventReleaseConditionData> Conditions() const;
    Rows<AreaEventQuestData> Quests() const;
    Rows<AreaEventAdvData> Advs() const;
    Rows<AreaEventPickupItemData> PickupItems() const;

    // Tells only that the area has neither a viewing nor an opening time; its release conditions
    // are a separate matter.
    bool IsInitialOpened() const;
    bool IsViewable() const;
    bool IsOpen() const;
    bool IsClose() const;
    bool ExistCloseAt() const;
    bool HasAdv() const;

    // The ids must not be limited to this area's own quests, because a condition can point at a
    // quest or an area elsewhere.
    bool IsMatchOpenCondition(std::span<const int> clearedQuestIds) const;
    /// Whether any of the area's quests, or all of them, are cleared.
    bool Any(std::span<const int> clearedQuestIds) const;
    bool All(std::span<const int> clearedQuestIds) const;

private:
    // Each cache belongs to the accessor of the same name. The one for scenes is filled by a
    // callback, since a scene's area is computed and not read from a column.
    CachedRows<AreaEventReleaseConditionData> conditions;
    CachedRows<AreaEventQuestData> quests;
    CachedRows<AreaEventAdvData> advs;
    CachedRows<AreaEventPickupItemData> pickupItems;
};

/// A row with a condition on the area or the quest whose id is written in `ConditionValue`.
struct AreaEventConditionRow : MasterRow {
    virtual ~AreaEventConditionRow() = default;

    int Id = 0;
    // Holds an area id or a quest id, depending on the condition type in the derived row, so the
    // same "12" can mean either.
    std::string ConditionValue;

    /// None, with an error logged each time, when the value is not a number or names no row.
    Row<AreaEventAreaData> TargetArea() const;
    Row<AreaEventQuestData> TargetQuest() const;

protected:
    // Both give false when the target cannot be found, so a faulty row counts as unmet.
    bool IsTargetQuestCleared(std::span<const int> clearedQuestIds) const;
    bool IsAnyInTargetAreaCleared(std::span<const int> clearedQuestIds) const;

private:
    // Called by `FindTarget` when the value is not a number. Each derived row writes its own
    // message, because the columns that identify it are not known here.
    virtual void LogParseError() const = 0;

    // Defined in the source file, so it can be used only there, where `TargetArea` and
    // `TargetQuest` instantiate it.
    template <class T>
    Row<T> FindTarget() const;

    CachedRow<AreaEventAreaData> targetArea;
    CachedRow<AreaEventQuestData> targetQuest;
};

// `AreaId` is the area held back, while `ConditionValue` names what must be cleared first. With
// `AreaId` 3, `any_quests_in_area` and "2", area 3 waits for one cleared quest of area 2.
struct AreaEventReleaseConditionData : AreaEventConditionRow {
    static constexpr std::string_view TableName = "xls:///game_event/*area_event.xlsx#エリア解放条件";
    int AreaId = 0;
    AreaEventReleaseConditionType AreaReleaseConditionType{};
    FIELDS(Id, AreaId, AreaReleaseConditionType, ConditionValue)

    bool IsMatch(std::span<const int> clearedQuestIds) const;

private:
    void LogParseError() const override;
};

/// A story scene: a live demo, or else a scenario file.
struct AreaEventAdvData : AreaEventConditionRow {
    static constexpr std::string_view TableName = "xls:///game_event/*area_event.xlsx#エリアADV";
    int EventLiveDemoId = 0;
    std::string AdvFileName;
    // Ranks scenes within one area only, since `InPlayOrder` compares the area ids first.
    int Priority = 0;
    AreaEventAdvPlayConditionType AdvPlayConditionType{};
    FIELDS(Id, EventLiveDemoId, AdvFileName, Priority, AdvPlayConditionType, ConditionValue)

    /// The scenes in the order to play them: by area, then by priority.
    static Rows<AreaEventAdvData> InPlayOrder(const Rows<AreaEventAdvData>& scenes);

    // True for the two types whose `ConditionValue` is an area id; `target_quest_cleared` holds a
    // quest id.
    bool IsAreaTargetType() const;
    /// The area that the scene belongs to, or 0.
    int ToTargetAreaId() const;
    bool IsMatch(std::span<const int> openedAreaIds, std::span<const int> clearedQuestIds) const;

private:
    void LogParseError() const override;
};

struct AreaEventQuestData : StageQuestRow {
    static constexpr std::string_view TableName = "xls:///game_event/*area_event.xlsx#クエスト";
    int AreaId = 0;
    int DisplayConditionClearedQuestId = 0;
    int ChallengeConditionClearedQuestId = 0;
    int MaxTurn = 0;
    int Exp = 0;
    FIELDS(Id, AreaId, AvatarId, QuestThumbnailId, Name, Description, DisplayOrder, DisplayConditionClearedQuestId,
           ChallengeConditionClearedQuestId, NpcDeckId, NpcLevelCorrectionGroupId, MaxTurn, LevelCorrectionGroupId,
           RecommendedDeckTotalBattlePoint, Exp, FirstClearRewardGroupId, NormalClearRewardGroupId,
           RandomUpperRewardGroupId)

    int GetDisplayConditionClearedStageId() const override { return DisplayConditionClearedQuestId; }
    int GetChallengeConditionClearedStageId() const override { return ChallengeConditionClearedQuestId; }
    // Finds the quest with the id `ChallengeConditionClearedQuestId` and keeps it in
    // `requiredQuest`. The result is none if there is no such row.
    Row<ITowerQuestSetting> ChallengeConditionClearStageData() const override;

    Row<AreaEventAreaData> Area() const;

private:
    CachedRow<AreaEventAreaData> area;
    CachedRow<AreaEventQuestData> requiredQuest;
};

struct AreaEventClearRewardData : ClearRewardRow {
    static constexpr std::string_view TableName = "xls:///game_event/*area_event.xlsx#クリア報酬";
    int ClearRewardGroupId = 0;
    // While this is false, `CorrectedItemQuantity` returns `ItemQuantity` and ignores its
    // arguments.
    bool IsAppliedLevelCorrect = false;
    FIELDS(Id, ClearRewardGroupId, ItemType, ItemId, ItemQuantity, IsAppliedLevelCorrect, IsFeatureReward)

    int GetRewardGroupId() const override { return ClearRewardGroupId; }
    int CorrectedItemQuantity(int correctionGroupId, int promotionLevel) const override;
};

// A row pairs one level of one correction group with its three rates, and hands them out through
// `ILevelCorrection`.
struct AreaEventLevelCorrectionData : MasterRow, ILevelCorrection {
    static constexpr std::string_view TableName = "xls:///game_event/*area_event.xlsx#レベル補正";
    int Id = 0;
    int LevelCorrectionGroupId = 0;
    int Level = 0;
    float CorrectRecommendedDeckTotalBattlePointRate = 0;
    float CorrectExpRate = 0;
    float CorrectClearRewardQuantityRate = 0;
    FIELDS(Id, LevelCorrectionGroupId, Level, CorrectRecommendedDeckTotalBattlePointRate, CorrectExpRate,
           CorrectClearRewardQuantityRate)

    int GetId() const override { return Id; }
    int GetLevelCorrectionGroupId() const override { return LevelCorrectionGroupId; }
    int GetLevel() const override { return Level; }
    float GetCorrectRecommendedDeckTotalBattlePointRate() const override
    {
        return CorrectRecommendedDeckTotalBattlePointRate;
    }
    float GetCorrectExpRate() const override { return CorrectExpRate; }
    float GetCorrectClearRewardQuantityRate() const override { return CorrectClearRewardQuantityRate; }
};

// Adds only the table name. The columns, their `FIELDS` list and the getters come from the base
// rows.
struct AreaEventChallengeCountBuySettingData : ChallengeCountBuySettingRow {
    static constexpr std::string_view TableName = "xls:///game_event/*area_event.xlsx#挑戦回数購入設定";
};

/// A featured item, shown on its area.
struct AreaEventPickupItemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*area_event.xlsx#エリアピックアップアイテム";
    int Id = 0;
    int AreaId = 0;
    // The field has the same name as its type, so the type needs `Orvel::` in front.
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    FIELDS(Id, AreaId, ItemType, ItemId)
};

/// A milestone of event points.
struct AreaEventPointRewardGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*area_event.xlsx#ポイント到達報酬グループ";
    int Id = 0;
    int AreaEventId = 0;
    // The threshold is inclusive: with 5000 here, a total of 5000 has reached the milestone and
    // 4999 has not. The total is 64 bits wide, so it may exceed the range of this column.
    int Point = 0;
    FIELDS(Id, AreaEventId, Point)

    bool IsReached(int64_t totalPoint) const { return totalPoint >= Point; }
    Rows<AreaEventPointRewardData> Rewards() const;
    /// The first that is featured, or none.
    Row<AreaEventPointRewardData> FeatureReward() const;
};

// `PointRewardGroupId` is the `Id` of the milestone row, and several rewards may share it.
struct AreaEventPointRewardData : MasterRow, RewardColumns {
    static constexpr std::string_view TableName = "xls:///game_event/*area_event.xlsx#ポイント到達報酬";
    int Id = 0;
    int PointRewardGroupId = 0;
    bool IsFeatureReward = false;
    FIELDS(Id, PointRewardGroupId, ItemType, ItemId, ItemQuantity, IsFeatureReward)
};

} // namespace Orvel
