/*
 * Runs a draw of the lottery from the press of a button to its result, for layers that fill in the
 * virtual hooks. A press puts the payment into selectPaymentModel, which the confirmation, the
 * shortage and the request all read. Dialog answers are kept in confirmAnswer and
 * isMaintenanceBoxClosed, and OnFinishResumeAnimationFrom acts on them once the layer is back in
 * view. A result is written into the shared properties before the derived layer is told.
 */
#include "town/guild/grouplinks/base_group_links_gacha_layer.h"

#include "base/containers/collections.h"
#include "base/text/format.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/notices/game_date_handler.h"
#include "common/notices/wallet_contents.h"
#include "common/toast/toast.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "masterdata/error_table.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "messages/suppress_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/group_links_gacha.h"
#include "network/entities/player/item_possession.h"
#include "town/lottery/gacha_skip_keys.h"
#include "view/view_names.h"

namespace Orvel::GroupLinksGacha {

// The two messages carry this layer and true; OnLayerExit sends them again with false, so a
// suppression added here needs its release there.
void BaseGroupLinksGachaLayer::InitializeOnce()
{
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
    Broker::Publish(ResumeResultSuppressMessage{{this, true}});
    if (walletContents)
        walletContents->SetAutoSkipAnimation(true);
    HideWalletContents();
}

void BaseGroupLinksGachaLayer::OnLayerExit()
{
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    Broker::Publish(ResumeResultSuppressMessage{{this, false}});
    Broker::Publish(SuppressCheckNextDayMessage{{this, false}});
    GetObject()->SetActive(false);
}

std::string BaseGroupLinksGachaLayer::SkipGachaResultConfirmTodayKey()
{
    return Format(StoredSettingsKeys::SkipGroupLinksGachaResultConfirmToday, Lottery::PlayerWorldId());
}

// Picks the payment, then either goes straight to SkipConfirm or pushes the confirmation. The skip
// counts in the result scene alone, so a press in the top scene asks even when today's key is set.
void BaseGroupLinksGachaLayer::OnClickGacha(const ClickGachaMessage& message)
{
    if (gachaSceneType == GachaSceneType::Result)
        Broker::Publish(BreakSuppressingNextDayDialogMessage{});
    else
        Broker::Publish(SuppressCheckNextDayMessage{{this, true}});
    const auto lottery = SelectDetailModel();
    selectPaymentModel = lottery ? lottery->FindPayment(message.PaymentUnitId) : nullptr;
    // No selected lottery, or a payment unit it does not have, ends the press here; the code below
    // dereferences the payment.
    if (!selectPaymentModel)
        return;
    if (Lottery::IsSkipKeySet(SkipGachaResultConfirmTodayKey()) && gachaSceneType == GachaSceneType::Result)
        return SkipConfirm();
    const PaymentModel& payment = *selectPaymentModel;
    const auto question = New<ConsumptionConfirmProperties>();
    question->SetItemType(payment.ItemType());
    question->SetItemId(payment.ItemId());
    question->SetQuantity(payment.Quantity());
    question->SetTitle(LocalizationText::Get(confirmDialogTitleLocalizationKey));
    question->SetMessage(LocalizationText::Format(confirmDialogConfirmTextLocalizationKey,
                                                  ToName(payment.ItemType(), payment.ItemId()).value_or(""),
                                                  payment.Quantity(), payment.ExecuteCount));
    question->SetButtonText(LocalizationText::Get(confirmDialogButtonTextLocalizationKey));
    // The check box is offered in the result scene, where the skip applies, and the caution in the
    // top scene; elsewhere the caution is an empty string.
    question->SetIsActiveCheckBox(gachaSceneType == GachaSceneType::Result);
    question->SetCheckBoxState(Lottery::IsSkipKeySet(SkipGachaResultConfirmTodayKey()));
    question->SetCautionText(gachaSceneType == GachaSceneType::Top ? LocalizationText::Get(cautionTextLocalizationKey)
                                                                   : std::string());
    Director()
        .Push(ViewNames::CommonConsumptionConfirmDialog, question)
        .OnResult(this, [this](const PopConsumptionConfirmProperties& answer) {
            // Copied and kept until OnFinishResumeAnimationFrom, which runs the draw or drops the
            // payment.
            confirmAnswer = New<PopConsumptionConfirmProperties>(answer);
        });
}

// With no dialog in between, the holdings are checked here. At a price of 10, holding 10 draws and
// holding 3 goes to Shortage(3).
void BaseGroupLinksGachaLayer::SkipConfirm()
{
    const int64_t possession = ToPossession(selectPaymentModel->ItemType(), selectPaymentModel->ItemId());
    if (possession < selectPaymentModel->Quantity())
        return Shortage(possession);
    GachaExecute();
}

void BaseGroupLinksGachaLayer::Shortage(int64_t possession)
{
    if (!IsCoin(selectPaymentModel->ItemType()))
        return ShowLocalizedToast(this, itemShortageToastLocalizationKey);
    const auto shortage = New<CommonShortageDialogProperties>();
    // The coins still needed: a price of 10 with 3 held gives 7. SkipConfirm comes here only when
    // the holdings are below the price, so its count is at least 1.
    shortage->SetShortageCoinCount(selectPaymentModel->Quantity() - possession);
    shortage->SetIsPaidCoin(selectPaymentModel->ItemType() == ItemType::paid_coin);
    Director().Push(ViewNames::CommonShortageDialog, shortage);
}

// Needs both selectPaymentModel and a selected lottery, as neither is checked for null. The
// request states the price and, apart from it, the holdings read at this moment.
void BaseGroupLinksGachaLayer::GachaExecute()
{
    Broker::Publish(GetStillSuppressMessage{{this, true}});
    const PaymentModel& payment = *selectPaymentModel;
    GroupLinksGachaExecuteRequest request;
    request.group_links_gacha_id = SelectDetailModel()->GachaId;
    request.payment_unit_id = payment.PaymentUnitId;
    request.payment_item_info = New<GachaPaymentItemInfo>();
    request.payment_item_info->item_type = ToInt(payment.ItemType());
    request.payment_item_info->item_id = payment.ItemId();
    request.payment_item_info->item_quantity = payment.Quantity();
    request.redeeming_item_detail_id = payment.RedeemingItemDetailId();
    request.current_item_info = New<ItemEntity>();
    request.current_item_info->type = ToInt(payment.ItemType());
    request.current_item_info->id = payment.ItemId();
    request.current_item_info->quantity = ToPossession(payment.ItemType(), payment.ItemId());
    QueueRequest(
        request, this, [this](const auto& response) { OnResponseGachaExecute(*response); },
        [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

// The order matters: the selected lottery takes the new detail first, then every lottery in the
// properties updates its possession, since the draw may have spent an item they share. The hook
// runs last, so it finds the rewards in place and the old histories gone.
void BaseGroupLinksGachaLayer::OnResponseGachaExecute(const GroupLinksGachaExecuteResponse& response)
{
    selectPaymentModel = nullptr;
    HideWalletContents();
    const auto bag = GetProperties();
    if (response.gacha_detail)
        bag->SelectDetailModel->Update(*response.gacha_detail);
    for (const auto& model : bag->DetailModels)
        model->UpdatePossession();
    bag->Rewards = Select(response.reward_info_list, [](const auto& reward) -> Ref<IGachaExecuteReward> {
        return New<ExecuteRewardModel>(*reward);
    });
    bag->Histories.reset();
    OnGachaExecuted();
}

// An ended term is reported at once, by toast and hook. Maintenance only sets a flag when its
// dialog gives its result, and the hook waits for OnFinishResumeAnimationFrom. Other errors get no
// handling here.
void BaseGroupLinksGachaLayer::OnErrorResponse(const Row<ErrorData>& error)
{
    if (!error)
        return;
    if (error->NameType == ErrorNameType::OrvelGroupLinksGachaOutOfTermError) {
        ShowLocalizedToast(this, "TownGachaLayer-OutOfTermErrorMessage");
        return OnOutOfTermError();
    }
    if (error->NameType == ErrorNameType::OrvelMaintenanceGroupLinksGachaMaintenanceError)
        PushMaintenanceErrorDialog(*error).OnResult(this, [this] { isMaintenanceBoxClosed = true; });
}

void BaseGroupLinksGachaLayer::UpdatePaymentModels(bool isUpdateWallet)
{
    const auto lottery = SelectDetailModel();
    if (!lottery)
        return;
    for (const auto& payment : lottery->PaymentModels)
        payment->UpdatePaymentModel();
    if (isUpdateWallet)
        SetWalletContents({});
}

void BaseGroupLinksGachaLayer::SetWalletContents(const std::vector<Ref<DetailModel>>& detailModels)
{
    const auto lotteries = detailModels.empty() ? std::vector<Ref<DetailModel>>{SelectDetailModel()} : detailModels;
    std::vector<WalletItem> items;
    for (const auto& lottery : lotteries) {
        if (!lottery)
            continue;
        for (const auto& payment : lottery->PaymentModels) {
            // Coins of every type are folded into one wallet, paid_coin with id 0. Two coin
            // payments of different types and one other item with id 7 thus give two entries: the
            // coins and item 7.
            const ItemType type = IsCoin(payment->ItemType()) ? ItemType::paid_coin : payment->ItemType();
            const int id = IsCoin(payment->ItemType()) ? 0 : payment->ItemId();
            if (!Any(items, [&](const WalletItem& item) { return item.ItemType == type && item.Id == id; }))
                items.push_back({type, id});
        }
    }
    if (!walletContents)
        return;
    walletContents->SetActive(true);
    walletContents->UpdateWallets(true, items, false);
}

void BaseGroupLinksGachaLayer::HideWalletContents()
{
    if (walletContents)
        walletContents->SetActive(false);
}

void BaseGroupLinksGachaLayer::OnFinishResumeAnimationFrom(const std::string& /*viewName*/,
                                                           const Ref<Properties>& /*result*/)
{
    // The exchange empties the field as it reads it, so a later resume cannot act on the same
    // answer. A yes sends the draw and skips the refresh below; a no drops the payment and goes on
    // to it.
    if (const auto answer = std::exchange(confirmAnswer, nullptr)) {
        if (!selectPaymentModel)
            return;
        if (answer->IsSelectedExecution()) {
            OnConsumptionConfirmed(*answer);
            return GachaExecute();
        }
        selectPaymentModel = nullptr;
    }
    // Cleared before the hook runs, so one closed box leads to one call, which takes the place of
    // the refresh.
    if (std::exchange(isMaintenanceBoxClosed, false))
        return OnMaintenanceError();
    if (SelectDetailModel())
        UpdateUI();
}

} // namespace Orvel::GroupLinksGacha
