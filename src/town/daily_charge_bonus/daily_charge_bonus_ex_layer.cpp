/*
 * Shows a campaign as a table of days and tiers, and lets the player claim rewards one by one or
 * in bulk. A tap goes from the reward's cell through its day's cell to the screen as a named
 * action, and the screen turns day and tier into a reward group id. The answer to a claim marks
 * the campaign and redraws the table. A resume overwrites that same campaign object, so cells must
 * be bound again after either change.
 */
#include "base/containers/collections.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/items/item_cells.h"
#include "core/objects/component_pool.h"
#include "engine/scene/component_registry.h"
#include "masterdata/resource_paths.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/charge.h"
#include "network/entities/player/home_entity.h"
#include "town/daily_charge_bonus/campaign_layer.h"
#include "town/daily_charge_bonus/daily_charge_bonus_properties.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

/// The current day of a campaign whose days are over.
constexpr int NoDay = 0;

/// The name under which a day reports the claim of the reward of one of its tiers, counted from 0.
std::string ClaimAction(int tier)
{
    // The day's cell and the screen both build the name here, so that they match: the third tier,
    // index 2, is "claim 2".
    return "claim " + std::to_string(tier);
}

/// The reward of one tier on one day. Its claim is reported by the day's cell.
class DailyChargeBonusExRewardItemCell final : public Component {
public:
    void Setup(const Ref<DailyChargeBonusExRewardGroup>& group, int groupTier, bool isEndDays)
    {
        rewardGroup = group;
        tier = groupTier;
        const bool canReceive = group->CanReceive();
        thumbnail->Setup(group->reward->ItemType(), group->reward->id, group->reward->quantity);
        // The tooltip is on exactly when the claim button is hidden, so the two do not compete for
        // a tap.
        thumbnail->SetEnableTooltip(!canReceive);
        // A past day dims only what cannot be claimed: a reward reached but not yet taken stays
        // bright.
        thumbnail->SetEnableOverlay(isEndDays && !canReceive);
        badge->SetActive(canReceive);
        button->SetActive(canReceive);
        getStamp->SetActive(group->is_reward_received);
    }

    void OnWake() override
    {
        // Subscribed once, while Setup may run many times on a pooled cell. The handler reads the
        // group and tier at the tap, so it serves whatever Setup gave last.
        button->OnClickUp().Subscribe(this, [this] {
            if (rewardGroup->CanReceive())
                if (const Handle<InfiniteGridCell> day = GetComponentInParent<InfiniteGridCell>())
                    day->ReportAction(ClaimAction(tier));
        });
    }

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<CommonPushButton> button;
    Handle<EngineObject> badge, getStamp;
    FIELDS(thumbnail, button, badge, getStamp)

    Ref<DailyChargeBonusExRewardGroup> rewardGroup;
    int tier = 0;
};

// One day of the table. The grid reuses it for other days, so Setup sets every part both on and
// off.
class DailyChargeBonusExDailyCell final : public InfiniteGridCell {
public:
    void Setup(const DailyChargeBonusExStep& step, int currentDays)
    {
        const bool isToday = step.day == currentDays;
        // With day 3 current, days 1 and 2 are over and day 4 is still to come. NoDay is 0, which
        // no day number is below, so it needs its own test to mark every day as over.
        const bool isEndDays = step.day < currentDays || currentDays == NoDay;
        dailyTitle->Set(step.day);
        focusFrame->SetActive(isToday);
        // Shown once today's first tier is reached. The test for empty must come before front().
        tagProgress->SetActive(isToday && !step.reward_groups.empty() && step.reward_groups.front()->is_achieved);
        endOverlay->SetActive(isEndDays);

        if (!itemCellListPool)
            itemCellListPool.emplace(rewardItemCell);
        // Gives back the cells of the day shown before; without this its rewards would stay beside
        // the new ones.
        itemCellListPool->ReturnAll();
        for (int tier = 0; tier < Count(step.reward_groups); ++tier)
            itemCellListPool->Get<DailyChargeBonusExRewardItemCell>()->Setup(
                step.reward_groups[static_cast<size_t>(tier)], tier, isEndDays);
    }

private:
    Handle<UILocalizationText> dailyTitle;
    Handle<EngineObject> focusFrame, tagProgress, endOverlay;
    Handle<DailyChargeBonusExRewardItemCell> rewardItemCell;
    FIELDS(dailyTitle, focusFrame, tagProgress, endOverlay, rewardItemCell)

    std::optional<ComponentPool> itemCellListPool;
};

/// The heading of one tier, with what it takes.
class DailyChargeBonusExStepBar final : public Component {
public:
    void Setup(int64_t coinValue)
    {
        coinIcon->Setup(ItemType::paid_coin, 0);
        stepValue->Set(coinValue);
    }

    /// Takes away the overhang that joins it to the next tier's.
    void EndRow() { rectBase->SetOffsetMax({0, rectBase->OffsetMax().y}); }

private:
    Handle<RectTransform> rectBase;
    Handle<CommonItemIcon> coinIcon;
    Handle<UILocalizationText> stepValue;
    FIELDS(rectBase, coinIcon, stepValue)
};

/// A table of rewards by day and by the paid coins gained on that day.
class TownDailyChargeBonusExLayer final : public CampaignLayer<TownDailyChargeBonusExProperties> {
    void OnLayerAppearOnce() override;
    void OnLayerResume() override;
    void SetPresentCountText();
    void SetDailyChargeBonusStepBar(int maxStepCount);
    void ShowProgress();
    // Day numbers start at 1 and grid indexes at 0, so day 3 gives index 2. When the days are over
    // the last one is centred: 7 days give index 6.
    int CenterIndex() const { return (currentDays == NoDay ? campaign->MaxDays() : currentDays) - 1; }
    void OnClickReceiveThumbnail(int rewardGroupId) { RequestReceiveReward({rewardGroupId}); }
    void OnClickBulkReceiveButton();
    void SetBulkReceiveButtonColor();
    void RequestReceiveReward(std::vector<int> rewardGroupIds);
    void ResponseReceiveReward(const DailyChargeBonusExReceiveResponse& response);

    Handle<UITextureLoader> titleBanner;
    Handle<UILocalizationText> termText, dailyChargeText, presentCountText, completeText;
    std::vector<Handle<DailyChargeBonusExStepBar>> dailyChargeBonusExStepsBars;
    Handle<InfiniteGridScroll> scroll;
    Handle<CommonPushButton> bulkReceiveButton;
    FIELDS_WITH_BASE(CampaignLayer<TownDailyChargeBonusExProperties>, titleBanner, termText, dailyChargeText,
                     presentCountText, completeText, dailyChargeBonusExStepsBars, scroll, bulkReceiveButton)

    Ref<DailyChargeBonusExCampaign> campaign;
    // Held apart from the campaign, since the answer to a claim brings a new day but no new
    // campaign. Set it before ShowProgress, which centres on it and binds cells with it.
    int currentDays = NoDay;
    ClaimSender claims;
};

void TownDailyChargeBonusExLayer::OnLayerAppearOnce()
{
    BindFrame("DailyChargeBonusExDisclaimerDialog");
    // These two come first: the texts, the bars and the cells below all read them.
    campaign = GetProperties()->DailyChargeBonusExCampaign();
    currentDays = campaign->current_step_day;

    titleBanner->LoadRawAsset(ResourcePaths::Format(PathType::DailyChargeBonusExBanner, campaign->banner_resource_id));
    termText->Format(campaign->EndAt);
    SetPresentCountText();
    SetDailyChargeBonusStepBar(campaign->MaxSteps());

    scroll->Initialize();
    // Days may differ in their number of tiers, so there is one subscription per tier of the
    // fullest day: days with 2, 3 and 3 tiers need three.
    int tiers = 0;
    for (const auto& step : campaign->steps)
        tiers = std::max(tiers, Count(step->reward_groups));
    for (int tier = 0; tier < tiers; ++tier)
        scroll->OnCellAction(ClaimAction(tier)).Subscribe(this, [this, tier](int day) {
            // Looked up at the tap and not at the subscription, so the id comes from the campaign
            // as it is after a refresh. A day with fewer tiers than the fullest has no group here
            // and is passed over.
            const auto& groups = At(campaign->steps, day)->reward_groups;
            if (tier < Count(groups))
                OnClickReceiveThumbnail(groups[static_cast<size_t>(tier)]->reward_group_id);
        });
    // The binder reads the campaign and the current day each time it runs, so a Refresh is enough
    // to show a change in either.
    scroll->BindCells(campaign->MaxDays(), [this](InfiniteGridCell& cell) {
        dynamic_cast<DailyChargeBonusExDailyCell&>(cell).Setup(*At(campaign->steps, cell.Index()), currentDays);
    });
    ShowProgress();

    bulkReceiveButton->OnClickUp().Subscribe(this, [this] { OnClickBulkReceiveButton(); });
}

void TownDailyChargeBonusExLayer::OnClickBulkReceiveButton()
{
    // Keeps a request with no ids from being sent.
    if (campaign->CanReceiveAny())
        RequestReceiveReward(campaign->CanReceiveRewardGroupIds());
}

void TownDailyChargeBonusExLayer::SetBulkReceiveButtonColor()
{
    bulkReceiveButton->SetInteractable(campaign->CanReceiveAny());
}

void TownDailyChargeBonusExLayer::SetPresentCountText()
{
    const bool hasEnded = campaign->IsEndCampaignStep();
    completeText->SetActive(hasEnded);
    dailyChargeText->SetActive(!hasEnded);
    presentCountText->SetActive(!hasEnded);
    presentCountText->Format(campaign->TodayPaidCoin(), campaign->RequirePaidCoinToday());
}

void TownDailyChargeBonusExLayer::SetDailyChargeBonusStepBar(int maxStepCount)
{
    // Tiers count from 1 here, unlike the cells' from 0. With five bars and three tiers, bars 1 to
    // 3 are set up, the third loses its overhang, and 4 and 5 are hidden.
    int tier = 0;
    for (const auto& bar : dailyChargeBonusExStepsBars) {
        ++tier;
        bar->SetActive(tier <= maxStepCount);
        if (tier <= maxStepCount)
            bar->Setup(campaign->GetRequirePaidCoinByRewardIndex(tier));
        if (tier == maxStepCount)
            bar->EndRow();
    }
}

// Redraws all that depends on claims. Call it after the campaign and the current day are both up
// to date.
void TownDailyChargeBonusExLayer::ShowProgress()
{
    scroll->Refresh();
    scroll->ScrollViewIndexToCenter(CenterIndex());
    SetBulkReceiveButtonColor();
}

// The way out for single and bulk claims alike; a single one is a list of one id.
void TownDailyChargeBonusExLayer::RequestReceiveReward(std::vector<int> rewardGroupIds)
{
    DailyChargeBonusExReceiveRequest request;
    request.reward_group_ids = std::move(rewardGroupIds);
    claims.Send(std::move(request), &DailyChargeBonusExReceiveRequest::reward_group_ids, this,
                [this](const auto& response) { ResponseReceiveReward(*response); });
}

// A screen over this one may have claimed what it shows, the same campaign opened over itself among them: it asks
// again each time it is uncovered.
void TownDailyChargeBonusExLayer::OnLayerResume()
{
    DailyChargeBonusExTopRequest request;
    request.campaign_id = campaign->campaign_id;
    QueueRequest(request, this, [this](const Ref<DailyChargeBonusExTopResponse>& response) {
        // Without a campaign in the answer the screen keeps what it has.
        if (!response->campaign)
            return;
        // In place: the campaign is the arguments', which the screen reads again when it is restored.
        *campaign = *response->campaign;
        currentDays = campaign->current_step_day;
        SetPresentCountText();
        ShowProgress();
    });
}

// The answer names the groups received but brings no campaign, so they are marked here. That must
// happen before ShowProgress, or the stamps and the bulk button would show the state before the
// claim.
void TownDailyChargeBonusExLayer::ResponseReceiveReward(const DailyChargeBonusExReceiveResponse& response)
{
    ItemDialogUtility::StartGetFlow(response.updated_items, "DailyChargeBonusExGetRewardDialog-Title",
                                    "DailyChargeBonusExGetRewardDialog-Header", response.converted_items);
    currentDays = response.current_step_day;
    campaign->UpdateReceivedReward(response.reward_group_ids);
    ShowProgress();
    // Also after the marking, since IsAllReceived would otherwise still count the groups just
    // claimed as open.
    EntityRepository::Get<HomeEntity>()->CachedOverrideBadgeForDailyChargeBonusEx(campaign->campaign_id,
                                                                                  !campaign->IsAllReceived());
}

REGISTER_COMPONENT(DailyChargeBonusExRewardItemCell);
REGISTER_COMPONENT(DailyChargeBonusExDailyCell);
REGISTER_COMPONENT(DailyChargeBonusExStepBar);
REGISTER_COMPONENT(TownDailyChargeBonusExLayer);

} // namespace
} // namespace Orvel
