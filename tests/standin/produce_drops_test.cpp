#include "core/system/server_date_time.h"
#include "masterdata/item_type.h"
#include "tests/support/session_flow.h"

#include <algorithm>
#include <set>

#include <gmock/gmock.h>

namespace Orvel {
namespace {

constexpr const char* BulkPath = "/api/produce/stage/bulk_battle";
constexpr const char* LimitError = "Orvel.Produce.BulkBattleCountLimitOverError";

/// What the produce's battles drop, by the drop tables of the master data, and what a bulk run costs and is allowed.
class StandInProduceDrops : public SessionFlow {
protected:
    StandInProduceDrops()
    {
        RefreshSession();
        // Stage 7's lives drop from the early stages' table: nothing, a piece or an item, weighed 50, 20 and 30, once
        // a battle; its items are consumables 1 and 4, its pieces of grades 1 to 3.
        Post("/api/produce/stage/start", R"({"is_stage_changed": true, "changed_stage_id": 7})");
        Post("/api/produce/stage/end", "{}");
    }

    int64_t Coins()
    {
        const JsonValue coin = server.Document("shared/coin");
        return coin["free_coin"].Long() + coin["paid_coin"].Long() + coin["common_coin"].Long();
    }

    size_t Pieces() { return server.Document("shared/cards/equipments").Items().size(); }

    /// The quantity of each item that the entries of `drop_items` added.
    static std::map<int, int64_t> Gained(const JsonValue& items)
    {
        std::map<int, int64_t> gained;
        for (const JsonValue& item : items.Items())
            gained[item["id"].Int()] += item["after_quantity"].Long() - item["before_quantity"].Long();
        return gained;
    }

    /// The pieces' grades and kinds, which must be those of the table's groups and of the pieces of no set.
    static void ExpectPieces(const JsonValue& pieces, const std::set<int>& grades)
    {
        for (const JsonValue& piece : pieces.Items()) {
            EXPECT_TRUE(grades.contains(piece["grade_type"].Int())) << piece.ToJson();
            EXPECT_GE(piece["equipment_id"].Int(), 25) << "a piece of no set";
            EXPECT_GT(piece["status_max"].Int(), 0) << "at its level row's status";
        }
    }

    /// What a refused request leaves as it was: her challenges, her gold and her items.
    struct Held {
        JsonValue status;
        int64_t money = 0;
        JsonValue items;
    };
    Held Holdings()
    {
        return {server.Document("shared/produce/status"), server.Document("shared/player")["money"].Long(),
                server.Document("shared/player_items")};
    }
    void ExpectUntouched(const Held& before)
    {
        EXPECT_EQ(server.Document("shared/produce/status"), before.status) << "no challenge spent";
        EXPECT_EQ(server.Document("shared/player")["money"].Long(), before.money) << "no gold given";
        EXPECT_EQ(server.Document("shared/player_items"), before.items) << "nothing dropped";
    }

    void SetVipPoints(int points)
    {
        server.EditDocument("shared/player", [&](JsonValue& player) { player["vip_point"] = points; });
    }
};

// A bulk run's lives drop what lives at its stage drop, each one won drawn anew: of some 218 won lives, about a fifth
// bring a piece and three tenths an item, and all of it is hers after the run.
TEST_F(StandInProduceDrops, ABulkRunDropsWhatItsLivesWouldAndSheHoldsItAfter)
{
    const size_t before = Pieces();
    const int64_t heldBefore = server.Document("shared/player_items").FindItem("item_id", 1)
                                   ? (*server.Document("shared/player_items").FindItem("item_id", 1))["quantity"].Long()
                                   : 0;
    const JsonValue run = Post(BulkPath, R"({"payment_type": 1})")["batch_battle_result"];
    const int64_t wins = run["battle_count"].Long();
    ASSERT_GT(wins, 200);

    const JsonValue& pieces = run["drop_equipments"];
    EXPECT_GT(static_cast<int64_t>(pieces.Items().size()), wins / 10);
    EXPECT_LT(static_cast<int64_t>(pieces.Items().size()), wins * 3 / 10);
    ExpectPieces(pieces, {1, 2, 3});
    EXPECT_EQ(Pieces(), before + pieces.Items().size());
    for (const JsonValue& piece : pieces.Items())
        EXPECT_TRUE(
            server.Document("shared/cards/equipments").FindItem("player_equipment_id", piece["player_equipment_id"]));
    EXPECT_EQ(run["disposal_response_info"]["total_count"].Long(), static_cast<int64_t>(pieces.Items().size()));
    EXPECT_EQ(run["disposal_response_info"]["sold_count"].Long(), 0);

    const std::map<int, int64_t> items = Gained(run["drop_items"]);
    int64_t count = 0;
    for (const auto& [id, quantity] : items) {
        EXPECT_TRUE(id == 1 || id == 4) << id;
        count += quantity;
    }
    EXPECT_GT(count, wins / 5);
    EXPECT_LT(count, wins * 4 / 10);
    EXPECT_EQ((*server.Document("shared/player_items").FindItem("item_id", 1))["quantity"].Long(),
              heldBefore + items.at(1));
}

// A won live drops from its stage's table, a stage's rival from the rivals' (two drops a win, of items 6 and 17 and
// pieces of grades 3 to 5), and a lost live drops nothing.
TEST_F(StandInProduceDrops, LivesAndRivalsDropFromTheirOwnTablesAndALostLiveNothing)
{
    std::map<int, int64_t> items;
    JsonValue::Array pieces;
    for (int live = 0; live < 30; ++live) {
        Post("/api/produce/stage/start", R"({"is_stage_changed": false, "changed_stage_id": 7})");
        const JsonValue reward = Post("/api/produce/stage/end", "{}")["reward"];
        for (const auto& [id, quantity] : Gained(reward["drop_items"]))
            items[id] += quantity;
        for (const JsonValue& piece : reward["drop_equipments"].Items())
            pieces.push_back(piece);
    }
    EXPECT_THAT(items, testing::Not(testing::IsEmpty()));
    for (const auto& [id, quantity] : items)
        EXPECT_TRUE(id == 1 || id == 4) << id;
    ExpectPieces(JsonValue(pieces), {1, 2, 3});
    EXPECT_LE(static_cast<int>(items.size() + pieces.size()), 30) << "one drop a live at most";

    // Ten skips, of the day's three challenges and seven that she bought.
    server.EditDocument("shared/produce/status",
                        [](JsonValue& status) { status["boss"]["today_purchased_challenge_count"] = 7; });
    const JsonValue rivals = Post("/api/produce/boss/skip", R"({"challenge_count": 10, "stage_id": 7})");
    ASSERT_FALSE(rivals.Find("error_code")) << rivals.ToJson();
    for (const auto& [id, quantity] : Gained(rivals["reward"]["drop_items"]))
        EXPECT_TRUE(id == 6 || id == 17) << id;
    ExpectPieces(rivals["reward"]["drop_equipments"], {3, 4, 5});
    EXPECT_GT(Gained(rivals["reward"]["drop_items"]).size() + rivals["reward"]["drop_equipments"].Items().size(), 0u);

    Post("/api/produce/stage/start", R"({"is_stage_changed": true, "changed_stage_id": 20})");
    const JsonValue lost = Post("/api/produce/stage/end", "{}")["reward"];
    EXPECT_TRUE(lost["drop_items"].Items().empty());
    EXPECT_TRUE(lost["drop_equipments"].Items().empty());
}

// The grades that she chose for bulk runs to sell or remake go so, for their grade's sale price and remake points, and
// a live whose piece no longer fits in her equipment sells it: the gold is in the money that the answer ends on.
TEST_F(StandInProduceDrops, PiecesAreSoldOrRemadeAsHerSettingsAndHerEquipmentsRoomSay)
{
    server.EditDocument("shared/initialize/cards", [](JsonValue& cards) {
        for (JsonValue& sale : cards["bulk_battle_auto_sale_infos"].Items())
            sale["is_auto_sale"] = sale["grade_type"].Int() <= 2;
        for (JsonValue& remake : cards["bulk_battle_auto_remake_infos"].Items())
            remake["is_auto_remake"] = remake["grade_type"].Int() == 3;
    });
    const size_t before = Pieces();
    const int64_t points = server.Document("shared/player")["remake_point"].Long();
    const JsonValue run = Post(BulkPath, R"({"payment_type": 1})")["batch_battle_result"];
    const JsonValue& disposal = run["disposal_response_info"];
    EXPECT_TRUE(run["drop_equipments"].Items().empty());
    EXPECT_EQ(Pieces(), before);
    EXPECT_GT(disposal["sold_count"].Long(), 0);
    EXPECT_GT(disposal["remake_count"].Long(), 0);
    EXPECT_EQ(disposal["sold_count"].Long() + disposal["remake_count"].Long(), disposal["total_count"].Long());
    EXPECT_GE(disposal["money"].Long(), 50 * disposal["sold_count"].Long()) << "50 a grade";
    EXPECT_EQ(run["after_money"].Long() - run["before_money"].Long(),
              run["gained_money"].Long() + disposal["money"].Long());
    EXPECT_EQ(server.Document("shared/player")["money"].Long(), run["after_money"].Long());
    EXPECT_EQ(disposal["remake_point"].Long(), 15 * disposal["remake_count"].Long()) << "grade 3's 15 points";
    EXPECT_EQ(server.Document("shared/player")["remake_point"].Long(), points + disposal["remake_point"].Long());
    ASSERT_EQ(run["remake_items"].Items().size(), 1u);

    // Her room is for the pieces that nobody wears.
    const JsonValue held = server.Document("shared/cards/equipments");
    const auto full = std::ranges::count_if(
        held.Items(), [](const JsonValue& piece) { return !piece.Find("unit_id") || piece["unit_id"].Int() == 0; });
    ASSERT_LT(full, static_cast<int64_t>(held.Items().size())) << "some are worn";
    server.EditDocument("shared/initialize/cards", [&](JsonValue& cards) { cards["max_equipment_count"] = full + 1; });
    // One piece fits in the room left, and the next is sold.
    size_t kept = 0;
    int64_t sold = 0;
    for (int live = 0; live < 80 && sold == 0; ++live) {
        Post("/api/produce/stage/start", R"({"is_stage_changed": false, "changed_stage_id": 7})");
        const JsonValue reward = Post("/api/produce/stage/end", "{}")["reward"];
        kept += reward["drop_equipments"].Items().size();
        sold = reward["disposal_response_info"]["sold_count"].Long();
    }
    EXPECT_EQ(kept, 1u) << "the room left, the worn pieces taking none";
    EXPECT_GT(sold, 0) << "a piece that did not fit";
    EXPECT_EQ(Pieces(), before + 1);
}

// A bulk run is paid as the master data prices it and the day allows it, whatever the client says: free while her
// passports leave her free runs, else for the coins of the day's next row, while her VIP rank allows another, else
// for tickets up to the day's limit of them.
TEST_F(StandInProduceDrops, BulkRunsArePricedAndLimitedByTheMasterDataAndHerDay)
{
    // At VIP 2, three runs a day for coins, at 20, 40 and 60.
    for (const int price : {20, 40, 60}) {
        const int64_t before = Coins();
        ASSERT_FALSE(Post(BulkPath, R"({"payment_type": 1})").Find("error_code")) << price;
        EXPECT_EQ(before - Coins(), price);
    }
    const int64_t coins = Coins();
    EXPECT_EQ(Post(BulkPath, R"({"payment_type": 1})")["error_code"], LimitError);
    EXPECT_EQ(Post(BulkPath, R"({"payment_type": 3})")["error_code"], LimitError) << "no passport of free runs";
    EXPECT_EQ(Coins(), coins);

    // The passport of free runs gives one a day, which a run for coins may not pass over.
    server.EditDocument("shared/initialize/shop", [](JsonValue& shop) {
        shop["passports"].Items().push_back(JsonValue::Object{{"passport_id", 2}, {"expire_at", "$today+4d"}});
    });
    EXPECT_EQ(Post(BulkPath, R"({"payment_type": 1})")["error_code"],
              "Orvel.Produce.RemainingBulkBattleCountWithFreeButCoinCalledError");
    EXPECT_FALSE(Post(BulkPath, R"({"payment_type": 3})").Find("error_code"));
    EXPECT_EQ(Post(BulkPath, R"({"payment_type": 3})")["error_code"], LimitError);

    // Ten runs a day for tickets, of an item whose effect is a bulk run.
    server.EditDocument("shared/player_items", [](JsonValue& items) {
        if (JsonValue* held = items.FindItem("item_id", 12))
            (*held)["quantity"] = 20;
        else
            items.Items().push_back(JsonValue::Object{{"item_id", 12}, {"quantity", 20}});
    });
    const auto tickets = [&](int count) {
        return Post("/api/produce/stage/multi_bulk_battle",
                    fmt::format(R"({{"payment_type": 2, "bulk_battle_ticket_ids": [{{"ticket_id": 12,
                                    "use_quantity": {}}}]}})",
                                count));
    };
    EXPECT_EQ(tickets(11)["error_code"], LimitError) << tickets(11).ToJson();
    EXPECT_EQ((*server.Document("shared/player_items").FindItem("item_id", 12))["quantity"].Int(), 20)
        << "a refused run takes none";
    EXPECT_EQ(Post(BulkPath, R"({"payment_type": 2, "bulk_battle_ticket_id": 1})")["error_code"],
              "header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError")
        << "consumable 1 is no ticket";
    EXPECT_EQ(tickets(10)["bulk_battle_status"]["today_executed_count_with_ticket"].Int(), 10);
    EXPECT_EQ(Post(BulkPath, R"({"payment_type": 2, "bulk_battle_ticket_id": 12})")["error_code"], LimitError);
    EXPECT_EQ((*server.Document("shared/player_items").FindItem("item_id", 12))["quantity"].Int(), 10);
}

// More challenges of the day bought for coins cost what the price list shows, each at its own row: a rival's 10, 10,
// 20, 20 …, a lesson's 15, 15, 30, 30 …; a buy of two pays for the next two rows. Her VIP 2 lets her buy six of a
// rival's and three of a lesson's a day.
TEST_F(StandInProduceDrops, ChallengesBoughtForCoinsArePricedByTheirRowsOfThePriceList)
{
    struct Case {
        const char* path;
        const char* kind;
        int quantity;
        int64_t price;
    };
    const Case cases[] = {
        {"/api/produce/lesson_stage/add_challenges", "lesson_stage_status", 1, 15},
        {"/api/produce/lesson_stage/add_challenges", "lesson_stage_status", 2, 15 + 30},
        {"/api/produce/boss/add_challenges", "boss_status", 1, 10},
        {"/api/produce/boss/add_challenges", "boss_status", 2, 10 + 20},
    };
    int64_t bought[2] = {};
    for (const Case& buy : cases) {
        const int64_t before = Coins();
        const JsonValue answer = Post(buy.path, fmt::format(R"({{"payment_type": 1, "quantity": {}}})", buy.quantity));
        EXPECT_EQ(before - Coins(), buy.price) << buy.path << " after " << answer.ToJson();
        int64_t& count = bought[buy.kind == std::string_view("boss_status")];
        count += buy.quantity;
        EXPECT_EQ(answer[buy.kind]["today_purchased_challenge_count"].Long(), count);
    }
}

// Coins buy no more of the day's challenges than her VIP rank allows, as the coin dialog counts what is left: at VIP 2,
// six of a rival's and three of a lesson's. A buy past that, or of none, is refused and takes nothing; tickets, which
// the limit does not bind, still add challenges; a higher rank buys more.
TEST_F(StandInProduceDrops, ChallengesBoughtForCoinsStopAtTheLimitOfHerVipRank)
{
    constexpr const char* Refused = "header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError";
    struct Case {
        std::string kind;
        int limit, limitAtVip5;
    };
    for (const Case& shop : {Case{"boss", 6, 12}, Case{"lesson_stage", 3, 6}}) {
        SCOPED_TRACE(shop.kind);
        SetVipPoints(300);
        const auto buy = [&](int payment, int quantity) {
            return Post("/api/produce/" + shop.kind + "/add_challenges",
                        fmt::format(R"({{"payment_type": {}, "quantity": {}}})", payment, quantity));
        };
        const auto bought = [&](const JsonValue& answer) {
            return answer[shop.kind + "_status"]["today_purchased_challenge_count"].Int();
        };
        EXPECT_EQ(buy(1, 0)["error_code"], Refused);
        EXPECT_EQ(buy(1, shop.limit + 1)["error_code"], Refused);
        EXPECT_EQ(bought(buy(1, shop.limit - 1)), shop.limit - 1);
        EXPECT_EQ(buy(1, 2)["error_code"], Refused) << "one past the limit";
        EXPECT_EQ(bought(buy(1, 1)), shop.limit);
        const int64_t coins = Coins();
        EXPECT_EQ(buy(1, 1)["error_code"], Refused);
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(server.Document("shared/produce/status")[shop.kind]["today_purchased_challenge_count"].Int(),
                  shop.limit);
        EXPECT_EQ(buy(2, 1)[shop.kind + "_status"]["today_used_challenge_ticket_count"].Int(), 1) << "by a ticket";
        SetVipPoints(2400);
        EXPECT_EQ(bought(buy(1, shop.limitAtVip5 - shop.limit)), shop.limitAtVip5);
    }
}

// Each VIP rank from 1 adds 5 % to the EXP and the gold of a bulk run's lives, as the VIP pages tell, beside her
// passport's 10 % and her sub-unit memorias' 1 % of EXP and her party's Sweet Fizz's 5 % of gold: stage 7's 45 EXP
// and 225 gold a live. On a Friday, whose weekday campaign raises neither.
TEST_F(StandInProduceDrops, HerVipRankRaisesWhatABulkRunsLivesBring)
{
    server.SetGameTime({2025, 6, 13, 12, 0, 0, ServerDateTime::ServerTimeZone});
    struct Case {
        int vipPoints, exp, money;
    };
    // VIP 0, VIP 2 (300 points) and VIP 5 (2,400 points).
    for (const Case& rank : {Case{0, 49, 236}, Case{300, 54, 258}, Case{2400, 61, 292}}) {
        SCOPED_TRACE(rank.vipPoints);
        SetVipPoints(rank.vipPoints);
        const JsonValue run = Post(BulkPath, R"({"payment_type": 1})")["batch_battle_result"];
        const int64_t wins = run["battle_count"].Long();
        ASSERT_GT(wins, 0);
        EXPECT_EQ(run["gained_exp"].Long(), rank.exp * wins);
        EXPECT_EQ(run["gained_money"].Long(), rank.money * wins);
    }
}

// The stages that the produce's hint names, 10 and 30, each give the song that the stage's list shows as its mission
// reward, at her first clear of its rival: the answer tells it among the reward's items and her sign-in holds it from
// then on; beaten again, the rival gives it no more. Stages 8, 9 and 29, which have none, give no song. Stage 30 is the
// last that the hint names, so the sample's produce reaches it.
TEST_F(StandInProduceDrops, TheHintsSongStagesEachGiveTheirSongOnceAtTheFirstClear)
{
    const auto songs = [](const JsonValue& answer) {
        std::map<int, int64_t> given;
        for (const JsonValue& item : answer["reward"]["drop_items"].Items())
            if (item["type"].Int() == ToInt(ItemType::music))
                given[item["id"].Int()] += item["after_quantity"].Long() - item["before_quantity"].Long();
        return given;
    };
    const auto held = [&](int songId) {
        const JsonValue player = server.Document("shared/initialize/player");
        return std::ranges::count(player["possession_music_ids"].Items(), JsonValue(songId));
    };
    ASSERT_EQ(held(7), 0);
    ASSERT_EQ(held(8), 0);
    struct Case {
        int stageId;
        std::map<int, int64_t> given;
    };
    const Case fights[] = {{8, {}}, {9, {}}, {10, {{7, 1}}}, {10, {}}, {29, {}}, {30, {{8, 1}}}, {30, {}}};
    for (const Case& fight : fights) {
        SCOPED_TRACE(fight.stageId);
        // She has come as far as stage 28, and grown strong enough for the rivals beyond it.
        if (fight.stageId == 29) {
            server.EditDocument("shared/produce/status",
                                [](JsonValue& status) { status["stage"]["cleared_max_stage_id"] = 28; });
            server.EditDocument("shared/units/sub_units", [](JsonValue& members) {
                for (JsonValue& member : members.Items())
                    member["character"]["total_battle_point"] = 1'000'000;
            });
            server.EditDocument("shared/units/center",
                                [](JsonValue& centre) { centre["total_battle_point"] = 1'000'000; });
        }
        const JsonValue answer = Post("/api/produce/boss/start", fmt::format(R"({{"stage_id": {}}})", fight.stageId));
        ASSERT_EQ(answer["realtime_battle_result"]["battle_result_type"].Int(), 10) << "she beats the rival";
        EXPECT_EQ(songs(answer), fight.given) << answer["reward"]["drop_items"].ToJson();
    }
    EXPECT_EQ(held(7), 1);
    EXPECT_EQ(held(8), 1);
}

// A rival is taken on only at an open stage: one of the master data's up to the one after her highest cleared (7).
// Stage 9, past it, and stages that the master data has not are refused by name, with nothing fought, spent or cleared;
// a cleared stage and the next one are fought.
TEST_F(StandInProduceDrops, ARivalIsTakenOnOnlyAtAStageThatIsOpenToHer)
{
    const auto cleared = [&] {
        return server.Document("shared/produce/status")["stage"]["cleared_max_stage_id"].Int();
    };
    const JsonValue status = server.Document("shared/produce/status");
    for (const int stageId : {9, 31, 0, -1}) {
        SCOPED_TRACE(stageId);
        const JsonValue answer = Post("/api/produce/boss/start", fmt::format(R"({{"stage_id": {}}})", stageId));
        EXPECT_EQ(answer["error_code"], JsonValue("Orvel.Produce.StageNotOpenError")) << answer.ToJson();
        EXPECT_EQ(server.Document("shared/produce/status"), status) << "nothing fought or cleared";
    }
    for (const int stageId : {7, 8}) {
        SCOPED_TRACE(stageId);
        const JsonValue answer = Post("/api/produce/boss/start", fmt::format(R"({{"stage_id": {}}})", stageId));
        EXPECT_FALSE(answer.Find("error_code")) << answer.ToJson();
    }
    EXPECT_EQ(cleared(), 8);
}

// A skip is offered only at a stage that she has cleared: the sample's rivals up to stage 7 and lessons up to 2. The
// next stage, one past it and ids that the master data has not are refused by name, before a challenge is spent or
// anything given; a cleared one is skipped, its challenges counted and its rival's gold paid.
TEST_F(StandInProduceDrops, OnlyAStageSheHasClearedIsSkipped)
{
    struct Case {
        const char* path;
        const char* idKey;
        int id;
        bool isRefused;
    };
    const Case cases[] = {
        {"/api/produce/boss/skip", "stage_id", 8, true},
        {"/api/produce/boss/skip", "stage_id", 9, true},
        {"/api/produce/boss/skip", "stage_id", 31, true},
        {"/api/produce/boss/skip", "stage_id", 0, true},
        {"/api/produce/lesson_stage/skip", "lesson_stage_id", 3, true},
        {"/api/produce/lesson_stage/skip", "lesson_stage_id", 0, true},
        {"/api/produce/boss/skip", "stage_id", 7, false},
        {"/api/produce/boss/skip", "stage_id", 1, false},
        {"/api/produce/lesson_stage/skip", "lesson_stage_id", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.path, c.id));
        const Held before = Holdings();
        const JsonValue answer = Post(c.path, fmt::format(R"({{"challenge_count": 1, "{}": {}}})", c.idKey, c.id));
        if (c.isRefused) {
            EXPECT_EQ(answer["error_code"], JsonValue("Orvel.Produce.StageNotOpenError")) << answer.ToJson();
            ExpectUntouched(before);
            continue;
        }
        ASSERT_FALSE(answer.Find("error_code")) << answer.ToJson();
        const char* kind = std::string_view(c.idKey) == "stage_id" ? "boss" : "lesson_stage";
        EXPECT_EQ(server.Document("shared/produce/status")[kind]["today_clear_count"].Int(),
                  before.status[kind]["today_clear_count"].Int() + 1);
        EXPECT_GT(answer["reward"]["after_money"].Long(), before.money);
        EXPECT_EQ(server.Document("shared/player")["money"].Long(), answer["reward"]["after_money"].Long());
    }
}

// A skip takes from one challenge to the master data's ten at once, and no more than she has left (the sample's three
// free ones, with those that a case has her buy); a lesson is started only once it is open, the one after the furthest
// that she cleared (the sample's second) in an area that her rank (the sample's 12) has reached, and a rival or a
// lesson only while a challenge is left, even a rival's first clear, which gives its challenge back. Any other is
// refused by name before a challenge is spent or anything fought or given; the bounds themselves are taken.
TEST_F(StandInProduceDrops, ASkipTakesWhatSheHasLeftAndALessonIsStartedOnlyOnceOpen)
{
    constexpr const char* Malformed = "header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError";
    constexpr const char* NotOpen = "Orvel.Produce.StageNotOpenError";
    struct Case {
        const char* path;
        const char* body;
        int bought;
        int clearedLesson;
        const char* error;
        int clears = 0;
    };
    const Case cases[] = {
        {"/api/produce/boss/skip", R"({"challenge_count": 4, "stage_id": 7})", 0, 2, Malformed},
        {"/api/produce/boss/skip", R"({"challenge_count": 11, "stage_id": 7})", 9, 2, Malformed},
        {"/api/produce/boss/skip", R"({"challenge_count": 0, "stage_id": 7})", 0, 2, Malformed},
        {"/api/produce/boss/skip", R"({"challenge_count": -2, "stage_id": 7})", 0, 2, Malformed},
        {"/api/produce/lesson_stage/skip", R"({"challenge_count": 4, "lesson_stage_id": 2})", 0, 2, Malformed},
        {"/api/produce/lesson_stage/start", R"({"lesson_stage_id": 4})", 0, 2, NotOpen},
        {"/api/produce/lesson_stage/start", R"({"lesson_stage_id": 99})", 0, 2, NotOpen},
        {"/api/produce/lesson_stage/start", R"({"lesson_stage_id": 0})", 0, 2, NotOpen},
        // The first dance lesson follows the third vocal one, cleared, but its area wants rank 16.
        {"/api/produce/lesson_stage/start", R"({"lesson_stage_id": 4})", 0, 3, NotOpen},
        // The day's three cleared, with or without those bought.
        {"/api/produce/boss/start", R"({"stage_id": 7})", 0, 2, Malformed, 3},
        {"/api/produce/boss/start", R"({"stage_id": 8})", 0, 2, Malformed, 3},
        {"/api/produce/boss/start", R"({"stage_id": 7})", 2, 2, Malformed, 5},
        {"/api/produce/lesson_stage/start", R"({"lesson_stage_id": 3})", 0, 2, Malformed, 3},
        {"/api/produce/boss/skip", R"({"challenge_count": 2, "stage_id": 7})", 0, 2, Malformed, 2},
        {"/api/produce/boss/start", R"({"stage_id": 7})", 0, 2, nullptr, 2},
        {"/api/produce/boss/start", R"({"stage_id": 8})", 1, 2, nullptr, 3},
        {"/api/produce/lesson_stage/start", R"({"lesson_stage_id": 3})", 0, 2, nullptr, 2},
        {"/api/produce/boss/skip", R"({"challenge_count": 3, "stage_id": 7})", 0, 2, nullptr},
        {"/api/produce/boss/skip", R"({"challenge_count": 10, "stage_id": 7})", 9, 2, nullptr},
        {"/api/produce/lesson_stage/skip", R"({"challenge_count": 3, "lesson_stage_id": 2})", 0, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {} with {} bought and {} cleared", c.path, c.body, c.bought, c.clears));
        server.EditDocument("shared/produce/status", [&](JsonValue& status) {
            for (const char* kind : {"boss", "lesson_stage"}) {
                status[kind]["today_clear_count"] = c.clears;
                status[kind]["today_purchased_challenge_count"] = c.bought;
            }
            status["lesson_stage"]["cleared_max_lesson_stage_id"] = c.clearedLesson;
        });
        const Held before = Holdings();
        const JsonValue answer = Post(c.path, c.body);
        if (c.error) {
            EXPECT_EQ(answer["error_code"], JsonValue(c.error)) << answer.ToJson();
            ExpectUntouched(before);
            continue;
        }
        ASSERT_FALSE(answer.Find("error_code")) << answer.ToJson();
        if (const JsonValue body = JsonValue::Parse(c.body); body.Find("challenge_count"))
            EXPECT_EQ(answer["today_clear_count"].Int(), c.clears + body["challenge_count"].Int());
        else
            EXPECT_TRUE(answer.Find("realtime_battle_result")) << "fought";
    }
}

} // namespace
} // namespace Orvel
