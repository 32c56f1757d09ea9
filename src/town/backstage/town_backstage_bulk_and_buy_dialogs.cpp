/*
 * Two dialogs that spend or buy box lunches through one server request each. The bulk one works
 * out its pick while it is being set up, shows the gauge as it would end, and sends that same pick
 * when the main button is clicked. The buy one reads price and possession as its layer appears,
 * lets a slider choose the count, and checks for a shortage before it sends. In both, a successful
 * response closes the frame, and the frame's closed event decides how the view leaves, so whatever
 * that event reads has to be stored before the close.
 */
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/common_slider.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/items/backstage.h"
#include "messages/overlay_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/backstage.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/backstage_entity.h"
#include "town/backstage/backstage_widgets.h"
#include "town/shop/shop_confirm.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Backstage {
namespace {

/// Fills the gauge as far as the owned box lunches allow without spilling, in one request.
class TownBackstageBulkUseDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        // Normal1 is the button that uses or buys in both dialogs; the other types have no request
        // behind them.
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
        Pick();
    }

    void OnLayerAppear() override { dialog->Open(); }

    /// From the cache as it is now; it is not picked again while the dialog stays open.
    void Pick()
    {
        // The room left is the gauge's maximum less what remains. With a maximum of 100 and 30
        // points left, the pick is given 70 to work with.
        const auto backstage = BackstageFoodGauge::Entity();
        const bool isPaused = backstage->IsPaused();
        const int pointsLeft = backstage->Gauge()->GetRemainingPoint(isPaused);
        const int64_t required = backstage->Gauge()->max_gauge_point - pointsLeft;

        const Rows<BackstageBoxLunchData> rows =
            OrderedBoxLunches(&BackstageBoxLunchData::ManagementPriority, lunches.size());
        // Widgets start hidden, so one without a row, or whose row is not picked, stays out of
        // sight. Widget i gets row i, which is what lets the pick's indices be used on the widgets
        // below.
        for (size_t i = 0; i < lunches.size(); ++i) {
            lunches[i]->SetActive(false);
            if (i < rows.size())
                lunches[i]->SetModel(rows[i]);
        }
        const BulkPick pick = PickBulkUse(rows, required, [](const BackstageBoxLunchData& row) {
            return ToPossession(ItemType::consumable_item, row.ConsumableItemId);
        });
        std::vector<Handle<BackstageManagementBoxLunch>> picked;
        for (size_t n = 0; n < pick.candidates.size(); ++n) {
            // A candidate is an index into the rows, and so into the widgets as they stood in the
            // loop above. The widgets must not be reordered before this loop is done.
            const Handle<BackstageManagementBoxLunch>& lunch = lunches[pick.candidates[n]];
            picked.push_back(lunch);
            // A candidate with a quantity of zero keeps its place in the list but its widget stays
            // hidden.
            if (pick.useItems[n]->quantity > 0) {
                lunch->SetActive(true);
                lunch->SetupForBulkUse(*pick.useItems[n]);
            }
        }
        // From here on the list holds the candidates alone, in pick order, and no longer lines up
        // with the rows. Running the pick a second time would start from this shortened list.
        lunches = std::move(picked);
        useItems = pick.useItems;
        recoveryCount = pick.recoveryCount;

        gauge->Refresh(isPaused);
        // The gauge is set to where it would end, not to where it is. With 30 points left and a
        // pick that recovers 60, it is set up at 90, while the first animation is given the 60
        // gained.
        gauge->Setup(isPaused, recoveryCount + pointsLeft);
        gauge->PlayAnimation(recoveryCount, true);
        gauge->PlayIncreasedAnimation(recoveryCount + pointsLeft);
    }

    // The answer is created before the button type is looked at, because the closed event passes
    // it on to whoever opened the dialog. Back closes at once; Normal1 closes when the response
    // arrives, so the opener learns of a use that has already happened.
    void OnClickButton(ButtonType type)
    {
        popProperties = New<TownBackstageBulkUsePopProperties>();
        popProperties->SetButtonType(type);
        if (type == ButtonType::Back)
            return dialog->Close();
        if (type != ButtonType::Normal1)
            return;
        BackstageBoxLunchBulkUseRequest request;
        request.box_lunch_list = useItems;
        QueueRequest(std::move(request), this, [this](const auto&) { dialog->Close(); });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<BackstageFoodGauge> gauge;
    std::vector<Handle<BackstageManagementBoxLunch>> lunches;
    FIELDS(dialog, gauge, lunches)

    std::vector<Ref<ItemEntity>> useItems;
    int64_t recoveryCount = 0;
    // Null until a button is clicked, so a close by other means pops the view without an answer.
    Ref<TownBackstageBulkUsePopProperties> popProperties;
};

/// Buys a number of one box lunch with its price item, and then shows what came.
class TownBackstageBuyConfirmDialogLayer final : public ViewLayerOf<TownBackstageBuyConfirmProperties> {
    void InitializeOnce() override
    {
        // The message can arrive before the layer has appeared and the row is loaded, which is why
        // UpdateButton checks the model first.
        Broker::Receive<ClosePlayerRankUpEffectMessage>().Subscribe(this, [this] { UpdateButton(); });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                Purchase();
        });
        dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
    }

    void OnLayerAppear() override
    {
        // Without a row nothing below is set up, and the null model also keeps
        // OnFinishEnterAnimation from opening the frame.
        model = Table<BackstageBoxLunchData>().FirstOrDefaultWithErrorLog(GetProperties()->BoxLunchId());
        if (!model)
            return;
        Broker::Publish(ActiveWalletBar{.IsActive = true,
                                        .WalletItems = {{model->NeedsItemType, 0}},
                                        .IsEnabledBgImage = false,
                                        .IsInteractableChargeButton = true,
                                        .IsSpecialCommercialCode = true});
        dialogInformation->Setup(*model);
        dialogInformation->UpdatePrices();
        possession = ToPossession(model->NeedsItemType, model->NeedsItemId);
        const int max = MaxPurchaseCount(possession, model->NeedsItemQuantity, maxPurchaseCount);
        // The upper end is raised to at least 1, as std::clamp needs a low bound no greater than
        // the high one. A maximum of 0 gives a slider from 1 to 1 while the text beside it still
        // shows 0. A count of 8 kept from an earlier appearance becomes 5 if the maximum is now 5.
        slider->Initialize(1, std::max(max, 1), std::clamp(purchaseCount, 1, std::max(max, 1)),
                           [this] { OnSliderChanged(); });
        sliderMaxText->Set(max);
        // Called by hand so that the count text and the price agree with the starting value before
        // the slider is moved.
        OnSliderChanged();
        sliderText->SetLocalizationKey(shopSliderLocalization);
        UpdateButton();
    }

    void OnFinishEnterAnimation() override
    {
        if (model)
            dialog->Open();
    }

    // The second half of a purchase: the view stays beneath the received items dialog and leaves
    // when that one is done.
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&) override
    {
        if (viewName == ViewNames::CommonItemReceivedDialog)
            PopView();
    }

    void OnSliderChanged()
    {
        purchaseCount = slider->Value();
        sliderValueText->Set(purchaseCount);
        dialogInformation->UpdatePurchaseCount(purchaseCount);
    }

    // Compares against the price of a single box lunch, not of the chosen count; the slider's
    // range is what limits the count. Needs a loaded model.
    bool IsShortage() const { return possession < model->NeedsItemQuantity; }

    void UpdateButton()
    {
        if (!model)
            return;
        // Only the colour changes here. A click while short still reaches Purchase, which answers
        // it with a toast or the coin shortage dialog.
        if (const auto button = dialog->GetCommonDialogButton(ButtonType::Normal1))
            button->GetButton()->SetColor(!IsShortage());
    }

    void Purchase()
    {
        if (IsShortage()) {
            if (!IsCoinType(model->NeedsItemType))
                return ShowLocalizedToast(this, moneyShortageLocalization);
            // The missing amount is for one box lunch: a price of 300 with 250 owned asks for 50.
            // The flag tells paid coins from the other coin types.
            return ShowCoinShortage(model->NeedsItemQuantity - possession, model->NeedsItemType == ItemType::paid_coin);
        }
        BackstageBoxLunchBuyRequest request;
        request.box_lunch_id = GetProperties()->BoxLunchId();
        request.quantity = purchaseCount;
        QueueRequest(std::move(request), this, [this](const Ref<BackstageBoxLunchBuyResponse>& bought) {
            // Stored before the close, because OnClosed tells a purchase from a cancel by whether
            // there is a response.
            response = bought;
            dialog->Close();
        });
    }

    void OnClosed()
    {
        // A cancel leaves the response null and pops the view straight away, as does a purchase
        // that reports no updated items. Otherwise the view must stay, since OnLayerResumeFrom
        // pops it after the items were shown.
        if (!response || response->updated_items.empty())
            return PopOwnView();
        ItemDialogUtility::StartGetFlow(response->updated_items, receivedTitleLocalization, receivedBodyLocalization,
                                        response->converted_items, {}, {});
    }

    std::string receivedTitleLocalization = "TownBackstageBuyConfirmDialogLayer-ReceivedTitle";
    std::string receivedBodyLocalization = "TownBackstageBuyConfirmDialogLayer-ReceivedBody";
    std::string moneyShortageLocalization = "TownBackstageBuyConfirmDialogLayer-MoneyShortage";
    int maxPurchaseCount = 99;
    Handle<CommonUniqueDialog> dialog;
    Handle<Shop::ShopConfirmContents> dialogInformation;
    Handle<CommonSlider> slider;
    Handle<UILocalizationText> sliderText;
    Handle<UILocalizationText> sliderValueText;
    Handle<UILocalizationText> sliderMaxText;
    std::string shopSliderLocalization = "ShopConfirm-Count-Shop";
    FIELDS(receivedTitleLocalization, receivedBodyLocalization, moneyShortageLocalization, maxPurchaseCount, dialog,
           dialogInformation, slider, sliderText, sliderValueText, sliderMaxText, shopSliderLocalization)

    int purchaseCount = 1;
    Row<BackstageBoxLunchData> model;
    int64_t possession = 0;
    Ref<BackstageBoxLunchBuyResponse> response;
};

REGISTER_COMPONENT(TownBackstageBulkUseDialogLayer);
REGISTER_COMPONENT(TownBackstageBuyConfirmDialogLayer);

} // namespace
} // namespace Orvel::Backstage
