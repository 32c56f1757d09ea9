#include "tests/support/every_view.h"
#include "town/event/shared/game_event_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownGameEventTop)
{
    Check(ViewNames::TownGameEventTop, New<GameEventTopProperties>());
}

} // namespace
} // namespace Orvel
