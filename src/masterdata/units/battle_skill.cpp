#include "masterdata/units/battle_skill.h"

#include "masterdata/table_registry.h"
#include "network/apis/units/skill_records.h"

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
    const Row<BattleSkillLevelData> level = BattleSkillLevel();
    if (!level)
        return nullptr;
    const auto info = New<BattleSkillLevelInfo>();
    info->is_open = true;
    info->battle_skill_id = BattleSkillId;
    info->skill_level = level->ToLevel;
    info->need_added_level_count = level->MaxNeedAddedLevelCount;
    info->skill_effect_text = level->BaseSkillEffectText;
    return info;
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
