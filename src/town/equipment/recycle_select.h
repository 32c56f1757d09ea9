#pragma once

#include "common/equipment/equipment_panel.h"
#include "common/widgets/lists/toggle_cell_selector.h"
#include "town/equipment/recycle_selection.h"

namespace Orvel {
class ColorAmount;
class CommonEquipmentThumbnail;
class CommonItemThumbnail;
class NameShort;
class Text;
class UILocalizationText;
} // namespace Orvel

namespace Orvel {
class AuraExps;
} // namespace Orvel

namespace Orvel::Equipment {

/// A consumable item in short: its picture, name and category, description and the aura points that it gives.
class ItemInformation final : public Component {
public:
    void Setup(const ConsumableItem& item);

private:
    Handle<CommonItemThumbnail> thumbnail;
    Handle<NameShort> nameShort;
    Handle<AuraExps> auraExps;
    Handle<Text> description;
    FIELDS(thumbnail, nameShort, auraExps, description)
};

/// The tapped piece of the material list, with the points that it would give.
class RecycleSelectEquipmentInformation final : public Component {
public:
    void Setup(const EquipmentPanel::Parameter& parameter);

private:
    Handle<EquipmentPanel> equipmentPanel;
    Handle<AuraExps> addAuraExps;
    FIELDS(equipmentPanel, addAuraExps)
};

/// A cell of the material list: a unit of an aura item, or an aura piece. A tap ticks it or takes the tick off.
class RecycleSelectorThumbnail final : public SelectorToggleCell {
public:
    struct CellModel : ToggleCellModel {
        Ref<EquipmentEquipment> Equipment;
        Ref<ConsumableItem> Item;

        bool IsEquipment() const { return Equipment != nullptr; }
        bool IsItem() const { return Item != nullptr; }
        /// Whether the choice may still take it: a piece with both auras needs both open.
        bool IsSelectable(bool canSelectableAce, bool canSelectableLegend) const;
    };

    void OnWake() override;
    void OnUpdateModel(Ref<ToggleCellModel> model, Ref<ToggleCellSelector::Parameters> parameters) override;
    void SetColor(bool isOnColor) override;

private:
    Handle<UILocalizationText> lvText;
    Handle<CommonEquipmentThumbnail> equipmentThumbnail;
    Handle<CommonItemThumbnail> itemThumbnail;
    Handle<ColorAmount> equipmentThumbnailColorAmount;
    Handle<ColorAmount> itemThumbnailColorAmount;
    Handle<EngineObject> equipmentThumbnailOverlay;
    FIELDS_WITH_BASE(SelectorToggleCell, lvText, equipmentThumbnail, itemThumbnail, equipmentThumbnailColorAmount,
                     itemThumbnailColorAmount, equipmentThumbnailOverlay)

    int playerEquipmentId = 0;
};

/// What the material list is set up with: the cells, and a choice of its own that follows the ticked cells.
struct RecycleCellSelectorParameters final : ToggleCellSelector::Parameters {
    RecycleCellSelectorParameters(std::vector<Ref<ToggleCellModel>> cells, int maxSelectableCount,
                                  Ref<EquipmentEquipment> destination)
        : Parameters(std::move(cells), maxSelectableCount),
          SelectionModel(New<EquipmentAbsorptionSelectionModel>(std::move(destination)))
    {
    }

    void CheckSelectableMax() override;
    bool CanSelectableAce() const { return SelectionModel->CanAddAce(); }
    bool CanSelectableLegend() const { return SelectionModel->CanAddLegend(); }

    Ref<EquipmentAbsorptionSelectionModel> SelectionModel;
};

/// The cells of the material list for a destination, ticked where the ids say: items first, a cell a unit held.
std::vector<Ref<ToggleCellModel>> RecycleSelectCells(const EquipmentAbsorptionSelectionModel& destination,
                                                     std::vector<int> selectedItemIds,
                                                     const std::vector<int>& selectedPlayerEquipmentIds);

} // namespace Orvel::Equipment
