/*
 * Gathers in the constructor what a thumbnail shows of another player's unit, either from single
 * values for the main unit or from a deck record, and casts that record's player unit on request.
 */
#include "common/thumbnails/other_player_model.h"

#include "base/log.h"
#include "network/apis/units/deck_info_records.h"

namespace Orvel {

OtherPlayerModel::OtherPlayerModel(const Row<IAvatar>& avatar, int unitId, Orvel::UnitType unitType)
    : isMainUnit(true), avatar(New<AvatarThumbnailCellAvatar>(avatar, unitId, unitType)), unitId(unitId)
{
}

OtherPlayerModel::OtherPlayerModel(const Ref<UnitSubUnitAndEquipments>& deckUnit) : deckUnit(deckUnit)
{
    // An empty record is still handed out by DeckUnit, while the avatar stays null and the unit id
    // 0.
    if (!deckUnit || deckUnit->IsEmpty())
        return;
    const auto& unit = deckUnit->unit;
    avatar = New<AvatarThumbnailCellAvatar>(unit->Avatar(), unit->UnitId(), unit->character->GetUnitType());
    unitId = deckUnit->UnitId();
    // A memoria id of 0 counts as none, so the field stays null.
    if (deckUnit->sub_unit_memoria && deckUnit->sub_unit_memoria->sub_unit_memoria_id != 0)
        subUnitMemoria = deckUnit->sub_unit_memoria;
}

Ref<IUnitPlayerSubUnit> OtherPlayerModel::DeckSubPlayerUnit() const
{
    // A model made by the main unit's constructor has no deck unit, so it ends here.
    if (!deckUnit) {
        LogError("DeckUnit is null in TownOtherPartyLayer.");
        return nullptr;
    }
    const auto subUnit = deckUnit->PlayerUnit().As<UnitPlayerSubUnit>();
    if (!subUnit) {
        LogError("DeckSubPlayerUnit was not an IUnitPlayerSubUnit in TownOtherPartyLayer. IsMainUnit: {0}", isMainUnit);
        return nullptr;
    }
    return subUnit;
}

} // namespace Orvel
