#include "base/json/json.h"
#include "core/system/server_date_time.h"
#include "engine/ui/graphics/text.h"
#include "network/entities/player/item_possession.h"
#include "tests/flows/live_result_wait.h"
#include "tests/flows/newcomer/newcomer_day_flow.h"
#include "tests/flows/newcomer_sign_up.h"
#include "town/event/results/game_event_result_rewards.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "view/view.h"

#include <array>

namespace Orvel {
namespace {

// The festival fought alone: the top, the quest list and the preparation count the same challenges before and after
// a clear, and the clear shows and pays what the quest's details promised. Then a first clear of the tower pays its
// coins as well.
TEST_F(NewcomerDayFlow, OnTheLiveTabAClearPaysWhatItsQuestPromisedAndEveryScreenCountsItsChallenges)
{
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    OpenTheEvents();
    Select(3);
    EXPECT_TRUE(game.Shows("Starfall Festival"));
    EXPECT_TRUE(game.Shows("3 left"));
    game.Tap("startButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    EXPECT_EQ(game.TextOf("challengeCount"), "3");
    if (GameEventBattlePlaySettings::IsOn())
        game.Tap("battlePlayButton");

    // What "Opening Act" promises: 21 medals and 1,050 gold on every clear at the raid's level, 10 medals for grade B,
    // the grade of the six turns that its battle takes.
    EXPECT_EQ(game.TextOf("gridScroll[1].questName"), "Opening Act");
    game.Tap("gridScroll[1].detailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestInformationDialog);
    for (const char* promised : {"×21", "×1,050", "×10"})
        EXPECT_TRUE(game.Shows(promised)) << promised;
    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);

    game.Tap("gridScroll[1].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_EQ(game.TextOf("challengeCountText"), "3");
    const auto before = Wallet();
    game.Tap("okButton");
    UntilResultPlayed(game);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    EXPECT_EQ(game.TextOf("clearTurnText"), "Cleared in 6 turns");
    EXPECT_EQ(RewardsShown(), (std::vector<std::string>{"×21", "×1,050", "×10"}));
    EXPECT_EQ(game.TextOf("moneyText"), "1,050");
    EXPECT_EQ(Gained(before), (std::array<int64_t, 3>{21 + 10, 1050, 0})) << "a clear before this one took the coins";
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), Wallet()[1]);
    SavePicture("NewcomerDayLiveFestivalClear");

    // One challenge fewer on every screen.
    game.Tap("closeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    EXPECT_EQ(game.TextOf("challengeCount"), "2");
    game.Tap("gridScroll[1].questButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventCorpsChoice);
    EXPECT_EQ(game.TextOf("challengeCountText"), "2");
    game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    game.Tap("closeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop);
    EXPECT_TRUE(game.Shows("2 left"));

    // The tower's third floor, never cleared: its drinks and gold, and its first clear's coins.
    Select(5);
    game.Tap("startButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    EXPECT_EQ(game.TextOf("gridScroll[1].questName"), "3F The Radio Booth");
    const int64_t drinks = ToPossession(ItemType::consumable_item, 4);
    const auto beforeTower = Wallet();
    game.Tap("gridScroll[1].questButton").Tap("okButton");
    UntilResultPlayed(game);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    EXPECT_EQ(RewardsShown(), (std::vector<std::string>{"×6", "×1,260", "×90"}));
    EXPECT_EQ(game.TextOf("moneyText"), "1,260");
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 4) - drinks, 6);
    EXPECT_EQ(Gained(beforeTower), (std::array<int64_t, 3>{0, 1260, 90}));
}

// A clear that takes her to the next rank takes her members to its level: the home's header, the member top and the
// party show the power of that level, as the stand-in counts it.
TEST_F(NewcomerDayFlow, TheClearThatRaisesHerRankRaisesHerPowerOnEveryScreen)
{
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    const int rank = server.Document("shared/player")["rank"].Int();
    const int64_t border = server.Document("shared/player_ranks")["rank_exp"].Items()[rank].Long();
    server.EditDocument("shared/player", [&](JsonValue& player) { player["exp"] = border - 1; });
    const int64_t powerBefore = DeckPower();
    const int64_t hinataBefore = Her(Hinata)["character"]["total_battle_point"].Long();
    game.StartInTown();
    EXPECT_EQ(game.TextOf("totalPower"), Number(powerBefore));

    game.Tap("live").Tap("Events");
    game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
    Select(3);
    game.Tap("startButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventQuestList);
    if (GameEventBattlePlaySettings::IsOn())
        game.Tap("battlePlayButton");
    game.Tap("gridScroll[1].questButton").Tap("okButton");
    UntilResultPlayed(game);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
    ASSERT_EQ(server.Document("shared/player")["rank"].Int(), rank + 1);
    const int64_t power = DeckPower();
    EXPECT_GT(power, powerBefore);
    EXPECT_GT(Her(Hinata)["character"]["total_battle_point"].Long(), hinataBefore);

    game.Tap("closeButton");
    game.Until([&] { return game.TopView() == ViewNames::TownGameEventQuestList; }, "the quest list");
    game.Tap("closeButton");
    game.Tap("menu").Tap("footerButtons.home");
    game.Until([&] { return game.FindOrNull("totalPower") && game.TextOf("totalPower") == Number(power); },
               "the header's power of her new rank");
    // The home tells her of the rank; its close opens after a moment.
    game.Until(
        [&] {
            if (!game.FindOrNull("RankUp.showObject"))
                return true;
            game.Tap("RankUp.showObject.closeButton");
            return false;
        },
        "the rank-up closed");

    game.Tap("footerButtons.member");
    game.Tap("Members");
    game.UntilView(ViewNames::TownMember);
    game.Tap("icon2");
    ExpectMemberTopShows(Her(Hinata));
    game.Back();
    game.Tap("deck");
    game.UntilView(ViewNames::TownMemberPartySelect);
    EXPECT_EQ(game.TextOf("totalDeckPowerText"), Number(power));
}

// A newcomer below every arena's and the events' rank, and in no guild, has nothing on the Live tab that she can play:
// its badge stays off at the home and after the tab's list has told what each entry waits for.
TEST_F(NewcomerDayFlow, TheLiveTabWearsNoBadgeWhileNothingOnItIsOpenToHer)
{
    SignUpSkippingTheTutorial(game, "Yuna", 1);
    PassTheWelcome(game);
    EXPECT_FALSE(game.FindOrNull("live.badge"));
    game.Tap("live");
    game.Until([&] { return game.Shows("Raise your rank to take part."); }, "the locked entries");
    game.Back().Settle();
    EXPECT_FALSE(game.FindOrNull("live.badge"));
}

} // namespace
} // namespace Orvel
