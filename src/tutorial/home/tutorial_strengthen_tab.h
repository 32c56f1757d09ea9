/*
 * Declares a strengthen tab that shows one piece at a time and offers a single-level button beside
 * a disabled multiple one. The owning dialog calls Setup again whenever the piece changes.
 */
#pragma once

#include "common/enhance/equipment_strengthen.h"
#include "common/equipment/equipment_tab_base.h"

namespace Orvel {

struct EquipmentEquipment;

/// The strengthen tab of the tutorial's equipment dialog: one level at a time, and nothing else to choose.
class TutorialStrengthenTab final : public EquipmentTabBase {
public:
    static constexpr int SingleStrengthenCount = 1;

    // Needs a piece that is not null; the dialog hides the tab when it has none.
    void Setup(Ref<EquipmentEquipment> shown);
    // Works on the piece last given to Setup, so it must not be called before that.
    EquipmentMultiStrengthenModel CreateMultiStrengthenModel(int strengthenCount,
                                                             bool isForceCalculateToGrowLebel) const;

    static Row<ConsumableItemData> StoneItem() { return ConsumableItemHelper::StoneItem(); }
    static Row<ConsumableItemData> CrystalItem() { return ConsumableItemHelper::CrystalItem(); }

private:
    void SetupParameters();
    void SetupButtons();

    Handle<StrengthenParameter> lvParameter;
    std::vector<Handle<StrengthenParameter>> parameters;
    Handle<StrengthenButton> singleButton;
    Handle<StrengthenButton> multipleButton;
    // The piece is left out of this list, as Setup supplies it.
    FIELDS_WITH_BASE(EquipmentTabBase, lvParameter, parameters, singleButton, multipleButton)

    Ref<EquipmentEquipment> equipment;
};

} // namespace Orvel
