#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class IPointRewardCellModel;
class TimelineDirector;
class UILocalizationText;
struct GameEventItemGainBonusRate;
struct ItemUpdatedItem;
enum class ItemType : int32_t;

using GameEventItemGainBonusRates = std::vector<Ref<GameEventItemGainBonusRate>>;
using GameEventPointRewardModels = std::vector<Ref<const IPointRewardCellModel>>;

/// One reward of a result: a drop, the score's reward or the next rung's, with the mark of a bonus that raised it.
class GameEventLiveResultRewardIcon : public Component {
public:
    void SetupForDrop(const ItemUpdatedItem& data, const GameEventItemGainBonusRates& gainBonuses);
    void SetupForScoreBonus(const ItemUpdatedItem& data, const GameEventItemGainBonusRates& gainBonuses);
    void SetupForNextReward(ItemType itemType, int itemId, int64_t quantity);
    void Hide();

private:
    void SetupBonus(const ItemUpdatedItem& data, const GameEventItemGainBonusRates& gainBonuses, std::string_view key);

    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> countText;
    Handle<EngineObject> thumbnailGrow;
    OptionalHandle<EngineObject> bonusRoot;
    OptionalHandle<EngineObject> bonusNumBase;
    OptionalHandle<UILocalizationText> bonusText;
    OptionalHandle<UILocalizationText> bonusValueText;
    std::string memoriaBonusLocalization = "Eff_LiveBattleRewardWin-27";
    std::string scoreBonusLocalization = "GameEventLiveResultRewardIcon-ScoreBonus";
    FIELDS(thumbnail, countText, thumbnailGrow, bonusRoot, bonusNumBase, bonusText, bonusValueText,
           memoriaBonusLocalization, scoreBonusLocalization)
};

/// Each icon shows the rung's reward of its index, or is hidden when the rung has fewer.
void ShowRungRewards(const std::vector<Handle<GameEventLiveResultRewardIcon>>& icons,
                     const IPointRewardCellModel& rung);

/// Which point reward comes next on a ladder, and how far off it is. The ladder is read in the order given.
class GameEventNextRewardModel {
public:
    GameEventNextRewardModel(const GameEventPointRewardModels& models, int64_t point);

    const Ref<const IPointRewardCellModel>& LastGotReward() const { return lastGotReward; }
    /// Empty once every rung is got.
    const Ref<const IPointRewardCellModel>& NextReward() const { return nextReward; }
    bool IsGetAll() const { return !nextReward; }
    int64_t NextRestRequiredPoint() const { return nextRestRequiredPoint; }
    /// Of the way from the last rung got to the next. Two rungs of one point give an infinite or undefined amount.
    float NextRewardFillAmount() const { return nextRewardFillAmount; }

private:
    Ref<const IPointRewardCellModel> lastGotReward;
    Ref<const IPointRewardCellModel> nextReward;
    int64_t nextRestRequiredPoint = 0;
    float nextRewardFillAmount = 0;
};

/// The next rung's rewards and the points still wanting, or the word that all are got.
class GameEventLiveResultNextReward : public Component {
public:
    /// Lowest first.
    void Setup(const GameEventPointRewardModels& models, int64_t totalPoint);

private:
    Handle<EngineObject> nextRewardRoot;
    std::vector<Handle<GameEventLiveResultRewardIcon>> nextRewards;
    Handle<EngineObject> noNextRewardRoot;
    Handle<UILocalizationText> nextRewardPointText;
    std::string nextPointLocalization = "GameEventLiveResultRankingEvent-NextPoint";
    std::string noNextPointLocalization = "GameEventLiveResultRankingEvent-NoNextPoint";
    FIELDS(nextRewardRoot, nextRewards, noNextRewardRoot, nextRewardPointText, nextPointLocalization,
           noNextPointLocalization)
};

/// Holds a result's timeline at its "Toast" cue while the point rewards that the battle earned are announced.
class GameEventLiveResultPointRewardToast : public Component {
public:
    void Setup(std::vector<Ref<ItemUpdatedItem>> pointRewards);
    bool IsDone() const;
    void SkipAnimation();

    void OnWake() override;

private:
    Routine ResumeWhenToastsAreGone();

    Handle<TimelineDirector> director;
    FIELDS(director)

    bool hasItemToast = false;
    bool isItemToasted = false;
    std::vector<Ref<ItemUpdatedItem>> pointRewards;
};

} // namespace Orvel
