/*
 * Takes what an icon shows out of a team unit, once, as the model is built. The constructor goes
 * from what every slot has to what only a placed member has, and returns early for empty slots and
 * waiting members, whose remaining fields keep their defaults. The worn card's detail is left
 * until it is asked for.
 */
#include "town/member/top/member_top_avatar_icon_model.h"

#include "common/cards/sub_unit_memoria_detail_model.h"
#include "masterdata/units/character.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entity_repository.h"

namespace Orvel {

MemberTopAvatarIconModel::MemberTopAvatarIconModel(Ref<Orvel::TeamUnit> unit) : teamUnit(std::move(unit))
{
    // Set before the early return, because `IsBlank` tells an empty deck slot by this flag
    // together with a missing avatar.
    isDeckUnit = teamUnit->DeckUnit() != nullptr;
    playerUnit = teamUnit->PlayerUnit();
    if (!playerUnit)
        return;
    avatar = teamUnit;
    if (const auto shown = playerUnit->Avatar())
        if (const auto wearer = shown->GetWearableUnit())
            if (const auto character = wearer->GetCharacter()) {
                generationName = character->GetGenerationName();
                IsOg = character->OgFlag;
            }
    if (teamUnit->IsSubUnit())
        if (const auto missions = EntityRepository::GetOrNull<PlayerSubUnitMissionEntity>())
            isSubUnitMissionBadge = missions->IsBadge(teamUnit->UnitId());
    // A waiting member keeps position 0 and no equipment or memoria badge, though the mission
    // badge above can still be set for her.
    if (TeamType() == TeamType::Waiting)
        return;
    isEquipmentBadge = teamUnit->IsEquipmentsBadge();
    isSubUnitMemoriaBadge = teamUnit->IsSubUnitMemoriaBadge();
    // The support counts one further than its own team position: 3 there becomes 4, while 3 in the
    // front stays 3.
    teamPosition = teamUnit->TeamPosition() + (TeamType() == TeamType::Support ? 1 : 0);
    // With a card worn, the question is whether another one is recommended; with none worn,
    // whether an unequipped one exists.
    IsEnableRecommendSubUnitMemoria =
        SubUnitMemoriaId() != 0 ? teamUnit->HasOtherRecommendSubUnitMemoria() : teamUnit->HasUnequippedSubUnitMemoria();
}

bool MemberTopAvatarIconModel::IsBadge() const
{
    return isEquipmentBadge || IsMemoriaBadge || isSubUnitMissionBadge || IsBadgeEmptySlot || isSubUnitMemoriaBadge;
}

int MemberTopAvatarIconModel::Position() const
{
    return teamUnit->DeckUnit() ? teamUnit->DeckUnit()->Position() : 0;
}

Ref<SubUnitMemoriaDetailModel> MemberTopAvatarIconModel::SubUnitMemoriaDetailModel() const
{
    // Only a card that was found is kept, so a miss is looked up again on the next call. Once
    // built, the detail stays for the life of this model.
    if (subUnitMemoriaDetailModel)
        return subUnitMemoriaDetailModel;
    const auto card = EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(SubUnitMemoriaId());
    if (card)
        subUnitMemoriaDetailModel = New<Orvel::SubUnitMemoriaDetailModel>(*card, SubPlayerUnit());
    return subUnitMemoriaDetailModel;
}

} // namespace Orvel
