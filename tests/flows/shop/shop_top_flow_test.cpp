/*
 * Drives the shop and exchange screens by taps against a test server, and checks what the player
 * sees, what the requests carried and what the entities and server documents hold afterwards. A
 * test first shapes the server's documents or the clock if it needs to, then enters through the
 * town or opens the screen directly through the fixture, and then taps through the confirmation
 * dialogs. Balances and menus live in shared entities that answers overwrite, so a test reads the
 * old value before it acts and compares it afterwards. Edits of server documents reach the client
 * only with a later answer, which is why they mostly come before the screen is opened.
 */
#include "base/containers/collections.h"
#include "common/arguments/shop_top_properties.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings.h"
#include "messages/player_messages.h"
#include "messages/shop_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/player/sign_in.h"
#include "network/apis/shop/shop.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/shop/shop_entity.h"
#include "network/web_api_result.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "town/shop/shop_badge_manager.h"
#include "town/shop/shop_top_messages.h"
#include "town/shop/shop_top_panes.h"

namespace Orvel {
namespace {

// The paths whose last request body is read back, to check what the client asked for and not only
// what it shows.
constexpr std::string_view BuyPath = "/api/shop/buy";
constexpr std::string_view LineupUpdatePath = "/api/shop/lineup/update";
constexpr std::string_view ChartPath = "/api/shop/prof_card/same_avatar_fragment_articles";

// Menu ids, not positions in the side menu: the same numbers end the names of the server
// documents, such as shared/shop/menu_3 and shared/shop/lineup_6.
constexpr int DailyShop = 3;
constexpr int TreasureShop = 6;

// Adds to the game's driver the steps that the shop tests share: opening a shop without walking
// through the town, looking up a menu, recording the shop's messages and confirming a purchase.
class ShopTopFlow : public GameFlow {
protected:
    // Opens the screen with the kinds of menu it lists and the menu it selects first. Called again
    // without closing the first shop, it puts a second one above it, which the tests of stacked
    // shops rely on.
    void OpenShop(std::vector<ShopMenuType> types, int menuId)
    {
        const auto shop = New<ShopTopProperties>();
        shop->SetMenuTypes(types);
        shop->SetFirstSelectMenuId(menuId);
        game.Open(ViewNames::TownShopTop, shop);
    }

    // Looks the menu up in the entity at the moment of the call. The list can be read again during
    // a test, so a menu taken earlier may not be the one that the entity holds now; call this
    // again after a reload.
    Ref<ShopMenu> Menu(int menuId) const
    {
        return FindEquals(EntityRepository::Get<ShopEntity>()->Menus, &ShopMenu::menu_id, menuId);
    }

    /// The shop's own messages that a test cares for.
    std::vector<UpdateShopMenuMessage>& RecordMenuUpdates()
    {
        // The town's broker carries these messages, not the general one. The vector returned goes
        // on filling as the game runs, so a test keeps the reference and may clear it to count a
        // later stretch alone.
        return Record<UpdateShopMenuMessage>(*TownBroker::Current());
    }

    // Needs an open confirmation, and leaves the purchased dialog on top so that the caller can
    // read it before going back. A purchase that is refused doesn't reach that dialog, so tests of
    // refusals tap the button themselves.
    void Buy() { game.Tap("primaryButton").UntilView(ViewNames::CommonPurchasedDialog); }
};

TEST_F(ShopTopFlow, ALockedMenuIsBrowsedAndACountIsBoughtWithTheSlider)
{
    game.StartInTown().Tap("shop").UntilView(ViewNames::TownShopTop);
    EXPECT_TRUE(game.Shows("New bargains every day.")) << "the first shop menu";

    // The toast gives the reason for the lock, but the tap still selects the menu; the first
    // banner is then tapped to return to the lineup bought from below.
    game.Tap("sideMenu.scroll[2].banner");
    EXPECT_TRUE(game.Toasted("This shop opens at rank 30."));
    EXPECT_TRUE(game.Shows("Jewelled Button")) << "a locked menu is shown all the same";
    game.Tap("sideMenu.scroll[0].banner");

    // Both amounts are taken before the purchase, since its answer changes what the entities hold.
    const int64_t coins = ToPossession(ItemType::coin, 0);
    const int64_t drinks = ToPossession(ItemType::consumable_item, 4);
    game.Tap("generalLineup.scroll[0].button").UntilView(ViewNames::TownShopConfirmDialog);
    // The slider starts at one, so two taps make three. At 30 coins a row that is 90, and at ten
    // drinks a row it is 30 drinks.
    game.Tap("countSlider.plusButton").Tap("countSlider.plusButton");
    EXPECT_EQ(game.TextOf("sliderDialogInformation.priceValue"), "90") << "the price follows the count";
    Buy();
    EXPECT_TRUE(game.Shows("You bought Sports Drink ×30.")) << "three rows of ten";
    // The quantity sent counts rows, not items: 3, although 30 drinks arrive.
    const JsonValue sent = server.LastBody(BuyPath);
    EXPECT_EQ(sent["quantity"].Int(), 3);
    // The request also states the coins that the client held when it asked, so the amount expected
    // is the one from before the price was taken.
    EXPECT_EQ(sent["current_item_info"],
              JsonValue::Parse(fmt::format(R"([{{"id": 0, "quantity": {}, "type": 101}}])", coins)));
    game.Back().UntilView(ViewNames::TownShopTop);
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins - 90);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 4), drinks + 30);
    EXPECT_TRUE(game.Shows("0 of 3 left")) << "the lineup has the new count";
}

// A price in coins is paid from every kind, the free ones first: with too few free coins the purchase was refused,
// though the confirmation counted her paid ones too.
TEST_F(ShopTopFlow, APriceInCoinsTakesThePaidOnesWhenTheFreeAreShort)
{
    // Set before the game starts, so that the client loads these balances too. The free coins
    // alone can't cover the price of 30, while the sum of 510 can.
    server.EditDocument("shared/coin", [](JsonValue& coin) {
        coin["free_coin"] = 10;
        coin["paid_coin"] = 500;
        coin["common_coin"] = 0;
    });
    game.StartInTown().Tap("shop").UntilView(ViewNames::TownShopTop);
    game.Tap("generalLineup.scroll[0].button").UntilView(ViewNames::TownShopConfirmDialog);
    Buy();
    // The split between the kinds is checked in the server's document, and the client's total
    // separately: with no free or common coins left, 480 paid ones are all she has.
    const JsonValue coin = server.Document("shared/coin");
    EXPECT_EQ(coin["free_coin"].Long(), 0);
    EXPECT_EQ(coin["paid_coin"].Long(), 480) << "30 coins: 10 free and 20 paid";
    EXPECT_EQ(ToPossession(ItemType::coin, 0), 480);
}

// An article of price steps asks what its next step costs: the Express Ticket's first five are 20 coins each and the
// next five 40, and once the fifth is bought the confirmation's price, the lineup's and what is paid are all 40.
TEST_F(ShopTopFlow, AnArticleOfPriceStepsAsksTheNextStepsPrice)
{
    // Two of the tickets count as bought already, which is why three more end exactly at the last
    // one of the first step.
    game.StartInTown().Tap("shop").UntilView(ViewNames::TownShopTop);
    const int64_t coins = ToPossession(ItemType::coin, 0);
    game.Tap("generalLineup.scroll[1].button").UntilView(ViewNames::TownShopConfirmDialog);
    EXPECT_TRUE(game.Shows("Express Ticket"));
    // Three tickets are chosen, and all of them still fall in the first step: 3 × 20 = 60.
    game.Tap("countSlider.plusButton").Tap("countSlider.plusButton");
    EXPECT_EQ(game.TextOf("sliderDialogInformation.priceValue"), "60") << "the third to the fifth, 20 each";
    Buy();
    game.Back().UntilView(ViewNames::TownShopTop);
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins - 60);

    // A confirmation opened anew starts again at a count of one, so its price is that of a single
    // ticket.
    game.Tap("generalLineup.scroll[1].button").UntilView(ViewNames::TownShopConfirmDialog);
    EXPECT_EQ(game.TextOf("sliderDialogInformation.priceValue"), "40") << "the sixth, of the next step";
    Buy();
    game.Back().UntilView(ViewNames::TownShopTop);
    // Measured from the balance before both purchases: 60 for the first three and 40 for the next
    // one.
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins - 100) << "paid as it was asked";
}

TEST_F(ShopTopFlow, TwoPricesBuyOneAndRefusalsStayInTheConfirmation)
{
    // The article has two prices, and one purchase takes both: 50 coins and 3000 money.
    OpenShop({ShopMenuType::shop}, DailyShop);
    const int64_t coins = ToPossession(ItemType::coin, 0);
    const int64_t money = ToPossession(ItemType::money, 0);
    game.Tap("generalLineup.scroll[5].button").UntilView(ViewNames::TownShopConfirmDialog);
    EXPECT_FALSE(game.FindOrNull("countSlider")) << "no slider for several prices";
    Buy();
    EXPECT_EQ(server.LastBody(BuyPath)["quantity"].Int(), 1);
    game.Back().UntilView(ViewNames::TownShopTop);
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins - 50);
    EXPECT_EQ(ToPossession(ItemType::money, 0), money - 3000);

    // Each row pairs a cell of the same lineup with the reason its purchase is refused: one by VIP
    // level, the other by the day's limit.
    const struct {
        int cell;
        std::string_view toast;
    } refusals[] = {{4, "You need a higher VIP level to buy this."}, {6, "You can't buy any more of this today."}};
    game.Drag("generalLineup.scroll", {0, 300}, 0.2);
    for (const auto& refusal : refusals) {
        const std::string cell = fmt::format("generalLineup.scroll[{}]", refusal.cell);
        // The name is read while the lineup is still on top, to be compared with the one in the
        // confirmation that then covers it.
        const std::string name = game.TextOf(cell + ".nameText");
        game.Tap(cell + ".button").UntilView(ViewNames::TownShopConfirmDialog);
        EXPECT_EQ(game.TextOf("nameShort.nameText"), name) << "the confirmation names the article as its cell does";
        // Tapped directly rather than through Buy, which would wait for a purchased dialog that a
        // refusal doesn't bring.
        game.Tap("primaryButton");
        EXPECT_TRUE(game.Toasted(refusal.toast)) << refusal.toast;
        EXPECT_EQ(game.TopView(), ViewNames::TownShopConfirmDialog) << "the confirmation stays";
        // The confirmation stayed open, so it has to be closed by hand before the next cell can be
        // tapped.
        game.Back().UntilView(ViewNames::TownShopTop);
    }
}

TEST_F(ShopTopFlow, ABoxShowsItsChancesAndAnEquipmentFragmentOpensItsExchange)
{
    OpenShop({ShopMenuType::shop}, TreasureShop);
    // A box opens a confirmation of its own kind, which lists the chances of what is inside; the
    // purchase from it then runs like any other.
    game.Tap("generalLineup.scroll[1].button").UntilView(ViewNames::CommonShopConfirmPackDialog);
    for (const std::string_view chance : {"25.00%", "75.00%", "100.00%"})
        EXPECT_TRUE(game.Shows(chance)) << "a chance within its group: " << chance;
    EXPECT_TRUE(game.Shows("The chances are rounded, and may not add up to 100%."));
    const int64_t capsules = ToPossession(ItemType::consumable_item, 73);
    Buy();
    EXPECT_EQ(server.LastBody(BuyPath)["article_id"].Int(), 602);
    game.Back().UntilView(ViewNames::TownShopTop);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 73), capsules + 1);

    game.Tap("closeButton");
    OpenShop({ShopMenuType::exchange}, 1);
    game.Tap("catalogButton").UntilView(ViewNames::TownMemberCatalogDialog);
    // The mark is set while the catalogue covers the exchange. Coming back to the exchange is what
    // reads the list again, and the cleared mark shows that it did.
    EntityRepository::Get<ShopEntity>()->NeedUpdateShopMenuList(); // as a VIP level-up does
    game.Back().UntilView(ViewNames::TownShopTop);
    EXPECT_FALSE(EntityRepository::Get<ShopEntity>()->IsNeedUpdateShopMenuList)
        << "a VIP level-up may open menus: the list has been read again";
    game.Tap("exchangeItemButton")
        .UntilView(ViewNames::CommonExchangeItems)
        .Tap("closeButton")
        .UntilView(ViewNames::TownShopTop);
    // Cells of one lineup can lead to different dialogs: this fragment opens the exchange for
    // equipment, while the next cell opens the ordinary confirmation.
    game.Tap("generalLineup.scroll[4].button").UntilView(ViewNames::CommonEquipmentFragmentExchange);
    game.Back().UntilView(ViewNames::TownShopTop);
    // A pattern that no piece is traded for is bought as it is.
    game.Tap("generalLineup.scroll[5].button").UntilView(ViewNames::TownShopConfirmDialog);
}

// A menu that spends medals offers its list of medals, and the medal that it spends is among them: the exchange's,
// the arena's and the event's alike.
TEST_F(ShopTopFlow, TheMedalListOfAMenuHoldsTheMedalThatItSpends)
{
    constexpr int GrandPrixShop = 7;
    // The last row is a menu of the shop kind, so the medal list can't depend on the screen being
    // an exchange; it follows what the menu spends.
    const struct {
        std::vector<ShopMenuType> types;
        int menuId;
        std::string_view medal;
    } menus[] = {
        {{ShopMenuType::exchange}, 1, "Encore Medal"},
        {{ShopMenuType::exchange}, 2, "Festival Medal"},
        {{ShopMenuType::exchange_prof_card}, 5, "Versus Live Medal"},
        {{ShopMenuType::shop}, GrandPrixShop, "Festival Medal"},
    };
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.medal);
        OpenShop(menu.types, menu.menuId);
        game.Tap("exchangeItemButton").UntilView(ViewNames::CommonExchangeItems);
        EXPECT_TRUE(game.Shows(menu.medal));
        // The first tap closes the medal list and the second the shop itself, so that the next
        // round doesn't open its shop above this one.
        game.Tap("closeButton").UntilView(ViewNames::TownShopTop);
        game.Tap("closeButton");
    }
}

TEST_F(ShopTopFlow, LineupsAreUpdatedFreeThenForCoinsAndAMenuWithoutAnUpdateTimeNeverUpdatesItself)
{
    // The first update uses up the free one, and the same button then offers the update for coins.
    // The flag in the request must agree with the offer that the dialog showed.
    OpenShop({ShopMenuType::shop}, DailyShop);
    game.Tap("lineupUpdateButton").UntilView(ViewNames::TownShopRefreshDialog);
    EXPECT_TRUE(game.Shows("Free new lineup"));
    game.Tap("primaryButton").UntilView(ViewNames::TownShopTop);
    EXPECT_TRUE(game.Toasted("The lineup has been updated."));
    EXPECT_TRUE(server.LastBody(LineupUpdatePath)["is_for_free_update"].Bool());

    // Taken after the free update. Both paid updates are measured from here: 20 coins for this
    // one, and 40 in all once the exchange has had its own.
    const int64_t coins = ToPossession(ItemType::coin, 0);
    game.Tap("lineupUpdateButton").UntilView(ViewNames::TownShopRefreshDialog);
    EXPECT_TRUE(game.Shows("New lineup for coins"));
    game.Tap("primaryButton").UntilView(ViewNames::TownShopTop);
    EXPECT_FALSE(server.LastBody(LineupUpdatePath)["is_for_free_update"].Bool());
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins - 20);
    game.Tap("closeButton");

    // This exchange is updated by hand only: it asks for no automatic update, and a manual one goes through.
    OpenShop({ShopMenuType::exchange}, 1);
    // Recording begins once the exchange is open, so that only messages sent while it stands idle
    // are counted.
    auto& updates = RecordMenuUpdates();
    game.Advance(3);
    EXPECT_TRUE(updates.empty()) << "no detail is asked for again and again";
    // What her page tells her follows what the menu does: it changes when she asks, never by itself.
    EXPECT_TRUE(game.Shows("No automatic updates."));
    EXPECT_TRUE(game.Shows("Free updates left: 1/1"));
    game.Tap("lineupUpdateButton").UntilView(ViewNames::TownShopRefreshDialog);
    EXPECT_FALSE(game.FindOrNull("period")) << "no automatic update to count down to";
    game.Tap("primaryButton").UntilView(ViewNames::TownShopTop);
    EXPECT_TRUE(game.Toasted("The lineup has been updated."));
    EXPECT_FALSE(game.Shows("It's past the update time, so here is the new lineup."));
    // The last update before this one was for the Daily Shop, so an id of 1 proves that a new
    // request went out, and for the exchange.
    EXPECT_EQ(server.LastBody(LineupUpdatePath)["menu_id"].Int(), 1);

    // Its paid update costs what the Daily Shop's does; one that she cannot pay is stopped before it is sent.
    game.Tap("lineupUpdateButton").UntilView(ViewNames::TownShopRefreshDialog);
    EXPECT_TRUE(game.Shows("New lineup for coins"));
    game.Tap("primaryButton").UntilView(ViewNames::TownShopTop);
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins - 40);
    // Changed while the game runs, so the server's document and the client's entity are both set,
    // or the two would disagree. With 19 coins against a price of 20 she is short of exactly one.
    server.EditDocument("shared/coin", [](JsonValue& coin) {
        coin["free_coin"] = 19;
        coin["paid_coin"] = 0;
        coin["common_coin"] = 0;
    });
    *EntityRepository::Get<PlayerEntity>()->Coin = {.free_coin = 19};
    game.Tap("lineupUpdateButton").UntilView(ViewNames::TownShopRefreshDialog);
    // The shortage dialog comes in place of the answer to an update, and closing it returns to the
    // question rather than to the shop.
    game.Tap("primaryButton").UntilView(ViewNames::CommonShortageDialog);
    EXPECT_TRUE(game.Shows("You need 1 more coins."));
    game.Back().UntilView(ViewNames::TownShopRefreshDialog); // a shortage keeps the question open
}

TEST_F(ShopTopFlow, TheLineupUpdatesItselfOnceAtItsTimeAndAClosedMenuReloadsTheList)
{
    // Two clocks are moved in this test: FixedTime sets what time it is, and advancing the game
    // runs the frames that notice it. The times "$now+10s" and "$now+20s" come to 12:00:10 and
    // 12:00:20.
    FixedTime time("2030-06-05 12:00");
    server.EditDocument("shared/shop/menu_3", [](JsonValue& menu) { menu["next_auto_update_at"] = "$now+10s"; });
    server.EditDocument("shared/shop/menu_6", [](JsonValue& menu) { menu["end_at"] = "$now+20s"; });
    OpenShop({ShopMenuType::shop}, DailyShop);
    // Counted before any menu closes, to be compared with the list read after the closing.
    const int listed = Count(EntityRepository::Get<ShopEntity>()->Menus);
    auto& updates = RecordMenuUpdates();
    // At 12:00:11 the update is due, while the other shop stays open until 12:00:20.
    time.Advance(TimeSpan::FromSeconds(11));
    game.Advance(11);
    EXPECT_TRUE(game.Toasted("It's a new lineup: the shop has updated itself."));
    // Stops the test here if the count is wrong, since the next check reads the first element.
    ASSERT_EQ(updates.size(), 1u);
    // The next time is counted from the scheduled 12:00:10, not from 12:00:11, when the update was
    // noticed.
    EXPECT_EQ(updates[0].Menu->NextAutoUpdateAt, *DateTimeOffset::TryParse("2030-06-06T12:00:10+09:00"))
        << "the next update is a day later";
    // A client that kept the old time would find it past on later frames and ask again; the count
    // must stay at one.
    game.Advance(3);
    EXPECT_EQ(updates.size(), 1u) << "one update for one time";

    // Selects the Treasure Shop, the menu that is about to end. Ten more seconds make it 12:00:21,
    // one second past its end.
    game.Tap("sideMenu.scroll[1].banner");
    time.Advance(TimeSpan::FromSeconds(10));
    game.UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("This shop has closed"));
    game.Back().UntilView(ViewNames::TownShopTop);
    // Closing the notice leads to a list without the ended menu, and the screen falls back to the
    // first shop's lineup.
    EXPECT_EQ(Count(EntityRepository::Get<ShopEntity>()->Menus), listed - 1)
        << "the list, read again, has lost the shop";
    EXPECT_TRUE(game.Shows("New bargains every day."));
}

// The daily lineup's update falls with the change of day: its answer brings the new day's locked dialog, and the
// notice of the new lineup slides in over it rather than behind it.
TEST_F(ShopTopFlow, TheLineupsUpdateAtTheChangeOfDayIsToldOverTheNewDaysDialog)
{
    // The day changes at 05:00. Eleven seconds from 04:59:50 make it 05:00:01, so the lineup's
    // update and the new day fall together.
    FixedTime time("2030-06-06 04:59:50");
    OpenShop({ShopMenuType::shop}, DailyShop);
    Broker::Publish(ResponseApiMessage{&typeid(PlayerSigninResponse)}); // she signed in before five
    time.Advance(TimeSpan::FromSeconds(11));
    game.Advance(11);
    // The comparison below relies on the order of these texts: one that stands further back in the
    // list is drawn further in front.
    const std::vector<std::string> texts = game.VisibleTexts();
    const auto toast = std::ranges::find(texts, "It's a new lineup: the shop has updated itself.");
    const auto dialog = std::ranges::find(texts, "A new day");
    // Both must be found before they are compared: a missing text gives the end of the list, which
    // would count as lying in front of everything.
    ASSERT_NE(dialog, texts.end()) << "the day has changed";
    ASSERT_NE(toast, texts.end()) << "the lineup has been read again";
    EXPECT_GT(toast, dialog) << "the notice stands in front of the dialog";
}

// The daily lineup is renewed at the change of the game's day, however late in the day it was first read: the
// countdown and an article's end both name that time.
TEST_F(ShopTopFlow, TheDailyLineupCountsDownToTheChangeOfDay)
{
    // From 12:05 to 05:00 the next morning is 16 hours and 55 minutes; a day counted from the
    // first reading would show 24 hours instead.
    FixedTime time("2030-06-05 12:05");
    OpenShop({ShopMenuType::shop}, DailyShop);
    EXPECT_TRUE(game.Shows("Next update in 16:55:00"));
    game.Tap("generalLineup.scroll[2].button").UntilView(ViewNames::TownShopConfirmDialog);
    EXPECT_TRUE(game.Shows("Photo Film"));
    EXPECT_TRUE(game.Shows("Until 2030/06/06 05:00"));
}

TEST_F(ShopTopFlow, ANewMenusBadgeGoesOnceSeenAndTheMemberChartIsAskedForOnce)
{
    // Menu 1 is selected first, so menu 5, the third banner, is listed but not yet seen, and its
    // badge is lit.
    OpenShop({ShopMenuType::exchange, ShopMenuType::exchange_prof_card}, 1);
    const Ref<ShopMenu> pieces = Menu(5);
    const auto badges = ComponentLocator::Get<Shop::ShopBadgeManager>();
    EXPECT_TRUE(badges->IsBadgeOn(*pieces));
    EXPECT_TRUE(game.Find("sideMenu.scroll[2].goBadge")->IsActiveInHierarchy());

    game.Tap("sideMenu.scroll[2].banner");
    EXPECT_FALSE(game.FindOrNull("sideMenu.scroll[2].goBadge"));
    // Loading again drops what the manager holds in memory, so the badge can stay off only if the
    // visit was stored.
    badges->Load();
    EXPECT_FALSE(badges->IsBadgeOn(*pieces)) << "read back from the stored settings";

    // After the first round the server's chart for article 501 is emptied. The second round still
    // shows the piece, so the chart comes from what the client kept and not from another request.
    for (int time = 0; time < 2; ++time) {
        game.Tap("generalLineup.scroll[0].button").UntilView(ViewNames::TownShopConfirmDialog);
        game.Tap("exchangeMemberConfirmButton").UntilView(ViewNames::TownShopExchangeMemberFragmentChartDialog);
        EXPECT_TRUE(game.Shows("[Library Regular] Mio Shirasagi Piece"));
        game.Back().UntilView(ViewNames::TownShopConfirmDialog).Back().UntilView(ViewNames::TownShopTop);
        if (time == 0)
            server.EditDocument("shared/shop/member_piece_charts",
                                [](JsonValue& charts) { charts["501"].Items().clear(); });
    }
    EXPECT_EQ(server.LastBody(ChartPath)["article_id"].Int(), 501);

    // Another article isn't covered by the chart kept for the first: it sends a request of its own
    // and shows another member.
    game.Tap("generalLineup.scroll[1].button").UntilView(ViewNames::TownShopConfirmDialog);
    game.Tap("exchangeMemberConfirmButton").UntilView(ViewNames::TownShopExchangeMemberFragmentChartDialog);
    EXPECT_TRUE(game.Shows("[Early Jogger] Hinata Morizono Piece")) << "each member's own chart";
    EXPECT_EQ(server.LastBody(ChartPath)["menu_id"].Int(), 5);
}

TEST_F(ShopTopFlow, AMemberPieceExchangeKeepsItsPlaceInTheLineupAfterAPurchase)
{
    // Copies the first four articles under the ids 505 to 508, with priorities from 50 down to 47,
    // so that the lineup is long enough to scroll. Each copy is changed before it is added, which
    // leaves its original as it was.
    server.EditDocument("shared/shop/lineup_5", [](JsonValue& lineup) {
        JsonValue::Array& articles = lineup["articles"].Items();
        for (int i = 0; i < 4; ++i) {
            JsonValue more = articles[i];
            more["article_id"] = 505 + i;
            more["priority"] = 50 - i;
            articles.push_back(std::move(more));
        }
    });
    OpenShop({ShopMenuType::exchange_prof_card}, 5);
    const auto lineup = game.Find<Shop::ShopGeneralLineup>("generalLineup");
    game.Drag("generalLineup.scroll", {0, 300}, 0.2);
    // No resting position is expected at -1, so the first check can't pass by itself. Each check
    // stores the new position and compares it with the one before; two equal in a row mean that
    // the scrolling has stopped.
    float last = -1;
    game.Until(
        [&] {
            const float now = lineup->GetScrollPosition();
            return std::exchange(last, now) == now;
        },
        "the lineup to come to rest");
    const float position = lineup->GetScrollPosition();
    // At the top of the lineup the last check would hold even if the place had been lost, so the
    // test needs a position beyond zero.
    ASSERT_GT(position, 0);

    game.Tap("generalLineup.scroll[6].button").UntilView(ViewNames::TownShopConfirmDialog);
    Buy();
    // Forces the list to be read again on the way back, so that the position has to outlast a
    // reload as well as the purchase.
    EntityRepository::Get<ShopEntity>()->NeedUpdateShopMenuList(); // as a member's opening does
    game.Back().UntilView(ViewNames::TownShopTop);
    EXPECT_FALSE(EntityRepository::Get<ShopEntity>()->IsNeedUpdateShopMenuList) << "the list has been read again";
    EXPECT_FLOAT_EQ(lineup->GetScrollPosition(), position);
}

TEST_F(ShopTopFlow, AnUpdatingMenuIsMarkedSeenUntilItsUpdateTimeMoves)
{
    // Opening the menu marks it seen together with its next update time, and the badge compares
    // that stored time with the menu's.
    OpenShop({ShopMenuType::shop}, DailyShop);
    const auto badges = ComponentLocator::Get<Shop::ShopBadgeManager>();
    const Ref<ShopMenu> daily = Menu(DailyShop);
    EXPECT_FALSE(badges->IsBadgeOn(*daily));
    const JsonValue stored = JsonValue::Parse(StoredSettings::GetString(StoredSettingsKeys::ShopBadgeInfoList));
    EXPECT_EQ(stored["list"].At(0)["menuId"].Int(), DailyShop);
    EXPECT_EQ(stored["list"].At(0)["dateTimeString"].String(),
              daily->NextAutoUpdateAt.ToString("yyyy-MM-ddTHH:mm:ssK"));

    // A copy, so that the entity's menu keeps its time. One day later differs from the time
    // stored, and the badge lights again.
    ShopMenu updated = *daily;
    updated.NextAutoUpdateAt = daily->NextAutoUpdateAt + TimeSpan::FromDays(1);
    EXPECT_TRUE(badges->IsBadgeOn(updated)) << "updated since it was seen";

    // The menu is in the stored list, but its time can't be read, so it counts as not seen and
    // loading must get past it.
    StoredSettings::SetString(StoredSettingsKeys::ShopBadgeInfoList,
                              R"({"list": [{"menuId": 3, "dateTimeString": "soon"}]})");
    badges->Load();
    EXPECT_TRUE(badges->IsBadgeOn(*daily)) << "a time that does not read is no time seen";
}

// The exchange opened over the shop hears the same town messages: a menu chosen in one is no menu of the other.
TEST_F(ShopTopFlow, AShopUnderTheExchangeKeepsItsMenuWhileTheExchangeChangesItsOwn)
{
    // The tap in the exchange and the check in the shop use the same position, the second banner.
    // A choice that leaked through the shared messages would replace the shop's selected id with
    // one of the exchange's.
    OpenShop({ShopMenuType::shop}, TreasureShop);
    OpenShop({ShopMenuType::exchange, ShopMenuType::exchange_prof_card}, 0);
    game.Tap("sideMenu.scroll[1].banner");
    EXPECT_TRUE(game.FindOrNull("sideMenu.scroll[1].goSelected"));

    game.Back().UntilView(ViewNames::TownShopTop);
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<ShopTopProperties>()->CurrentSelectMenuId, TreasureShop);
    EXPECT_TRUE(game.FindOrNull("sideMenu.scroll[1].goSelected")) << "the shop's own choice";
}

// A shop opened above another reads the list of its own menus into the same entity: once it is closed, the one below
// has its own menus again before its lineup is tapped and bought from.
TEST_F(ShopTopFlow, AShopClosedAboveAnotherLeavesTheOneBelowItsOwnMenus)
{
    const std::vector<ShopMenuType> exchange{ShopMenuType::exchange, ShopMenuType::exchange_prof_card};
    const std::vector<ShopMenuType> shop{ShopMenuType::shop};
    // The first case puts a shop above an exchange, whose kinds of menu differ; the second stacks
    // two shops of the same kind on different menus.
    const struct {
        std::vector<ShopMenuType> below;
        int menuId;
        int aboveMenuId;
        int cell;
        int article;
        std::string_view left;
        bool hasMedals;
    } cases[] = {
        {exchange, 5, DailyShop, 1, 502, "9 of 10 left", true},
        {shop, DailyShop, TreasureShop, 2, 303, "4 of 5 left", false},
    };
    for (const auto& stacked : cases) {
        SCOPED_TRACE(stacked.article);
        OpenShop(stacked.below, stacked.menuId);
        // Reads its own list into the entity that the shop below uses too, which is what the lower
        // one has to recover from.
        OpenShop(shop, stacked.aboveMenuId);
        game.Tap("closeButton").UntilView(ViewNames::TownShopTop);
        // The medal button belongs to the menu below and not to the one just closed, so it shows
        // whose menus the screen has now.
        EXPECT_EQ(game.FindOrNull("exchangeItemButton") != nullptr, stacked.hasMedals);

        game.Tap(fmt::format("generalLineup.scroll[{}].button", stacked.cell))
            .UntilView(ViewNames::TownShopConfirmDialog);
        Buy();
        // The id shows that the cell tapped led to the article of the lower shop's own lineup, and
        // the count left then drops by one, as from 10 to 9.
        EXPECT_EQ(server.LastBody(BuyPath)["article_id"].Int(), stacked.article);
        game.Back().UntilView(ViewNames::TownShopTop);
        EXPECT_TRUE(game.Shows(stacked.left)) << "the lineup has the new count";
        game.Tap("closeButton");
    }
}

// The list read again while the shop is shown brings menus without their lineups: a tap on a cell shown still buys
// the article of that cell.
TEST_F(ShopTopFlow, ACellOfTheLineupShownIsBoughtWhileTheListIsReadAgainElsewhere)
{
    OpenShop({ShopMenuType::shop}, DailyShop);
    // Sent straight to the queue and not by the screen, as any other part of the game might do, so
    // the shop shown doesn't ask for its lineup afterwards.
    ShopListRequest list;
    list.menu_types = {static_cast<int>(ShopMenuType::shop)};
    QueueRequest(std::move(list));
    game.Settle();
    // Without this the test would prove nothing: with a lineup still in the entity, the tap would
    // work in the ordinary way.
    ASSERT_FALSE(Menu(DailyShop)->Articles()) << "the menus read again have no lineup yet";

    game.Tap("generalLineup.scroll[2].button").UntilView(ViewNames::TownShopConfirmDialog);
    Buy();
    EXPECT_EQ(server.LastBody(BuyPath)["article_id"].Int(), 303);
}

// Two shops on the same updating menu: the one on top keeps its update time, and once it is closed the one below
// keeps its own.
TEST_F(ShopTopFlow, AShopUnderAnotherOnTheSameMenuUpdatesItselfOnlyOnceItIsShownAgain)
{
    // The update falls due at 12:00:10, and both screens stand on the same menu when the clock
    // passes it.
    FixedTime time("2030-06-05 12:00");
    server.EditDocument("shared/shop/menu_3", [](JsonValue& menu) { menu["next_auto_update_at"] = "$now+10s"; });
    OpenShop({ShopMenuType::shop}, DailyShop);
    OpenShop({ShopMenuType::shop}, DailyShop);
    auto& updates = RecordMenuUpdates();
    time.Advance(TimeSpan::FromSeconds(11));
    game.Advance(11);
    EXPECT_EQ(updates.size(), 1u) << "the shop on top alone asks for the new lineup";

    game.Tap("closeButton").UntilView(ViewNames::TownShopTop).Settle();
    // The update above moved the next time on by a day, so a near one is set again. A shop opened
    // and closed on top brings it into the shared entity, and the one below has to take it up.
    server.EditDocument("shared/shop/menu_3", [](JsonValue& menu) { menu["next_auto_update_at"] = "$now+10s"; });
    OpenShop({ShopMenuType::shop}, DailyShop);
    game.Tap("closeButton").UntilView(ViewNames::TownShopTop).Settle();
    // Drops the message of the first half, so that the count below is of the second update alone.
    updates.clear();
    time.Advance(TimeSpan::FromSeconds(11));
    game.Advance(11);
    EXPECT_EQ(updates.size(), 1u) << "the shop below, shown again, keeps its update time";
    EXPECT_TRUE(game.Toasted("It's a new lineup: the shop has updated itself."));
}

TEST_F(ShopTopFlow, NoMenusLeaveAnEmptyShopAndAnUnknownMenuSelectsNothing)
{
    // Stands before the shop is opened, so that the error is expected by the time it is reported.
    const ExpectedErrors errors("No shop menu");
    server.EditDocument("/api/shop/list", [](JsonValue& list) { list["menus"].Items().clear(); });
    OpenShop({ShopMenuType::shop}, 0);
    EXPECT_FALSE(game.FindOrNull("generalLineup"));
    game.Tap("closeButton");
}

TEST_F(ShopTopFlow, AnEmptyLineupSaysSoAndAMenuThatIsGoneSelectsNothing)
{
    const ExpectedErrors errors("The shop has no MenuId: 9");
    server.EditDocument("shared/shop/lineup_6", [](JsonValue& lineup) { lineup["articles"].Items().clear(); });
    OpenShop({ShopMenuType::shop}, TreasureShop);
    EXPECT_TRUE(game.Shows("Nothing is on sale here right now."));

    // Called on the component itself, because a menu that isn't listed has no banner to tap. The
    // lineup and the selection must both go, rather than leave the former menu's on the screen.
    game.Find("sideMenu")->GetComponent<Shop::ShopSideMenu>()->SelectSideMenu(9, false);
    game.Settle();
    EXPECT_FALSE(game.FindOrNull("generalLineup"));
    EXPECT_FALSE(game.FindOrNull("sideMenu.scroll[0].goSelected"));
}

// The screen is the shop or the exchange by the menus it lists, and its greyed catalogue still says why it is greyed.
TEST_F(ShopTopFlow, TheExchangeIsCalledSoAndAGreyedCatalogueSaysWhy)
{
    const int festivalExchange = 2;
    // The title is expected to follow the kinds of menu listed. The wording of the missing
    // catalogue and of the purchase differs in the same way: "bought" in a shop and "traded for"
    // in an exchange.
    const struct {
        std::vector<ShopMenuType> types;
        int menuId;
        std::string_view title;
        std::string_view noCatalog;
        int cell;
        std::string_view bought;
    } cases[] = {
        {{ShopMenuType::shop}, DailyShop, "Shop", "This shop has no catalogue.", 2, "You bought Photo Film ×10."},
        {{ShopMenuType::exchange, ShopMenuType::exchange_prof_card},
         festivalExchange,
         "Exchange",
         "This exchange has no catalogue.",
         1,
         "You traded for Rainbow Piece ×5."},
    };
    for (const auto& shop : cases) {
        SCOPED_TRACE(shop.title);
        OpenShop(shop.types, shop.menuId);
        EXPECT_EQ(game.TextOf("titleText"), shop.title);
        // The greyed button still takes the tap: it answers with a toast and leaves the shop on
        // top.
        game.Tap("catalogButton");
        EXPECT_TRUE(game.Toasted(shop.noCatalog));
        EXPECT_EQ(game.TopView(), ViewNames::TownShopTop);

        game.Tap(fmt::format("generalLineup.scroll[{}].button", shop.cell)).UntilView(ViewNames::TownShopConfirmDialog);
        Buy();
        EXPECT_TRUE(game.Shows(shop.bought)) << "the count of the row, once";
        game.Back().UntilView(ViewNames::TownShopTop);
        game.Tap("closeButton");
    }
}

// The price on a cell is where a player taps to buy, as much as the cell around it.
TEST_F(ShopTopFlow, ThePriceOfACellOpensItsPurchase)
{
    game.StartInTown().Tap("shop").UntilView(ViewNames::TownShopTop);
    // Taps a point on the screen and not a named button, so whatever lies in front there receives
    // it. A price that swallowed the tap would leave the confirmation closed.
    game.TapAt(Vector2(game.Find("generalLineup.scroll[1].singlePrice")->GetTransform()->Position()));
    game.UntilView(ViewNames::TownShopConfirmDialog);
    EXPECT_TRUE(game.Shows("Express Ticket"));
}

} // namespace
} // namespace Orvel
