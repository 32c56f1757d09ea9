/*
 * Joins a team unit with what its dialog cell draws: the thumbnail model and the badge are fixed
 * at construction, while the memoria questions are answered from the team unit at each call.
 */
#include "town/member/unit_dialog/unit_dialog_model.h"

#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "core/objects/component_locator.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/models/deck/team_unit.h"
#include "town/member/badges/unit_dialog_badge_manager.h"

namespace Orvel {

// In the initializers teamUnit is the parameter, which hides the member, so avatar can use it
// although the member is set later.
UnitDialogModel::UnitDialogModel(int deckNumber, Ref<Orvel::TeamUnit> teamUnit, bool isSelectable, bool isIgnoreBonus)
    : avatar(New<AvatarThumbnailCellModel>(deckNumber, teamUnit->Avatar(), isSelectable, teamUnit->PlayerUnit(),
                                           teamUnit->DeckUnit(), isIgnoreBonus)),
      teamUnit(teamUnit),
      isBadge(ComponentLocator::Get<UnitDialogBadgeManager>()->IsUnitBadgeOn(teamUnit->UnitId()))
{
}

bool UnitDialogModel::IsEquippedSubUnitMemoria() const
{
    return teamUnit->SubUnitMemoriaId() != 0;
}

bool UnitDialogModel::HasActivatedSubUnitMemoriaExclusiveSkillEffect() const
{
    // An id of 0 ends the test before the entity is looked up.
    return IsEquippedSubUnitMemoria() && SubUnitMemoriaEntity()->HasActivatedExclusiveSkillEffect(
                                             teamUnit->SubUnitMemoriaId(), teamUnit->SubPlayerUnit());
}

Ref<SubUnitMemoriaEntity> UnitDialogModel::SubUnitMemoriaEntity()
{
    return EntityRepository::Get<Orvel::SubUnitMemoriaEntity>();
}

} // namespace Orvel
