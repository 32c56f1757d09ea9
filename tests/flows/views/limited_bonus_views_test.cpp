#include "tests/support/every_view.h"
#include "town/limited_bonus/limited_bonus_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownLimitedBonus)
{
    game.StartInTown();
    const auto arguments = New<LimitedBonusProperties>();
    arguments->SetTabType(LimitedBonusTabType::PvpEx);
    game.Open(ViewNames::TownLimitedBonus, arguments);
    Look(ViewNames::TownLimitedBonus);
    game.Advance(1.3); // the board cannot be closed at once
    Leave();
}

} // namespace
} // namespace Orvel
