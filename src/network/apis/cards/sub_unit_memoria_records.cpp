/*
 * Decides whether a sub-unit memoria can be awakened and whether its exclusive skill works for a
 * given member, and passes records on to SubUnitMemoriaEntity. The awakening checks combine the
 * record's own counts with master data; the one for the next step also looks at the player's
 * money.
 */
#include "network/apis/cards/sub_unit_memoria_records.h"

#include "base/containers/collections.h"
#include "network/api.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/models/sub_unit_memoria_skill_detail_model.h"

namespace Orvel {

void SubUnitMemoriaSubUnitMemoria::OnAfterDeserialize()
{
    // A locked card keeps the default OpenAt; its open_at is not read.
    if (IsOpen())
        OpenAt = ServerDateOrDefault(open_at);
}

bool SubUnitMemoriaSubUnitMemoria::CanAwakening() const
{
    if (!IsOpen() || IsMaxAwakening())
        return false;
    // At awakening_count 2 this fetches the setting for 3; a missing setting gives false.
    const auto next = SubUnitMemoria()->GetAwakeningSetting(awakening_count + 1);
    return next && fragment_quantity >= next->FragmentQuantity &&
           ToPossession(ItemType::money, 0) >= next->MoneyQuantity;
}

bool SubUnitMemoriaSubUnitMemoria::HasMaxAwakeningFragmentQuantity() const
{
    // Without the maximum check a finished card would pass, since the costs left would sum to 0.
    if (!IsOpen() || IsMaxAwakening())
        return false;
    // At awakening 2 of 5 this keeps settings 3, 4 and 5, whose fragments are summed; money is
    // left out.
    const auto remaining = Where(SubUnitMemoria()->AwakeningSettings(),
                                 [&](const auto& setting) { return setting->AwakeningCount > awakening_count; });
    return fragment_quantity >= Sum(remaining, &SubUnitMemoriaAwakeningSettingData::FragmentQuantity);
}

bool SubUnitMemoriaSubUnitMemoria::HasActivatedExclusiveSkillEffect(const Ref<IUnitPlayerSubUnit>& subUnit) const
{
    // One working skill is enough. No unit gives false before any lookup.
    return subUnit && Any(SubUnitMemoria()->GetSkills(awakening_count), [&](const SubUnitMemoriaData::SlotSkill& slot) {
               const auto& [group, skill] = slot;
               return SubUnitMemoriaSkillDetailModel(skill, group, awakening_count, subUnit)
                   .IsActivatedExclusiveSkillEffect;
           });
}

void SubUnitMemoriaSubUnitMemoria::ToUpdateEntity()
{
    EntityRepository::Get<SubUnitMemoriaEntity>()->Update(RefTo(this));
}

void SubUnitMemoriaLevelUpBonus::ToUpdateEntity()
{
    EntityRepository::Get<SubUnitMemoriaEntity>()->Update(RefTo(this));
}

void ToUpdateEntity(const std::vector<Ref<SubUnitMemoriaSubUnitMemoria>>& subUnitMemorias)
{
    for (const auto& subUnitMemoria : subUnitMemorias)
        subUnitMemoria->ToUpdateEntity();
}

bool HasActivatedExclusiveSkillEffect(const SubUnitMemoriaSubUnitMemoria& subUnitMemoria,
                                      const Ref<UnitPlayerSubUnit>& equippedUnit)
{
    // Tested first, so that an empty slot does not reach the master data lookup.
    return subUnitMemoria.sub_unit_memoria_id != MemoriaConstants::EmptyMemoriaId &&
           subUnitMemoria.HasActivatedExclusiveSkillEffect(equippedUnit);
}

} // namespace Orvel
