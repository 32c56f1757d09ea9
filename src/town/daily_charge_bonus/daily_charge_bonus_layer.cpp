/*
 * Shows a campaign of daily steps, with all but the last in a scrolling list and the last as the
 * grand prize. Taps in both places end in OnClickRewardThumbnail, which claims the step, lists its
 * rewards or does nothing, by the step's state. The answer to a claim marks the campaign and
 * redraws both places. The campaign must have at least one step, and lastStep must be taken again
 * whenever the campaign is overwritten.
 */
#include "base/containers/collections.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/charge.h"
#include "network/entities/player/home_entity.h"
#include "town/daily_charge_bonus/campaign_layer.h"
#include "town/daily_charge_bonus/daily_charge_bonus_properties.h"
#include "town/mission/total_bonus_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

/// One day before the last. Its tap is reported to its list.
class NormalRewardCell final : public InfiniteGridCell {
public:
    void Setup(const DailyChargeBonusStep& step)
    {
        daysLabel->Set(step.day);
        coinIcon->Setup(ItemType::coin, 0);
        coinText->Set(step.required_paid_coin);
        // The cell has room for one reward, so only the first is shown, and a step without rewards
        // hides the thumbnail. The full list is in the dialog that a tap opens before the day is
        // reached.
        const Ref<ItemEntity> reward = FirstOrDefault(step.rewards);
        thumbnail->SetActive(static_cast<bool>(reward));
        if (reward)
            thumbnail->Setup(reward->ItemType(), reward->id, reward->quantity);
        badgeObject->SetActive(step.CanReceive());
        // Only a received day stops taking taps. One not yet reached keeps them, to show its
        // rewards.
        button->SetInteractable(!step.is_reward_received);
        grayout->SetActive(step.is_reward_received);
        getStamp->SetActive(step.is_reward_received);
    }

    void OnWake() override
    {
        // The cell keeps no step of its own: it reports the tap, and the screen finds the step by
        // the index the list passes on.
        button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    }

private:
    Handle<UILocalizationText> daysLabel, coinText;
    Handle<CommonItemIcon> coinIcon;
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<CommonPushButton> button;
    Handle<EngineObject> grayout, badgeObject, getStamp;
    FIELDS(daysLabel, coinText, coinIcon, thumbnail, button, grayout, badgeObject, getStamp)
};

/// One item of the grand prize.
class FinalRewardCell final : public Component {
public:
    // Not yet achieved, an item has its tooltip and no badge. Achieved, it swaps the tooltip for
    // the badge. Received, it has the stamp and its button is off.
    void Setup(const ItemEntity& reward, bool isAchieved, bool isReceived)
    {
        thumbnail->Setup(reward.ItemType(), reward.id, reward.quantity);
        thumbnail->SetEnableTooltip(!isAchieved);
        badgeObject->SetActive(isAchieved && !isReceived);
        button->SetInteractable(!isReceived);
        getStamp->SetActive(isReceived);
    }

    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] { tapped.Publish(); });
    }

    // Carries no value, because every item of the grand prize belongs to the same step.
    Stream<> OnTap() const { return tapped; }

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<CommonPushButton> button;
    Handle<EngineObject> badgeObject, getStamp;
    FIELDS(thumbnail, button, badgeObject, getStamp)

    Subject<> tapped;
};

/// A reward for each day on which the player gains enough paid coins, and a grand prize for the last.
class TownDailyChargeBonusLayer final : public CampaignLayer<TownDailyChargeBonusProperties> {
    void OnLayerAppearOnce() override;
    void OnLayerResume() override;
    void ShowDays();
    void SetFinalRewards();
    void SetPresentCountText();
    // Whichever item is tapped, the whole last step is claimed or listed.
    void OnClickFinalRewardThumbnail() { OnClickRewardThumbnail(*lastStep); }
    void OnClickRewardThumbnail(const DailyChargeBonusStep& step);
    void OpenRewardDetailDialog(const std::vector<Ref<ItemEntity>>& rewards);
    void RequestReceiveReward(int stepId);

    Handle<Text> title;
    Handle<UILocalizationText> termText, presentCountText, normalRewardTitle, finalRewardTitle, requiredNumberText;
    Handle<EngineObject> goPresentCountTitle, goComplete;
    Handle<CommonItemIcon> coinIcon;
    std::vector<Handle<FinalRewardCell>> finalRewards;
    Handle<InfiniteGridScroll> scroll;
    FIELDS_WITH_BASE(CampaignLayer<TownDailyChargeBonusProperties>, title, termText, presentCountText,
                     normalRewardTitle, finalRewardTitle, requiredNumberText, goPresentCountTitle, goComplete, coinIcon,
                     finalRewards, scroll)

    Ref<DailyChargeBonusCampaign> campaign;
    // Shares its object with the end of the campaign's steps, so a claim marked in the campaign
    // shows here too.
    Ref<DailyChargeBonusStep> lastStep;
    ClaimSender claims;
};

void TownDailyChargeBonusLayer::OnLayerAppearOnce()
{
    BindFrame("DailyChargeBonusDisclaimerDialog");
    campaign = GetProperties()->DailyChargeBonusCampaign();
    lastStep = Last(campaign->steps);

    title->SetText(campaign->name);
    termText->Format(campaign->StartAt, campaign->EndAt);
    SetPresentCountText();
    ShowDays();
    finalRewardTitle->Set(lastStep->day);
    coinIcon->Setup(ItemType::coin, 0);
    requiredNumberText->Set(lastStep->required_paid_coin);
    SetFinalRewards();
    // Slots that are hidden now are subscribed as well, since a refreshed campaign may fill them.
    for (const Handle<FinalRewardCell>& reward : finalRewards)
        reward->OnTap().Subscribe(this, [this] { OnClickFinalRewardThumbnail(); });
}

// Meant to run once, as it subscribes to the list's taps. Later changes need only a Refresh of the
// list.
void TownDailyChargeBonusLayer::ShowDays()
{
    // The last step is left to the grand prize: 7 steps give 6 days in the list, with indexes 0 to
    // 5.
    const int days = Count(campaign->steps) - 1;
    normalRewardTitle->Set(days);
    scroll->Initialize();
    scroll->OnCellTapped().Subscribe(this, [this, days](int index) {
        // The upper bound also keeps the list from ever claiming the last step.
        if (index >= 0 && index < days)
            OnClickRewardThumbnail(*At(campaign->steps, index));
    });
    // Steps are looked up at each binding, so an overwritten campaign shows after a Refresh.
    scroll->BindCells(days, [this](InfiniteGridCell& cell) {
        dynamic_cast<NormalRewardCell&>(cell).Setup(*At(campaign->steps, cell.Index()));
    });
}

// The number of slots is fixed by the layout. With 3 slots and 2 rewards, index 2 finds none and
// its slot is hidden; rewards beyond the slots are not shown here.
void TownDailyChargeBonusLayer::SetFinalRewards()
{
    for (int index = 0; index < Count(finalRewards); ++index) {
        const Ref<ItemEntity> reward = AtOrDefault(lastStep->rewards, index);
        finalRewards[index]->SetActive(static_cast<bool>(reward));
        if (reward)
            finalRewards[index]->Setup(*reward, lastStep->is_achieved, lastStep->is_reward_received);
    }
}

void TownDailyChargeBonusLayer::SetPresentCountText()
{
    const bool isComplete = campaign->IsAllAchieved();
    goComplete->SetActive(isComplete);
    goPresentCountTitle->SetActive(!isComplete);
    presentCountText->SetActive(!isComplete);
    presentCountText->Format(campaign->gained_paid_coin_today, campaign->RequirePaidCoinToday());
}

// A claimable step is claimed at once, and one not yet achieved only lists its rewards. A step
// achieved but not claimable, such as one already received, does nothing.
void TownDailyChargeBonusLayer::OnClickRewardThumbnail(const DailyChargeBonusStep& step)
{
    if (step.CanReceive()) {
        RequestReceiveReward(step.step_id);
    } else if (!step.is_achieved) {
        OpenRewardDetailDialog(step.rewards);
    }
}

// Borrows the dialog of the missions' total bonus. The flag tells it that the rewards are those of
// a daily charge step.
void TownDailyChargeBonusLayer::OpenRewardDetailDialog(const std::vector<Ref<ItemEntity>>& rewards)
{
    const auto list = New<TownMissionTotalBonusDialogProperties>();
    list->SetIsDailyChargeBonus(true);
    list->SetDailyChargeBonusRewards(rewards);
    Director().Push(ViewNames::TownMissionTotalBonusDialog, list);
}

// A screen over this one may have claimed what it shows, the same campaign opened over itself among them: it asks
// again each time it is uncovered.
void TownDailyChargeBonusLayer::OnLayerResume()
{
    DailyChargeBonusTopRequest request;
    request.campaign_id = campaign->campaign_id;
    QueueRequest(request, this, [this](const Ref<DailyChargeBonusTopResponse>& response) {
        // An answer without steps is dropped too, because the last step is read right after the
        // copy.
        if (!response->campaign || response->campaign->steps.empty())
            return;
        // In place: the campaign is the arguments', which the screen reads again when it is restored.
        *campaign = *response->campaign;
        // The copy replaced the list of steps, so the former lastStep may no longer belong to it.
        // Take the new one before SetFinalRewards reads it.
        lastStep = Last(campaign->steps);
        SetPresentCountText();
        SetFinalRewards();
        scroll->Refresh();
    });
}

void TownDailyChargeBonusLayer::RequestReceiveReward(int stepId)
{
    DailyChargeBonusReceiveRequest request;
    // The request takes a list, though this screen claims one step at a time.
    request.step_ids = {stepId};
    claims.Send(std::move(request), &DailyChargeBonusReceiveRequest::step_ids, this,
                [this](const Ref<DailyChargeBonusReceiveResponse>& response) {
                    ItemDialogUtility::StartGetFlow(response->updated_items, "DailyChargeBonusGetRewardDialog-Title",
                                                    "DailyChargeBonusGetRewardDialog-Header",
                                                    response->converted_items);
                    // Everything below reads these marks: the grand prize, the list's stamps, and
                    // the badge, which stays on until all is received.
                    campaign->ReceivedReward(response->step_ids);
                    SetFinalRewards();
                    scroll->Refresh();
                    EntityRepository::Get<HomeEntity>()->CachedOverrideBadgeForDailyChargeBonus(
                        campaign->campaign_id, !campaign->IsAllReceived());
                });
}

REGISTER_COMPONENT(NormalRewardCell);
REGISTER_COMPONENT(FinalRewardCell);
REGISTER_COMPONENT(TownDailyChargeBonusLayer);

} // namespace
} // namespace Orvel
