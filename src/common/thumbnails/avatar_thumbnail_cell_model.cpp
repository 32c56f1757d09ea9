/*
 * Joins an avatar's row with the id and type of the unit that wears it, and works out on request
 * whether that unit has a deck's bonus. Both model constructors finish with WrapAvatar, which
 * reads `playerUnit`, so that member has to be set before the call.
 */
#include "common/thumbnails/avatar_thumbnail_cell_model.h"

#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"

namespace Orvel {

AvatarThumbnailCellAvatar::AvatarThumbnailCellAvatar(const Row<IAvatar>& avatar, int unitId, UnitType unitType)
    : avatar(avatar), thumbnail(avatar.As<const IAvatarThumbnailCell>()), unitId(unitId), unitType(unitType)
{
}

AvatarThumbnailCellModel::AvatarThumbnailCellModel(int deckNumber, const Row<IAvatar>& avatar, bool isInteractable,
                                                   Ref<IPlayerUnit> playerUnit, Ref<IDeckUnit> deckUnit,
                                                   bool isIgnoreBonus)
    : deckNumber(deckNumber),
      isInteractable(isInteractable),
      playerUnit(std::move(playerUnit)),
      deckUnit(std::move(deckUnit)),
      isIgnoreBonus(isIgnoreBonus)
{
    WrapAvatar(avatar);
}

AvatarThumbnailCellModel::AvatarThumbnailCellModel(int subUnitId)
    : playerUnit(EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(subUnitId))
{
    if (playerUnit)
        WrapAvatar(playerUnit->Avatar());
}

bool AvatarThumbnailCellModel::IsBonus() const
{
    // These cases are answered before the cache and leave it unset.
    if (isIgnoreBonus || deckNumber == DeckConstants::EmptyDeckNumber)
        return false;
    if (!isBonus) {
        const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->GetDeck(deckNumber);
        // A deck that is not found counts as no bonus, and that answer is kept as well.
        isBonus = deck && IsBonusUnit(deck->PlayerDeck()->Memorias(), playerUnit);
    }
    return *isBonus;
}

void AvatarThumbnailCellModel::WrapAvatar(const Row<IAvatar>& row)
{
    // The avatar then stays null, and whoever calls Avatar() has to allow for it.
    if (!row)
        return;
    // The player's own unit takes precedence; the row's id and type serve only when there is none.
    if (playerUnit) {
        avatar = New<AvatarThumbnailCellAvatar>(row, playerUnit->UnitId(), playerUnit->Character()->GetUnitType());
    } else {
        const auto thumbnail = row.As<const IAvatarThumbnailCell>();
        avatar = New<AvatarThumbnailCellAvatar>(row, thumbnail->GetUnitId(), thumbnail->GetUnitType());
    }
}

} // namespace Orvel
