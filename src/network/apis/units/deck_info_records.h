/*
 * Holds decks that are looked at and not edited, each unit bundled with its equipment.
 * DeckPlayerDeckInfo gathers the main unit, its skills, the memorias and the sub units. The sub
 * units implement IDeckUnit, so code written for other decks can read them; the main unit has no
 * position here and does not.
 */
#pragma once

#include "base/log.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/deck_elements.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

struct UnitMainUnitAndEquipments {
    std::vector<Ref<EquipmentEquipment>> equipments;
    Ref<UnitPlayerMainUnit> unit;
    FIELDS(equipments, unit)
};

/// A member of another player's deck. It cannot be edited.
struct UnitSubUnitAndEquipments : IDeckUnit {
    std::vector<Ref<EquipmentEquipment>> equipments;
    int position = 0;
    Ref<SubUnitMemoriaSubUnitMemoria> sub_unit_memoria;
    Ref<UnitPlayerSubUnit> unit;
    FIELDS(equipments, position, sub_unit_memoria, unit)

    int Position() const override { return position; }
    // A missing unit and a record with id 0 give the same answer, so IsEmpty needs no null check
    // of its own.
    int UnitId() const override { return unit ? unit->UnitId() : UnitConstants::EmptyUnitId; }
    Ref<IPlayerUnit> PlayerUnit() const override { return unit; }
    bool IsEmpty() const override { return UnitId() == UnitConstants::EmptyUnitId; }
    // 0 when the member has no sub-unit memoria.
    int SubUnitMemoriaId() const override { return sub_unit_memoria ? sub_unit_memoria->sub_unit_memoria_id : 0; }
    void SetSubUnitMemoriaId(int) override
    {
        // The interface demands a setter, but a call here changes nothing and leaves only this log
        // entry.
        LogError("Orvel.UnitSubUnitAndEquipments does not support setting SubUnitMemoriaId; do not call it");
    }
};

/// The deck of another player or of an event's opponent, with all that its units wear.
struct DeckPlayerDeckInfo {
    Ref<UnitMainUnitAndEquipments> main_unit;
    std::vector<Ref<BattleSkillLevelInfo>> main_unit_battle_skills;
    std::vector<Ref<MemoriaMemoria>> memorias;
    std::vector<Ref<UnitSubUnitAndEquipments>> sub_units;
    FIELDS(main_unit, main_unit_battle_skills, memorias, sub_units)
};

} // namespace Orvel
