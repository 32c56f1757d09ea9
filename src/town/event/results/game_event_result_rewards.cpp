/*
 * Shows the rewards of a battle result as icons, works out the next point reward, and holds the
 * timeline while earned rewards are toasted. Icons can be filled for a drop, a score bonus or a
 * next reward, and the first two share the same bonus lookup. The next-reward panel builds a
 * short-lived model from the reward list and passes the reward found to ShowRungRewards. The toast
 * component needs its Setup before the cue arrives, because the rewards and the flag are read at
 * that moment.
 */
#include "town/event/results/game_event_result_rewards.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/toast/item_toast.h"
#include "common/widgets/items/point_reward_cell.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/events/reward.h"
#include "masterdata/item_type.h"
#include "masterdata/text_utility.h"
#include "messages/timeline_messages.h"
#include "network/apis/events/battle_response.h"
#include "network/apis/player/item_records.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventLiveResultRewardIcon);
REGISTER_COMPONENT(GameEventLiveResultNextReward);
REGISTER_COMPONENT(GameEventLiveResultPointRewardToast);

// Does not activate the icon, so one that was hidden with Hide stays hidden. Only
// SetupForNextReward turns it back on.
void GameEventLiveResultRewardIcon::SetupForDrop(const ItemUpdatedItem& data,
                                                 const GameEventItemGainBonusRates& gainBonuses)
{
    const int64_t gain = data.GainedQuantity();
    const bool isMoney = data.ItemType() == ItemType::money;
    thumbnail->Setup(data.ItemType(), data.id, gain, true, {}, isMoney);
    // Money goes through the rounding helper with the text's own key, while other items show the
    // plain quantity.
    if (isMoney)
        countText->SetDirectText(NumberUtility::GetRoundLocalizationKeyAndNumber(gain, countText->LocalizationKey()));
    else
        countText->Set(gain);
    SetupBonus(data, gainBonuses, memoriaBonusLocalization);
}

void GameEventLiveResultRewardIcon::SetupForScoreBonus(const ItemUpdatedItem& data,
                                                       const GameEventItemGainBonusRates& gainBonuses)
{
    const int64_t gain = data.GainedQuantity();
    thumbnail->Setup(data.ItemType(), data.id, gain);
    countText->Set(gain);
    SetupBonus(data, gainBonuses, scoreBonusLocalization);
}

// Leaves the bonus parts as they are, since a next reward comes with no gain bonus rates.
void GameEventLiveResultRewardIcon::SetupForNextReward(ItemType itemType, int itemId, int64_t quantity)
{
    SetActive(true);
    thumbnail->Setup(itemType, itemId, quantity);
    countText->Set(quantity);
}

void GameEventLiveResultRewardIcon::Hide()
{
    SetActive(false);
}

void GameEventLiveResultRewardIcon::SetupBonus(const ItemUpdatedItem& data,
                                               const GameEventItemGainBonusRates& gainBonuses, std::string_view key)
{
    // An icon without bonusRoot shows no bonus at all. One that has it must have thumbnailGrow
    // too, which is used unchecked below.
    if (!bonusRoot)
        return;
    // Both id and type must match, and the first match wins. An item with no entry is treated like
    // one with a rate of 0.
    const auto bonus = FirstOrDefault(gainBonuses, [&](const Ref<GameEventItemGainBonusRate>& rate) {
        return rate->item_id == data.id && rate->item_type == data.type;
    });
    const bool hasBonus = bonus && bonus->rate > 0;
    bonusRoot->SetActive(hasBonus);
    thumbnailGrow->SetActive(hasBonus);
    if (bonusText)
        bonusText->SetActive(hasBonus);
    if (!hasBonus)
        return;
    if (bonusText)
        bonusText->SetLocalizationKey(key);
    // The rate is a fraction shown as a percentage: 0.5 becomes 50.
    if (bonusValueText)
        bonusValueText->Set(bonus->rate * 100.0f);
}

void ShowRungRewards(const std::vector<Handle<GameEventLiveResultRewardIcon>>& icons, const IPointRewardCellModel& rung)
{
    const auto rewards = rung.Rewards();
    // Runs over the icons, not the rewards: with three icons and two rewards the third icon is
    // hidden, and with four rewards the fourth is not shown.
    for (size_t i = 0; i < icons.size(); ++i) {
        if (i < rewards.size())
            icons[i]->SetupForNextReward(rewards[i]->GetItemType(), rewards[i]->GetItemId(),
                                         rewards[i]->GetItemQuantity());
        else
            icons[i]->Hide();
    }
}

GameEventNextRewardModel::GameEventNextRewardModel(const GameEventPointRewardModels& models, int64_t point)
{
    // Depends on the list being in ascending order of points, as it keeps the last claimed reward
    // and the first unclaimed one.
    for (const auto& model : models) {
        if (model->IsClearOrGet())
            lastGotReward = model;
        else if (!nextReward)
            nextReward = model;
    }
    // With an empty list or everything claimed there is no next reward, and the amounts below are
    // not computed.
    if (!nextReward)
        return;
    // Progress is measured from the last claimed reward, or from 0 if there is none. With 100
    // claimed, 300 next and 150 points, the span is 200, 150 points remain and the fill is 50 /
    // 200 = 0.25.
    const int64_t base = lastGotReward ? lastGotReward->Point() : 0;
    const int64_t span = nextReward->Point() - base;
    nextRestRequiredPoint = nextReward->Point() - point;
    nextRewardFillAmount = static_cast<float>(point - base) / static_cast<float>(span);
}

void GameEventLiveResultNextReward::Setup(const GameEventPointRewardModels& models, int64_t totalPoint)
{
    const GameEventNextRewardModel model(models, totalPoint);
    nextRewardRoot->SetActive(!model.IsGetAll());
    noNextRewardRoot->SetActive(model.IsGetAll());
    if (model.IsGetAll()) {
        nextRewardPointText->SetLocalizationKey(noNextPointLocalization);
        // Leaving here keeps the code below from dereferencing a next reward that does not exist.
        return;
    }
    ShowRungRewards(nextRewards, *model.NextReward());
    nextRewardPointText->SetLocalizationKey(nextPointLocalization);
    nextRewardPointText->Set(model.NextRestRequiredPoint());
}

void GameEventLiveResultPointRewardToast::OnWake()
{
    OnCue(director, std::string(GameEventResultTimelineConstants::ToastId))
        .Where([this](const UITimelineMessage&) { return hasItemToast; })
        .Subscribe(this, [this](const UITimelineMessage&) {
            // Lets IsDone and SkipAnimation go by the timeline's time from now on.
            isItemToasted = true;
            director->Pause();
            ShowAsToast(pointRewards);
            RunRoutine(this, ResumeWhenToastsAreGone());
        });
}

Routine GameEventLiveResultPointRewardToast::ResumeWhenToastsAreGone()
{
    // The wait begins a frame after the toasts were requested, and only then is the timeline
    // played again.
    co_await NextFrame();
    co_await WaitWhile([] { return IsShowingItemToast(); });
    director->Play();
}

void GameEventLiveResultPointRewardToast::Setup(std::vector<Ref<ItemUpdatedItem>> rewards)
{
    pointRewards = std::move(rewards);
    // With an empty list the cue is ignored, so the timeline never pauses for toasts.
    hasItemToast = !pointRewards.empty();
}

bool GameEventLiveResultPointRewardToast::IsDone() const
{
    // Reaching the end does not count while there are rewards whose cue has not run.
    if (hasItemToast && !isItemToasted)
        return false;
    return director->Time() >= director->Duration();
}

void GameEventLiveResultPointRewardToast::SkipAnimation()
{
    // A timeline held for toasts is started again. A playing one jumps to its end only if no toast
    // is still due; otherwise the skip message is published and the time is left alone.
    if (!director->IsPlaying())
        director->Play();
    else if (!hasItemToast || isItemToasted)
        director->SetTime(director->Duration());
    else
        Broker::Publish(SkipTimelineMessage{});
}

} // namespace Orvel
