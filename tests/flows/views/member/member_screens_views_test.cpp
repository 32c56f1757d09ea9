/*
 * Presents three member screens straight from town, each from an argument object filled in by its
 * test, so none is reached through the screens that lead to it. The ids below are what tie those
 * arguments to a particular unit.
 */
#include "common/arguments/member_detail_properties.h"
#include "masterdata/cards/equipment_types.h"
#include "tests/support/every_view.h"
#include "town/member/equipment_change_properties.h"

namespace Orvel {
namespace {

constexpr int CentreId = 101;
constexpr int Hinata = 202;

TEST_F(EveryView, TownMemberEquipmentChangeDialog)
{
    game.StartInTown();
    const auto arguments = New<TownMemberEquipmentChangeDialogProperties>();
    // The target unit, the unit type and the equipment type are all set before the object goes to
    // Check.
    arguments->SetEquipmentTargetUnitId(Hinata);
    arguments->SetEquipableUnitType(EquipableUnitType::agility);
    arguments->SetEquipmentType(EquipmentType::weapon);
    Check(ViewNames::TownMemberEquipmentChangeDialog, arguments);
}

TEST_F(EveryView, TownMemberCenterUnitDetail)
{
    game.StartInTown();
    const auto arguments = New<TownMemberCenterUnitDetailProperties>();
    arguments->SetUnitId(CentreId);
    Check(ViewNames::TownMemberCenterUnitDetail, arguments);
}

TEST_F(EveryView, TownMemberMissionDialog)
{
    game.StartInTown();
    const auto arguments = New<TownMemberMissionDialogProperties>();
    arguments->SetUnitId(Hinata);
    Check(ViewNames::TownMemberMissionDialog, arguments);
}

} // namespace
} // namespace Orvel
