#include "tests/support/every_view.h"
#include "town/ranking/ranking_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownRanking)
{
    game.StartInTown();
    game.Open(ViewNames::TownRanking).Advance(1);
    Look(ViewNames::TownRanking);
    game.Tap("unitTypeStrengthButton").Tap("tabPersonalRankButton").Advance(1);
    SavePicture("TownRankingPersonalRankStrength");
    game.Tap("guildButton").Tap("tabGuildPointButton").Advance(1);
    SavePicture("TownRankingGuildPoint");
    game.Tap("produceButton").Tap("tabProduceLessonButton").Advance(1);
    SavePicture("TownRankingProduceLesson");
    game.Tap("stageAwardsButton").Advance(1);
    SavePicture("TownRankingStageAwards");
    game.Tap("stageAwardsScroll[1].detailButton").Advance(1);
    SavePicture("TownRankingStageAwardsDetail");
    game.Tap("tabStageAwardsLessonButton").Advance(1);
    SavePicture("TownRankingStageAwardsLesson");
    Leave();
}

} // namespace
} // namespace Orvel
