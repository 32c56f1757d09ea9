/*
 * Holds the player unit and deck unit of a place in the party and builds from them, on demand, the
 * cell model that is drawn. Both setters drop that cell model, so the next read through Model
 * builds one from the current pair. The unit id comes from the player unit, but whether it is a
 * main unit is told by the deck unit, so a change of unit has to keep the two in step.
 */
#include "common/thumbnails/party_select_batch_thumbnail_model.h"

#include "base/log.h"
#include "masterdata/units/unit.h"
#include "network/apis/units/deck_elements.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/memoria_entities.h"

namespace Orvel {

PartySelectBatchThumbnailModel::PartySelectBatchThumbnailModel(int deckNumber, Ref<IPlayerUnit> playerUnit,
                                                               bool isInteractable, Ref<IDeckUnit> deckUnit,
                                                               bool isLocked, int fromRank)
    : deckNumber(deckNumber),
      playerUnit(std::move(playerUnit)),
      isInteractable(isInteractable),
      isLocked(isLocked),
      fromRank(fromRank)
{
    // Going through the setter also looks up the memoria, which the initialisers leave null.
    SetDeckUnit(std::move(deckUnit), true);
}

void PartySelectBatchThumbnailModel::SetPlayerUnit(Ref<IPlayerUnit> unit)
{
    playerUnit = std::move(unit);
    // The cached cell model was built from the previous unit and would go on showing it.
    model = nullptr;
}

void PartySelectBatchThumbnailModel::SetDeckUnit(Ref<IDeckUnit> unit, bool isUpdateSubUnitMemoria)
{
    deckUnit = std::move(unit);
    model = nullptr;
    // Without the flag the memoria found earlier stays, even when the deck unit is now null.
    if (isUpdateSubUnitMemoria)
        subUnitMemoria =
            deckUnit ? EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(deckUnit->SubUnitMemoriaId()) : nullptr;
}

int PartySelectBatchThumbnailModel::UnitId() const
{
    return playerUnit ? playerUnit->UnitId() : UnitConstants::EmptyUnitId;
}

UnitType PartySelectBatchThumbnailModel::UnitType() const
{
    // Main and sub units have separate tables, so the id is looked up in the one that IsMainUnit
    // points to. An id without a row gives the default type.
    Row<IUnit> unit;
    if (IsMainUnit())
        unit = Table<MainUnitData>().FirstOrDefault(UnitId());
    else
        unit = Table<SubUnitData>().FirstOrDefault(UnitId());
    return unit ? unit->GetUnitType() : Orvel::UnitType();
}

Ref<IUnitPlayerSubUnit> PartySelectBatchThumbnailModel::DeckSubPlayerUnit() const
{
    Ref<IUnitPlayerSubUnit> subUnit = playerUnit.As<IUnitPlayerSubUnit>();
    if (!subUnit) {
        LogError("DeckSubPlayerUnit was not an IUnitPlayerSubUnit in PartySelectBatchThumbnailModel. IsMainUnit: {0}",
                 IsMainUnit());
    }
    return subUnit;
}

const Ref<AvatarThumbnailCellModel>& PartySelectBatchThumbnailModel::Model() const
{
    if (!model) {
        const Row<IAvatar> avatar = playerUnit ? playerUnit->Avatar() : nullptr;
        model = New<AvatarThumbnailCellModel>(deckNumber, avatar, isInteractable, playerUnit, deckUnit, false);
    }
    return model;
}

} // namespace Orvel
