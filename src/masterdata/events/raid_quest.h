/*
 * Defines the rows behind raid quests: the quest itself, its setting, the level corrections and
 * three sorts of reward. A quest points to a setting, and the setting holds the group ids that
 * lead to clear, score and random rewards. The reward rows implement the common reward interfaces,
 * so that code working on events need not know which table a reward came from. Random rewards are
 * read from here for towers and area events too.
 */
#pragma once

#include "masterdata/events/quest_setting.h"
#include "masterdata/item_type.h"

namespace Orvel {

/// The opponent, the limits and the rewards of a raid quest.
struct RaidQuestSettingData : MasterRow, IGameEventQuestSetting {
    static constexpr std::string_view TableName = "xls:///game_event/*raid_common.xlsx#クエスト設定";
    int Id = 0;
    int AvatarId = 0;
    int QuestThumbnailId = 0;
    int Exp = 0;
    int NpcDeckId = 0;
    // Not reachable through `IGameEventQuestSetting`, so code that corrects quantities for a raid
    // needs this concrete type.
    int QuestLevelCorrectionGroupId = 0;
    int NpcLevelCorrectionGroupId = 0;
    int MaxTurn = 0;
    int RecommendedDeckTotalBattlePoint = 0;
    // Matches `ClearRewardGroupId` of `RaidClearRewardData`, as does the normal group below. One
    // table serves both, and only the group tells first clear rewards from normal ones.
    int FirstClearRewardGroupId = 0;
    int NormalClearRewardGroupId = 0;
    // Matches `ScoreRewardGroupId` of `RaidScoreRewardSettingData`. With 0, `HasScoreReward` is
    // false.
    int ScoreRewardGroupId = 0;
    // Matches groups, not rewards: each `RaidRandomRewardGroupData` with this value adds the
    // rewards of its own group.
    int RandomUpperRewardGroupId = 0;
    FIELDS(Id, AvatarId, QuestThumbnailId, Exp, NpcDeckId, QuestLevelCorrectionGroupId, NpcLevelCorrectionGroupId,
           MaxTurn, RecommendedDeckTotalBattlePoint, FirstClearRewardGroupId, NormalClearRewardGroupId,
           ScoreRewardGroupId, RandomUpperRewardGroupId)

    int GetId() const override { return Id; }
    int GetFirstClearRewardGroupId() const override { return FirstClearRewardGroupId; }
    int GetNormalClearRewardGroupId() const override { return NormalClearRewardGroupId; }
    int GetScoreRewardGroupId() const override { return ScoreRewardGroupId; }
    int GetRandomUpperRewardGroupId() const override { return RandomUpperRewardGroupId; }

    using IGameEventQuestSetting::FirstClearRewards;
    // Declaring this overload would hide the inherited one that takes a `RaidType`, which is why
    // the using declaration above is needed.
    Rows<IGameEventReward> FirstClearRewards() const;
    Rows<IGameEventReward> NormalClearRewards() const;
    Rows<IGameEventScoreReward> ScoreRewards() const;
};

// A playable quest. Opponent and rewards are in the setting, so quests can share one.
struct RaidQuestData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*raid_common.xlsx#クエスト";
    // What `AvatarIdForBanner` returns when the setting is missing. It equals the default of
    // `AvatarId`, so a setting without an avatar looks the same to callers.
    static constexpr int InvalidAvatarId = 0;
    int Id = 0;
    std::string Name;
    int ChallengeLevel = 0;
    int QuestSettingId = 0;
    FIELDS(Id, Name, ChallengeLevel, QuestSettingId)

    Row<RaidQuestSettingData> QuestSetting() const;
    int AvatarIdForBanner() const;
};

struct RaidQuestLevelCorrectionData : LevelCorrectionRow {
    static constexpr std::string_view TableName = "xls:///game_event/*raid_common.xlsx#クエストレベル補正";
    // Kept outside the common row because the column name differs between tables. The getter below
    // gives it the name the shared lookup uses.
    int QuestLevelCorrectionGroupId = 0;
    FIELDS(Id, QuestLevelCorrectionGroupId, Level, DeckTotalBattlePoint, Exp, ClearRewardQuantity)

    int GetLevelCorrectionGroupId() const override { return QuestLevelCorrectionGroupId; }
};

struct RaidQuestLevelCorrectionGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*raid_common.xlsx#クエストレベル補正グループ";
    int Id = 0;
    FIELDS(Id)
};

struct RaidClearRewardData : ClearRewardRow {
    static constexpr std::string_view TableName = "xls:///game_event/*raid_common.xlsx#クリア報酬";
    int ClearRewardGroupId = 0;
    // When false, `CorrectedItemQuantity` returns `ItemQuantity` whatever the group and level.
    bool IsRaidLevelCorrectApplied = false;
    FIELDS(Id, ClearRewardGroupId, ItemType, ItemId, ItemQuantity, IsRaidLevelCorrectApplied, IsFeatureReward)

    int GetRewardGroupId() const override { return ClearRewardGroupId; }
    int CorrectedItemQuantity(int correctionGroupId, int promotionLevel) const override;
};

// The middle step between a quest and its random rewards. Several rows may carry the same upper
// group id, and their rewards are then joined in one list.
struct RaidRandomRewardGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*raid_common.xlsx#ランダム報酬グループ";
    int Id = 0;
    int RandomUpperRewardGroupId = 0;
    FIELDS(Id, RandomUpperRewardGroupId)
};

struct RaidRandomRewardData : MasterRow, IGameEventReward {
    static constexpr std::string_view TableName = "xls:///game_event/*raid_common.xlsx#ランダム報酬";
    int Id = 0;
    // Holds the `Id` of a `RaidRandomRewardGroupData`, not the upper group id that quests carry.
    int RandomRewardGroupId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, RandomRewardGroupId, ItemType, ItemId, ItemQuantity)

    int GetRewardGroupId() const override { return RandomRewardGroupId; }
    Orvel::ItemType GetItemType() const override { return ItemType; }
    int GetItemId() const override { return ItemId; }
    // Random rewards are not scaled by level, so both arguments are ignored.
    int CorrectedItemQuantity(int, int) const override { return ItemQuantity; }
    bool IsFeature() const override { return false; }
};

// The item that a score setting gives, kept in a row of its own and found by
// `ScoreRewardSettingId`.
struct RaidScoreRewardItemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*raid_common.xlsx#スコア報酬アイテム";
    int Id = 0;
    int ScoreRewardSettingId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, ScoreRewardSettingId, ItemType, ItemId, ItemQuantity)
};

/// The score that a range of turns earns. Without an item row, its item's kind, id and quantity are 0.
struct RaidScoreRewardSettingData : MasterRow, IGameEventScoreReward {
    static constexpr std::string_view TableName = "xls:///game_event/*raid_common.xlsx#スコア報酬設定";
    int Id = 0;
    int ScoreRewardGroupId = 0;
    RaidBattleScore BattleScore{};
    // Not offered by the interface, which passes on only the upper end of the range.
    int MinTurn = 0;
    int MaxTurn = 0;
    FIELDS(Id, ScoreRewardGroupId, BattleScore, MinTurn, MaxTurn)

    RaidBattleScore GetBattleScore() const override { return BattleScore; }
    int GetRewardGroupId() const override { return ScoreRewardGroupId; }
    // With a range of 4 to 6 turns this returns 6.
    int GetTurn() const override { return MaxTurn; }
    ItemType GetItemType() const override;
    int GetItemId() const override;
    int GetItemQuantity() const override;

    // Null when no item row names this setting. The item getters turn that into zeros.
    Row<RaidScoreRewardItemData> ItemData() const;

private:
    // Filled on demand by `ItemData`, so code that needs only the score or the turns never
    // searches for the item.
    CachedRow<RaidScoreRewardItemData> itemData;
};

} // namespace Orvel
