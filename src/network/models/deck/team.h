#pragma once

#include "network/models/deck/team_unit.h"

namespace Orvel {

struct DeckMaxPositionData;
struct DeckPlayerDeckUnit;

/// The front, the support or the bench of one deck. What it cannot take, it logs and leaves out.
class Team {
public:
    Team(Orvel::TeamType teamType, int unlockRank, bool isInfinityDeckUnitSize, int maxDeckUnitSize,
         int startDeckUnitSize);

    Orvel::TeamType TeamType() const { return teamType; }
    int UnlockRank() const { return unlockRank; }
    bool IsUnlocked() const { return isUnlocked; }
    void SetPlayerRank(int playerRank) { isUnlocked = playerRank >= unlockRank; }

    /// With the main unit and the empty positions.
    const std::vector<Ref<TeamUnit>>& TeamUnits() const { return teamUnits; }
    int LastUnitId() const;
    bool IsBadge() const;

    // These count positions, filled or empty. Neither the main unit nor a member on the bench has one.
    bool IsEmptyAssigned() const { return deckUnits.empty(); }
    bool IsFullDeckUnit() const { return !isInfinityDeckUnitSize && MaxTeamPosition() >= maxDeckUnitSize; }
    int MaxTeamPosition() const { return static_cast<int>(deckUnits.size()); }
    int MaxDeckPosition() const { return startDeckUnitSize + MaxTeamPosition(); }
    /// The row that will give this team its next position, if any will.
    Row<DeckMaxPositionData> GetDeckPosition() const;
    /// The row that opens the position after that one, if any does.
    static Row<DeckMaxPositionData> FirstDeckSizeAbove(int position);

    void AddMainUnit(const Ref<TeamUnit>& mainUnit);
    /// One unit stands for all the open avatars of a member.
    void AddWaitingUnit(const Row<SubUnitAvatarData>& subUnitAvatar, int deckNumber);
    void AddWaitingUnit(const Ref<TeamUnit>& teamUnit);
    void AddDeckUnit(const Ref<DeckPlayerDeckUnit>& deckUnit);
    void AddDeckUnit(const Ref<DeckPlayerDeckUnit>& deckUnit, const Ref<TeamUnit>& teamUnit);
    Ref<TeamUnit> RemoveTeamSubUnit(int unitId);
    void Clear();

    /// Sorts the units, and binds each to the position at which she then stands.
    void RefreshOrder();
    void NotifyUpdate(const UnitPlayerSubUnit& updatedUnit);

private:
    Ref<TeamUnit> FindSubUnit(int unitId) const;
    bool IsValidUnitId(int unitId) const;
    bool IsValidWaitingAvatar(int avatarId) const;

    Orvel::TeamType teamType;
    int unlockRank;
    bool isUnlocked = false;
    bool isInfinityDeckUnitSize;
    int maxDeckUnitSize;
    /// The deck's positions that come before this team's.
    int startDeckUnitSize;
    std::vector<Ref<DeckPlayerDeckUnit>> deckUnits;
    std::vector<Ref<TeamUnit>> teamUnits;
};

} // namespace Orvel
