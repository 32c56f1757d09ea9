/*
 * Answers whether a unit can cause a ticked battle state or state effect, from sets of ids worked
 * out up front. The constructor walks the skill tables and fills the sets, by unit type for main
 * units and by avatar for sub units, and the Enable methods then only intersect them with the
 * caller's ids. Four indexes over the master tables are built on first use and kept in mutable
 * members, which is how const methods can fill them. The constructor itself already uses three of
 * these through GetStateId and AddSubUnitPassives.
 */
#include "town/member/battle_state_filter.h"

#include "base/containers/collections.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"

namespace Orvel {
namespace {

// GetStateId reads the first parameter of an effect as a state entity id, so a type belongs here
// only if its parameter has that meaning.
constexpr std::array AddStateBattleSkillEffectFilterTargets{BattleSkillEffectType::add_state,
                                                            BattleSkillEffectType::add_state_by_assigned_variable};

// One and the same id has to be both granted and ticked. With ids {3, 7}, granted {7, 9} and ticks
// {3}, the answer is false, since 3 is not granted and 7 is not ticked; ticking 7 makes it true. A
// null set, from a key that Find did not know, grants nothing.
bool AnyGranted(const std::vector<int>& ids, const std::set<int>* granted, const std::vector<int>& enableFilters)
{
    return granted && Any(ids, [&](int id) { return granted->contains(id) && Contains(enableFilters, id); });
}

const std::set<int>* Find(const std::map<int, std::set<int>>& sets, int key)
{
    const auto found = sets.find(key);
    return found == sets.end() ? nullptr : &found->second;
}

} // namespace

BattleStateFilter::BattleStateFilter(const std::vector<int>& avatarIds)
{
    // The main units do not depend on `avatarIds`, so an empty list still gets these three
    // entries.
    for (const UnitType unitType : {UnitType::strength, UnitType::agility, UnitType::intelligence}) {
        auto& states = mainUnitAvatarIdToBattleSkillStateIds[ToInt(unitType)];
        for (const auto& skill : Table<MainUnitSkillData>().Where(&MainUnitSkillData::UnitType, unitType)) {
            if (const auto level = skill->BattleSkillLevel())
                for (const int stateId : GetStateId(level->Id))
                    states.insert(stateId);
        }
    }
    for (const int avatarId : avatarIds) {
        // Indexing creates the entry even when the avatar has no skills, so a listed avatar has an
        // empty set and an unlisted one has none.
        auto& states = subUnitAvatarIdToBattleSkillStateIds[avatarId];
        for (const auto& skill : Table<SubUnitSkillData>().Where(&SubUnitSkillData::SubUnitAvatarId, avatarId)) {
            if (const auto level = skill->BattleSkillLevel())
                for (const int stateId : GetStateId(level->Id))
                    states.insert(stateId);
        }
    }
    for (const int avatarId : avatarIds)
        AddSubUnitPassives(avatarId);
}

// Records three things for each passive skill of the avatar: its id, the states it adds directly,
// and the states added by a battle skill that it triggers. The last go into the same set that the
// constructor filled from her ordinary skills, which works in either order because both only
// insert.
void BattleStateFilter::AddSubUnitPassives(int avatarId)
{
    auto& passiveSkillIds = subUnitAvatarIdToPassiveSkillIds[avatarId];
    auto& passiveStates = subUnitAvatarIdToPassiveSkillStateIds[avatarId];
    auto& battleSkillStates = subUnitAvatarIdToBattleSkillStateIds[avatarId];
    const auto& addStateEffects = StateEntityIdToAddStatePassiveSkillEffects();
    for (const auto& row : Table<PassiveSkillAvatarData>().Where(&PassiveSkillAvatarData::AvatarId, avatarId)) {
        // Effects name a state entity, while filters ask for its StateId, so the entity rows are
        // walked to turn one into the other. Several entities may share a StateId, and the set
        // keeps it once.
        for (const BattleUnitStateEntityData& entity : Table<BattleUnitStateEntityData>()) {
            const auto effects = addStateEffects.find(entity.Id);
            if (effects != addStateEffects.end() &&
                AnyEquals(effects->second, &PassiveSkillEffectData::PassiveSkillId, row->PassiveSkillId))
                passiveStates.insert(entity.StateId);
        }
        for (const auto& effect :
             Table<PassiveSkillEffectData>().Where(&PassiveSkillEffectData::PassiveSkillId, row->PassiveSkillId)) {
            if (effect->PassiveLogicType() != PassiveLogicType::add_state_effect)
                continue;
            // Zero stands for no skill, so the larger id picks whichever of the two is set: 0 and
            // 50 give 50, and 0 and 0 skip the effect.
            const int usedSkillId =
                std::max(effect->GetBattleSkillIdByBeforeUnitActionSkill(), effect->GetBattleSkillIdByDeadUnitSkill());
            if (usedSkillId == 0)
                continue;
            // All levels of the triggered skill count, whereas the constructor takes the one level
            // that each ordinary skill row gives.
            for (const auto& level :
                 Table<BattleSkillLevelData>().Where(&BattleSkillLevelData::BattleSkillId, int64_t{usedSkillId}))
                for (const int stateId : GetStateId(level->Id))
                    battleSkillStates.insert(stateId);
        }
        // Kept for passives of every logic type; EnableAddStateEffectPassiveSkill narrows them
        // down through its own index.
        passiveSkillIds.insert(row->PassiveSkillId);
    }
}

const BattleStateFilter::Settings& BattleStateFilter::FilterCategoryToBattleStateFilterSetting() const
{
    // Built on the first call and returned by reference from then on, so the reference is good for
    // as long as this filter lives.
    if (!filterCategoryToBattleStateFilterSetting) {
        auto& settings = filterCategoryToBattleStateFilterSetting.emplace();
        for (const auto& row : Table<BattleStateFilterSettingData>().All())
            settings[row->FilterCategory].push_back(row);
    }
    return *filterCategoryToBattleStateFilterSetting;
}

const std::map<int64_t, Rows<BattleSkillEffectData>>&
BattleStateFilter::BattleSkillLevelIdToAddStateBattleSkillEffects() const
{
    if (!battleSkillLevelIdToAddStateBattleSkillEffects) {
        auto& effects = battleSkillLevelIdToAddStateBattleSkillEffects.emplace();
        for (const auto& effect : Table<BattleSkillEffectData>().All())
            if (Contains(AddStateBattleSkillEffectFilterTargets, effect->EffectType))
                effects[effect->BattleSkillLevelId].push_back(effect);
    }
    return *battleSkillLevelIdToAddStateBattleSkillEffects;
}

const std::map<int, Rows<PassiveSkillEffectData>>& BattleStateFilter::StateEntityIdToAddStatePassiveSkillEffects() const
{
    // Keyed by state entity id, not by StateId; AddSubUnitPassives looks it up with the id of the
    // entity row.
    if (!stateEntityIdToAddStatePassiveSkillEffects) {
        auto& effects = stateEntityIdToAddStatePassiveSkillEffects.emplace();
        for (const auto& effect : Table<PassiveSkillEffectData>().All())
            if (effect->PassiveLogicType() == PassiveLogicType::add_state)
                effects[effect->GetStateEntityId()].push_back(effect);
    }
    return *stateEntityIdToAddStatePassiveSkillEffects;
}

const std::map<int, Rows<PassiveSkillEffectData>>&
BattleStateFilter::EffectTypeIdToAddStateEffectPassiveSkillEffects() const
{
    if (!effectTypeIdToAddStateEffectPassiveSkillEffects) {
        auto& effects = effectTypeIdToAddStateEffectPassiveSkillEffects.emplace();
        for (const auto& effect : Table<PassiveSkillEffectData>().All())
            if (effect->PassiveLogicType() == PassiveLogicType::add_state_effect)
                effects[effect->GetEffectTypeId()].push_back(effect);
    }
    return *effectTypeIdToAddStateEffectPassiveSkillEffects;
}

std::vector<int> BattleStateFilter::GetStateId(int64_t battleSkillLevelId) const
{
    const auto& byLevel = BattleSkillLevelIdToAddStateBattleSkillEffects();
    const auto effects = byLevel.find(battleSkillLevelId);
    // A level whose effects add no state has no entry in the index, which is an ordinary case and
    // is not logged.
    if (effects == byLevel.end())
        return {};
    std::vector<int> stateIds;
    // An effect that names an unknown state entity is logged and left out, and the others still
    // count.
    for (const auto& effect : effects->second)
        if (const auto entity = Table<BattleUnitStateEntityData>().FirstOrDefaultWithErrorLog(effect->EffectTypeParam1))
            stateIds.push_back(entity->StateId);
    return stateIds;
}

bool BattleStateFilter::EnableStateId(int avatarId, bool isMainUnit, UnitType unitType,
                                      const std::vector<int>& stateIds, const std::vector<int>& enableFilters) const
{
    // A main unit is looked up by type and her `avatarId` is ignored; for a sub unit it is
    // `unitType` that is ignored.
    if (isMainUnit)
        return AnyGranted(stateIds, Find(mainUnitAvatarIdToBattleSkillStateIds, ToInt(unitType)), enableFilters);
    return AnyGranted(stateIds, Find(subUnitAvatarIdToBattleSkillStateIds, avatarId), enableFilters) ||
           AnyGranted(stateIds, Find(subUnitAvatarIdToPassiveSkillStateIds, avatarId), enableFilters);
}

bool BattleStateFilter::EnableAddStateEffectPassiveSkill(int avatarId, bool isMainUnit,
                                                         const std::vector<int>& effectTypeIds,
                                                         const std::vector<int>& enableFilters) const
{
    if (isMainUnit || effectTypeIds.empty())
        return false;
    // An avatar that was not given to the constructor has no entry here, and so matches nothing.
    const std::set<int>* passiveSkillIds = Find(subUnitAvatarIdToPassiveSkillIds, avatarId);
    if (!passiveSkillIds)
        return false;
    const auto& byEffectType = EffectTypeIdToAddStateEffectPassiveSkillEffects();
    // The effect type has to be ticked, and one of the passives that add it has to be among the
    // avatar's. Ticks for other effect types do not help.
    return Any(effectTypeIds, [&](int effectTypeId) {
        const auto effects = byEffectType.find(effectTypeId);
        return Contains(enableFilters, effectTypeId) && effects != byEffectType.end() &&
               Any(effects->second, [&](const Row<PassiveSkillEffectData>& effect) {
                   return passiveSkillIds->contains(effect->PassiveSkillId);
               });
    });
}

} // namespace Orvel
