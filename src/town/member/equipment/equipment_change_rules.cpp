/*
 * Holds the choices behind the equipment change dialog as functions without state: which pieces
 * are offered, whether growth can pass on, what the right panel shows and what is sent.
 * DestPanelParameter() relies on the same Inheritable() test that the dialog uses for its
 * question, so the preview and the question agree.
 */
#include "town/member/equipment/equipment_change_rules.h"

#include "base/containers/collections.h"
#include "town/member/equipment_change_properties.h"

namespace Orvel::EquipmentChange {

EquipmentList Candidates(const EquipmentList& owned, EquipableUnitType equipableUnitType, EquipmentType equipmentType,
                         int selectedPlayerEquipmentId)
{
    const auto candidates = Where(owned, [&](const Ref<EquipmentEquipment>& piece) {
        return piece->IsEquipable(equipableUnitType, equipmentType, selectedPlayerEquipmentId);
    });
    // Each key counts only when those before it tie. Of pieces at grow levels 10, 8 and 10, the
    // two at 10 lead and their aura decides between them.
    return OrderBy(candidates, Descending(&EquipmentEquipment::grow_level),
                   Descending([](const Ref<EquipmentEquipment>& piece) { return ToInt(piece->AuraEffectColorType()); }),
                   Descending([](const Ref<EquipmentEquipment>& piece) { return piece->ScoreAtMinGrowLevel(); }),
                   Descending(&EquipmentEquipment::player_equipment_id));
}

bool Inheritable(const Ref<EquipmentEquipment>& source, const EquipmentEquipment& dest)
{
    // The blank check must stay first, since the other two tests dereference the source.
    return source && source->InheritableAsSource() && dest.InheritableAsDestination(*source);
}

EquipmentPanel::Parameter DestPanelParameter(const Ref<EquipmentEquipment>& source, const Ref<EquipmentEquipment>& dest,
                                             int equipmentTargetUnitId)
{
    // `source` may be dereferenced in the first branch because Inheritable() has ruled out a blank
    // one. With a source at level 30 and `dest` at 5 the piece is shown at 30 with the flag true;
    // at equal levels the flag is false.
    auto parameter = Inheritable(source, *dest)
                         ? EquipmentPanel::Parameter(dest, dest->grow_level != source->grow_level, source->grow_level,
                                                     equipmentTargetUnitId)
                         : EquipmentPanel::Parameter(dest, true, equipmentTargetUnitId);
    if (parameter.EquipmentSetParameter)
        parameter.EquipmentSetParameter->SetCountValue = 0;
    parameter.BasicStatusParameter.ShowAfterGrowLevelMessage = true;
    return parameter;
}

UnitEquipmentSetRequest SetRequest(const TownMemberEquipmentChangeDialogProperties& arguments,
                                   int destPlayerEquipmentId, bool isInherit)
{
    UnitEquipmentSetRequest request;
    request.is_main_unit = arguments.IsMainUnit();
    request.unit_id = arguments.EquipmentTargetUnitId();
    request.is_inheritance = isInherit;
    // Here "source" is the piece now in the slot, or EmptyId for an empty slot, and "dest" is the
    // piece going in.
    request.source_player_equipment_id = arguments.SelectedPlayerEquipmentId();
    request.dest_player_equipment_id = destPlayerEquipmentId;
    return request;
}

} // namespace Orvel::EquipmentChange
