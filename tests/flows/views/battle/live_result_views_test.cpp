/*
 * Shows arena results and their detailed figures from made-up battles, pictures them and leaves by
 * a named button. ArenaResult fills the arguments for the two result tests, which differ in who
 * wins and in whether the battle was watched, while the detail test builds its own battle and
 * checks how one column sorts. The steps of a test follow on one another, each tap acting on the
 * screen that the step before has left.
 */
#include "base/containers/collections.h"
#include "base/text/text.h"
#include "common/live_result/live_result_properties.h"
#include "common/live_result/unit_list.h"
#include "engine/ui/graphics/text.h"
#include "network/api_request_task.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "tests/support/every_view.h"
#include "tests/support/sample_battle.h"

namespace Orvel {
namespace {

// Starts the game and fetches the arena's data itself, so it has to run before the view opens.
// Written as an argument of Open it still does, since arguments are evaluated before the call.
Ref<CommonLiveResultProperties> ArenaResult(GameDriver& game, bool isWin)
{
    game.StartInTown();
    QueueRequest(PvpExRequest{}, Forever, [](const auto&) {});
    game.Settle();

    const auto arguments = New<CommonLiveResultProperties>();
    // The opponent is read from the repository, which is why the request above is settled first.
    arguments->SelectedPvpRankingPlayer = EntityRepository::Get<PvpExEntity>()->OpponentPlayers.at(0);
    arguments->BattleResponse = New<PvpExBattleResponse>();
    arguments->BattleResponse->battle_result = New<PvpExBattleResult>();
    arguments->BattleResponse->battle_result->realtime_battle_result =
        SampleBattle(SampleBattle::Plan(1, isWin)).RealtimeBattleResult();
    return arguments;
}

TEST_F(EveryView, CommonLiveResult)
{
    // The result's opening plays for a set time before its buttons come: pictured three seconds in.
    game.Open(ViewNames::CommonLiveResult, ArenaResult(game, true)).Advance(3);
    SavePicture("CommonLiveResultOpening");
    EXPECT_FALSE(game.FindOrNull("nextButton"));

    // The back key goes on to the ending, whose buttons come a set time later.
    game.Back().Advance(2);
    EXPECT_TRUE(game.FindOrNull("leftWin") && game.FindOrNull("endingLeftUnit"));
    Look(ViewNames::CommonLiveResult);
    Leave("nextButton");
}

TEST_F(EveryView, CommonLiveResultOfAWatchedDefeat)
{
    const auto arguments = ArenaResult(game, false);
    arguments->IsBattlePlay = true;
    game.Open(ViewNames::CommonLiveResult, arguments).Advance(3);
    EXPECT_TRUE(game.FindOrNull("rightWin") && !game.FindOrNull("leftWin"));

    // After a defeat the first tap brings up the left unit, the second the right and the third the
    // left again. The loop so ends on the left unit, which the check after the detail dialog
    // expects to find unchanged.
    for (const auto shown : {"endingLeftUnit", "endingRightUnit", "endingLeftUnit"})
        EXPECT_TRUE(game.Tap("changeUserButton").FindOrNull(shown));

    game.Tap("liveDetailButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonLiveResultDetail);
    game.Tap("closeButton");
    EXPECT_TRUE(game.FindOrNull("endingLeftUnit") && !game.FindOrNull("endingRightUnit"));
    Leave("nextButton");
}

TEST_F(EveryView, CommonLiveResultDetail)
{
    auto plan = SampleBattle::Plan();
    plan.defense = StandIn::NpcSide(SampleBattle::Answers(), {1, 2, 3, 4, 5}, 10);
    const auto arguments = New<CommonLiveResultDetailProperties>();
    arguments->SetBattleResult(New<SampleBattle>(plan, GameMode::boss));
    arguments->SetRightPlayerName("Stage 4");
    game.Open(ViewNames::CommonLiveResultDetail, arguments);

    // Reads the received amounts in the order of the cells' indices, as the search through the
    // children need not follow the order shown. The commas are taken out because stoi stops at the
    // first one and would read 1,234 as 1.
    const auto damageTaken = [&] {
        const auto cells = game.Find("leftUnitList")->GetComponentsInChildren<LiveResultDetail::UnitCell>();
        return Select(OrderBy(cells, &InfiniteGridCell::Index), [](const auto& cell) {
            const auto amount =
                cell->GetTransform()->Children().back()->Find("received")->template GetComponentInChildren<Text>();
            return std::stoi(Replace(amount->GetText(), ",", ""));
        });
    };
    // Kept from before any sorting, to hold the three taps against: from 30, 10, 20 the first tap
    // gives 30, 20, 10, the second 10, 20, 30, and the third 30, 10, 20 again.
    const auto inDeckOrder = damageTaken();
    game.Tap("leftUnitList.sortReceived");
    EXPECT_EQ(damageTaken(), Reversed(Sorted(inDeckOrder)));
    Look(ViewNames::CommonLiveResultDetail);
    game.Tap("leftUnitList.sortReceived");
    EXPECT_EQ(damageTaken(), Sorted(inDeckOrder));
    game.Tap("leftUnitList.sortReceived");
    EXPECT_EQ(damageTaken(), inDeckOrder);

    EXPECT_TRUE(game.Tap("infoButton").Shows("About these figures"));
    game.Back();
    Leave("closeButton");
}

} // namespace
} // namespace Orvel
