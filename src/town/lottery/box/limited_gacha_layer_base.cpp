/*
 * Carries out what the faces of the box lottery share: paying for a draw, resetting the box, and
 * reacting when the lottery's term is over. A click picks a payment and usually opens a
 * confirmation, whose answer is only stored. `OnFinishResumeAnimationFrom` acts on stored answers
 * once the layer is back, and sends the request. Responses update the shared properties, from
 * which the derived face redraws itself in `UpdateUI`. The selected payment lives in a field, and
 * its unit id is saved on pause so that it can be found again.
 */
#include "town/lottery/box/limited_gacha_layer_base.h"

#include "base/containers/collections.h"
#include "base/text/format.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/notices/game_date_handler.h"
#include "common/notices/wallet_contents.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "masterdata/error_table.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "messages/suppress_messages.h"
#include "messages/town_broker.h"
#include "network/api_error_supervisor.h"
#include "network/api_request_task.h"
#include "network/apis/lottery/limited_gacha.h"
#include "network/entities/lottery/limited_gacha_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entity_repository.h"
#include "town/lottery/box/limited_gacha_widgets.h"
#include "town/lottery/box/models/limited_gacha_detail_model.h"
#include "town/lottery/box/models/limited_gacha_result_model.h"
#include "town/lottery/gacha_skip_keys.h"
#include "view/view_names.h"

namespace Orvel::LimitedGacha {
namespace {

// Works for message types that have `Publisher` and `IsSuppress` fields. A suppression is lifted
// by sending the same type again with false, from the same publisher.
template <class Message>
void Suppress(Handle<Component> publisher, bool isSuppress)
{
    Message message;
    message.Publisher = publisher;
    message.IsSuppress = isSuppress;
    Orvel::Broker::Publish(message);
}

} // namespace

MessageBroker& LimitedGachaLayerBase::Broker()
{
    return *TownBroker::Current();
}

Ref<Orvel::LimitedGachaEntity> LimitedGachaLayerBase::LimitedGachaEntity()
{
    return EntityRepository::Get<Orvel::LimitedGachaEntity>();
}

// The setting is kept apart for each `PlayerWorldId`, so a skip chosen under one does not apply to
// another.
std::string LimitedGachaLayerBase::SkipGachaResultConfirmTodayKey()
{
    return Format(StoredSettingsKeys::SkipLimitedGachaResultConfirmToday, Lottery::PlayerWorldId());
}

void LimitedGachaLayerBase::InitializeOnce()
{
    Suppress<PlayerRankUpSuppressMessage>(this, true);
    Suppress<ResumeResultSuppressMessage>(this, true);
    stopEmptyPickupButton->OnClickUp().Subscribe(this, [this] {
        // The properties hold the state and the button only mirrors it, because `GachaExecute`
        // reads the properties when it builds the request.
        GetProperties()->IsStopEmptyPickup = !GetProperties()->IsStopEmptyPickup;
        stopEmptyPickupButton->SetIsOn(GetProperties()->IsStopEmptyPickup);
    });
    resetButton->OnClickUp().Subscribe(this, [this] { OpenResetConfirm(); });
    // Only recorded here. `OnFinishResumeAnimationFrom` handles it when this face is shown again.
    lineupDetail->OnOutOfTerm().Subscribe(this, [this](const Row<ErrorData>& error) { lineupErrorAnswer = error; });
    // Stays hidden until `SetWalletContents` fills it.
    walletContents->SetActive(false);
}

// Finds the clicked payment in the selected lottery, then either draws at once or opens the
// confirmation. Nothing is sent from here while a confirmation is needed.
void LimitedGachaLayerBase::OnClickGacha(const ClickGachaMessage& message)
{
    const bool fromResult = message.CurrentGachaScene == GachaSceneType::Result;
    if (fromResult)
        Orvel::Broker::Publish(BreakSuppressingNextDayDialogMessage{});
    else
        Suppress<SuppressCheckNextDayMessage>(this, true);
    const auto& detail = *GetProperties()->SelectDetailModel;
    selectPaymentModel = FirstOrDefault(detail.PaymentModels, [&](const Ref<PaymentModel>& payment) {
        return payment->PaymentUnitId() == message.PaymentUnitId;
    });
    // A click whose unit id matches no payment of the selected lottery ends here, with the field
    // left null.
    if (!selectPaymentModel)
        return;
    const bool isSkipSet = Lottery::IsSkipKeySet(SkipGachaResultConfirmTodayKey());
    // The confirmation is skipped only when drawing again from the result. Elsewhere the dialog
    // opens even with the key set.
    if (isSkipSet && fromResult)
        return SkipConfirm();

    const PaymentModel& payment = *selectPaymentModel;
    const auto confirm = New<ConsumptionConfirmProperties>();
    confirm->SetItemType(payment.ItemType());
    confirm->SetItemId(payment.ItemId());
    confirm->SetQuantity(payment.ToPaymentInfo()->item_quantity);
    confirm->SetTitle(LocalizationText::Get(confirmDialogTitleLocalizationKey));
    confirm->SetMessage(LocalizationText::Format(confirmDialogConfirmTextLocalizationKey,
                                                 ToName(payment.ItemType(), payment.ItemId()).value_or(""),
                                                 payment.ToPaymentInfo()->item_quantity, payment.ExecuteCount));
    confirm->SetButtonText(LocalizationText::Get(confirmDialogButtonTextLocalizationKey));
    // The check box is offered on the result only, and the caution text everywhere else.
    confirm->SetIsActiveCheckBox(fromResult);
    confirm->SetCheckBoxState(isSkipSet);
    confirm->SetCautionText(fromResult ? std::string() : LocalizationText::Get(cautionTextLocalizationKey));
    if (IsCoin(payment.ItemType()))
        confirm->SetEndAt(detail.EndAt);
    Director()
        .Push(ViewNames::CommonConsumptionConfirmDialog, confirm)
        .OnResult(this, [this](const PopConsumptionConfirmProperties& answer) {
            // The answer is copied into the field because the draw waits until the resume
            // animation has finished, while the derived face hears of it straight away.
            confirmAnswer = New<PopConsumptionConfirmProperties>(answer);
            OnConfirmAnswered(answer);
        });
}

// Does the possession check for a draw that skips the confirmation dialog. It needs
// `selectPaymentModel` to be set.
void LimitedGachaLayerBase::SkipConfirm()
{
    const PaymentModel& payment = *selectPaymentModel;
    const int64_t possession = ToPossession(payment.ItemType(), payment.ItemId());
    // Holding exactly the price is enough: with a price of 10, a possession of 10 draws and 9 goes
    // to `Shortage`.
    if (possession < payment.RedeemingItem->Quantity)
        return Shortage(possession);
    GachaExecute();
}

// Items other than coins get a toast, and coins the shortage dialog with the missing amount.
void LimitedGachaLayerBase::Shortage(int64_t itemPossession)
{
    const PaymentModel& payment = *selectPaymentModel;
    if (!IsCoin(payment.ItemType()))
        return ShowToast(this, LocalizationText::Get(itemShortageToastLocalizationKey));
    const auto shortage = New<CommonShortageDialogProperties>();
    // Positive because the caller found the possession below the price: a price of 300 with 120
    // held gives 180.
    shortage->SetShortageCoinCount(payment.RedeemingItem->Quantity - itemPossession);
    shortage->SetIsPaidCoin(payment.ItemType() == ItemType::paid_coin);
    Director().Push(ViewNames::CommonShortageDialog, shortage);
}

void LimitedGachaLayerBase::GachaExecute()
{
    // Sent before the request. `OnErrorResponse` lifts it again if the draw fails.
    Suppress<GetStillSuppressMessage>(this, true);
    const auto& detail = *GetProperties()->SelectDetailModel;
    const PaymentModel& payment = *selectPaymentModel;
    LimitedGachaExecuteRequest request;
    request.lineup_id = detail.LineupId;
    request.limited_gacha_id = detail.GachaId;
    request.execute_count = payment.ExecuteCount;
    request.payment_unit_id = payment.PaymentUnitId();
    request.payment_item_info = payment.ToPaymentInfo();
    request.redeeming_item_id = payment.RedeemingItem->RedeemingItemId;
    request.current_item_info = payment.ToPossessionItemInfo();
    request.is_stop_empty_pickup = GetProperties()->IsStopEmptyPickup;
    QueueRequest(
        std::move(request), this,
        [this](const Ref<LimitedGachaExecuteResponse>& response) { OnResponseGachaExecute(*response); },
        [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

void LimitedGachaLayerBase::OnResponseGachaExecute(const LimitedGachaExecuteResponse& response)
{
    // The payment is used up, so a later pause does not save its unit id.
    selectPaymentModel = nullptr;
    walletContents->SetActive(false);
    LimitedGachaProperties& properties = *GetProperties();
    // Made before `Update` overwrites the selected model, since the result needs the box both as
    // it was and as it is now.
    const auto before = New<LimitedGachaDetailModel>(*properties.SelectDetailModel);
    properties.SelectDetailModel->Update(*response.gacha_detail);
    properties.Result =
        New<LimitedGachaResultModel>(response, properties.SelectDetailModel, before, properties.IsStopEmptyPickup);
    // A history loaded earlier lacks the draws just made, so it is dropped.
    properties.Histories.reset();
    // An emptied box is marked as completed before the derived face reacts in `OnGachaExecuted`.
    if (response.gacha_detail->item_left_count == 0)
        LimitedGachaEntity()->UpdateCompleted(response.gacha_detail->limited_gacha_id);
    OnGachaExecuted();
}

// Settles what the dialogs left behind, in a fixed order: reset answer, confirmation, closed
// out-of-term box, lineup error. The first one found decides, and without any the face is simply
// refreshed.
void LimitedGachaLayerBase::OnFinishResumeAnimationFrom(const std::string&, const Ref<Properties>&)
{
    // The answers count only on the face that asked, while it is the one shown.
    const std::optional<bool> reset = std::exchange(resetAnswer, std::nullopt);
    const Ref<PopConsumptionConfirmProperties> confirm = std::exchange(confirmAnswer, nullptr);
    const bool isOutOfTermClosed = std::exchange(isOutOfTermBoxClosed, false);
    const Row<ErrorData> lineupError = std::exchange(lineupErrorAnswer, {});
    // The fields are already emptied above, so a face that is not shown forgets its answers
    // instead of acting on them at a later resume.
    if (!IsShownFace())
        return;
    if (reset) {
        // A reset answer ends the handling either way. An accepted one refreshes the face when the
        // response arrives.
        if (*reset)
            ReqestResetLinup();
        return;
    }
    if (confirm) {
        if (confirm->IsSelectedExecution()) {
            // Without a payment in the field, it is looked up again by the unit id that
            // `OnLayerPause` saved.
            if (!selectPaymentModel) {
                const int unit = GetProperties()->PaymentUnitId;
                selectPaymentModel =
                    FirstOrDefault(GetProperties()->SelectDetailModel->PaymentModels,
                                   [unit](const auto& payment) { return payment->PaymentUnitId() == unit; });
                // The lottery no longer offers that unit, so the face is refreshed and no draw is
                // sent.
                if (!selectPaymentModel)
                    return RefreshUI();
                // Brought up to date first, because `GachaExecute` copies the payment and
                // possession from it into the request.
                selectPaymentModel->UpdatePaymentModel();
            }
            return GachaExecute();
        }
        // Forgotten after a refusal, so that `OnLayerPause` does not save a payment nobody
        // confirmed.
        selectPaymentModel = nullptr;
    } else if (isOutOfTermClosed) {
        return IApiErrorSupervisor::Instance()->GoHomeFast();
    } else if (lineupError) {
        return OnErrorResponse(lineupError);
    }
    RefreshUI();
}

void LimitedGachaLayerBase::OnLayerPause()
{
    // Saves only a present payment, so a pause without one keeps the id stored earlier.
    if (selectPaymentModel)
        GetProperties()->PaymentUnitId = selectPaymentModel->PaymentUnitId();
}

void LimitedGachaLayerBase::OnLayerExit()
{
    Suppress<PlayerRankUpSuppressMessage>(this, false);
    Suppress<ResumeResultSuppressMessage>(this, false);
    // Sent even if no click outside the result turned this suppression on.
    Suppress<SuppressCheckNextDayMessage>(this, false);
    GetObject()->SetActive(false);
}

void LimitedGachaLayerBase::OpenResetConfirm()
{
    const auto confirm = New<TownLimitedGachaResetConfirmProperties>();
    confirm->SetSelectDetailModel(GetProperties()->SelectDetailModel);
    // As with the draw confirmation, the answer waits in a field until the resume animation has
    // finished.
    Director()
        .Push(ViewNames::TownLimitedGachaResetConfirmDialog, confirm)
        .OnResult(this,
                  [this](const PopTownLimitedGachaResetConfirmProperties& answer) { resetAnswer = answer.CanReset(); });
}

void LimitedGachaLayerBase::ReqestResetLinup()
{
    LimitedGachaResetRequest request;
    request.limited_gacha_id = GetProperties()->SelectDetailModel->GachaId;
    QueueRequest(
        std::move(request), this,
        [this](const Ref<LimitedGachaResetResponse>& response) { OnReqestResetLinup(*response); },
        [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

void LimitedGachaLayerBase::OnReqestResetLinup(const LimitedGachaResetResponse& response)
{
    LimitedGachaProperties& properties = *GetProperties();
    if (properties.Result) {
        // Must come before `Update`, while the selected model still describes the box as it was
        // before the reset.
        properties.Result->SetResetState(*properties.SelectDetailModel);
        properties.Result->IsReset = true;
    }
    properties.SelectDetailModel->Update(*response.gacha_detail);
    // A fresh box with pickups starts with the stop option on, and one without starts with it off.
    properties.IsStopEmptyPickup = properties.SelectDetailModel->HasPickup;
    // Allows `OpenAutomaticResetNotice` to offer a reset by itself again for the new box.
    LimitedGachaEntity()->UpdateOpenAutomaticallyResetConfirmFlag(properties.SelectDetailModel->GachaId, true);
    ShowToast(this, LocalizationText::Get(resetLocalizationKey));
    RefreshUI();
}

// Returns true if it showed something, either the toast about a reset that has happened or the
// dialog offering one.
bool LimitedGachaLayerBase::OpenAutomaticResetNotice(const std::string& autoResetLocalizationKey)
{
    LimitedGachaProperties& properties = *GetProperties();
    const int gachaId = properties.SelectDetailModel->GachaId;
    // The toast appears once per set of properties: `IsOpenResetOnece` is set below and keeps
    // later calls out of this branch.
    if (!properties.IsOpenResetOnece && properties.Result && properties.Result->IsReset) {
        ShowToast(this, LocalizationText::Get(autoResetLocalizationKey));
        properties.IsOpenResetOnece = true;
        LimitedGachaEntity()->UpdateOpenAutomaticallyResetConfirmFlag(gachaId, true);
        return true;
    }
    // Both are needed: the entity must still allow the automatic offer, and the box must be
    // resettable now.
    if (!LimitedGachaEntity()->CanOpenAutomaticallyResetConfirm(gachaId) || !properties.SelectDetailModel->CanReset())
        return false;
    OpenResetConfirm();
    // Cleared after the offer, so a refused dialog does not reopen by itself on the next call. A
    // reset sets the flag again.
    LimitedGachaEntity()->UpdateOpenAutomaticallyResetConfirmFlag(gachaId, false);
    return true;
}

// Shared by the draw, the reset and the lineup. Only the out-of-term error is handled further;
// others just lift the suppression.
void LimitedGachaLayerBase::OnErrorResponse(const Row<ErrorData>& error)
{
    Suppress<GetStillSuppressMessage>(this, false);
    if (!error || error->NameType != ErrorNameType::OrvelLimitedGachaOutOfTermError)
        return;
    // Disabled first, so that the check below no longer sees this lottery as open.
    if (const auto& selected = GetProperties()->SelectDetailModel)
        LimitedGachaEntity()->UpdateDisableLimitedGachaId(selected->GachaId);
    if (LimitedGachaEntity()->HasLimitedGacha())
        return OnOutOfTermError();
    // With no lottery left there is nothing to switch to, so the player is told and sent home
    // after closing the box.
    OpenOutOfTermErrorDialog(*error);
}

void LimitedGachaLayerBase::OpenOutOfTermErrorDialog(const ErrorData& error)
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(OutOfTermErrorDialogViewName));
    box->SetTitle(error.Title);
    box->SetMessage(error.Message);
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_close"));
    // Only sets a flag. `OnFinishResumeAnimationFrom` goes home once this layer has resumed.
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this] { isOutOfTermBoxClosed = true; });
}

void LimitedGachaLayerBase::RefreshUI()
{
    // `UpdateUI` is called only with a lottery selected.
    if (GetProperties()->SelectDetailModel)
        UpdateUI();
}

// Refreshes the payments of the selected lottery, and on request the wallets shown for them.
void LimitedGachaLayerBase::UpdatePaymentModels(bool isUpdateWalletContents)
{
    for (const Ref<PaymentModel>& payment : GetProperties()->SelectDetailModel->PaymentModels)
        payment->UpdatePaymentModel();
    if (isUpdateWalletContents)
        SetWalletContents(std::nullopt);
}

// Shows one wallet for each different item that the given lotteries take as payment, or those of
// the selected lottery when none are given.
void LimitedGachaLayerBase::SetWalletContents(
    const std::optional<std::vector<Ref<LimitedGachaDetailModel>>>& detailModels)
{
    const auto lotteries = detailModels.value_or(std::vector{GetProperties()->SelectDetailModel});
    std::vector<WalletItem> items;
    for (const Ref<LimitedGachaDetailModel>& lottery : lotteries) {
        for (const Ref<PaymentModel>& payment : lottery->PaymentModels) {
            // Coin payments are all listed as `paid_coin`, so they share a wallet if their ids
            // match. Two coin payments with the same id and one ticket payment give two wallets,
            // not three.
            const WalletItem item{IsCoin(payment->ItemType()) ? ItemType::paid_coin : payment->ItemType(),
                                  payment->ItemId()};
            // Keeps the first of equal entries, so wallets follow the order of the payments.
            if (!Any(items,
                     [&](const WalletItem& each) { return each.ItemType == item.ItemType && each.Id == item.Id; }))
                items.push_back(item);
        }
    }
    walletContents->SetActive(true);
    walletContents->UpdateWallets(true, items, false);
}

// The reset condition is read from the selected lottery, while pickups and resettability come from
// `detail`, which the caller may choose differently.
void LimitedGachaLayerBase::UpdateResetButton(const LimitedGachaDetailModel& detail, bool isReset)
{
    if (GetProperties()->SelectDetailModel->ResetConditionType != ResetConditionType::pickup) {
        resetButton->SetActive(false);
        return;
    }
    resetButton->SetActive(detail.HasPickup);
    // Visible but greyed out when the box was already reset or cannot be reset yet.
    resetButton->SetInteractable(!isReset && detail.CanReset());
}

void LimitedGachaLayerBase::UpdateStopEmptyPickupButtonState(const LimitedGachaDetailModel& detail, bool isReset)
{
    LimitedGachaProperties& properties = *GetProperties();
    stopEmptyPickupButton->SetActive(detail.HasPickup);
    const bool open = !isReset && !properties.SelectDetailModel->IsReceivedAllPickupItem();
    // Cleared in the properties as well as on the button, so the next draw request does not carry
    // an option that the player can no longer change.
    if (!open)
        properties.IsStopEmptyPickup = false;
    stopEmptyPickupButton->SetInteractable(open);
    stopEmptyPickupButton->SetIsOn(properties.IsStopEmptyPickup);
}

} // namespace Orvel::LimitedGacha
