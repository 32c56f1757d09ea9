/*
 * Keeps the units of one team together with the deck records for its positions. The methods that
 * add units check the team's type, its size and what it already has, and leave out a unit that
 * breaks those rules. Once a deck's units are all placed, `RefreshOrder` must run: it sorts them
 * and hands out the records by index.
 */
#include "network/models/deck/team.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/units/player_avatar_entity.h"

namespace Orvel {

Team::Team(Orvel::TeamType teamType, int unlockRank, bool isInfinityDeckUnitSize, int maxDeckUnitSize,
           int startDeckUnitSize)
    : teamType(teamType),
      unlockRank(unlockRank),
      isInfinityDeckUnitSize(isInfinityDeckUnitSize),
      maxDeckUnitSize(maxDeckUnitSize),
      startDeckUnitSize(startDeckUnitSize)
{
    // A size of 0 is accepted only for a team without a limit. A wrong size is logged, but the
    // team is still built.
    if (!isInfinityDeckUnitSize && maxDeckUnitSize < 1)
        LogError("The largest number of deck units ({0}) is wrong", maxDeckUnitSize);
}

int Team::LastUnitId() const
{
    return LastOrDefault(Select(teamUnits, &TeamUnit::UnitId), [](int id) { return id != UnitConstants::EmptyUnitId; });
}

bool Team::IsBadge() const
{
    return Any(teamUnits, &TeamUnit::IsBadge);
}

Row<DeckMaxPositionData> Team::GetDeckPosition() const
{
    // Gives the row for the next larger deck size. It is empty for a full team and for the bench,
    // which have no further position to unlock.
    return IsFullDeckUnit() || teamType == TeamType::Waiting ? nullptr : FirstDeckSizeAbove(MaxDeckPosition());
}

Row<DeckMaxPositionData> Team::FirstDeckSizeAbove(int position)
{
    // The limit itself is excluded: with rows for 5, 7 and 10, position 5 gives the row for 7, and
    // position 10 gives an empty row.
    const auto larger = Table<DeckMaxPositionData>().Where([&](const auto& row) { return row.MaxPosition > position; });
    return MinBy(larger, &DeckMaxPositionData::MaxPosition);
}

void Team::AddMainUnit(const Ref<TeamUnit>& mainUnit)
{
    const auto isSame = [&](const Ref<TeamUnit>& unit) {
        return unit->IsMainUnit() && unit->UnitId() == mainUnit->UnitId();
    };
    if (teamType != TeamType::Front)
        LogError("Team ({0}) takes no main unit", teamType);
    else if (Any(teamUnits, isSame))
        LogError("Main unit ({1}) is already in the deck's team ({0})", teamType, mainUnit->UnitId());
    else
        teamUnits.push_back(mainUnit);
}

void Team::AddWaitingUnit(const Row<SubUnitAvatarData>& subUnitAvatar, int deckNumber)
{
    if (!IsOpen(*subUnitAvatar) || !IsValidWaitingAvatar(subUnitAvatar->Id))
        return;
    // A member has one unit on the bench however many avatars it has, and the last accepted avatar
    // is the one it wears.
    if (const Ref<TeamUnit> unit = FindSubUnit(subUnitAvatar->WearableSubUnitId))
        unit->SetSubUnitAvatar(subUnitAvatar);
    else
        teamUnits.push_back(TeamUnit::CreateSubUnit(subUnitAvatar, deckNumber));
}

void Team::AddWaitingUnit(const Ref<TeamUnit>& teamUnit)
{
    if (!IsValidWaitingAvatar(teamUnit->AvatarId()))
        return;
    // Drops the unit's link to its old deck position, which would otherwise stay with it on the
    // bench.
    teamUnit->SetDeckUnit(nullptr, 0);
    teamUnits.push_back(teamUnit);
}

void Team::AddDeckUnit(const Ref<DeckPlayerDeckUnit>& deckUnit)
{
    // Checked before the unit is created, so that a duplicate is logged once and builds nothing;
    // the other overload checks again for units passed in directly.
    if (IsValidUnitId(deckUnit->unit_id))
        AddDeckUnit(deckUnit, TeamUnit::CreateSubUnit(deckUnit->unit_id, deckUnit->deck_number));
}

void Team::AddDeckUnit(const Ref<DeckPlayerDeckUnit>& deckUnit, const Ref<TeamUnit>& teamUnit)
{
    if (!teamUnit) {
        LogError("teamUnit is null");
    } else if (IsFullDeckUnit()) {
        LogError("Cannot add deck unit ({1}) beyond the largest size ({0})", maxDeckUnitSize, deckUnit->unit_id);
    } else if (AnyEquals(deckUnits, &DeckPlayerDeckUnit::position, deckUnit->position)) {
        LogError("This deck position ({0}) is already taken", deckUnit->position);
    } else if (IsValidUnitId(deckUnit->unit_id)) {
        // Both lists grow together or not at all, because `RefreshOrder` matches them by index.
        teamUnits.push_back(teamUnit);
        deckUnits.push_back(deckUnit);
    }
}

Ref<TeamUnit> Team::RemoveTeamSubUnit(int unitId)
{
    Ref<TeamUnit> unit = FindSubUnit(unitId);
    // For an unknown id the result is an empty reference, so callers have to test it or pass it to
    // something that does.
    if (!RemoveFirst(teamUnits, unit))
        LogError("Tried to remove sub unit ({1}), which team ({0}) does not have", teamType, unitId);
    return unit;
}

void Team::Clear()
{
    // Only the lists are emptied. Units that the deck also refers to live on, which lets
    // `Deck::EditSubUnit` put the same main unit back.
    teamUnits.clear();
    deckUnits.clear();
}

void Team::RefreshOrder()
{
    // The main unit has to come first, because the index shift below assumes that it takes place 0
    // of the front.
    teamUnits = OrderBy(teamUnits, Descending(&TeamUnit::IsMainUnit), Descending(&TeamUnit::IsOpen));
    const int mainUnitPlaces = teamType == TeamType::Front ? 1 : 0;
    // In a front with a main unit and two members, the record indexes are -1, 0 and 1: the main
    // unit gets no record, and the members get the first two. In support the indexes start at 0.
    for (int i = 0; i < Count(teamUnits); ++i)
        teamUnits[i]->SetDeckUnit(AtOrDefault(deckUnits, i - mainUnitPlaces), i);
}

void Team::NotifyUpdate(const UnitPlayerSubUnit& updatedUnit)
{
    for (const Ref<TeamUnit>& unit : teamUnits)
        unit->NotifyUpdate(updatedUnit);
}

Ref<TeamUnit> Team::FindSubUnit(int unitId) const
{
    // The kind is checked as well as the id, so a main unit with the same number is never
    // returned.
    return FirstOrDefault(teamUnits,
                          [&](const Ref<TeamUnit>& unit) { return unit->IsSubUnit() && unit->UnitId() == unitId; });
}

bool Team::IsValidUnitId(int unitId) const
{
    if (!FindSubUnit(unitId))
        return true;
    LogError("Unit ({1}) is already in the deck's team ({0})", teamType, unitId);
    return false;
}

bool Team::IsValidWaitingAvatar(int avatarId) const
{
    if (teamType != TeamType::Waiting) {
        LogError("Team ({0}) takes no unit that does not take part", teamType);
        return false;
    }
    if (Any(teamUnits, [&](const auto& unit) { return unit->IsSubUnit() && unit->SubUnitAvatar()->Id == avatarId; })) {
        LogError("Avatar ({1}) is already in the deck's team ({0})", teamType, avatarId);
        return false;
    }
    return true;
}

} // namespace Orvel
