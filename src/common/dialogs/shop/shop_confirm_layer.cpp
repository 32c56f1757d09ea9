/*
 * Asks the player to confirm buying or trading for an article and pops a result that tells the
 * caller what was chosen; the purchase itself is not sent from here. InitializeOnce prepares the
 * result, the frame and the layout, and OnLayerAppearOnce opens the dialog. OnLayerAppear
 * refreshes the price, the buy button and the wallet. A press on the buy button runs the checks
 * and then Purchase, which fills popProperties and closes the dialog. The close handler pops the
 * view with whatever popProperties holds by then.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/shop/confirm_slider.h"
#include "common/dialogs/shop/confirm_utility.h"
#include "common/dialogs/shop/equipment_utility.h"
#include "common/dialogs/shop/pack_information.h"
#include "common/dialogs/shop/shop_dialog_properties.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/widgets/common_banner.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "messages/overlay_messages.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

// The screens whose articles this dialog accepts. For another view name InitializeOnce logs an
// error and skips InitializeDialog, so the period, title, buttons and click handler are not set
// up.
constexpr std::array Shops = {ViewNames::TownShopTop, ViewNames::TownStageUpPass, ViewNames::TownSpecialMemberShop,
                              ViewNames::TownBonusShop};

/// Shows an article, and asks whether to buy it and how many.
class CommonShopConfirmPackDialogLayer final : public ViewLayerOf<ConfirmProperties> {
public:
    /// The keys that differ between a shop and an exchange.
    struct Wording {
        std::string priceRateLocalization;
        std::string priceListTitleLocalization;
        std::string priceListAddCountRangeTitleLocalization;
        std::string priceListAddedCountTitleLocalization;
        FIELDS(priceRateLocalization, priceListTitleLocalization, priceListAddCountRangeTitleLocalization,
               priceListAddedCountTitleLocalization)
    };

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;
    void OnLayerPause() override { DeactivateWalletBar(); }

    const IConfirmItemPackInfo& Article() const { return *GetProperties()->ItemPackInfo; }
    const Wording& Words() const { return GetProperties()->IsExchange() ? exchange : shop; }
    // On a stage-up pass Normal1 belongs to the caution button, so buying moves to Normal2.
    // Creating, colouring and handling the buy button all go through this method, which keeps the
    // three in agreement.
    ButtonType BuyButton() const
    {
        return GetProperties()->IsStageUpPass() ? ButtonType::Normal2 : ButtonType::Normal1;
    }

    void InitializeDialog();
    void InitializeSlider();
    void UpdateBuyButton();
    void ShowWallet() const;

    void OnClickButton(ButtonType type);
    void TryPurchase();
    void Purchase();
    void OpenPassCaution() const;
    void OpenPriceList() const;

    Handle<CommonUniqueDialog> dialog;
    Handle<PackInformation> packInformation;
    Handle<ConfirmSlider> slider;
    float defaultDialogHeight = 0;
    float hasSliderDialogHeight = 0;
    Handle<CommonSalesPeriod> period;
    Handle<EngineObject> goPriceRateTag;
    Handle<UILocalizationText> priceRateText;
    Handle<CommonPushButton> priceRateButton;
    Wording shop;
    Wording exchange;
    FIELDS(dialog, packInformation, slider, defaultDialogHeight, hasSliderDialogHeight, period, goPriceRateTag,
           priceRateText, priceRateButton, shop, exchange)

    int purchaseCount = 1;
    // One object for the whole life of the layer, shared by Purchase, which fills it, and the
    // close handler, which hands it to the caller.
    Ref<PopConfirmProperties> popProperties = New<PopConfirmProperties>();
};

void CommonShopConfirmPackDialogLayer::InitializeOnce()
{
    const ConfirmProperties& arguments = *GetProperties();
    popProperties->SetViewName(arguments.ViewName());
    // Back is the answer until Purchase replaces it, so a dialog closed in another way reports
    // that nothing was confirmed.
    popProperties->SetClickButtonType(ViewButtonType::Back);
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
    priceRateButton->OnClickUp().Subscribe(this, [this] { OpenPriceList(); });
    // A new rank may be the one that the article asks for.
    Broker::Receive<ClosePlayerRankUpEffectMessage>().Subscribe(this, [this] { UpdateBuyButton(); });

    if (Contains(Shops, arguments.ViewName()))
        InitializeDialog();
    else
        LogError("A screen that does not accept the data => {}", arguments.ViewName());

    goPriceRateTag->SetActive(Article().HasPriceVariation());
    slider->SetActive(arguments.IsSlider());
    dialog->GetRectTransform()->SetSize(Axis::Vertical,
                                        arguments.IsSlider() ? hasSliderDialogHeight : defaultDialogHeight);
}

void CommonShopConfirmPackDialogLayer::InitializeDialog()
{
    const ConfirmProperties& arguments = *GetProperties();
    // A reference, so that the title and buttons set below reach the dialog's own parameters and
    // not a copy.
    CommonUniqueDialog::Parameters& frame = dialog->CurrentParameters();
    period->Setup(Article().EndAt(), true);
    if (arguments.IsStageUpPass() && arguments.IsBackButtonOnly())
        frame.titleLocalization = "ShopConfirmPassportTitle";
    else
        frame.titleLocalization = arguments.IsExchange() ? "dialog_title_confirm_trade" : "dialog_title_confirm_buy";

    const auto button = [](ButtonType type, std::string key) {
        return CommonDialogBase::ButtonParameters{.buttonType = type, .labelNameLocalization = std::move(key)};
    };
    // With only a way back there is no buy button and no click handler. UpdateBuyButton tests the
    // same flag before it looks the button up.
    if (arguments.IsBackButtonOnly()) {
        frame.buttonParameters = {button(ButtonType::Back, "dialog_button_close")};
        return;
    }
    frame.buttonParameters = {
        button(ButtonType::Back, "dialog_button_cancel"),
        button(BuyButton(), arguments.IsExchange() ? "dialog_button_trade" : "dialog_button_buy")};
    if (arguments.IsStageUpPass())
        frame.buttonParameters.push_back(button(ButtonType::Normal1, "ShopConfirmCautionButton"));
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
}

void CommonShopConfirmPackDialogLayer::OnLayerAppearOnce()
{
    dialog->Open();
    packInformation->Setup(Article());
}

void CommonShopConfirmPackDialogLayer::OnLayerAppear()
{
    if (GetProperties()->IsSlider())
        InitializeSlider();
    else
        packInformation->SetupPrice(Article(), purchaseCount);

    // The first price stands for one unit on the rate tag. If the article has no price, the text
    // is left as it was.
    const Ref<const IPrice> unit = FirstOrDefault(ConfirmUtility::PricesOf(Article()));
    if (unit && Article().HasPriceVariation()) {
        priceRateText->SetLocalizationKey(Words().priceRateLocalization);
        priceRateText->Set(unit->Quantity());
    }
    UpdateBuyButton();
    ShowWallet();
}

void CommonShopConfirmPackDialogLayer::InitializeSlider()
{
    // The callback keeps purchaseCount in step with the slider, so the count that Purchase reports
    // is the one whose price was last shown.
    slider->Setup(Article(), GetProperties()->IsExchange(), [this](int count) {
        purchaseCount = count;
        packInformation->SetupPrice(Article(), count);
    });
}

// Dimmed, it can still be pressed, and then says what is wrong.
void CommonShopConfirmPackDialogLayer::UpdateBuyButton()
{
    if (!GetProperties()->IsBackButtonOnly())
        dialog->GetCommonDialogButton(BuyButton())->GetButton()->SetColor(ConfirmUtility::CanPurchase(Article()));
}

void CommonShopConfirmPackDialogLayer::ShowWallet() const
{
    // Any type that IsCoin accepts is shown as paid_coin, and other types as themselves. An
    // article without a price leaves the wallet bar untouched.
    if (const Ref<const IPrice> price = Article().Price())
        ActivateWalletBar({IsCoin(price->ItemType()) ? ItemType::paid_coin : price->ItemType(), price->ItemId()},
                          false);
}

void CommonShopConfirmPackDialogLayer::OnClickButton(ButtonType type)
{
    // The buy test has to come first. On an ordinary article BuyButton() is Normal1, and testing
    // Normal1 earlier would open the pass caution instead of buying. On a pass Normal2 buys and
    // Normal1 reaches the caution. Back does nothing here.
    if (type == BuyButton())
        TryPurchase();
    else if (type == ButtonType::Normal1)
        OpenPassCaution();
    else if (type != ButtonType::Back)
        dialog->Close();
}

void CommonShopConfirmPackDialogLayer::TryPurchase()
{
    // A failed check ends the attempt before Purchase, so the result still says Back.
    if (!ConfirmUtility::CheckBeforePurchase(Article(), GetProperties()->IsExchange(), this))
        return;
    const auto contents =
        Select(Article().ContentItems(), [](const auto& item) { return ItemPair{item->ItemType(), item->ItemId()}; });
    // A pass skips the equipment question. For other articles Purchase is handed on as a callback,
    // so code placed after that call must not assume that the player has agreed or that the dialog
    // is closing.
    if (GetProperties()->IsStageUpPass())
        return Purchase();
    EquipmentUtility::ConfirmEquipmentExclusiveForItems(contents, this, [this] { Purchase(); });
}

void CommonShopConfirmPackDialogLayer::Purchase()
{
    // The result has to be complete before Close, because the close handler pops the view with it.
    // A pass gets no count, and the caller must not expect one.
    popProperties->SetClickButtonType(ViewButtonType::Primary);
    popProperties->ConfirmedItemPackInfo = GetProperties()->ItemPackInfo;
    if (!GetProperties()->IsStageUpPass())
        popProperties->SetPurchaseCount(purchaseCount);
    dialog->Close();
}

void CommonShopConfirmPackDialogLayer::OpenPassCaution() const
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("StageUpPassCautionDialog-Title"));
    box->SetMessage(LocalizationText::Get("StageUpPassCautionDialog-Message"));
    box->SetMessageAlignment(TextAnchor::MiddleLeft);
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    Director().Push(ViewNames::CommonDialog, box);
}

void CommonShopConfirmPackDialogLayer::OpenPriceList() const
{
    // The button is subscribed for every article, even where the rate tag is hidden, so the
    // handler checks for itself that there are variations to list.
    if (!Article().HasPriceVariation())
        return;
    const auto list = New<CommonAddCountPriceListDialogProperties>();
    list->SetAddCountMasterData(Article().PriceVariations());
    list->SetAddedCount(Article().PurchasedTotalPriceVariationQuantity());
    list->SetTitleLocalization(Words().priceListTitleLocalization);
    list->SetAddCountRangeTitleLocalization(Words().priceListAddCountRangeTitleLocalization);
    list->SetAddedCountTitleLocalization(Words().priceListAddedCountTitleLocalization);
    Director().Push(ViewNames::CommonAddCountPriceListDialog, list);
}

REGISTER_COMPONENT(CommonShopConfirmPackDialogLayer);

} // namespace
} // namespace Orvel
