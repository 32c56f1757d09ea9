/*
 * Works out a held card's three main parameters and its skills once, in the constructor, and
 * answers the queries from those stored values. A later change to the record does not reach them.
 */
#include "common/cards/sub_unit_memoria_edit_model.h"

#include "base/containers/collections.h"
#include "common/cards/sub_unit_memoria_detail_model.h"
#include "network/apis/cards/sub_unit_memoria_records.h"

namespace Orvel {

// The base reads `record` before it is moved away, and Level then reads through
// PlayerSubUnitMemoria. Members are initialised in the order of their declaration, so that one
// must stay declared ahead of Level.
SubUnitMemoriaEditModel::SubUnitMemoriaEditModel(Ref<SubUnitMemoriaSubUnitMemoria> record)
    : BaseSubUnitMemoriaThumbnailModel(*record),
      PlayerSubUnitMemoria(std::move(record)),
      Level(PlayerSubUnitMemoria->level)
{
    const SubUnitMemoriaData& card = *SubUnitMemoria;
    strength = card.GetBaseParameterValue(UnitParameterType::strength, Level, AwakeningCount);
    agility = card.GetBaseParameterValue(UnitParameterType::agility, Level, AwakeningCount);
    intelligence = card.GetBaseParameterValue(UnitParameterType::intelligence, Level, AwakeningCount);
    // Built for no unit, because the member to test is only given later, to
    // IsActivatedExclusiveSkillEffect.
    skills = SubUnitMemoriaDetailModel::SkillsAt(card, AwakeningCount, nullptr);
}

bool SubUnitMemoriaEditModel::IsActivatedExclusiveSkillEffect(const Ref<IUnitPlayerSubUnit>& unit) const
{
    return Any(skills, [&](const SubUnitMemoriaSkillDetailModel& skill) {
        return skill.CheckActivatedExclusiveSkillEffect(unit);
    });
}

float SubUnitMemoriaEditModel::GetUnitMainParameterValue(UnitType unitType) const
{
    switch (unitType) {
    case UnitType::strength: return strength;
    case UnitType::agility: return agility;
    case UnitType::intelligence: return intelligence;
    }
    return 0;
}

} // namespace Orvel
