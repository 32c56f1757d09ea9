#pragma once

#include "base/json/fields.h"
#include "masterdata/units/unit_types.h"
#include "network/entity_repository.h"

namespace Orvel {

struct UnitPlayerMainUnit;

/// The canned main units of the tutorial player, one prepared for each unit type. Reading it registers a
/// `TutorialEntity` over it.
struct TutorialMainUnits {
    Ref<UnitPlayerMainUnit> strength_main_unit;
    Ref<UnitPlayerMainUnit> agility_main_unit;
    Ref<UnitPlayerMainUnit> intelligence_main_unit;
    FIELDS(strength_main_unit, agility_main_unit, intelligence_main_unit)

    void OnAfterDeserialize();

    /// Empty for a type that has no unit prepared.
    Ref<UnitPlayerMainUnit> GetPlayerUnit(UnitType unitType) const;
};

/// Lets the prepared unit of the chosen main unit's type stand for the tutorial player's main unit.
class TutorialEntity : public Entity<TutorialEntity> {
public:
    explicit TutorialEntity(Ref<const TutorialMainUnits> mainUnits) : mainUnits(std::move(mainUnits)) {}

    /// Dresses the prepared unit of that main unit's type as her default avatar, and puts it in the unit and deck
    /// entities. A main unit that the master data lacks changes nothing.
    void SetMainUnitId(int unitId);
    /// Hands the player's unit to the unit and deck entities again, after a screen has changed it.
    void UpdateMainUnit() const;

    /// Empty until a main unit has been set.
    const Ref<UnitPlayerMainUnit>& PlayerUnit() const { return playerUnit; }
    int MainUnitAvatarId() const { return mainUnitAvatarId; }
    const TutorialMainUnits& MainUnits() const { return *mainUnits; }

private:
    Ref<const TutorialMainUnits> mainUnits;
    Ref<UnitPlayerMainUnit> playerUnit;
    int mainUnitAvatarId = 0;
};

} // namespace Orvel
