#include "common/toast/item_toast.h"
#include "masterdata/item_type.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entity_repository.h"
#include "tests/support/every_view.h"
#include "tests/support/sample_event_battle.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/shared/game_event_properties.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {
namespace {

Ref<GameEventRankingEventMyRanking> Ranked(int rank, int64_t score)
{
    const auto ranking = New<GameEventRankingEventMyRanking>();
    ranking->is_ranked_in = true;
    ranking->rank = rank;
    ranking->score = score;
    return ranking;
}

/// Over the event top, which has put the raids in the event cache.
void OpenTop(GameDriver& game)
{
    const auto top = New<GameEventTopProperties>();
    top->SetRaidId(2);
    top->SetRaidType(RaidType::event_raid);
    top->SetRaidMode(RaidMode::multi);
    game.Open(ViewNames::TownGameEventTop, top);
    if (game.TopView() == ViewNames::TutorialTipsDialog)
        game.Tap("Close");
}

/// The result counts its points and shows its rewards for a set time each: pictured that many seconds into it.
void PushResult(GameDriver& game, Ref<IGameEventBattleResponse> response, double seconds)
{
    const auto result = New<GameEventLiveResultProperties>();
    result->BattleResponse = std::move(response);
    result->SetQuestName("Starfall Stage 3");
    ViewDirector::Current().Push(ViewNames::TownGameEventLiveResultLayer, result);
    game.Advance(seconds);
}

void OpenResult(GameDriver& game, Ref<IGameEventBattleResponse> response, double seconds)
{
    OpenTop(game);
    PushResult(game, std::move(response), seconds);
}

TEST_F(EveryView, TownGameEventLiveResultLayer)
{
    OpenResult(game, SampleEventBattle::EventRaid(true), 4);
    EXPECT_TRUE(game.Shows("Cleared in 7 turns"));
    EXPECT_FALSE(game.FindOrNull("rankingEventRoot"));
    EXPECT_EQ(game.Find<UITextureLoader>("moneyIcon")->CurrentCallPath(), ItemPicture(ItemType::money))
        << "the gold line wears the picture of the gold among the rewards";
    Look(ViewNames::TownGameEventLiveResultLayer);
    Leave();
}

TEST_F(EveryView, TownGameEventLiveResultLayerOfARankingEvent)
{
    OpenTop(game);
    const auto entity = EntityRepository::Get<GameEventEntity>();
    entity->PrevOverallMyRanking = Ranked(230, 1425);
    entity->OverallMyRanking = Ranked(214, 3200);
    entity->PrevBestCharacterMyRanking = Ranked(31, 1425);
    entity->BestCharacterMyRanking = Ranked(31, 3200);
    // Pictured once the ranks and the next reward stand, where the result is done.
    PushResult(game, SampleEventBattle::RankingEvent(false), 3.2);
    Look(ViewNames::TownGameEventLiveResultLayer);
    Leave();
}

TEST_F(EveryView, TownGameEventLiveResultLayerOfAGuildEvent)
{
    OpenResult(game, SampleEventBattle::GuildEvent(true, 250, 300), 5);
    EXPECT_TRUE(game.FindOrNull("fantasticTag"));
    Look(ViewNames::TownGameEventLiveResultLayer);
    Leave();
}

TEST_F(EveryView, TownGameEventLiveResultLayerOfADefeat)
{
    OpenResult(game, SampleEventBattle::EventRaid(false), 2);
    Look(ViewNames::TownGameEventLiveResultLayer);
    Leave();
}

TEST_F(EveryView, TownGameEventLiveResultLayerOfAnArea)
{
    // 560 points: the rung of 900 is next, and the one of 400 just reached is announced while the result waits.
    OpenResult(game, SampleEventBattle::AreaEvent(), 2);
    EXPECT_TRUE(game.Shows("340 pt to go"));
    EXPECT_TRUE(game.Shows("QUEST CLEAR!")) << "a won quest clears the quest, not its area";
    EXPECT_TRUE(IsShowingItemToast());
    // The result is pictured, and can be left, a set time after the toast has gone.
    game.Until([] { return !IsShowingItemToast(); }, "the rung's toast to go", 10).Advance(1);
    Look(ViewNames::TownGameEventLiveResultLayer);
    Leave();
}

} // namespace
} // namespace Orvel
