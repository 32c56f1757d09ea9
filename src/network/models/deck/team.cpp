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
    if (!isInfinityDeckUnitSize && maxDeckUnitSize < 1)
        LogError("最大デッキユニット数({0})の指定が間違っています", maxDeckUnitSize);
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
    return IsFullDeckUnit() || teamType == TeamType::Waiting ? nullptr : FirstDeckSizeAbove(MaxDeckPosition());
}

Row<DeckMaxPositionData> Team::FirstDeckSizeAbove(int position)
{
    const auto larger = Table<DeckMaxPositionData>().Where([&](const auto& row) { return row.MaxPosition > position; });
    return MinBy(larger, &DeckMaxPositionData::MaxPosition);
}

void Team::AddMainUnit(const Ref<TeamUnit>& mainUnit)
{
    const auto isSame = [&](const Ref<TeamUnit>& unit) {
        return unit->IsMainUnit() && unit->UnitId() == mainUnit->UnitId();
    };
    if (teamType != TeamType::Front)
        LogError("チーム({0})にはメインユニットは追加できません", teamType);
    else if (Any(teamUnits, isSame))
        LogError("デッキのチーム({0})に既に含まれているメインユニット({1})です", teamType, mainUnit->UnitId());
    else
        teamUnits.push_back(mainUnit);
}

void Team::AddWaitingUnit(const Row<SubUnitAvatarData>& subUnitAvatar, int deckNumber)
{
    if (!IsOpen(*subUnitAvatar) || !IsValidWaitingAvatar(subUnitAvatar->Id))
        return;
    if (const Ref<TeamUnit> unit = FindSubUnit(subUnitAvatar->WearableSubUnitId))
        unit->SetSubUnitAvatar(subUnitAvatar);
    else
        teamUnits.push_back(TeamUnit::CreateSubUnit(subUnitAvatar, deckNumber));
}

void Team::AddWaitingUnit(const Ref<TeamUnit>& teamUnit)
{
    if (!IsValidWaitingAvatar(teamUnit->AvatarId()))
        return;
    teamUnit->SetDeckUnit(nullptr, 0);
    teamUnits.push_back(teamUnit);
}

void Team::AddDeckUnit(const Ref<DeckPlayerDeckUnit>& deckUnit)
{
    if (IsValidUnitId(deckUnit->unit_id))
        AddDeckUnit(deckUnit, TeamUnit::CreateSubUnit(deckUnit->unit_id, deckUnit->deck_number));
}

void Team::AddDeckUnit(const Ref<DeckPlayerDeckUnit>& deckUnit, const Ref<TeamUnit>& teamUnit)
{
    if (!teamUnit) {
        LogError("teamUnitがnullです");
    } else if (IsFullDeckUnit()) {
        LogError("最大サイズ({0})を超えてデッキユニット({1})を追加することはできません", maxDeckUnitSize,
                 deckUnit->unit_id);
    } else if (AnyEquals(deckUnits, &DeckPlayerDeckUnit::position, deckUnit->position)) {
        LogError("このデッキの位置({0})は既に存在しています", deckUnit->position);
    } else if (IsValidUnitId(deckUnit->unit_id)) {
        teamUnits.push_back(teamUnit);
        deckUnits.push_back(deckUnit);
    }
}

Ref<TeamUnit> Team::RemoveTeamSubUnit(int unitId)
{
    Ref<TeamUnit> unit = FindSubUnit(unitId);
    if (!RemoveFirst(teamUnits, unit))
        LogError("チーム({0})に存在しないサブユニット({1})を削除しようとしました", teamType, unitId);
    return unit;
}

void Team::Clear()
{
    teamUnits.clear();
    deckUnits.clear();
}

void Team::RefreshOrder()
{
    teamUnits = OrderBy(teamUnits, Descending(&TeamUnit::IsMainUnit), Descending(&TeamUnit::IsOpen));
    const int mainUnitPlaces = teamType == TeamType::Front ? 1 : 0;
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
    return FirstOrDefault(teamUnits,
                          [&](const Ref<TeamUnit>& unit) { return unit->IsSubUnit() && unit->UnitId() == unitId; });
}

bool Team::IsValidUnitId(int unitId) const
{
    if (!FindSubUnit(unitId))
        return true;
    LogError("デッキのチーム({0})に既に含まれているユニット({1})です", teamType, unitId);
    return false;
}

bool Team::IsValidWaitingAvatar(int avatarId) const
{
    if (teamType != TeamType::Waiting) {
        LogError("チーム({0})には不参加のユニットは追加できません", teamType);
        return false;
    }
    if (Any(teamUnits, [&](const auto& unit) { return unit->IsSubUnit() && unit->SubUnitAvatar()->Id == avatarId; })) {
        LogError("デッキのチーム({0})に既に含まれているアバター({1})です", teamType, avatarId);
        return false;
    }
    return true;
}

} // namespace Orvel
