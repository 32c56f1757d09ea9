/*
 * Holds a planned strengthening of one card: the level and awakening count it would reach, and
 * what follows from them. The plan starts at the card's present state, and the two Update methods
 * move it, recomputing the parameter texts, values and skill flags that depend on the changed
 * number. The detail model is read as the present state and serves as the baseline for
 * differences, remaining fragments and costs. Costs are not stored but summed from the level-up
 * table on request.
 */
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_strengthen_model.h"

#include "base/containers/collections.h"
#include "masterdata/item_type.h"
#include "masterdata/tables/items/items.h"
#include "network/apis/player/item_records.h"

namespace Orvel::SubUnitMemoria {
namespace {

// Gives the first item in the table with this effect, or 0 when there is none.
int FirstItemOf(ConsumableItemEffectType effectType)
{
    const auto item = Table<ConsumableItemData>().FirstWhere(&ConsumableItemData::EffectType, effectType);
    return item ? item->Id : 0;
}

} // namespace

// The parameter has been moved from after the first initialiser, so the next ones read the
// DetailModel member, which has to be declared before them. Both updates run at once so that the
// derived fields are filled before any change is planned.
StrengthenModel::StrengthenModel(Ref<SubUnitMemoriaDetailModel> detailModel, int equipmentTargetUnitId)
    : DetailModel(std::move(detailModel)),
      AfterLevel(DetailModel->Level),
      AfterAwakeningCount(DetailModel->AwakeningCount),
      EquipmentTargetUnitId(equipmentTargetUnitId)
{
    UpdateParameters();
    UpdateSkills();
}

// Skills are left alone because they are looked up by awakening count, not by level. The level is
// taken as given, without being held to AfterMaxLevel.
void StrengthenModel::UpdateAfterLevel(int level)
{
    AfterLevel = level;
    UpdateParameters();
}

// Changes skills as well as parameters. AfterLevel stays as it was, even if the new count has a
// different maximum level.
void StrengthenModel::UpdateAfterAwakeningCount(int count)
{
    AfterAwakeningCount = count;
    UpdateParameters();
    UpdateSkills();
}

// Everything here depends on both planned numbers or on the awakening count, so it must run after
// either has been assigned.
void StrengthenModel::UpdateParameters()
{
    const SubUnitMemoriaData& card = *DetailModel->SubUnitMemoria;
    afterAwakeningSetting = card.GetAwakeningSetting(AfterAwakeningCount);
    const auto battleParameter = card.BattleParameter();
    BaseParameterLocalization =
        GetAddTypeLocalization(battleParameter->AddType, battleParameter->GetValue(AfterLevel, AfterAwakeningCount));
    AfterBaseParameterText = battleParameter->GetValueText(AfterLevel, AfterAwakeningCount);
    AfterStrength = card.GetBaseParameterValue(UnitParameterType::strength, AfterLevel, AfterAwakeningCount);
    AfterAgility = card.GetBaseParameterValue(UnitParameterType::agility, AfterLevel, AfterAwakeningCount);
    AfterIntelligence = card.GetBaseParameterValue(UnitParameterType::intelligence, AfterLevel, AfterAwakeningCount);
    AfterVitality = card.GetBaseParameterValue(UnitParameterType::vitality, AfterLevel, AfterAwakeningCount);
}

void StrengthenModel::UpdateSkills()
{
    AfterSkills = SubUnitMemoriaDetailModel::SkillsAt(*DetailModel->SubUnitMemoria, AfterAwakeningCount,
                                                      DetailModel->EquippedUnit);
    const auto openNow = Where(DetailModel->Skills, [](const auto& skill) { return skill.IsOpen; });
    // Finds the skill of the same group that is open at present. The result is an iterator into
    // openNow, and openNow.end() means that the group is still closed.
    const auto firstOpenNow = [&](const SubUnitMemoriaSkillDetailModel& planned) {
        return std::ranges::find_if(openNow, [&](const SubUnitMemoriaSkillDetailModel& skill) {
            return skill.SkillGroup->Number == planned.SkillGroup->Number;
        });
    };
    // New means that the plan opens a group with no open skill today; a better skill in an open
    // group counts below instead. Both flags can be true together.
    HasNewSkill = std::ranges::any_of(AfterSkills, [&](const SubUnitMemoriaSkillDetailModel& planned) {
        return planned.IsOpen && firstOpenNow(planned) == openNow.end();
    });
    HasSkillUp = std::ranges::any_of(AfterSkills, [&](const SubUnitMemoriaSkillDetailModel& planned) {
        const auto now = firstOpenNow(planned);
        // A later starting count marks the higher stage of a group. If the open skill starts at 0
        // and the planned one at 3, that is a skill up; if both start at 0, nothing has changed.
        return planned.IsOpen && now != openNow.end() &&
               now->Skill->StartAwakeningCount < planned.Skill->StartAwakeningCount;
    });
}

float StrengthenModel::GetLevelUpBonusValue() const
{
    return DetailModel->SubUnitMemoria->GetLevelUpBonusValue(AfterLevel);
}

float StrengthenModel::GetLevelUpBonusDifference() const
{
    return GetLevelUpBonusValue() - DetailModel->GetLevelUpBonusValue();
}

// Counts from the present awakening to the last one, whatever is planned, and does not deduct
// fragments already held. At count 2, with steps 3, 4 and 5 costing 10, 20 and 30, the result is
// 60; past the last step it is 0.
int StrengthenModel::RemainingFragmentQuantity() const
{
    int quantity = 0;
    for (const auto& setting : DetailModel->SubUnitMemoria->AwakeningSettings()) {
        if (setting->AwakeningCount > DetailModel->AwakeningCount)
            quantity += setting->FragmentQuantity;
    }
    return quantity;
}

int StrengthenModel::AfterMaxLevel() const
{
    return DetailModel->SubUnitMemoria->GetMaxLevel(AfterAwakeningCount);
}

Rows<SubUnitMemoriaLevelUpItemSettingData> StrengthenModel::CostRows(int level) const
{
    using Setting = SubUnitMemoriaLevelUpItemSettingData;
    const int from = DetailModel->Level;
    // The present level is excluded and the target included, as a row holds the cost of reaching
    // its level. Going from 10 to 12 takes rows 11 and 12; a target at or below the present level
    // takes none.
    return Where(Table<Setting>().All(),
                 [&](const Row<Setting>& row) { return from < row->Level && row->Level <= level; });
}

int StrengthenModel::StrengthenItemId()
{
    return FirstItemOf(ConsumableItemEffectType::enhance_sub_unit_memoria);
}

int StrengthenModel::HighStrengthenItemId()
{
    return FirstItemOf(ConsumableItemEffectType::high_enhance_sub_unit_memoria);
}

// Adds up the cost of each level up to AfterLevel and lists it as enhance items, high enhance
// items, then money.
std::vector<Ref<ItemEntity>> StrengthenModel::GetUseItemsForStrengthen() const
{
    int enhance = 0;
    int highEnhance = 0;
    int64_t money = 0;
    for (const auto& row : CostRows(AfterLevel)) {
        enhance += row->EnhanceItemQuantity;
        highEnhance += row->HighEnhanceItemQuantity;
        money += row->MoneyQuantity;
    }
    std::vector<Ref<ItemEntity>> items;
    const auto add = [&](ItemType type, int id, int64_t quantity) {
        // Zero totals are left out, so a plan that raises no level gives an empty list.
        if (quantity > 0)
            items.push_back(New<ItemEntity>(ItemEntity{.id = id, .quantity = quantity, .type = ToInt(type)}));
    };
    add(ItemType::consumable_item, StrengthenItemId(), enhance);
    add(ItemType::consumable_item, HighStrengthenItemId(), highEnhance);
    add(ItemType::money, 0, money);
    return items;
}

} // namespace Orvel::SubUnitMemoria
