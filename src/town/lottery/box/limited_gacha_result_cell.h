/*
 * Declares the grid cell that shows one drawn prize and, where the reward has one, the item it
 * converts to.
 */
#pragma once

#include "town/lottery/box/models/limited_gacha_result_model.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CanvasGroup;
class CommonItemTypeThumbnail;
class GachaRewardItem;
class TimelineDirector;
class TweenAnimation;
} // namespace Orvel

namespace Orvel::LimitedGacha {

/// A drawn prize in the result grid. It stays empty until its turn in the reveal.
class LimitedGachaResultCell final : public InfiniteGridCell {
public:
    // With isEffectEnd the prize appears in its final state at once; without it the root stays
    // hidden until PlayIconEffect or OnSkip.
    void Setup(const LimitedGachaResultCellModel& model, bool isEffectEnd);
    void OnSkip();
    void EnableIconInfo();
    // A null conversionItem hides the second picture and stops both tweens.
    void EnableConversionThumbnail(const Ref<GachaRewardItem>& conversionItem, bool isEnableTooltip);
    void PlayIconEffect();
    void PauseThumbnailAnimation();

    void OnWake() override;

private:
    Handle<TimelineDirector> iconEffect;
    Handle<EngineObject> root;
    Handle<CommonItemTypeThumbnail> itemTypeThumbnail;
    Handle<CommonItemTypeThumbnail> conversionItemTypeThumbnail;
    Handle<EngineObject> pickupObject;
    Handle<TweenAnimation> itemTypeThumbnailAnimation;
    Handle<TweenAnimation> conversionItemTypeThumbnailAnimation;
    Handle<CanvasGroup> conversionItemTypeThumbnailCanvasGroup;
    FIELDS(iconEffect, root, itemTypeThumbnail, conversionItemTypeThumbnail, pickupObject, itemTypeThumbnailAnimation,
           conversionItemTypeThumbnailAnimation, conversionItemTypeThumbnailCanvasGroup)

    std::optional<LimitedGachaResultCellModel> model;
    // Taken from the model's reward in Setup and null before that, so check model before reading
    // it.
    Ref<GachaRewardItem> rewardItem;
};

} // namespace Orvel::LimitedGacha
