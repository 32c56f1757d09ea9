/*
 * Opens the event top with the raid handed over as view properties, then closes the tutorial tips
 * if they stand on top.
 */
#include "tests/support/event_top.h"

#include "tests/driver/game_driver.h"
#include "town/event/shared/game_event_properties.h"
#include "view/view_names.h"

namespace Orvel {

void OpenEventTop(GameDriver& game, int raidId, RaidType type, RaidMode mode)
{
    const auto top = New<GameEventTopProperties>();
    top->SetRaidId(raidId);
    top->SetRaidType(type);
    top->SetRaidMode(mode);
    // The second lets the tips come up before the top view is read.
    game.Open(ViewNames::TownGameEventTop, top).Advance(1);
    if (game.TopView() == ViewNames::TutorialTipsDialog)
        game.Tap("Close").Advance(1);
}

} // namespace Orvel
