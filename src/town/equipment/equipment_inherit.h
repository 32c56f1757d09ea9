#pragma once

#include "common/equipment/equipment_panel.h"
#include "common/equipment/equipment_tab_base.h"

namespace Orvel::Equipment {

/// What a destination looks like once a source has handed on what it lacks: the grow level, the aura points, or both.
class EquipmentInheritMergeModel {
public:
    EquipmentInheritMergeModel(Ref<EquipmentEquipment> sourceModel, Ref<EquipmentEquipment> destModel);

    /// A new record; the destination itself, with a log, for a pair that cannot inherit.
    Ref<EquipmentEquipment> Merge() const;
    bool IsInheritGrowLevel() const;
    bool IsInheritAuraStatus() const;

private:
    Ref<EquipmentEquipment> sourceModel;
    Ref<EquipmentEquipment> destModel;
};

/// The page of the equipment dialog that lists the pieces which may take over the shown piece's growth.
class InheritTab final : public EquipmentTabBase {
public:
    void InitializeOnce();
    void Setup(const EquipmentPanel::Parameter& parameter);
    void Refresh();

    /// Of the same kind, another piece, and free to take what the source has.
    static bool InheritableAsDestinationFilter(const EquipmentEquipment& candidate, const EquipmentEquipment& source);

private:
    OptionalHandle<GrowLevel> growLevel;
    OptionalHandle<AuraLevels> auraLevels;
    Handle<EquipmentSelector> selector;
    Handle<EngineObject> notInheritableStatus;
    Handle<EngineObject> inheritableStatusRoot;
    FIELDS_WITH_BASE(EquipmentTabBase, growLevel, auraLevels, selector, notInheritableStatus, inheritableStatusRoot)

    Ref<EquipmentEquipment> sourceModel;
    bool inheritableAsSource = false;
    bool isInitialized = false;
    std::optional<EquipmentPanel::Parameter> parameter;
};

} // namespace Orvel::Equipment
