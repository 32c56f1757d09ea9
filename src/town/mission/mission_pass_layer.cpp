/*
 * Draws a campaign's track of point steps and lets the player claim its rewards. The layer
 * requests the campaign, rebuilds stepModels from MissionPassEntity and binds the grid to them; a
 * step's cell draws itself from its model and reports taps back as an action name, which reaches
 * the layer with the cell's index. The layer turns that index into reward ids to claim or into a
 * list to open. A successful claim marks the received rewards in stepModels and redraws, without
 * asking for the campaign again. The track is first drawn after the first response, which supplies
 * the campaign that stepModels is built from.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/mission_campaign_properties.h"
#include "common/arguments/mission_dialog_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/dialogs/vip/vip_rank_button.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/mission.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/shop/pass_entities.h"
#include "network/entity_repository.h"
#include "town/event/shared/game_event_properties.h"
#include "town/mission/mission_pass_models.h"
#include "town/mission/total_bonus_properties.h"
#include "town/town_director.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::MissionPass {

/// The names under which a step reports its claim, and the listing of its normal or its premium side.
constexpr std::string_view ClaimAction = "claim";
constexpr std::string_view NormalSideAction = "normal side";
constexpr std::string_view PremiumSideAction = "premium side";

/// One reward of a step.
class MissionPassRewardCell final : public Component {
public:
    void OnWake() override
    {
        // The handler reads isPremium when the tap comes, so this one subscription stays right
        // after Setup gives the cell a reward of the other side.
        button->OnClickUp().Subscribe(this, [this] { tapped.Publish(isPremium); });
    }

    /// Whether the reward tapped is on the premium side.
    Stream<bool> OnTap() const { return tapped; }

    /// `isPremiumOpen` is forced on for the normal side, which is always open.
    void Setup(const MissionPassRewardModel& reward, bool isPremiumOpen)
    {
        isPremium = reward.IsPremiumReward;
        // The quantity stands below the picture, in the cell's own text.
        thumbnail->Setup(reward.ItemType, reward.ItemId, 0, true, {}, false);
        thumbnail->HideOuterBottom();
        thumbnail->SetEnableTooltip(false);
        quantityText->Set(reward.ItemQuantity);
        button->SetInteractable(true);
        // CanReceive needs no purchase check here: BuildStepModels leaves it false for a premium
        // reward while the pass is not purchased. The tint has its own check, so a received reward
        // stays untinted while its side is closed.
        receiveEffect->SetActive(reward.CanReceive);
        receivedTint->SetActive(isPremiumOpen && reward.IsReceived);
    }

private:
    Handle<CommonPushButton> button;
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> quantityText;
    Handle<EngineObject> receiveEffect;
    Handle<EngineObject> receivedTint;
    FIELDS(button, thumbnail, quantityText, receiveEffect, receivedTint)

    bool isPremium = false;
    Subject<bool> tapped;
};

/// A step of the track: its rewards, its piece of the gauge and its claim button.
class MissionPassStepCell final : public VariableScrollSizeCell {
public:
    void OnWake() override
    {
        // Premium slots start hidden; Setup then shows as many as the step has premium rewards.
        for (const auto& slot : premiumRewardSlots)
            slot->SetActive(false);
        receiveButton->OnClickUp().Subscribe(this, [this] { ReportAction(ClaimAction); });
        // This is a copy, so the normal slot can join the loop without becoming a premium slot in
        // the member list.
        std::vector<Handle<MissionPassRewardCell>> slots = premiumRewardSlots;
        slots.push_back(normalRewardSlot);
        for (const auto& slot : slots)
            slot->OnTap().Subscribe(
                this, [this](bool isPremium) { ReportAction(isPremium ? PremiumSideAction : NormalSideAction); });
    }

    void SetSize(Vector2 size) override { GetRectTransform()->SetSizeDelta(size); }

    // Pieces are switched off as well as on, so a cell that drew another step before keeps nothing
    // of it.
    void Setup(const MissionPassStepModel& step)
    {
        // When the step has no normal reward, a default model comes back with RewardId 0, and that
        // hides the slot. Only the first normal reward is drawn.
        const auto normal =
            FirstOrDefault(step.MissionPassRewardModels, [](const auto& reward) { return !reward.IsPremiumReward; });
        normalRewardSlot->SetActive(normal.RewardId != 0);
        if (normal.RewardId != 0)
            normalRewardSlot->Setup(normal, true);
        // Sorting by id gives the slots a fixed order, whatever order the rewards have in the
        // model.
        const auto premiums = OrderBy(Where(step.MissionPassRewardModels, &MissionPassRewardModel::IsPremiumReward),
                                      &MissionPassRewardModel::RewardId);
        // The loop runs over the slots, not the rewards: with three slots and two premium rewards,
        // slots 0 and 1 are filled and slot 2 is hidden. Rewards beyond the last slot are not
        // drawn.
        for (size_t k = 0; k < premiumRewardSlots.size(); ++k) {
            premiumRewardSlots[k]->SetActive(k < premiums.size());
            if (k < premiums.size())
                premiumRewardSlots[k]->Setup(premiums[k], step.IsPurchased);
        }
        pointText->SetDirectText(std::to_string(step.AchievePoint));

        // The gauge has a left and a right half. The first step shows the start piece in place of
        // the left one, and the last step the end piece in place of the right one; a single step,
        // being both, shows start and end. With steps at 100, 200 and 300 and 250 points, the
        // steps at 100 and 200 are filled on both sides and the one at 300 on neither.
        startPiece->SetActive(step.IsFirst);
        startFilled->SetActive(step.IsFirst && step.IsAchieved);
        leftPiece->SetActive(!step.IsFirst);
        leftFilled->SetActive(!step.IsFirst && step.IsAchieved);
        rightPiece->SetActive(!step.IsLast);
        // Exactly at the step's points the reached piece replaces the filled one. With 200 points
        // the step at 200 shows reached, while the step at 100 shows filled because the points
        // have gone past it.
        rightReached->SetActive(!step.IsLast && step.IsJustAchieved);
        rightFilled->SetActive(!step.IsLast && !step.IsJustAchieved && step.IsAchieved);
        endPiece->SetActive(step.IsLast);
        endFilled->SetActive(step.IsLast && step.IsAchieved);

        // Exactly one of three states shows: the claim button with its badge, the received label,
        // or the in-progress label. The received label means that nothing can be claimed now, so
        // it also appears on an unpurchased pass once the normal reward is taken, with the premium
        // side still covered.
        const bool canReceive = step.CanReceive();
        receiveButton->SetActive(step.IsAchieved && canReceive);
        badge->SetActive(step.IsAchieved && canReceive);
        receivedLabel->SetActive(step.IsAchieved && !canReceive);
        inProgressLabel->SetActive(!step.IsAchieved);
        premiumCover->SetActive(!step.IsPurchased);
    }

private:
    Handle<MissionPassRewardCell> normalRewardSlot;
    std::vector<Handle<MissionPassRewardCell>> premiumRewardSlots;
    Handle<UILocalizationText> pointText;
    Handle<EngineObject> startPiece, startFilled, leftPiece, leftFilled, rightPiece, rightReached, rightFilled,
        endPiece, endFilled;
    Handle<CommonPushButton> receiveButton;
    Handle<EngineObject> badge, receivedLabel, inProgressLabel, premiumCover;
    FIELDS(normalRewardSlot, premiumRewardSlots, pointText, startPiece, startFilled, leftPiece, leftFilled, rightPiece,
           rightReached, rightFilled, endPiece, endFilled, receiveButton, badge, receivedLabel, inProgressLabel,
           premiumCover)
};

// Both switches on the point type come here for a value they have no case for. Logging is all that
// happens: no labels are chosen and no view is opened.
void LogUnknownPointType(const MissionPassCampaign& campaign)
{
    LogError("{0} is not a defined point type", campaign.PointType());
}

/// A campaign's track of points: claims its rewards one step or all at once, and leads to where points are earned.
class TownMissionPassLayer final : public ViewLayerOf<TownMissionPassProperties> {
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnLayerAppear() override { ActivateWalletBar({ItemType::paid_coin}, false); }
    void OnLayerDisappear() override { DeactivateWalletBar(); }

    void RequestMissionPassTop(std::function<void()> onFinish);
    void UpdateMissionPassTop();
    void OnFirstResponse();
    void ScrollRefresh(bool isFirst);
    void OnClickReceive(const std::vector<int>& rewardIds);
    // Claim all takes its ids from the local models, so these have to be up to date with earlier
    // claims; OnClickReceive marks them for that reason.
    void OnClickReceiveBulkRewardButton() { OnClickReceive(ReceivableRewardIds(stepModels)); }
    void ListSide(int stepIndex, bool isPremium);
    void OnClickEventButton();
    void OnMissionPassErrorResponse(const Row<ErrorData>& error);
    void SetReceiveBulkRewardButtonColor();
    // Looks the campaign up again at each call and dereferences it unchecked, so MissionPassEntity
    // must already hold one. Callers get a reference into the entity, not a copy.
    const MissionPassCampaign& Campaign() const { return *EntityRepository::Get<MissionPassEntity>()->Campaign; }

    Handle<InfiniteGridScroll> scroll;
    Handle<UILocalizationText> termText, presentPointText, nextRewardPointText, eventButtonText, pointTitleText,
        pointLabelText;
    Handle<EngineObject> lockCover;
    Handle<CommonPushButton> eventButton, closeButton, receiveBulkRewardButton, settlementActButton,
        specialCommercialTransactionButton;
    Handle<VipRankButton> vipRankButton;
    // These four numbers size the cells in ScrollRefresh. With the defaults, a step with three
    // premium rewards is 240 + (8 + 120) * 2 = 496 wide, and its height is the same 520 as for
    // other steps.
    float cellMinimumWidth = 240;
    float cellHeight = 520;
    float premiumSpacing = 8;
    float premiumSlotWidth = 120;
    FIELDS(scroll, termText, presentPointText, nextRewardPointText, eventButtonText, pointTitleText, pointLabelText,
           lockCover, eventButton, closeButton, receiveBulkRewardButton, settlementActButton,
           specialCommercialTransactionButton, vipRankButton, cellMinimumWidth, cellHeight, premiumSpacing,
           premiumSlotWidth)

    std::vector<MissionPassStepModel> stepModels;
    // Sends single-step claims and claim all alike, since both go through OnClickReceive.
    ClaimSender claims;
};

// Hides what the response has yet to fill, connects buttons and cell actions, then asks for the
// campaign. The texts hidden here are shown again by OnFirstResponse, so they stay hidden if the
// first request fails.
void TownMissionPassLayer::InitializeOnce()
{
    for (const auto& text : {termText, presentPointText, nextRewardPointText, eventButtonText, pointTitleText})
        text->SetActive(false);
    lockCover->SetActive(false);
    scroll->Initialize();
    // The cell reports only its index, which is checked against the current stepModels before use.
    // Just the ids still claimable in that step are sent, not all of its rewards.
    scroll->OnCellAction(ClaimAction).Subscribe(this, [this](int index) {
        if (index >= 0 && index < Count(stepModels))
            OnClickReceive(stepModels[static_cast<size_t>(index)].ReceivableRewardIds());
    });
    scroll->OnCellAction(NormalSideAction).Subscribe(this, [this](int index) { ListSide(index, false); });
    scroll->OnCellAction(PremiumSideAction).Subscribe(this, [this](int index) { ListSide(index, true); });

    const auto town = ComponentLocator::Get<TownDirector>();
    eventButton->OnClickUp().Subscribe(this, [this] { OnClickEventButton(); });
    closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
    receiveBulkRewardButton->OnClickUp().Subscribe(this, [this] { OnClickReceiveBulkRewardButton(); });
    settlementActButton->OnClickUp().Subscribe(this, [town] { town->OpenActOnSettlement(false); });
    specialCommercialTransactionButton->OnClickUp().Subscribe(
        this, [town] { town->OpenSpecialCommercialTransaction(false, false); });

    RequestMissionPassTop([this] { OnFirstResponse(); });
    vipRankButton->Setup();
    // No step is known yet, so there is nothing to claim. UpdateMissionPassTop switches the button
    // on if the response brings a claimable reward.
    receiveBulkRewardButton->SetInteractable(false);
}

// Asks for the campaign and runs `onFinish` only on success; a failure goes to
// OnMissionPassErrorResponse instead. An empty `onFinish` is allowed.
void TownMissionPassLayer::RequestMissionPassTop(std::function<void()> onFinish)
{
    MissionPassTopRequest request;
    request.campaign_id = GetProperties()->CampaignId();
    QueueRequest(
        request, this,
        [this, onFinish](const auto&) {
            // The models have to be rebuilt before `onFinish`, because the callbacks passed in
            // draw the grid from stepModels.
            UpdateMissionPassTop();
            if (onFinish)
                onFinish();
        },
        [this](const Row<ErrorData>& error) { OnMissionPassErrorResponse(error); });
}

// Takes the points, the lock and the steps from the campaign in the repository. stepModels is
// replaced as a whole, so references into the old list end here. The grid is not redrawn; that is
// left to the ScrollRefresh in the caller's `onFinish`.
void TownMissionPassLayer::UpdateMissionPassTop()
{
    const MissionPassCampaign& campaign = Campaign();
    presentPointText->Set(campaign.total_point);
    nextRewardPointText->Set(campaign.NextPoint());
    lockCover->SetActive(!campaign.is_purchased);
    stepModels = BuildStepModels(campaign);
    SetReceiveBulkRewardButtonColor();
}

// Sets what stays the same for the campaign, its term and its labels, and binds the grid. Later
// responses skip this and only refresh the cells.
void TownMissionPassLayer::OnFirstResponse()
{
    const MissionPassCampaign& campaign = Campaign();
    termText->Format(campaign.StartAt, campaign.EndAt);
    // The labels depend on how points are earned. pointLabelText is changed for a ranking event
    // only and otherwise keeps the text it has.
    switch (campaign.PointType()) {
    case MissionPassPointType::daily_mission:
        eventButtonText->SetLocalizationKey("TownMissionPassLayer-03");
        pointTitleText->SetLocalizationKey("TownMissionPassLayer-04");
        break;
    case MissionPassPointType::ranking_event:
        eventButtonText->SetLocalizationKey("TownMissionPassLayer-01");
        pointTitleText->SetLocalizationKey("TownMissionPassLayer-02");
        pointLabelText->SetLocalizationKey("TownMissionPassLayer-07-EventPt");
        break;
    default: LogUnknownPointType(campaign);
    }
    // The list must match the one hidden in InitializeOnce, or a text would stay hidden.
    for (const auto& text : {termText, presentPointText, nextRewardPointText, eventButtonText, pointTitleText})
        text->SetActive(true);
    ScrollRefresh(true);
}

// The first call binds the cells and picks the starting position. Later calls only redraw, which
// leaves the player's scroll position alone and keeps the cell sizes computed at the first call.
void TownMissionPassLayer::ScrollRefresh(bool isFirst)
{
    if (isFirst) {
        const std::vector<Vector2> sizes = Select(stepModels, [this](const MissionPassStepModel& step) {
            const int premiums = Count(Where(step.MissionPassRewardModels, &MissionPassRewardModel::IsPremiumReward));
            return Vector2{StepCellWidth(cellMinimumWidth, premiumSpacing, premiumSlotWidth, premiums), cellHeight};
        });
        // The callback reads stepModels when a cell is drawn instead of holding a copy, so a plain
        // Refresh shows replaced or updated models. The range check covers a list that has become
        // shorter than the one the grid was bound with.
        scroll->BindCells(sizes, [this](InfiniteGridCell& cell) {
            if (cell.Index() >= 0 && cell.Index() < Count(stepModels))
                dynamic_cast<MissionPassStepCell&>(cell).Setup(stepModels[static_cast<size_t>(cell.Index())]);
        });
        // A claimable step already whole in sight leaves the track at its start: scrolled to, it would be held
        // short by the track's end, and the step before it would show cut in half under the labels.
        const int first = FindIndex(stepModels, [](const MissionPassStepModel& step) { return step.CanReceive(); });
        // A first index of 0 or below means the start of the track, which includes finding no
        // claimable step. For example, in a viewport 800 wide, a claimable step at x 480 with
        // width 240 ends at 720 and the track stays at its start; one at x 720 would end at 960
        // and is scrolled to.
        ScrollSize& track = scroll->GetScrollSize();
        const bool inSight =
            first <= 0 || track.GetCellPosition(first, 0).x + track.GetCellSize(first).x <= scroll->ViewportSize().x;
        scroll->ScrollToViewIndex(inSight ? 0 : first, true);
    }
    scroll->Refresh();
    // Needed after a claim, which changes the models without going through UpdateMissionPassTop.
    SetReceiveBulkRewardButtonColor();
}

// Despite the name, this sets whether the button can be pressed. It can as long as one step has a
// claimable reward, so claim all then has at least one id to send.
void TownMissionPassLayer::SetReceiveBulkRewardButtonColor()
{
    receiveBulkRewardButton->SetInteractable(
        Any(stepModels, [](const MissionPassStepModel& step) { return step.CanReceive(); }));
}

// Claims the given rewards, whether from one step or from the whole track. What gets marked as
// received follows the ids in the response, not the ids that were sent.
void TownMissionPassLayer::OnClickReceive(const std::vector<int>& rewardIds)
{
    MissionPassReceiveRewardRequest request;
    request.campaign_id = Campaign().campaign_id;
    request.reward_ids = rewardIds;
    claims.Send(
        std::move(request), &MissionPassReceiveRewardRequest::reward_ids, this,
        [this](const Ref<MissionPassReceiveRewardResponse>& response) {
            ItemDialogUtility::StartGetFlow(response->updated_items, "CommonGetRewardDialogLayer-Content-Title",
                                            "CommonGetRewardDialogLayer-Content-Header");
            // An id is applied only to the step that holds it, and an id found in no step changes
            // nothing. This has to come before the refresh and the badge below, which both read
            // CanReceive.
            for (MissionPassStepModel& step : stepModels) {
                const std::vector<int> ids = step.RewardIds();
                for (const int id : response->received_reward_ids)
                    if (Contains(ids, id))
                        step.Update(id);
            }
            ScrollRefresh(false);
            // The home badge stays lit as long as another step is claimable: after claiming one of
            // two open steps it is still on, after the second it goes off. Without a HomeEntity
            // there is no badge to correct.
            if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
                home->CachedOverrideBadgeForMissionPass(
                    Campaign().campaign_id,
                    Any(stepModels, [](const MissionPassStepModel& step) { return step.CanReceive(); }));
        },
        [this](const Row<ErrorData>& error) { OnMissionPassErrorResponse(error); });
}

// Opens the list of one side of a step. The rewards come from the entity by StepId, not from the
// step's models, because the dialog takes the network records.
void TownMissionPassLayer::ListSide(int stepIndex, bool isPremium)
{
    if (stepIndex < 0 || stepIndex >= Count(stepModels))
        return;
    const MissionPassStepModel& step = stepModels[static_cast<size_t>(stepIndex)];
    const auto side =
        Where(EntityRepository::Get<MissionPassEntity>()->GetRewards(step.StepId),
              [&](const Ref<MissionPassReward>& reward) { return reward->is_premium_reward == isPremium; });
    const auto list = New<TownMissionTotalBonusDialogProperties>();
    list->SetIsMissionPass(true);
    list->SetIsMissionPassPremium(isPremium);
    list->SetMissionPassRewards(side);
    Director().Push(ViewNames::TownMissionTotalBonusDialog, list);
}

// Daily missions open above this layer, so coming back passes through OnLayerResumeFrom, which
// reloads the points. A ranking event replaces the layer, handing over the event's id from the
// campaign.
void TownMissionPassLayer::OnClickEventButton()
{
    const MissionPassCampaign& campaign = Campaign();
    switch (campaign.PointType()) {
    case MissionPassPointType::daily_mission: {
        const auto mission = New<TownMissionDialogProperties>();
        mission->SetIsFromMissionPassTop(true);
        Director().Push(ViewNames::TownMissionDialog, mission);
        return;
    }
    case MissionPassPointType::ranking_event: {
        const auto event = New<GameEventTopProperties>();
        event->SetRaidId(campaign.ranking_event_id);
        event->SetRaidType(RaidType::ranking_event);
        event->SetRaidMode(RaidMode::multi);
        Director().Replace(ViewNames::TownGameEventTop, event);
        return;
    }
    default: LogUnknownPointType(campaign);
    }
}

// Serves both the top request and the claims. Only an ended or unknown campaign is handled here,
// where the layer has nothing left to offer: the message is shown and closing it leaves the layer.
// Other errors return without a dialog from this method.
void TownMissionPassLayer::OnMissionPassErrorResponse(const Row<ErrorData>& error)
{
    if (error->NameType != ErrorNameType::OrvelMissionPassOutOfPeriodError &&
        error->NameType != ErrorNameType::OrvelMissionPassNotFoundCampaignError)
        return;
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(error->Title);
    box->SetMessage(error->Message);
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        if (answer.ClickButtonType() == ViewButtonType::Back)
            PopView();
    });
}

void TownMissionPassLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // Coming back from these two dialogs leaves the steps as they are, with no new request.
    if (viewName == ViewNames::TownMissionTotalBonusDialog || viewName == ViewNames::CommonItemConvertDialog)
        return;
    // Missions claimed in that dialog can have added points, so the campaign is requested again.
    // Passing false keeps the track where the player left it.
    if (viewName == ViewNames::TownMissionDialog)
        RequestMissionPassTop([this] { ScrollRefresh(false); });
    DeactivateWalletBar();
}

REGISTER_COMPONENT(MissionPassRewardCell);
REGISTER_COMPONENT(MissionPassStepCell);
REGISTER_COMPONENT(TownMissionPassLayer);

} // namespace Orvel::MissionPass
