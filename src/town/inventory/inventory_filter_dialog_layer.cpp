#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_panel.h"
#include "common/widgets/lists/memoria_filter_dialog.h"
#include "engine/scene/component_registry.h"
#include "town/inventory/inventory_filter.h"
#include "town/inventory/inventory_filter_dialog_properties.h"
#include "town/inventory/inventory_messages.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Inventory {
namespace {

/// Where the player ticks what the equipment or the item tab shows. The count follows the boxes as they are ticked;
/// only applying keeps them.
class TownInventoryFilterDialogLayer final : public ViewLayerOf<TownInventoryFilterDialogProperties> {
    void OnLayerAppearOnce() override;
    void SetPossessionText(const FilterData& filter);

    bool IsEquipment() const { return GetProperties()->TabType() == InventoryTabType::Equipment; }

    Handle<CommonFilterList> equipmentFilterList;
    Handle<CommonFilterList> itemFilterList;
    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> equipmentPossessionText;
    Handle<UILocalizationText> itemPossessionText;
    float equipmentDialogHeight = 370;
    float itemDialogHeight = 174;
    FIELDS(equipmentFilterList, itemFilterList, dialog, equipmentPossessionText, itemPossessionText,
           equipmentDialogHeight, itemDialogHeight)

    Ref<TownInventoryFilterDialogProperties> exitProperties;
};

void TownInventoryFilterDialogLayer::OnLayerAppearOnce()
{
    equipmentFilterList->GetObject()->SetActive(false);
    itemFilterList->GetObject()->SetActive(false);
    const Handle<CommonFilterList> chosen = IsEquipment() ? equipmentFilterList : itemFilterList;
    chosen->GetObject()->SetActive(true);
    equipmentPossessionText->GetObject()->SetActive(IsEquipment());
    itemPossessionText->GetObject()->SetActive(!IsEquipment());

    WireFilterDialog(
        this, chosen, dialog, FilterKey(GetProperties()->TabType()),
        [this](const FilterData& filter) { SetPossessionText(filter); },
        [this](bool isChanged) {
            exitProperties = New<TownInventoryFilterDialogProperties>();
            exitProperties->SetIsChanged(isChanged);
        });
    dialog->OnClosed().Subscribe(this, [this] { Director().Pop(exitProperties); });
    CommonUniqueDialog::Parameters parameters = dialog->CurrentParameters();
    parameters.ResizeHeight = IsEquipment() ? equipmentDialogHeight : itemDialogHeight;
    dialog->Open(parameters);
}

void TownInventoryFilterDialogLayer::SetPossessionText(const FilterData& filter)
{
    const auto& arguments = *GetProperties();
    if (IsEquipment()) {
        const int shown = Count(InventoryFilterManager::ExecuteFilter(arguments.EquipmentModels, filter));
        equipmentPossessionText->Format(shown, Count(arguments.EquipmentModels));
    } else if (arguments.TabType() == InventoryTabType::Item) {
        const int shown = Count(InventoryFilterManager::ExecuteFilter(arguments.ItemModels, filter));
        itemPossessionText->Format(shown, Count(arguments.ItemModels));
    }
}

} // namespace

REGISTER_COMPONENT(TownInventoryFilterDialogLayer);

} // namespace Orvel::Inventory
