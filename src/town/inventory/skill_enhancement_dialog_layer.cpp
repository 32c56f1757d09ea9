/*
 * Runs the dialog that turns a consumable into the target item of its recipe. Entering the layer
 * finds the recipe's rows and keeps the material row and, if there is one, the price row;
 * UpdateDialog then derives the slider's range from the stock, and UpdateTexts follows the slider.
 * Compose compares the stock with the chosen count before it sends the request, and the answer
 * leads either back to UpdateDialog or to closing. A null price row means a recipe without a
 * price, so the rows must be settled before UpdateDialog runs.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/item_exchange_properties.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/price_widget.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/items/items.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/item.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Inventory {
namespace {

/// A consumable and its name, for the two ends of a recipe.
class SkillEnhancementItemThumbnail final : public Component {
public:
    void Initialize(int itemId, int64_t quantity)
    {
        itemThumbnail->Setup(ItemType::consumable_item, itemId, quantity);
        nameText->SetText(ToName(ItemType::consumable_item, itemId).value_or(""));
    }

private:
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<Text> nameText;
    FIELDS(itemThumbnail, nameText)
};

/// Combines a material, and perhaps a price, into items of its recipe, as many at once as the stock allows.
class TownInventorySkillEnhancementDialogLayer final
    : public ViewLayerOf<TownInventorySkillEnhancementDialogProperties> {
public:
    // The slider starts here even when the stock does not reach for one item; the texts then take
    // their shortage colours for a count of 1.
    static constexpr int CreateMin = 1;

private:
    void InitializeOnce() override
    {
        uniqueDialog->OnClosed().Subscribe(this, [this] { Close(); });
        compositeButton->OnClickUp().Subscribe(this, [this] { Compose(); });
    }
    void OnLayerAppearOnce() override { uniqueDialog->Open(); }
    void OnLayerEnter() override;
    void OnLayerResumeFrom(const std::string&, const Ref<Properties>&) override { PublishWalletBar(); }

    void UpdateDialog();
    void UpdateTexts();
    void PublishWalletBar() const;
    void Compose();
    void Close();

    // Dereferences the price row, so callers test costItemData first.
    int64_t PricePossession() const { return ToPossession(costItemData->ItemType, 0); }
    int SelectItemId() const { return GetProperties()->SelectItemId(); }

    // Caps the count of one request, however large the stock is.
    int createLimit = 200;
    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<CommonPushButton> compositeButton;
    Handle<UILocalizationText> useCountText;
    Handle<UILocalizationText> createCountText;
    Handle<UILocalizationText> confirmText;
    Handle<SkillEnhancementItemThumbnail> beforeManualThumbnail;
    Handle<SkillEnhancementItemThumbnail> afterManualThumbnail;
    Handle<CommonSlider> countSelectSlider;
    Color itemShortageTextColor;
    Color itemTextColor;
    Handle<Price> price;
    std::string commentForCoinLocalizationKey = "TownInventorySkillEnhancementDialogLayer-CommentMessage-01";
    std::string commentNoCoinLocalizationKey = "TownInventorySkillEnhancementDialogLayer-CommentMessage-02";
    FIELDS(createLimit, uniqueDialog, compositeButton, useCountText, createCountText, confirmText,
           beforeManualThumbnail, afterManualThumbnail, countSelectSlider, itemShortageTextColor, itemTextColor, price,
           commentForCoinLocalizationKey, commentNoCoinLocalizationKey)

    int64_t possession = 0;
    // Row whose resource is the selected item. It stays null when the item has no recipe, and
    // Compose then does nothing.
    Row<ComposeItemData> composeItem;
    // Row of the payment, or null when the recipe takes the material alone.
    Row<ComposeItemData> costItemData;
};

void TownInventorySkillEnhancementDialogLayer::OnLayerEnter()
{
    composeItem = Table<ComposeItemData>().FirstWhere(&ComposeItemData::ResourceItemId, SelectItemId());
    if (!composeItem)
        return LogError("An item that cannot be a source for fusing. ItemID: {0}", SelectItemId());
    // The rows that share a target form one recipe. A target with a consumable row and a money row
    // has a price; a target with the consumable row alone has none.
    const auto recipe = Table<ComposeItemData>().Where(&ComposeItemData::TargetItemId, composeItem->TargetItemId);
    // Cleared first, so that a price found on an earlier entry cannot linger when the recipe now
    // has one row.
    costItemData = nullptr;
    if (recipe.size() == 2) {
        // The payment is told from the material by its type alone, so a pair of two consumables
        // ends in the error below.
        costItemData =
            FirstOrDefault(recipe, [](const auto& row) { return row->ItemType != ItemType::consumable_item; });
        if (!costItemData)
            return LogError("The payment item other than the source material is not valid.");
        price->SetActive(true);
        price->Setup(0, costItemData->ItemType, 0, true);
    } else if (recipe.size() == 1) {
        price->SetActive(false);
    } else {
        return LogError("Three or more target materials are set; two at most. Source material ID: {0}", SelectItemId());
    }
    UpdateDialog();
    confirmText->SetLocalizationKey(costItemData && IsCoin(costItemData->ItemType) ? commentForCoinLocalizationKey
                                                                                   : commentNoCoinLocalizationKey);
    PublishWalletBar();
}

void TownInventorySkillEnhancementDialogLayer::UpdateDialog()
{
    // Kept for UpdateTexts, which compares it with the amount used on each move of the slider.
    possession = ToPossession(ItemType::consumable_item, SelectItemId());
    beforeManualThumbnail->Initialize(SelectItemId(), possession);
    afterManualThumbnail->Initialize(composeItem->TargetItemId,
                                     ToPossession(ItemType::consumable_item, composeItem->TargetItemId));
    const auto per = [](int64_t held, int quantity) { return quantity > 0 ? held / quantity : 0; };
    const int64_t byResource = per(possession, composeItem->Quantity);
    // Without a price this repeats the material's figure, so that it does not narrow the minimum
    // below.
    const int64_t byPrice = costItemData ? per(PricePossession(), costItemData->Quantity) : byResource;
    // Holding 35 of a material that takes 10 allows 3, and 5000 of a currency at 2000 each allows
    // 2, so the slider ends at 2. If either figure is 0, the maximum is raised to CreateMin, which
    // keeps the range from turning upside down.
    const int64_t max = std::max<int64_t>(CreateMin, std::min({byResource, byPrice, int64_t{createLimit}}));
    countSelectSlider->Initialize(CreateMin, max, CreateMin, [this] { UpdateTexts(); });
    const bool paysOne = costItemData ? PricePossession() >= costItemData->Quantity : byResource > 0;
    // Since the range is never empty, the colour has to tell whether one item can be made. Only
    // the colour is set here; Compose makes its own check and answers a shortage of material with
    // a toast.
    compositeButton->SetColor(paysOne && byResource > 0);
    // Called directly, so the texts fit the new stock without relying on the slider to report its
    // starting value.
    UpdateTexts();
}

void TownInventorySkillEnhancementDialogLayer::UpdateTexts()
{
    const int64_t count = countSelectSlider->Value();
    // Widened before the multiplication, so that a large quantity times the count does not
    // overflow an int.
    const int64_t used = int64_t{composeItem->Quantity} * count;
    useCountText->Set(used);
    useCountText->SetColor(possession < used ? itemShortageTextColor : itemTextColor);
    if (costItemData) {
        const int64_t cost = int64_t{costItemData->Quantity} * count;
        price->SetPrice(cost);
        price->SetPriceColor(PricePossession() < cost);
    }
    createCountText->Set(count);
}

// Shows the currency that the recipe takes. It runs on entry and again when another view gives way
// to this one; a recipe without a price publishes nothing.
void TownInventorySkillEnhancementDialogLayer::PublishWalletBar() const
{
    if (!costItemData)
        return;
    Broker::Publish(ActiveWalletBar{.IsActive = true,
                                    .WalletItems = {{costItemData->ItemType, 0}},
                                    .IsEnabledBgImage = true,
                                    .IsInteractableChargeButton = true,
                                    .IsSpecialCommercialCode = true});
}

void TownInventorySkillEnhancementDialogLayer::Compose()
{
    if (!composeItem)
        return;
    const int count = countSelectSlider->Value();
    // Reads the stock anew instead of using the possession field, which dates from the last
    // UpdateDialog.
    if (ToPossession(ItemType::consumable_item, SelectItemId()) < int64_t{composeItem->Quantity} * count)
        return ShowLocalizedToast(this, "TownInventorySkillEnhancementDialogLayer-ErrorMessageItem");
    if (costItemData && PricePossession() < int64_t{costItemData->Quantity} * count) {
        if (costItemData->ItemType == ItemType::money)
            return ShowLocalizedToast(this, "TownInventorySkillEnhancementDialogLayer-ErrorMessageMoney");
        if (IsCoin(costItemData->ItemType))
            return ShowLocalizedToast(this, "TownInventorySkillEnhancementDialogLayer-ErrorMessageCoin");
    }
    ItemComposeRequest request;
    // The request names the item to be made, not the material, and its quantity counts the items
    // made, not the material used.
    request.composing_item_id = composeItem->TargetItemId;
    request.quantity = count;
    QueueRequest(request, this, [this](const auto&) {
        // Closes once the material left does not reach for one more item. Otherwise the range is
        // built again from the new stock and the slider returns to CreateMin; a price that has
        // become too high leaves the dialog open, with the button's colour showing it.
        if (ToPossession(ItemType::consumable_item, SelectItemId()) < composeItem->Quantity)
            return uniqueDialog->Close(true);
        UpdateDialog();
    });
}

// Reached through the dialog's OnClosed, so closing after a compose takes the same path as closing
// by hand: the view goes and the wallet bar is turned off.
void TownInventorySkillEnhancementDialogLayer::Close()
{
    PopOwnView();
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
}

} // namespace

REGISTER_COMPONENT(SkillEnhancementItemThumbnail);
REGISTER_COMPONENT(TownInventorySkillEnhancementDialogLayer);

} // namespace Orvel::Inventory
