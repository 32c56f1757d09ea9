/*
 * Builds what a memoria card's detail view shows, starting either from the master row alone or
 * from the player's record. Both constructors settle the card, level and unit first and then call
 * Initialize, which derives the texts, parameters and skills from them. Nothing is recalculated on
 * its own: whoever changes Level, AwakeningCount or EquippedUnit afterwards has to call Initialize
 * again, as SetupMaxDisplay does.
 */
#include "common/cards/sub_unit_memoria_detail_model.h"

#include "base/containers/collections.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

SubUnitMemoriaDetailModel::SubUnitMemoriaDetailModel(Row<SubUnitMemoriaData> row, Ref<IUnitPlayerSubUnit> equippedUnit)
    : BaseSubUnitMemoriaThumbnailModel(std::move(row)), EquippedUnit(std::move(equippedUnit))
{
    Initialize();
}

SubUnitMemoriaDetailModel::SubUnitMemoriaDetailModel(const SubUnitMemoriaSubUnitMemoria& record,
                                                     Ref<IUnitPlayerSubUnit> equippedUnit)
    : BaseSubUnitMemoriaThumbnailModel(record),
      EquippedUnit(std::move(equippedUnit)),
      Level(record.level),
      FragmentQuantity(record.fragment_quantity)
{
    IsOpen = true;
    Initialize();
}

// Static, so that a card can be weighed without building a whole detail model. `unit` may be empty
// and is handed on to each skill model as it is.
std::vector<SubUnitMemoriaSkillDetailModel> SubUnitMemoriaDetailModel::SkillsAt(const SubUnitMemoriaData& card,
                                                                                int awakeningCount,
                                                                                const Ref<IUnitPlayerSubUnit>& unit)
{
    std::vector<SubUnitMemoriaSkillDetailModel> skills;
    for (const auto& [group, skill] : card.GetSkills(awakeningCount))
        skills.emplace_back(skill, group, awakeningCount, unit);
    return skills;
}

void SubUnitMemoriaDetailModel::Initialize()
{
    const SubUnitMemoriaData& card = *SubUnitMemoria;
    // The card must have a battle parameter, since its type and text are read unconditionally.
    const auto battleParameter = card.BattleParameter();
    BaseParameterTitle = ToName(battleParameter->ParameterType);
    BaseParameterText = battleParameter->GetValueText(Level, AwakeningCount);
    Strength = card.GetBaseParameterValue(UnitParameterType::strength, Level, AwakeningCount);
    Agility = card.GetBaseParameterValue(UnitParameterType::agility, Level, AwakeningCount);
    Intelligence = card.GetBaseParameterValue(UnitParameterType::intelligence, Level, AwakeningCount);
    Vitality = card.GetBaseParameterValue(UnitParameterType::vitality, Level, AwakeningCount);
    Skills = SkillsAt(card, AwakeningCount, EquippedUnit);
    // Reads the list assigned just above, so it has to come after it. With no skills it is false.
    HasActivatedExclusiveSkillEffect = Any(Skills, &SubUnitMemoriaSkillDetailModel::IsActivatedExclusiveSkillEffect);
}

void SubUnitMemoriaDetailModel::SetupMaxDisplay()
{
    IsMaxDisplay = true;
    // The player's own awakening and level are overwritten here and not kept, so the model can't
    // go back to them. Both must be set before Initialize reads them.
    AwakeningCount = SubUnitMemoria->MaxAwakeningCount();
    Level = MaxLevel();
    Initialize();
}

int SubUnitMemoriaDetailModel::EquipmentTargetUnitId() const
{
    return EquippedUnit ? EquippedUnit->UnitId() : 0;
}

float SubUnitMemoriaDetailModel::GetLevelUpBonusValue() const
{
    return SubUnitMemoria->GetLevelUpBonusValue(Level);
}

} // namespace Orvel
