#include "network/apis/player/sign_in.h"
#include "tests/support/session_flow.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// What the player did on one game day, as the stand-in's documents tally it, starts again on the next.
class StandInGameDay : public SessionFlow {
protected:
    StandInGameDay() { SignIn(); }

    void SetDay(int day, int hour, int minute = 0)
    {
        server.SetGameTime({2030, 6, day, hour, minute, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    }

    /// The Treasure Shop's sale ends a month after her first day, which the fixture's clock set years before the days
    /// that these cases move to; a shop whose sale has ended sells nothing.
    void KeepTheTreasureShopOpen()
    {
        server.EditDocument("shared/shop/menu_6",
                            [](JsonValue& menu) { menu["end_at"] = "2030-07-31T05:00:00+09:00"; });
    }

    /// The bonus shop's term, which ends six days after her first day, ends for these cases as the sample's does.
    void KeepTheBonusShopOpenUntilTheSamplesEnd()
    {
        server.EditDocument("/api/bonus_shop/detail",
                            [](JsonValue& shop) { shop["shop_info"]["end_at"] = "2030-06-11T05:00:00+09:00"; });
    }
};

TEST_F(StandInGameDay, ANewDaySetsBackTheDaysTalliesAndKeepsItsLimits)
{
    constexpr std::string_view Bulk = "shared/produce/bulk_battle_status";
    const auto bulk = [&] {
        const JsonValue status = server.Document(Bulk);
        return std::vector{
            status["today_executed_count_with_coin"].Int(), status["today_executed_count_with_free"].Int(),
            status["today_executed_count_with_ticket"].Int(), status["today_limit_count_with_ticket"].Int()};
    };
    const auto daily = [&] { return Post("/api/daily_charge_bonus/top", "{}")["campaign"]; };
    const auto dailyEx = [&] { return Post("/api/daily_charge_bonus_ex/top", "{}")["campaign"]; };

    // The fixture's clock stands years before the sample's day, which is a later day: nothing is bought on it yet. The
    // campaigns, whose ends were told at that clock, run over the sample's days.
    for (const char* campaign : {"/api/daily_charge_bonus/top", "/api/daily_charge_bonus_ex/top"})
        server.EditDocument(campaign, [](JsonValue& top) { top["campaign"]["end_at"] = "2030-06-09T05:00:00+09:00"; });
    SetDay(5, 12);
    EXPECT_EQ(daily()["gained_paid_coin_today"].Int(), 0);
    EXPECT_EQ(dailyEx()["gained_paid_coin_today"].Int(), 0);
    const auto buy = [](JsonValue& document) {
        document["campaign"]["gained_paid_coin_today"] = 120;
        if (document["campaign"].Find("is_achieved_today"))
            document["campaign"]["is_achieved_today"] = true;
    };
    server.EditDocument("/api/daily_charge_bonus/top", buy);
    server.EditDocument("/api/daily_charge_bonus_ex/top", buy);
    server.EditDocument("/api/flower_stand/overview", [](JsonValue& stands) { stands["remaining_enhance_count"] = 3; });
    server.EditDocument("/api/guild/info", [](JsonValue& guild) { guild["flower_stand_remaining_enhance_count"] = 3; });
    server.EditDocument(Bulk, [](JsonValue& status) {
        status["today_executed_count_with_coin"] = 2;
        status["today_executed_count_with_free"] = 1;
        status["today_executed_count_with_ticket"] = 4;
    });

    SetDay(6, 4, 59);
    EXPECT_EQ(daily()["gained_paid_coin_today"].Int(), 120) << "the same game day until five";
    EXPECT_EQ(dailyEx()["gained_paid_coin_today"].Int(), 120);
    EXPECT_EQ(bulk(), (std::vector{2, 1, 4, 10}));

    SetDay(6, 5);
    const JsonValue next = daily();
    EXPECT_EQ(next["gained_paid_coin_today"].Int(), 0);
    EXPECT_FALSE(next["is_achieved_today"].Bool()) << "today's step is not reached yet";
    EXPECT_EQ(next["steps"].At(2)["is_achieved"], JsonValue(true)) << "the days before keep what they reached";
    EXPECT_EQ(dailyEx()["gained_paid_coin_today"].Int(), 0);
    EXPECT_EQ(bulk(), (std::vector{0, 0, 0, 10})) << "the day's bulk battles start again; the ticket limit stays";
    EXPECT_EQ(Post("/api/guild/info", "{}")["flower_stand_remaining_enhance_count"].Int(), 10)
        << "the guild's page counts the day's offerings before the stands are opened";
    EXPECT_EQ(Post("/api/flower_stand/overview", "{}")["remaining_enhance_count"].Int(), 10);
}

// A lottery page's draws of the day, once spent, leave it no free draw to offer, on its list as on its page; the next
// day brings both again.
TEST_F(StandInGameDay, ALotteryPagesDrawsOfTheDayComeBackWithItsFreeDraw)
{
    constexpr std::string_view Page = "shared/lottery/switching";
    const auto isFree = [&] {
        return (*Post("/api/gacha/list", "{}")["menu_groups"].FindItem("id", 1))["is_free_playable"] == true;
    };
    // The fixture's clock stands years before the sample's day: the lottery, whose end was told at that clock, runs
    // over the sample's days.
    server.EditDocument("/api/gacha/list", [](JsonValue& list) {
        (*list["menu_groups"].FindItem("id", 1))["end_at"] = "2030-06-13T05:00:00+09:00";
    });
    SetDay(5, 12);
    ASSERT_TRUE(isFree());
    server.EditDocument(Page, [](JsonValue& page) { page["play_limit_info"]["remaining_play_count"] = 0; });
    EXPECT_FALSE(isFree()) << "a free draw that the day's limit leaves no room for";
    SetDay(6, 4, 59);
    EXPECT_FALSE(isFree()) << "the same game day until five";

    SetDay(6, 5);
    EXPECT_TRUE(isFree());
    EXPECT_EQ(server.Document(Page)["play_limit_info"]["remaining_play_count"].Int(), 30);
}

// The seven-day challenge opens a day at each change of day from the day it began, and the home tells the end that the
// challenge does.
TEST_F(StandInGameDay, TheSevenDayChallengeOpensADayAtEachChangeOfDay)
{
    // The sample player's, in the world she plays, or a new account's.
    constexpr int NewWorld = 3;
    const auto campaign = [&](int world = 0) {
        return Post("/api/mission/campaign/list", R"({"schedule_id": 1})", world)["campaign"];
    };
    const auto locked = [&](int world = 0) {
        std::vector<bool> days;
        const JsonValue shown = campaign(world);
        for (const JsonValue& day : shown["day_groups"].Items())
            days.push_back(day["is_locked"].Bool());
        return days;
    };
    // The fixture's clock stands years before the sample's day: the sample's challenge, whose start was told at that
    // clock, is set to have begun two days before it.
    server.EditDocument("/api/mission/campaign/list",
                        [](JsonValue& list) { list["campaign"]["start_at"] = "2030-06-03T05:00:00+09:00"; });
    SetDay(5, 12);
    EXPECT_EQ(locked(), (std::vector{false, false, false, true, true, true, true}))
        << "the sample's began two days ago";
    SetDay(6, 4, 59);
    EXPECT_TRUE(locked()[3]) << "the same game day until five";
    SetDay(6, 5);
    EXPECT_EQ(locked(), (std::vector{false, false, false, false, true, true, true}));
    const JsonValue home = Post("/api/home/index", "{}");
    EXPECT_EQ((*home["opened_campaign_missions"].FindItem("schedule_id", 1))["end_at"], campaign()["end_at"]);

    // A new account's begins on her first day, and lasts its seven days.
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    EXPECT_EQ(locked(NewWorld), (std::vector{false, true, true, true, true, true, true}));
    EXPECT_EQ(campaign(NewWorld)["end_at"].String(), "2030-06-13T05:00:00+09:00");
    SetDay(7, 5);
    EXPECT_EQ(locked(NewWorld), (std::vector{false, false, true, true, true, true, true}));
}

TEST_F(StandInGameDay, AnArticlesDailyLimitStartsAgainOnTheNextDay)
{
    // A prize capsule sells five times a day, in a shop that has no new lineup of its own each day.
    const auto buy = [&](int quantity) {
        return Post("/api/shop/buy",
                    fmt::format(R"({{"article_id": 602, "quantity": {}, "needs_menu_response_after_purchase": false}})",
                                quantity));
    };
    KeepTheTreasureShopOpen();
    SetDay(5, 12);
    EXPECT_EQ(buy(5)["quantity"].Int(), 5);
    EXPECT_EQ(buy(1)["error_code"], "Orvel.Shop.OutOfDailyLimitError");
    SetDay(6, 4, 59);
    EXPECT_EQ(buy(1)["error_code"], "Orvel.Shop.OutOfDailyLimitError") << "the same game day until five";

    SetDay(6, 5);
    const JsonValue lineup = Post("/api/shop/detail", R"({"menu_id": 6})");
    EXPECT_EQ((*lineup["articles"].FindItem("article_id", 602))["daily_purchased_quantity"].Int(), 0);
    EXPECT_EQ(buy(5)["quantity"].Int(), 5);
}

// A week's limit starts again at Monday's change of day, and a month's at the first's: the Choice Gift Box sells twice
// a week, and the Encore Exchange's Audition Ticket three times a month. The fixture's clock stood in an earlier month,
// so the ticket that the sample player bought is of another month.
TEST_F(StandInGameDay, AnArticlesWeeklyAndMonthlyLimitsStartAgainWithTheirWeekAndMonth)
{
    constexpr int GiftBox = 601;
    constexpr int Ticket = 101;
    const auto buy = [&](int articleId, int quantity) {
        const JsonValue answer =
            Post("/api/shop/buy",
                 fmt::format(R"({{"article_id": {}, "quantity": {}, "needs_menu_response_after_purchase": false}})",
                             articleId, quantity));
        return answer["error_code"].IsString() ? answer["error_code"].String() : fmt::format("{} bought", quantity);
    };
    const auto at = [&](int month, int day, int hour, int minute = 0) {
        server.SetGameTime({2030, month, day, hour, minute, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    };
    KeepTheTreasureShopOpen();
    at(6, 5, 12);
    EXPECT_EQ(buy(GiftBox, 2), "2 bought");
    EXPECT_EQ(buy(GiftBox, 1), "Orvel.Shop.OutOfWeeklyLimitError");
    EXPECT_EQ(buy(Ticket, 3), "3 bought");
    EXPECT_EQ(buy(Ticket, 1), "Orvel.Shop.OutOfMonthlyLimitError");

    at(6, 10, 4, 59);
    EXPECT_EQ(buy(GiftBox, 1), "Orvel.Shop.OutOfWeeklyLimitError") << "Sunday's game day lasts until Monday at five";
    at(6, 10, 5);
    const JsonValue lineup = Post("/api/shop/detail", R"({"menu_id": 6})");
    EXPECT_EQ((*lineup["articles"].FindItem("article_id", GiftBox))["weekly_purchased_quantity"].Int(), 0);
    EXPECT_EQ(buy(GiftBox, 2), "2 bought");
    EXPECT_EQ(buy(Ticket, 1), "Orvel.Shop.OutOfMonthlyLimitError") << "the same month";

    at(7, 1, 4, 59);
    EXPECT_EQ(buy(Ticket, 1), "Orvel.Shop.OutOfMonthlyLimitError") << "June's last game day lasts until five";
    at(7, 1, 5);
    EXPECT_EQ(buy(Ticket, 3), "3 bought");
}

// The bonus shop's Training Pack sells twice a day: the next day it sells twice again, and the count rewards go on
// counting every purchase, the sample's Audition Pack of before included.
TEST_F(StandInGameDay, TheBonusShopsDailyArticleSellsAgainOnTheNextDayAndItsPurchasesCountOn)
{
    const auto buy = [&](int quantity) {
        return Post("/api/bonus_shop/buy",
                    fmt::format(R"({{"shop_id": 1, "shop_article_id": 1, "quantity": {}}})", quantity));
    };
    const auto earned = [](const JsonValue& rewards) {
        std::vector<bool> flags;
        for (const JsonValue& reward : rewards.Items())
            flags.push_back(reward["is_purchased"].Bool());
        return flags;
    };
    KeepTheBonusShopOpenUntilTheSamplesEnd();
    SetDay(5, 12);
    EXPECT_EQ(earned(buy(2)["count_rewards"]), (std::vector{true, true, false}));
    EXPECT_EQ(buy(1)["error_code"], "Orvel.BonusShop.BonusShopOutOfDailyLimitError");

    SetDay(6, 5);
    const JsonValue shop = Post("/api/bonus_shop/detail", R"({"shop_id": 1})");
    const JsonValue& pack = *shop["shop_article_list"].FindItem("shop_article_id", 1);
    EXPECT_EQ(pack["current_quantity"].Int(), 0);
    EXPECT_FALSE(pack["is_sold_out"].Bool());
    EXPECT_EQ((*shop["shop_article_list"].FindItem("shop_article_id", 2))["current_quantity"].Int(), 1)
        << "a limit in all is not the day's";
    EXPECT_EQ(earned(shop["count_reward_list"]), (std::vector{true, true, false}));
    EXPECT_EQ(earned(buy(2)["count_rewards"]), (std::vector{true, true, true}));
    EXPECT_EQ(buy(1)["error_code"], "Orvel.BonusShop.BonusShopOutOfDailyLimitError");
}

TEST_F(StandInGameDay, TheBonusShopSellsAndPaysItsBonusesUntilItsEndAndThenRefusesThem)
{
    KeepTheBonusShopOpenUntilTheSamplesEnd();
    const auto buy = [&](int quantity) {
        return Post("/api/bonus_shop/buy",
                    fmt::format(R"({{"shop_id": 1, "shop_article_id": 1, "quantity": {}}})", quantity));
    };
    SetDay(11, 4, 59);
    EXPECT_FALSE(Post("/api/bonus_shop/detail", R"({"shop_id": 1})").Find("error_code"));
    const JsonValue bought = buy(2);
    ASSERT_FALSE(bought.Find("error_code"));
    const JsonValue* earned = bought["count_rewards"].FindItem("number", 3);
    ASSERT_TRUE(earned && (*earned)["is_purchased"].Bool());

    SetDay(11, 5);
    constexpr const char* OutOfTerm = "Orvel.BonusShop.BonusShopOutOfTermError";
    EXPECT_EQ(Post("/api/bonus_shop/detail", R"({"shop_id": 1})")["error_code"], OutOfTerm);
    EXPECT_EQ(buy(1)["error_code"], OutOfTerm);
    EXPECT_EQ(Post("/api/bonus_shop/receive", fmt::format(R"({{"shop_id": 1, "count_reward_id": {}}})",
                                                          (*earned)["count_reward_id"].Int()))["error_code"],
              OutOfTerm);
}

TEST_F(StandInGameDay, TheGuildWarsSeasonIsTheMastersSeasonThatHoldsTheDate)
{
    // The sample's seasons last four weeks from 2030-06-03, a Monday.
    const auto season = [&](DateTimeOffset at) {
        server.SetGameTime(at);
        return Post("/api/battle_list/", "{}")["gvg"]["current_season"];
    };
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const DateTimeOffset sample(2030, 6, 3, 0, 0, 0, zone);
    const TimeSpan fourWeeks = TimeSpan::FromDays(28);
    const struct {
        DateTimeOffset at;
        int id;
        DateTimeOffset start;
    } cases[] = {
        {StandIn::ApiServer::SampleGameTime(), 2, sample},
        {sample - TimeSpan::FromSeconds(1), 1, {2019, 12, 9, 0, 0, 0, zone}},
        {sample + fourWeeks - TimeSpan::FromSeconds(1), 2, sample},
        {{2030, 7, 5, 12, 0, 0, zone}, 3, sample + fourWeeks},
        {{2030, 8, 30, 12, 0, 0, zone}, 5, sample + TimeSpan::FromDays(84)},
    };
    for (const auto& expected : cases) {
        const JsonValue told = season(expected.at);
        SCOPED_TRACE(told.ToJson());
        EXPECT_EQ(told["id"].Int(), expected.id);
        EXPECT_EQ(DateTimeOffset::TryParse(told["start_at"].String()), expected.start);
        if (expected.id > 1)
            EXPECT_EQ(DateTimeOffset::TryParse(told["end_at"].String()), expected.start + fourWeeks);
    }
}

TEST_F(StandInGameDay, ADeadlineStandsWhereItWasFirstToldWhicheverAnswerTellsIt)
{
    const auto listed = [&] {
        return (*Post("/api/mission/unit_campaign/list", "{}")["campaigns"].FindItem("schedule_id", 1))["end_at"];
    };
    const auto detailed = [&] {
        return Post("/api/mission/unit_campaign/detail", R"({"schedule_id": 1})")["campaign"]["end_at"];
    };
    SetDay(5, 14, 26);
    const JsonValue end = detailed();
    EXPECT_EQ(listed(), end) << "the list and the campaign's page give one end";
    EXPECT_THAT(end.String(), testing::HasSubstr("T05:00:00"))
        << "a campaign ends at a change of day, not on the minute "
           "it was first read";
    SetDay(5, 14, 27);
    EXPECT_EQ(detailed(), end) << "a minute later";
    SetDay(7, 9);
    EXPECT_EQ(detailed(), end) << "days later";
    EXPECT_EQ(listed(), end);
}

TEST_F(StandInGameDay, AGrowthCampaignsListAndItsPageGiveOneEndWhicheverIsReadFirst)
{
    SetDay(5, 14, 26);
    const JsonValue listed =
        (*Post("/api/mission/unit_campaign/list", "{}")["campaigns"].FindItem("schedule_id", 1))["end_at"];
    SetDay(8, 9);
    EXPECT_EQ(Post("/api/mission/unit_campaign/detail", R"({"schedule_id": 1})")["campaign"]["end_at"], listed)
        << "the page, first read three days after the list";
}

TEST_F(StandInGameDay, DeadlinesOfDocumentsFirstReadOnOtherDaysCountFromOneDay)
{
    SetDay(5, 14, 26);
    const JsonValue latest = Post("/api/home/", "{}")["unit_campaign_badge_info"]["opened_unit_campaign_max_end_at"];
    SetDay(8, 9);
    EXPECT_EQ(Post("/api/mission/unit_campaign/detail", R"({"schedule_id": 1})")["campaign"]["end_at"], latest)
        << "the home's latest growth campaign end is that campaign's, whose page is first read three days later";
}

// The sample's sign-in of the day is her first on this server (her last was the evening before): the bonuses that it
// gives wait in the present box dated at it, as the fortune's draw is, however long after it she opens the box.
TEST_F(StandInGameDay, TheGrantsOfTheSignInOfTheDayAreDatedAtIt)
{
    SetDay(5, 12);
    ASSERT_TRUE(Send(PlayerSigninRequest())->Response());
    SetDay(5, 12, 40);
    // The box pages: the raid's final places of the days that ended since the fixture's day came with the sign-in.
    JsonValue box = JsonValue::Array{};
    for (size_t offset = 0;;) {
        const JsonValue page =
            Post("/api/present/list", fmt::format(R"({{"type": 0, "offset": {}}})", offset))["presents"];
        if (page.Items().empty())
            break;
        offset += page.Items().size();
        for (const JsonValue& present : page.Items())
            box.Items().push_back(present);
    }
    const std::string signedInAt = "2030-06-05T12:00:00+09:00";
    for (const char* message :
         {"Daily Attendance, day 9.", "Reward for 7 days of logging in.", "Encore Festival, day 3.",
          "Thank-You Present.", "Daily Fortune.", "VIP 2 login bonus."}) {
        const JsonValue* present = box.FindItem("message", JsonValue(std::string(message)));
        ASSERT_TRUE(present) << message;
        EXPECT_EQ((*present)["inserted_at"].String(), signedInAt) << message;
    }
    const JsonValue draws = server.Document("shared/signin/shop")["lottery_login_bonus"].At(0)["received_rewards"];
    EXPECT_EQ(draws.Items().back()["received_at"].String(), signedInAt);
}

// The client shows each picture that greets her after signing in that it has not shown yet, whatever its dates: the
// answer holds only those of their term. On 1 July the picture of the festival that ended on 30 June still showed.
TEST_F(StandInGameDay, ThePicturesAfterSigningInAreThoseOfTheirTerm)
{
    server.EditDocument("/api/player/initialize", [](JsonValue& answer) {
        answer["popup_images"] = JsonValue::Parse(R"([{"resource_url": "$picture:welcome.jpg",
            "start_at": "2030-06-05T09:00:00+09:00", "end_at": "2030-06-11T05:00:00+09:00"}])");
    });
    const auto shown = [&](int day, int hour) {
        SetDay(day, hour);
        return Post("/api/player/initialize", "{}")["popup_images"].Items().size();
    };
    EXPECT_EQ(shown(5, 8), 0U) << "before its term";
    EXPECT_EQ(shown(5, 12), 1U);
    EXPECT_EQ(shown(11, 4), 1U);
    EXPECT_EQ(shown(11, 5), 0U) << "at its end";
    EXPECT_EQ(shown(30, 12), 0U);
}

// Once the guild event has ended, her guild's final place and what the rewards page lists for it are told on the
// guild's page, once, and paid into her present box: the sample's Starlight Circle stands second, for 1,000 coins and
// three Audition Tickets.
TEST_F(StandInGameDay, TheGuildEventsEndTellsHerGuildsPlaceAndPaysItsReward)
{
    const auto guildEventRewards = [&](int month, int day, int hour) {
        server.SetGameTime({2030, month, day, hour, 10, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        std::vector<std::string> told;
        const JsonValue info = Post("/api/guild/info", "{}");
        for (const JsonValue& event : info["guild_event_rewards"].Items())
            for (const JsonValue& reward : event["rewards"].Items())
                told.push_back(fmt::format("{} #{} {}pt {}/{} x{}", event["id"].Int(), event["ranking"].Int(),
                                           event["total_point"].Long(), reward["type"].Int(), reward["id"].Int(),
                                           reward["quantity"].Int()));
        return told;
    };
    guildEventRewards(6, 5, 12); // the sample's news of the events that ended before
    EXPECT_THAT(guildEventRewards(6, 30, 23), testing::IsEmpty()) << "the event runs to 23:59:59";
    EXPECT_THAT(guildEventRewards(7, 1, 0), testing::ElementsAre("5 #2 52000pt 101/0 x1000", "5 #2 52000pt 111/10 x3"));
    EXPECT_THAT(guildEventRewards(7, 1, 12), testing::IsEmpty()) << "told once";
    int paid = 0;
    const JsonValue box = Post("/api/present/list", R"({"type": 0, "offset": 0})");
    for (const JsonValue& present : box["presents"].Items())
        paid += present["message"] == JsonValue("Guild event reward, place 2.") ? 1 : 0;
    EXPECT_EQ(paid, 2);
}

} // namespace
} // namespace Orvel
