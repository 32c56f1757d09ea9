#pragma once

#include "network/models/deck/team_unit.h"

namespace Orvel {

class SubUnitMemoriaDetailModel;

/// One icon of the member top: the centre, a member of the deck, an empty slot of the front or the support, or a
/// member waiting outside the deck.
class MemberTopAvatarIconModel : public Shared {
public:
    explicit MemberTopAvatarIconModel(Ref<Orvel::TeamUnit> teamUnit);

    const Ref<Orvel::TeamUnit>& TeamUnit() const { return teamUnit; }
    /// None for an empty slot.
    const Ref<IPlayerUnit>& PlayerUnit() const { return playerUnit; }
    /// None for an empty slot.
    const Row<IAvatarThumbnailCell>& Avatar() const { return avatar; }
    const std::string& GenerationName() const { return generationName; }
    bool IsDeckUnit() const { return isDeckUnit; }
    /// Counted on after the front in the support. 0 on the bench.
    int TeamPosition() const { return teamPosition; }
    bool IsEquipmentBadge() const { return isEquipmentBadge; }
    bool IsSubUnitMissionBadge() const { return isSubUnitMissionBadge; }
    bool IsSubUnitMemoriaBadge() const { return isSubUnitMemoriaBadge; }

    bool IsOg = false;
    bool IsSelected = false;
    /// The deck's memoria badge, which the screen gives the centre alone.
    bool IsMemoriaBadge = false;
    /// Invites the player to fill one empty slot.
    bool IsBadgeEmptySlot = false;
    /// The sub-unit memoria box may recommend a card to her.
    bool IsEnableRecommendSubUnitMemoria = false;

    /// An empty slot of the front or the support.
    bool IsBlank() const { return isDeckUnit && !avatar; }
    bool IsBadge() const;
    const std::vector<Ref<TeamUnitEquipment>>& Equipments() const { return teamUnit->Equipments(); }
    bool IsMainUnit() const { return teamUnit->IsMainUnit(); }
    Orvel::TeamType TeamType() const { return teamUnit->TeamType(); }
    int SubUnitMemoriaId() const { return teamUnit->SubUnitMemoriaId(); }
    Ref<UnitPlayerSubUnit> SubPlayerUnit() const { return teamUnit->SubPlayerUnit(); }
    int UnitId() const { return teamUnit->UnitId(); }
    Orvel::UnitType UnitType() const { return teamUnit->UnitType(); }
    /// The deck slot. Only a deck unit has one.
    int Position() const;
    /// The card she wears, built on first reading. None when she wears none.
    Ref<Orvel::SubUnitMemoriaDetailModel> SubUnitMemoriaDetailModel() const;

private:
    Ref<Orvel::TeamUnit> teamUnit;
    mutable Ref<Orvel::SubUnitMemoriaDetailModel> subUnitMemoriaDetailModel;
    Ref<IPlayerUnit> playerUnit;
    Row<IAvatarThumbnailCell> avatar;
    std::string generationName;
    bool isDeckUnit = false;
    int teamPosition = 0;
    bool isEquipmentBadge = false;
    bool isSubUnitMissionBadge = false;
    bool isSubUnitMemoriaBadge = false;
};

using MemberTopAvatarIconModels = std::vector<Ref<MemberTopAvatarIconModel>>;

} // namespace Orvel
