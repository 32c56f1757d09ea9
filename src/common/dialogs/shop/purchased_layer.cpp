/*
 * Shows the result of a purchase in one of two frames, depending on how many items it brought. A
 * single box that has an opening view gets a button for it. That button doesn't push the view
 * itself: it sets a flag and closes the frame, `OnClose` then pushes the box's view, and
 * `OnLayerResumeFrom` ends this view once control comes back. Without the flag, closing the frame
 * pops the view directly.
 */
#include "base/containers/collections.h"
#include "common/arguments/box_dialog_properties.h"
#include "common/dialogs/shop/shop_dialog_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/notices/open_unit_avatar.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/item_cells.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/items/items.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

// How long `ShowMultiple` waits before it binds the cells.
constexpr double ListDelaySeconds = 0.1;

/// What the frames for one item and for several have in common: the message, and the coins before and after.
class CommonPurchasedDialog final : public Component {
public:
    Handle<CommonUniqueDialog> Dialog() const { return dialog; }
    void Setup(const CommonPurchasedDialogProperties& properties);

private:
    Handle<CommonUniqueDialog> dialog;
    Handle<Text> messageText;
    Handle<EngineObject> goPossessionCoin;
    Handle<UILocalizationText> beforePossessionCoinText;
    Handle<UILocalizationText> afterPossessionCoinText;
    FIELDS(dialog, messageText, goPossessionCoin, beforePossessionCoinText, afterPossessionCoinText)
};

void CommonPurchasedDialog::Setup(const CommonPurchasedDialogProperties& properties)
{
    // Written before the layer calls `Open` on this frame.
    dialog->CurrentParameters().title = properties.Title();
    messageText->SetText(properties.Message());

    const auto coins = Where(properties.PurchasedItems(), [](const auto& item) { return IsCoin(item.ItemType); });
    goPossessionCoin->SetActive(!coins.empty());
    if (coins.empty())
        return;
    // The present total is taken as the balance after the purchase, so the player's coins must be
    // up to date before this runs. With 1500 now and bought lots of 300 and 200, the balance
    // before is shown as 1000.
    const int64_t total = EntityRepository::Get<PlayerEntity>()->Coin->Total();
    beforePossessionCoinText->Set(total - Sum(coins, &CommonItemListContent::Count));
    afterPossessionCoinText->Set(total);
}

// Only creates the view, with the box as its selected item. Pushing it is left to `OnClose`.
// `Arguments` has to offer `SetSelectItemId`.
template <class Arguments>
Ref<View> BoxView(std::string_view name, int boxId)
{
    const auto arguments = New<Arguments>();
    arguments->SetSelectItemId(boxId);
    return ViewDirector::CreateView(name, arguments);
}

/// The view that opens this box. Empty for an item that has none.
Ref<View> BoxViewFor(const ConsumableItemData& box, bool hasKeyCondition)
{
    using namespace ViewNames;
    switch (box.DialogType) {
    case DialogType::box_need_key:
        // A box that needs a key but has no row of conditions gets no view, and so no offer to
        // open it.
        return hasKeyCondition
                   ? BoxView<TownInventoryTreasureBoxDialogProperties>(TownInventoryTreasureBoxDialog, box.Id)
                   : nullptr;
    case DialogType::box:
        return BoxView<TownInventoryUnlockTreasureBoxDialogProperties>(TownInventoryUnlockTreasureBoxDialog, box.Id);
    case DialogType::box_select:
        return BoxView<TownInventorySetTreasureBoxDialogProperties>(TownInventorySetTreasureBoxDialog, box.Id);
    case DialogType::lottery_box_ex:
        return BoxView<TownInventoryLotteryBoxExDialogProperties>(TownInventoryLotteryBoxExDialog, box.Id);
    default: return nullptr;
    }
}

/// Lists what a purchase has brought. When that is a single box, it offers to open it.
class CommonPurchasedDialogLayer final : public ViewLayerOf<CommonPurchasedDialogProperties> {
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void ShowSingle(const CommonItemListContent& item);
    void ShowMultiple(const std::vector<CommonItemListContent>& items);
    void OfferToOpen(int boxId);
    void ShowKey(const TreasureBoxConditionsData& key);
    void OnClose();

    Handle<CommonPurchasedDialog> singleDialog;
    Handle<CommonItemListCell> singleDialogPurchasedItem;
    CommonUniqueDialog::Parameters treasureBoxDialogParameters;
    Handle<EngineObject> treasureBoxKeyRoot;
    Handle<CommonItemIcon> treasureBoxKeyItemIcon;
    Handle<UILocalizationText> quantityText;
    Color notInteractableQuantityColor;
    Handle<CommonPurchasedDialog> multipleDialog;
    Handle<InfiniteGridScroll> multipleDialogScroll;
    FIELDS(singleDialog, singleDialogPurchasedItem, treasureBoxDialogParameters, treasureBoxKeyRoot,
           treasureBoxKeyItemIcon, quantityText, notInteractableQuantityColor, multipleDialog, multipleDialogScroll)

    Handle<CommonUniqueDialog> dialog;
    // Made by `OfferToOpen` and pushed by `OnClose`. Stays empty when there is nothing to open.
    Ref<View> boxView;
    // Set between the click on the open button and the return from the box's view. `OnClose` reads
    // it to choose between pushing and leaving.
    bool isOpenTreasureBox = false;
};

void CommonPurchasedDialogLayer::OnLayerAppearOnce()
{
    const CommonPurchasedDialogProperties& arguments = *GetProperties();
    const std::vector<CommonItemListContent> items = arguments.PurchasedItems();
    // A purchase with no items also uses the single frame, which then shows the message without
    // filling an item cell.
    CommonPurchasedDialog& layout = items.size() > 1 ? *multipleDialog : *singleDialog;
    layout.Setup(arguments);
    dialog = layout.Dialog();
    dialog->OnClosed().Subscribe(this, [this] { OnClose(); });
    dialog->Open();

    if (items.size() == 1)
        ShowSingle(items.front());
    else if (items.size() > 1)
        ShowMultiple(items);

    // Properties without wallet items switch the bar off rather than leave it as it was.
    const auto wallet = arguments.WalletItems();
    Broker::Publish(
        ActiveWalletBar{.IsActive = wallet.has_value(), .WalletItems = wallet.value_or(std::vector<WalletItem>())});
    // `OnClose` sets the pause again, but only when this view leaves for good. On the way to a box
    // it stays lifted.
    ComponentLocator::Get<OpenUnitAvatar>()->IsPause = false;
}

void CommonPurchasedDialogLayer::ShowSingle(const CommonItemListContent& item)
{
    singleDialogPurchasedItem->SetActive(true);
    singleDialogPurchasedItem->Setup(item);
    if (item.ItemType == ItemType::consumable_item)
        OfferToOpen(item.Id);
}

void CommonPurchasedDialogLayer::ShowMultiple(const std::vector<CommonItemListContent>& items)
{
    multipleDialogScroll->Initialize();
    // The list is captured by value, here and in the inner callback, because both run after this
    // method has returned and the caller's list may be gone.
    RunAfter(
        this, ListDelaySeconds,
        [this, items] {
            multipleDialogScroll->BindCells(Count(items), [items](InfiniteGridCell& cell) {
                dynamic_cast<CommonItemListCell&>(cell).Setup(At(items, cell.Index()));
            });
        },
        TimeMode::Real);
}

void CommonPurchasedDialogLayer::OfferToOpen(int boxId)
{
    // The row of conditions serves twice: it fills the key display, and its presence lets a
    // `box_need_key` have a view.
    const auto key = Table<TreasureBoxConditionsData>().FirstWhere(&TreasureBoxConditionsData::BoxItemId, boxId);
    if (key)
        ShowKey(*key);
    if (const auto box = Table<ConsumableItemData>().FirstOrDefault(boxId))
        boxView = BoxViewFor(*box, key != nullptr);
    // Without a view the frame keeps the buttons that it had, and no click handler is added.
    if (!boxView)
        return;

    dialog->SetButtons(treasureBoxDialogParameters.buttonParameters);
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type != ButtonType::Normal1)
            return;
        DeactivateWalletBar();
        // Must be set before `Close`, since the handler for the closed frame reads it. Set later,
        // the view could leave instead of opening the box.
        isOpenTreasureBox = true;
        dialog->Close();
    });
}

void CommonPurchasedDialogLayer::ShowKey(const TreasureBoxConditionsData& key)
{
    const int64_t held = ToPossession(key.ItemType, key.ItemId);
    treasureBoxKeyRoot->SetActive(true);
    treasureBoxKeyItemIcon->Setup(key.ItemType, key.ItemId, false);
    quantityText->Set(held);
    // One key is enough: with none held the quantity changes colour and the open button is
    // disabled, and from 1 on the button can be pressed.
    if (held < 1)
        quantityText->SetColor(notInteractableQuantityColor);
    dialog->GetCommonDialogButton(ButtonType::Normal1)->SetInteractable(held > 0);
}

// On the way to a box, this view stays under the box's own with its frame closed, and leaves after it.
void CommonPurchasedDialogLayer::OnClose()
{
    // The flag stays set here, so that the later resume can tell a return from the box from any
    // other.
    if (isOpenTreasureBox) {
        Director().Push(boxView);
        return;
    }

    ComponentLocator::Get<OpenUnitAvatar>()->IsPause = true;
    PopOwnView(New<PopCommonPurchasedDialogProperties>());
}

// The box's view may have been replaced by another, so whatever closes over a closed frame ends this view too.
void CommonPurchasedDialogLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    // Clearing the flag before `OnClose` sends that call down its leaving branch. Left set, it
    // would push the box's view again. The frame's state is tested first, so a resume over an open
    // frame doesn't use up the flag.
    if (dialog->State() == CommonDialogBase::DialogState::Closed && std::exchange(isOpenTreasureBox, false))
        OnClose();
}

REGISTER_COMPONENT(CommonPurchasedDialog);
REGISTER_COMPONENT(CommonPurchasedDialogLayer);

} // namespace
} // namespace Orvel
