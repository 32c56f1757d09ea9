#include "town/equipment/equipment_dialog.h"

#include "engine/scene/component_registry.h"
#include "town/equipment/equipment_inherit.h"

namespace Orvel::Equipment {

REGISTER_COMPONENT(EquipmentInformationTab);
REGISTER_COMPONENT(EquipmentDialog);

void EquipmentDialog::Setup(const EquipmentPanel::Parameter& parameter)
{
    if (!std::exchange(initializedOnce, true)) {
        for (const auto& tab : tabs)
            tab->Initialize();
        if (const auto inherit = GetTab<InheritTab>())
            inherit->InitializeOnce();
    }
    if (const auto information = GetTab<EquipmentInformationTab>())
        information->Setup(parameter);
    // TODO(equipment): the strengthen and customise pages are set up here from the same piece.
    if (const auto inherit = GetTab<InheritTab>())
        inherit->Setup(parameter);
    // TODO(equipment): the recycle page is set up here from the same piece.
}

std::optional<EquipmentDialogTabType> EquipmentDialog::ActiveTabType() const
{
    for (const auto& tab : tabs)
        if (tab->IsActiveSelf())
            return tab->TabType();
    return std::nullopt;
}

} // namespace Orvel::Equipment
