#pragma once

#include "base/containers/ordered_map.h"
#include "engine/scene/lifetime.h"
#include "network/apis/units/unit_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct DeckAllUnitDeckDefaultUnitsResponse;

/// The main unit of each deck, and every member that the player has, as she stands in the produce deck.
class PlayerUnitEntity : public Entity<PlayerUnitEntity> {
public:
    PlayerUnitEntity(const std::vector<Ref<UnitPlayerMainUnit>>& mainUnits,
                     const std::vector<Ref<UnitPlayerSubUnit>>& subUnits, std::vector<int> openedMainUnitAvatarIds);

    std::vector<Ref<UnitPlayerMainUnit>> MainUnits() const { return mainUnits.Values(); }
    std::vector<Ref<UnitPlayerSubUnit>> SubUnits() const { return subUnits.Values(); }
    const std::vector<int>& OpenedMainUnitAvatarIds() const { return openedMainUnitAvatarIds; }
    int CenterCharacterId() const;

    /// The units as they are with no deck's memorias. There is no such main unit until they have been requested.
    const Ref<UnitPlayerMainUnit>& DefaultMainUnit() const { return defaultMainUnit; }
    const std::vector<Ref<UnitPlayerSubUnit>>& DefaultSubUnits() const { return defaultSubUnits; }

    Ref<UnitPlayerMainUnit> GetMainUnitOrNull(int deckNumber) const;
    Ref<UnitPlayerMainUnit> GetMainUnit(int deckNumber) const;
    Ref<UnitPlayerSubUnit> GetSubUnitOrNull(int unitId) const;
    Ref<UnitPlayerSubUnit> GetSubUnit(int unitId) const;
    Ref<UnitPlayerSubUnit> GetDefaultSubUnitOrNull(int unitId) const;

    /// The answer is empty unless the unit replaces one.
    Ref<UnitUpdateDifference> SetUnit(const Ref<UnitPlayerMainUnit>& mainUnit);
    Ref<UnitUpdateDifference> SetUnit(const Ref<UnitPlayerSubUnit>& subUnit);

    /// A member who is not among these is her own default.
    void UpdateDefaultSubUnits(const std::vector<Ref<UnitPlayerSubUnit>>& units);
    void Update(const DeckAllUnitDeckDefaultUnitsResponse& response);
    void RequestAllUnitDeckDefaultUnitsIfRequired(Owner owner, std::function<void()> done) const;

    /// The main units of all decks dress alike.
    void UpdateUnitStyle(int unitId, bool isMainUnit, int costumeId, int hairId);
    void UpdateOpenedMainUnitAvatar(int mainUnitAvatarId);

private:
    OrderedMap<int, Ref<UnitPlayerMainUnit>> mainUnits;
    OrderedMap<int, Ref<UnitPlayerSubUnit>> subUnits;
    std::vector<int> openedMainUnitAvatarIds;
    std::vector<Ref<UnitPlayerSubUnit>> defaultSubUnits;
    bool isRequiredDefaultUnitRequest = true;
    Ref<UnitPlayerMainUnit> defaultMainUnit;
};

/// The player's copy of the sub unit, or none, as the entity has it now.
Ref<UnitPlayerSubUnit> PlayerSubUnitOf(const SubUnitData& unit);
/// The player has the sub unit.
inline bool IsOpen(const SubUnitData& unit)
{
    return PlayerSubUnitOf(unit) != nullptr;
}

} // namespace Orvel
