#include "common/arguments/battle_properties.h"
#include "tests/support/every_view.h"
#include "tests/support/sample_battle.h"

namespace Orvel {
namespace {

TEST_F(EveryView, Battle)
{
    const auto arguments = New<BattleProperties>();
    arguments->SetBattleResult(New<SampleBattle>());
    // The battle plays on: pictured twelve seconds in.
    game.Open(ViewNames::Battle, arguments).Advance(12);
    Look(ViewNames::Battle);
    Leave("closeButton");
}

// The back key does as its close button does, wherever that stands.
TEST_F(EveryView, BattleLeftByTheBackKey)
{
    const auto arguments = New<BattleProperties>();
    arguments->SetBattleResult(New<SampleBattle>());
    game.Open(ViewNames::Battle, arguments).Advance(12);
    Leave();
}

} // namespace
} // namespace Orvel
