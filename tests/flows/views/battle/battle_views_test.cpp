#include "tests/support/every_view.h"
#include "tests/support/sample_battle.h"
#include "town/battle/battle_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, Battle)
{
    const auto arguments = New<BattleProperties>();
    arguments->SetBattleResult(New<SampleBattle>());
    game.Open(ViewNames::Battle, arguments).Advance(12);
    Look(ViewNames::Battle);
    Leave("closeButton");
}

} // namespace
} // namespace Orvel
