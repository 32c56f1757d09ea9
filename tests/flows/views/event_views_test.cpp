#include "tests/support/every_view.h"
#include "town/event/shared/game_event_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownGameEventTop)
{
    Check(ViewNames::TownGameEventTop, New<GameEventTopProperties>());
}

TEST_F(EveryView, TownGameEventScheduleDialog)
{
    const auto ranking = New<GameEventScheduleProperties>();
    ranking->SetRaidType(RaidType::ranking_event);
    ranking->SetRaidId(3);
    Check(ViewNames::TownGameEventScheduleDialog, ranking);
}

TEST_F(EveryView, TownGameEventScheduleDialogOfTheRegularRaid)
{
    const auto regular = New<GameEventScheduleProperties>();
    regular->SetRaidType(RaidType::regular_raid);
    Check(ViewNames::TownGameEventScheduleDialog, regular);
}

} // namespace
} // namespace Orvel
