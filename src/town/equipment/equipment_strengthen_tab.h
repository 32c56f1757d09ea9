#pragma once

#include "common/enhance/equipment_strengthen.h"
#include "common/equipment/equipment_tab_base.h"

namespace Orvel::Equipment {

/// The page of the equipment dialog that strengthens the piece by one level, or by as many as the stock pays for.
class EquipmentStrengthenTab final : public EquipmentTabBase {
public:
    void Setup(Ref<EquipmentEquipment> shown);
    void OnWake() override;

private:
    void SetupButtons();
    void OnClickStrengthen(const StrengthenButtonParameters& parameters);
    void Send(const StrengthenButtonParameters& parameters);

    Handle<StrengthenParameter> lvParameter;
    std::vector<Handle<StrengthenParameter>> parameters;
    Handle<StrengthenButton> singleButton;
    Handle<StrengthenButton> multipleButton;
    FIELDS_WITH_BASE(EquipmentTabBase, lvParameter, parameters, singleButton, multipleButton)

    Ref<EquipmentEquipment> equipment;
    bool isShortenMoneySingle = false;
};

} // namespace Orvel::Equipment
