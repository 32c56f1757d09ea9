#include "base/json/json.h"
#include "tests/support/session_flow.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// The sample raid deck's front: Aoi at its centre, then Hinata, Sakura, Yuzu and Rin, whose hits come to 48,000,
/// 61,000, 39,000, 52,000 and 44,000 on a day that corrects none of them.
class StandInGuildRaidHits : public SessionFlow {
protected:
    StandInGuildRaidHits() { RefreshSession(); }

    JsonValue Status() { return Post("/api/guild_raid/status", "{}"); }
};

// A hit is raised by half for a member whom the day's correction raises, or whose birthday it is, and lowered by a
// quarter for one whom it lowers. The result's total, the boss's damage, the history and the day's standings all count
// the hits so corrected.
TEST_F(StandInGuildRaidHits, EachHitIsWhatTheDaysDamageCorrectionsMakeIt)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const struct {
        const char* what;
        DateTimeOffset at;
        std::vector<int64_t> hits;
    } cases[] = {
        {"Wednesday raises Sakura; Noa, whom it lowers, is not in the party",
         {2030, 6, 5, 12, 0, 0, zone},
         {48000, 61000, 58500, 52000, 44000}},
        {"Monday raises Aoi and lowers Rin", {2030, 6, 3, 12, 0, 0, zone}, {72000, 61000, 39000, 52000, 33000}},
        {"before five it is still Sunday, whose corrections are of none in the party",
         {2030, 6, 3, 4, 0, 0, zone},
         {48000, 61000, 39000, 52000, 44000}},
        {"Friday raises Rin, and the 15th of March is Sakura's birthday",
         {2030, 3, 15, 12, 0, 0, zone},
         {48000, 61000, 58500, 52000, 66000}},
    };
    for (const auto& [what, at, hits] : cases) {
        SCOPED_TRACE(what);
        server.SetGameTime(at);
        server.EditDocument("/api/guild_raid/status", [](JsonValue& status) {
            status["info"]["remaining_challenge_count"] = 1;
            status["info"]["max_damage"] = 0;
        });
        const int64_t before = Status()["boss"]["total_damage"].Long();

        const JsonValue battle = Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");
        std::vector<int64_t> dealt;
        int64_t total = 0;
        for (const JsonValue& hit : battle["damage_results"].Items()) {
            dealt.push_back(hit["damage"].Long());
            total += hit["damage"].Long();
        }
        EXPECT_THAT(dealt, testing::ElementsAreArray(hits));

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

    const auto fight = [&] {
        const JsonValue battle = Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");
        int64_t total = 0;
        for (const JsonValue& hit : battle["damage_results"].Items())
            total += hit["damage"].Long();
        return total;
    };
    const int64_t first = fight();
    ASSERT_GT(first, best) << "the sample's party beats her best of the day";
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
    EXPECT_EQ(score("guild", 2), guildWeek + first + second);
    EXPECT_EQ(score("player", 2), playerWeek + first - best) << "no new best";
    EXPECT_EQ(score("guild", 3), guildYesterday);
    EXPECT_EQ(score("player", 4), playerLastWeek);
}

// A new account in a guild is the one of the raid's rows that the sample's own player holds: named and ranked as she
// is, in the status and the player lists, and her battles move that row, not another.
TEST_F(StandInGuildRaidHits, ANewAccountsOwnRowsAreHers)
{
    constexpr int NewWorld = 3;
    constexpr int CloverClub = 3;
    const auto ask = [&](std::string_view path, std::string body = "{}") {
        return Post(path, std::move(body), NewWorld);
    };
    ask("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})");
    ASSERT_TRUE(ask("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", CloverClub))["is_join_guild"].Bool());
    const auto names = [&](const JsonValue& rows, const char* player, const char* name) {
        std::vector<std::string> all;
        for (const JsonValue& row : rows.Items())
            all.push_back((*player ? row[player] : row)[name].String());
        return all;
    };

    const JsonValue status = ask("/api/guild_raid/status");
    EXPECT_THAT(names(status["daily_max_damage_rankings"], "attack_player", "name"), testing::Contains("Hanako"));
    EXPECT_THAT(names(status["daily_max_damage_rankings"], "attack_player", "name"),
                testing::Not(testing::Contains("Producer")));
    EXPECT_EQ(status["my_daily_max_damage_ranking"]["attack_player"]["name"], "Hanako");
    const JsonValue list = ask("/api/guild_raid/ranking/player/list", R"({"ranking_period": 1})");
    EXPECT_THAT(names(list["rankings"], "", "player_name"), testing::Not(testing::Contains("Producer")));
    const JsonValue* her = list["rankings"].FindItem("world_id", JsonValue(NewWorld));
    ASSERT_TRUE(her) << list.ToJson();
    EXPECT_EQ((*her)["player_name"], "Hanako");
    EXPECT_EQ((*her)["player_rank"], 1) << "a new account's rank";
    EXPECT_EQ((*her)["score"], status["info"]["max_damage"]) << "her points are her best of the day";
    EXPECT_EQ(list["info"]["player_name"], "Hanako");

    ask("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})");
    const int64_t best = ask("/api/guild_raid/status")["info"]["max_damage"].Long();
    const JsonValue after = ask("/api/guild_raid/ranking/player/list", R"({"ranking_period": 1})");
    ASSERT_TRUE(after["rankings"].FindItem("world_id", JsonValue(NewWorld)));
    EXPECT_EQ((*after["rankings"].FindItem("world_id", JsonValue(NewWorld)))["score"], best);
    EXPECT_EQ(after["info"]["score"], best);
}

} // namespace
} // namespace Orvel
