/*
 * Declares the rows of the tower sheets, from the event down to its stages, rewards and level
 * corrections. Rows refer to one another by id: a stage names its tower in TowerId, and a reward
 * detail names its group in RewardGroupId. The overridden getters hand these columns to the shared
 * base types, so code written against those can handle a tower without knowing its tables.
 */
#pragma once

#include "masterdata/events/event_columns.h"
#include "masterdata/events/quest_setting.h"
#include "masterdata/item_type.h"

namespace Orvel {

/// A solo event whose stages open one after another.
struct TowerData : DatedGameEventRow, ExternalLinkColumns<>, ChallengeCountColumns {
    static constexpr std::string_view TableName = "xls:///game_event/*tower.xlsx#タワー";
    int MaxClearCount = 0;
    FIELDS(Id, Name, DisplayOrder, StartAt, EndAt, MaxClearCount, ChallengeCountAdditionalItemType,
           ChallengeCountAdditionalItemId, EnableChallengeCountByCoin, ShopMenuId, GachaMenuId, EventDescInformationId,
           RewardInformationId, LimitedGachaId)

    RaidType GetRaidType() const override { return RaidType::tower; }
    /// Both ends included.
    bool IsWithinPeriod() const override;
    GameEventTimeZone OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const override;
};

// Showing a stage and challenging it have separate conditions, each naming another stage by id, so
// a stage can be visible before it can be played.
struct TowerStageData : StageQuestRow {
    static constexpr std::string_view TableName = "xls:///game_event/*tower.xlsx#ステージ";
    int TowerId = 0;
    int DisplayConditionClearedStageId = 0;
    // With 12 here, ChallengeConditionClearStageData searches this same table for the stage whose
    // id is 12.
    int ChallengeConditionClearedStageId = 0;
    int Level = 0;
    FIELDS(Id, TowerId, AvatarId, QuestThumbnailId, Name, Description, DisplayOrder, DisplayConditionClearedStageId,
           ChallengeConditionClearedStageId, NpcDeckId, NpcLevelCorrectionGroupId, LevelCorrectionGroupId, Level,
           RecommendedDeckTotalBattlePoint, FirstClearRewardGroupId, NormalClearRewardGroupId, RandomUpperRewardGroupId)

    int GetDisplayConditionClearedStageId() const override { return DisplayConditionClearedStageId; }
    int GetChallengeConditionClearedStageId() const override { return ChallengeConditionClearedStageId; }
    Row<ITowerQuestSetting> ChallengeConditionClearStageData() const override;

private:
    // Belongs to the challenge condition only; the display condition is available just as an id.
    CachedRow<TowerStageData> requiredStage;
};

// Carries nothing but an id. The contents of a group are the detail rows that have this id as
// their RewardGroupId.
struct TowerStageRewardGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*tower.xlsx#報酬グループ";
    int Id = 0;
    FIELDS(Id)
};

struct TowerStageRewardDetailData : ClearRewardRow {
    static constexpr std::string_view TableName = "xls:///game_event/*tower.xlsx#報酬詳細";
    int RewardGroupId = 0;
    // When false, CorrectedItemQuantity returns ItemQuantity as it stands: a row of 5 gives 5 at
    // every level.
    bool IsLevelCorrectApplied = false;
    FIELDS(Id, RewardGroupId, ItemType, ItemId, ItemQuantity, IsLevelCorrectApplied, IsFeatureReward)

    int GetRewardGroupId() const override { return RewardGroupId; }
    int CorrectedItemQuantity(int correctionGroupId, int promotionLevel) const override;
};

// Only an id as well; the figures are in the TowerLevelCorrectionData rows that name it.
struct TowerLevelCorrectionGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*tower.xlsx#レベル補正グループ";
    int Id = 0;
    FIELDS(Id)
};

// The figures for one level within a correction group, so a group has a row for each level it
// covers.
struct TowerLevelCorrectionData : LevelCorrectionRow {
    static constexpr std::string_view TableName = "xls:///game_event/*tower.xlsx#レベル補正";
    int LevelCorrectionGroupId = 0;
    FIELDS(Id, LevelCorrectionGroupId, Level, DeckTotalBattlePoint, Exp, ClearRewardQuantity)

    int GetLevelCorrectionGroupId() const override { return LevelCorrectionGroupId; }
};

struct TowerChallengeCountBuySettingData : ChallengeCountBuySettingRow {
    static constexpr std::string_view TableName = "xls:///game_event/*tower.xlsx#挑戦回数購入に必要なコイン設定";
};

} // namespace Orvel
