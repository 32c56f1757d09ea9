#pragma once

#include "common/equipment/equipment_panel.h"
#include "common/equipment/equipment_tab_base.h"

namespace Orvel::Equipment {

/// The first page of the equipment dialog: the piece's panel.
class EquipmentInformationTab final : public EquipmentTabBase {
public:
    void Setup(const EquipmentPanel::Parameter& parameter) { panel->Setup(parameter); }

private:
    Handle<EquipmentPanel> panel;
    FIELDS_WITH_BASE(EquipmentTabBase, panel)
};

/// The pages of the equipment dialog, all filled from one piece on every refresh, one shown at a time.
class EquipmentDialog final : public Component {
public:
    void Setup(const EquipmentPanel::Parameter& parameter);

    /// The first page of that kind; empty where the layout has none.
    template <class T>
    Handle<T> GetTab() const
    {
        for (const auto& tab : tabs)
            if (const auto typed = tab.template As<T>())
                return typed;
        return {};
    }

    /// The kind of the first page that is shown.
    std::optional<EquipmentDialogTabType> ActiveTabType() const;

private:
    std::vector<Handle<EquipmentTabBase>> tabs;
    FIELDS(tabs)

    bool initializedOnce = false;
};

} // namespace Orvel::Equipment
