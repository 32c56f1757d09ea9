/*
 * Shows the side menu of pass groups and the lineup of the selected group's passes, and describes
 * a pass to the purchase confirmation. The menu marks one model as selected and then publishes its
 * group id on the town's broker, where its cells and the layer pick it up; the layer passes the
 * group on to the lineup. A group without its PassList makes the lineup request the detail, and
 * UpdatePassGroupMessage then brings a new group object to both panes. Cells report taps through
 * the scroll as an index, which the panes check and turn into a group or pass.
 */
#include "town/stage_up_pass/stage_up_pass_panes.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/shop/reward_confirm_items.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_banner.h"
#include "common/widgets/items/price_widget.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/path_type.h"
#include "masterdata/produce/stage_awards.h"
#include "masterdata/resource_paths.h"
#include "masterdata/text_utility.h"
#include "messages/shop_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/shop/pass.h"
#include "network/entities/player/item_possession.h"
#include "town/stage_up_pass/stage_up_pass_badge_manager.h"
#include "town/stage_up_pass/stage_up_pass_messages.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::StageUpPass {
namespace {

// Outside the town there is no broker and nothing is subscribed, so the owner simply hears no
// messages.
template <class Message, class Handler>
void ReceiveInTown(Component* owner, Handler handler)
{
    if (TownBroker* town = TownBroker::Current())
        town->Receive<Message>().Subscribe(owner, std::move(handler));
}

Handle<StageUpPassBadgeManager> BadgeManager()
{
    return ComponentLocator::Get<StageUpPassBadgeManager>();
}

std::string TimeLeft(DateTimeOffset until)
{
    return TimeUtility::GetRemainingTimeString(until);
}

/// The end of the pass's sale that its period tag counts to: its own window's, else its group's; none without either.
std::optional<DateTimeOffset> SaleEndOf(const StageUpPassPass& pass, const StageUpPassPassGroup& group)
{
    // The pass's own window wins even when it is the later one. A pass ending on the 25th in a
    // group ending on the 20th gives the 25th.
    if (pass.HasPurchaseExpireAt())
        return pass.PurchaseExpireAt;
    if (group.HasEndAt)
        return group.EndAt;
    return std::nullopt;
}

/// Whether that end has come: the pass is no longer on sale, whatever the stages before it.
bool IsSaleOver(const StageUpPassPass& pass, const StageUpPassPassGroup& group)
{
    const auto end = SaleEndOf(pass, group);
    // The end itself counts as over: with an end of 12:00:00, the sale is closed at 12:00:00
    // exactly. A pass without an end is not over.
    return end && ServerDateTime::Now() >= *end;
}

/// What a pass costs, never in real money.
class StageUpPassPrice final : public IPrice {
public:
    explicit StageUpPassPrice(const ItemEntity& item) : item(item) {}

    Orvel::ItemType ItemType() const override { return item.ItemType(); }
    int ItemId() const override { return item.id; }
    int Quantity() const override { return static_cast<int>(item.quantity); }

private:
    // A copy of the payment item, so the price shown in the dialog does not depend on the pass
    // object staying unchanged.
    ItemEntity item;
};

} // namespace

// The side menu.

void StageUpPassSideMenuCell::OnWake()
{
    banner->Button()->OnClickUp().Subscribe(this, [this] { OnClick(); });
    ReceiveInTown<UpdateSelectSideMenuMessage>(this, [this](const UpdateSelectSideMenuMessage& message) {
        // The message can arrive before Setup has given this cell a model.
        if (!model)
            return;
        // Done whichever group the message names, because the cell that was selected before has to
        // drop its mark too.
        UpdateSelected();
        // The id is compared as well, since another menu on the same broker may have sent the
        // message. The group joins the viewed list before the badge is redrawn; in the other order
        // IsBadgeOn would still find it unviewed and keep the badge lit.
        if (model->IsSelected && model->PassGroup->pass_group_id == message.PassGroupId) {
            BadgeManager()->AddPassGroupId(message.PassGroupId);
            UpdateBadge();
        }
    });
    ReceiveInTown<UpdateSideMenuBadgeMessage>(this, [this](const UpdateSideMenuBadgeMessage& message) {
        if (model && model->PassGroup->pass_group_id == message.PassGroupId)
            UpdateBadge();
    });
}

void StageUpPassSideMenuCell::Setup(const Ref<StageUpPassSideMenuModel>& cellModel)
{
    model = cellModel;
    const StageUpPassPassGroup& group = *model->PassGroup;
    UpdateSelected();
    // Setup can run again for the same group, and an unchanged path then keeps the texture that is
    // already there.
    if (banner->CurrentTexturePath() != model->BannerPath)
        banner->SetupTextureLoader(model->BannerPath);
    // Payment types other than paid_coin are shown as plain coins, along with how many the player
    // owns.
    const ItemType coin =
        group.PaymentType() == StageUpPassPaymentType::paid_coin ? ItemType::paid_coin : ItemType::coin;
    banner->SetupItemInfo(coin, 0, ToPossession(coin, 0));
    // Both branches touch the time tag, because the cell may have shown a group with another
    // setting before.
    if (group.HasEndAt)
        banner->SetupRemainingTime(group.EndAt);
    else
        banner->RemainingTimeGo()->SetActive(false);
    UpdateBadge();
}

void StageUpPassSideMenuCell::UpdateSelected()
{
    selected->SetActive(model && model->IsSelected);
}

void StageUpPassSideMenuCell::UpdateBadge()
{
    badge->SetActive(model && BadgeManager()->IsBadgeOn(*model->PassGroup));
}

void StageUpPassSideMenuCell::OnClick()
{
    // A tap on the selected banner is dropped, so it does not publish the selection again and
    // rebuild the lineup.
    if (model && !model->IsSelected)
        ReportTap();
}

void StageUpPassSideMenu::OnWake()
{
    sideMenuScroll->Initialize();
    sideMenuScroll->OnCellTapped().Subscribe(this, [this](int index) {
        // The index comes from the scroll and is checked against the current models. No scroll
        // refresh is needed, since the cells redraw their marks when the selection message
        // arrives.
        if (IsInRange(models, index))
            SelectSideMenu(models[static_cast<size_t>(index)]->PassGroup->pass_group_id, false);
    });
    ReceiveInTown<UpdatePassGroupMessage>(this, [this](const UpdatePassGroupMessage& message) {
        // Swaps the group object inside the existing model, so the selection mark and scroll
        // position are not reset.
        for (const Ref<StageUpPassSideMenuModel>& model : models) {
            if (model->PassGroup->pass_group_id == message.PassGroup->pass_group_id)
                model->PassGroup = message.PassGroup;
        }
        ScrollRefresh();
    });
}

void StageUpPassSideMenu::Setup(const std::vector<Ref<StageUpPassPassGroup>>& passGroups,
                                Ref<StageUpPassPassGroup> selectPassGroup)
{
    // The models are built anew with nothing selected, then bound, and the selection comes last
    // because SelectSideMenu searches these models.
    models.clear();
    for (const Ref<StageUpPassPassGroup>& group : passGroups)
        models.push_back(New<StageUpPassSideMenuModel>(StageUpPassSideMenuModel{
            .PassGroup = group, .BannerPath = ResourcePaths::Format(PathType::StageUpPassBanner, group->resource_id)}));
    sideMenuScroll->Bind<StageUpPassSideMenuCell>(models);
    if (!selectPassGroup)
        selectPassGroup = FirstOrDefault(passGroups);
    if (!selectPassGroup) {
        LogError("The stage up pass has no group");
        // Id 0 tells the layer that nothing is selected, and the lineup then clears its cells and
        // hides the loading sign.
        TownBroker::PublishIfInTown(UpdateSelectSideMenuMessage{0});
        return;
    }
    // IndexOf may find nothing, as for a group object that is not in this list; max turns that
    // negative result into the first row.
    sideMenuScroll->ScrollToViewIndex(std::max(IndexOf(passGroups, selectPassGroup), 0), true);
    SelectSideMenu(selectPassGroup->pass_group_id, true);
}

void StageUpPassSideMenu::SelectSideMenu(int passGroupId, bool isRefresh)
{
    // Clearing the marks first keeps at most one model selected. An unknown id leaves none
    // selected, and 0 is published instead of that id.
    for (const Ref<StageUpPassSideMenuModel>& model : models)
        model->IsSelected = false;
    const auto selected = FirstOrDefault(models, [&](const Ref<StageUpPassSideMenuModel>& model) {
        return model->PassGroup->pass_group_id == passGroupId;
    });
    if (!selected)
        LogError("The stage up pass has no PassGroupId: {0}", passGroupId);
    else
        selected->IsSelected = true;
    if (isRefresh)
        ScrollRefresh();
    // Sent after the marks are set, because the cells read IsSelected and the layer reads
    // SelectedPassGroupId while they handle it.
    TownBroker::PublishIfInTown(UpdateSelectSideMenuMessage{selected ? passGroupId : 0});
}

void StageUpPassSideMenu::ScrollRefresh()
{
    sideMenuScroll->Refresh();
}

int StageUpPassSideMenu::SelectedPassGroupId() const
{
    const auto selected =
        FirstOrDefault(models, [](const Ref<StageUpPassSideMenuModel>& model) { return model->IsSelected; });
    return selected ? selected->PassGroup->pass_group_id : 0;
}

// The lineup.

void StageUpPassLineupCell::OnWake()
{
    mainButton->OnClickUp().Subscribe(this, [this] { ReportAction(PassAction); });
    bonusConfirmButton->OnClickUp().Subscribe(this, [this] { ReportAction(BonusConfirmAction); });
    passCautionButton->OnClickUp().Subscribe(this, [this] { ReportAction(CautionAction); });
    // Goes through its own handler first, since a bonus already taken is answered in the cell and
    // does not reach the lineup.
    dailyBonusButton->OnClickUp().Subscribe(this, [this] { OnClickReceiveDailyBonus(); });
}

void StageUpPassLineupCell::Setup(const Ref<StageUpPassPass>& cellPass, const Ref<StageUpPassPassGroup>& group)
{
    pass = cellPass;
    passGroup = group;
    const Row<StageUpPassData> row = pass->Pass();
    nameText->SetText(row ? row->Name : "");
    panelPicture->LoadRawAsset(ResourcePaths::Format(PathType::StageUpPassPanel, pass->resource_id));

    const bool isSoldOut = pass->IsSoldout();
    const bool isLock = pass->IsLock();
    // The cell has three states: sold out, running and for sale. Sold out is tested first below,
    // so a pass that is also active would be drawn as sold out.
    const bool isForSale = !isSoldOut && !pass->is_pass_active;
    advancePurchaseBadge->SetActive(pass->IsAdvancePurchasePeriod());
    soldOutCover->SetActive(isSoldOut);
    lockCover->SetActive(isLock);
    // A locked pass waits for the stage before it, unless its sale has ended: then nothing unlocks it.
    lockText->SetLocalizationKey(IsSaleOver(*pass, *passGroup) ? "StageUpPassLineupCell-SaleEnded"
                                                               : "StageUpPassLineupCell-Locked");
    // Both branches set the amount, because a reused cell may still wear the look of a locked
    // pass.
    if (isLock)
        colorAmount->SetAmount();
    else
        colorAmount->SetAmount(1.0f);
    // A running pass keeps the main button live: the tap opens the confirmation for reading.
    mainButton->SetInteractable(!isSoldOut && !isLock);
    validityBlock->SetActive(!isSoldOut);
    periodTag->SetActive(isForSale);
    limitTag->SetActive(isForSale);
    priceBlock->SetActive(isForSale);
    dailyBonusButton->SetActive(!isForSale);
    dailyBonusBadge->SetActive(pass->HasNotReceivedDailyBonus());

    // The bonus button stays visible on a sold-out pass, but it is disabled and carries the
    // received text.
    if (isSoldOut) {
        dailyBonusButton->SetInteractable(false);
        dailyBonusButton->SetColor(false);
        dailyBonusText->SetLocalizationKey(receivedLocalization);
    } else if (pass->is_pass_active) {
        SetupRunning();
    } else {
        SetupForSale();
    }
}

void StageUpPassLineupCell::SetupRunning()
{
    validityText->SetDirectText(TimeLeft(pass->PassExpireAt));
    // A bonus already taken keeps the button live for the toast that says so.
    dailyBonusButton->SetInteractable(true);
    dailyBonusButton->SetColor(!pass->is_daily_bonus_received);
    dailyBonusText->SetLocalizationKey(pass->is_daily_bonus_received ? receivedLocalization : receiveLocalization);
    periodTagText->SetLocalizationKey("TownStageUpPassLayer-PeriodTagForBonus");
    periodTagText->Set(TimeLeft(pass->PassExpireAt));
}

void StageUpPassLineupCell::SetupForSale()
{
    price->Setup(pass->payment_item->quantity, pass->payment_item->ItemType(), pass->payment_item->id);
    // The label follows the group's payment type, while the price above comes from the pass's own
    // payment item.
    paidLabel->SetActive(passGroup->PaymentType() == StageUpPassPaymentType::paid_coin);
    validityText->SetLocalizationKey("TownStageUpPassLayer-ValidDays");
    validityText->Set(pass->receivable_days);
    // Setup has already switched the period tag on for a pass for sale, so a sale without an end
    // must switch it off again.
    if (const auto end = SaleEndOf(*pass, *passGroup); !end) {
        periodTag->SetActive(false);
    } else if (IsSaleOver(*pass, *passGroup)) {
        // The time left is never below a minute, which would read as on sale still.
        periodTagText->SetLocalizationKey("TownStageUpPassLayer-PeriodTagEnded");
    } else {
        periodTagText->SetLocalizationKey("TownStageUpPassLayer-PeriodTagForPurchase");
        periodTagText->Set(TimeLeft(*end));
    }
    // A looping pass gets a text of its own without a count; others show how many purchases
    // remain.
    if (pass->IsLoop()) {
        limitTagText->SetLocalizationKey("TownStageUpPassLayer-LimitTagForLoop");
    } else {
        limitTagText->SetLocalizationKey("TownStageUpPassLayer-LimitTag");
        limitTagText->Set(pass->RemainingCount());
    }
}

void StageUpPassLineupCell::OnClickReceiveDailyBonus()
{
    if (!pass)
        return;
    // Answered with a toast on the spot, so no request is sent for a bonus already taken.
    if (pass->is_daily_bonus_received)
        return ShowLocalizedToast(this, "TownStageUpPassLayer-Toast-ReceivedPassportReward");
    ReportAction(DailyBonusAction);
}

void StageUpPassLineup::OnWake()
{
    lineupScroll->Initialize();
    cautionButton->OnClickUp().Subscribe(this, [this] { cautionTapped.Publish(); });
    const auto passAt = [this](int index) {
        // An index outside the current passes gives null, and the handlers below then do nothing.
        return IsInRange(passes, index) ? passes[static_cast<size_t>(index)] : Ref<StageUpPassPass>();
    };
    lineupScroll->OnCellAction(StageUpPassLineupCell::PassAction).Subscribe(this, [this, passAt](int index) {
        if (const auto pass = passAt(index))
            passChosen.Publish({pass->pass_id, pass->is_pass_active});
    });
    lineupScroll->OnCellAction(StageUpPassLineupCell::BonusConfirmAction).Subscribe(this, [this, passAt](int index) {
        if (const auto pass = passAt(index))
            passChosen.Publish({pass->pass_id, true});
    });
    // The index is not needed, because the caution text is the same whichever cell was tapped.
    lineupScroll->OnCellAction(StageUpPassLineupCell::CautionAction).Subscribe(this, [this](int) {
        cautionTapped.Publish();
    });
    lineupScroll->OnCellAction(StageUpPassLineupCell::DailyBonusAction).Subscribe(this, [this, passAt](int index) {
        if (const auto pass = passAt(index))
            dailyBonusAsked.Publish(pass->pass_id);
    });
    ReceiveInTown<UpdatePassGroupMessage>(this, [this](const UpdatePassGroupMessage& message) {
        // Takes in the group once its detail has arrived. An update for a group that is no longer
        // shown is ignored, so a late answer cannot replace the present lineup.
        if (currentPassGroup && message.PassGroup->pass_group_id == currentPassGroup->pass_group_id)
            Setup(message.PassGroup);
    });
    // These parts stay hidden until SetupUI has a group to fill them from; the loading sign stands
    // in meanwhile.
    cautionButton->SetActive(false);
    benefitComment->SetActive(false);
    durationBlock->SetActive(false);
    commentText->SetActive(false);
    loading->SetActive(true);
}

void StageUpPassLineup::Setup(Ref<StageUpPassPassGroup> passGroup)
{
    currentPassGroup = std::move(passGroup);
    // There are three cases: no group empties the lineup, a group without PassList requests its
    // detail, and a group with one is drawn at once.
    lineupScroll->SetActive(currentPassGroup && currentPassGroup->PassList);
    if (!currentPassGroup) {
        passes.clear();
        lineupScroll->BindCells(0, [](InfiniteGridCell&) {});
        loading->SetActive(false);
        return;
    }
    if (!currentPassGroup->PassList)
        return RequestStageUpPassDetail();
    SetupUI(*currentPassGroup);
}

void StageUpPassLineup::RequestStageUpPassDetail()
{
    if (!currentPassGroup)
        return;
    loading->SetActive(true);
    StageUpPassDetailRequest request;
    request.pass_group_id = currentPassGroup->pass_group_id;
    // The callback is empty because the passes come back through UpdatePassGroupMessage, which
    // calls Setup again and so reaches SetupUI, where the loading sign goes off.
    QueueRequest(std::move(request), this, [](const Ref<StageUpPassDetailResponse>&) {});
}

void StageUpPassLineup::SetupUI(const StageUpPassPassGroup& passGroup)
{
    if (!passGroup.PassList)
        return;
    passes = *passGroup.PassList;
    // The binder captures this group by value, so cells filled later still pair these passes with
    // their own group, even if currentPassGroup has changed.
    const Ref<StageUpPassPassGroup> group = currentPassGroup;
    lineupScroll->Bind<StageUpPassLineupCell>(
        passes, [group](StageUpPassLineupCell& cell, const Ref<StageUpPassPass>& pass) { cell.Setup(pass, group); });
    // Scrolls to the first pass that can be bought or is running. If stages 0 and 1 are neither
    // and 2 is open, the target is 2. If none fits, the negative index becomes 0 through max.
    const int target = FindIndex(
        passes, [](const Ref<StageUpPassPass>& pass) { return pass->is_allow_purchase || pass->is_pass_active; });
    lineupScroll->ScrollToViewIndex(std::max(target, 0), true);
    Refresh();
    loading->SetActive(false);

    benefitComment->SetLocalizationKey(passGroup.IsStageDown() ? "TownStageUpPassLayer-05" : "TownStageUpPassLayer-04");
    cautionButton->SetActive(true);
    benefitComment->SetActive(true);
    commentText->SetText(passGroup.description);
    commentText->SetActive(true);
    durationLabel->SetLocalizationKey(passGroup.is_extension_period ? "TownStageUpPassLayer-DurationLabelForBonus"
                                                                    : "TownStageUpPassLayer-DurationLabelForPurchase");
    durationValue->Set(passGroup.EndAt);
    // The value is filled in either way, but the block shows just for a group that has an end.
    durationBlock->SetActive(passGroup.HasEndAt);
    // A freshly loaded group may light or clear its banner's badge, so the menu cell is asked to
    // check.
    TownBroker::PublishIfInTown(UpdateSideMenuBadgeMessage{passGroup.pass_group_id});
}

void StageUpPassLineup::Refresh()
{
    // The layer calls this after a purchase or bonus answer, to redraw the cells without scrolling
    // or binding again.
    lineupScroll->Refresh();
}

// The purchase confirmation.

StageUpPassPackInfo::StageUpPassPackInfo(Ref<StageUpPassPassGroup> group, Ref<StageUpPassPass> stage)
    : passGroup(std::move(group)), pass(std::move(stage)), price(New<StageUpPassPrice>(*pass->payment_item))
{
    // The contents listed in the confirmation are the pass's daily rewards, under a title that
    // says so.
    contentItems =
        ToRewardConfirmItems(pass->daily_rewards, LocalizationText::Get("StageUpPassConfirmDailyBonusTitle"));
}

std::string StageUpPassPackInfo::PackName() const
{
    const Row<StageUpPassData> row = pass->Pass();
    return row ? row->Name : "";
}

std::string StageUpPassPackInfo::PackDescription() const
{
    const Row<StageUpPassData> row = pass->Pass();
    // The added text follows even when the pass has no master row and the description is empty.
    return (row ? row->Description : "") + LocalizationText::Get("StageUpPass-AddDescription");
}

DateTimeOffset StageUpPassPackInfo::EndAt() const
{
    // With both ends set, the earlier one counts: a group ending on the 20th and a pass ending on
    // the 25th give the 20th. SaleEndOf differs here, as it prefers the pass's own end.
    if (passGroup->HasEndAt && pass->HasPurchaseExpireAt())
        return std::min(passGroup->EndAt, pass->PurchaseExpireAt);
    return passGroup->HasEndAt ? passGroup->EndAt : pass->PurchaseExpireAt;
}

REGISTER_COMPONENT(StageUpPassSideMenuCell);
REGISTER_COMPONENT(StageUpPassSideMenu);
REGISTER_COMPONENT(StageUpPassLineupCell);
REGISTER_COMPONENT(StageUpPassLineup);

} // namespace Orvel::StageUpPass
