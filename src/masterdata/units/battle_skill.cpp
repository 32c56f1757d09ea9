/*
 * Registers the skill tables and resolves the BattleSkillId of main and sub unit skills to the
 * skill and its first level.
 */
#include "masterdata/units/battle_skill.h"

#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(BattleSkill);
MASTER_TABLE(BattleSkillLevel);
MASTER_TABLE(BattleSkillEffect);
MASTER_TABLE(AdditionalSkill);
MASTER_TABLE(MainUnitSkill);
MASTER_TABLE(SubUnitSkill);
MASTER_TABLE(NpcUnitSkill);
MASTER_TABLE(MainUnitTypeSkill);
MASTER_TABLE(MainUnitTypeSkillSetting);

Row<BattleSkillData> MainUnitSkillData::BattleSkill() const
{
    return battleSkill.Lookup(BattleSkillId);
}

Row<BattleSkillLevelData> MainUnitSkillData::BattleSkillLevel() const
{
    // BattleSkillLevelData is keyed by its LookupId, so the skill's id is the right argument here,
    // not a level row's own Id.
    return battleSkillLevel.Get([this] { return Table<BattleSkillLevelData>().FirstOrDefault(BattleSkillId); });
}

Row<BattleSkillData> SubUnitSkillData::BattleSkill() const
{
    return battleSkill.Lookup(BattleSkillId);
}

Row<BattleSkillLevelData> SubUnitSkillData::BattleSkillLevel() const
{
    return battleSkillLevel.Lookup(BattleSkillId);
}

} // namespace Orvel
