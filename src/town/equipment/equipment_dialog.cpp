/*
 * Hands one piece's parameter to whichever pages the layout holds, and tells which page is
 * showing. Setup may run again on each refresh: the one-time wiring of the pages happens on the
 * first call only, before any page is filled.
 */
#include "town/equipment/equipment_dialog.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"
#include "town/equipment/customize_tab.h"
#include "town/equipment/equipment_inherit.h"
#include "town/equipment/equipment_strengthen_tab.h"
#include "town/equipment/recycle_tab.h"

namespace Orvel::Equipment {

REGISTER_COMPONENT(EquipmentInformationTab);
REGISTER_COMPONENT(EquipmentDialog);

void EquipmentDialog::Setup(const EquipmentPanel::Parameter& parameter)
{
    if (!std::exchange(initializedOnce, true)) {
        // The pages lie in the order of the frame's tab buttons, and some kinds may have no page.
        for (int i = 0; i < Count(tabs); ++i) {
            tabs[i]->SetButtonIndex(i);
            tabs[i]->Initialize();
        }
        // This page has a one-time step of its own, which must come before its first Setup below.
        if (const auto inherit = GetTab<InheritTab>())
            inherit->InitializeOnce();
    }
    if (const auto information = GetTab<EquipmentInformationTab>())
        information->Setup(parameter);
    if (const auto strengthen = GetTab<EquipmentStrengthenTab>())
        strengthen->Setup(parameter.Model);
    if (const auto customize = GetTab<CustomizeTab>())
        customize->Setup(parameter.Model, parameter.ResetCustomizeTab, parameter.IgnoreCustomizeTab);
    if (const auto inherit = GetTab<InheritTab>())
        inherit->Setup(parameter);
    if (const auto recycle = GetTab<RecycleTab>())
        recycle->Setup(parameter);
}

// Asks the pages themselves, in layout order, instead of keeping an index. The result is empty
// when no page is active.
std::optional<EquipmentDialogTabType> EquipmentDialog::ActiveTabType() const
{
    for (const auto& tab : tabs)
        if (tab->IsActiveSelf())
            return tab->TabType();
    return std::nullopt;
}

} // namespace Orvel::Equipment
