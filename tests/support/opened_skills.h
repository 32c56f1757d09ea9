#pragma once

#include "base/containers/collections.h"
#include "base/json/json_value.h"
#include "masterdata/units/battle_skill.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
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

/// Expects each skill of a unit of a battle's log at the level and the SP of its first row of the level table, where
/// every member's skill and every skill of a unit that no record tells of stands.
inline void ExpectAtTheirFirstLevels(const JsonValue& unit)
{
    for (const JsonValue& skill : unit["battle_skills"].Items()) {
        const Row<BattleSkillLevelData> level =
            Table<BattleSkillLevelData>().FirstOrDefault(skill["battle_skill_id"].Long());
        ASSERT_TRUE(level) << skill.ToJson();
        EXPECT_EQ(skill["skill_level"].Int(), level->ToLevel) << unit.ToJson();
        EXPECT_EQ(skill["sp"].Int(), level->MaxSp) << unit.ToJson();
    }
}

/// The SP that each skill of a deck's units costs, as a battle's log fields them: by the unit's uuid, then the skill.
using SkillCosts = std::map<std::string, std::map<int64_t, int>>;

inline SkillCosts CostsOf(const JsonValue& deck)
{
    SkillCosts costs;
    for (const char* line : {"forward_units", "reserve_units"})
        for (const JsonValue& unit : deck[line].Items())
            for (const JsonValue& skill : unit["battle_skills"].Items())
                costs[unit["uuid"].String()][skill["battle_skill_id"].Long()] = skill["sp"].Int();
    return costs;
}

/// Expects every skill that a unit of `costs` uses in the battle's log to spend what it costs her, and answers how many
/// such uses the log holds.
inline int ExpectEveryUseSpendsItsCost(const JsonValue& battle, const SkillCosts& costs)
{
    constexpr int UseSkill = 4;
    int used = 0;
    for (const JsonValue& turn : battle["turn_logs"].Items())
        for (const JsonValue& action : turn["action_logs"].Items())
            for (const JsonValue& effect : action["effect_logs"].Items()) {
                const auto unit = costs.find(effect["unit_uuid"].String());
                if (effect["effect_type"].Int() != UseSkill || unit == costs.end())
                    continue;
                const auto skill = unit->second.find(effect["skill_id"].Long());
                EXPECT_NE(skill, unit->second.end()) << "a skill that she does not field: " << effect.ToJson();
                if (skill != unit->second.end())
                    EXPECT_EQ(effect["before_sp"].Int() - effect["after_sp"].Int(), skill->second) << effect.ToJson();
                ++used;
            }
    return used;
}

} // namespace Orvel
