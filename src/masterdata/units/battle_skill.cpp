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
    return battleSkillLevel.Get([this] { return Table<BattleSkillLevelData>().FirstOrDefault(BattleSkillId); });
}

Ref<BattleSkillLevelInfo> MainUnitSkillData::ToSkillLevel() const
{
    // TODO(entities): unless `BattleSkillLevel()` is empty, answer a new record with `is_open` true, `battle_skill_id`
    // = BattleSkillId, and from the level `skill_level` = ToLevel, `need_added_level_count` = MaxNeedAddedLevelCount
    // and `skill_effect_text` = BaseSkillEffectText.
    return nullptr;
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
