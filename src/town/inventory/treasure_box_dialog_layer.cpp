/*
 * Runs two dialogs that open treasure boxes, one for boxes that take keys and one for boxes that
 * need none. The first finds the row that ties box and key, derives the count from both stocks and
 * sends a request from its button; the second leaves the count and the wiring to its base class
 * and adds the contents and the request. Neither recounts when the answer arrives. Both do so when
 * the layer resumes, where they close if no further box can be opened.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/box_dialog_properties.h"
#include "common/dialogs/items/grant_list.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/arrangement.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/items/items.h"
#include "network/api_request_task.h"
#include "network/apis/player/item.h"
#include "network/entities/player/item_possession.h"
#include "town/inventory/box_count_dialog.h"
#include "town/inventory/inventory_messages.h"
#include "town/inventory/treasure_box_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Inventory {
namespace {

/// Opens boxes that take keys, as many at once as both the boxes and the keys allow.
class TownInventoryTreasureBoxDialogLayer final : public ViewLayerOf<TownInventoryTreasureBoxDialogProperties> {
    static constexpr int OpenMin = 1;
    // Stands in the maximum text when nothing can be opened, while the slider and the open count
    // are at 0.
    static constexpr int OpenMaxLowerLimit = 1;

    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void Initialize();
    void Open();

    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<CommonSlider> countSelectSlider;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<UILocalizationText> openCountText;
    Handle<UILocalizationText> openMaxText;
    Handle<TreasureItemThumbnail> treasureBoxThumbnail;
    Handle<TreasureItemThumbnail> treasureKeyThumbnail;
    std::string convertDialogTitleLocalizationKey = "TownPresentConvertDialogLayer-Title";
    std::string convertDialogBodyLocalizationKey = "TownPresentConvertDialogLayer-01";
    std::string receivedDialogTitleLocalizationKey = "CommonGetRewardDialogLayer-Default-Title";
    std::string receivedDialogBodyLocalizationKey = "CommonGetRewardDialogLayer-Default-Header";
    std::string cantOpenBoxMessageLocalizationKey = "TownInventoryTreasureBoxDialogLayer-CantOpen";
    FIELDS(uniqueDialog, countSelectSlider, gridScroll, openCountText, openMaxText, treasureBoxThumbnail,
           treasureKeyThumbnail, convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey,
           receivedDialogTitleLocalizationKey, receivedDialogBodyLocalizationKey, cantOpenBoxMessageLocalizationKey)

    int64_t keyCount = 0;
    int64_t boxCount = 0;
    // Set by Initialize together with the button's colour, and read by Open to choose between the
    // request and the toast.
    bool canOpen = false;
    // Ties a box to its key and to the keys that one box takes. Null marks a layer that cannot
    // work, which the later steps test before they use it.
    Row<TreasureBoxConditionsData> treasureBoxData;
};

void TownInventoryTreasureBoxDialogLayer::InitializeOnce()
{
    const int selected = GetProperties()->SelectItemId();
    // The selected item may be the key or the box, so both columns are searched; if several rows
    // match, the first one counts.
    const auto rows = Table<TreasureBoxConditionsData>().Where([selected](const TreasureBoxConditionsData& row) {
        return row.ItemId == selected || row.BoxItemId == selected;
    });
    treasureBoxData = rows.empty() ? nullptr : rows.front();
    // The item list sends every box that takes keys here, whether or not its key is known; and the number of boxes
    // that the keys open is a division by the keys that each takes.
    if (!treasureBoxData || treasureBoxData->Quantity < 1) {
        LogError("No condition to open the treasure box. ItemId = {0}", selected);
        // A row with a bad quantity is dropped as well, so that one null test covers both cases.
        // The dialog's events stay unwired, and OnLayerAppearOnce pops the view.
        treasureBoxData = nullptr;
        return;
    }
    uniqueDialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    uniqueDialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            Open();
    });
    Initialize();
}

// Reads both stocks and rebuilds everything that depends on them. It needs a row whose Quantity is
// at least 1, which InitializeOnce has ensured, and runs again on each return with boxes and keys
// left.
void TownInventoryTreasureBoxDialogLayer::Initialize()
{
    keyCount = ToPossession(ItemType::consumable_item, treasureBoxData->ItemId);
    boxCount = ToPossession(ItemType::consumable_item, treasureBoxData->BoxItemId);
    if (const auto box = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(treasureBoxData->BoxItemId))
        treasureBoxThumbnail->Setup(*box);
    if (const auto key = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(treasureBoxData->ItemId))
        treasureKeyThumbnail->Setup(*key);

    // With 7 keys, 5 boxes and 3 keys to a box, the keys open 7 / 3 = 2 boxes, so the result is 2.
    // The seventh key is left over.
    const int64_t openMax = keyCount == 0 ? 0 : std::min(boxCount, keyCount / treasureBoxData->Quantity);
    const int64_t shown = std::min<int64_t>(openMax, Constants::OpenBoxMax);
    // The slider starts at its maximum. Its lower end drops from 1 to 0 when nothing can be
    // opened, so that it does not exceed the upper end.
    countSelectSlider->Initialize(std::min<int64_t>(OpenMin, openMax), shown, shown,
                                  [this] { openCountText->Set(countSelectSlider->Value()); });
    openCountText->Set(shown);
    openMaxText->Set(shown == 0 ? OpenMaxLowerLimit : shown);
    canOpen = shown > 0;
    // Only the colour changes here. A click still has to pass the test in Open, which names what
    // is short.
    uniqueDialog->GetCommonDialogButton(ButtonType::Normal1)->GetButton()->SetColor(canOpen);
}

void TownInventoryTreasureBoxDialogLayer::OnLayerAppearOnce()
{
    // The view is popped here because InitializeOnce only records the failure.
    if (!treasureBoxData)
        return PopView();
    // The grid lists the lottery rows of the box, even when the key was the item selected.
    const auto rows =
        Table<TreasureBoxLotteryData>().Where(&TreasureBoxLotteryData::BoxItemId, treasureBoxData->BoxItemId);
    gridScroll->Initialize();
    gridScroll->Bind<TreasureBoxCell>(Select(rows, [](const auto& row) { return TreasureBoxCellModel::Of(*row); }));
    uniqueDialog->Open();
    PauseUnveiling(true);
}

void TownInventoryTreasureBoxDialogLayer::Open()
{
    if (!canOpen) {
        // What is short is named: the keys while they do not open one box, else the box itself.
        const int named = keyCount < treasureBoxData->Quantity ? treasureBoxData->ItemId : treasureBoxData->BoxItemId;
        return ShowLocalizationFormatToast(this, cantOpenBoxMessageLocalizationKey,
                                           ToName(ItemType::consumable_item, named).value_or(""));
    }
    // Opening 2 boxes at 3 keys each sends the box's id with a quantity of 6. The keyless dialog
    // below sends the number of boxes itself.
    ItemOpenBoxRequest request;
    request.item_id = treasureBoxData->BoxItemId;
    // The server counts the keys that are used.
    request.quantity = countSelectSlider->Value() * treasureBoxData->Quantity;
    // Only hands the result to the dialogs that show it. The counts of this layer are refreshed
    // later, in OnLayerResumeFrom.
    QueueRequest(request, this, [this](const Ref<ItemOpenBoxResponse>& response) {
        ItemDialogUtility::StartGetFlow(response->updated_items, receivedDialogTitleLocalizationKey,
                                        receivedDialogBodyLocalizationKey, response->converted_items,
                                        convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey,
                                        response->opened_sub_unit_memorias);
    });
}

void TownInventoryTreasureBoxDialogLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    // Without a row there is nothing to recount, and the comparison below would dereference null.
    if (!treasureBoxData)
        return;
    // One more opening takes a box and a full set of keys: with 3 keys to a box, 2 keys left close
    // the dialog even if boxes remain.
    const bool isLeft = ToPossession(ItemType::consumable_item, treasureBoxData->BoxItemId) >= 1 &&
                        ToPossession(ItemType::consumable_item, treasureBoxData->ItemId) >= treasureBoxData->Quantity;
    if (!isLeft)
        return uniqueDialog->Close();
    Initialize();
    PauseUnveiling(true);
}

/// Opens boxes that need no key, up to a hundred at once, with what they hold by section.
class TownInventoryUnlockTreasureBoxDialogLayer final
    : public BoxCountDialogLayer<TownInventoryUnlockTreasureBoxDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void Open() override;

    // Held as a member because ShowSections binds the cells to this vector by reference; a local
    // one would be gone when the scroll fills a cell later.
    std::vector<UnlockTreasureBoxItemListModel> treasureBoxCellsData;
};

void TownInventoryUnlockTreasureBoxDialogLayer::InitializeOnce()
{
    WireDialog();
    SetupCount();
}

void TownInventoryUnlockTreasureBoxDialogLayer::OnLayerAppearOnce()
{
    // Filled before the binding, since the cell sizes are worked out from the sections at that
    // point.
    treasureBoxCellsData = UnlockTreasureBoxItemListModel::GetUnlockTreasureBoxItemList(SelectItemId());
    ShowSections(*gridScroll, *gridLayoutGroup, treasureBoxCellsData);
    uniqueDialog->Open();
    PauseUnveiling(true);
}

void TownInventoryUnlockTreasureBoxDialogLayer::Open()
{
    ItemOpenBoxRequest request;
    request.item_id = SelectItemId();
    request.quantity = slider->Value();
    QueueRequest(request, this, [this](const Ref<ItemOpenBoxResponse>& response) { ShowOpened(*response); });
}

// Sets up only the count again. The sections stay as OnLayerAppearOnce bound them, because they
// describe the box and not the stock.
void TownInventoryUnlockTreasureBoxDialogLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    if (Possession() < 1)
        return uniqueDialog->Close();
    SetupCount();
    PauseUnveiling(true);
}

} // namespace

REGISTER_COMPONENT(TownInventoryTreasureBoxDialogLayer);
REGISTER_COMPONENT(TownInventoryUnlockTreasureBoxDialogLayer);

} // namespace Orvel::Inventory
