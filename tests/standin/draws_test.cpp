#include "base/json/json.h"
#include "core/settings/app_service.h"
#include "network/apis/player/sign_in.h"
#include "tests/support/session_flow.h"

#include <functional>
#include <map>
#include <set>

namespace Orvel {
namespace {

/// The stand-in's draws deal by the chances that their screens show, each draw anew.
class StandInDraws : public SessionFlow {
protected:
    StandInDraws() { RefreshSession(); }

    /// What she holds of a consumable item.
    int64_t Held(int itemId)
    {
        const JsonValue items = server.Document("shared/player_items");
        const JsonValue* item = items.FindItem("item_id", itemId);
        return item ? (*item)["quantity"].Long() : 0;
    }

    void Hold(int itemId, int64_t quantity)
    {
        server.EditDocument("shared/player_items", [&](JsonValue& items) {
            if (JsonValue* item = items.FindItem("item_id", itemId))
                (*item)["quantity"] = quantity;
            else
                items.Items().push_back(JsonValue::Object{{"item_id", itemId}, {"quantity", quantity}});
        });
    }

    /// Coins of every kind, as a price in coins counts them.
    int64_t Coins()
    {
        const JsonValue coin = server.Document("shared/coin");
        return coin["free_coin"].Long() + coin["paid_coin"].Long() + coin["common_coin"].Long();
    }

    /// Draws of the rank-up lottery for coins, one or ten, from a group of its lineups.
    JsonValue DrawRankUp(int group, int count, int world = 0)
    {
        const JsonValue answer = Post("/api/gacha/rankup_gacha/execute",
                                      fmt::format(R"({{"menu_item_id": 31, "lineup_group_id": {}, "play_count": {},
                                                      "is_freeplay": false, "redeeming_item_detail_id": {},
                                                      "tier_number": 1,
                                                      "payment_item_info": {{"item_type": 101, "item_id": 0,
                                                                             "item_quantity": {}}},
                                                      "current_item_info": {{"type": 101, "id": 0, "quantity": {}}}}})",
                                                  group, count, count == 10 ? 40 : 31, 100 * count, Coins()),
                                      world);
        EXPECT_FALSE(answer["error_code"].IsString()) << answer.ToJson();
        return answer;
    }

    /// Draws of a box lottery, at the price that `GiveCoins` sets.
    JsonValue DrawFromBox(int lotteryId, int count, int world = 0)
    {
        return Post("/api/limited_gacha/execute",
                    fmt::format(R"({{"limited_gacha_id": {}, "execute_count": {}, "is_stop_empty_pickup": false,
                                    "payment_unit_id": 9, "redeeming_item_id": 9,
                                    "payment_item_info": {{"item_type": 101, "item_id": 0, "item_quantity": {}}},
                                    "current_item_info": {{"type": 101, "id": 0, "quantity": {}}}}})",
                                lotteryId, count, 150 * count, Coins()),
                    world);
    }

    /// Coins enough for any draw, and the boxes priced at 150 coins a draw, up to ten at once.
    /// Draws ten of the scrapbook lottery for coins, which every character is given first, as the player of that world
    /// (0: the signed-in one's), and answers the cards.
    std::vector<int> DrawTenCards(int world = 0)
    {
        static constexpr int64_t Given = 100'000'000;
        server.EditEveryCharactersDocument("shared/coin", [](JsonValue& coin) {
            coin = JsonValue::Object{{"common_coin", 0}, {"free_coin", Given}, {"paid_coin", 0}};
        });
        const JsonValue answer = Post("/api/group_links_gacha/execute",
                                      fmt::format(R"({{"group_links_gacha_id": 1, "payment_unit_id": 2,
                            "payment_item_info": {{"item_type": 101, "item_id": 0, "item_quantity": 1000}},
                            "current_item_info": {{"type": 101, "id": 0, "quantity": {}}}}})",
                                                  Given),
                                      world);
        std::vector<int> cards;
        for (const JsonValue& reward : answer["reward_info_list"].Items())
            cards.push_back(reward["gain_item"]["id"].Int());
        EXPECT_EQ(cards.size(), 10u) << answer.ToJson();
        return cards;
    }

    void GiveCoins()
    {
        server.EditDocument("shared/coin", [](JsonValue& coin) { coin["free_coin"] = 100'000'000; });
        server.EditDocument("shared/lottery/boxes", [](JsonValue& boxes) {
            for (JsonValue& box : boxes["boxes"].Items())
                box["payment_units"] = JsonValue::Parse(R"([{"payment_unit_id": 9, "max_execute_count": 10,
                    "redeeming_items": [{"redeeming_item_id": 9, "item_type": 101, "item_id": 0, "item_quantity": 150,
                                         "priority": 1}]}])");
        });
    }
};

// A box gives one of the copies left in it, each as likely as any other: a prize comes as often as its count of those
// left, where the draws went round the prizes in turn, pickups first, whatever their counts.
TEST_F(StandInDraws, ABoxGivesOneOfTheCopiesLeftEachAsLikelyAsItsCount)
{
    GiveCoins();
    const auto fill = [&](int scarce, int plenty) {
        server.EditDocument("shared/lottery/boxes", [&](JsonValue& boxes) {
            JsonValue& lineup = boxes["boxes"].At(1)["lineups"].At(0);
            lineup["normal_items"] = JsonValue::Parse(fmt::format(
                R"([{{"item_type": 111, "item_id": 1, "item_quantity": 1, "appear_count": {}}},
                    {{"item_type": 111, "item_id": 3, "item_quantity": 1, "appear_count": {}}}])",
                scarce, plenty));
        });
    };
    const auto draw = [&](int count) { return DrawFromBox(2, count); };

    // The first draw of a full box of one scarce copy and three others, 400 times over.
    int scarce = 0;
    constexpr int Boxes = 400;
    for (int box = 0; box < Boxes; ++box) {
        fill(1, 3);
        const JsonValue answer = draw(1);
        ASSERT_EQ(answer["reward_info_list"].Items().size(), 1u) << answer.ToJson();
        scarce += answer["reward_info_list"].At(0)["gain_item"]["id"].Int() == 1;
    }
    EXPECT_GT(scarce, Boxes / 4 - 35) << "a quarter of the boxes";
    EXPECT_LT(scarce, Boxes / 4 + 35);

    // Drawn to the end, a box gives each copy once, and the scarce prize comes anywhere in it.
    fill(10, 90);
    const int64_t before = Held(1) + Held(3);
    std::vector<int> scarceAt;
    for (int at = 0; at < 100; at += 10) {
        const JsonValue answer = draw(10);
        for (size_t i = 0; i < answer["reward_info_list"].Items().size(); ++i)
            if (answer["reward_info_list"].At(i)["gain_item"]["id"].Int() == 1)
                scarceAt.push_back(at + static_cast<int>(i));
    }
    EXPECT_EQ(scarceAt.size(), 10u);
    EXPECT_EQ(Held(1) + Held(3), before + 100);
    EXPECT_GT(scarceAt.back(), 50) << "not the first copies drawn";

    // A draw refused for a stale count of coins takes nothing out of the box.
    const auto left = [&] {
        return Post("/api/limited_gacha/list", "{}")["gacha_list"].At(1)["item_left_count"].Int();
    };
    const int full = left();
    const JsonValue refused =
        Post("/api/limited_gacha/execute",
             fmt::format(R"({{"limited_gacha_id": 2, "execute_count": 1, "is_stop_empty_pickup": false,
                             "payment_unit_id": 9, "redeeming_item_id": 9,
                             "payment_item_info": {{"item_type": 101, "item_id": 0, "item_quantity": 150}},
                             "current_item_info": {{"type": 101, "id": 0, "quantity": {}}}}})",
                         Coins() - 1));
    EXPECT_EQ(refused["error_code"].String(), "Orvel.LimitedGacha.NotSyncItemPossessionError");
    EXPECT_EQ(left(), full);
}

// A prize that she can gain nothing by comes as what it converts into, and one that she lacks as it is. The festival
// box's featured icon was one that every player holds from her first day, so that both its copies came as gold.
TEST_F(StandInDraws, ABoxPrizeConvertsOnlyOnceSheHoldsIt)
{
    GiveCoins();
    const JsonValue boxes = server.Document("shared/lottery/boxes");
    const JsonValue* festival = boxes["boxes"].FindItem("limited_gacha_id", 1);
    ASSERT_TRUE(festival);
    const JsonValue prize = (*festival)["lineups"].At(0)["pickup_items"].At(1);
    ASSERT_EQ(prize["item_type"].Int(), 260) << "a profile icon";
    const int icon = prize["item_id"].Int();
    const auto hasIcon = [&] {
        return server.Document("shared/initialize/player")["profile_icons"].FindItem("profile_icon_id", icon) !=
               nullptr;
    };
    EXPECT_FALSE(hasIcon()) << "the sample player lacks the box's featured icon";
    // The festival box's eighteen copies, two of them the icon.
    std::vector<JsonValue> icons;
    for (const int count : {10, 8}) {
        const JsonValue answer = DrawFromBox(1, count);
        ASSERT_EQ(answer["reward_info_list"].Items().size(), static_cast<size_t>(count)) << answer.ToJson();
        for (const JsonValue& reward : answer["reward_info_list"].Items())
            if (reward["gain_item"]["type"].Int() == 260)
                icons.push_back(reward);
    }
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]["gain_item"]["quantity"].Int(), 1) << "the first comes as it is";
    EXPECT_FALSE(icons[0].Find("conversion_item"));
    EXPECT_EQ(icons[1]["gain_item"]["quantity"].Int(), 0) << "the second, once she has it, converts";
    EXPECT_EQ(icons[1]["conversion_item"]["quantity"].Int(), 1000);
    EXPECT_TRUE(hasIcon());

    constexpr int NewWorld = 3;
    const JsonValue signedUp = Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 102})", NewWorld);
    ASSERT_FALSE(signedUp["error_code"].IsString()) << signedUp.ToJson();
    EXPECT_FALSE(hasIcon()) << "nor does a new account hold it from the start";
}

// A box lottery's badge says it is completed only once her box of it is drawn empty: a new account's said so of the
// star box, which she had never drawn, and the sample player's of one whose box still held every copy.
TEST_F(StandInDraws, ABoxLotteryIsCompletedOnlyOnceHerBoxIsDrawnEmpty)
{
    const auto completed = [&](int world) {
        std::map<int, bool> badges;
        const JsonValue answer = Post("/api/player/initialize", "{}", world);
        for (const JsonValue& badge : answer["limited_gacha_badge_infos"].Items())
            badges[badge["limited_gacha_id"].Int()] = badge["is_completed"].Bool();
        return badges;
    };
    constexpr int SampleWorld = 1;
    constexpr int NewWorld = 3;
    const JsonValue signedUp = Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 102})", NewWorld);
    ASSERT_FALSE(signedUp["error_code"].IsString()) << signedUp.ToJson();
    const std::map<int, bool> none{{1, false}, {2, false}};
    EXPECT_EQ(completed(NewWorld), none) << "a new account";
    EXPECT_EQ(completed(SampleWorld), none) << "the sample player, whose boxes are full";

    // The festival box's eighteen copies: drawn empty, its second box takes its place, since nothing is left to reset
    // by hand; that last box, which does not repeat, stays empty once drawn, and the lottery is used up.
    GiveCoins();
    JsonValue answer;
    for (const int count : {10, 8}) {
        answer = DrawFromBox(1, count, SampleWorld);
        ASSERT_FALSE(answer["error_code"].IsString()) << answer.ToJson();
    }
    EXPECT_TRUE(answer["is_reseted"].Bool()) << "the draw that emptied the first box";
    EXPECT_EQ(answer["gacha_detail"]["lineup_id"].Int(), 102);
    EXPECT_EQ(answer["gacha_detail"]["item_left_count"].Int(), 20);
    EXPECT_EQ(completed(SampleWorld), none) << "her second box is full";
    for (const int count : {10, 10}) {
        answer = DrawFromBox(1, count, SampleWorld);
        ASSERT_FALSE(answer["error_code"].IsString()) << answer.ToJson();
    }
    EXPECT_FALSE(answer["is_reseted"].Bool()) << "no box comes after the last";
    EXPECT_EQ(answer["gacha_detail"]["item_left_count"].Int(), 0);
    EXPECT_EQ(completed(SampleWorld), (std::map<int, bool>{{1, true}, {2, false}}));
    EXPECT_EQ(completed(NewWorld), none) << "her boxes are her own";
}

// A draw from a box or from the guild's scrapbook lottery is a draw of the lottery: it counts towards the pickup
// missions of drawing the lottery as the other lotteries' draws do, and the one that it takes to its goal can then be
// claimed for its medals.
TEST_F(StandInDraws, TheBoxAndScrapbookLotterysDrawsCountTowardsThePickupMissions)
{
    const auto pickupCount = [&](int missionId) {
        const JsonValue pickup = server.Document("shared/missions/pickup");
        return (*pickup["entities"].FindItem("mission_id", missionId))["achieved_count"].Int();
    };
    const auto claimed = [&] {
        return Post("/api/mission/receive", R"({"mission_category": 6, "mission_ids": [3]})")["updated_items"]
            .Items()
            .size();
    };
    const JsonValue pickup = server.Document("shared/missions/pickup");
    const JsonValue rewards = server.Document("shared/missions/rewards");
    struct Lottery {
        const char* name;
        std::function<JsonValue()> drawTen;
    };
    const Lottery lotteries[] = {
        {"box", [&] { return DrawFromBox(1, 10); }},
        {"scrapbook",
         [&] {
             return Post("/api/group_links_gacha/execute",
                         fmt::format(R"({{"group_links_gacha_id": 1, "payment_unit_id": 2,
                            "payment_item_info": {{"item_type": 101, "item_id": 0, "item_quantity": 1000}},
                            "current_item_info": {{"type": 101, "id": 0, "quantity": {}}}}})",
                                     Coins()));
         }},
    };
    for (const Lottery& lottery : lotteries) {
        SCOPED_TRACE(lottery.name);
        server.EditDocument("shared/missions/pickup", [&](JsonValue& missions) { missions = pickup; });
        server.EditDocument("shared/missions/rewards", [&](JsonValue& claimable) { claimable = rewards; });
        ASSERT_EQ(pickupCount(3), 20);
        EXPECT_EQ(claimed(), 0U) << "twenty draws of thirty earn nothing yet";

        GiveCoins();
        const JsonValue answer = lottery.drawTen();
        ASSERT_FALSE(answer["error_code"].IsString()) << answer.ToJson();
        EXPECT_EQ(pickupCount(3), 30);
        EXPECT_EQ(pickupCount(2), 30) << "every pickup mission counts the same draws";
        EXPECT_EQ(claimed(), 1U) << "the thirtieth draw reached the goal";
    }
}

// A festival box that a saved state holds drawn empty, as one was kept before the next box took the place of an empty
// one, moves on to its second box when her list is read, so that she is not left before it.
TEST_F(StandInDraws, ABoxKeptDrawnEmptyMovesOnToItsNextBoxWhenListed)
{
    server.EditDocument("shared/lottery/boxes", [](JsonValue& boxes) {
        for (const char* part : {"pickup_items", "normal_items"})
            for (JsonValue& item : boxes["boxes"].At(0)["lineups"].At(0)[part].Items())
                item["left_count"] = 0;
    });
    const JsonValue festival = Post("/api/limited_gacha/list", "{}")["gacha_list"].At(0);
    EXPECT_EQ(festival["lineup_id"].Int(), 102);
    EXPECT_EQ(festival["item_left_count"].Int(), 20);
}

// The step-up lottery's steps come round as often as its bonus list allows: the last draw of the last round ends it,
// and its list then tells that round as the last with every step drawn, not a round past the limit; a limit of 0 has
// none. A draw after the end is refused.
TEST_F(StandInDraws, TheStepUpLotteryEndsWithItsLastRoundDrawn)
{
    GiveCoins();
    const auto drawStep = [&](int step) {
        return Post("/api/gacha/stepup_gacha/execute",
                    fmt::format(R"({{"menu_item_id": 21, "lineup_id": 211, "use_discount_ticket": false,
                                    "redeeming_item_detail_id": {},
                                    "payment_item_info": {{"item_type": 101, "item_id": 0, "item_quantity": {}}},
                                    "current_item_info": {{"type": 101, "id": 0, "quantity": {}}}}})",
                                20 + step, 500 * step, Coins()));
    };
    const auto bonus = [&] { return Post("/api/gacha/stepup_gacha/bonus", R"({"menu_item_id": 21})"); };
    for (int round = 1; round <= 2; ++round)
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE(fmt::format("round {} step {}", round, step));
            const JsonValue answer = drawStep(step);
            ASSERT_FALSE(answer["error_code"].IsString()) << answer.ToJson();
        }
    EXPECT_EQ(bonus()["current_loop"].Int(), 2) << "the last round";
    EXPECT_EQ(bonus()["current_step_number"].Int(), 4) << "every step of it drawn";
    EXPECT_TRUE(server.Document("shared/lottery/stepup")["is_loop_limit"].Bool());
    EXPECT_EQ(drawStep(1)["error_code"].String(), "Orvel.Gacha.NotMeetConditionsError");
    // Its page no longer offers a step to draw, nor the bonus of one.
    const JsonValue page = Post("/api/gacha/stepup_gacha/detail", R"({"menu_group_id": 2})")["gacha_list"].At(0);
    EXPECT_TRUE(page["is_loop_limit"].Bool());
    EXPECT_EQ(page["current_step_number"].Int(), 3) << "the step drawn last";
    for (const JsonValue& group : page["lineup_groups"].Items())
        for (const JsonValue& lineup : group["lineups"].Items()) {
            EXPECT_EQ(lineup["appeal_text"].String(), "Every step has been drawn.");
            EXPECT_FALSE(lineup.Find("bonus_item_entity")) << lineup.ToJson();
        }

    // Without a limit, the steps come round on and on.
    server.EditDocument("/api/gacha/stepup_gacha/bonus", [](JsonValue& list) {
        list["loop_limit"] = 0;
        list["current_loop"] = 1;
        list["current_step_number"] = 1;
    });
    const JsonValue firstPrice =
        (*server.Document("/api/gacha/stepup_gacha/bonus")["bonus_list"].FindItem("step_number", 1))["redeeming_items"];
    server.EditDocument("shared/lottery/stepup", [&](JsonValue& page) {
        page["is_loop_limit"] = false;
        page["current_step_number"] = 1;
        page["payment_unit"]["redeeming_items"] = firstPrice;
    });
    for (int round = 1; round <= 3; ++round)
        for (int step = 1; step <= 3; ++step)
            ASSERT_FALSE(drawStep(step)["error_code"].IsString()) << "round " << round << " step " << step;
    EXPECT_EQ(bonus()["current_loop"].Int(), 4);
    EXPECT_FALSE(server.Document("shared/lottery/stepup")["is_loop_limit"].Bool());
}

// A box lottery whose end has come is neither listed nor drawn from, as the card lotteries are not.
TEST_F(StandInDraws, ABoxLotteryPastItsEndIsNeitherListedNorDrawn)
{
    const auto listed = [&] {
        std::map<int, std::string> ends;
        const JsonValue list = Post("/api/limited_gacha/list", "{}");
        for (const JsonValue& box : list["gacha_list"].Items())
            ends[box["limited_gacha_id"].Int()] = box["end_at"].String();
        return ends;
    };
    GiveCoins();
    const std::map<int, std::string> open = listed();
    ASSERT_EQ(open.size(), 2u);
    const auto end = DateTimeOffset::TryParse(open.at(1));
    ASSERT_TRUE(end) << open.at(1);
    const auto otherEnd = DateTimeOffset::TryParse(open.at(2));
    ASSERT_TRUE(otherEnd) << open.at(2);
    EXPECT_GT(*otherEnd, *end) << "the other runs on after it";

    server.SetGameTime(*end - TimeSpan(0, 0, 1, 0));
    EXPECT_FALSE(DrawFromBox(1, 1)["error_code"].IsString()) << "its last minute";
    server.SetGameTime(*end);
    EXPECT_EQ(listed().size(), 1u);
    EXPECT_FALSE(listed().contains(1));
    const int64_t coins = Coins();
    EXPECT_EQ(DrawFromBox(1, 1)["error_code"], "Orvel.LimitedGacha.OutOfTermError");
    EXPECT_EQ(Coins(), coins) << "nothing paid";
    EXPECT_FALSE(DrawFromBox(2, 1)["error_code"].IsString());
}

// The scrapbook lottery's page says that every card is as likely as any other: each draw is one of the lineup anew,
// where the draws stepped through it by five, so that each card was followed by one and the same.
TEST_F(StandInDraws, TheScrapbookLotteryDrawsAnyCardOfItsLineupAnew)
{
    GiveCoins();
    std::map<int, int> dealt;
    std::set<std::pair<int, int>> followed;
    int last = 0;
    constexpr int Draws = 240;
    for (int i = 0; i < Draws / 10; ++i) {
        const JsonValue answer =
            Post("/api/group_links_gacha/execute", fmt::format(R"({{"group_links_gacha_id": 1, "payment_unit_id": 2,
                            "payment_item_info": {{"item_type": 101, "item_id": 0, "item_quantity": 1000}},
                            "current_item_info": {{"type": 101, "id": 0, "quantity": {}}}}})",
                                                               Coins()));
        ASSERT_EQ(answer["reward_info_list"].Items().size(), 10u) << answer.ToJson();
        for (const JsonValue& reward : answer["reward_info_list"].Items()) {
            const int card = reward["gain_item"]["id"].Int();
            ++dealt[card];
            if (last)
                followed.insert({last, card});
            last = card;
        }
    }
    ASSERT_EQ(dealt.size(), 12u) << "every card of the lineup";
    for (const auto& [card, times] : dealt) {
        EXPECT_GT(times, 6) << "card " << card;
        EXPECT_LT(times, 40) << "card " << card;
    }
    EXPECT_GT(followed.size(), 60u) << "a card is followed by any other";
}

// A new account's draws are her own: every newcomer drew the sample's scrapbook cards in the sample's order, as
// each kind of draw was numbered alike for every player.
TEST_F(StandInDraws, ANewAccountDrawsHerOwnCards)
{
    const std::vector<int> sample = DrawTenCards();
    constexpr int NewWorld = 3;
    const JsonValue signedUp = Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 102})", NewWorld);
    ASSERT_FALSE(signedUp["error_code"].IsString()) << signedUp.ToJson();
    EXPECT_NE(DrawTenCards(NewWorld), sample);
}

// So are a later device's player's, who begins as a copy of the sample player: each later device drew the sample's
// cards in the sample's order.
TEST_F(StandInDraws, EachLaterDevicesPlayerDrawsHerOwnCards)
{
    const std::vector<int> sample = DrawTenCards();
    AppService::DeleteKeys();
    RefreshSession();
    const std::vector<int> second = DrawTenCards();
    AppService::DeleteKeys();
    RefreshSession();
    const std::vector<int> third = DrawTenCards();
    EXPECT_NE(second, sample);
    EXPECT_NE(third, sample);
    EXPECT_NE(third, second);
}

// The fortune's prizes list its ranks side by side: each day's draw is any of them, where the ranks went round with
// the days, so that the rank of a day was that of three days before, and her first four days all drew the middle one.
TEST_F(StandInDraws, TheFortuneOfEachDayIsAnyOfItsRanks)
{
    // The month's first day is signed in to before the days that are counted.
    server.SetGameTime({2030, 6, 1, 12, 0, 0, TimeSpan(9, 0, 0)});
    ASSERT_TRUE(Send(PlayerSigninRequest())->Response());
    std::vector<int> ranks;
    for (int day = 2; day <= 29; ++day) {
        server.SetGameTime({2030, 6, day, 12, 0, 0, TimeSpan(9, 0, 0)});
        ASSERT_TRUE(Send(PlayerSigninRequest())->Response());
        const JsonValue drawn =
            server.Document("shared/signin/shop")["lottery_login_bonus"].At(0)["received_rewards"].Items().back();
        ranks.push_back(drawn["lottery_login_bonus_reward_group_id"].Int());
    }
    std::map<int, int> times;
    bool isRound = true;
    for (size_t day = 0; day < ranks.size(); ++day) {
        ++times[ranks[day]];
        isRound = isRound && (day < 3 || ranks[day] == ranks[day - 3]);
    }
    EXPECT_FALSE(isRound) << "the ranks do not come round by the days";
    EXPECT_NE(std::set(ranks.begin(), ranks.begin() + 4).size(), 1u) << "her first four days";
    ASSERT_EQ(times.size(), 3u);
    for (const auto& [rank, count] : times)
        EXPECT_GT(count, 3) << "rank " << rank;
}

// Boxes that draw give what their list of contents shows at its chances: a lottery box one of each group by weight, a
// hybrid box its sure contents besides, and a stamp capsule any stamp that she lacks. Each gave ten lesson notes, or
// the stamps in their order.
TEST_F(StandInDraws, BoxesThatDrawGiveTheirContentsAtTheChancesTheirListShows)
{
    // The Lucky Gift Box: ten notes at 60 %, ten tickets at 30 %, one bell at 10 %.
    constexpr int Boxes = 1000;
    Hold(17, Boxes);
    const int64_t notes = Held(3);
    const int64_t tickets = Held(7);
    const int64_t bells = Held(5);
    Post("/api/item/open_box", fmt::format(R"({{"item_id": 17, "quantity": {}}})", Boxes));
    EXPECT_EQ(Held(17), 0);
    EXPECT_EQ((Held(3) - notes) / 10 + (Held(7) - tickets) / 10 + (Held(5) - bells), Boxes) << "one each";
    EXPECT_NEAR(static_cast<double>(Held(3) - notes) / 10, 600, 60);
    EXPECT_NEAR(static_cast<double>(Held(7) - tickets) / 10, 300, 50);
    EXPECT_NEAR(static_cast<double>(Held(5) - bells), 100, 35);

    // The Festival Hamper: five of item 4 and twenty of item 7 for sure, and one of each of its two groups.
    Hold(41, 100);
    const int64_t sure = Held(4);
    const int64_t groupOne = Held(3) + Held(6);
    const int64_t groupThree = Held(5) + Held(8);
    Post("/api/item/open_box", R"({"item_id": 41, "quantity": 100})");
    EXPECT_EQ(Held(4), sure + 500);
    EXPECT_EQ(Held(41), 0);
    EXPECT_GT(Held(3) + Held(6), groupOne + 100) << "notes come ten at a time, pins one";
    EXPECT_EQ(Held(5) + Held(8), groupThree + 100);

    // The stamp capsule's first stamp, from none held, a hundred times over.
    std::map<int, int> first;
    for (int i = 0; i < 100; ++i) {
        server.EditDocument("shared/initialize/guild",
                            [](JsonValue& guild) { guild["player_stamp_ids"] = JsonValue::Array{}; });
        Hold(33, 1);
        Post("/api/item/open_lottery_ex_box",
             R"({"current_item_info": {"type": 111, "id": 33, "quantity": 1}, "quantity": 1})");
        const JsonValue stamps = server.Document("shared/initialize/guild")["player_stamp_ids"];
        ASSERT_EQ(stamps.Items().size(), 1u);
        ++first[stamps.At(0).Int()];
    }
    ASSERT_EQ(first.size(), 4u) << "any of the four";
    for (const auto& [stamp, times] : first)
        EXPECT_GT(times, 10) << "stamp " << stamp;
}

// A box that takes keys gives, for each box that its keys open, one of the contents that its dialog lists: the Stage
// Chest, two Gold Keys a box, two Technique Books, a Golden Frame or a Dress Pattern; the Costume Trunk, a Silver Key
// a box, thirty Silk Threads or two Jewelled Buttons. Each gave ten Lesson Notes. Keys that open no whole box are
// refused and take nothing.
TEST_F(StandInDraws, AKeyBoxGivesOneOfWhatItsDialogLists)
{
    struct KeyBox {
        int box, key, keysPerBox;
        std::map<int, int64_t> contents;
    };
    for (const KeyBox& keyBox : {KeyBox{39, 40, 2, {{6, 2}, {8, 1}, {26, 1}}}, KeyBox{32, 31, 1, {{1, 30}, {23, 2}}}}) {
        SCOPED_TRACE(keyBox.box);
        constexpr int Boxes = 50;
        Hold(keyBox.box, Boxes);
        Hold(keyBox.key, int64_t{Boxes} * keyBox.keysPerBox + 1);
        std::map<int, int64_t> before;
        for (const auto& [item, quantity] : keyBox.contents)
            before[item] = Held(item);
        const int64_t notes = Held(3);

        if (keyBox.keysPerBox > 1)
            EXPECT_EQ(Post("/api/item/open_box", fmt::format(R"({{"item_id": {}, "quantity": {}}})", keyBox.box,
                                                             keyBox.keysPerBox + 1))["error_code"],
                      "header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError");
        Post("/api/item/open_box",
             fmt::format(R"({{"item_id": {}, "quantity": {}}})", keyBox.box, Boxes * keyBox.keysPerBox));
        EXPECT_EQ(Held(keyBox.box), 0);
        EXPECT_EQ(Held(keyBox.key), 1);
        EXPECT_EQ(Held(3), notes) << "no Lesson Notes";
        int64_t opened = 0;
        for (const auto& [item, quantity] : keyBox.contents) {
            EXPECT_EQ((Held(item) - before[item]) % quantity, 0) << item;
            EXPECT_GT(Held(item), before[item]) << "each comes up in " << Boxes << " boxes: " << item;
            opened += (Held(item) - before[item]) / quantity;
        }
        EXPECT_EQ(opened, Boxes) << "one content a box";
    }
}

// A draw brings what its lineup's page says comes with every draw, a free one too, and nothing else: the Rainbow
// Piece of the first lineup, the 50 common coins of the second, which the result counts back; the history lists it.
TEST_F(StandInDraws, EachDrawBringsItsLineupsBonusAndNoOther)
{
    GiveCoins();
    struct Case {
        int lineup;
        bool isFree;
        const char* bonus;
    };
    for (const Case& c : {Case{111, true, R"([{"id": 19, "quantity": 1, "type": 111}])"},
                          Case{112, false, R"([{"id": 0, "quantity": 50, "type": 104}])"},
                          Case{113, false, R"([{"id": 19, "quantity": 1, "type": 111}])"}}) {
        SCOPED_TRACE(c.lineup);
        const JsonValue common = server.Document("shared/coin")["common_coin"];
        const int64_t pieces = Held(19);
        const JsonValue answer = Post(
            "/api/gacha/switching_gacha/execute",
            fmt::format(
                R"({{"menu_item_id": 11, "lineup_id": {}, "payment_unit_id": 1, "is_freeplay": {}, "redeeming_item_detail_id": 2,
                            "payment_item_info": {{"item_type": 101, "item_id": 0, "item_quantity": 150}},
                            "current_item_info": {{"type": 101, "id": 0, "quantity": {}}}}})",
                c.lineup, c.isFree, Coins()));
        ASSERT_FALSE(answer["error_code"].IsString()) << answer.ToJson();
        EXPECT_EQ(answer["result_info"]["bonus_info"]["gain_items"], JsonValue::Parse(c.bonus));
        // Her history lists it as the lottery's bonus, above the ten that the draw dealt.
        const JsonValue history = Post("/api/gacha/history", "{}")["histories"];
        EXPECT_EQ(history.At(0)["item_entity"], JsonValue::Parse(c.bonus).At(0));
        EXPECT_EQ(history.At(0)["appearance_source_type"].Int(), 2);
        EXPECT_EQ(history.At(1)["appearance_source_type"].Int(), 1);
        const bool coins = c.lineup == 112;
        EXPECT_EQ(server.Document("shared/coin")["common_coin"].Long(), common.Long() + (coins ? 50 : 0));
        EXPECT_EQ(Held(19), pieces + (coins ? 0 : 1));
    }
}

// The rank-up lottery features the pickup of the group she chose, at the chance that its page shows, and each tier that
// her draws reach raises that chance by the tier's bonus, on the page and on the rates page alike: the sample's 4 draws
// stand below the first tier (10, +0%), 34 have passed the second (30, +2%), 64 the third (60, +5%).
TEST_F(StandInDraws, TheRankUpLotteryFeaturesTheChosenPickupAtTheChanceItsTiersReach)
{
    GiveCoins();
    const auto drawTen = [&](int group) { return DrawRankUp(group, 10); };
    const auto rate = [&] { return server.Document("shared/lottery/rankup")["pickup_appearance_rate"].Double(); };
    const auto ratesPage = [&] {
        return Post("/api/gacha/rankup_gacha/rate", R"({"lineup_id": 312})")["html"].String();
    };
    EXPECT_DOUBLE_EQ(rate(), 0.02);
    drawTen(2);
    EXPECT_DOUBLE_EQ(rate(), 0.02) << "14 draws reach only the first tier, which adds nothing";
    drawTen(2);
    drawTen(2);
    EXPECT_DOUBLE_EQ(rate(), 0.04) << "34 draws have reached the tier of 30";
    EXPECT_NE(ratesPage().find("<td>4%</td>"), std::string::npos) << ratesPage();
    drawTen(2);
    drawTen(2);
    drawTen(2);
    EXPECT_DOUBLE_EQ(rate(), 0.07) << "64 draws have reached the tier of 60";

    // At an even chance (43% and the tiers' 7%), about half of a hundred draws are Rin's pattern, the pickup of group
    // 2, and none Mio's or Aoi's, the pickups of the groups not chosen.
    server.EditDocument("shared/lottery/lineup_rates", [](JsonValue& rates) { rates["312"]["rate"] = "43%"; });
    std::map<int, int> patterns;
    for (int i = 0; i < 10; ++i) {
        const JsonValue answer = drawTen(2);
        for (const JsonValue& reward : answer["result_info"]["reward_info_list"].Items())
            if (reward["gain_item"]["type"].Int() == 121)
                ++patterns[reward["gain_item"]["id"].Int()];
    }
    EXPECT_GT(patterns[22], 30);
    EXPECT_LT(patterns[22], 70);
    EXPECT_EQ(patterns[23], 0);
    EXPECT_EQ(patterns[21], 0) << "Aoi's pattern is the pickup of group 1, which she did not choose";
}

// Each lottery of the list tells about itself: its pages share an "About" text with no other lottery's, and the text is
// there. The equipment sets read the Wardrobe Draw's tiers, and three other lotteries the Spotlight Audition's free
// draw.
TEST_F(StandInDraws, EachLotteryTellsAboutItselfAndNoOther)
{
    const std::vector<std::pair<int, std::string_view>> pages = {
        {1, "shared/lottery/switching"},
        {2, "shared/lottery/stepup"},
        {3, "shared/lottery/rankup"},
        {4, "shared/lottery/duplication"},
        {5, "shared/lottery/switching_choice"},
        {6, "shared/lottery/switching_cards"},
        {7, "shared/lottery/equipment_advanced"},
        {7, "shared/lottery/equipment_beginner"},
        {7, "shared/lottery/equipment_standard"},
        {8, "shared/lottery/switching_memoria"},
    };
    const JsonValue texts = server.Document("shared/lottery/texts");
    std::map<std::string, std::set<int>> groupsOfText;
    for (const auto& [group, page] : pages) {
        const std::string id = server.Document(page)["body_text_id"].String();
        EXPECT_TRUE(texts.Find(id)) << page << " tells " << id;
        groupsOfText[id].insert(group);
    }
    for (const auto& [id, groups] : groupsOfText)
        EXPECT_EQ(groups.size(), 1u) << id << " is the text of " << groups.size() << " lotteries";
}

// Every lineup of a lottery that picks a reward shows a picture behind its pickup: the Memoria Fan Festival's stood on
// an empty panel.
TEST_F(StandInDraws, EveryPickupOfAChoiceHasAPictureBehindIt)
{
    for (const std::string_view page : {"shared/lottery/switching", "shared/lottery/switching_choice",
                                        "shared/lottery/switching_cards", "shared/lottery/switching_memoria"}) {
        const JsonValue document = server.Document(page);
        for (const JsonValue& group : document["lineup_groups"].Items())
            for (const JsonValue& lineup : group["lineups"].Items()) {
                const JsonValue* displays = lineup.Find("background_display_info");
                EXPECT_TRUE(displays && !displays->Items().empty()) << page << " " << lineup["lineup_id"].Int();
            }
    }
}

// An equipment set deals its pickup, equipment patterns and their materials: the Beginner Set dealt member pieces,
// drinks and films, the Spotlight Audition's rewards.
TEST_F(StandInDraws, AnEquipmentSetDealsEquipmentAndItsMaterials)
{
    GiveCoins();
    int equipment = 0;
    for (int i = 0; i < 3; ++i) {
        const JsonValue answer = Post("/api/gacha/switching_gacha/execute",
                                      fmt::format(R"({{"menu_item_id": 702, "lineup_id": 7021, "payment_unit_id": 74,
                                                      "is_freeplay": false, "redeeming_item_detail_id": 74,
                                                      "payment_item_info": {{"item_type": 101, "item_id": 0,
                                                                             "item_quantity": 500}},
                                                      "current_item_info": {{"type": 101, "id": 0, "quantity": {}}}}})",
                                                  Coins()));
        ASSERT_FALSE(answer["error_code"].IsString()) << answer.ToJson();
        for (const JsonValue& reward : answer["result_info"]["reward_info_list"].Items()) {
            const JsonValue& item = reward["gain_item"];
            const bool isPattern = item["type"].Int() == 121;
            const bool isMaterial = item["type"].Int() == 111 && (item["id"].Int() == 1 || item["id"].Int() == 23);
            EXPECT_TRUE(isPattern || isMaterial) << item.ToJson();
            equipment += isPattern;
        }
    }
    EXPECT_GT(equipment, 0);
}

// A new account's rank-up lottery starts from no draws: "10 more draws to rank up". It read "6 more", the sample
// producer's four draws, to a newcomer who had never drawn there.
TEST_F(StandInDraws, ANewAccountsRankUpLotteryStartsFromNoDraws)
{
    constexpr int NewWorld = 3;
    const JsonValue signedUp = Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 102})", NewWorld);
    ASSERT_FALSE(signedUp["error_code"].IsString()) << signedUp.ToJson();
    const auto page = [&] {
        return Post("/api/gacha/rankup_gacha/detail", R"({"menu_group_id": 3})", NewWorld)["gacha_list"].At(0);
    };
    EXPECT_EQ(page()["played_count"].Int(), 0);
    EXPECT_EQ(page()["total_played_count"].Int(), 0);
    EXPECT_EQ(page()["tier_number"].Int(), 1);
    GiveCoins();
    DrawRankUp(1, 1, NewWorld);
    EXPECT_EQ(page()["total_played_count"].Int(), 1);
}

// A lottery page that offers the discount coupon has a draw that the coupon takes off, or the coupon, once chosen,
// would stand "In use" and change no price.
TEST_F(StandInDraws, EveryPageThatOffersTheDiscountCouponHasADrawThatItTakesOff)
{
    constexpr int DiscountCoupon = 70;
    const std::function<bool(const JsonValue&)> hasDiscount = [&](const JsonValue& value) {
        if (value.IsArray())
            return std::ranges::any_of(value.Items(), hasDiscount);
        if (!value.IsObject())
            return false;
        if (value.Find("is_discount") && value["is_discount"] == true)
            return true;
        return std::ranges::any_of(value.Members(), [&](const auto& member) { return hasDiscount(member.second); });
    };
    int offering = 0;
    const JsonValue list = Post("/api/gacha/list", "{}");
    for (const JsonValue& group : list["menu_groups"].Items()) {
        if (group["gacha_type"].Int() != 1)
            continue;
        const JsonValue detail =
            Post("/api/gacha/switching_gacha/detail", fmt::format(R"({{"menu_group_id": {}}})", group["id"].Int()));
        const JsonValue::Array pages =
            detail.Find("gacha_list") ? detail["gacha_list"].Items() : JsonValue::Array{detail["gacha_detail"]};
        for (const JsonValue& page : pages) {
            if (page["ticket_info"]["discount_ticket_info"]["item_id"].Int() != DiscountCoupon)
                continue;
            ++offering;
            EXPECT_TRUE(hasDiscount(page["lineup_groups"]))
                << "group " << group["id"].Int() << ", " << page["switching_gacha_name"].String();
        }
    }
    EXPECT_GE(offering, 5);
}

} // namespace
} // namespace Orvel
