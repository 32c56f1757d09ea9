/*
 * Declares a view that shows how far a point total is from the next reward and can animate a gain.
 * The handles, texts and colours listed in FIELDS are its configuration; the members after them
 * are working state, derived by Setup and partly replaced by SetupGaugeFrom for one gain.
 */
#pragma once

#include "base/colour.h"
#include "base/json/fields.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class CommonPushButton;
class IPointRewardCellModel;
class Image;
class TweenAnimation;
class UILocalizationText;

/// The next total-point reward of an encore run: its featured item, the points still missing and a gauge, which runs up
/// after a battle.
class EncoreEventNextPointReward final : public Component {
public:
    void Setup(int eventId, int64_t totalPoint);
    /// After `Setup` with the new total.
    void SetupGaugeFrom(int64_t totalFromPoint, int64_t totalToPoint);
    // Takes its range from SetupGaugeFrom, which must have run for this gain.
    void PlayGaugeAnimation();
    // Also works with no tween running; it then sets the end values itself.
    void SkipAnimation();
    void Hide();
    void UpdateNextRewardPoint(int64_t point, bool isSkip);
    void UpdateNextRewardAllGet();
    void UpdateNextPointRewardsLocalization();
    void PlayCompleteTag(bool isSkip);
    void OnClickPointRewardButton();

    // Stays true while the gauge runs up to the last reward, as Setup has already counted the new
    // total.
    bool IsAllGet() const { return isAllGet; }
    float GaugeFill() const;

    void OnWake() override;

private:
    using Model = Ref<const IPointRewardCellModel>;
    int64_t LastGotRewardPoint() const;
    int64_t PointOf(const Model& model) const;

    Handle<CommonItemTypeThumbnail> nextRewardThumbnail;
    Handle<EngineObject> nextRewardGetOverlay;
    Handle<EngineObject> nextRewardGaugeRoot;
    Handle<Image> nextRewardGauge;
    Handle<UILocalizationText> nextRewardPointText;
    std::string nextRewardGetAllLocalization;
    std::string nextRewardPointTextLocalization;
    Color nextRewardLabelDefaultColor = Color::Black();
    Color nextRewardLabelGetAllColor = Color::Black();
    Handle<CommonPushButton> pointRewardButton;
    // Shared by both tweens, so that the gauge and the counted text run for the same time.
    float gaugeDuration = 0.8f;
    OptionalHandle<UILocalizationText> gainPointText;
    OptionalHandle<TweenAnimation> completeAnimation;
    FIELDS(nextRewardThumbnail, nextRewardGetOverlay, nextRewardGaugeRoot, nextRewardGauge, nextRewardPointText,
           nextRewardGetAllLocalization, nextRewardPointTextLocalization, nextRewardLabelDefaultColor,
           nextRewardLabelGetAllColor, pointRewardButton, gaugeDuration, gainPointText, completeAnimation)

    int eventId = 0;
    int64_t totalPoint = 0;
    bool isSkip = false;
    // Points between the two ends of the gauge; 0 or less draws it full.
    int64_t gaugeMax = 0;
    bool isAllGet = false;
    bool isGetLastReward = false;
    Tween gaugeTween;
    Tween countUpTween;
    int64_t totalFromPoint = 0;
    int64_t totalToPoint = 0;
    // Where the gauge stops, at most the shown rung, whereas `totalToPoint` may lie beyond it.
    int64_t totalToPointMax = 0;
    int64_t fromPoint = 0;
    int64_t gainPoint = 0;
    std::vector<Model> pointRewards;
    // The second-to-last rung of the whole ladder, whatever has been got. It is used only when the
    // last reward is reached.
    Model prevLastGotReward;
    Model lastGotReward;
    // Null once everything is got, until SetupGaugeFrom points it at the top rung for a gain that
    // crossed it.
    Model nextReward;
};

} // namespace Orvel
