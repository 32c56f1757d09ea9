#include "base/text/format.h"
#include "network/entities/player/item_possession.h"
#include "tests/flows/newcomer/newcomer_day_flow.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// Coins of every kind, as the stand-in holds them.
int64_t ServerCoins(StandIn::ApiServer& server)
{
    const JsonValue coins = server.Document("shared/coin");
    return coins["free_coin"].Long() + coins["common_coin"].Long() + coins["paid_coin"].Long();
}

/// Until the result panel stands, past the notices that follow a reveal.
void UntilResult(GameDriver& game)
{
    const auto panel = [&] { return game.FindOrNull("resultRoot") != nullptr; };
    game.Until([&] { return panel() || game.TopView() == ViewNames::CommonGetRewardDialog; }, "the result").Settle();
    for (int step = 0; step < 8; ++step) {
        if (game.TopView() == ViewNames::CommonGetRewardDialog)
            game.Back().Settle();
        else if (game.FindOrNull("coinBackClose"))
            game.Tap("coinBackClose").Settle();
        else if (game.FindOrNull("luckyChanceScreenButton"))
            game.Tap("luckyChanceScreenButton").Settle();
        else
            break;
    }
    ASSERT_TRUE(panel());
}

// From the Audition tab and the home's Lucky Box: each draw takes the price that its button showed, the wallet then
// shows what the server holds, and the next price is the one the lottery lists for the next draw.
TEST_F(NewcomerDayFlow, EveryDrawTakesThePriceItShowedAndTheWalletFollows)
{
    game.StartInTown();
    game.Tap("gacha").Settle();
    ASSERT_EQ(game.TopView(), ViewNames::TownGachaTop);

    // Ten draws of the Spotlight Audition: 1,500 coins, of which 50 come back.
    int64_t coins = ServerCoins(server);
    ASSERT_TRUE(game.Shows("1,500"));
    game.Tap("1,500").Settle();
    game.Tap("Draw").Settle();
    UntilResult(game);
    EXPECT_EQ(ServerCoins(server), coins - 1500 + 50);
    EXPECT_EQ(ToPossession(ItemType::coin, 0), ServerCoins(server)) << "the client counts what the server holds";
    coins = ServerCoins(server);
    const std::string paid = FormatNumber(server.Document("shared/coin")["paid_coin"].Long(), "N0");
    EXPECT_TRUE(game.Shows(fmt::format("{} <size=75%>({} paid)</size>", FormatNumber(coins, "N0"), paid)))
        << "the wallet shows it";
    game.Tap("closeButton").Settle();

    // The step-up: step 1 at 500, then step 2 at the 1,000 that its step bonuses list.
    game.Tap("sideMenu.scroll[1]").Settle();
    game.Tap("pickupSelectMemoria.closeButton").Settle();
    game.Tap("stepBonusButton").Settle();
    EXPECT_TRUE(game.Shows("1,000")) << "the price of step 2";
    game.Back().Settle();
    game.Tap("500").Settle();
    game.Tap("Draw").Settle();
    UntilResult(game);
    EXPECT_EQ(ServerCoins(server), coins - 500);
    coins = ServerCoins(server);
    game.Tap("closeButton").Settle();
    game.Tap("1,000").Settle();
    game.Tap("Draw").Settle();
    UntilResult(game);
    EXPECT_EQ(ServerCoins(server), coins - 1000) << "step 2 took what it showed";
    game.Tap("closeButton").Settle();
    game.Back().Settle();
    ASSERT_EQ(game.TopView(), ViewNames::TownHome);

    // The Lucky Box: two draws for the ten tickets that its button showed, and a history of those two draws.
    const int64_t tickets = ToPossession(ItemType::consumable_item, 10);
    game.Tap("limitedGachaButton").Settle();
    EXPECT_EQ(game.TextOf("rightGachaButton.price.priceValue"), "10");
    game.Tap("rightGachaButton").Settle();
    game.Tap("Draw");
    game.Until(
            [&] {
                return game.FindOrNull("closeButton") || game.TopView() == ViewNames::CommonGetMemoria ||
                       game.TopView() == ViewNames::CommonItemConvertDialog;
            },
            "the draw's presentation to end")
        .Settle();
    for (const auto view : {ViewNames::CommonGetMemoria, ViewNames::CommonItemConvertDialog})
        if (game.TopView() == view)
            game.TapEmptySpace().Settle();
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 10), tickets - 10);
    game.Tap("closeButton");
    game.Tap("History").Settle();
    EXPECT_EQ(game.TextOf("storage"), "Draws: 2");
}

} // namespace
} // namespace Orvel
