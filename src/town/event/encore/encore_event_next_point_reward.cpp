/*
 * Places a point total on the ladder of an event's rewards and shows the next rung, the points
 * missing and a gauge between two rungs. Setup loads the ladder and must come first;
 * SetupGaugeFrom then turns a gain into start and end points, which the animation plays or the
 * skip jumps over. Each step reads the fields left by the one before. A gain that reaches the last
 * rung is special: everything is already got, yet the gauge must still run up to that rung.
 */
#include "town/event/encore/encore_event_next_point_reward.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/point_reward_cell.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/events/reward.h"
#include "town/event/shared/game_event_utility.h"
#include "ui/text/ui_localization_text.h"

#include <algorithm>

namespace Orvel {

REGISTER_COMPONENT(EncoreEventNextPointReward);

void EncoreEventNextPointReward::OnWake()
{
    if (completeAnimation)
        completeAnimation->SetActive(false);
    pointRewardButton->OnClickUp().Subscribe(this, [this] { OnClickPointRewardButton(); });
}

void EncoreEventNextPointReward::OnClickPointRewardButton()
{
    GameEventUtility::ShowEncoreEventPointRewardDialog(eventId, totalPoint);
}

// No reward counts as 0 points, so the first rung is measured from the bottom of the ladder.
int64_t EncoreEventNextPointReward::PointOf(const Model& model) const
{
    return model ? model->Point() : 0;
}

int64_t EncoreEventNextPointReward::LastGotRewardPoint() const
{
    return PointOf(lastGotReward);
}

void EncoreEventNextPointReward::Setup(int id, int64_t total)
{
    eventId = id;
    totalPoint = total;
    isSkip = false;
    isGetLastReward = false;
    pointRewards = GameEventUtility::EncoreEventPointRewardCellModels(id, total);
    // The steps below rely on ascending points: the last cleared entry is then the highest, and
    // the end of the list is the top rung.
    pointRewards = Sorted(pointRewards, [](const Model& a, const Model& b) { return a->Point() < b->Point(); });

    lastGotReward = nullptr;
    for (const Model& model : pointRewards)
        if (model->IsClearOrGet())
            lastGotReward = model;
    // An event with a single rung has no second-to-last: the gauge then counts from 0.
    prevLastGotReward = pointRewards.size() >= 2 ? pointRewards[pointRewards.size() - 2] : nullptr;
    nextReward = FirstOrDefault(pointRewards, [](const Model& model) { return !model->IsClearOrGet(); });
    // An empty ladder also counts as all got; it has no reward to feature, so the error below is
    // logged.
    isAllGet = !nextReward;

    const Model shown = isAllGet ? LastOrDefault(pointRewards) : nextReward;
    const Ref<const IReward> featured = shown ? shown->FeatureReward() : nullptr;
    if (featured)
        nextRewardThumbnail->Setup(featured->GetItemType(), featured->GetItemId(), featured->GetItemQuantity());
    else
        LogError("Event ID {} has no featured (is_feature) point reward at point {}.", id, total);

    if (isAllGet) {
        UpdateNextRewardAllGet();
    } else {
        // The gauge spans one rung only. With rungs at 100, 300 and 600, the first two cleared and
        // a total of 350, it spans 300, shows 250 missing and is filled by 50/300.
        gaugeMax = nextReward->Point() - LastGotRewardPoint();
        UpdateNextPointRewardsLocalization();
        UpdateNextRewardPoint(total, false);
    }
    nextRewardThumbnail->SetEnableTooltip(!isAllGet);
}

void EncoreEventNextPointReward::UpdateNextRewardAllGet()
{
    nextRewardGetOverlay->SetActive(true);
    nextRewardPointText->SetLocalizationKey(nextRewardGetAllLocalization);
    nextRewardPointText->SetColor(nextRewardLabelGetAllColor);
    nextRewardGauge->SetFillAmount(1);
}

void EncoreEventNextPointReward::UpdateNextPointRewardsLocalization()
{
    nextRewardGetOverlay->SetActive(false);
    nextRewardPointText->SetLocalizationKey(nextRewardPointTextLocalization);
    nextRewardPointText->SetColor(nextRewardLabelDefaultColor);
}

// `point` is a total, not a gain. With everything got, the finished look appears at once on a skip
// or without a next reward; during a run to the last rung it waits until `point` equals that rung.
void EncoreEventNextPointReward::UpdateNextRewardPoint(int64_t point, bool skip)
{
    if (skip && isAllGet)
        return UpdateNextRewardAllGet();
    int64_t remaining = 0;
    if (nextReward) {
        remaining = nextReward->Point() - point;
        if (point == nextReward->Point() && isAllGet)
            return UpdateNextRewardAllGet();
    } else if (isAllGet) {
        return UpdateNextRewardAllGet();
    }
    // After the last reward is got, the last got rung is the gauge's end, so the run is measured
    // from the rung below it.
    const int64_t base = isGetLastReward ? PointOf(prevLastGotReward) : LastGotRewardPoint();
    nextRewardPointText->Set(remaining);
    // A rung of no height fills the gauge rather than dividing by nothing.
    nextRewardGauge->SetFillAmount(
        gaugeMax > 0 ? std::clamp(static_cast<float>(point - base) / static_cast<float>(gaugeMax), 0.0f, 1.0f) : 1.0f);
}

float EncoreEventNextPointReward::GaugeFill() const
{
    return nextRewardGauge->FillAmount();
}

void EncoreEventNextPointReward::SetupGaugeFrom(int64_t from, int64_t to)
{
    totalFromPoint = from;
    totalToPoint = to;
    gainPoint = to - from;
    // True only if this gain crossed the top rung. If that was got earlier, neither branch below
    // runs and the finished look stays.
    isGetLastReward = isAllGet && lastGotReward && from < lastGotReward->Point();
    if (isGetLastReward) {
        nextReward = LastOrDefault(pointRewards);
        // With rungs at 100, 300 and 600 and a gain from 450 to 650, the gauge spans 600 - 300 =
        // 300 and runs from 450 to 600, so from half to full.
        gaugeMax = LastGotRewardPoint() - PointOf(prevLastGotReward);
        totalToPointMax = nextReward->Point();
        UpdateNextPointRewardsLocalization();
        fromPoint = std::max(from, PointOf(prevLastGotReward));
    } else if (!isAllGet) {
        totalToPointMax = std::min(to, static_cast<int64_t>(nextReward->Point()));
        // A gain across several rungs is drawn only on the current one. From 50 to 350 on the same
        // ladder, the gauge starts at 300, empty, and stops at 350.
        fromPoint = std::max(LastGotRewardPoint(), from);
        UpdateNextRewardPoint(fromPoint, false);
    }
}

void EncoreEventNextPointReward::PlayGaugeAnimation()
{
    // The gauge stops at the rung while the text below counts on to the full new total, so the two
    // use separate ranges and easings.
    gaugeTween = Tweens::Value(this, 0, 1, gaugeDuration, [this](float v) {
        const float t = std::clamp(v, 0.0f, 1.0f);
        UpdateNextRewardPoint(fromPoint + static_cast<int64_t>(t * static_cast<float>(totalToPointMax - fromPoint)),
                              false);
    });
    // `isSkip` is read when the tween ends, not now, so a skip in mid-run still reaches the tag.
    gaugeTween.SetEase(Ease::OutQuad).OnComplete([this] { PlayCompleteTag(isSkip); });
    countUpTween = Tweens::Value(this, 0, 1, gaugeDuration, [this](float v) {
        if (gainPointText)
            gainPointText->Set(totalFromPoint +
                               static_cast<int64_t>(v * static_cast<float>(totalToPoint - totalFromPoint)));
    });
    countUpTween.SetEase(Ease::Linear);
}

void EncoreEventNextPointReward::SkipAnimation()
{
    // Set before the tweens are completed, because the completion handler reads it.
    isSkip = true;
    if (countUpTween.IsPlaying())
        countUpTween.Complete();
    else if (gainPointText)
        gainPointText->Set(totalToPoint);
    if (gaugeTween.IsPlaying())
        return gaugeTween.Complete();
    // Reached when no gauge tween is running: the end state and the tag are then set directly.
    UpdateNextRewardPoint(totalToPoint, true);
    PlayCompleteTag(true);
}

void EncoreEventNextPointReward::PlayCompleteTag(bool skip)
{
    // The tag belongs to the gain that took the last reward; other gains end without it.
    if (!isGetLastReward || !completeAnimation)
        return;
    completeAnimation->SetActive(true);
    completeAnimation->RestartById("Start");
    if (skip)
        completeAnimation->Complete();
}

void EncoreEventNextPointReward::Hide()
{
    SetActive(false);
}

} // namespace Orvel
