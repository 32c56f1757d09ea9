#include "town/equipment/equipment_dialog.h"

#include "engine/scene/component_registry.h"

namespace Orvel::Equipment {

REGISTER_COMPONENT(EquipmentInformationTab);
REGISTER_COMPONENT(EquipmentDialog);

void EquipmentDialog::Setup(const EquipmentPanel::Parameter& parameter)
{
    if (!std::exchange(initializedOnce, true)) {
        for (const auto& tab : tabs)
            tab->Initialize();
    }
    if (const auto information = GetTab<EquipmentInformationTab>())
        information->Setup(parameter);
    // TODO(equipment): the strengthen, customise, inherit and recycle pages are set up here from the same piece.
}

std::optional<EquipmentDialogTabType> EquipmentDialog::ActiveTabType() const
{
    for (const auto& tab : tabs)
        if (tab->IsActiveSelf())
            return tab->TabType();
    return std::nullopt;
}

} // namespace Orvel::Equipment
