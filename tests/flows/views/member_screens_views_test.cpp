/*
 * Presents the equipment change dialog for Hinata straight from town, with the agility unit type
 * and the weapon equipment type set in its arguments rather than chosen by taps.
 */
#include "masterdata/cards/equipment_types.h"
#include "tests/support/every_view.h"
#include "town/member/equipment_change_properties.h"

namespace Orvel {
namespace {

constexpr int Hinata = 202;

TEST_F(EveryView, TownMemberEquipmentChangeDialog)
{
    game.StartInTown();
    const auto arguments = New<TownMemberEquipmentChangeDialogProperties>();
    arguments->SetEquipmentTargetUnitId(Hinata);
    arguments->SetEquipableUnitType(EquipableUnitType::agility);
    arguments->SetEquipmentType(EquipmentType::weapon);
    Check(ViewNames::TownMemberEquipmentChangeDialog, arguments);
}

} // namespace
} // namespace Orvel
