/*
 * Turns one of the canned main units into the unit the tutorial player has chosen. Reading the
 * canned data creates the entity; SetMainUnitId then picks the unit prepared for the chosen type,
 * rewrites its character ids and passes it to the unit and deck entities.
 */
#include "common/tutorial/tutorial_entity.h"

#include "base/log.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team_unit.h"

namespace Orvel {

void TutorialMainUnits::OnAfterDeserialize()
{
    // The entity keeps a Ref to its units, so it gets a copy that it can own instead of the object
    // being read.
    const auto self = New<TutorialMainUnits>(*this);
    New<TutorialEntity>(self)->UpdateEntity();
}

Ref<UnitPlayerMainUnit> TutorialMainUnits::GetPlayerUnit(UnitType unitType) const
{
    switch (unitType) {
    case UnitType::strength: return strength_main_unit;
    case UnitType::agility: return agility_main_unit;
    case UnitType::intelligence: return intelligence_main_unit;
    }
    return nullptr;
}

void TutorialEntity::SetMainUnitId(int unitId)
{
    // The three lookups come before the first write, so a failed one leaves the previous choice
    // whole.
    const Row<MainUnitData> unit = Table<MainUnitData>().FirstOrDefault(unitId);
    if (!unit)
        return;
    const Row<MainUnitAvatarData> avatar = Table<MainUnitAvatarData>().FirstWhere(
        [unitId](const MainUnitAvatarData& row) { return row.WearableMainUnitId == unitId && row.IsDefaultAvatar; });
    if (!avatar) {
        LogError("unit.xlsx「メインユニットアバター」 has no Id ({})", unitId);
        return;
    }
    const Ref<UnitPlayerMainUnit> prepared = mainUnits->GetPlayerUnit(unit->UnitType);
    if (!prepared) {
        LogError("No tutorial main unit is prepared for the unit type {}", unit->UnitType);
        return;
    }
    mainUnitAvatarId = avatar->Id;
    playerUnit = prepared;
    // The prepared unit is changed in place; its other values stay as they were canned.
    UnitCharacter& character = *playerUnit->character;
    character.unit_id = unitId;
    character.character_id = unit->CharacterId;
    character.avatar_id = avatar->Id;
    character.costume_id = avatar->DefaultCostumeId;
    character.hair_id = avatar->DefaultHairId;
    playerUnit->NotifyUpdate();
    UpdateMainUnit();
}

void TutorialEntity::UpdateMainUnit() const
{
    // Until a main unit is set there is nothing to hand over, and each entity is skipped while it
    // is not registered.
    if (!playerUnit)
        return;
    if (const auto units = EntityRepository::GetOrNull<PlayerUnitEntity>())
        units->SetUnit(playerUnit);
    if (const auto decks = EntityRepository::GetOrNull<DeckEntity>()) {
        if (const Ref<Deck> deck = decks->GetDeckOrNull(GameMode::stage))
            deck->MainUnit()->SetMainUnit(playerUnit);
    }
}

} // namespace Orvel
