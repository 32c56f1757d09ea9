#include "tests/support/session_flow.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

namespace Orvel {
namespace {

constexpr int EncoreExchange = 1;
constexpr int DailyShop = 3;
/// The equipment piece trade that the exchange shows beside its own articles, sold by the menu of its numbering.
constexpr int PieceTrade = 1;

/// A shop's lineup that she updates, free or for coins, as her one state keeps it.
class StandInShopLineups : public SessionFlow {
protected:
    StandInShopLineups() { RefreshSession(); }

    JsonValue Detail(int menuId) { return Post("/api/shop/detail", fmt::format(R"({{"menu_id": {}}})", menuId)); }

    JsonValue Update(int menuId, bool isFree)
    {
        return Post("/api/shop/lineup/update",
                    fmt::format(R"({{"menu_id": {}, "is_for_free_update": {}}})", menuId, isFree));
    }

    JsonValue Buy(int articleId)
    {
        return Post("/api/shop/buy",
                    fmt::format(R"({{"article_id": {}, "quantity": 1, "needs_menu_response_after_purchase": false}})",
                                articleId));
    }

    static std::set<int> Ids(const JsonValue& articles)
    {
        std::set<int> ids;
        for (const JsonValue& article : articles.Items())
            ids.insert(article["article_id"].Int());
        return ids;
    }

    int64_t Coins()
    {
        const JsonValue coin = server.Document("shared/coin");
        return coin["free_coin"].Long() + coin["paid_coin"].Long() + coin["common_coin"].Long();
    }

    static std::string ErrorOf(const JsonValue& answer)
    {
        return answer["error_code"].IsString() ? answer["error_code"].String() : "";
    }
};

TEST_F(StandInShopLineups, AnUpdateIsFreeWhileOneIsLeftElseItCostsItsCoinsAndARefusalChangesNothing)
{
    struct Case {
        const char* what;
        bool isFree;
        int freeUsed;
        int64_t coins;
        const char* error;
    };
    const Case cases[] = {
        {"a free update while one is left", true, 0, 9000, ""},
        {"a free update once none is left", true, 1, 9000, "Orvel.Shop.OverLineupUpdateByFreeError"},
        {"an update for coins", false, 1, 9000, ""},
        {"an update for coins that she lacks", false, 1, 19, "Orvel.Item.ItemNotEnoughError"},
    };
    for (const int menuId : {EncoreExchange, DailyShop}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(fmt::format("menu {}: {}", menuId, c.what));
            server.EditDocument(fmt::format("shared/shop/menu_{}", menuId),
                                [&](JsonValue& menu) { menu["executed_manual_update_count_by_free"] = c.freeUsed; });
            server.EditDocument("shared/coin", [&](JsonValue& coin) {
                coin["free_coin"] = c.coins;
                coin["paid_coin"] = 0;
                coin["common_coin"] = 0;
            });
            const std::set<int> before = Ids(Detail(menuId)["articles"]);

            const JsonValue answer = Update(menuId, c.isFree);
            EXPECT_EQ(ErrorOf(answer), c.error);
            const bool isDone = std::string_view(c.error).empty();
            const int64_t price = isDone && !c.isFree ? 20 : 0;
            EXPECT_EQ(Coins(), c.coins - price) << "the paid update costs what its menu asks, as the Daily Shop's does";
            const JsonValue after = Detail(menuId);
            EXPECT_EQ(after["menu"]["executed_manual_update_count_by_free"].Int(), c.freeUsed + (isDone && c.isFree));
            EXPECT_EQ(Ids(after["articles"]) != before, isDone) << "a new lineup only for an update that went through";
            if (!isDone)
                continue;
            EXPECT_EQ(Ids(answer["articles"]), Ids(after["articles"])) << "the answer tells the lineup that she has";
            EXPECT_EQ(answer["after_menu"]["executed_manual_update_count_by_free"],
                      after["menu"]["executed_manual_update_count_by_free"]);
            if (price > 0) {
                ASSERT_EQ(answer["used_items"].Items().size(), 1u);
                EXPECT_EQ(answer["used_items"].At(0)["after_quantity"].Long(), c.coins - price);
            }
        }
    }
}

// A new lineup draws from the menu's pool: none of the old articles comes back while the pool has enough, each new
// one has its own limits, and what an article sold goes with it through the pool, so a limit holds through updates.
TEST_F(StandInShopLineups, ANewLineupIsDrawnFromThePoolAndKeptWithItsTalliesAcrossARestart)
{
    const JsonValue first = Detail(EncoreExchange)["articles"];
    const std::set<int> old = Ids(first);
    ASSERT_TRUE(old.contains(PieceTrade));

    ASSERT_EQ(ErrorOf(Update(EncoreExchange, true)), "");
    const JsonValue drawn = Detail(EncoreExchange)["articles"];
    std::set<int> fresh = Ids(drawn);
    EXPECT_EQ(fresh.size(), old.size()) << "as many articles as before";
    EXPECT_TRUE(fresh.contains(PieceTrade)) << "the trade of another menu stays";
    for (const int id : fresh)
        if (id != PieceTrade)
            EXPECT_FALSE(old.contains(id)) << id << " came back at once";
    for (const JsonValue& article : drawn.Items())
        EXPECT_FALSE(article["name"].String().empty());

    // The old articles are no longer for sale.
    const int gone = *std::ranges::find_if(old, [](int id) { return id != PieceTrade; });
    EXPECT_EQ(ErrorOf(Buy(gone)), "Orvel.Shop.NotDrawnArticleError");

    // She buys one of the new ones, and the lineup and its tally outlast a restart.
    const JsonValue* limited = drawn.FindItem("weekly_max_quantity", 3);
    ASSERT_TRUE(limited);
    const int bought = (*limited)["article_id"].Int();
    server.EditDocument("shared/player_medals", [](JsonValue& medals) {
        if (JsonValue* encore = medals.FindItem("medal_id", 1))
            (*encore)["quantity"] = 500;
    });
    const JsonValue purchase = Buy(bought);
    ASSERT_EQ(ErrorOf(purchase), "") << purchase.ToJson();
    server.Restart();
    RefreshSession();
    const JsonValue kept = Detail(EncoreExchange)["articles"];
    EXPECT_EQ(Ids(kept), fresh);
    EXPECT_EQ((*kept.FindItem("article_id", bought))["weekly_purchased_quantity"].Int(), 1);

    // Paid updates send it back to the pool with what it sold, and bring it back so.
    for (int update = 0; update < 4; ++update) {
        ASSERT_EQ(ErrorOf(Update(EncoreExchange, false)), "");
        const JsonValue now = Detail(EncoreExchange)["articles"];
        const JsonValue pool = server.Document("shared/shop/pool_1")["articles"];
        const JsonValue* article = now.FindItem("article_id", bought);
        if (!article)
            article = pool.FindItem("article_id", bought);
        ASSERT_TRUE(article) << "on sale or in the pool, never lost";
        EXPECT_EQ((*article)["weekly_purchased_quantity"].Int(), 1);
        EXPECT_EQ(Ids(now).size() + pool.Items().size(), old.size() + 6) << "every article once";
    }
}

// The lineup of an automatic update is new at its time, and the change of day gives every menu its free update back.
TEST_F(StandInShopLineups, TheUpdateAtItsTimeDrawsANewLineupAndTheDayGivesTheFreeUpdatesBack)
{
    const TimeSpan offset(9, 0, 0);
    server.SetGameTime({2030, 6, 5, 12, 0, 0, offset});
    server.EditDocument("shared/shop/menu_3",
                        [](JsonValue& menu) { menu["next_auto_update_at"] = "2030-06-06T05:00:00+09:00"; });
    const std::set<int> before = Ids(Detail(DailyShop)["articles"]);
    for (const int menuId : {EncoreExchange, DailyShop})
        ASSERT_EQ(ErrorOf(Update(menuId, true)), "");
    const std::set<int> updated = Ids(Detail(DailyShop)["articles"]);
    EXPECT_NE(updated, before);

    server.SetGameTime({2030, 6, 6, 5, 0, 0, offset});
    const JsonValue daily = Detail(DailyShop);
    EXPECT_NE(Ids(daily["articles"]), updated) << "the update at its time draws anew";
    EXPECT_EQ(daily["menu"]["next_auto_update_at"].String(), "2030-06-07T05:00:00+09:00");
    for (const int menuId : {EncoreExchange, DailyShop})
        EXPECT_EQ(Detail(menuId)["menu"]["executed_manual_update_count_by_free"].Int(), 0) << menuId;
}

// The shop opens on its list: a lineup whose time passed while she was away has been drawn at that time, so the list
// tells the next update, and the lineup that the screen then asks for is that one, not another drawn on top of it.
TEST_F(StandInShopLineups, TheListOfADayLaterTellsTheNextUpdateAndTheLineupDrawnAtItsTime)
{
    const TimeSpan offset(9, 0, 0);
    server.SetGameTime({2030, 6, 5, 12, 0, 0, offset});
    server.EditDocument("shared/shop/menu_3",
                        [](JsonValue& menu) { menu["next_auto_update_at"] = "2030-06-06T05:00:00+09:00"; });
    ASSERT_EQ(ErrorOf(Update(DailyShop, true)), "");

    server.SetGameTime({2030, 6, 7, 9, 30, 0, offset});
    const JsonValue list = Post("/api/shop/list", R"({"menu_types": [20]})");
    const JsonValue* daily = list["menus"].FindItem("menu_id", DailyShop);
    ASSERT_NE(daily, nullptr) << list.ToJson();
    EXPECT_EQ((*daily)["next_auto_update_at"].String(), "2030-06-08T05:00:00+09:00");
    EXPECT_EQ((*daily)["executed_manual_update_count_by_free"].Int(), 0);

    const std::set<int> drawn = Ids(Detail(DailyShop)["articles"]);
    EXPECT_EQ(Ids(Detail(DailyShop)["articles"]), drawn);
    EXPECT_EQ(server.Document("shared/shop/menu_3")["last_auto_updated_at"].String().substr(0, 10), "2030-06-07");
}

// An event's exchange sells until the event's end; a screen left open across it meets the shop's named error, and
// nothing is paid or counted.
TEST_F(StandInShopLineups, AnEventsExchangeSellsUntilItsEndAndNothingAfterIt)
{
    constexpr int FestivalExchange = 2;
    constexpr int RainbowPieces = 202;
    const auto held = [&](const char* document, const char* key, int id) {
        return (*server.Document(document).FindItem(key, id))["quantity"].Long();
    };
    const int64_t medals = held("shared/player_medals", "medal_id", 3);
    const int64_t pieces = held("shared/player_items", "item_id", 19);
    const TimeSpan offset(9, 0, 0);

    server.SetGameTime({2030, 6, 30, 23, 59, 58, offset});
    ASSERT_EQ(ErrorOf(Detail(FestivalExchange)), "");
    ASSERT_EQ(ErrorOf(Buy(RainbowPieces)), "");
    EXPECT_EQ(held("shared/player_medals", "medal_id", 3), medals - 30);

    server.SetGameTime({2030, 7, 1, 0, 0, 0, offset});
    EXPECT_EQ(ErrorOf(Buy(RainbowPieces)), "Orvel.Shop.OutOfPeriodMenuError");
    EXPECT_EQ(ErrorOf(Detail(FestivalExchange)), "Orvel.Shop.OutOfPeriodMenuError");
    EXPECT_EQ(held("shared/player_medals", "medal_id", 3), medals - 30);
    EXPECT_EQ(held("shared/player_items", "item_id", 19), pieces + 5);
    const JsonValue lineup = server.Document("shared/shop/lineup_2");
    EXPECT_EQ((*lineup["articles"].FindItem("article_id", RainbowPieces))["total_purchased_quantity"].Int(), 1);
    const JsonValue list = Post("/api/shop/list", R"({"menu_types": [10]})");
    EXPECT_EQ(list["menus"].FindItem("menu_id", FestivalExchange), nullptr);
}

// A menu that her rank or VIP level has not opened, and an article whose VIP level she lacks, are the client's to lock,
// and the server's to refuse, whatever reaches it: a client of a stale state, or a purchase sent past the lock. The
// refusal pays and counts nothing; the same purchase goes through once she is there.
TEST_F(StandInShopLineups, APurchaseFromAMenuOrOfAnArticleThatHerRankDoesNotOpenIsRefused)
{
    constexpr int VeteranShop = 4;
    constexpr int JewelledButton = 401;
    constexpr int GoldenFrame = 306;
    struct Case {
        const char* what;
        int menuId;
        int articleId;
        int rank;
        int vipPoint;
        int menuVipLevel;
        const char* error;
    };
    const Case cases[] = {
        {"the Veteran Shop below its rank 30", VeteranShop, JewelledButton, 29, 450, 0,
         "Orvel.Shop.OutOfPeriodMenuError"},
        {"the Veteran Shop at its rank", VeteranShop, JewelledButton, 30, 450, 0, ""},
        {"a menu whose VIP level 3 she lacks", VeteranShop, JewelledButton, 30, 599, 3,
         "Orvel.Shop.OutOfPeriodMenuError"},
        {"that menu at VIP 3", VeteranShop, JewelledButton, 30, 600, 3, ""},
        {"an article of VIP 10 at VIP 9", DailyShop, GoldenFrame, 30, 18499, 0, "Orvel.Shop.OutOfPeriodMenuError"},
        {"that article at VIP 10", DailyShop, GoldenFrame, 30, 18500, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.EditDocument("shared/player", [&](JsonValue& player) {
            player["rank"] = c.rank;
            player["vip_point"] = c.vipPoint;
        });
        server.EditDocument(fmt::format("shared/shop/menu_{}", c.menuId),
                            [&](JsonValue& menu) { menu["open_vip_level"] = c.menuVipLevel; });
        server.EditDocument("shared/coin", [](JsonValue& coin) { coin["free_coin"] = 9000; });
        const auto bought = [&] {
            const JsonValue lineup = server.Document(fmt::format("shared/shop/lineup_{}", c.menuId));
            const JsonValue* article = lineup["articles"].FindItem("article_id", c.articleId);
            if (!article)
                return -1;
            const JsonValue& count = (*article)["total_purchased_quantity"];
            return count.IsNull() ? 0 : count.Int();
        };
        const int64_t coins = Coins();
        const int before = bought();
        ASSERT_GE(before, 0) << "the article is in the lineup";

        EXPECT_EQ(ErrorOf(Buy(c.articleId)), c.error);
        const bool isDone = std::string_view(c.error).empty();
        EXPECT_EQ(bought(), before + (isDone ? 1 : 0));
        EXPECT_EQ(Coins() < coins, isDone) << "only a purchase that went through is paid";
    }
}

// Nor is the lineup of a menu that is not open to her renewed, free or for coins.
TEST_F(StandInShopLineups, ALineupThatHerRankDoesNotOpenIsNotRenewed)
{
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 12; });
    server.EditDocument(fmt::format("shared/shop/menu_{}", DailyShop), [](JsonValue& menu) {
        menu["open_player_rank"] = 13;
        menu["executed_manual_update_count_by_free"] = 0;
    });
    server.EditDocument("shared/coin", [](JsonValue& coin) { coin["free_coin"] = 9000; });
    const std::set<int> before = Ids(Detail(DailyShop)["articles"]);
    const int64_t coins = Coins();
    for (const bool isFree : {true, false})
        EXPECT_EQ(ErrorOf(Update(DailyShop, isFree)), "Orvel.Shop.CantLineupUpdateError") << isFree;
    EXPECT_EQ(Ids(Detail(DailyShop)["articles"]), before);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(
        server.Document(fmt::format("shared/shop/menu_{}", DailyShop))["executed_manual_update_count_by_free"].Int(),
        0);

    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 13; });
    EXPECT_EQ(ErrorOf(Update(DailyShop, true)), "");
}

// A special member offer whose start time is still to come is locked on her screen and not sold by the server, and is
// sold once that time has passed.
TEST_F(StandInShopLineups, ASpecialMemberOfferIsNotSoldBeforeItsStart)
{
    constexpr int GrowthPack = 1;
    const auto offer = [&](const char* startAt) {
        server.EditDocument("/api/special_member_shop/list", [&](JsonValue& list) {
            (*list["special_member_shop_tabs"].At(0)["special_member_shop_articles"].FindItem(
                "special_member_shop_article_id", GrowthPack))["start_at"] = startAt;
        });
        return Post("/api/special_member_shop/buy",
                    fmt::format(R"({{"special_member_shop_article_id": {}}})", GrowthPack));
    };
    server.EditDocument("shared/coin", [](JsonValue& coin) { coin["free_coin"] = 9000; });
    const int64_t coins = Coins();
    EXPECT_EQ(ErrorOf(offer("$today+1d")), "Orvel.SpecialMemberShop.SpecialMemberShopNotOpenError");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(ErrorOf(offer("$today-1d")), "");
    EXPECT_EQ(Coins(), coins - 200);
}

} // namespace
} // namespace Orvel
