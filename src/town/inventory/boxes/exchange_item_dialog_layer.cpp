/*
 * Lets the player set a count on a slider and trade that many of one item for another. `ReadRate`
 * turns the properties into a source, a target and a rate, and the later steps work from those
 * fields alone. Entering and the response to a trade both run `Refresh`, which reads the stock
 * again and leaves when it is gone. Leaving has two ways, since the layer can find that it has
 * nothing to trade before its frame has opened.
 */
#include "base/log.h"
#include "common/arguments/item_exchange_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/tables/items/items.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment_making.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item.h"
#include "network/entities/player/item_possession.h"
#include "town/inventory/boxes/exchange_item_thumbnail.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Inventory {
namespace {

/// Trades a number of an item, or of a piece's pattern, for another item at a fixed rate, until none is left.
class TownInventoryExchangeItemDialogLayer final : public ViewLayerOf<TownInventoryExchangeItemDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerEnter() override;

    /// False, after an error in the log, when the item has no rate to trade at.
    bool ReadRate();
    void Refresh();
    void RefreshText();
    /// Closes the frame, or, before it has opened, leaves at once.
    void Leave();
    void Exchange();

    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<CommonPushButton> exchangeButton;
    Handle<UILocalizationText> exchangeCountText;
    Handle<UILocalizationText> gainCountText;
    Handle<CommonSlider> countSelectSlider;
    Handle<ExchangeItemThumbnail> beforeitemThumbnail;
    Handle<ExchangeItemThumbnail> afteritemThumbnail;
    FIELDS(uniqueDialog, exchangeButton, exchangeCountText, gainCountText, countSelectSlider, beforeitemThumbnail,
           afteritemThumbnail)

    int gainRate = 0;
    ItemType beforeItemType{};
    ItemType afterItemType{};
    int beforeItemId = 0;
    int afterItemId = 0;
    // Chooses which of the two requests `Exchange` sends.
    bool isFragment = false;
    // True once the layer has popped itself without opening its frame. It keeps
    // `OnLayerAppearOnce` from opening a frame on a layer that is going away, and `Leave` from
    // popping twice.
    bool isLeaving = false;
};

void TownInventoryExchangeItemDialogLayer::InitializeOnce()
{
    uniqueDialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    exchangeButton->OnClickUp().Subscribe(this, [this] { Exchange(); });
}

void TownInventoryExchangeItemDialogLayer::OnLayerAppearOnce()
{
    if (isLeaving)
        return;
    DeactivateWalletBar();
    uniqueDialog->Open();
}

void TownInventoryExchangeItemDialogLayer::OnLayerEnter()
{
    // The rate has to be read before `Refresh`, which looks up the stock by the ids set there.
    if (ViewProperties() && !ReadRate())
        return Leave();
    Refresh();
}

void TownInventoryExchangeItemDialogLayer::Leave()
{
    // An open frame is only told to close here; the pop follows from its closed event. A frame
    // that is still closed has nothing to close, so the view is popped directly below.
    if (uniqueDialog->State() != CommonUniqueDialog::DialogState::Closed)
        return uniqueDialog->Close();
    if (!std::exchange(isLeaving, true))
        PopView();
}

bool TownInventoryExchangeItemDialogLayer::ReadRate()
{
    const int selected = GetProperties()->SelectItemId();
    // The type of the properties tells a pattern trade from an item trade; the selected id is read
    // the same way for both.
    if (const auto fragment = GetProperties().As<TownInventoryExchangeFragmentDialogProperties>()) {
        // A break at any link, be it the fragment, its pattern or the exchange group, ends in a
        // null group, so one check and one error cover them all. The fields are written only after
        // it.
        const auto pattern = fragment->Fragment ? fragment->Fragment->Fragment() : nullptr;
        const auto group = pattern ? pattern->ExchangeGroup() : nullptr;
        if (!group) {
            LogError("The equipment fragment has nothing to exchange for. EquipmentFragmentId = {0}", selected);
            return false;
        }
        isFragment = true;
        gainRate = group->Quantity;
        beforeItemType = ItemType::equipment_fragment;
        beforeItemId = selected;
        afterItemType = group->ItemType;
        afterItemId = group->ItemId;
        return true;
    }
    const auto item = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(selected);
    // A missing item gives a null redeem row too, so the check below also guards the later use of
    // `item`.
    const auto redeem = item ? item->RedeemItemData() : nullptr;
    if (!redeem) {
        LogError("The item has nothing to exchange for. ItemId = {0}", selected);
        return false;
    }
    gainRate = redeem->Quantity;
    beforeItemType = ItemType::consumable_item;
    beforeItemId = item->Id;
    afterItemType = redeem->ItemType;
    afterItemId = redeem->ItemId;
    return true;
}

void TownInventoryExchangeItemDialogLayer::Refresh()
{
    const int64_t stock = ToPossession(beforeItemType, beforeItemId);
    if (stock < 1)
        return Leave();
    // The upper end is the smaller of the stock and `SellMax`, so a larger stock takes several
    // trades. It is set up again after a trade because the stock has shrunk.
    countSelectSlider->Initialize(ItemSellConstants::SellMin, std::min<int64_t>(stock, ItemSellConstants::SellMax),
                                  ItemSellConstants::SellMin, [this] { RefreshText(); });
    RefreshText();
    beforeitemThumbnail->Setup(beforeItemType, beforeItemId, stock);
    afteritemThumbnail->Setup(afterItemType, afterItemId, ToPossession(afterItemType, afterItemId));
}

void TownInventoryExchangeItemDialogLayer::RefreshText()
{
    const int64_t count = countSelectSlider->Value();
    exchangeCountText->Set(count);
    // The product is taken in 64 bits because `count` is. At a rate of 5, a count of 3 shows 15.
    gainCountText->Set(count * gainRate);
}

void TownInventoryExchangeItemDialogLayer::Exchange()
{
    if (isFragment) {
        EquipmentFragmentChangeRequest request;
        request.equipment_fragment_id = beforeItemId;
        request.change_quantity = countSelectSlider->Value();
        // The refresh waits for the response, so that the stock it reads already lacks what was
        // traded. If that was the last of it, the dialog closes from there.
        QueueRequest(request, this, [this](const auto&) { Refresh(); });
    } else {
        // An item is traded through the dispose request, which names only the item given up and
        // its count; the target is not sent.
        ItemDisposeRequest request;
        request.item_id = beforeItemId;
        request.quantity = countSelectSlider->Value();
        QueueRequest(request, this, [this](const auto&) { Refresh(); });
    }
}

REGISTER_COMPONENT(TownInventoryExchangeItemDialogLayer);

} // namespace
} // namespace Orvel::Inventory
