/*
 * Walks the ranking view through its personal, guild, produce and stage awards rankings in one
 * session, saving a picture at each stop. The taps build on one another, so a step moved or
 * dropped changes what the later ones find.
 */
#include "tests/support/every_view.h"
#include "town/ranking/ranking_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownRanking)
{
    game.StartInTown();
    game.Open(ViewNames::TownRanking);
    Look(ViewNames::TownRanking);
    game.Tap("unitTypeStrengthButton").Tap("tabPersonalRankButton");
    SavePicture("TownRankingPersonalRankStrength");
    game.Tap("guildButton").Tap("tabGuildPointButton");
    SavePicture("TownRankingGuildPoint");
    game.Tap("produceButton").Tap("tabProduceLessonButton");
    SavePicture("TownRankingProduceLesson");
    game.Tap("stageAwardsButton");
    SavePicture("TownRankingStageAwards");
    game.Tap("stageAwardsScroll[1].detailButton");
    SavePicture("TownRankingStageAwardsDetail");
    game.Tap("tabStageAwardsLessonButton");
    SavePicture("TownRankingStageAwardsLesson");
    Leave();
}

} // namespace
} // namespace Orvel
