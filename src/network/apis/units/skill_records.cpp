/*
 * Completes skill records with master data and works out whether the player can pay for a skill's
 * next level. A level record becomes a BattleSkillItem, which reads the costs and the player's
 * possessions once, when it is made, while the added level count is asked of SkillEntity at each
 * check. Names and percentages are worked out on first use and kept.
 */
#include "network/apis/units/skill_records.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/skill_entity.h"

namespace Orvel {

namespace {

Ref<BattleSkillItemParameter> CreateParameters(int itemId, int quantity)
{
    // Item id 0 marks a place with no cost, which becomes null and which IsSufficientItems lets
    // pass.
    return itemId == 0 ? nullptr : New<BattleSkillItemParameter>(ItemType::consumable_item, itemId, quantity);
}

} // namespace

const std::string& BattleSkillLevelInfo::SkillName() const
{
    if (!skillName.empty())
        return skillName;
    // A failed lookup leaves the name empty, so the next call searches and logs again.
    if (const Row<BattleSkillData> skill = Table<BattleSkillData>().FirstOrDefault(battle_skill_id))
        skillName = skill->Name;
    else
        LogError("battle_skill.xlsx「バトルスキル」 has no id ({0})", battle_skill_id);
    return skillName;
}

Ref<BattleSkillItem> BattleSkillLevelInfo::ToItem()
{
    return New<BattleSkillItem>(RefTo(this));
}

void ToUpdateEntity(const std::vector<Ref<BattleSkillLevelInfo>>& infos)
{
    EntityRepository::Get<SkillEntity>()->Update(infos);
}

// The possession is read only here, so make a new object after the player has gained or spent
// items.
BattleSkillItemParameter::BattleSkillItemParameter(Orvel::ItemType itemType, int itemId, int necessaryValue,
                                                   bool forceNecessaryValueZero)
    : ItemType(itemType),
      ItemId(itemId),
      NecessaryValue(necessaryValue),
      ForceNecessaryValueZero(forceNecessaryValueZero),
      ownValue(ToPossession(itemType, itemId))
{
}

// The costs are read from the member, as the argument has been moved from by then. This relies on
// SkillLevel being declared before Parameters.
BattleSkillItem::BattleSkillItem(Ref<BattleSkillLevelInfo> skillLevel)
    : SkillLevel(std::move(skillLevel)),
      Parameters{CreateParameters(SkillLevel->need_item_id_left, SkillLevel->need_item_quantity_left),
                 CreateParameters(SkillLevel->need_item_id_center, SkillLevel->need_item_quantity_center),
                 CreateParameters(SkillLevel->need_item_id_right, SkillLevel->need_item_quantity_right)}
{
}

bool BattleSkillItem::IsSufficientAddedLevel() const
{
    // At the maximum level the answer is no, whatever the count, and so is that of IsSufficient.
    return !SkillLevel->is_max_level &&
           EntityRepository::Get<SkillEntity>()->AddedSkillLevelCount() >= SkillLevel->need_added_level_count;
}

bool BattleSkillItem::IsSufficientItems() const
{
    return All(Parameters, [](const Ref<BattleSkillItemParameter>& cost) { return !cost || cost->SatisfyValue(); });
}

float PassiveSkillEffectivePassiveSkill::TotalPercentage() const
{
    // Rates add up: Param1 values of 0.1 and 0.05 give 15. Text that does not parse counts as 0,
    // and a total of 0 is kept as well.
    if (!totalPercentage) {
        totalPercentage = 0;
        for (const PassiveSkillEffectData& effect : Table<PassiveSkillEffectData>()) {
            if (effect.PassiveSkillId == id && effect.PassiveLogicType() == PassiveLogicType::produce_exp_up_rate)
                *totalPercentage += TryParseUtils::TryParseToFloat(effect.Param1).value_or(0) * 100;
        }
    }
    return *totalPercentage;
}

Row<PassiveSkillData> PassiveSkillEffectivePassiveSkill::PassiveSkillData() const
{
    return passiveSkill.Lookup(id);
}

Row<PassiveSkillAvatarData> PassiveSkillEffectivePassiveSkill::PassiveSkillAvatarData() const
{
    using Grant = Orvel::PassiveSkillAvatarData;
    // The alias is needed because the plain name means this method inside the class.
    return passiveSkillAvatar.Get([this] { return Table<Grant>().FirstWhere(&Grant::PassiveSkillId, id); });
}

Row<SubUnitAvatarData> PassiveSkillEffectivePassiveSkill::SubUnitAvatar() const
{
    const auto grant = PassiveSkillAvatarData();
    return grant ? subUnitAvatar.Lookup(grant->AvatarId) : nullptr;
}

} // namespace Orvel
