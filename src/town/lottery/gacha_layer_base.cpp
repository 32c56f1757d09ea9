/*
 * Carries a draw from the press of a button to its result, for the lottery layers built on it.
 * OnClickGacha may ask about equipment levels, GachaExecuteTask picks the next step, and the
 * dialogs or shortcuts lead to GachaExecute, whose answer ends in OnEndExecuteRequest or
 * OnErrorResponse. selectPaymentModel holds the pressed price across the dialogs, and the bag from
 * DrawBag holds what must outlast the layer. The page can be replaced while a dialog is open, so
 * the steps that follow one look the lottery up again.
 */
#include "town/lottery/gacha_layer_base.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/notices/open_unit_avatar.h"
#include "common/notices/wallet_contents.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "masterdata/error_table.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "messages/suppress_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/lottery/gacha.h"
#include "network/apis/player/item_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "town/lottery/gacha_coupon_properties.h"
#include "town/lottery/gacha_detail_cache.h"
#include "town/lottery/gacha_draw_rules.h"
#include "town/lottery/gacha_fragment_complete_properties.h"
#include "town/lottery/gacha_point_reward_properties.h"
#include "town/lottery/gacha_save_manager.h"
#include "town/lottery/gacha_skip_keys.h"
#include "town/lottery/gacha_wallet.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/payment_model.h"
#include "town/lottery/models/pickup_models.h"
#include "town/lottery/models/result_model.h"
#include "town/lottery/widgets/gacha_coupon.h"
#include "view/view_names.h"

namespace Orvel::Lottery {
namespace {

// Without a loaded player the rank is 0, so the level question is asked sooner rather than left
// out.
int PlayerRank()
{
    const auto player = EntityRepository::GetOrNull<PlayerEntity>();
    return player && player->Player ? player->Player->rank : 0;
}

// Null covers both a lottery without pickups and one with none selected, so callers need a single
// check.
Ref<PickUpModel> SelectedPickup(const DetailModelBase& lottery)
{
    return lottery.PickUpListModel ? lottery.PickUpListModel->SelectPickUpModel : nullptr;
}

} // namespace

Ref<TownGachaPropertiesBase> GachaDrawLayer::DrawBag() const
{
    return PropertiesAs<TownGachaPropertiesBase>(ViewProperties());
}

void GachaDrawLayer::InitializeOnce()
{
    // The two suppressions are held under this layer's name until OnLayerExit publishes the same
    // pair with false. A message added here needs its counterpart there.
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
    Broker::Publish(ResumeResultSuppressMessage{{this, true}});
    // A layer may have no wallet display, so each use of it checks first.
    if (walletContents) {
        walletContents->SetAutoSkipAnimation(true);
        HideWalletContents();
    }
    pointRewardButton->OnClickUp().Subscribe(this, [this] { OnClickPointReward(); });
}

void GachaDrawLayer::HearDrawButtons(const Stream<ClickGachaMessage>& presses)
{
    presses.Subscribe(this, [this](const ClickGachaMessage& message) {
        // Layers of different scenes can listen to the same stream; each answers the presses of
        // its own scene, so one tap does not start two draws.
        if (message.CurrentGachaScene == gachaSceneType)
            OnClickGacha(message);
    });
}

void GachaDrawLayer::OnClickPointReward()
{
    const Ref<DetailModelBase> lottery = SelectDetailModel();
    if (!lottery)
        return;
    const auto pickup = SelectedPickup(*lottery);
    const auto chest = New<TownGachaPointRewardProperties>();
    chest->SetPointRewardModel(lottery->PointRewardModel);
    chest->SetIsExistTreasureChest(pickup && pickup->IsExistTreasureChest);
    Director().Push(ViewNames::TownGachaPointRewardDialog, chest);
}

void GachaDrawLayer::OnLayerExit()
{
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    Broker::Publish(ResumeResultSuppressMessage{{this, false}});
}

// Leaves the pressed price's unit id in the bag, where OnConsumptionAnswered finds it if the layer
// is unloaded under a dialog.
void GachaDrawLayer::OnLayerPause()
{
    if (selectPaymentModel)
        DrawBag()->SetPaymentUnitId(selectPaymentModel->UnitId);
}

void GachaDrawLayer::OnClickGacha(const ClickGachaMessage& message)
{
    const Ref<DetailModelBase> lottery = SelectDetailModel();
    if (!lottery) {
        LogError("A draw button was pressed with no lottery shown");
        return;
    }
    // A button of a page that has been replaced meanwhile sells what the page shown does not.
    if (message.MenuItemId != lottery->MenuItemId)
        return;
    // Overwritten by each press that gets this far, with null as well, so no price of an earlier
    // press is left to be charged.
    selectPaymentModel = lottery->FindPayment(message.UnitId);
    if (!selectPaymentModel)
        return; // logged by the model; the tap ends here
    const Ref<TownGachaPropertiesBase> bag = DrawBag();
    // Cleared on each press and set just when the question opens. OnEndExecuteRequest turns it
    // into IsCheckedConfirmation after a successful draw, so a question that was cancelled, or
    // whose draw failed, is asked again.
    bag->SetIsOpenedConfirmationDialog(false);
    if (NeedsEquipmentLevelQuestion(*lottery, *selectPaymentModel, PickupType(), bag->IsCheckedConfirmation(),
                                    PlayerRank())) {
        bag->SetIsOpenedConfirmationDialog(true);
        return OpenEquipmentLevelConfirmation(message);
    }
    GachaExecuteTask(message);
}

// The primary button alone goes on to the draw; any other answer ends the tap. The press is copied
// into the callback, because it is needed after this call has returned.
void GachaDrawLayer::OpenEquipmentLevelConfirmation(const ClickGachaMessage& message)
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(EquipmentLevelConfirmationDialog);
    box->SetTitle(LocalizationText::Get("TownGachaTopLayer-EquipmentLevelConfirmationDialog-Title"));
    box->SetMessage(LocalizationText::Get("TownGachaTopLayer-EquipmentLevelConfirmationDialog-Message"));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    Director()
        .Push(ViewNames::CommonDialog, box)
        .OnResult(this, [this, message](const PopCommonDialogProperties& answer) {
            if (answer.ClickButtonType() == ViewButtonType::Primary)
                GachaExecuteTask(message);
        });
}

// Gives the shown lottery as long as it still sells the chosen price, otherwise null. A page put
// in place by a reload has payment models of its own, so a price chosen on the old page is not
// found in it.
Ref<DetailModelBase> GachaDrawLayer::LotteryOfChosenPayment() const
{
    const Ref<DetailModelBase> lottery = SelectDetailModel();
    if (!lottery || !selectPaymentModel)
        return nullptr;
    return Contains(lottery->PaymentModels(), selectPaymentModel) ? lottery : nullptr;
}

// Runs right after the press, or later from the answer to the level question. The page may have
// changed by then, so the lottery is checked before the step is chosen.
void GachaDrawLayer::GachaExecuteTask(const ClickGachaMessage& message)
{
    const Ref<DetailModelBase> lottery = LotteryOfChosenPayment();
    if (!lottery)
        return;
    const bool isSkipToday = IsSkipKeySet(SkipGachaResultConfirmTodayKey());
    const DrawStep step = ChooseDrawStep(*lottery, *selectPaymentModel, message.CurrentGachaScene, isSkipToday);
    // The steps that can lead on to a draw set the flag: true for a free draw, false for the rest,
    // which also undoes an earlier free draw. The two toast steps end the tap and leave it alone.
    if (step == DrawStep::Execute || step == DrawStep::ChangePaymentItem || step == DrawStep::SkipConfirm ||
        step == DrawStep::Confirm)
        isEffectAllSkip = step == DrawStep::Execute;
    switch (step) {
    case DrawStep::StepLimitToast: return ShowLocalizedToast(this, "TownGachaLayer-StepLimitErrorMessage");
    case DrawStep::AvatarToast: return ShowLocalizedToast(this, "TownGachaLayer-AvatarErrorMessage");
    case DrawStep::Execute: return GachaExecute();
    case DrawStep::ChangePaymentItem: return OpenChangePaymentItemDialog();
    case DrawStep::SkipConfirm: return SkipConfirm();
    case DrawStep::Confirm: return OpenConsumptionConfirm(message);
    }
}

// Starts no draw. Closing the dialog redraws the layer, and the player has to press again at the
// price then shown.
void GachaDrawLayer::OpenChangePaymentItemDialog()
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(ChangePaymentItemDialog);
    box->SetTitle(LocalizationText::Get("dialog_title_confirm"));
    box->SetMessage(LocalizationText::Get("TownGachaConfirmDialogLayer-ChangePriorityUseItem"));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this] { UpdateUI(); });
}

// Needs a lottery and a chosen payment, both of which GachaExecuteTask has just checked.
void GachaDrawLayer::OpenConsumptionConfirm(const ClickGachaMessage& message)
{
    const DetailModelBase& lottery = *SelectDetailModel();
    const PaymentModel& payment = *selectPaymentModel;
    const bool isDuplication = lottery.GachaType == GachaType::duplication_gacha;
    const GachaSceneType scene = message.CurrentGachaScene;

    const auto question = New<ConsumptionConfirmProperties>();
    question->SetItemType(payment.ItemType());
    question->SetItemId(payment.ItemId());
    question->SetQuantity(payment.Quantity());
    question->SetTitle(LocalizationText::Get(confirmDialogTitleLocalizationKey));
    question->SetMessage(LocalizationText::Format(confirmDialogConfirmTextLocalizationKey,
                                                  ToName(payment.ItemType(), payment.ItemId()).value_or(""),
                                                  payment.Quantity(), payment.Count));
    question->SetButtonText(LocalizationText::Get(confirmDialogButtonTextLocalizationKey));
    // Lets the fragment warning step in between the player's yes and the spending. GoOn is called
    // at once if no warning is due, or after the warning is accepted. The handler belongs to the
    // question, so it holds the question weakly: a strong reference would keep the two alive
    // through each other. If the dialog is gone by then, nothing happens.
    question->OnConfirming().Subscribe(
        this, [this, scene, asked = WeakRef<ConsumptionConfirmProperties>(question)](const std::string& viewName) {
            OpenFragmentCompleteDialogIfNeeded(scene, false, viewName, [asked] {
                if (const auto confirmation = asked.Lock())
                    confirmation->GoOn();
            });
        });
    question->SetIsActiveCheckBox(IsSkipConfirmOffered(lottery, scene));
    question->SetCheckBoxState(IsSkipKeySet(SkipGachaResultConfirmTodayKey()));
    // The duplication lottery has its own caution in each scene. The others show one on the top
    // screen, with a separate text for rank-up, and none on the result: a step-up draw repeated
    // from there gets an empty text.
    std::string caution;
    if (isDuplication)
        caution = LocalizationText::Get(duplicationGachaCautionTextLocalizationKey);
    else if (scene == GachaSceneType::Top)
        caution =
            LocalizationText::Get(lottery.GachaType == GachaType::rankup_gacha ? rankupGachaCautionTextLocalizationKey
                                                                               : cautionTextLocalizationKey);
    question->SetCautionText(caution);
    question->SetIsActivePossession(isDuplication);
    question->SetEndAt(DrawBag()->EndAt());
    Director()
        .Push(ViewNames::CommonConsumptionConfirmDialog, question)
        .OnResult(this, [this](const PopConsumptionConfirmProperties& answer) { OnConsumptionConfirmAnswer(answer); });
}

// Serves the spend confirmation as well as the fragment warning that stands in for it, since both
// answer with the same type.
void GachaDrawLayer::OnConsumptionConfirmAnswer(const PopConsumptionConfirmProperties& answer)
{
    OnConsumptionAnswered(answer.IsSelectedExecution());
}

void GachaDrawLayer::OnConsumptionAnswered(bool isSelectedExecution)
{
    if (!isSelectedExecution)
        return;
    // The dialog may have outlived the page or the layer, so both the lottery and the payment are
    // established anew before anything is spent.
    const Ref<DetailModelBase> lottery = SelectDetailModel();
    if (!lottery)
        return;
    // A layer unloaded under the dialog has only the bag to say which button was pressed.
    if (!selectPaymentModel && !(selectPaymentModel = lottery->FindPayment(DrawBag()->PaymentUnitId())))
        return;
    // Asked again, although ChooseDrawStep did so before, because what the player would pay with
    // can change while the dialog is open.
    if (selectPaymentModel->IsChangePaymentItem())
        return OpenChangePaymentItemDialog();
    GachaExecute();
}

// Does without the spend dialog, so the balance is compared with the price here before a request
// goes out.
void GachaDrawLayer::SkipConfirm()
{
    const PaymentModel& payment = *selectPaymentModel;
    const int64_t possession = ToPossession(payment.ItemType(), payment.ItemId());
    if (possession < payment.Quantity())
        return Shortage(possession);
    const Ref<DetailModelBase> lottery = SelectDetailModel();
    const auto pickup = SelectedPickup(*lottery);
    // The check is made here because the call passes no completion: if no warning were due, the
    // function would return without drawing. The draw then starts below instead.
    if (pickup && CanOpenFragmentCompleteDialog(*pickup, gachaSceneType))
        return OpenFragmentCompleteDialogIfNeeded(gachaSceneType, true, FragmentCompleteDialogView, {});
    GachaExecute();
}

// Missing coins open a dialog with the amount still needed, other items just a toast. With a price
// of 300 and 250 owned, the dialog is given 50.
void GachaDrawLayer::Shortage(int64_t possession)
{
    const PaymentModel& payment = *selectPaymentModel;
    if (!IsCoin(payment.ItemType()))
        return ShowLocalizedToast(this, itemShortageToastLocalizationKey);
    const auto shortage = New<CommonShortageDialogProperties>();
    shortage->SetShortageCoinCount(payment.Quantity() - possession);
    shortage->SetIsPaidCoin(payment.ItemType() == ItemType::paid_coin);
    Director().Push(ViewNames::CommonShortageDialog, shortage);
}

// Shows the warning if the selected pickup calls for it, and otherwise runs `complete` at once.
// `complete` may be empty. The lottery is looked up here, because the call can come from a dialog
// that was opened earlier.
void GachaDrawLayer::OpenFragmentCompleteDialogIfNeeded(GachaSceneType scene, bool isSkipConsumptionConfirm,
                                                        const std::string& viewName, std::function<void()> complete)
{
    const Ref<DetailModelBase> lottery = SelectDetailModel();
    const auto pickup = lottery ? SelectedPickup(*lottery) : nullptr;
    if (!pickup || !CanOpenFragmentCompleteDialog(*pickup, scene)) {
        if (complete)
            complete();
        return;
    }
    const auto warning = New<TownGachaFragmentCompleteDialogProperties>();
    warning->SetViewName(viewName);
    warning->SetLineupId(pickup->LineupId);
    warning->SetTargetItemType(pickup->ItemType);
    warning->SetIsSkipConsumptionConfirm(isSkipConsumptionConfirm);
    warning->SetEnableCheckBox(scene == GachaSceneType::Result);
    const auto pushed = Director().Push(ViewNames::TownGachaFragmentCompleteDialog, warning);
    // Opened in place of the spend confirmation, the warning answers for it; over the confirmation, its yes goes on
    // to the confirmation.
    if (isSkipConsumptionConfirm)
        pushed.OnResult(this,
                        [this](const PopConsumptionConfirmProperties& answer) { OnConsumptionConfirmAnswer(answer); });
    else
        pushed.OnResult(this, [complete = std::move(complete)](const PopCommonDialogProperties& answer) {
            // Any answer but the primary button drops `complete`, so the confirmation does not go
            // on and nothing is spent.
            if (answer.ClickButtonType() == ViewButtonType::Primary && complete)
                complete();
        });
}

void GachaDrawLayer::GachaExecute()
{
    // A page replaced under a dialog, by a reload or another group's, no longer sells the price that was confirmed.
    const Ref<DetailModelBase> lottery = LotteryOfChosenPayment();
    if (!lottery)
        return;
    ComponentLocator::Get<OpenUnitAvatar>()->IsPause = true;
    // Published before the request goes out. OnErrorResponse lifts it when the draw fails, and
    // `release` does when no request could be built.
    Broker::Publish(GetStillSuppressMessage{{this, true}});
    // The selection is copied out now, because the answer brings a page of its own, on which the
    // same pickup is to be selected again. Ids are 0 where nothing is selected.
    const int unitId = selectPaymentModel->UnitId;
    const auto pickup = SelectedPickup(*lottery);
    const int lineupId = pickup ? pickup->LineupId : 0;
    const int lineupGroupId = lottery->PickUpListModel && lottery->PickUpListModel->SelectPickUpDetail
                                  ? lottery->PickUpListModel->SelectPickUpDetail->LineupGroupId
                                  : 0;
    const ItemType itemType = pickup ? pickup->ItemType : ItemType{};
    const int itemId = pickup ? pickup->ItemId : 0;
    const auto release = [this] { Broker::Publish(GetStillSuppressMessage{{this, false}}); };

    // The page's type decides the request and answer types. A GetRequest that yields null falls
    // through to the release at the end. Switching pages find the pickup again by its lineup id,
    // step-up pages by lineup group and item; the other two kinds restore and save no lineup.
    if (const auto* switching = dynamic_cast<const SwitchingGachaDetailModel*>(lottery.Get())) {
        if (auto request = switching->GetRequest(unitId))
            return Execute<GachaSwitchingGachaExecuteRequest, GachaSwitchingGachaExecuteResponse>(
                std::move(request), true, [lineupId](ResultModel& result) {
                    result.DetailModel()->PickUpListModel->ChangePickupByLineupId(lineupId);
                });
    } else if (const auto* stepUp = dynamic_cast<const StepupGachaDetailModel*>(lottery.Get())) {
        if (auto request = stepUp->GetRequest(unitId))
            return Execute<GachaStepupGachaExecuteRequest, GachaStepupGachaExecuteResponse>(
                std::move(request), true, [lineupGroupId, itemType, itemId](ResultModel& result) {
                    result.DetailModel()->PickUpListModel->ChangeStepupPickupByLineupGroupId(lineupGroupId, itemType,
                                                                                             itemId);
                });
    } else if (const auto* rankUp = dynamic_cast<const RankupGachaDetailModel*>(lottery.Get())) {
        if (auto request = rankUp->GetRequest(unitId))
            return Execute<GachaRankupGachaExecuteRequest, GachaRankupGachaExecuteResponse>(std::move(request), false,
                                                                                            {});
    } else if (const auto* duplication = dynamic_cast<const DuplicationGachaDetailModel*>(lottery.Get())) {
        if (auto request = duplication->GetRequest(unitId))
            return Execute<GachaDuplicationGachaExecuteRequest, GachaDuplicationGachaExecuteResponse>(
                std::move(request), false, {});
    }
    // Nothing was sent: what was held for the draw is let go.
    release();
}

// Sends the draw and builds the result from the answer. The request is moved out of its Ref, so it
// cannot be sent a second time.
template <class Request, class Response>
void GachaDrawLayer::Execute(Ref<Request> request, bool isSaveLineup, std::function<void(ResultModel&)> restore)
{
    QueueRequest(
        std::move(*request), this,
        [this, isSaveLineup, restore = std::move(restore)](const Ref<Response>& response) {
            resultModel = New<ResultModel>(*response);
            // The restore functions use the new page's pickup list without a check, so they run
            // just when it exists. They must come before OnEndExecuteRequest, which saves the
            // selection they make.
            if (restore && resultModel->DetailModel() && resultModel->DetailModel()->PickUpListModel)
                restore(*resultModel);
            OnEndExecuteRequest(isSaveLineup);
        },
        [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

// Finishes a successful draw: saves the selection, drops outdated caches, records the level
// question as answered and hands over to the layer.
void GachaDrawLayer::OnEndExecuteRequest(bool isSaveLineup)
{
    const Ref<TownGachaPropertiesBase> bag = DrawBag();
    const Ref<DetailModelBase> drawn = resultModel->DetailModel();
    // Saved from the page that came with the result, not from the one drawn on. A group without a
    // selected pickup is saved with lineup 0.
    if (isSaveLineup && drawn && drawn->PickUpListModel && drawn->PickUpListModel->SelectPickUpDetail) {
        const auto& pickups = *drawn->PickUpListModel;
        ComponentLocator::Get<GachaSaveManager>()->SaveLineup(
            bag->MenuId(), drawn->MenuItemId, pickups.SelectPickUpDetail->LineupGroupId,
            pickups.SelectPickUpModel ? pickups.SelectPickUpModel->LineupId : 0);
    }
    HideWalletContents();
    const Ref<DetailModelBase> lottery = SelectDetailModel();
    // Must precede OnGachaExecuted, so that a layer reading the caches there does not get pages
    // from before the draw. The group's pages and rates go even if no lottery is shown any more.
    ForgetAfterDraw(bag->MenuId(), lottery ? lottery->MenuItemId : 0, lottery ? lottery->BodyTextId : "");
    if (bag->IsOpenedConfirmationDialog())
        bag->SetIsCheckedConfirmation(true);
    OnGachaExecuted();
}

// Failed draws and failed page requests both end here, so OnDrawFailed has to cope with a call
// when no draw was under way. The error may be empty, in which case the suppression is lifted and
// nothing more is done.
void GachaDrawLayer::OnErrorResponse(const Row<ErrorData>& error)
{
    OnDrawFailed();
    Broker::Publish(GetStillSuppressMessage{{this, false}});
    if (error && MatchErrorNameType(error->Name, ErrorNameType::OrvelGachaOutOfTermError)) {
        ShowLocalizedToast(this, "TownGachaLayer-OutOfTermErrorMessage");
        OnOutOfTermError();
    }
}

// The group goes into the bag first, since OnEndExecuteRequest later saves the lineup and clears
// the caches under that id.
void GachaDrawLayer::RequestGachaDetail(GachaType gachaType, int menuId)
{
    DrawBag()->SetMenuId(menuId);
    switch (gachaType) {
    case GachaType::switching_gacha: return FetchDetail<GachaSwitchingGachaDetailRequest>(menuId);
    case GachaType::stepup_gacha: return FetchDetail<GachaStepupGachaDetailRequest>(menuId);
    case GachaType::rankup_gacha: return FetchDetail<GachaRankupGachaDetailRequest>(menuId);
    case GachaType::duplication_gacha: return FetchDetail<GachaDuplicationGachaDetailRequest>(menuId);
    default: LogError("A lottery of kind {} has no page", ToString(gachaType));
    }
}

// The answer's type picks the ToDetailModels overload, so a new kind of lottery needs an overload
// there and a case above. The group is captured as it was asked for, because the bag may hold
// another one when the answer arrives.
template <class Request>
void GachaDrawLayer::FetchDetail(int menuId)
{
    Request request;
    request.menu_group_id = menuId;
    QueueRequest(
        std::move(request), this,
        [this, menuId](const auto& response) { OnRequestGachaDetail(menuId, ToDetailModels(*response)); },
        [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

// False means that nothing was changed: the result came from another dialog, no lottery is shown,
// or the page takes no coupons. On true, updating the prices is left to the caller.
bool GachaDrawLayer::ApplyCouponChoice(const Ref<Properties>& result)
{
    const auto choice = result.As<PopTownGachaCouponDialogProperties>();
    const Ref<DetailModelBase> lottery = SelectDetailModel();
    if (!choice || !lottery || !lottery->CouponModel)
        return false;
    lottery->CouponModel->SetUseCouponItemId(choice->UseCouponItemId());
    couponButton->SetCoupon();
    return true;
}

// Updates the prices of the selected lottery, if there is one, and on request the wallets, where
// nullptr stands for that same lottery.
void GachaDrawLayer::UpdatePaymentModels(bool isUpdateWalletContents)
{
    if (const Ref<DetailModelBase> lottery = SelectDetailModel())
        for (const Ref<PaymentModel>& payment : lottery->PaymentModels())
            payment->UpdatePaymentModel();
    if (isUpdateWalletContents)
        SetWalletContents(nullptr);
}

// Null and an empty list differ: null shows the wallets for the selected lottery, an empty list
// those for no lottery at all. Also makes the display visible again after HideWalletContents.
void GachaDrawLayer::SetWalletContents(const std::vector<Ref<DetailModelBase>>* detailModels)
{
    if (!walletContents)
        return;
    std::vector<Ref<DetailModelBase>> shown;
    if (detailModels)
        shown = *detailModels;
    else if (const Ref<DetailModelBase> lottery = SelectDetailModel())
        shown.push_back(lottery);
    walletContents->SetActive(true);
    walletContents->UpdateWallets(true, WalletItemsOf(shown), false);
}

void GachaDrawLayer::HideWalletContents()
{
    if (walletContents)
        walletContents->SetActive(false);
}

} // namespace Orvel::Lottery
