#pragma once

#include "base/json/fields.h"
#include "masterdata/table.h"
#include "masterdata/units/battle_state.h"
#include "masterdata/units/unit_types.h"

#include <map>
#include <set>

namespace Orvel {

struct BattleSkillEffectData;
struct PassiveSkillEffectData;

/// Which battle states the members of one list can put on units through their skills, so that a member filter can ask
/// it of each of them. It is built once for the list's avatars, and every question is a few look-ups.
class BattleStateFilter {
public:
    using Settings = std::map<FilterCategory, Rows<BattleStateFilterSettingData>>;

    /// The sub-unit avatars of the list, each once. The main units of every type are always known.
    explicit BattleStateFilter(const std::vector<int>& avatarIds);

    /// Every setting row of each category, in table order, whether it has started or not.
    const Settings& FilterCategoryToBattleStateFilterSetting() const;

    /// Some state of `stateIds` is both ticked and granted: a main unit by her type, a sub unit by her avatar's skills.
    bool EnableStateId(int avatarId, bool isMainUnit, UnitType unitType, const std::vector<int>& stateIds,
                       const std::vector<int>& enableFilters) const;
    /// Some effect type of `effectTypeIds` is both ticked and added by one of the avatar's passive skills.
    bool EnableAddStateEffectPassiveSkill(int avatarId, bool isMainUnit, const std::vector<int>& effectTypeIds,
                                          const std::vector<int>& enableFilters) const;

    /// The states that one level of a battle skill adds, in order and with repeats.
    std::vector<int> GetStateId(int64_t battleSkillLevelId) const;

private:
    using IdSets = std::map<int, std::set<int>>;

    void AddSubUnitPassives(int avatarId);
    const std::map<int64_t, Rows<BattleSkillEffectData>>& BattleSkillLevelIdToAddStateBattleSkillEffects() const;
    const std::map<int, Rows<PassiveSkillEffectData>>& StateEntityIdToAddStatePassiveSkillEffects() const;
    const std::map<int, Rows<PassiveSkillEffectData>>& EffectTypeIdToAddStateEffectPassiveSkillEffects() const;

    IdSets subUnitAvatarIdToPassiveSkillIds;
    /// By unit type, since every main unit of a type has the same skills.
    IdSets mainUnitAvatarIdToBattleSkillStateIds;
    /// With the skills that her special passives use.
    IdSets subUnitAvatarIdToBattleSkillStateIds;
    IdSets subUnitAvatarIdToPassiveSkillStateIds;

    mutable std::optional<Settings> filterCategoryToBattleStateFilterSetting;
    mutable std::optional<std::map<int64_t, Rows<BattleSkillEffectData>>>
        battleSkillLevelIdToAddStateBattleSkillEffects;
    mutable std::optional<std::map<int, Rows<PassiveSkillEffectData>>> stateEntityIdToAddStatePassiveSkillEffects;
    mutable std::optional<std::map<int, Rows<PassiveSkillEffectData>>> effectTypeIdToAddStateEffectPassiveSkillEffects;
};

} // namespace Orvel
