#include "network/apis/cards/sub_unit_memoria_records.h"

#include "base/containers/collections.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "core/objects/component_locator.h"
#include "masterdata/item_rules.h"
#include "network/api.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "town/memoria/sub_unit_memoria_skill_detail_model.h"
#include "view/view_director.h"
#include "view/view_layer_queue.h"

namespace Orvel {

void SubUnitMemoriaSubUnitMemoria::OnAfterDeserialize()
{
    if (IsOpen())
        OpenAt = ServerDateOrDefault(open_at);
}

bool SubUnitMemoriaSubUnitMemoria::CanAwakening() const
{
    if (!IsOpen() || IsMaxAwakening())
        return false;
    const auto next = SubUnitMemoria()->GetAwakeningSetting(awakening_count + 1);
    return next && fragment_quantity >= next->FragmentQuantity &&
           ToPossession(ItemType::money, 0) >= next->MoneyQuantity;
}

bool SubUnitMemoriaSubUnitMemoria::HasMaxAwakeningFragmentQuantity() const
{
    if (!IsOpen() || IsMaxAwakening())
        return false;
    const auto remaining = Where(SubUnitMemoria()->AwakeningSettings(),
                                 [&](const auto& setting) { return setting->AwakeningCount > awakening_count; });
    return fragment_quantity >= Sum(remaining, &SubUnitMemoriaAwakeningSettingData::FragmentQuantity);
}

bool SubUnitMemoriaSubUnitMemoria::HasActivatedExclusiveSkillEffect(const Ref<IUnitPlayerSubUnit>& subUnit) const
{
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

inline namespace SubUnitMemoriaSubUnitMemoriaExtensions {

void ToUpdateEntity(const std::vector<Ref<SubUnitMemoriaSubUnitMemoria>>& subUnitMemorias)
{
    for (const auto& subUnitMemoria : subUnitMemorias)
        subUnitMemoria->ToUpdateEntity();
}

bool HasActivatedExclusiveSkillEffect(const SubUnitMemoriaSubUnitMemoria& subUnitMemoria,
                                      const Ref<UnitPlayerSubUnit>& equippedUnit)
{
    return subUnitMemoria.sub_unit_memoria_id != MemoriaConstants::EmptyMemoriaId &&
           subUnitMemoria.HasActivatedExclusiveSkillEffect(equippedUnit);
}

} // namespace SubUnitMemoriaSubUnitMemoriaExtensions
Ref<View>
SubUnitMemoriaSubUnitMemoriaExtensions::ToGetView(const std::vector<Ref<SubUnitMemoriaSubUnitMemoria>>& subUnitMemorias)
{
    if (subUnitMemorias.empty())
        return nullptr;
    const auto arguments = New<GetMemoriaProperties>();
    arguments->SetGetMemoriaType(GetMemoriaType::SubUnit);
    arguments->SetSubUnitMemoriaIds(Select(subUnitMemorias, &SubUnitMemoriaSubUnitMemoria::sub_unit_memoria_id));
    return ViewDirector::CreateView(ViewNames::CommonGetMemoria, arguments);
}

void SubUnitMemoriaSubUnitMemoriaExtensions::EnqueueGetView(
    const std::vector<Ref<SubUnitMemoriaSubUnitMemoria>>& subUnitMemorias)
{
    if (const Ref<View> view = ToGetView(subUnitMemorias))
        ComponentLocator::Create<ViewLayerQueue>()->Enqueue(view);
}

} // namespace Orvel
