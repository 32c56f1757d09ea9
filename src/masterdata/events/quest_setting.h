#pragma once

#include "masterdata/events/raid_type.h"
#include "masterdata/table.h"

namespace Orvel {

enum class ItemType : int32_t;

/// One item of a quest's reward group.
class IGameEventReward {
public:
    virtual ~IGameEventReward() = default;

    virtual int GetRewardGroupId() const = 0;
    virtual ItemType GetItemType() const = 0;
    virtual int GetItemId() const = 0;
    /// The quantity for a player of that promotion level. The group is the quest's level correction group.
    virtual int CorrectedItemQuantity(int correctionGroupId, int promotionLevel) const = 0;
    virtual bool IsFeature() const = 0;
};

/// A reward for a battle's score.
class IGameEventScoreReward {
public:
    virtual ~IGameEventScoreReward() = default;

    virtual RaidBattleScore GetBattleScore() const = 0;
    virtual int GetRewardGroupId() const = 0;
    /// The most turns that still earn the score.
    virtual int GetTurn() const = 0;
    virtual ItemType GetItemType() const = 0;
    virtual int GetItemId() const = 0;
    virtual int GetItemQuantity() const = 0;
};

/// How a group of quests is scaled for the players of one promotion level. A rate of 1 changes nothing.
class ILevelCorrection {
public:
    virtual ~ILevelCorrection() = default;

    virtual int GetId() const = 0;
    virtual int GetLevelCorrectionGroupId() const = 0;
    virtual int GetLevel() const = 0;
    virtual float GetCorrectRecommendedDeckTotalBattlePointRate() const = 0;
    virtual float GetCorrectExpRate() const = 0;
    virtual float GetCorrectClearRewardQuantityRate() const = 0;
};

/// A quest or a stage of an event. A group id of 0 is none.
class IGameEventQuestSetting {
public:
    virtual ~IGameEventQuestSetting() = default;

    virtual int GetId() const = 0;
    virtual int GetFirstClearRewardGroupId() const = 0;
    virtual int GetNormalClearRewardGroupId() const = 0;
    virtual int GetScoreRewardGroupId() const = 0;
    virtual int GetRandomUpperRewardGroupId() const = 0;

    bool HasScoreReward() const { return GetScoreRewardGroupId() != 0; }
    bool HasRandomReward() const { return GetRandomUpperRewardGroupId() != 0; }

    Rows<IGameEventReward> FirstClearRewards(RaidType raidType) const;
    Rows<IGameEventReward> RandomRewardsAll() const;
    /// Those to show: the first of each item that comes in any quantity.
    Rows<IGameEventReward> RandomRewards() const;
};

/// A quest in a list of stages that open one another, in a tower or an area event.
class ITowerQuestSetting : public IGameEventQuestSetting {
public:
    virtual int GetQuestId() const = 0;
    virtual int GetAvatarId() const = 0;
    /// Takes the avatar's place on the banner when it is above 0.
    virtual int GetQuestThumbnailId() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual int GetDisplayOrder() const = 0;
    /// The quest to clear before this one is shown, or 0.
    virtual int GetDisplayConditionClearedStageId() const = 0;
    /// The quest to clear before this one can be played, or 0.
    virtual int GetChallengeConditionClearedStageId() const = 0;
    virtual int GetNpcDeckId() const = 0;
    virtual int GetNpcLevelCorrectionGroupId() const = 0;
    virtual int GetLevelCorrectionGroupId() const = 0;
    /// Before correction.
    virtual int GetRecommendedDeckTotalBattlePoint() const = 0;
    virtual Row<ITowerQuestSetting> ChallengeConditionClearStageData() const = 0;

    /// The correction counts to two decimals. A level that has none is logged, and left uncorrected.
    int CalculateRecommendedBattlePoint(RaidType raidType, int promotionLevel) const;
};

/// The columns that tower stages and area quests have in common.
struct StageQuestRow : MasterRow, ITowerQuestSetting {
    int Id = 0;
    int AvatarId = 0;
    int QuestThumbnailId = 0;
    std::string Name;
    std::string Description;
    int DisplayOrder = 0;
    int NpcDeckId = 0;
    int NpcLevelCorrectionGroupId = 0;
    int LevelCorrectionGroupId = 0;
    int RecommendedDeckTotalBattlePoint = 0;
    int FirstClearRewardGroupId = 0;
    int NormalClearRewardGroupId = 0;
    int RandomUpperRewardGroupId = 0;

    int GetId() const override { return Id; }
    int GetQuestId() const override { return Id; }
    int GetScoreRewardGroupId() const override { return 0; }
    int GetFirstClearRewardGroupId() const override { return FirstClearRewardGroupId; }
    int GetNormalClearRewardGroupId() const override { return NormalClearRewardGroupId; }
    int GetRandomUpperRewardGroupId() const override { return RandomUpperRewardGroupId; }
    int GetAvatarId() const override { return AvatarId; }
    int GetQuestThumbnailId() const override { return QuestThumbnailId; }
    std::string GetName() const override { return Name; }
    std::string GetDescription() const override { return Description; }
    int GetDisplayOrder() const override { return DisplayOrder; }
    int GetNpcDeckId() const override { return NpcDeckId; }
    int GetNpcLevelCorrectionGroupId() const override { return NpcLevelCorrectionGroupId; }
    int GetLevelCorrectionGroupId() const override { return LevelCorrectionGroupId; }
    int GetRecommendedDeckTotalBattlePoint() const override { return RecommendedDeckTotalBattlePoint; }
};

/// The columns that the clear rewards of every kind of event have in common.
struct ClearRewardRow : MasterRow, IGameEventReward {
    int Id = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    /// Before correction.
    int ItemQuantity = 0;
    bool IsFeatureReward = false;

    Orvel::ItemType GetItemType() const override { return ItemType; }
    int GetItemId() const override { return ItemId; }
    bool IsFeature() const override { return IsFeatureReward; }

protected:
    /// By the level corrections of that kind of event. Unchanged where they have no row for the group and level.
    int QuantityAtLevel(RaidType raidType, int correctionGroupId, int promotionLevel) const;
};

/// The columns that the level corrections of towers and of raids have in common. The last three are rates.
struct LevelCorrectionRow : MasterRow, ILevelCorrection {
    int Id = 0;
    int Level = 0;
    float DeckTotalBattlePoint = 0;
    float Exp = 0;
    float ClearRewardQuantity = 0;

    int GetId() const override { return Id; }
    int GetLevel() const override { return Level; }
    float GetCorrectRecommendedDeckTotalBattlePointRate() const override { return DeckTotalBattlePoint; }
    float GetCorrectExpRate() const override { return Exp; }
    float GetCorrectClearRewardQuantityRate() const override { return ClearRewardQuantity; }
};

namespace IGameEventRewardExtensions {

/// The rate counts in whole percent, a tie going to the even one, and the result is truncated.
int Correct(int value, float correctionRate);

} // namespace IGameEventRewardExtensions

/// Towers and area events have tables of their own. The other kinds share those of the raids.
Rows<IGameEventQuestSetting> QuestSettings(RaidType type);
Rows<IGameEventReward> ClearRewardsAll(RaidType type);
Rows<ILevelCorrection> LevelCorrections(RaidType type);

} // namespace Orvel
