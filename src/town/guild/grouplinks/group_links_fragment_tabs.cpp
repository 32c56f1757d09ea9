/*
 * Runs two tabs about card fragments in a guild: one lists members' requests that the player can
 * give to, the other shows the player's own request, its givers and its time left. Both load over
 * the network in Setup, which returns early while initialized is set; the response sets that flag,
 * and Clear resets it. In the first tab a tapped cell pushes a confirm dialog, whose answer goes
 * to OnRequest; that sends the donation, shows the outcome and reloads the list. In the second,
 * OnUpdate swaps the countdown for the request button when the time is up.
 */
#include "town/guild/grouplinks/group_links_fragment_tabs.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/shop_top_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/common_item_list_content.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/guild/row_in_force.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/text_utility.h"
#include "network/api_request_task.h"
#include "network/apis/guild/group_links.h"
#include "network/entities/guild/group_links_entity.h"
#include "town/guild/grouplinks/group_links_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::GroupLinks {
namespace {

// A card the player does not own counts as zero fragments, which ContributeStateOf turns into
// Shortage unless the request is already full.
int GetMyFragmentQuantity(const GroupLinksGuildMemberRequest& request)
{
    const auto own = EntityRepository::Get<GroupLinksEntity>()->GetPlayerGroupLinksCard(request.group_links_card_id);
    return own ? own->fragment_quantity : 0;
}

// Time that has run out is shown as zero, not as a negative. Hours are the total and are not cut
// at a day: 1 day, 2 hours, 3 minutes and 5 seconds gives 26, 3 and 5.
void ShowTimeLeft(UILocalizationText& text, DateTimeOffset endAt)
{
    TimeSpan left = endAt - ServerDateTime::Now();
    if (left < TimeSpan::Zero())
        left = TimeSpan::Zero();
    text.Format(static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds());
}

} // namespace

// Card and EndAt read the member Info, because the parameter has been moved from by then. Members
// are initialised in the order of their declaration, so Info has to stay declared before both. The
// request must not be null, as it is dereferenced here.
ContributeCellModel::ContributeCellModel(Ref<GroupLinksGuildMemberRequest> info, int myFragmentQuantity,
                                         int playerDonationLimit)
    : Info(std::move(info)),
      Card(Table<GroupLinksCardData>().FirstOrDefaultWithErrorLog(Info->group_links_card_id)),
      EndAt(CreateEndAt(Info->end_at)),
      MyFragmentQuantity(myFragmentQuantity),
      PlayerDonationLimit(playerDonationLimit)
{
}

// The end time is moved to the server's time zone. Text that does not parse is logged and gives a
// default DateTimeOffset, so a bad value does not stop the rest of the list from being built.
DateTimeOffset ContributeCellModel::CreateEndAt(std::string_view endAt)
{
    if (const auto parsed = DateTimeOffset::TryParse(endAt))
        return parsed->ToOffset(ServerDateTime::ServerTimeZone);
    LogError("Could not parse when the guild member's mosaic piece request ends; send a value that converts to a "
             "DateTime. Received: {}",
             endAt);
    return {};
}

// The order of the checks decides which toast the player gets. A request at 10 of 10 is FullDenom
// even for a player with no fragments, and so is one at 4 of 10 when the player has given 3 under
// a limit of 3. Only after that does having nothing to give count, as Shortage. The end time is
// not looked at here; the cell sets Refresh itself.
ContributeButtonState ContributeStateOf(const ContributeCellModel& model)
{
    if (model.Info->numer >= model.Info->denom || model.Info->player_donated_count >= model.PlayerDonationLimit)
        return ContributeButtonState::FullDenom;
    if (model.MyFragmentQuantity < 1)
        return ContributeButtonState::Shortage;
    return ContributeButtonState::CanContribute;
}

void ContributeCell::OnWake()
{
    contributeButton->OnClickUp().Subscribe(this, [this] { OnClick(); });
}

void ContributeCell::Setup(const ContributeCellModel& cellModel)
{
    model = cellModel;
    const GroupLinksGuildMemberRequest& request = *model->Info;
    // Reset on each Setup, because UpdateNextRequestTimeText writes state only when the request
    // has ended; a state left from an earlier model would otherwise remain.
    state = ContributeButtonState::CanContribute;
    profileThumbnail->SetupProfile(request.player);
    emblem->SetupById(request.player ? request.player->emblem_id : 0);
    playerName->SetText(request.player ? request.player->name : "");
    fragmentName->SetText(model->Card ? model->Card->FragmentName() : "");
    receivedCountText->Format(request.numer, request.denom);
    UpdateNextRequestTimeText();
    cardThumbnail->Setup(true, request.group_links_card_id, 0, false);
    // A full request, or one with nothing to give, says so rather than that it has ended.
    if (const ContributeButtonState before = ContributeStateOf(*model); before != ContributeButtonState::CanContribute)
        state = before;
    // Only the colour changes. The button still takes taps in the other states, since OnClick
    // answers those with a toast or a refresh.
    contributeButton->SetColor(state == ContributeButtonState::CanContribute);
}

// Counting is switched off first and comes back on only if the request is still open, so OnUpdate
// leaves an ended request alone. Setup may then replace the Refresh set here with FullDenom or
// Shortage.
void ContributeCell::UpdateNextRequestTimeText()
{
    isCounting = false;
    if (model->EndAt < ServerDateTime::Now()) {
        state = ContributeButtonState::Refresh;
        contributeButton->SetColor(false);
        return;
    }
    ShowTimeLeft(*timeLimitText, model->EndAt);
    isCounting = true;
}

void ContributeCell::OnUpdate()
{
    if (!isCounting || !nextTick.HasPassed())
        return;
    nextTick.Repeat(1);
    // A request that ends at this very moment still counts as open, as it does in
    // UpdateNextRequestTimeText, and shows zero.
    if (model->EndAt >= ServerDateTime::Now())
        return ShowTimeLeft(*timeLimitText, model->EndAt);
    // Once the time runs out on screen, Refresh replaces the state the cell had, and the next tap
    // makes the tab load the list again.
    isCounting = false;
    state = ContributeButtonState::Refresh;
    contributeButton->SetColor(false);
}

void ContributeCell::OnClick()
{
    switch (state) {
    case ContributeButtonState::Refresh: ReportAction(RefreshAction); break;
    case ContributeButtonState::FullDenom: ShowLocalizedToast(this, fullDenomLocalizationKey); break;
    case ContributeButtonState::Shortage: ShowLocalizedToast(this, shortageLocalizationKey); break;
    case ContributeButtonState::CanContribute: {
        // The dialog gets the request itself and the cell's index; OnRequest later uses the index
        // in the answer to find the model. The tab is looked up now, before the dialog opens, and
        // may be null if the cell has no such parent.
        const auto confirm = New<TownGroupLinksFragmentContributeConfirmDialogProperties>();
        confirm->SetGroupLinksCardId(model->Info->group_links_card_id);
        confirm->SetCellIndex(Index());
        confirm->SetGroupLinksGuildMemberRequest(model->Info);
        confirm->SetPlayerDonationLimit(model->PlayerDonationLimit);
        ViewDirector::Current()
            .Push(ViewNames::TownGroupLinksFragmentContributeConfirmDialog, confirm)
            .OnResult(this, [tab = GetComponentInParent<ContributeTabContent>()](
                                const PopTownGroupLinksFragmentContributeConfirmDialogProperties& answer) {
                // Left without giving, it answers nothing to give.
                if (tab && answer.UseQuantity() > 0)
                    tab->OnRequest(answer);
            });
        break;
    }
    }
}

void ContributeTabContent::OnWake()
{
    grid->Initialize();
    grid->OnCellAction(ContributeCell::RefreshAction).Subscribe(this, [this](int) {
        if (!IsActiveInHierarchy())
            return;
        // Setup does nothing while initialized is true, so the flag has to be cleared before it
        // for the list to load again.
        initialized = false;
        Setup();
    });
    // The reward panel is filled here and not in Setup, so loading the list again leaves it as it
    // is.
    ShowDonationReward();
    shopButton->OnClickUp().Subscribe(this, [this] { OnClickShopButton(); });
}

void ContributeTabContent::OnClickShopButton() const
{
    const auto shop = New<ShopTopProperties>();
    shop->SetMenuTypes({ShopMenuType::exchange, ShopMenuType::exchange_prof_card});
    shop->SetFirstSelectMenuId(shopMenuId);
    ViewDirector::Current().Push(ViewNames::TownShopTop, shop);
}

void ContributeTabContent::ShowDonationReward()
{
    const auto reward = RowInForce(Table<GroupLinksDonationRewardData>().All());
    // With no reward on offer there is nothing to name.
    rewardGroup->SetActive(static_cast<bool>(reward));
    if (!reward) {
        rewardTimeLimitGroup->SetActive(false);
        campaignGroup->SetActive(false);
        return;
    }
    rewardThumbnail->Setup(reward->ItemType, reward->ItemId, reward->ItemQuantity);
    rewardItemText->Format(ToName(reward->ItemType, reward->ItemId).value_or(""), reward->ItemQuantity);
    // The default reward shows neither a time limit nor the campaign mark; another reward shows
    // both, with the time left until its EndAt in the server's time zone.
    rewardTimeLimitGroup->SetActive(!reward->IsDefault);
    campaignGroup->SetActive(!reward->IsDefault);
    if (!reward->IsDefault)
        rewardTimeLimitText->Set(
            TimeUtility::GetRemainingTimeString(ServerDateTime::MoveToServerTimeZone(reward->EndAt)));
}

// Without an active setting the limit is zero. ContributeStateOf then finds the limit already
// reached for a player who has given nothing, so the requests show as full and no donation can be
// started.
int GetPlayerDonationLimit()
{
    const auto limit = GetActive(Table<GroupLinksDonationLimitSettingData>().All());
    if (!limit) {
        LogError("No donation limit setting");
        return 0;
    }
    return limit->PlayerDonationLimit;
}

void ContributeTabContent::Setup()
{
    if (initialized)
        return;
    QueueRequest(GroupLinksGuildMemberRequestListRequest(), this, [this](const auto& response) {
        models.clear();
        // The limit is looked up only when there are requests to apply it to, so an empty list
        // does not log a missing setting.
        const int limit = response->requests.empty() ? 0 : GetPlayerDonationLimit();
        for (const auto& request : response->requests)
            models.emplace_back(request, GetMyFragmentQuantity(*request), limit);
        // The text is chosen on each response, but it shows only when the list is empty: one
        // wording if donations are enabled, another if they are not.
        emptyListAlert->SetLocalizationKey(response->donation_enabled ? enabledAlertLocalizationKey
                                                                      : disabledAlertLocalizationKey);
        emptyListAlert->GetObject()->SetActive(models.empty());
        grid->Bind<ContributeCell>(models);
        // Set in the response and not when the request is queued, so a call that brings no
        // response leaves the next Setup free to ask again.
        initialized = true;
    });
}

// Drops the rows and clears the flag, so the next Setup loads from the network.
void ContributeTabContent::Clear()
{
    models.clear();
    grid->Bind<ContributeCell>(models);
    initialized = false;
}

// An index outside the current list is ignored, since the models are replaced whenever the list
// loads again. The amount given is the server's to decide and may be below the amount offered.
// With 5 offered, a count of 5 goes straight to the reward, 3 first shows a dialog with that
// number and gives the reward when it is answered, and 0 shows a toast. All three outcomes load
// the list again.
void ContributeTabContent::OnRequest(const PopTownGroupLinksFragmentContributeConfirmDialogProperties& result)
{
    if (!IsInRange(models, result.CellIndex()))
        return;
    const ContributeCellModel& model = models.at(static_cast<size_t>(result.CellIndex()));
    GroupLinksDonateFragmentRequest request;
    request.quantity = result.UseQuantity();
    request.target_fragment_request_id = result.FragmentRequestId();
    request.target_player_id = model.Info->player ? model.Info->player->player_id : "";
    request.target_world_id = model.Info->player ? model.Info->player->world_id : 0;
    // Copied because the response arrives after this call has returned, when the answer it refers
    // to may be gone.
    const int offered = result.UseQuantity();
    QueueRequest(request, this, [this, offered](const auto& response) {
        const int given = response->donate_count;
        const int rewardId = response->donation_reward_id;
        if (given < 1) {
            ShowLocalizedToast(this, noneGivenLocalizationKey);
            initialized = false;
            return Setup();
        }
        if (given >= offered)
            return ShowReward(rewardId, given);
        const auto box = New<CommonDialogProperties>();
        box->SetTitle(LocalizationText::Get("dialog_title_confirm"));
        box->SetMessage(LocalizationText::Format(fewerGivenLocalizationKey, given));
        box->SetBackButton(LocalizationText::Get("dialog_button_close"));
        ViewDirector::Current().Push(ViewNames::CommonDialog, box).OnResult(this, [this, rewardId, given] {
            ShowReward(rewardId, given);
        });
    });
}

// The reward is per fragment: 3 given at 20 items each shows 60. The count is widened to 64 bits
// before the multiplication, so that a large product does not overflow an int. A reward id with no
// row skips the toast, but the list still loads again to show the new totals.
void ContributeTabContent::ShowReward(int donationRewardId, int donateCount)
{
    if (const auto reward = Table<GroupLinksDonationRewardData>().FirstOrDefaultWithErrorLog(donationRewardId))
        ShowItemToast(
            {CommonItemListContent(reward->ItemType, reward->ItemId, int64_t{donateCount} * reward->ItemQuantity)},
            LocalizationText::Get(rewardTitleLocalizationKey));
    initialized = false;
    Setup();
}

// A giver without player data still gets a row, with emblem id 0, an empty name and the quantity
// given.
void ReceiveCell::Setup(const Ref<GroupLinksReceiveInfo>& info)
{
    profileThumbnail->SetupProfile(info->player);
    emblem->SetupById(info->player ? info->player->emblem_id : 0);
    playerName->SetText(info->player ? info->player->name : "");
    receivedQuantityText->Format(info->quantity);
}

void ReceiveTabContent::OnWake()
{
    grid->Initialize();
    HideUI();
    requestButton->OnClickUp().Subscribe(this, [this] { OnClickRequest(); });
    cardListButton->OnClickUp().Subscribe(this,
                                          [] { ViewDirector::Current().Push(ViewNames::TownGroupLinksCardList); });
    boardButton->OnClickUp().Subscribe(this, [this] { OnClickBoard(); });
}

// Hides what depends on the response, both at wake and before each load, so that details of an
// earlier request do not show while the new answer is on its way.
void ReceiveTabContent::HideUI()
{
    for (const auto& object : {timeLimitGroup, emptyListAlert, thumbnailGroup, noRequestAlert})
        object->SetActive(false);
    fragmentName->GetObject()->SetActive(false);
    timeLimitText->GetObject()->SetActive(false);
    requestButton->GetObject()->SetActive(false);
}

void ReceiveTabContent::Setup()
{
    if (initialized)
        return;
    HideUI();
    QueueRequest(GroupLinksRequestReceivedInfoRequest(), this, [this](const auto& response) {
        // The givers have to be stored before UpdateGroupLinksCard runs, because it binds the grid
        // and picks the empty-list alert from models.
        models = response->receive_list;
        initialized = true;
        UpdateGroupLinksCard(*response);
    });
}

void ReceiveTabContent::Clear()
{
    models.clear();
    grid->Bind<ReceiveCell>(models);
    initialized = false;
}

void ReceiveTabContent::UpdateGroupLinksCard(const GroupLinksRequestReceivedInfoResponse& response)
{
    card = EntityRepository::Get<GroupLinksEntity>()->GetPlayerGroupLinksCard(response.group_links_card_id);
    receivedCountText->Format(response.numer, response.denom);
    // No owned card for the id in the response is treated as no request: both alerts show, the
    // details are hidden and the givers are dropped.
    if (!card) {
        emptyListAlert->SetActive(true);
        noRequestAlert->SetActive(true);
        for (const auto& object : {thumbnailGroup, timeLimitGroup})
            object->SetActive(false);
        fragmentName->GetObject()->SetActive(false);
        timeLimitText->GetObject()->SetActive(false);
        models.clear();
        grid->Bind<ReceiveCell>(models);
        return;
    }
    noRequestAlert->SetActive(false);
    thumbnailGroup->SetActive(true);
    timeLimitGroup->SetActive(true);
    fragmentName->GetObject()->SetActive(true);
    timeLimitText->GetObject()->SetActive(true);
    cardThumbnail->Setup(true, card->group_links_card_id, card->fragment_quantity);
    emptyListAlert->SetActive(models.empty());
    grid->Bind<ReceiveCell>(models);
    fragmentName->SetText(card->Card() ? card->Card()->FragmentName() : "");
    // Hidden before UpdateNextRequestTimeText, which brings the button back if the request has
    // ended. The time group was switched on above for the same reason: that call hides it again
    // when no time is left, so it has to come after both.
    requestButton->GetObject()->SetActive(false);
    UpdateNextRequestTimeText(response.EndAt());
    UpdateRequestButton();
}

// Chooses between two displays: the countdown while the request is open, or the request button
// once it has ended. countingTo is empty in the second case, which keeps OnUpdate from counting.
void ReceiveTabContent::UpdateNextRequestTimeText(DateTimeOffset endAt)
{
    countingTo.reset();
    if (endAt < ServerDateTime::Now()) {
        timeLimitGroup->SetActive(false);
        requestButton->GetObject()->SetActive(true);
        return;
    }
    ShowTimeLeft(*timeLimitText, endAt);
    countingTo = endAt;
}

// The cooldown affects only the colour of the button, apart from the end of the request, which
// decides whether it is visible. The watch is switched on in either case; with no cooldown left,
// the next tick in OnUpdate sets the colour once more and ends it.
void ReceiveTabContent::UpdateRequestButton()
{
    requestButton->SetColor(true);
    isWatchingCooldown = true;
    if (EntityRepository::Get<GroupLinksEntity>()->NextRequestableTimeSpan() > TimeSpan::Zero())
        requestButton->SetColor(false);
}

void ReceiveTabContent::OnUpdate()
{
    if (!nextTick.HasPassed())
        return;
    nextTick.Repeat(1);
    // The countdown and the cooldown are checked separately on each tick, as either may end first.
    // A button that appears while the cooldown still runs keeps its dimmed colour until the second
    // check passes.
    if (countingTo) {
        if (*countingTo >= ServerDateTime::Now()) {
            ShowTimeLeft(*timeLimitText, *countingTo);
        } else {
            countingTo.reset();
            timeLimitGroup->SetActive(false);
            requestButton->GetObject()->SetActive(true);
        }
    }
    if (isWatchingCooldown &&
        EntityRepository::Get<GroupLinksEntity>()->NextRequestableTimeSpan() <= TimeSpan::Zero()) {
        requestButton->SetColor(true);
        isWatchingCooldown = false;
    }
}

void ReceiveTabContent::UpdateUI(const GroupLinksRequestFragmentResponse& response)
{
    // Nobody has given to a request just made: the givers of the one before are no longer its.
    models.clear();
    grid->Bind<ReceiveCell>(models);
    emptyListAlert->SetActive(true);
    receivedCountText->Format(response.numer, response.denom);
    UpdateNextRequestTimeText(response.EndAt());
    UpdateRequestButton();
    // These come last because UpdateNextRequestTimeText and this pair set the same objects: a
    // request just made shows its time group and no button.
    timeLimitGroup->SetActive(true);
    requestButton->GetObject()->SetActive(false);
}

void ReceiveTabContent::OnClickRequest()
{
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    // The cooldown is read afresh at the tap and not taken from the button's colour, which
    // OnUpdate corrects only on its ticks. While time is left, the player gets a toast with it and
    // no dialog opens.
    if (const TimeSpan left = boards->NextRequestableTimeSpan(); left > TimeSpan::Zero())
        return ShowLocalizationFormatToast(this, cooldownLocalizationKey, TimeUtility::GetRemainingTimeString(left));
    const auto request = New<TownGroupLinksFragmentRequestDialogProperties>();
    request->SetGroupLinksCardId(card ? card->group_links_card_id : 0);
    ViewDirector::Current()
        .Push(ViewNames::TownGroupLinksFragmentRequestDialog, request)
        .OnResult(this, [this](const PopTownGroupLinksFragmentRequestProperties& answer) {
            // The tab does not redraw itself here. It publishes the response to whoever subscribed
            // to requested, and stays silent if the dialog closed without a request or without a
            // response.
            if (answer.IsRequested() && answer.RequestFragmentResponse())
                requested.Publish(answer.RequestFragmentResponse());
        });
}

void ReceiveTabContent::OnClickBoard()
{
    const auto frames = card && card->Card() ? card->Card()->Frames() : Rows<GroupLinksFrameData>{};
    // A card that stands in no frame has no board of its own to open: the whole list opens.
    if (frames.empty())
        return void(ViewDirector::Current().Push(ViewNames::TownGroupLinksList));
    // With fewer frames than PushViewThreshold the board of the first frame opens directly, and
    // its id is also the only one in the filter. From the threshold up, the player picks from a
    // list narrowed to the boards of the card's frames.
    if (static_cast<int>(frames.size()) < PushViewThreshold) {
        const auto board = New<TownGroupLinksProperties>();
        board->SetSelectGroupLinksId(frames.front()->GroupLinksId);
        board->SetFilteredGroupLinksIds({frames.front()->GroupLinksId});
        return void(ViewDirector::Current().Push(ViewNames::TownGroupLinks, board));
    }
    const auto list = New<TownGroupLinksListProperties>();
    list->SetFilterIds(Select(frames, [](const auto& frame) { return frame->GroupLinksId; }));
    ViewDirector::Current().Push(ViewNames::TownGroupLinksList, list);
}

REGISTER_COMPONENT(ContributeCell);
REGISTER_COMPONENT(ContributeTabContent);
REGISTER_COMPONENT(ReceiveCell);
REGISTER_COMPONENT(ReceiveTabContent);

} // namespace Orvel::GroupLinks
