#include "base/json/json.h"
#include "core/settings/account_manager.h"
#include "core/settings/app_service.h"
#include "tests/support/session_flow.h"
#include "tools/standin/player.h"

#include <gmock/gmock.h>
#include <map>
#include <numeric>
#include <set>

namespace Orvel {
namespace {

//// What a whole day of the raid brings the sample player's guild mates: Mika's 420,000 and Tomo's 260,000 of the
/// sample's day, and Haru's 1,400,000 of the week spread over the seven days that it had on the fixture's first day.
constexpr int64_t MatesDay = 420000 + 260000 + 200000;

// The sample raid deck's front: Aoi at its centre, then Hinata, Sakura, Yuzu and Rin.
class StandInGuildRaidHits : public SessionFlow {
protected:
    StandInGuildRaidHits() { SignIn(); }

    JsonValue Status() { return Post("/api/guild_raid/status", "{}"); }

    /// A battle of a challenge of the day at `at`, with a challenge given for it, as the hits of its result.
    std::vector<int64_t> Fight(DateTimeOffset at)
    {
        server.SetGameTime(at);
        server.EditDocument("/api/guild_raid/status",
                            [](JsonValue& status) { status["info"]["remaining_challenge_count"] = 1; });
        const JsonValue battle = Post("/api/guild_raid/battle", fmt::format(R"({{"consume_type": 1, "round": {}}})",
                                                                            Status()["info"]["round"].Int()));
        std::vector<int64_t> hits;
        for (const JsonValue& hit : battle["damage_results"].Items())
            hits.push_back(hit["damage"].Long());
        return hits;
    }
};

// What a battle deals follows from the party that she sends: the deck that she gives the raid, each of its front's
// units by her power and parameters against the day's boss. A weaker deck deals less, and the same deck on the same day
// deals the same again; the day that raises one of them raises her hit and so the total.
TEST_F(StandInGuildRaidHits, WhatABattleDealsFollowsFromThePartySheSends)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    // Sunday's second half, whose corrections are of none of the three decks' members, and Monday's, which raises
    // Hinata, of decks 1 and 2: the same boss in the same round.
    const DateTimeOffset plainDay{2030, 6, 9, 18, 0, 0, zone}, bonusDay{2030, 6, 10, 18, 0, 0, zone};
    const struct {
        int deck;
        DateTimeOffset at;
    } cases[] = {{1, plainDay}, {2, plainDay}, {3, plainDay}, {1, bonusDay}};
    std::map<int, std::pair<int64_t, int64_t>> plain; // power and total of each deck on the plain day
    for (const auto& [deck, at] : cases) {
        SCOPED_TRACE(fmt::format("deck {} on {}", deck, at.ToString()));
        Post("/api/deck/assignment/edit",
             fmt::format(R"({{"update_assignment_decks": [{{"deck_number": {}, "game_mode": 6}}]}})", deck));
        const int64_t power = Post("/api/deck/total_battle_point",
                                   fmt::format(R"({{"deck_number": {}}})", deck))["deck_total_battle_point"]
                                  .Long();
        const std::vector<int64_t> hits = Fight(at);
        ASSERT_EQ(hits.size(), 5u) << "her centre and the four members in front";
        EXPECT_EQ(Fight(at), hits) << "the same party on the same day";
        const int64_t total = std::accumulate(hits.begin(), hits.end(), int64_t{0});
        if (at == plainDay) {
            plain[deck] = {power, total};
            continue;
        }
        EXPECT_GT(total, plain[deck].second) << "the day raises Hinata";
    }
    for (const auto& [deck, figures] : plain)
        for (const auto& [other, its] : plain)
            if (figures.first > its.first)
                EXPECT_GT(figures.second, its.second)
                    << "deck " << deck << " of " << figures.first << " against deck " << other << " of " << its.first;
}

// A hit is raised by half for a member whom the day's correction raises, or whose birthday it is, and lowered by a
// quarter for one whom it lowers; the memorias of her deck whose skills act on the boss's theme of the round raise
// every hit by their rises, as the raid top's bonus reads them (Harbour Lights of her deck, 10 %, on the first half's
// theme). Each is against the same boss in the same round of a day that corrects none of them. The result's total,
// the boss's damage, the history and the day's standings all count the hits so corrected.
TEST_F(StandInGuildRaidHits, EachHitIsWhatTheDaysDamageCorrectionsMakeIt)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    // Sunday's two halves correct none of the party, and fight the boss of Mondays and Thursdays.
    const DateTimeOffset firstHalf{2030, 6, 9, 12, 0, 0, zone}, secondHalf{2030, 6, 9, 18, 0, 0, zone};
    const struct {
        const char* what;
        DateTimeOffset at;
        DateTimeOffset plain;
        std::vector<double> rates;
    } cases[] = {
        {"Monday raises Aoi and lowers Rin", {2030, 6, 3, 12, 0, 0, zone}, firstHalf, {1.5, 1, 1, 1, 0.75}},
        {"Monday's second half raises Hinata", {2030, 6, 3, 18, 0, 0, zone}, secondHalf, {1, 1.5, 1, 1, 1}},
        {"before five it is still Sunday's second half", {2030, 6, 3, 4, 0, 0, zone}, secondHalf, {1, 1, 1, 1, 1}},
        {"the 15th of March 2026, a Sunday, is Sakura's birthday",
         {2026, 3, 15, 12, 0, 0, zone},
         firstHalf,
         {1, 1, 1.5, 1, 1}},
        {"the first half's theme is that of Harbour Lights", firstHalf, secondHalf, {1.1, 1.1, 1.1, 1.1, 1.1}},
    };
    for (const auto& [what, at, plainAt, rates] : cases) {
        SCOPED_TRACE(what);
        const std::vector<int64_t> plain = Fight(plainAt);
        server.SetGameTime(at);
        server.EditDocument("/api/guild_raid/status", [](JsonValue& status) {
            status["info"]["remaining_challenge_count"] = 1;
            status["info"]["max_damage"] = 0;
        });
        const JsonValue raid = Status();
        const int64_t before = raid["boss"]["total_damage"].Long();

        const JsonValue battle = Post("/api/guild_raid/battle", fmt::format(R"({{"consume_type": 1, "round": {}}})",
                                                                            raid["info"]["round"].Int()));
        int64_t total = 0;
        ASSERT_EQ(battle["damage_results"].Items().size(), rates.size());
        for (size_t i = 0; i < rates.size(); ++i) {
            const int64_t hit = battle["damage_results"].At(i)["damage"].Long();
            EXPECT_NEAR(static_cast<double>(hit), static_cast<double>(plain[i]) * rates[i], 2) << "unit " << i;
            total += hit;
        }

        const JsonValue status = Status();
        EXPECT_EQ(status["boss"]["total_damage"].Long(), before + total);
        EXPECT_EQ(status["damage_logs"].At(0)["damage"].Long(), total);
        EXPECT_EQ(status["info"]["max_damage"].Long(), total) << "her best of the day";
        const JsonValue guilds = Post("/api/guild_raid/ranking/guild/list", R"({"ranking_period": 1})");
        EXPECT_EQ(guilds["info"]["score"].Long(), before + total);
        const JsonValue players = Post("/api/guild_raid/ranking/player/list", R"({"ranking_period": 1})");
        EXPECT_EQ(players["info"]["score"].Long(), total);
    }
}

// The round and its end are the round schedule's at the game clock: the first half from five to five in the afternoon,
// the second on to five the next morning, each ending as the next begins. Battles of the round that has ended are
// refused.
TEST_F(StandInGuildRaidHits, TheRoundAndItsEndFollowTheRoundSchedule)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const struct {
        DateTimeOffset at;
        int round;
        DateTimeOffset ends;
    } cases[] = {
        {{2030, 6, 5, 12, 0, 0, zone}, 1, {2030, 6, 5, 17, 0, 0, zone}},
        {{2030, 6, 5, 16, 59, 59, zone}, 1, {2030, 6, 5, 17, 0, 0, zone}},
        {{2030, 6, 5, 17, 0, 0, zone}, 2, {2030, 6, 6, 5, 0, 0, zone}},
        {{2030, 6, 6, 4, 59, 59, zone}, 2, {2030, 6, 6, 5, 0, 0, zone}},
        {{2030, 6, 6, 5, 0, 0, zone}, 1, {2030, 6, 6, 17, 0, 0, zone}},
    };
    for (const auto& [at, round, ends] : cases) {
        SCOPED_TRACE(at.ToString());
        server.SetGameTime(at);
        const JsonValue info = Status()["info"];
        EXPECT_EQ(info["round"].Int(), round);
        EXPECT_EQ(DateTimeOffset::Parse(info["battle_finished_at"].String()), ends);
    }
    EXPECT_EQ(Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 2})")["error_code"],
              "Orvel.GuildRaid.RoundFinishedError");
}

// A new game day, at five, gives her challenges of the day back, on the status and on the battle list's panel, and
// starts the day's best, the boss's damage, its quota's notice and the day's standings again; the week's challenges
// come back on a new week, its Monday at five. What she did is kept until then. The panel's badge stands while a
// challenge of the day is left, the weekly ones being what she may spend once those are gone.
TEST_F(StandInGuildRaidHits, ANewGameDayGivesHerChallengesBack)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour, int minute = 0) {
        server.SetGameTime({2030, 6, day, hour, minute, 0, zone});
    };
    const auto todays = [&](const char* kind) {
        return Post(fmt::format("/api/guild_raid/ranking/{}/list", kind), R"({"ranking_period": 1})")["info"]["score"]
            .Long();
    };
    const auto badge = [&] { return Post("/api/battle_list/", "{}")["guild_raid"]["is_show_badge"]; };
    // The fixture's clock stands years before the sample's day, which is a new day to her.
    at(5, 12);
    ASSERT_EQ(Status()["info"]["remaining_challenge_count"].Int(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(badge(), true) << 3 - i << " left today";
        Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");
    }
    EXPECT_EQ(badge(), false) << "none left today";
    Post("/api/guild_raid/battle", R"({"consume_type": 2, "round": 1})");
    EXPECT_EQ(Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})")["error_code"],
              "Orvel.GuildRaid.ChallengeCountNotEnoughError");

    at(6, 4, 59);
    JsonValue status = Status();
    EXPECT_EQ(status["info"]["remaining_challenge_count"].Int(), 0) << "the same game day until five";
    EXPECT_GT(status["info"]["max_damage"].Long(), 0);

    at(6, 5);
    status = Status();
    EXPECT_EQ(status["info"]["remaining_challenge_count"].Int(), 3);
    EXPECT_EQ(status["info"]["remaining_weekly_challenge_count"].Int(), 2) << "the week's go on";
    EXPECT_EQ(server.Document("shared/guild/raid")["remaining_challenge_count"].Int(), 3);
    EXPECT_EQ(badge(), true) << "the new day's challenges";
    EXPECT_EQ(status["info"]["max_damage"].Long(), 0);
    EXPECT_EQ(status["boss"]["total_damage"].Long(), 0);
    EXPECT_FALSE(status["info"]["is_show_reward_dialog"].Bool());
    EXPECT_THAT(status["daily_max_damage_rankings"].Items(), testing::IsEmpty());
    EXPECT_EQ(status["my_daily_max_damage_ranking"]["damage"].Long(), 0);
    EXPECT_EQ(todays("guild"), 0);
    EXPECT_EQ(todays("player"), 0);
    const JsonValue battle = Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");
    EXPECT_THAT(battle["damage_results"].Items(), testing::Not(testing::IsEmpty())) << "a challenge of the new day";
    EXPECT_EQ(Status()["info"]["remaining_challenge_count"].Int(), 2);

    at(10, 4, 59);
    EXPECT_EQ(Status()["info"]["remaining_weekly_challenge_count"].Int(), 2) << "Sunday's game day, the same week";
    at(10, 5);
    EXPECT_EQ(Status()["info"]["remaining_weekly_challenge_count"].Int(), 3);
    EXPECT_EQ(server.Document("shared/guild/raid")["remaining_weekly_challenge_count"].Int(), 3);
}

// The week's standings count today's battles as the day's do: the guild's week gains each battle's damage, and the
// player's what her best of the day rose by (a battle below her best leaves it). Yesterday and last week stay. The own
// standing that the rewards' tabs ask for alone is the one that the lists give.
TEST_F(StandInGuildRaidHits, TheWeeksStandingsCountTodaysBattles)
{
    const auto score = [&](std::string_view kind, int period) {
        return Post(fmt::format("/api/guild_raid/ranking/{}/list", kind),
                    fmt::format(R"({{"ranking_period": {}}})", period))["info"]["score"]
            .Long();
    };
    const int64_t guildWeek = score("guild", 2), playerWeek = score("player", 2);
    const int64_t guildYesterday = score("guild", 3), playerLastWeek = score("player", 4);
    const int64_t best = Status()["info"]["max_damage"].Long();

    // Her result's new record is her own best of the day beaten, not the guild's.
    JsonValue battle;
    const auto fight = [&] {
        battle = Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");
        int64_t total = 0;
        for (const JsonValue& hit : battle["damage_results"].Items())
            total += hit["damage"].Long();
        return total;
    };
    const int64_t first = fight();
    ASSERT_GT(first, best) << "the sample's party beats her best of the day";
    EXPECT_EQ(battle["before_max_damage"].Long(), best);
    EXPECT_TRUE(battle["is_new_record"].Bool());
    EXPECT_EQ(score("guild", 2), guildWeek + first);
    EXPECT_EQ(score("player", 2), playerWeek + first - best);
    // The own standing alone, as the rewards' tabs ask it, is the list's.
    for (const std::string_view kind : {"guild", "player"})
        for (const int period : {1, 2}) {
            SCOPED_TRACE(fmt::format("{} {}", kind, period));
            const std::string body = fmt::format(R"({{"ranking_period": {}}})", period);
            EXPECT_EQ(Post(fmt::format("/api/guild_raid/ranking/{}/info", kind), body)["info"].ToJson(),
                      Post(fmt::format("/api/guild_raid/ranking/{}/list", kind), body)["info"].ToJson());
        }

    server.EditDocument("/api/guild_raid/status",
                        [](JsonValue& status) { status["info"]["remaining_challenge_count"] = 1; });
    const int64_t second = fight();
    EXPECT_EQ(second, first);
    EXPECT_EQ(battle["before_max_damage"].Long(), first);
    EXPECT_FALSE(battle["is_new_record"].Bool()) << "an equal hit beats nothing";
    EXPECT_EQ(score("guild", 2), guildWeek + first + second);
    EXPECT_EQ(score("player", 2), playerWeek + first - best) << "no new best";
    EXPECT_EQ(score("guild", 3), guildYesterday);
    EXPECT_EQ(score("player", 4), playerLastWeek);

    // A hit below her best of the day is no record either.
    server.EditDocument("/api/guild_raid/status", [&](JsonValue& status) {
        status["info"]["remaining_challenge_count"] = 1;
        status["info"]["max_damage"] = first + 1;
    });
    fight();
    EXPECT_EQ(battle["before_max_damage"].Long(), first + 1);
    EXPECT_FALSE(battle["is_new_record"].Bool());
}

// Opening her guild's page asks on which day she joined it here; the sample player joined it before, so her raid stays
// the sample's. A day kept as null by an older state reads as none too.
TEST_F(StandInGuildRaidHits, HerGuildsPageLeavesTheSamplePlayersRaidHers)
{
    for (const bool isKeptAsNull : {false, true}) {
        SCOPED_TRACE(isKeptAsNull ? "a null day kept" : "her guild's page first");
        RefreshSession();
        if (isKeptAsNull)
            server.SetDocument("shared/guild/joined_on", R"({"day": null})");
        Post("/api/guild/info", "{}");
        const JsonValue status = Status();
        EXPECT_EQ(status["info"]["max_damage"].Long(), 180000);
        EXPECT_TRUE(status["info"]["is_show_ranking_reward_dialog"].Bool()) << "her places of yesterday are told";
        // Mika's, Tomo's and hers of the sample, and Haru's of the noon attack, which her pace brings her to.
        EXPECT_EQ(status["daily_max_damage_rankings"].Items().size(), 4u);
        EXPECT_EQ(status["my_daily_max_damage_ranking"]["ranking"].Int(), 3);
        EXPECT_EQ(Post("/api/guild_raid/ranking/player/list", R"({"ranking_period": 1})")["info"]["ranking"].Int(), 3);
    }
}

// The final places that the raid's screen tells on opening give what they show: for her place and her guild's,
// yesterday and last week, the players' rewards of their groups reach her present box, once.
TEST_F(StandInGuildRaidHits, TheFinalPlacesRewardsReachHerPresentBoxOnce)
{
    // The guild's experience, points and icons, as its page and its icon list tell them.
    const auto guild = [&] {
        const JsonValue info = Post("/api/guild/info", "{}")["guild"];
        std::string icons;
        const JsonValue list = Post("/api/guild/icon/list", "{}");
        for (const JsonValue& icon : list["icons"].Items())
            icons += fmt::format(" {}", icon["icon_id"].Int());
        return fmt::format("exp {} points {} icons{}", info["exp"].Long(), info["guild_point"].Long(), icons);
    };
    const std::string before = guild();
    ASSERT_TRUE(Status()["info"]["is_show_ranking_reward_dialog"].Bool());
    const JsonValue results = Post("/api/guild_raid/ranking/result", "{}");
    EXPECT_EQ(results["daily"]["player_ranking_result"]["ranking"].Int(), 3);
    // Newest first: coins (101) and medals (190) of groups 2, 2, 6 and 5, as the results' thumbnails show them.
    EXPECT_THAT(PresentsSaying("Guild raid"),
                testing::ElementsAre("Guild raid: your guild's place last week, No. 4. 190:1x100",
                                     "Guild raid: your guild's place last week, No. 4. 101:0x200",
                                     "Guild raid: your place last week, No. 14. 190:1x50",
                                     "Guild raid: your place last week, No. 14. 101:0x100",
                                     "Guild raid: your guild's place yesterday, No. 2. 190:1x20",
                                     "Guild raid: your guild's place yesterday, No. 2. 101:0x40",
                                     "Guild raid: your place yesterday, No. 3. 190:1x20",
                                     "Guild raid: your place yesterday, No. 3. 101:0x40"));
    EXPECT_FALSE(Status()["info"]["is_show_ranking_reward_dialog"].Bool());
    Post("/api/guild_raid/ranking/result", "{}");
    EXPECT_EQ(PresentsSaying("Guild raid").size(), 8u) << "told once, given once";
    // The guild's rewards of each place's group go to the guild, as the results show their icons: 200 experience and
    // 100 points of group 2 for each place of yesterday, 500 and 250 and the icon Seashell of group 6 for hers of last
    // week, 1,000 and 500 and the icon Flame of group 5 for her guild's.
    EXPECT_EQ(before, "exp 3080 points 1800 icons 1 2 3 7");
    EXPECT_EQ(guild(), "exp 4980 points 2750 icons 1 2 3 7 6 5");
}

// Once a day of hers has ended, yesterday's standings are that day as it was played to its end, and a week's end makes
// last week's so: her guild's score and hers are what her battles dealt, each in the place that it took among the
// others. The final places told then are those, with the reward groups that the ranking tables give them, and their
// rewards reach her present box once; a period in which she had no place tells none.
TEST_F(StandInGuildRaidHits, TheDaysAndWeeksThatEndedAreAsShePlayedThem)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour, int minute = 0) {
        server.SetGameTime({2030, 6, day, hour, minute, 0, zone});
    };
    const auto list = [&](const char* kind, int period) {
        return Post(fmt::format("/api/guild_raid/ranking/{}/list", kind),
                    fmt::format(R"({{"ranking_period": {}}})", period));
    };
    // Her row's place and score, checked against the info and against the order of the rows.
    const auto placeOf = [](const JsonValue& answer, const char* key, const JsonValue& id) {
        const JsonValue* row = answer["rankings"].FindItem(key, id);
        const JsonValue& rows = answer["rankings"];
        for (size_t i = 1; i < rows.Items().size(); ++i)
            EXPECT_GE(rows.At(i - 1)["score"].Long(), rows.At(i)["score"].Long());
        EXPECT_EQ(answer["info"]["ranking"], row ? (*row)["ranking"] : JsonValue(0));
        return fmt::format("#{} {}", answer["info"]["ranking"].Int(), answer["info"]["score"].Long());
    };
    const auto results = [&] {
        const JsonValue answer = Post("/api/guild_raid/ranking/result", "{}");
        std::vector<std::string> told;
        for (const char* period : {"daily", "weekly"})
            for (const char* whose : {"player_ranking_result", "guild_ranking_result"}) {
                const JsonValue& result = answer[period][whose];
                told.push_back(fmt::format("{} {} #{} groups {}/{}", period, whose, result["ranking"].Int(),
                                           result["player_reward_group_id"].Int(),
                                           result["guild_reward_group_id"].Int()));
            }
        return told;
    };
    // Her first day is the sample's standings played to the day's end, which the next day tells as yesterday's: her
    // 180,000 fifth of the twelve players, and her guild's 860,000 with Haru's whole day, 200,000.
    server.SetGameTime(server.GameTime().AddDays(1));
    const JsonValue playerId = Status()["my_daily_max_damage_ranking"]["attack_player"]["player_id"];
    EXPECT_EQ(placeOf(list("player", 3), "player_id", playerId), "#5 180000");
    EXPECT_EQ(list("player", 3)["rankings"].Items().size(), 12u);
    EXPECT_EQ(placeOf(list("guild", 3), "guild_id", JsonValue(1)), "#2 1060000");
    at(5, 12);
    Status();
    Post("/api/guild_raid/ranking/result", "{}");
    const int presentsBefore = static_cast<int>(PresentsSaying("Guild raid").size());
    const JsonValue battle = Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");
    int64_t total = 0;
    for (const JsonValue& hit : battle["damage_results"].Items())
        total += hit["damage"].Long();
    ASSERT_GT(total, 0);

    // Thursday: Wednesday as she played it. Her guild's day was her battle and her guild mates' whole day (Mika's
    // 420,000, Tomo's 260,000 and Haru's 200,000), second behind Moonlit Parade's 1,540,000, and her best came after
    // Mika's.
    at(6, 5, 30);
    EXPECT_TRUE(Status()["info"]["is_show_ranking_reward_dialog"].Bool());
    EXPECT_EQ(placeOf(list("guild", 3), "guild_id", JsonValue(1)), fmt::format("#2 {}", total + MatesDay));
    EXPECT_EQ(placeOf(list("player", 3), "player_id", playerId), fmt::format("#2 {}", total));
    EXPECT_THAT(results(), testing::ElementsAre("daily player_ranking_result #2 groups 2/2",
                                                "daily guild_ranking_result #2 groups 2/2",
                                                "weekly player_ranking_result #0 groups 0/0",
                                                "weekly guild_ranking_result #0 groups 0/0"));
    // Coins (101) and medals (190) of group 2 for her place and for her guild's, newest first.
    std::vector<std::string> given = PresentsSaying("Guild raid");
    given.resize(given.size() - static_cast<size_t>(presentsBefore));
    EXPECT_THAT(given, testing::ElementsAre("Guild raid: your guild's place yesterday, No. 2. 190:1x20",
                                            "Guild raid: your guild's place yesterday, No. 2. 101:0x40",
                                            "Guild raid: your place yesterday, No. 2. 190:1x20",
                                            "Guild raid: your place yesterday, No. 2. 101:0x40"));
    EXPECT_FALSE(Status()["info"]["is_show_ranking_reward_dialog"].Bool());
    results();
    EXPECT_EQ(PresentsSaying("Guild raid").size(), given.size() + static_cast<size_t>(presentsBefore))
        << "told once, given once";

    // Monday: her week is her one battle, in its place among the others' whole week; her guild's week is that battle
    // and her mates' seven days. She had no place on Sunday, her guild the place of her mates' day.
    at(10, 5, 30);
    EXPECT_TRUE(Status()["info"]["is_show_ranking_reward_dialog"].Bool());
    const JsonValue guildWeek = list("guild", 4);
    EXPECT_EQ(guildWeek["info"]["score"].Long(), total + 7 * MatesDay);
    placeOf(guildWeek, "guild_id", JsonValue(1));
    EXPECT_EQ(placeOf(list("player", 4), "player_id", playerId), fmt::format("#12 {}", total));
    EXPECT_EQ(placeOf(list("player", 3), "player_id", playerId), "#0 0");
    EXPECT_EQ(placeOf(list("guild", 3), "guild_id", JsonValue(1)), fmt::format("#2 {}", MatesDay));
    const size_t toldBeforeTheWeek = PresentsSaying("Guild raid").size();
    const std::vector<std::string> week = results();
    EXPECT_EQ(week[0], "daily player_ranking_result #0 groups 0/0");
    EXPECT_EQ(week[1], "daily guild_ranking_result #2 groups 2/2");
    EXPECT_EQ(week[2], "weekly player_ranking_result #12 groups 6/6");
    EXPECT_EQ(week[3], fmt::format("weekly guild_ranking_result #{} groups 5/5", guildWeek["info"]["ranking"].Int()));
    // The screen tells Sunday's places only with one of hers, so only last week's give her their rewards.
    std::vector<std::string> weekGiven = PresentsSaying("Guild raid");
    weekGiven.resize(weekGiven.size() - toldBeforeTheWeek);
    EXPECT_THAT(weekGiven, testing::Each(testing::HasSubstr("last week"))) << "nothing of Sunday, which is not told";
    EXPECT_THAT(weekGiven, testing::Contains("Guild raid: your place last week, No. 12. 101:0x100"));
    EXPECT_EQ(weekGiven.size(), 4u) << "coins and medals for her place and for her guild's";
}

// A day or a week that ended while she stayed away is not lost: its final places give their rewards as the next day or
// week takes its standings' place, naming the day or the week, once; what she comes back to tells the last one.
TEST_F(StandInGuildRaidHits, ThePlacesOfTheDaysAndWeeksThatEndedWhileSheStayedAwayReachHerPresentBoxOnce)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour) { server.SetGameTime({2030, 6, day, hour, 0, 0, zone}); };
    const auto told = [&] {
        Status();
        Post("/api/guild_raid/ranking/result", "{}");
    };
    at(5, 12);
    told();
    Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");
    const size_t before = PresentsSaying("Guild raid").size();

    // Away on Thursday: Wednesday's places, hers and her guild's second, as the day that ended showed them, then
    // Thursday's told, where she had none.
    at(7, 12);
    told();
    std::vector<std::string> given = PresentsSaying("Guild raid");
    given.resize(given.size() - before);
    EXPECT_THAT(given, testing::ElementsAre("Guild raid: your guild's place on 2030-06-05, No. 2. 190:1x20",
                                            "Guild raid: your guild's place on 2030-06-05, No. 2. 101:0x40",
                                            "Guild raid: your place on 2030-06-05, No. 2. 190:1x20",
                                            "Guild raid: your place on 2030-06-05, No. 2. 101:0x40"));
    told();
    EXPECT_EQ(PresentsSaying("Guild raid").size(), before + given.size()) << "given once";

    // Away until the Tuesday after next: the week of her battle ended two weeks back; the last week, in which she had
    // no place, is the one told.
    at(18, 12);
    told();
    std::vector<std::string> week = PresentsSaying("Guild raid");
    week.resize(week.size() - before - given.size());
    EXPECT_EQ(week.size(), 4u) << "coins and medals for her place and her guild's";
    EXPECT_THAT(week, testing::Each(testing::HasSubstr("place in the week from 2030-06-03, No. ")));
    told();
    EXPECT_EQ(PresentsSaying("Guild raid").size(), before + given.size() + week.size()) << "given once";
}

// A new account that is in no guild has no places in its raid: the days that end after her sign-up give her none of
// the places that the sample's files tell of their own player and her guild, whatever her rank.
TEST_F(StandInGuildRaidHits, ANewAccountOutOfAnyGuildIsGivenNoPlacesOfTheRaid)
{
    constexpr int NewWorld = 3;
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour) { server.SetGameTime({2030, 6, day, hour, 0, 0, zone}); };
    at(5, 12);
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    EXPECT_THAT(PresentsSaying("Guild raid", NewWorld), testing::IsEmpty());
    at(6, 5);
    EXPECT_THAT(PresentsSaying("Guild raid", NewWorld), testing::IsEmpty()) << "the first day's change";
    ReachTheRankThatJoinsGuilds();
    at(11, 12);
    EXPECT_THAT(PresentsSaying("Guild raid", NewWorld), testing::IsEmpty()) << "a new week at the rank of guilds";
    // The sample's own player, in her world, is still given hers.
    constexpr int SampleWorld = 1;
    Post("/api/guild_raid/status", "{}", SampleWorld);
    EXPECT_THAT(PresentsSaying("Guild raid", SampleWorld), testing::Not(testing::IsEmpty()));
}

// The other guilds and players play their own raid: on a new day each starts again from nothing and reaches, as the
// day goes on, its share of what a whole day brings it (the score of the sample's day), and its week gains the same,
// so that her reset score never stands beside the figures of a day that has ended.
TEST_F(StandInGuildRaidHits, OtherGuildsScoreTheirNewDayAsItGoesOn)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour) { server.SetGameTime({2030, 6, day, hour, 0, 0, zone}); };
    constexpr int MoonlitParade = 2;
    const auto scoreOf = [&](int period) {
        const JsonValue answer =
            Post("/api/guild_raid/ranking/guild/list", fmt::format(R"({{"ranking_period": {}}})", period));
        const JsonValue* row = answer["rankings"].FindItem("guild_id", JsonValue(MoonlitParade));
        return row ? (*row)["score"].Long() : -1;
    };
    // Wednesday at noon, seven hours into the day; Monday's and Tuesday's whole days are in the week.
    at(5, 12);
    EXPECT_EQ(scoreOf(1), 1540000 * 7 / 24);
    EXPECT_EQ(scoreOf(2), 2 * 1540000 + 1540000 * 7 / 24);
    EXPECT_EQ(scoreOf(3), 1540000);
    at(5, 17);
    EXPECT_EQ(scoreOf(1), 1540000 / 2);
    EXPECT_EQ(scoreOf(2), 2 * 1540000 + 1540000 / 2);
    const JsonValue today = Post("/api/guild_raid/ranking/guild/list", R"({"ranking_period": 1})");
    EXPECT_EQ(today["info"]["score"].Long(), MatesDay / 2) << "her mates' half day; she has not attacked";
    EXPECT_EQ(today["info"]["ranking"].Int(), 2);
    at(6, 5);
    EXPECT_EQ(scoreOf(1), -1) << "nobody has scored yet";
    EXPECT_EQ(scoreOf(3), 1540000);
    EXPECT_EQ(scoreOf(2), 3 * 1540000);
}

// On a new account's first raid day the others play as on every later day: in her guild's raid, each guild and player
// stands at its share of the sample's whole day, beside her mates' day so far, and its week holds the days before and
// that share; the rest of the day comes as it goes on, so that yesterday is the sample's day.
TEST_F(StandInGuildRaidHits, OnHerFirstRaidDayTheOthersScoreTheirDayAsItGoesOn)
{
    constexpr int NewWorld = 3;
    constexpr int CloverClub = 3;
    constexpr int MoonlitParade = 2;
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour, int minute = 0) {
        server.SetGameTime({2030, 6, day, hour, minute, 0, zone});
    };
    const auto scoreOf = [&](const char* kind, const char* key, const JsonValue& id, int period) {
        const JsonValue answer = Post(fmt::format("/api/guild_raid/ranking/{}/list", kind),
                                      fmt::format(R"({{"ranking_period": {}}})", period), NewWorld);
        const JsonValue* row = answer["rankings"].FindItem(key, id);
        return row ? (*row)["score"].Long() : -1;
    };
    // Wednesday at noon, seven hours into the day: she signs up and joins Clover Club.
    at(5, 12);
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(
        Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", CloverClub), NewWorld)["is_join_guild"].Bool());
    const JsonValue status = Post("/api/guild_raid/status", "{}", NewWorld);
    EXPECT_EQ(scoreOf("guild", "guild_id", JsonValue(MoonlitParade), 1), 1540000 * 7 / 24);
    EXPECT_EQ(scoreOf("player", "player_name", JsonValue("Mika"), 1), 420000 * 7 / 24);
    EXPECT_EQ(scoreOf("guild", "guild_id", JsonValue(CloverClub), 1), status["boss"]["total_damage"].Long())
        << "her mates' day so far";
    const int64_t moonlitWeek = scoreOf("guild", "guild_id", JsonValue(MoonlitParade), 2);
    const int64_t mikasWeek = scoreOf("player", "player_name", JsonValue("Mika"), 2);
    at(5, 17);
    EXPECT_EQ(scoreOf("guild", "guild_id", JsonValue(MoonlitParade), 1), 1540000 / 2);

    // Thursday, before anybody has scored: Wednesday's whole day is yesterday, and the week gained the rest of it.
    at(6, 5, 30);
    Post("/api/guild_raid/status", "{}", NewWorld);
    EXPECT_EQ(scoreOf("guild", "guild_id", JsonValue(MoonlitParade), 3), 1540000);
    EXPECT_EQ(scoreOf("player", "player_name", JsonValue("Mika"), 3), 420000);
    const int64_t moonlitToday = std::max<int64_t>(scoreOf("guild", "guild_id", JsonValue(MoonlitParade), 1), 0);
    const int64_t mikasToday = std::max<int64_t>(scoreOf("player", "player_name", JsonValue("Mika"), 1), 0);
    EXPECT_EQ(scoreOf("guild", "guild_id", JsonValue(MoonlitParade), 2) - moonlitToday,
              moonlitWeek + 1540000 - 1540000 * 7 / 24);
    EXPECT_EQ(scoreOf("player", "player_name", JsonValue("Mika"), 2) - mikasToday,
              mikasWeek + 420000 - 420000 * 7 / 24);
}

// Her guild mates play the raid as the other guilds' members do: once her first raid day has ended, each reaches, as
// the day goes on, its share of what a whole day brings her, and what she reaches is her guild's damage: the boss's
// gauge, her guild's score of the day and of the week, her best of the day in the guild's bests and the players' list,
// and one attack of the day in the history. Her mates meet the quota too, on the day that they do, once; a restart
// keeps all of it.
TEST_F(StandInGuildRaidHits, HerGuildMatesAttackThroughEachDay)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour) { server.SetGameTime({2030, 6, day, hour, 0, 0, zone}); };
    const auto list = [&](const char* kind, int period) {
        return Post(fmt::format("/api/guild_raid/ranking/{}/list", kind),
                    fmt::format(R"({{"ranking_period": {}}})", period));
    };
    // The guild's bests of the day, and the history's attacks of the day, as "name damage".
    const auto bests = [](const JsonValue& status) {
        std::vector<std::string> shown;
        for (const JsonValue& row : status["daily_max_damage_rankings"].Items())
            shown.push_back(fmt::format("#{} {} {}", row["ranking"].Int(), row["attack_player"]["name"].String(),
                                        row["damage"].Long()));
        return shown;
    };
    const auto todaysLogs = [](const JsonValue& status, DateTimeOffset dayStart) {
        std::vector<std::string> shown;
        for (const JsonValue& row : status["damage_logs"].Items())
            if (*DateTimeOffset::TryParse(row["attacked_at"].String()) >= dayStart)
                shown.push_back(fmt::format("{} {}", row["attack_player"]["name"].String(), row["damage"].Long()));
        return shown;
    };
    const auto guildScore = [&](int period) { return list("guild", period)["info"]["score"].Long(); };
    const auto mika = [&](int period) {
        const JsonValue players = list("player", period);
        const JsonValue* row = players["rankings"].FindItem("player_name", JsonValue("Mika"));
        return row ? (*row)["score"].Long() : -1;
    };

    // Her first day is the sample's, as she saw it. Wednesday at noon, seven hours into the day: each mate has reached
    // 7/24 of her day.
    Status();
    at(5, 12);
    JsonValue status = Status();
    const DateTimeOffset wednesday{2030, 6, 5, 5, 0, 0, zone};
    const int64_t noon = 420000 * 7 / 24 + 260000 * 7 / 24 + 200000 * 7 / 24;
    EXPECT_EQ(status["boss"]["total_damage"].Long(), noon);
    EXPECT_THAT(bests(status), testing::ElementsAre("#1 Mika 122500", "#2 Tomo 75833", "#3 Haru 58333"));
    EXPECT_THAT(todaysLogs(status, wednesday),
                testing::UnorderedElementsAre("Mika 122500", "Tomo 75833", "Haru 58333"));
    EXPECT_EQ(guildScore(1), noon);
    EXPECT_EQ(mika(1), 122500);

    // Her battle joins theirs; by five in the afternoon they have reached half of their day, one attack each.
    const JsonValue battle = Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");
    int64_t total = 0;
    for (const JsonValue& hit : battle["damage_results"].Items())
        total += hit["damage"].Long();
    ASSERT_GT(total, 0);
    at(5, 17);
    status = Status();
    EXPECT_EQ(status["boss"]["total_damage"].Long(), MatesDay / 2 + total);
    EXPECT_EQ(guildScore(1), MatesDay / 2 + total);
    EXPECT_EQ(todaysLogs(status, wednesday).size(), 4u) << "an attack of each mate and hers";
    EXPECT_EQ(bests(status).size(), 4u);
    EXPECT_EQ(mika(1), 210000);
    EXPECT_EQ(status["my_daily_max_damage_ranking"]["damage"].Long(), total);

    // Her mates bring the guild's damage to the boss's HP: the notice comes once, with what it gives.
    const JsonValue guildBefore = Post("/api/guild/info", "{}")["guild"];
    server.EditDocument("/api/guild_raid/status", [&](JsonValue& raid) {
        raid["boss"]["total_damage"] = status["boss"]["total_hp"].Long() - 1000;
    });
    at(5, 18);
    EXPECT_TRUE(Status()["info"]["is_show_reward_dialog"].Bool());
    EXPECT_EQ(PresentsSaying("Guild raid: your guild met").size(), 2u);
    EXPECT_EQ(Post("/api/guild/info", "{}")["guild"]["exp"].Long(), guildBefore["exp"].Long() + 400);
    at(5, 20);
    EXPECT_FALSE(Status()["info"]["is_show_reward_dialog"].Bool());
    EXPECT_EQ(PresentsSaying("Guild raid: your guild met").size(), 2u) << "met once";

    // A restart keeps the day as it stands, and the day ends with her mates' whole day in it.
    const int64_t gauge = Status()["boss"]["total_damage"].Long();
    server.Restart();
    EXPECT_EQ(Status()["boss"]["total_damage"].Long(), gauge);
    const int64_t week = guildScore(2);
    at(6, 5);
    EXPECT_EQ(mika(3), 420000) << "yesterday, her whole day";
    EXPECT_EQ(guildScore(2), week + MatesDay * 9 / 24) << "the nine hours of the day that were left";
    EXPECT_EQ(Status()["boss"]["total_damage"].Long(), 0) << "the new day's boss";
}

// Her mates attack on the hour, so that each attack in the history keeps the time that it was made at: one of hers made
// between two hours leads the history, above their older attacks, however often she looks, until they attack again.
TEST_F(StandInGuildRaidHits, EachAttackKeepsItsTimeAndTheHistoryItsOrder)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int hour, int minute) { return DateTimeOffset{2030, 6, 6, hour, minute, 0, zone}; };
    // Today's attacks, newest first as the screen lists them (by time, those of one time in the answer's order), as
    // "name hh:mm damage".
    const auto history = [&](DateTimeOffset when) {
        server.SetGameTime(when);
        const JsonValue status = Status();
        std::vector<std::tuple<DateTimeOffset, size_t, std::string>> logs;
        for (const JsonValue& row : status["damage_logs"].Items()) {
            const DateTimeOffset attacked = DateTimeOffset::Parse(row["attacked_at"].String());
            if (attacked >= at(5, 0))
                logs.emplace_back(attacked, logs.size(),
                                  fmt::format("{} {:02}:{:02} {}", row["attack_player"]["name"].String(),
                                              attacked.Hour(), attacked.Minute(), row["damage"].Long()));
        }
        std::ranges::sort(logs, [](const auto& a, const auto& b) {
            return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) > std::get<0>(b) : std::get<1>(a) < std::get<1>(b);
        });
        std::vector<std::string> shown;
        for (auto& log : logs)
            shown.push_back(std::move(std::get<2>(log)));
        return shown;
    };
    // Her first raid day is the sample's; on the next her mates play the day as it goes.
    Status();
    const std::vector<std::string> before = history(at(12, 10));
    ASSERT_EQ(before.size(), 3u) << "Mika, Tomo and Haru";
    for (const std::string& log : before)
        EXPECT_THAT(log, testing::HasSubstr(" 12:00 "));
    EXPECT_EQ(history(at(12, 15)), before) << "nobody attacked since";

    const std::vector<int64_t> hits = Fight(at(12, 20));
    const int64_t total = std::accumulate(hits.begin(), hits.end(), int64_t{0});
    ASSERT_GT(total, 0);
    const std::string mine = fmt::format("Producer 12:20 {}", total);
    std::vector<std::string> expected{mine};
    expected.insert(expected.end(), before.begin(), before.end());
    EXPECT_EQ(history(at(12, 40)), expected) << "her attack is the newest";
    EXPECT_EQ(history(at(12, 59)), expected);

    const std::vector<std::string> oneOClock = history(at(13, 5));
    ASSERT_EQ(oneOClock.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_THAT(oneOClock[i], testing::HasSubstr(" 13:00 ")) << "their attacks of one o'clock lead";
    EXPECT_EQ(oneOClock[3], mine) << "hers keeps its time";
}

// Her mates who meet the boss's quota after she last looked, on a day that then ends, send her that boss's rewards and
// give her guild its experience, dated by the day: the notice lists the boss of the status, and the next day's is
// another, untouched, so it is not told. Their attacks stand in the history on the day that they made them: the new
// day's history began with yesterday's attacks, stamped at her first request of the day, and her present said nothing
// of the day.
TEST_F(StandInGuildRaidHits, AQuotaHerMatesMetAfterSheLastLookedReachesHerPresentBox)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour) { server.SetGameTime({2030, 6, day, hour, 0, 0, zone}); };
    const auto attacksSince = [](const JsonValue& status, DateTimeOffset since) {
        std::vector<std::string> shown;
        for (const JsonValue& row : status["damage_logs"].Items())
            if (*DateTimeOffset::TryParse(row["attacked_at"].String()) >= since)
                shown.push_back(row["attack_player"]["name"].String());
        return shown;
    };
    Status();
    at(5, 12);
    const JsonValue wednesday = Status();
    ASSERT_EQ(wednesday["boss"]["boss_id"].Int(), 3) << "Wednesday's boss: 400 experience";
    // The places of the day before are told, so that the day's end gives the guild nothing of theirs.
    Post("/api/guild_raid/ranking/result", "{}");
    server.EditDocument("/api/guild_raid/status", [&](JsonValue& raid) {
        raid["boss"]["total_damage"] = wednesday["boss"]["total_hp"].Long() - 1000;
    });
    const int64_t exp = Post("/api/guild/info", "{}")["guild"]["exp"].Long();

    at(6, 5);
    const JsonValue thursday = Status();
    EXPECT_THAT(PresentsSaying("Guild raid: your guild met"),
                testing::UnorderedElementsAre("Guild raid: your guild met the boss's quota on 2030-06-05. 101:0x50",
                                              "Guild raid: your guild met the boss's quota on 2030-06-05. 111:21x3"));
    EXPECT_EQ(Post("/api/guild/info", "{}")["guild"]["exp"].Long(), exp + 400 + 120) << "and the day's login bonus";
    EXPECT_FALSE(thursday["info"]["is_show_reward_dialog"].Bool());
    EXPECT_EQ(thursday["boss"]["boss_id"].Int(), 1);
    EXPECT_EQ(thursday["boss"]["total_damage"].Long(), 0);
    EXPECT_THAT(attacksSince(thursday, {2030, 6, 6, 5, 0, 0, zone}), testing::IsEmpty()) << "nobody attacked today";
    EXPECT_THAT(attacksSince(thursday, {2030, 6, 5, 12, 0, 1, zone}),
                testing::UnorderedElementsAre("Mika", "Tomo", "Haru"))
        << "their attacks of the afternoon, on Wednesday";
}

// The battle that brings the guild's damage to the boss's HP gives what the quota's notice shows: the boss's rewards to
// her present box, and its experience and points to her guild. Told and given once.
TEST_F(StandInGuildRaidHits, MeetingTheQuotaGivesWhatItsNoticeShows)
{
    const auto guild = [&] { return Post("/api/guild/info", "{}")["guild"]; };
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    const JsonValue before = guild();
    const JsonValue status = Status();
    ASSERT_EQ(status["boss"]["boss_id"].Int(), 3) << "Wednesday's boss: 400 experience, 140 points";
    server.EditDocument("/api/guild_raid/status", [&](JsonValue& raid) {
        raid["boss"]["total_damage"] = status["boss"]["total_hp"].Long() - 1000;
    });
    Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");

    EXPECT_TRUE(Status()["info"]["is_show_reward_dialog"].Bool());
    EXPECT_THAT(PresentsSaying("Guild raid: your guild met"),
                testing::UnorderedElementsAre("Guild raid: your guild met the boss's quota. 101:0x50",
                                              "Guild raid: your guild met the boss's quota. 111:21x3"));
    EXPECT_EQ(guild()["exp"].Long(), before["exp"].Long() + 400);
    EXPECT_EQ(guild()["guild_point"].Long(), before["guild_point"].Long() + 140);

    Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");
    EXPECT_FALSE(Status()["info"]["is_show_reward_dialog"].Bool());
    EXPECT_EQ(PresentsSaying("Guild raid: your guild met").size(), 2u) << "met once";
    EXPECT_EQ(guild()["exp"].Long(), before["exp"].Long() + 400);
}

// A quota that a guild's day met before she joins is met for her when she joins: its notice, its rewards and the
// guild's rise, once however often she leaves and joins again that day.
TEST_F(StandInGuildRaidHits, AQuotaMetBeforeSheJoinsIsToldAndGivenOnce)
{
    constexpr int NewWorld = 3;
    constexpr int DawnGuild = 42;
    constexpr int CloverClub = 3;
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour) { server.SetGameTime({2030, 6, day, hour, 0, 0, zone}); };
    const auto ask = [&](std::string_view path, std::string body = "{}") {
        return Post(path, std::move(body), NewWorld);
    };
    const auto join = [&](int guildId) {
        return ask("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", guildId))["is_join_guild"].Bool();
    };
    const auto quotaPresents = [&] {
        std::vector<std::string> shown;
        const JsonValue box = ask("/api/present/list", R"({"type": 0, "offset": 0})");
        for (const JsonValue& present : box["presents"].Items())
            if (present["message"].String().starts_with("Guild raid: your guild met"))
                shown.push_back(fmt::format("{}:{}x{}", present["item_type"].Int(), present["item_id"].Int(),
                                            present["item_quantity"].Int()));
        return shown;
    };

    const auto isTold = [](const JsonValue& status) {
        const JsonValue* told = status["info"].Find("is_show_reward_dialog");
        return told && told->Bool();
    };

    // Her first raid day is Wednesday. On Thursday (Akane, 1,300,000 HP: 300 experience, 100 points) she joins a guild
    // of strong members at noon, when their day stands at 7/24 of it, and leaves.
    at(5, 9);
    ask("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})");
    ReachTheRankThatJoinsGuilds();
    server.EditEveryCharactersDocument("shared/guild/directory", [&](JsonValue& directory) {
        for (JsonValue& guild : directory["guilds"].Items())
            if (guild["guild_info"]["$ref"] == fmt::format("shared/guild/others/{}", DawnGuild))
                for (JsonValue& member : guild["guild_members"].Items())
                    member["deck_total_battle_point"] = member["deck_total_battle_point"].Long() * 2;
    });
    at(6, 12);
    ASSERT_TRUE(join(DawnGuild));
    JsonValue status = ask("/api/guild_raid/status");
    ASSERT_EQ(status["boss"]["boss_id"].Int(), 1);
    const int64_t atNoon = status["boss"]["total_damage"].Long();
    EXPECT_GT(atNoon * 21 / 7, 1300000) << "their day so far by two at night";
    EXPECT_LT(atNoon, 1300000);
    EXPECT_FALSE(isTold(status));
    const JsonValue before = ask("/api/guild/info")["guild"];
    ask("/api/guild/leave");

    // At two at night, Thursday's raid day still, she tries Clover Club, while they deal 21/24 of their day: past the
    // boss's HP. She comes back.
    at(7, 2);
    ASSERT_TRUE(join(CloverClub));
    EXPECT_LT(ask("/api/guild_raid/status")["boss"]["total_damage"].Long(), 1300000);
    ask("/api/guild/leave");
    ASSERT_TRUE(join(DawnGuild));
    status = ask("/api/guild_raid/status");
    EXPECT_GE(status["boss"]["total_damage"].Long(), 1300000);
    EXPECT_TRUE(isTold(status));
    EXPECT_THAT(quotaPresents(), testing::UnorderedElementsAre("101:0x30", "111:21x1"));
    const JsonValue after = ask("/api/guild/info")["guild"];
    EXPECT_EQ(after["exp"].Long(), before["exp"].Long() + 300);
    EXPECT_EQ(after["guild_point"].Long(), before["guild_point"].Long() + 100);
    EXPECT_FALSE(isTold(ask("/api/guild_raid/status"))) << "told once";

    // Away in another guild and back again the same day: the raid begins again from her mates' day, which met it
    // already.
    ask("/api/guild/leave");
    ASSERT_TRUE(join(CloverClub));
    ask("/api/guild_raid/status");
    ask("/api/guild/leave");
    ASSERT_TRUE(join(DawnGuild));
    status = ask("/api/guild_raid/status");
    EXPECT_GE(status["boss"]["total_damage"].Long(), 1300000);
    EXPECT_FALSE(isTold(status));
    EXPECT_EQ(quotaPresents().size(), 2u) << "given once";
}

// A new account in a guild begins its raid from nothing of hers: no best and no attack of hers, no row of hers in the
// players' lists (the sample player's rows stay out of them), her own guild named in the guilds' lists with her mates'
// score of the day so far, from the day that she joins it. Her battles put her rows where her points place them. The
// sample player's raid stays the sample's.
TEST_F(StandInGuildRaidHits, ANewAccountsRaidBeginsFromNothingInHerOwnGuild)
{
    constexpr int NewWorld = 3;
    constexpr int CloverClub = 3;
    const auto ask = [&](std::string_view path, std::string body = "{}") {
        return Post(path, std::move(body), NewWorld);
    };
    const auto list = [&](const char* kind, int period) {
        return ask(fmt::format("/api/guild_raid/ranking/{}/list", kind),
                   fmt::format(R"({{"ranking_period": {}}})", period));
    };
    // The list's own standing, and the names, scores and places of its rows in order, each checked against its place.
    const auto shown = [](const JsonValue& answer, const char* name) {
        std::string text = fmt::format("{} #{} {}:", answer["info"][name].String(), answer["info"]["ranking"].Int(),
                                       answer["info"]["score"].Long());
        const JsonValue& rows = answer["rankings"];
        for (size_t i = 0; i < rows.Items().size(); ++i) {
            EXPECT_EQ(rows.At(i)["ranking"].Int(), static_cast<int>(i) + 1);
            if (i > 0)
                EXPECT_GE(rows.At(i - 1)["score"].Long(), rows.At(i)["score"].Long());
        }
        return text;
    };
    const auto rowOf = [](const JsonValue& answer, const char* key, const JsonValue& id) -> JsonValue {
        const JsonValue* row = answer["rankings"].FindItem(key, id);
        return row ? *row : JsonValue();
    };
    EXPECT_EQ(Status()["info"]["max_damage"].Long(), 180000) << "the sample's own player";
    ask("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})");
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(ask("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", CloverClub))["is_join_guild"].Bool());
    // The sample's counts tell its own player's attack of the day; hers are whole, on the battle list's panel before
    // she opens the raid, and on the raid's own status.
    const JsonValue panel = ask("/api/battle_list/index")["guild_raid"];
    EXPECT_EQ(panel["remaining_challenge_count"].Int(), 3);
    EXPECT_EQ(panel["remaining_weekly_challenge_count"].Int(), 3);

    const JsonValue status = ask("/api/guild_raid/status");
    EXPECT_EQ(status["info"]["remaining_challenge_count"].Int(), 3);
    EXPECT_EQ(status["info"]["remaining_weekly_challenge_count"].Int(), 3);
    EXPECT_EQ(status["info"]["max_damage"].Long(), 0);
    EXPECT_FALSE(status["info"]["is_show_ranking_reward_dialog"].Bool()) << "no places of hers yesterday or last week";
    EXPECT_EQ(status["my_daily_max_damage_ranking"]["attack_player"]["name"], "Hanako");
    EXPECT_EQ(status["my_daily_max_damage_ranking"]["ranking"].Int(), 0);
    // Her mates have played the day so far, this first raid day of hers too: an attack of each in the history and
    // among the day's bests, and the boss's damage, which is her guild's score of the day, is theirs.
    const auto names = [](const JsonValue& rows) {
        std::vector<std::string> shown;
        for (const JsonValue& row : rows.Items())
            shown.push_back(row["attack_player"]["name"].String());
        return shown;
    };
    EXPECT_THAT(names(status["damage_logs"]), testing::UnorderedElementsAre("Nagi", "Hazuki"));
    EXPECT_THAT(names(status["daily_max_damage_rankings"]), testing::ElementsAre("Nagi", "Hazuki"));
    int64_t matesDay = 0;
    for (const JsonValue& row : status["daily_max_damage_rankings"].Items())
        matesDay += row["damage"].Long();
    EXPECT_GT(matesDay, 0);
    EXPECT_EQ(status["boss"]["total_damage"].Long(), matesDay);
    const JsonValue guilds = list("guild", 1);
    shown(guilds, "guild_name");
    EXPECT_EQ(guilds["info"]["score"].Long(), matesDay);
    EXPECT_EQ(rowOf(guilds, "guild_id", JsonValue(CloverClub))["ranking"], guilds["info"]["ranking"]);
    for (const int period : {1, 2, 3, 4}) {
        const JsonValue players = list("player", period);
        EXPECT_EQ(shown(players, "player_name"), "Hanako #0 0:") << "period " << period;
        for (const JsonValue& row : players["rankings"].Items())
            EXPECT_NE(row["player_name"], "Producer") << "period " << period << " " << row.ToJson();
        EXPECT_EQ(list("guild", period)["info"]["guild_name"], "Clover Club");
    }

    ask("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");
    const JsonValue after = ask("/api/guild_raid/status");
    const int64_t best = after["info"]["max_damage"].Long();
    ASSERT_GT(best, 0);
    EXPECT_EQ(after["info"]["remaining_challenge_count"].Int(), 2);
    EXPECT_EQ(ask("/api/battle_list/index")["guild_raid"]["remaining_challenge_count"].Int(), 2);
    EXPECT_EQ(after["boss"]["total_damage"].Long(), guilds["info"]["score"].Long() + best);
    ASSERT_EQ(after["daily_max_damage_rankings"].Items().size(), 3u) << "she and her two mates";
    for (const JsonValue& row : after["daily_max_damage_rankings"].Items())
        if (row["attack_player"]["name"] == JsonValue("Hanako"))
            EXPECT_EQ(after["my_daily_max_damage_ranking"]["ranking"], row["ranking"]);
    const JsonValue playerId = after["my_daily_max_damage_ranking"]["attack_player"]["player_id"];
    for (const int period : {1, 2}) {
        const JsonValue players = list("player", period);
        shown(players, "player_name");
        const JsonValue mine = rowOf(players, "player_id", playerId);
        ASSERT_FALSE(mine.IsNull()) << "period " << period;
        EXPECT_EQ(mine["player_name"], "Hanako");
        EXPECT_EQ(mine["guild_name"], "Clover Club");
        EXPECT_EQ(mine["score"].Long(), best);
        EXPECT_EQ(players["info"]["ranking"], mine["ranking"]);
        const JsonValue guildRows = list("guild", period);
        shown(guildRows, "guild_name");
        EXPECT_EQ(guildRows["info"]["ranking"], rowOf(guildRows, "guild_id", JsonValue(CloverClub))["ranking"]);
    }
    EXPECT_EQ(rowOf(list("guild", 1), "guild_id", JsonValue(CloverClub))["score"], after["boss"]["total_damage"]);
    EXPECT_TRUE(rowOf(list("player", 3), "player_id", playerId).IsNull()) << "yesterday she had not come";
    EXPECT_EQ(Post("/api/guild_raid/status", "{}", 1)["info"]["max_damage"].Long(), 180000)
        << "the sample player's raid is hers still";
}

// The raid is one state: the boss's damage of the day is what the day's attacks add up to and is her guild's score of
// the day, and no guild's week counts less than its listed players' weeks. For the sample player's guild, and for the
// guild a new account joins.
// Her guild's members' list and its raid's history tell one story: a mate who attacked had logged in by then.
TEST_F(StandInGuildRaidHits, AMateLoggedInNoEarlierThanHerLastAttackAsTheMembersListTellsIt)
{
    constexpr int NewWorld = 3;
    constexpr int CloverClub = 3;
    const auto ask = [&](std::string_view path, std::string body = "{}") {
        return Post(path, std::move(body), NewWorld);
    };
    ask("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})");
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(ask("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", CloverClub))["is_join_guild"].Bool());
    const DateTimeOffset start = server.GameTime();
    for (const int hours : {0, 2}) {
        SCOPED_TRACE(fmt::format("{} h after she joined", hours));
        server.SetGameTime(start.AddHours(hours));
        const JsonValue status = ask("/api/guild_raid/status");
        const JsonValue members = ask("/api/guild/members");
        int told = 0;
        for (const JsonValue& log : status["damage_logs"].Items()) {
            const JsonValue& mate = log["attack_player"];
            const JsonValue* member = members["guild_members"].FindItem("player_id", mate["player_id"]);
            if (!member || mate["name"] == JsonValue("Hanako"))
                continue;
            ++told;
            EXPECT_GE(*DateTimeOffset::TryParse((*member)["last_loggedin_at"].String()),
                      *DateTimeOffset::TryParse(log["attacked_at"].String()))
                << mate["name"].String();
        }
        EXPECT_GE(told, 2) << "Nagi and Hazuki";
    }
}

TEST_F(StandInGuildRaidHits, TheDaysAndTheWeeksFiguresAgree)
{
    constexpr int NewWorld = 3;
    constexpr int CloverClub = 3;
    const auto agree = [&](int world) {
        const JsonValue status = Post("/api/guild_raid/status", "{}", world);
        int64_t attacks = 0;
        for (const JsonValue& best : status["daily_max_damage_rankings"].Items())
            attacks += best["damage"].Long();
        EXPECT_EQ(status["boss"]["total_damage"].Long(), attacks) << "the day's listed attacks";
        const auto list = [&](const char* kind, int period) {
            return Post(fmt::format("/api/guild_raid/ranking/{}/list", kind),
                        fmt::format(R"({{"ranking_period": {}}})", period), world);
        };
        EXPECT_EQ(list("guild", 1)["info"]["score"], status["boss"]["total_damage"]) << "her guild's score of the day";
        for (const int period : {1, 2, 3, 4}) {
            std::map<std::string, int64_t> players;
            const JsonValue playerList = list("player", period), guildList = list("guild", period);
            for (const JsonValue& row : playerList["rankings"].Items())
                players[row["guild_name"].String()] += row["score"].Long();
            for (const JsonValue& guild : guildList["rankings"].Items())
                EXPECT_GE(guild["score"].Long(), players[guild["guild_name"].String()])
                    << guild["guild_name"].String() << ", period " << period;
        }
    };
    {
        SCOPED_TRACE("the sample player's guild");
        agree(1);
    }
    SCOPED_TRACE("a new account in Clover Club");
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(
        Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", CloverClub), NewWorld)["is_join_guild"].Bool());
    agree(NewWorld);
    Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})", NewWorld);
    agree(NewWorld);
    // Later that day, and through the next, the others' days go on: a guild's score keeps up with its members' rows,
    // Haru's spread share of her week among them.
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    for (const auto& [day, hour] : {std::pair{5, 20}, std::pair{6, 5}, std::pair{6, 20}}) {
        SCOPED_TRACE(fmt::format("June {} at {}:00", day, hour));
        server.SetGameTime({2030, 6, day, hour, 30, 0, zone});
        agree(NewWorld);
    }
}

// The members of the guild that she joins play its raid from that day, her first raid day too, each at her own pace:
// the score that the standings give her, or else four times her deck's power a day (Mirai, whom only last week's
// standings tell of: 44,800, so 179,200). What they reach goes into the boss, her guild's score, the players' lists,
// the day's bests and the history alike. Leaving and joining another guild takes her to its raid, with its members' day
// so far, and her challenges with her; the members she left play on as the others do.
TEST_F(StandInGuildRaidHits, TheMembersOfTheGuildSheJoinsPlayItsRaidFromThatDay)
{
    constexpr int NewWorld = 3;
    constexpr int SunnySideUp = 5;
    constexpr int CloverClub = 3;
    constexpr int64_t MiraisDay = 44800 * 4;
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour) { server.SetGameTime({2030, 6, day, hour, 0, 0, zone}); };
    const auto ask = [&](std::string_view path, std::string body = "{}") {
        return Post(path, std::move(body), NewWorld);
    };
    const auto list = [&](const char* kind, int period) {
        return ask(fmt::format("/api/guild_raid/ranking/{}/list", kind),
                   fmt::format(R"({{"ranking_period": {}}})", period));
    };
    const auto scoreOf = [](const JsonValue& answer, const char* key, const JsonValue& id) {
        const JsonValue* row = answer["rankings"].FindItem(key, id);
        return row ? (*row)["score"].Long() : -1;
    };
    const auto bests = [](const JsonValue& status) {
        std::vector<std::string> shown;
        for (const JsonValue& row : status["daily_max_damage_rankings"].Items())
            shown.push_back(fmt::format("{} {}", row["attack_player"]["name"].String(), row["damage"].Long()));
        return shown;
    };
    const auto attackers = [](const JsonValue& status) {
        std::vector<std::string> shown;
        for (const JsonValue& row : status["damage_logs"].Items())
            shown.push_back(row["attack_player"]["name"].String());
        return shown;
    };
    const auto join = [&](int guildId) {
        return ask("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", guildId))["is_join_guild"].Bool();
    };

    // Her first raid day, Wednesday: she signs up in the morning and joins Sunny Side Up.
    at(5, 9);
    ask("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})");
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(join(SunnySideUp));
    at(5, 17);
    JsonValue status = ask("/api/guild_raid/status");
    EXPECT_THAT(bests(status), testing::ElementsAre(fmt::format("Mirai {}", MiraisDay / 2))) << "half of her day";
    EXPECT_THAT(attackers(status), testing::ElementsAre("Mirai"));
    EXPECT_EQ(status["boss"]["total_damage"].Long(), MiraisDay / 2);
    EXPECT_EQ(list("guild", 1)["info"]["score"].Long(), MiraisDay / 2);
    const JsonValue players = list("player", 1);
    const JsonValue* mirai = players["rankings"].FindItem("player_name", JsonValue("Mirai"));
    ASSERT_TRUE(mirai);
    EXPECT_EQ((*mirai)["score"].Long(), MiraisDay / 2);
    EXPECT_EQ((*mirai)["guild_name"], "Sunny Side Up");
    EXPECT_EQ(scoreOf(list("player", 2), "player_name", JsonValue("Mirai")), MiraisDay / 2) << "her week";

    const JsonValue battle = ask("/api/guild_raid/battle", R"({"consume_type": 1, "round": 2})");
    int64_t total = 0;
    for (const JsonValue& hit : battle["damage_results"].Items())
        total += hit["damage"].Long();
    ASSERT_GT(total, 0);
    EXPECT_EQ(ask("/api/guild_raid/status")["boss"]["total_damage"].Long(), MiraisDay / 2 + total);

    // She leaves for Clover Club: its raid is hers now, with Nagi's and Hazuki's day so far and her challenges left.
    ask("/api/guild/leave");
    at(5, 18);
    ASSERT_TRUE(join(CloverClub));
    status = ask("/api/guild_raid/status");
    EXPECT_EQ(status["info"]["remaining_challenge_count"].Int(), 2);
    EXPECT_EQ(status["info"]["max_damage"].Long(), 0);
    EXPECT_THAT(attackers(status), testing::UnorderedElementsAre("Nagi", "Hazuki"));
    int64_t matesDay = 0;
    for (const JsonValue& row : status["daily_max_damage_rankings"].Items())
        matesDay += row["damage"].Long();
    EXPECT_EQ(bests(status).size(), 2u);
    EXPECT_EQ(status["boss"]["total_damage"].Long(), matesDay);
    EXPECT_EQ(list("guild", 1)["info"]["score"].Long(), matesDay);

    // The next day her new mates play on in her raid, and Mirai in Sunny Side Up's, as the others do after her first
    // raid day, in which they stood as the sample has them: yesterday's standings hold her mates' whole day.
    at(6, 12);
    status = ask("/api/guild_raid/status");
    EXPECT_THAT(attackers(status), testing::IsSupersetOf({"Nagi", "Hazuki"}));
    EXPECT_THAT(attackers(status), testing::Not(testing::Contains("Mirai")));
    const JsonValue yesterday = list("player", 3);
    const int64_t cloverDay =
        scoreOf(yesterday, "player_name", JsonValue("Nagi")) + scoreOf(yesterday, "player_name", JsonValue("Hazuki"));
    EXPECT_EQ(scoreOf(list("guild", 3), "guild_id", JsonValue(CloverClub)), cloverDay);
    EXPECT_EQ(scoreOf(yesterday, "player_name", JsonValue("Mirai")), MiraisDay) << "she played on once left";
    EXPECT_EQ(scoreOf(list("player", 1), "player_name", JsonValue("Mirai")), MiraisDay * 7 / 24);
    EXPECT_EQ(scoreOf(list("guild", 3), "guild_id", JsonValue(SunnySideUp)), MiraisDay + total)
        << "what it had when she left, and what Mirai reached after";
}

// Every guild's view reads one state of the others. Two newcomers in other guilds who ask at the same game time see
// each guild and each player that both lists name at one figure, of the day, of the week and of yesterday: a guild
// whose raid its members play here, with its mates whom no standings tell of (Sunny Side Up's Mirai, and Aurora
// Stage's), as one of the server's, on the day and across the next. One who leaves a guild finds it where she left it.
TEST_F(StandInGuildRaidHits, PlayersOfOtherGuildsSeeEachGuildAndPlayerAlike)
{
    constexpr int Sora = 2;
    constexpr int Nana = 3;
    constexpr int CloverClub = 3;
    constexpr int AuroraStage = 42;
    constexpr int SunnySideUp = 5;
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour, int minute) { server.SetGameTime({2030, 6, day, hour, minute, 0, zone}); };
    const auto join = [&](int world, int guildId) {
        const JsonValue answer = Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", guildId), world);
        return answer["is_join_guild"] == JsonValue(true) ? testing::AssertionSuccess()
                                                          : testing::AssertionFailure() << answer.ToJson();
    };
    // The rows of a list by name, a player's with her id: the sample's people stand in every world.
    const auto scores = [&](int world, const char* kind, int period) {
        std::map<std::string, int64_t> shown;
        const JsonValue list = Post(fmt::format("/api/guild_raid/ranking/{}/list", kind),
                                    fmt::format(R"({{"ranking_period": {}}})", period), world);
        for (const JsonValue& row : list["rankings"].Items())
            shown[std::string_view(kind) == "guild" ? row["guild_name"].String()
                                                    : fmt::format("{} ({})", row["player_name"].String(),
                                                                  row["player_id"].String())] = row["score"].Long();
        return shown;
    };
    const auto agree = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const char* kind : {"guild", "player"})
            for (const int period : {1, 2, 3}) {
                const auto sora = scores(Sora, kind, period), nana = scores(Nana, kind, period);
                int named = 0;
                for (const auto& [name, score] : sora)
                    if (const auto other = nana.find(name); other != nana.end()) {
                        ++named;
                        EXPECT_EQ(score, other->second) << kind << " " << name << ", period " << period;
                    }
                EXPECT_GE(named, 2) << kind << ", period " << period;
            }
    };
    const auto sunnySideUp = [&](int world) { return scores(world, "guild", 1)["Sunny Side Up"]; };

    at(5, 9, 0);
    Post("/api/player/signup", R"({"name": "Sora", "main_unit_id": 101})", Sora);
    Post("/api/player/signup", R"({"name": "Nana", "main_unit_id": 103})", Nana);
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(join(Sora, SunnySideUp));
    ASSERT_TRUE(join(Nana, AuroraStage));
    Post("/api/guild_raid/status", "{}", Nana);
    at(5, 20, 7);
    const int round = Post("/api/guild_raid/status", "{}", Sora)["info"]["round"].Int();
    ASSERT_FALSE(Post("/api/guild_raid/battle", fmt::format(R"({{"consume_type": 1, "round": {}}})", round), Sora)
                     .Find("error_code"));
    agree("June 5 at 20:07, Sora in Sunny Side Up");
    const int64_t left = sunnySideUp(Sora);
    ASSERT_GT(left, 0);
    Post("/api/guild/leave", "{}", Sora);
    ASSERT_TRUE(join(Sora, CloverClub));
    EXPECT_EQ(sunnySideUp(Sora), left) << "the guild that she left, as she left it";
    EXPECT_EQ(sunnySideUp(Nana), left);
    agree("June 5 at 20:07, Sora in Clover Club");
    at(5, 23, 30);
    agree("June 5 at 23:30");
    at(6, 12, 45);
    agree("June 6 at 12:45");
}

// On the sample's first raid day the sample's own player and a later device's player who has joined her guild here,
// asking at one moment, read every guild alike, today and this week: the others at their share of the day and her
// guild's mates playing on at their paces, as on every later day, not the sample's whole day for one of them.
TEST_F(StandInGuildRaidHits, BothDevicesReadEveryGuildAlikeOnTheSamplesFirstRaidDay)
{
    // The sample's day at noon, and minutes past it.
    const DateTimeOffset noon = server.GameTime();
    const auto at = [&](int minutes) { server.SetGameTime(noon.AddMinutes(minutes)); };
    // Every guild's row of the period, as "name score; ...".
    const auto guilds = [&](int period) {
        std::string shown;
        const JsonValue list =
            Post("/api/guild_raid/ranking/guild/list", fmt::format(R"({{"ranking_period": {}}})", period));
        for (const JsonValue& row : list["rankings"].Items())
            shown += fmt::format("{} {}; ", row["guild_name"].String(), row["score"].Long());
        return shown;
    };
    const auto keys = [] { return std::pair{*AppService::GetSecretKey(), *AppService::GetDeviceId()}; };
    const auto use = [&](const std::pair<std::string, std::string>& device) {
        AppService::Configuration().accountManager->SetKeyPair(AppService::Configuration().EnvName, device.first,
                                                               device.second);
        SignIn();
    };
    at(6);
    const auto samples = keys();
    Post("/api/guild/info", "{}");
    ASSERT_EQ(Status()["info"]["max_damage"].Long(), 180000) << "the sample's own player";
    Post("/api/guild/join_request/settings/change",
         R"({"is_request_required": false, "min_deck_total_battle_point": 0})");
    const std::string samplesDay = guilds(1);
    const std::string samplesWeek = guilds(2);
    // The sample's files hold Moonlit Parade's whole day, 1,540,000: at 12:06 it has played 7.1 of the day's 24 hours.
    EXPECT_THAT(samplesDay, testing::HasSubstr("Moonlit Parade 455583;"));

    AppService::DeleteKeys();
    SignIn();
    ASSERT_FALSE(Post("/api/guild/leave", "{}").Find("error_code"));
    ASSERT_TRUE(Post("/api/guild/join", R"({"guild_id": 1})")["is_join_guild"].Bool());
    Status();
    EXPECT_EQ(guilds(1), samplesDay) << "today";
    EXPECT_EQ(guilds(2), samplesWeek) << "this week";

    // An hour on, asked first by the later device's player, her guild's mates having attacked at 13:00.
    at(70);
    const std::string laterDay = guilds(1);
    EXPECT_NE(laterDay, samplesDay);
    use(samples);
    EXPECT_EQ(guilds(1), laterDay) << "an hour on";
}

// The history holds what its screen can still show: the attacks of today and of yesterday. Her mates' attacks of the
// days before are dropped as the days go, and so are those of a history that an older build let grow.
TEST_F(StandInGuildRaidHits, TheHistoryHoldsTodaysAndYesterdaysAttacks)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour) { server.SetGameTime({2030, 6, day, hour, 0, 0, zone}); };
    const auto days = [](const JsonValue& status) {
        std::set<std::string> shown;
        for (const JsonValue& row : status["damage_logs"].Items())
            shown.insert(StandIn::GameDayText(DateTimeOffset::Parse(row["attacked_at"].String())));
        return shown;
    };
    Status();
    for (int day = 5; day <= 9; ++day) {
        at(day, 12);
        Status();
    }
    EXPECT_THAT(days(Status()), testing::ElementsAre("2030-06-08", "2030-06-09"));

    server.EditDocument("/api/guild_raid/status", [&](JsonValue& status) {
        for (int day = 1; day <= 7; ++day)
            status["damage_logs"].Items().push_back(
                JsonValue::Object{{"attack_player", status["damage_logs"].At(0)["attack_player"]},
                                  {"attacked_at", DateTimeOffset(2030, 6, day, 12, 0, 0, zone).ToString()},
                                  {"damage", 1000}});
    });
    EXPECT_THAT(days(Status()), testing::ElementsAre("2030-06-08", "2030-06-09"));
}

} // namespace
} // namespace Orvel
