/*
 * Three dialogs about spending: one asks for a yes to pay coins, one asks the same for an item of
 * any kind, and one tells how many coins are missing. Each layer reads its arguments from the
 * properties it was pushed with, and pops its own view once its frame has closed. The first two
 * hand back their answer in that pop, so the answer must be recorded before the frame is told to
 * close. The second compares price and holdings itself, and opens the third through
 * ShowCoinShortage when coins fall short.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/common_banner.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/price_widget.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Asks whether to spend coins.
class CommonCoinConfirmDialogLayer final : public ViewLayerOf<CommonCoinConfirmDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { dialog->Open(); }
    void OnLayerAppear() override { ActivateWalletBar({ItemType::paid_coin}); }

    void StartCountdown();
    void ShowTimeLeft();

    Handle<CommonUniqueDialog> dialog;
    Handle<Text> confirmText;
    Handle<CommonSalesPeriod> period;
    Handle<UITextureLoader> thumbnailTexture;
    Handle<UILocalizationText> quantityText;
    Handle<UILocalizationText> addCommentText;
    FIELDS(dialog, confirmText, period, thumbnailTexture, quantityText, addCommentText)

    bool isOk = false;
    // Held so that ShowTimeLeft can end the ticking; it stays empty when no EndAt was given.
    Subscription timerDisposable;
};

void CommonCoinConfirmDialogLayer::InitializeOnce()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type != ButtonType::Normal1)
            return;
        // Set before Close, since the OnClosed handler reads it. Closing in another way leaves it
        // false, which the caller gets as a no.
        isOk = true;
        dialog->Close();
    });
    dialog->OnClosed().Subscribe(this, [this] {
        DeactivateWalletBar();
        const auto result = New<PopCommonCoinConfirmDialogProperties>();
        result->SetIsOk(isOk);
        PopOwnView(result);
    });

    const CommonCoinConfirmDialogProperties& arguments = *GetProperties();
    confirmText->SetText(arguments.ConfirmMessage());
    thumbnailTexture->LoadAssetBundle(MiniThumbnailPath(ItemType::coin, 0));
    quantityText->Set(arguments.Quantity());

    const std::string comment = arguments.AddCommentLocalization();
    addCommentText->SetActive(!comment.empty());
    if (!comment.empty())
        addCommentText->SetLocalizationKey(comment);

    // The earliest date stands for no end: the period is hidden and no timer starts.
    if (arguments.EndAt() == DateTimeOffset::MinValue())
        period->Hide();
    else
        StartCountdown();
}

void CommonCoinConfirmDialogLayer::StartCountdown()
{
    // The timer is stored before the first ShowTimeLeft, which disposes of it at once if the end
    // has already passed.
    timerDisposable = RunEvery(this, 1, [this] {
        if (IsActiveInHierarchy())
            ShowTimeLeft();
    });
    ShowTimeLeft();
}

// The label shows dates, so the span goes to it as a time on the first day of the calendar.
void CommonCoinConfirmDialogLayer::ShowTimeLeft()
{
    // Clamped at zero, as a negative span would put the sum before the earliest date. With 90
    // seconds left the label gets 00:01:30 on that first day; 5 seconds after the end it gets
    // 00:00:00 and the ticking stops.
    const TimeSpan left = std::max(GetProperties()->EndAt() - ServerDateTime::Now(), TimeSpan());
    period->Setup(DateTimeOffset::MinValue() + left, false);
    if (left == TimeSpan())
        timerDisposable.Dispose();
}

/// Asks whether to spend an item of any kind.
class CommonConsumptionConfirmDialogLayer final : public ViewLayerOf<ConsumptionConfirmProperties> {
    static constexpr std::string_view FragmentCompleteDialog = "FragmentCompleteDialog";

    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void Refresh();
    void ShowCautions();
    void Confirm();
    void CloseConfirmed();

    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<CommonUniqueDialog> mountDialog;
    Handle<RectTransform> contents;
    Handle<UITextureLoader> thumbnailImage;
    Handle<Text> messageText;
    Handle<Price> price;
    Handle<EngineObject> paidLabel;
    Handle<EngineObject> cautionBlock;
    Handle<EngineObject> coinCautionLabel;
    Handle<CommonPushButton> checkBox;
    Handle<UILocalizationText> cautionLabel;
    Handle<EngineObject> possessionRoot;
    Handle<UILocalizationText> possessionPaid;
    Handle<UILocalizationText> possessionFree;
    Handle<CommonSalesPeriod> period;
    std::string itemShortageToastLocalizationKey;
    FIELDS(uniqueDialog, mountDialog, contents, thumbnailImage, messageText, price, paidLabel, cautionBlock,
           coinCautionLabel, checkBox, cautionLabel, possessionRoot, possessionPaid, possessionFree, period,
           itemShortageToastLocalizationKey)

    Handle<CommonUniqueDialog> dialog;
    // Made with the layer and not on a press, so that a close without a yes has a result to hand
    // back too.
    Ref<PopConsumptionConfirmProperties> popProperties = New<PopConsumptionConfirmProperties>();
    // What was held at the last Refresh; Confirm works from this and does not count again.
    int64_t itemPossession = 0;
    bool isShortage = false;
};

void CommonConsumptionConfirmDialogLayer::InitializeOnce()
{
    // Chosen before anything else, since the subscriptions below and the later Open go to this
    // frame.
    dialog = GetProperties()->IsMountDialog() ? mountDialog : uniqueDialog;
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            Confirm();
    });
    dialog->OnClosed().Subscribe(this, [this] {
        DeactivateWalletBar();
        PopOwnView(popProperties);
    });
    // Notes a change, not the state of the box: the first click gives true, the second false
    // again. A box that began ticked and was clicked once is reported as true.
    checkBox->OnClickUp().Subscribe(this,
                                    [this] { popProperties->SetEnableCheckBox(!popProperties->EnableCheckBox()); });
    // The caller may answer long after the press or while Confirm is still running, so closing
    // hangs on this signal and not on the return of TellConfirming.
    GetProperties()->OnGoOn().Subscribe(this, [this] { CloseConfirmed(); });
}

void CommonConsumptionConfirmDialogLayer::OnLayerAppearOnce()
{
    const ConsumptionConfirmProperties& arguments = *GetProperties();
    dialog->Open({arguments.Title(),
                  {{ButtonType::Back, LocalizationText::Get("dialog_button_cancel")},
                   {ButtonType::Normal1, arguments.ButtonText()}},
                  {{contents}}});
    checkBox->SetActive(arguments.IsActiveCheckBox());
    if (arguments.IsActiveCheckBox())
        checkBox->SetStateOn(arguments.CheckBoxState(), true);
    // Comes after Open, which is given the buttons that Refresh colours.
    Refresh();
}

void CommonConsumptionConfirmDialogLayer::OnLayerAppear()
{
    const ItemType type = GetProperties()->ItemType();
    // A coin of any kind is shown under paid_coin; other items are named by type and id.
    ActivateWalletBar(IsCoin(type) ? WalletItem{ItemType::paid_coin} : WalletItem{type, GetProperties()->ItemId()});
}

// What is held may have changed meanwhile, as by coins bought from the wallet bar; a yes that a box over the dialog
// handed on closes it.
void CommonConsumptionConfirmDialogLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>& /*result*/)
{
    if (!popProperties->IsSelectedExecution())
        Refresh();
}

// Runs on the first appearance and again on each return without a yes, so labels and blocks are
// set both ways, shown or hidden, and not merely switched on.
void CommonConsumptionConfirmDialogLayer::Refresh()
{
    const ConsumptionConfirmProperties& arguments = *GetProperties();
    thumbnailImage->LoadAssetBundle(MiniThumbnailPath(arguments.ItemType(), arguments.ItemId()));
    messageText->SetText(arguments.Message());

    itemPossession = ToPossession(arguments.ItemType(), arguments.ItemId());
    // Holding exactly the price is enough: for a price of 100, 100 held is no shortage and 80 is.
    isShortage = itemPossession < arguments.Quantity();
    price->SetPrice(arguments.Quantity());
    price->SetPriceColor(isShortage);
    // A press while short is still expected, and Confirm answers it with the reason.
    dialog->GetCommonDialogButton(ButtonType::Normal1)->GetButton()->SetColor(!isShortage);
    ShowCautions();

    possessionRoot->SetActive(arguments.IsActivePossession());
    if (arguments.IsActivePossession()) {
        possessionPaid->Set(ToPossession(ItemType::paid_coin, 0));
        // The free figure takes in common_coin: 30 free and 20 common show as 50.
        possessionFree->Set(ToPossession(ItemType::free_coin, 0) + ToPossession(ItemType::common_coin, 0));
    }
    period->Setup(arguments.EndAt(), true);
}

void CommonConsumptionConfirmDialogLayer::ShowCautions()
{
    const ItemType type = GetProperties()->ItemType();
    const bool isPaid = type == ItemType::paid_coin;
    // Paid coins have a label of their own, so this caution is kept for the other coins.
    const bool hasCoinCaution = IsCoin(type) && !isPaid;
    const std::string caution = GetProperties()->CautionText();

    paidLabel->SetActive(isPaid);
    coinCautionLabel->SetActive(hasCoinCaution);
    cautionLabel->SetActive(!caution.empty());
    cautionLabel->SetDirectText(caution);
    // The block holds both cautions, so it is hidden only when neither applies.
    cautionBlock->SetActive(hasCoinCaution || !caution.empty());
}

// The dialog closes only if the player has enough and, where someone listens, after their GoOn.
// Otherwise it stays open for another try. With 80 coins held and a price of 100, the shortage
// dialog is told 20.
void CommonConsumptionConfirmDialogLayer::Confirm()
{
    const ConsumptionConfirmProperties& arguments = *GetProperties();
    if (isShortage && IsCoin(arguments.ItemType()))
        ShowCoinShortage(arguments.Quantity() - itemPossession, arguments.ItemType() == ItemType::paid_coin);
    else if (isShortage)
        ShowLocalizedToast(this, itemShortageToastLocalizationKey);
    else if (arguments.IsConfirmingHeard())
        arguments.TellConfirming(std::string(FragmentCompleteDialog));
    else
        CloseConfirmed();
}

void CommonConsumptionConfirmDialogLayer::CloseConfirmed()
{
    // Recorded before Close, because the OnClosed handler hands this object back and
    // OnLayerResumeFrom checks it to skip a refresh.
    popProperties->SetIsSelectedExecution(true);
    dialog->Close();
}

/// Says how many coins are missing, and how many the player holds.
class CommonShortageDialogLayer final : public ViewLayerOf<CommonShortageDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { dialog->Open(); }

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> messageText;
    Handle<UILocalizationText> totalPossessionText;
    Handle<UILocalizationText> paidCoinPossessionText;
    Handle<UILocalizationText> freeCoinPossessionText;
    std::string messageLocalization;
    std::string paidCoinMessageLocalization;
    FIELDS(dialog, messageText, totalPossessionText, paidCoinPossessionText, freeCoinPossessionText,
           messageLocalization, paidCoinMessageLocalization)
};

void CommonShortageDialogLayer::InitializeOnce()
{
    DeactivateWalletBar();
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });

    // Read once, so the figures do not follow a change in holdings while the dialog is open.
    const Coin& coins = *EntityRepository::Get<PlayerEntity>()->Coin;
    totalPossessionText->Set(coins.Total());
    paidCoinPossessionText->Set(coins.paid_coin);
    freeCoinPossessionText->Set(coins.FreeOnly());
    messageText->SetLocalizationKey(GetProperties()->IsPaidCoin() ? paidCoinMessageLocalization : messageLocalization);
    messageText->Set(GetProperties()->ShortageCoinCount());
}

REGISTER_COMPONENT(CommonCoinConfirmDialogLayer);
REGISTER_COMPONENT(CommonConsumptionConfirmDialogLayer);
REGISTER_COMPONENT(CommonShortageDialogLayer);

} // namespace

// Takes the shortfall, not the price. The flag picks the wording of the message.
void ShowCoinShortage(int64_t missing, bool isPaidCoin)
{
    const auto arguments = New<CommonShortageDialogProperties>();
    arguments->SetShortageCoinCount(missing);
    arguments->SetIsPaidCoin(isPaidCoin);
    ViewDirector::Current().Push(ViewNames::CommonShortageDialog, arguments);
}

} // namespace Orvel
