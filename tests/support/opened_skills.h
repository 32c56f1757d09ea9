#pragma once

#include "base/containers/collections.h"
#include "base/json/json_value.h"
#include "masterdata/units/battle_skill.h"

#include <vector>

namespace Orvel {

/// The skills that a member of that look has opened at that breakthrough, as her skills page unlocks them: the rows
/// of the sub-unit skill table that it reaches, in the order of the breakthroughs that open them.
inline std::vector<int64_t> OpenedSkills(int avatarId, int breakthrough)
{
    const std::vector<Row<SubUnitSkillData>> opened = Table<SubUnitSkillData>().Where([&](const SubUnitSkillData& row) {
        return row.SubUnitAvatarId == avatarId && row.BreakthroughCount <= breakthrough;
    });
    std::vector<int64_t> ids;
    for (const Row<SubUnitSkillData>& row :
         OrderBy(opened, [](const Row<SubUnitSkillData>& skill) { return skill->BreakthroughCount; }))
        ids.push_back(row->BattleSkillId);
    return ids;
}

/// The skills that a unit of a battle's log fights with.
inline std::vector<int64_t> FieldedSkills(const JsonValue& unit)
{
    std::vector<int64_t> ids;
    for (const JsonValue& skill : unit["battle_skills"].Items())
        ids.push_back(skill["battle_skill_id"].Long());
    return ids;
}

} // namespace Orvel
