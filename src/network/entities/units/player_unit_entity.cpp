/*
 * Keeps the main unit of each deck, the sub units by id, and a list of defaults in which a held
 * unit fills in where the server gave none. A unit that is set is stored first, then marks the
 * defaults as out of date, and is then passed to the decks. What it replaced decides whether a
 * difference is reported or the decks are rebuilt. The decks are built after the units, so setting
 * a unit also has to work while there is no deck entity.
 */
#include "network/entities/units/player_unit_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "masterdata/units/unit.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/deck.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/unit_update_difference.h"

namespace Orvel {

namespace {

// The unit's type picks the deck entity's overload. For a sub unit, that one also marks the deck
// list as out of date.
template <class Unit>
void TellDecks(const Unit& unit)
{
    if (const Ref<DeckEntity> decks = EntityRepository::GetOrNull<DeckEntity>())
        decks->NotifyUpdate(unit);
}

/// A unit who is new has no place in the decks until they are rebuilt.
template <class Unit>
Ref<UnitUpdateDifference> FinishReplacing(const Ref<Unit>& before, const Ref<Unit>& after)
{
    // The notice goes to the old record, which those who still hold it may be watching. By then
    // the entity already returns the new one.
    if (before) {
        before->NotifyUpdate();
        return New<UnitUpdateDifference>(before, after);
    }
    if (const Ref<DeckEntity> decks = EntityRepository::GetOrNull<DeckEntity>())
        decks->NotifyUpdate();
    return nullptr;
}

} // namespace

PlayerUnitEntity::PlayerUnitEntity(const std::vector<Ref<UnitPlayerMainUnit>>& mainUnits,
                                   const std::vector<Ref<UnitPlayerSubUnit>>& subUnits,
                                   std::vector<int> openedMainUnitAvatarIds)
    : openedMainUnitAvatarIds(std::move(openedMainUnitAvatarIds))
{
    // Each is stored first so that it does not count as new, which would rebuild the decks of an earlier sign-in.
    for (const Ref<UnitPlayerMainUnit>& unit : mainUnits) {
        // A deck without a main unit gets no entry at all, so looking it up gives null, not a
        // record of no unit.
        if (unit->UnitId() == UnitConstants::EmptyUnitId)
            continue;
        this->mainUnits[unit->deck_number] = unit;
        SetUnit(unit);
    }
    for (const Ref<UnitPlayerSubUnit>& unit : subUnits) {
        if (unit->UnitId() == UnitConstants::EmptyUnitId)
            continue;
        this->subUnits[unit->UnitId()] = unit;
        SetUnit(unit);
    }
    // Until the server sends defaults, every held sub unit serves as her own.
    UpdateDefaultSubUnits({});
}

int PlayerUnitEntity::CenterCharacterId() const
{
    // Unlike the setters, this needs the deck entity to be registered.
    return EntityRepository::Get<DeckEntity>()->CenterCharacterId();
}

Ref<UnitPlayerMainUnit> PlayerUnitEntity::GetMainUnitOrNull(int deckNumber) const
{
    return mainUnits.GetOrDefault(deckNumber);
}

Ref<UnitPlayerMainUnit> PlayerUnitEntity::GetMainUnit(int deckNumber) const
{
    Ref<UnitPlayerMainUnit> unit = GetMainUnitOrNull(deckNumber);
    if (!unit)
        LogError("No such deck number ({0})", deckNumber);
    return unit;
}

Ref<UnitPlayerSubUnit> PlayerUnitEntity::GetSubUnitOrNull(int unitId) const
{
    return subUnits.GetOrDefault(unitId);
}

Ref<UnitPlayerSubUnit> PlayerUnitEntity::GetSubUnit(int unitId) const
{
    Ref<UnitPlayerSubUnit> unit = GetSubUnitOrNull(unitId);
    // Asking for the empty id is normal for an unfilled place, so it gives null without an error.
    if (!unit && unitId != UnitConstants::EmptyUnitId)
        LogError("Sub unit Id ({0}) is not held", unitId);
    return unit;
}

Ref<UnitPlayerSubUnit> PlayerUnitEntity::GetDefaultSubUnitOrNull(int unitId) const
{
    return FindEquals(defaultSubUnits, &UnitPlayerSubUnit::UnitId, unitId);
}

Ref<UnitUpdateDifference> PlayerUnitEntity::SetUnit(const Ref<UnitPlayerMainUnit>& mainUnit)
{
    if (mainUnit->UnitId() == UnitConstants::EmptyUnitId)
        return nullptr;
    // A deck number seen for the first time yields null here, and that is what marks the unit as
    // new.
    const Ref<UnitPlayerMainUnit> before = std::exchange(mainUnits[mainUnit->deck_number], mainUnit);
    isRequiredDefaultUnitRequest = true;
    TellDecks(*mainUnit);
    return FinishReplacing(before, mainUnit);
}

Ref<UnitUpdateDifference> PlayerUnitEntity::SetUnit(const Ref<UnitPlayerSubUnit>& subUnit)
{
    // An id that the master table does not know is turned away quietly: nothing is stored and no
    // deck is told.
    const Row<SubUnitData> row = Table<SubUnitData>().FirstOrDefault(subUnit->UnitId());
    if (subUnit->UnitId() == UnitConstants::EmptyUnitId || !row)
        return nullptr;
    const Ref<UnitPlayerSubUnit> before = std::exchange(subUnits[row->Id], subUnit);
    isRequiredDefaultUnitRequest = true;
    TellDecks(*subUnit);
    return FinishReplacing(before, subUnit);
}

void PlayerUnitEntity::UpdateDefaultSubUnits(const std::vector<Ref<UnitPlayerSubUnit>>& units)
{
    defaultSubUnits = units;
    // If units 1, 2 and 3 are held and the server sends only 2, the list has the server's 2 and
    // the held records of 1 and 3. Those are the records of this moment: a unit set later does not
    // enter the list until this runs again.
    for (const auto& [unitId, unit] : subUnits) {
        if (!GetDefaultSubUnitOrNull(unitId))
            defaultSubUnits.push_back(unit);
    }
}

void PlayerUnitEntity::Update(const DeckAllUnitDeckDefaultUnitsResponse& response)
{
    // Cleared only when the answer is here, so units set after this call for a new request.
    isRequiredDefaultUnitRequest = false;
    defaultMainUnit = response.default_main_unit;
    UpdateDefaultSubUnits(response.default_sub_units);
}

void PlayerUnitEntity::RequestAllUnitDeckDefaultUnitsIfRequired(Owner owner, std::function<void()> done) const
{
    QueueRequestIf(isRequiredDefaultUnitRequest, DeckAllUnitDeckDefaultUnitsRequest(), owner, std::move(done));
}

void PlayerUnitEntity::UpdateUnitStyle(int unitId, bool isMainUnit, int costumeId, int hairId)
{
    // Writes into the character record that the unit already has, so the unit is not replaced and
    // no difference or message results.
    const auto dress = [&](const PlayerUnitRecord& unit) {
        unit.character->costume_id = costumeId;
        unit.character->hair_id = hairId;
    };
    // For main units the id is not used.
    if (isMainUnit) {
        for (const auto& [deckNumber, unit] : mainUnits)
            dress(*unit);
    } else if (const Ref<UnitPlayerSubUnit> unit = GetSubUnit(unitId)) {
        dress(*unit);
    }
}

void PlayerUnitEntity::UpdateOpenedMainUnitAvatar(int mainUnitAvatarId)
{
    // An avatar that is already listed is not added again and sends no second message.
    if (Contains(openedMainUnitAvatarIds, mainUnitAvatarId))
        return;
    openedMainUnitAvatarIds.push_back(mainUnitAvatarId);
    Broker::Publish(OpenedMainUnitAvatarMessage{});
}

Ref<UnitPlayerSubUnit> PlayerSubUnitOf(const SubUnitData& unit)
{
    // Before the unit entity is registered, every sub unit counts as not held.
    const auto units = EntityRepository::GetOrNull<PlayerUnitEntity>();
    return units ? units->GetSubUnitOrNull(unit.Id) : nullptr;
}

} // namespace Orvel
