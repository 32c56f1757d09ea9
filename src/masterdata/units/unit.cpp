/*
 * Registers the unit tables and resolves the rows that a unit refers to. Each link is fetched
 * through the row's own cache field, with the table search handed over as a callback.
 */
#include "masterdata/units/unit.h"

#include "base/log.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/character.h"

namespace Orvel {

MASTER_TABLE(MainUnit);
MASTER_TABLE(MainUnitGroup);
MASTER_TABLE(MainUnitChangeResource);
MASTER_TABLE(SubUnit);

Row<CharacterData> MainUnitData::Character() const
{
    return character.Get([this] { return Table<CharacterData>().FirstOrDefault(CharacterId); });
}

Row<MainUnitTypeSkillData> MainUnitData::UnitTypeSkill() const
{
    // The match is on type, not id, so main units of one type share the first fitting row.
    const auto skill = unitTypeSkill.Get(
        [this] { return Table<MainUnitTypeSkillData>().FirstWhere(&MainUnitTypeSkillData::UnitType, UnitType); });
    // The empty row is still returned after the log, so callers must test it.
    if (!skill)
        LogError("{0} has no unit_type ({1})", MainUnitTypeSkillData::TableName, UnitType);
    return skill;
}

Row<CharacterData> SubUnitData::Character() const
{
    return character.Get([this] { return Table<CharacterData>().FirstOrDefault(CharacterId); });
}

} // namespace Orvel
