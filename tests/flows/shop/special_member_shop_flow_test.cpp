/*
 * Runs the special member shop against a scripted server and checks the screen, the requests and
 * the player's possessions after each step. The fixture opens the shop's view, edits the list
 * answer and gives access to the entity that holds the shop groups. Tests edit or fail the
 * server's answers first and open the shop afterwards, because the view asks for its list on the
 * way in. What closing does to the group and to the town's button is checked last.
 */
#include "base/containers/collections.h"
#include "common/arguments/special_member_shop_properties.h"
#include "core/system/game_calendar.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/shop/limited_shop_entities.h"
#include "tests/support/game_flow.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

constexpr std::string_view SpecialShopListPath = "/api/special_member_shop/list";
constexpr std::string_view SpecialShopBuyPath = "/api/special_member_shop/buy";

class SpecialMemberShopFlow : public GameFlow {
protected:
    Ref<SpecialMemberShopEntity> Shops() const { return EntityRepository::Get<SpecialMemberShopEntity>(); }

    // Goes straight to the view, so the group id has to be set here; by way of the town's button,
    // the list request carries it without the test's help.
    void OpenShop()
    {
        const auto shop = New<SpecialMemberShopProperties>();
        shop->SetSpecialMemberShopGroupId(1);
        game.Open(ViewNames::TownSpecialMemberShop, shop);
    }

    /// Leaves one article of the first tab to buy, and the second tab empty.
    void LeaveOneToBuy()
    {
        server.EditDocument(SpecialShopListPath, [](JsonValue& list) {
            JsonValue::Array& tabs = list["special_member_shop_tabs"].Items();
            tabs.pop_back();
            for (JsonValue& article : tabs[0]["special_member_shop_articles"].Items()) {
                // Every start moves an hour into the past, so that only the purchases decide what
                // is open.
                article["start_at"] = "$now-1h";
                // Stages 1 and 2 count as bought and stage 3 does not (2 < 3 is true, 3 < 3 is
                // false), which opens stage 3 as the one left.
                article["is_bought"] = article["stage"].Int() < 3;
            }
        });
    }
};

TEST_F(SpecialMemberShopFlow, StagesOpenOneAfterAnother)
{
    game.StartInTown().Tap("specialMemberShopButton").UntilView(ViewNames::TownSpecialMemberShop);
    EXPECT_EQ(server.LastBody(SpecialShopListPath)["special_member_shop_group_id"].Int(), 1);
    EXPECT_TRUE(game.Shows("Growth Pack 1")) << "the first tab with something to buy";
    EXPECT_TRUE(game.Shows("Buy a stage 1 offer first"));

    // What is locked can be looked at, not bought.
    game.Tap("articleScroll[1]").UntilView(ViewNames::CommonShopConfirmPackDialog);
    EXPECT_FALSE(game.FindOrNull("primaryButton"));
    game.Back();

    // Both amounts are read before the purchase, since the checks below compare differences.
    const int64_t notes = ToPossession(ItemType::consumable_item, 3);
    const int64_t coins = ToPossession(ItemType::coin, 0);
    game.Tap("articleScroll[0]").Tap("primaryButton").UntilView(ViewNames::CommonPurchasedDialog).Back();
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 3), notes + 20);
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins - 200);
    const JsonValue sent = server.LastBody(SpecialShopBuyPath);
    EXPECT_EQ(sent["special_member_shop_article_id"].Int(), 1);
    // The doubled braces are fmt's way to write single ones: with 500 coins held this expects
    // [{"id": 0, "quantity": 500, "type": 101}], the amount before the price of 200 is taken.
    EXPECT_EQ(sent["current_item_info"],
              JsonValue::Parse(fmt::format(R"([{{"id": 0, "quantity": {}, "type": 101}}])", coins)))
        << "what the player held when buying";
    EXPECT_TRUE(game.Shows("Sold out"));
    EXPECT_FALSE(game.Shows("Buy a stage 1 offer first")) << "stage 2 has opened";
    EXPECT_TRUE(game.Shows("Buy a stage 2 offer first"));
    // Stage 3 has yet to start as well, and starts at a change of day, not at a time that the clock's minute makes.
    const DateTimeOffset nextDay = GameCalendar::CurrentDate() + TimeSpan(24, 0, 0);
    EXPECT_THAT(game.TextOf("articleScroll[2].lockText"),
                testing::HasSubstr(fmt::format("On sale from {} 05:00", nextDay.ToString("MM/dd"))));
}

// A price in coins is paid from every kind of coin, the free ones first, as the screen counts what she holds: with
// only paid coins left the purchase was refused with "You don't have enough of that item.".
TEST_F(SpecialMemberShopFlow, APriceInCoinsIsPaidFromHerPaidCoinsOnceTheFreeOnesAreGone)
{
    // The price of 200 takes all 150 free coins and 50 paid ones, which leaves 0 and 520 - 50 =
    // 470.
    server.EditDocument("shared/coin", [](JsonValue& coin) {
        coin["free_coin"] = 150;
        coin["paid_coin"] = 520;
        coin["common_coin"] = 0;
    });
    OpenShop();
    game.Tap("articleScroll[0]").Tap("primaryButton").UntilView(ViewNames::CommonPurchasedDialog).Back();
    EXPECT_TRUE(game.Shows("Sold out"));
    const JsonValue coin = server.Document("shared/coin");
    EXPECT_EQ(coin["free_coin"].Long(), 0);
    EXPECT_EQ(coin["paid_coin"].Long(), 470);
    EXPECT_EQ(ToPossession(ItemType::coin, 0), 470);
}

TEST_F(SpecialMemberShopFlow, ViewedTabsKeepTheirBadgesOff)
{
    OpenShop();
    // Opening the shop counts as viewing its first tab; the second keeps its badge until it is
    // tapped.
    EXPECT_FALSE(Shops()->IsBadgeOn(1, 1)) << "the tab shown first is seen";
    EXPECT_TRUE(Shops()->IsBadgeOn(1, 2));
    EXPECT_TRUE(game.Find("tabBadges")->IsActiveInHierarchy());
    game.Tap("Aoi's Stage");
    EXPECT_FALSE(Shops()->IsBadgeOn(1, 2));
    EXPECT_TRUE(game.Shows("Rehearsal Kit"));
    EXPECT_TRUE(game.Shows("Buy a stage 1 offer first"));
    EXPECT_FALSE(game.FindOrNull("tabBadges"));
}

TEST_F(SpecialMemberShopFlow, TheLastPurchaseClosesTheShop)
{
    // Has to come before the shop opens, or the view would show the unedited list.
    LeaveOneToBuy();
    OpenShop();
    game.Tap("articleScroll[2]").Tap("primaryButton").UntilView(ViewNames::CommonPurchasedDialog).Back();
    game.Tap("closeButton");
    EXPECT_EQ(Shops()->GetGroupOrNull(1), nullptr);
    EXPECT_FALSE(game.FindOrNull("specialMemberShopButton"));
}

TEST_F(SpecialMemberShopFlow, OnlyAListAnswerCanFindEverythingBought)
{
    server.FailNext(std::string(SpecialShopListPath), 400, "Orvel.Player.SameNameError");
    OpenShop();
    game.Tap("closeButton");
    // A refused list must not be mistaken for a sold-out one, so the group outlives the closing.
    EXPECT_NE(Shops()->GetGroupOrNull(1), nullptr) << "nothing was known to be sold out";
}

TEST_F(SpecialMemberShopFlow, AShopThatHasClosedLeavesTheMenu)
{
    // Unlike the error in the test before, this one does remove the group.
    server.FailNext(std::string(SpecialShopListPath), 400, "Orvel.SpecialMemberShop.SpecialMemberShopClosedError");
    game.StartInTown().Tap("specialMemberShopButton").UntilView(ViewNames::CommonDialog).Tap("primaryButton");
    EXPECT_EQ(Shops()->GetGroupOrNull(1), nullptr);
    EXPECT_FALSE(game.FindOrNull("specialMemberShopButton"));
}

} // namespace
} // namespace Orvel
