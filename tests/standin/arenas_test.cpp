#include "base/io/files.h"
#include "base/json/json.h"
#include "core/settings/app_service.h"
#include "tests/support/directories.h"
#include "tests/support/opened_skills.h"
#include "tests/support/session_flow.h"
#include "tools/standin/unit_parameters.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace Orvel {
namespace {

/// The arena as the stand-in keeps it.
class StandInArenas : public SessionFlow {
protected:
    using List = std::vector<std::pair<std::string, int>>;

    /// On the sample's day, whose documents tell her standing as it is then, at the rank that opens the Award Live, so
    /// that she holds the standing that the sample gives her there.
    StandInArenas()
    {
        server.SetGameTime(StandIn::ApiServer::SampleGameTime());
        server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = AwardLiveRank; });
        RefreshSession();
    }

    static constexpr int AwardLiveRank = 20;

    /// Each listed producer's ranking, best first as listed.
    std::vector<std::pair<std::string, int>> Rankings(std::string_view path, std::string_view key)
    {
        std::vector<std::pair<std::string, int>> rankings;
        const JsonValue answer = Post(path, "{}");
        for (const JsonValue& each : answer[key].Items())
            rankings.emplace_back(each["player_id"].String(), each["ranking"].Int());
        return rankings;
    }

    int OwnRanking() { return server.Document("shared/pvp/player")["ranking"].Int(); }

    /// The presents told by a message that begins with `prefix` that came to her box since those `seen`, at that time
    /// of June, each as "message type/id xquantity", in order.
    std::vector<std::string> PaidBy(std::set<int64_t>& seen, std::string_view prefix, int day, int hour, int minute,
                                    int worldId)
    {
        server.SetGameTime({2030, 6, day, hour, minute, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        std::vector<std::string> rewards;
        const JsonValue box = Post("/api/present/list", R"({"type": 0, "offset": 0})", worldId);
        for (const JsonValue& present : box["presents"].Items())
            if (present["message"].String().starts_with(prefix) && seen.insert(present["id"].Long()).second)
                rewards.push_back(fmt::format("{} {}/{} x{}", present["message"].String(), present["item_type"].Int(),
                                              present["item_id"].Int(), present["item_quantity"].Int()));
        std::ranges::sort(rewards);
        return rewards;
    }

    /// The members of the deck of that number, in its order.
    std::vector<int> DeckMembers(int deckNumber)
    {
        std::vector<int> members;
        const JsonValue decks = server.Document("shared/units/decks");
        for (const JsonValue& slot :
             (*decks.FindItem("deck_number", JsonValue(deckNumber)))["player_deck_units"].Items())
            if (slot["unit_id"].Int() != 0)
                members.push_back(slot["unit_id"].Int());
        return members;
    }

    /// The members that fought on one side of a battle's log.
    static std::vector<int> Fought(const JsonValue& battle, const char* side)
    {
        std::vector<int> members;
        const JsonValue& deck = battle["battle_result"]["realtime_battle_result"][side];
        for (const char* row : {"forward_units", "reserve_units"})
            for (const JsonValue& unit : deck[row].Items())
                if (!unit["is_main_unit"].Bool())
                    members.push_back(unit["unit_id"].Int());
        return members;
    }
};

TEST_F(StandInArenas, ABeatenRivalTakesThePlaceThatThePlayerLeft)
{
    ASSERT_EQ(Rankings("/api/pvp/opponent", "opponent_players"),
              (List{{"rival-3", 96}, {"rival-4", 110}, {"rival-5", 124}}));
    ASSERT_EQ(OwnRanking(), 128);

    const JsonValue fought =
        Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})");
    ASSERT_TRUE(fought["is_battle_executed"].Bool());
    EXPECT_EQ(fought["ranking_change"]["after_attacker_ranking"].Int(), 124);
    EXPECT_EQ(fought["opponent_players"].At(2)["ranking"].Int(), 128) << "the battle's own answer lists her lower";

    EXPECT_EQ(OwnRanking(), 124);
    EXPECT_EQ(Rankings("/api/pvp/opponent", "opponent_players"),
              (List{{"rival-3", 96}, {"rival-4", 110}, {"rival-5", 128}}));
    const List ranking = Rankings("/api/pvp/ranking", "ranking_players");
    EXPECT_NE(std::ranges::find(ranking, std::pair<std::string, int>{"rival-5", 128}), ranking.end())
        << "at the place that she left";

    // Beating her again from above moves nobody.
    Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":128,"target_world_id":1})");
    EXPECT_EQ(OwnRanking(), 124);
    EXPECT_EQ(Rankings("/api/pvp/opponent", "opponent_players").back(), (std::pair<std::string, int>{"rival-5", 128}));
}

// A state kept before the arena's ranking was one ladder for everybody loads with the places that it kept: her own and
// those of the rivals that her wins moved.
TEST_F(StandInArenas, AStateKeptBeforeTheLadderKeepsItsPlaces)
{
    server.EditDocument("/api/pvp/ranking", [](JsonValue& ranking) {
        for (JsonValue& row : ranking["ranking_players"].Items())
            if (row["ranking"].Int() == 124)
                row["ranking"] = 128;
    });
    server.EditDocument("shared/pvp/player", [](JsonValue& player) { player["ranking"] = 124; });
    server.EditShared([](JsonValue& shared) {
        if (shared.Find("versus_ladders"))
            shared.Remove("versus_ladders");
    });
    const std::string own = server.Document("shared/player")["player_id"].String();
    const List ranking = Rankings("/api/pvp/ranking", "ranking_players");
    EXPECT_THAT(ranking, testing::IsSupersetOf(List{{own, 124}, {"rival-5", 128}}));
    EXPECT_EQ(Post("/api/pvp/", "{}")["pvp_player"]["ranking"].Int(), 124);
}

// The ranking lists her at her place, once, with the power of the unit that she registered, and moves her with the
// places that her wins take; the rivals drawn from it are never herself.
TEST_F(StandInArenas, TheRankingListsHerAtHerPlace)
{
    const std::string own = server.Document("shared/player")["player_id"].String();
    // Her place and those beside it.
    const auto around = [&] {
        const List ranking = Rankings("/api/pvp/ranking", "ranking_players");
        EXPECT_EQ(std::ranges::count(ranking, own, &std::pair<std::string, int>::first), 1);
        const auto at = std::ranges::find(ranking, own, &std::pair<std::string, int>::first);
        EXPECT_TRUE(std::ranges::is_sorted(ranking, {}, &std::pair<std::string, int>::second));
        return at == ranking.end() || at == ranking.begin() || std::next(at) == ranking.end()
                   ? std::vector<int>{}
                   : std::vector<int>{std::prev(at)->second, at->second, std::next(at)->second};
    };
    EXPECT_EQ(around(), (std::vector<int>{127, 128, 129}));
    const JsonValue ranking = Post("/api/pvp/ranking", "{}");
    const JsonValue* row = ranking["ranking_players"].FindItem("player_id", JsonValue(own));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((*row)["deck_total_battle_point"].Long(),
              server.Document("shared/pvp/decks")["attack_deck_total_battle_point"].Long());
    EXPECT_EQ((*row)["name"].String(), server.Document("shared/player")["name"].String());

    Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})");
    EXPECT_EQ(around(), (std::vector<int>{123, 124, 125}));
    for (int draw = 0; draw < 4; ++draw)
        EXPECT_EQ(
            std::ranges::count(Rankings("/api/pvp/", "opponent_players"), own, &std::pair<std::string, int>::first), 0);
}

// The ranking runs on from the first place to the last that its rivals or she hold, the places between held by the
// producers and guild members whom the other rankings show, each once and by a name of her own, with the figures that
// her profile tells and the place in the arena that it tells too; a win moves nobody out of it.
TEST_F(StandInArenas, TheRankingRunsOnFromTheFirstPlaceToTheLast)
{
    // Who is called what in the players' ranking, where the strongest of the guilds' members stand.
    std::map<std::string, std::string> named;
    const JsonValue players =
        Post("/api/worldgroup_ranking/player_ranking", R"({"ranking_type": 1, "character_id": 0, "unit_type": 0})");
    for (const JsonValue& row : players["ranking_list"].Items())
        named.emplace(row["player_name"].String(), row["player_id"].String());
    const auto expectItRunsOn = [&] {
        const JsonValue ranking = Post("/api/pvp/ranking", "{}");
        const JsonValue::Array& rows = ranking["ranking_players"].Items();
        ASSERT_EQ(rows.size(), 163u) << "down to Mei's place";
        std::set<std::string> names;
        std::set<std::string> players;
        for (size_t at = 0; at < rows.size(); ++at) {
            const std::string& name = rows[at]["name"].String();
            EXPECT_EQ(rows[at]["ranking"].Int(), static_cast<int>(at) + 1);
            EXPECT_TRUE(names.insert(name).second) << name;
            EXPECT_TRUE(players.insert(rows[at]["player_id"].String()).second) << rows[at]["player_id"].String();
            // The field's players, that is: two of the sample's people share a name with two of its rivals.
            if (const auto other = named.find(name);
                other != named.end() && !rows[at]["player_id"].String().starts_with("rival-"))
                EXPECT_EQ(other->second, rows[at]["player_id"].String()) << name << " is one player in both lists";
        }
        for (const int place : {3, 59, 61, 106, 127, 162}) {
            const JsonValue& row = rows[static_cast<size_t>(place) - 1];
            SCOPED_TRACE(row["player_id"].String());
            EXPECT_FALSE(row["player_id"].String().starts_with("rival-"));
            const JsonValue profile =
                Post("/api/player/detail",
                     JsonValue(JsonValue::Object{{"player_id", row["player_id"]}, {"world_id", row["world_id"]}})
                         .ToJson())["target_player"]["profile"];
            EXPECT_EQ(profile["name"], row["name"]);
            EXPECT_EQ(profile["rank"], row["rank"]);
            EXPECT_EQ(profile["deck_total_battle_point"].Long(), row["deck_total_battle_point"].Long());
            EXPECT_EQ(profile["profile_display_item"]["pvp_ranking"].Int(), place);
        }
    };
    expectItRunsOn();
    Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})");
    expectItRunsOn();
    // Somebody whom it does not list is told below its places.
    const JsonValue outside =
        Post("/api/player/detail", R"({"player_id": "player-mika", "world_id": 1})")["target_player"]["profile"];
    EXPECT_GT(outside["profile_display_item"]["pvp_ranking"].Int(), 163);

    // A new account has not entered it: it lists the places of the others alone, and her page and the Live list say
    // that she is not in it. Her first battle enters her at its foot, every place above hers held, and a win moves her
    // up from there.
    constexpr int NewWorld = 3;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    Post("/api/player/signin", "{}", NewWorld);
    const auto rankingRunsOn = [&](size_t places) {
        const JsonValue rows = Post("/api/pvp/ranking", "{}", NewWorld)["ranking_players"];
        EXPECT_EQ(rows.Items().size(), places);
        for (size_t at = 0; at < rows.Items().size(); ++at)
            EXPECT_EQ(rows.At(at)["ranking"].Int(), static_cast<int>(at) + 1);
        return rows;
    };
    const JsonValue before = rankingRunsOn(163);
    EXPECT_EQ(before.FindItem("name", JsonValue("Hanako")), nullptr);
    const JsonValue arena = Post("/api/pvp/", "{}", NewWorld);
    EXPECT_EQ(arena["pvp_player"]["ranking_type"].Int(), 3) << "not entered";
    EXPECT_EQ(Post("/api/battle_list/", "{}", NewWorld)["pvp"]["ranking_type"].Int(), 3);

    const JsonValue rival = arena["opponent_players"].At(0);
    const JsonValue fought = Post("/api/pvp/battle",
                                  JsonValue(JsonValue::Object{{"target_player_id", rival["player_id"]},
                                                              {"target_ranking", rival["ranking"]},
                                                              {"target_world_id", rival["world_id"]}})
                                      .ToJson(),
                                  NewWorld);
    const bool isWin = Post("/api/pvp/history", "{}", NewWorld)["pvp_histories"].At(0)["is_win"].Bool();
    const int place = isWin ? rival["ranking"].Int() : 164;
    EXPECT_EQ(fought["ranking_change"]["before_attacker_ranking_type"].Int(), 3);
    EXPECT_EQ(fought["ranking_change"]["after_attacker_ranking_type"].Int(), 1);
    EXPECT_EQ(fought["ranking_change"]["after_attacker_ranking"].Int(), place);
    const JsonValue after = rankingRunsOn(164);
    EXPECT_EQ(after.At(static_cast<size_t>(place) - 1)["name"].String(), "Hanako");
    const JsonValue list = Post("/api/battle_list/", "{}", NewWorld)["pvp"];
    EXPECT_EQ(list["ranking_type"].Int(), 1);
    EXPECT_EQ(list["ranking"].Int(), place);
}

// The arena shows the unit that she registered for it, and that unit fights: her attack deck when she attacks, her
// defence deck when another attacks her, not the stage deck.
TEST_F(StandInArenas, SheFightsWithTheUnitThatSheRegistered)
{
    server.EditDocument("shared/units/assignments", [](JsonValue& assignments) {
        (*assignments.FindItem("game_mode", JsonValue(4)))["deck_number"] = 3;
    });
    ASSERT_EQ(server.Document("shared/pvp/decks")["deck_name"].String(), "Nocturne");
    ASSERT_NE(DeckMembers(2), DeckMembers(1));

    const JsonValue fought =
        Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})");
    ASSERT_TRUE(fought["is_battle_executed"].Bool());
    EXPECT_EQ(Fought(fought, "attack_unit_deck"), DeckMembers(2)) << "Nocturne attacks";

    const JsonValue attacked = Post("/api/pvp/history/playback", R"({"battle_details_id":2})");
    EXPECT_EQ(Fought(attacked, "defense_unit_deck"), DeckMembers(3)) << "her defence deck stands against her rival";
}

// Both sides' members fight at their own breakthroughs, with the skills that these open and no other: hers as her
// records have them, and the rival's as the sample's records, which her deck's details show, have them.
TEST_F(StandInArenas, EachMemberFightsWithTheSkillsThatHerBreakthroughOpens)
{
    const JsonValue fought =
        Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})");
    ASSERT_TRUE(fought["is_battle_executed"].Bool());
    std::map<int, int> breakthroughs;
    const JsonValue members = server.Document("shared/units/sub_units");
    for (const JsonValue& member : members.Items())
        breakthroughs[member["character"]["unit_id"].Int()] = member["character"]["breakthrough"].Int();
    std::set<int> seen;
    for (const char* side : {"attack_unit_deck", "defense_unit_deck"})
        for (const char* line : {"forward_units", "reserve_units"})
            for (const JsonValue& unit : fought["battle_result"]["realtime_battle_result"][side][line].Items()) {
                if (unit["is_main_unit"].Bool())
                    continue;
                ASSERT_TRUE(breakthroughs.contains(unit["unit_id"].Int())) << unit.ToJson();
                const int breakthrough = breakthroughs[unit["unit_id"].Int()];
                EXPECT_EQ(unit["breakthrough_count"].Int(), breakthrough) << side << ": " << unit.ToJson();
                EXPECT_EQ(FieldedSkills(unit), OpenedSkills(unit["avatar_id"].Int(), breakthrough))
                    << side << ": " << unit.ToJson();
                seen.insert(breakthrough);
            }
    EXPECT_THAT(seen, testing::IsSupersetOf({0, 1})) << "members who have broken through and who have not";
}

// A replay is the battle that was fought, in both arenas: the units that she fields since, and her rank, change
// nothing.
TEST_F(StandInArenas, AReplayShowsTheBattleAsItWasFought)
{
    const JsonValue fought =
        Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})");
    const JsonValue rival = Post("/api/pvp_ex/", "{}")["opponent_players"].At(0);
    const JsonValue foughtEx =
        Post("/api/pvp_ex/battle", fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                               rival["player_id"].String(), rival["world_id"].Int()));
    ASSERT_TRUE(fought["is_battle_executed"].Bool());
    const int exId = Post("/api/pvp_ex/history", R"({"is_last_week": false})")["pvp_ex_histories"]
                         .Items()
                         .back()["history_id"]
                         .Int();

    server.EditDocument("shared/units/assignments", [](JsonValue& assignments) {
        (*assignments.FindItem("game_mode", JsonValue(3)))["deck_number"] = 3;
    });
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = player["rank"].Int() + 1; });

    const JsonValue replay = Post("/api/pvp/history/playback", R"({"battle_details_id":3})");
    EXPECT_EQ(replay["battle_result"].ToJson(), fought["battle_result"].ToJson());
    const JsonValue replayEx = Post("/api/pvp_ex/history/playback", fmt::format(R"({{"history_id":{}}})", exId));
    EXPECT_EQ(replayEx["battle_log"].ToJson(), foughtEx["battle_result"]["realtime_battle_result"].ToJson());
    EXPECT_EQ(replayEx["battle_resource"].ToJson(), foughtEx["battle_result"]["realtime_battle_resource"].ToJson());
}

// Only her latest battles keep their logs, so that her notes stay small however long she plays: an older one is
// made again, as the sample's are.
TEST_F(StandInArenas, OnlyHerLatestBattlesKeepTheirLogs)
{
    server.EditDocument("shared/pvp/challenge",
                        [](JsonValue& challenge) { challenge["remaining_challenge_count"] = 40; });
    const auto fight = [this] {
        const JsonValue rival = Post("/api/pvp/opponent", "{}")["opponent_players"].At(2);
        return Post("/api/pvp/battle",
                    fmt::format(R"({{"target_player_id":"{}","target_ranking":{},"target_world_id":{}}})",
                                rival["player_id"].String(), rival["ranking"].Int(), rival["world_id"].Int()));
    };
    const auto replay = [this](int id) {
        return Post("/api/pvp/history/playback", fmt::format(R"({{"battle_details_id":{}}})", id))["battle_result"];
    };
    const int first = static_cast<int>(Post("/api/pvp/history", "{}")["pvp_histories"].Items().size()) + 1;
    const JsonValue oldest = fight()["battle_result"];
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = player["rank"].Int() + 1; });
    JsonValue latest;
    for (int battle = 0; battle < 30; ++battle)
        latest = fight()["battle_result"];

    EXPECT_EQ(replay(first + 30).ToJson(), latest.ToJson()) << "the latest is kept";
    EXPECT_NE(replay(first).ToJson(), oldest.ToJson()) << "the oldest is made again, at her rank of now";
}

// The rivals are a spread around her strength: the six whose units stand nearest hers, among them one that she beats.
TEST_F(StandInArenas, EachVisitDrawsOtherRivalsFromThoseNearestHerStrength)
{
    using List = std::vector<std::pair<std::string, int>>;
    // Her Nocturne stands at 36,500: Tomoe's 36,000, Shion's 40,000 and Subaru's 42,500 are the nearest three.
    const List nearest{{"rival-8", 88}, {"rival-3", 96}, {"rival-4", 110}};
    EXPECT_EQ(Rankings("/api/pvp/", "opponent_players"), nearest) << "the first visit meets the nearest three";

    const std::set<std::string> six{"rival-4", "rival-8", "rival-3", "rival-5", "rival-7", "rival-6"};
    const std::set<std::string> beaten{"rival-4", "rival-5"};
    std::set<std::string> met;
    List last = nearest;
    for (int draw = 0; draw < 6; ++draw) {
        const List rivals = Rankings("/api/pvp/", "opponent_players");
        ASSERT_EQ(rivals.size(), 3u);
        EXPECT_NE(rivals, last) << "New rivals brings others, draw " << draw;
        EXPECT_TRUE(std::ranges::is_sorted(rivals, {}, &std::pair<std::string, int>::second)) << "best first";
        bool isOneBeaten = false;
        for (const auto& [id, ranking] : rivals) {
            EXPECT_TRUE(six.contains(id)) << id << " is among the six nearest her strength";
            isOneBeaten = isOneBeaten || beaten.contains(id);
            met.insert(id);
        }
        EXPECT_TRUE(isOneBeaten) << "draw " << draw;
        last = rivals;
    }
    EXPECT_GT(met.size(), 4u);
    EXPECT_EQ(Rankings("/api/pvp/opponent", "opponent_players"), last) << "the rivals offered are the ones kept";

    // A drawn rival is one that she can fight, and the ranking moves as before.
    const auto& [id, ranking] = last.front();
    const JsonValue fought =
        Post("/api/pvp/battle",
             fmt::format(R"({{"target_player_id":"{}","target_ranking":{},"target_world_id":{}}})", id, ranking,
                         Post("/api/pvp/opponent", "{}")["opponent_players"].At(0)["world_id"].Int()));
    EXPECT_TRUE(fought["is_battle_executed"].Bool());
}

// A later device's player begins as a copy of the sample player, of her strength, yet the rivals that she meets visit
// after visit are her own: every player met the sample's rivals in the sample's order. Her draws go on across a
// restart where they stopped.
TEST_F(StandInArenas, EachLaterDevicesPlayerMeetsHerOwnRivalsAndARestartGoesOnWithThem)
{
    const auto visits = [&](int count) {
        std::vector<List> met;
        for (int visit = 0; visit < count; ++visit)
            met.push_back(Rankings("/api/pvp/", "opponent_players"));
        return met;
    };
    const std::vector<List> sample = visits(6);
    AppService::DeleteKeys();
    RefreshSession();
    const std::vector<List> second = visits(6);
    EXPECT_NE(second, sample);
    for (size_t visit = 1; visit < second.size(); ++visit)
        EXPECT_NE(second[visit], second[visit - 1]) << "each visit brings others, visit " << visit;
    AppService::DeleteKeys();
    RefreshSession();
    EXPECT_NE(visits(6), second) << "a third device's player meets hers";

    // The same second device anew, cut off by a restart half way.
    server.Restart(true);
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    AppService::DeleteKeys();
    RefreshSession();
    ASSERT_EQ(visits(1).front(), sample.front()) << "the sample player's first visit, as before";
    AppService::DeleteKeys();
    RefreshSession();
    std::vector<List> again = visits(3);
    server.Restart();
    RefreshSession();
    std::ranges::copy(visits(3), std::back_inserter(again));
    EXPECT_EQ(again, second);
}

// A run cut off during a battle takes it up on the arena at its next start, whose visit is the first since: the
// rivals there are those that the battle's answer left, the one she fought among them at the rank that its log gave
// him. Every other visit, in the same sign-in or after a visit between, draws others.
TEST_F(StandInArenas, TheFirstVisitAfterASignInOffersTheRivalsThatHerLastBattleLeft)
{
    struct Arena {
        std::string_view index, battle, ranking;
    };
    for (const Arena arena : {Arena{"/api/pvp/", "/api/pvp/battle", R"("target_ranking":{},)"},
                              Arena{"/api/pvp_ex/", "/api/pvp_ex/battle", ""}}) {
        SCOPED_TRACE(arena.index);
        // Who is offered, by id and rank.
        const auto rivals = [](const JsonValue& answer) {
            List listed;
            for (const JsonValue& each : answer["opponent_players"].Items())
                listed.emplace_back(each["player_id"].String(), each["rank"].Int());
            return listed;
        };
        // The first rival offered, fought: her id and rank, and the battle's log.
        const auto fight = [&] {
            const JsonValue rival = Post(arena.index, "{}")["opponent_players"].At(0);
            const std::string ranking = fmt::format(fmt::runtime(arena.ranking), rival["ranking"].Int());
            JsonValue fought =
                Post(arena.battle, fmt::format(R"({{"target_player_id":"{}",{}"target_world_id":{}}})",
                                               rival["player_id"].String(), ranking, rival["world_id"].Int()));
            EXPECT_EQ(fought["battle_result"]["realtime_battle_result"]["defense_player_rank"].Int(),
                      rival["rank"].Int())
                << "the log's rival is at the rank that her card told";
            return std::pair{std::pair{rival["player_id"].String(), rival["rank"].Int()}, std::move(fought)};
        };

        const JsonValue fought = fight().second;
        EXPECT_NE(rivals(Post(arena.index, "{}")), rivals(fought)) << "a visit in the same sign-in draws others";

        const auto [again, foughtAgain] = fight();
        Post("/api/player/signin", "{}");
        const List met = rivals(Post(arena.index, "{}"));
        EXPECT_EQ(met, rivals(foughtAgain)) << "the start after the battle meets the rivals that it left";
        EXPECT_THAT(met, testing::Contains(again)) << "the one she fought among them, at the rank fought";
        EXPECT_NE(rivals(Post(arena.index, "{}")), met) << "the visit after that draws others again";
    }
}

// The arena's count is the day's: the challenges come back at the change of day, and the price of the next one bought
// starts from the first tier again, as the purchase dialog tells her.
TEST_F(StandInArenas, TheDaysChallengesComeBackOnTheNextDay)
{
    const auto counts = [&] {
        const JsonValue challenge = Post("/api/player/initialize", "{}")["pvp_challenge"];
        return std::pair{challenge["remaining_challenge_count"].Int(), challenge["recovered_challenge_count"].Int()};
    };
    const auto setDay = [&](int day, int hour) {
        server.SetGameTime({2030, 6, day, hour, 0, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    };
    setDay(5, 12);
    ASSERT_EQ(counts(), std::pair(5, 0));
    // The first win takes her place; she then stands above her rival.
    const auto fight = [&](int ranking) {
        return Post(
            "/api/pvp/battle",
            fmt::format(R"({{"target_player_id":"rival-5","target_ranking":{},"target_world_id":1}})", ranking));
    };
    for (const int ranking : {124, 128, 128, 128, 128})
        ASSERT_TRUE(fight(ranking)["is_battle_executed"].Bool());
    const JsonValue bought = Post("/api/pvp/challenge_count/recover", R"({"recover_quantity":1})");
    EXPECT_EQ(bought["pvp_challenge"]["remaining_challenge_count"].Int(), 1);
    fight(128);
    EXPECT_EQ(counts(), std::pair(0, 1));

    setDay(6, 4);
    EXPECT_EQ(counts(), std::pair(0, 1)) << "the same game day until five";
    setDay(6, 5);
    EXPECT_EQ(counts(), std::pair(5, 0));
    EXPECT_EQ(fight(128)["pvp_challenge"]["remaining_challenge_count"].Int(), 4);
}

// The Ex arena is closed between its terms, from three to five in the morning by the game's clock: its page says so and
// a battle is refused with the error that tells it, while the hours around them are open.
TEST_F(StandInArenas, TheExArenaIsClosedBetweenItsTerms)
{
    const auto at = [&](int day, int hour, int minute) {
        server.SetGameTime({2030, 6, day, hour, minute, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        const JsonValue page = Post("/api/pvp_ex/", "{}");
        const JsonValue rival = page["opponent_players"].At(2);
        const JsonValue fought =
            Post("/api/pvp_ex/battle", fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                                   rival["player_id"].String(), rival["world_id"].Int()));
        return fmt::format("{} {}", page["is_in_term"].Bool() ? "open" : "closed",
                           fought.Find("error_code") ? fought["error_code"].String() : "fought");
    };
    EXPECT_EQ(at(6, 2, 59), "open fought");
    EXPECT_EQ(at(6, 3, 0), "closed Orvel.PvpEx.OutOfTermError");
    EXPECT_EQ(at(6, 4, 59), "closed Orvel.PvpEx.OutOfTermError");
    EXPECT_EQ(at(6, 5, 0), "open fought");
    EXPECT_EQ(at(6, 12, 0), "open fought");
}

// The Ex arena's ranking pays at each change of game day what its reward page promises for the place where the day left
// the player, for every day that ended while she was away too, and at the change of a week the week's reward, into her
// present box; one who has won no points there is paid nothing.
TEST_F(StandInArenas, TheExArenasRankingPaysItsDailyAndWeeklyRewardsAtTheChangeOfDay)
{
    constexpr int NewWorld = 3;
    // The rank that opens Award Live.
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 20; });
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    // The arena's rewards that came to her present box since the last look, as "what type/id xquantity", in order.
    std::set<int64_t> seen;
    const auto paidBy = [&](int day, int hour, int worldId) {
        return PaidBy(seen, "Award Live", day, hour, 0, worldId);
    };
    using Paid = std::vector<std::string>;
    paidBy(5, 12, 1);
    ASSERT_EQ(Post("/api/pvp_ex/", "{}", 1)["pvp_ex_player"]["ranking"].Int(), 24);
    EXPECT_EQ(paidBy(6, 4, 1), Paid{}) << "the same game day until five";
    // Thursday pays the day's band of #11 to #50, once, for the place where the day left him: Haruki, with 690 points
    // at #27 on Wednesday, passed his 780 in the night, and his points stand among the field's between Haruki's and
    // Hotaru's at #31.
    EXPECT_EQ(paidBy(6, 5, 1),
              (Paid{"Award Live daily reward for #29. 102/0 x10000", "Award Live daily reward for #29. 190/2 x100"}));
    EXPECT_EQ(paidBy(6, 23, 1), Paid{}) << "once a day";
    // Monday begins a week. Each day that ended while he was away pays the band of the place where it left him, as
    // the house passed him: Thursday #33, Friday #35, Saturday and Sunday #37; and the week's band of his place at its
    // end, #37.
    EXPECT_EQ(paidBy(10, 5, 1),
              (Paid{"Award Live daily reward for #33. 102/0 x10000", "Award Live daily reward for #33. 190/2 x100",
                    "Award Live daily reward for #35. 102/0 x10000", "Award Live daily reward for #35. 190/2 x100",
                    "Award Live daily reward for #37. 102/0 x10000", "Award Live daily reward for #37. 102/0 x10000",
                    "Award Live daily reward for #37. 190/2 x100", "Award Live daily reward for #37. 190/2 x100",
                    "Award Live weekly reward for #37. 105/0 x300", "Award Live weekly reward for #37. 111/10 x2"}));
    // The weeks after pay nothing while he is away: the change of week left him without points.
    EXPECT_EQ(paidBy(24, 5, 1), Paid{}) << "a fortnight away";

    paidBy(10, 12, NewWorld);
    EXPECT_EQ(paidBy(11, 5, NewWorld), Paid{}) << "she has won no points there";
}

// Below the rank that opens the Award Live she has not entered it: she holds no place, no points and no run of wins
// there, this week or the last, a battle is refused as the arena refuses one who has not entered, and no change of day
// pays her. Once her rank opens it she enters as a newcomer does, at the foot with her first battle, and is paid from
// then on.
TEST_F(StandInArenas, BelowTheRankThatOpensTheAwardLiveSheHoldsNothingThere)
{
    std::set<int64_t> seen;
    const auto paidBy = [&](int day, int hour) { return PaidBy(seen, "Award Live", day, hour, 0, 1); };
    const auto standing = [&] {
        const JsonValue page = Post("/api/pvp_ex/", "{}");
        const JsonValue thisWeek = Post("/api/pvp_ex/ranking", R"({"is_last_week": false})");
        const JsonValue lastWeek = Post("/api/pvp_ex/ranking", R"({"is_last_week": true})");
        return fmt::format("#{} {} pt run {}, list #{} {} pt, last week #{} {} pt, {} battles",
                           page["pvp_ex_player"]["ranking"].Int(), page["pvp_ex_player"]["point"].Int(),
                           page["pvp_ex_player"]["combo_count"].Int(), thisWeek["my_ranking"].Int(),
                           thisWeek["my_point"].Int(), lastWeek["my_ranking"].Int(), lastWeek["my_point"].Int(),
                           Post("/api/pvp_ex/history", "{}")["pvp_ex_histories"].Items().size());
    };
    const auto fight = [&] {
        const JsonValue rival = Post("/api/pvp_ex/", "{}")["opponent_players"].At(0);
        return Post("/api/pvp_ex/battle", fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                                      rival["player_id"].String(), rival["world_id"].Int()));
    };
    paidBy(5, 12);
    ASSERT_EQ(Post("/api/pvp_ex/", "{}")["pvp_ex_player"]["point"].Int(), 780) << "the sample's standing at rank 20";
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 12; });
    EXPECT_EQ(standing(), "#0 0 pt run 0, list #0 0 pt, last week #0 0 pt, 0 battles");
    EXPECT_EQ(fight()["error_code"].String(), "Orvel.PvpEx.NotEntryError");
    EXPECT_EQ(paidBy(6, 5), std::vector<std::string>{}) << "Thursday, at rank 12";

    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = AwardLiveRank; });
    EXPECT_EQ(standing(), "#0 0 pt run 0, list #0 0 pt, last week #0 0 pt, 0 battles") << "nothing is given back";
    const JsonValue fought = fight()["battle_result"];
    EXPECT_EQ(fought["before_rank"].Int(), 40) << "her first battle enters her at the foot";
    EXPECT_GT(fought["point"].Int(), 0);
    EXPECT_EQ(paidBy(7, 5).size(), 2u) << "Friday, at rank 20: the day's gold and medals";
}

// Versus Live's ranking pays by its reward schedules: when one that has an end ends, the band of the place where it
// left her pays what its reward page lists, into her present box, once; one who has never fought there is paid nothing,
// nor is a schedule that ended before her account began.
TEST_F(StandInArenas, VersusLivesRankingPaysEachRewardScheduleAtItsEnd)
{
    constexpr int NewWorld = 3;
    std::set<int64_t> seen;
    const auto paidBy = [&](int day, int hour, int minute, int worldId) {
        return PaidBy(seen, "Versus Live ranking reward for", day, hour, minute, worldId);
    };
    using Paid = std::vector<std::string>;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    EXPECT_EQ(paidBy(5, 12, 0, 1), Paid{});
    ASSERT_EQ(OwnRanking(), 128);
    EXPECT_EQ(paidBy(10, 4, 59, 1), Paid{}) << "the first schedule's last minute";
    // #128 is in the band from #101 on: 40 coins and 100 of its medals.
    EXPECT_EQ(paidBy(10, 5, 0, 1), (Paid{"Versus Live ranking reward for #128. 105/0 x40",
                                         "Versus Live ranking reward for #128. 190/2 x100"}));
    EXPECT_EQ(paidBy(16, 23, 0, 1), Paid{}) << "once for each schedule";
    // Once she stands at #90, in the band of #11 to #100, the next two schedules' ends find her there.
    server.EditShared([](JsonValue& shared) {
        for (JsonValue& row : shared["versus_ladders"]["1"].Items())
            if (row["player_id"] == JsonValue("sample-player"))
                row["ranking"] = 90;
    });
    EXPECT_EQ(
        paidBy(24, 6, 0, 1),
        (Paid{"Versus Live ranking reward for #90. 105/0 x80", "Versus Live ranking reward for #90. 105/0 x80",
              "Versus Live ranking reward for #90. 190/2 x200", "Versus Live ranking reward for #90. 190/2 x200"}));

    EXPECT_EQ(paidBy(24, 7, 0, NewWorld), Paid{}) << "she has not fought in Versus Live";
}

// A later device's player begins as a copy of the sample, but the sample's place and battles in Versus Live are its
// own player's: she has not entered the arena, her history is empty, and a schedule's end pays her nothing, while the
// sample's player keeps her #128.
TEST_F(StandInArenas, ALaterDevicesPlayerHasNotEnteredVersusLiveAndIsPaidNoRankingReward)
{
    AppService::DeleteKeys();
    RefreshSession();
    ASSERT_EQ(Post("/api/player/signin", "{}")["player"]["player_id"], "sample-player-2");
    const JsonValue standing = Post("/api/pvp/", "{}")["pvp_player"];
    EXPECT_EQ(standing["ranking_type"].Int(), 3);
    EXPECT_EQ(standing["ranking"].Int(), 0);
    EXPECT_EQ(Post("/api/pvp/history", "{}")["pvp_histories"].Items().size(), 0u);
    EXPECT_EQ(Post("/api/battle_list/", "{}")["pvp"]["ranking_type"].Int(), 3) << "the Live list's Versus card";
    std::set<int64_t> seen;
    EXPECT_EQ(PaidBy(seen, "Versus Live ranking reward for", 10, 5, 0, 1), std::vector<std::string>{});
    EXPECT_EQ(OwnRanking(), 128) << "the sample's player";
}

// A battle of the Ex arena earns what its points page lists: a win's points and the bonus of the run of wins that it
// makes, a loss's points and no bonus, the run broken. Her place follows her points: between Tomoe's 930 at #19 and
// Haruki's 690 at #27 it stands among the field's places as her points stand between theirs, never above Tomoe.
TEST_F(StandInArenas, AnExBattleEarnsThePointsOfItsOutcomeAndOfTheRunOfWins)
{
    // A rival that his 36,500 beats, or one that beats him, from those that a visit or "New rivals" offers.
    const auto fight = [&](bool isWin) {
        for (int visit = 0; visit < 20; ++visit) {
            const JsonValue offered = Post("/api/pvp_ex/", "{}", 1)["opponent_players"];
            for (const JsonValue& rival : offered.Items()) {
                if ((rival["deck_total_battle_point"].Long() <= 36500) != isWin)
                    continue;
                const JsonValue fought = Post("/api/pvp_ex/battle",
                                              fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                                          rival["player_id"].String(), rival["world_id"].Int()),
                                              1)["battle_result"];
                return fmt::format("+{} = {}, run {}, #{}", fought["change_point"].Int(), fought["point"].Int(),
                                   fought["combo_count"].Int(), fought["after_rank"].Int());
            }
        }
        return std::string("no such rival offered");
    };
    ASSERT_FALSE(Post("/api/pvp_ex/challenge_count/recover", R"({"recover_quantity": 2})", 1).Find("error_code"));
    // He starts at 780 points on a run of 2.
    EXPECT_EQ(fight(true), "+33 = 813, run 3, #23") << "30 for the win, 3 for a run of 2 to 4";
    EXPECT_EQ(fight(true), "+33 = 846, run 4, #22");
    EXPECT_EQ(fight(true), "+36 = 882, run 5, #21") << "6 for a run of 5 to 9";
    EXPECT_EQ(fight(false), "+5 = 887, run 0, #21") << "a loss's points never take her place from her";
    EXPECT_EQ(fight(true), "+30 = 917, run 1, #20");
    EXPECT_EQ(Post("/api/pvp_ex/", "{}", 1)["pvp_ex_player"]["point"].Int(), 917);
}

// The Award Live's bonus page lists cards that raise the ranking points (the card 2021 by 100); a unit registered with
// one of them earns that bonus on each win while the page's period runs, and the arena's page tells it.
TEST_F(StandInArenas, TheBonusMembersOfTheRegisteredUnitAddTheirPointsToAnExWin)
{
    const auto bonusShown = [&] { return Post("/api/pvp_ex/", "{}", 1)["pvp_ex_player"]["ranking_point_bonus"].Int(); };
    // The points and the run of wins of a win over a rival that his 36,500 beats.
    const auto win = [&] {
        for (int visit = 0; visit < 20; ++visit) {
            const JsonValue offered = Post("/api/pvp_ex/", "{}", 1)["opponent_players"];
            for (const JsonValue& rival : offered.Items())
                if (rival["deck_total_battle_point"].Long() <= 36500) {
                    const JsonValue won = Post("/api/pvp_ex/battle",
                                               fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                                           rival["player_id"].String(), rival["world_id"].Int()),
                                               1)["battle_result"];
                    return std::pair{won["change_point"].Int(), won["combo_count"].Int()};
                }
        }
        return std::pair{-1, -1};
    };
    // The bonus page's week, on the sample's day.
    server.EditDocument("/api/pvp_ex/bonus_unit", [](JsonValue& page) {
        page["bonus_start_date"] = "2030-06-03T05:00:00+09:00";
        page["bonus_end_date"] = "2030-06-10T05:00:00+09:00";
    });
    ASSERT_EQ(bonusShown(), 0) << "the sample registered Nocturne before the page's week";
    ASSERT_FALSE(Post("/api/pvp/deck/sync", "{}", 1).Find("error_code"));
    EXPECT_EQ(bonusShown(), 100) << "Nocturne holds the card 2021";
    EXPECT_EQ(win(), std::pair(133, 3)) << "30 for the win, 3 for a run of 3, 100 for the card";

    // Once the page's week has ended, the next week's period brings the same bonus to the page and to a win.
    server.SetGameTime({2030, 6, 11, 12, 0, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    EXPECT_EQ(bonusShown(), 100);
    const auto [points, run] = win();
    EXPECT_EQ(points, (run >= 2 ? 33 : 30) + 100);

    // Before a period has begun, neither the page nor a win gives the bonus.
    server.EditDocument("/api/pvp_ex/bonus_unit", [](JsonValue& page) {
        page["bonus_start_date"] = "2030-06-20T05:00:00+09:00";
        page["bonus_end_date"] = "2030-06-27T05:00:00+09:00";
    });
    EXPECT_EQ(bonusShown(), 0);
    const auto [before, runBefore] = win();
    EXPECT_EQ(before, runBefore >= 2 ? 33 : 30);
}

// The bonus page always tells a period with its members in top form and the cards that add ranking points: the first
// before it begins, the one that runs, and once one has ended the next of the same length, as the battles of each
// apply them.
TEST_F(StandInArenas, TheBonusPageTellsThePeriodThatRunsOrComesWithItsMembers)
{
    server.EditDocument("/api/pvp_ex/bonus_unit", [](JsonValue& page) {
        page["bonus_start_date"] = "2030-06-06T05:00:00+09:00";
        page["bonus_end_date"] = "2030-06-13T05:00:00+09:00";
    });
    struct Case {
        int day, hour;
        const char* from;
        const char* to;
    };
    for (const Case& at : {Case{5, 12, "2030-06-06", "2030-06-13"}, Case{13, 4, "2030-06-06", "2030-06-13"},
                           Case{13, 5, "2030-06-13", "2030-06-20"}, Case{24, 12, "2030-06-20", "2030-06-27"}}) {
        const std::string when = fmt::format("6/{} {}:00", at.day, at.hour);
        server.SetGameTime({2030, 6, at.day, at.hour, 0, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        const JsonValue page = Post("/api/pvp_ex/bonus_unit", "{}", 1);
        EXPECT_EQ(page["advantage_character_ids"].Items().size(), 3u) << when;
        EXPECT_EQ(page["advantage_status_list"].Items().size(), 2u) << when;
        EXPECT_EQ(page["ranking_point_bonus_units"].Items().size(), 11u) << when;
        EXPECT_EQ(page["bonus_start_date"].String(), fmt::format("{}T05:00:00+09:00", at.from)) << when;
        EXPECT_EQ(page["bonus_end_date"].String(), fmt::format("{}T05:00:00+09:00", at.to)) << when;
    }
}

// The bonus page's members in top form (the characters 1, 5 and 9: HP +10 %, appeal +20 %) fight the Award Live's
// battles with that health, and with the power that it and their raised appeal add, while its period runs, on either
// side: Nocturne's centre (character 1) and member 205 (character 5), and Subaru's members 205 and 209 (her centre is
// character 4). She beats a rival whose power the ranking tells when hers with what her members add reaches it with
// what the rival's add, and not one point above. Outside the period both sides fight with their own figures.
TEST_F(StandInArenas, MembersInTopFormOnBothSidesFightTheAwardLiveWithTheirRaisedFigures)
{
    server.EditDocument("shared/pvp/ex_challenge",
                        [](JsonValue& challenge) { challenge["remaining_challenge_count"] = 10; });
    const int64_t registered = server.Document("shared/pvp/decks")["attack_deck_total_battle_point"].Long();
    ASSERT_EQ(DeckMembers(2), (std::vector<int>{205, 206, 207, 208, 202})) << "Nocturne, her unit for the arena";
    // A side's units in the battle's log, by unit id (the centre as 0): max HP, HP at the start and power.
    using Figures = std::map<int, std::tuple<int64_t, int64_t, int64_t>>;
    struct Fought {
        bool isWin = false;
        Figures hers, rivals;
    };
    const auto fight = [&](int64_t rivalPower) {
        server.EditDocument("/api/pvp_ex/index", [&](JsonValue& page) {
            page["opponent_players"].At(0)["deck_total_battle_point"] = rivalPower;
        });
        const JsonValue rival = server.Document("shared/pvp/rivals/3");
        const JsonValue result = Post("/api/pvp_ex/battle",
                                      fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                                  rival["player_id"].String(), rival["world_id"].Int()),
                                      1)["battle_result"]["realtime_battle_result"];
        Fought fought{.isWin = result["battle_result_type"].Int() == 10};
        for (const auto& [side, figures] :
             {std::pair{"attack_unit_deck", &fought.hers}, std::pair{"defense_unit_deck", &fought.rivals}})
            for (const char* row : {"forward_units", "reserve_units"})
                for (const JsonValue& unit : result[side][row].Items())
                    (*figures)[unit["is_main_unit"].Bool() ? 0 : unit["unit_id"].Int()] = {
                        unit["max_hp"].Long(), unit["hp_at_start"].Long(), unit["total_battle_point"].Long()};
        return fought;
    };
    const auto inPeriod = [&](bool isOn) {
        server.EditDocument("/api/pvp_ex/bonus_unit", [isOn](JsonValue& page) {
            page["bonus_start_date"] = isOn ? "2030-06-01T05:00:00+09:00" : "2030-07-01T05:00:00+09:00";
            page["bonus_end_date"] = isOn ? "2030-06-30T05:00:00+09:00" : "2030-07-08T05:00:00+09:00";
        });
    };
    // What top form added to a side's power, and whether each unit of it, and no other, took it.
    const auto added = [](const Figures& inForm, const Figures& plain, const std::set<int>& raised) {
        int64_t sum = 0;
        for (const auto& [unit, figures] : plain) {
            const auto [maxHp, hp, power] = figures;
            const auto [formMaxHp, formHp, formPower] = inForm.at(unit);
            if (raised.contains(unit)) {
                EXPECT_EQ(formMaxHp, maxHp * 110 / 100) << unit;
                EXPECT_EQ(formHp, formMaxHp) << unit;
                EXPECT_GT(formPower, power) << unit;
            } else {
                EXPECT_EQ(std::tuple(formMaxHp, formHp, formPower), figures) << unit << " is not in top form";
            }
            sum += formPower - power;
        }
        return sum;
    };

    inPeriod(false);
    const Fought plain = fight(registered + 1);
    EXPECT_FALSE(plain.isWin) << "36,500 against 36,501";
    inPeriod(true);
    const Fought inForm = fight(registered + 1);
    ASSERT_EQ(inForm.hers.size(), 6u);
    ASSERT_EQ(inForm.rivals.size(), 6u);
    const int64_t hers = added(inForm.hers, plain.hers, {0, 205});
    const int64_t rivals = added(inForm.rivals, plain.rivals, {205, 209});
    ASSERT_GT(hers, rivals) << "her centre in top form outweighs the rival's member";
    EXPECT_TRUE(inForm.isWin);
    EXPECT_TRUE(fight(registered + hers - rivals).isWin) << "her power with hers reaches the rival's with hers";
    EXPECT_FALSE(fight(registered + hers - rivals + 1).isWin) << "one point short once the rival's members add theirs";
}

// Each rival leads with a centre and arcana of her own, from the sample's records of the house's producers: in top form
// her centre adds what her own centre's figures raised by the bonus page make, counted with her own arcana. Rival 3
// leads with character 4 and holds three arcana (15 %), rival 4 with character 5 and all four (18 %).
TEST_F(StandInArenas, EachRivalsCentreInTopFormAddsWhatHerOwnCentreAndArcanaMake)
{
    server.EditDocument("shared/pvp/ex_challenge",
                        [](JsonValue& challenge) { challenge["remaining_challenge_count"] = 10; });
    const JsonValue records =
        JsonValue::Parse(ReadFile(SourceDirectory() / "assets/server/shared/pvp/rival_centres.json"));
    struct Case {
        int rival;
        int character;
        int64_t arcanaPercent;
    };
    const auto centrePower = [&](int rival, bool isInForm) {
        server.EditDocument("/api/pvp_ex/bonus_unit", [isInForm](JsonValue& page) {
            page["advantage_character_ids"] = JsonValue::Array{4, 5};
            page["bonus_start_date"] = isInForm ? "2030-06-01T05:00:00+09:00" : "2030-07-01T05:00:00+09:00";
            page["bonus_end_date"] = isInForm ? "2030-06-30T05:00:00+09:00" : "2030-07-08T05:00:00+09:00";
        });
        const JsonValue opponent = server.Document(fmt::format("shared/pvp/rivals/{}", rival));
        const JsonValue result = Post("/api/pvp_ex/battle",
                                      fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                                  opponent["player_id"].String(), opponent["world_id"].Int()),
                                      1)["battle_result"]["realtime_battle_result"];
        for (const char* row : {"forward_units", "reserve_units"})
            for (const JsonValue& unit : result["defense_unit_deck"][row].Items())
                if (unit["is_main_unit"].Bool())
                    return std::pair{unit["unit_id"].Int() % 100, unit["total_battle_point"].Long()};
        return std::pair{0, int64_t{0}};
    };
    std::set<int64_t> added;
    for (const Case c : {Case{3, 4, 15}, Case{4, 5, 18}}) {
        SCOPED_TRACE(fmt::format("rival {}", c.rival));
        const auto [character, plain] = centrePower(c.rival, false);
        const auto [_, inForm] = centrePower(c.rival, true);
        ASSERT_EQ(character, c.character);
        const JsonValue* record = records["centres"].FindItem("character_id", JsonValue(c.character));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(inForm - plain, StandIn::PowerAddedBy((*record)["battle_parameter"], 10, 20, c.arcanaPercent));
        added.insert(inForm - plain);
    }
    EXPECT_EQ(added.size(), 2u) << "each rival's centre is her own";
}

// A battle of hers against a producer of the house is its defence, which earns what the points page lists: a won
// defence's 10 when she loses, a lost one's 0 when she wins. The ranking tells it at once, on the sample's unmoving
// clock, at which the house's own pace adds nothing.
TEST_F(StandInArenas, TheHousesProducersEarnTheirDefencesAgainstHer)
{
    const JsonValue house = server.Document("/api/pvp_ex/ranking")["ranking_players"];
    const auto isHouse = [&](const JsonValue& rival) {
        return std::ranges::any_of(house.Items(), [&](const JsonValue& row) {
            return row["player_id"] == rival["player_id"] && row["world_id"] == rival["world_id"];
        });
    };
    const auto pointsOf = [&](const JsonValue& rival) {
        const JsonValue ranking = Post("/api/pvp_ex/ranking", "{}", 1)["ranking_players"];
        for (const JsonValue& row : ranking.Items())
            if (row["player_id"] == rival["player_id"] && row["world_id"] == rival["world_id"])
                return row["point"].Long();
        return int64_t{-1};
    };
    // What a battle that his 36,500 wins or loses against one of the house brought that producer.
    const auto defended = [&](bool isWin) {
        for (int visit = 0; visit < 20; ++visit) {
            const JsonValue offered = Post("/api/pvp_ex/", "{}", 1)["opponent_players"];
            for (const JsonValue& rival : offered.Items()) {
                if ((rival["deck_total_battle_point"].Long() <= 36500) != isWin || !isHouse(rival))
                    continue;
                const int64_t before = pointsOf(rival);
                Post("/api/pvp_ex/battle",
                     fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})", rival["player_id"].String(),
                                 rival["world_id"].Int()),
                     1);
                return fmt::format("{:+}", pointsOf(rival) - before);
            }
        }
        return std::string("no such rival offered");
    };
    ASSERT_FALSE(Post("/api/pvp_ex/challenge_count/recover", R"({"recover_quantity": 2})", 1).Find("error_code"));
    EXPECT_EQ(defended(false), "+10") << "she lost: his defence won";
    EXPECT_EQ(defended(true), "+0") << "she won: his defence lost";
}

// Last week's Ex ranking has no place for a new account that entered the arena this week, who has no place this week
// either before her first battle; from the next week on, last week's place is where she stood: none, when she fought no
// battle. The sample player's is his week before his
// first visit, at the pace of the 780 points that he had then earned since Monday's five o'clock: 2,382 points.
TEST_F(StandInArenas, ANewAccountHasNoPlaceInLastWeeksExRanking)
{
    constexpr int NewWorld = 3;
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    const auto standing = [&](bool isLastWeek, int worldId) {
        const JsonValue page =
            Post("/api/pvp_ex/ranking", fmt::format(R"({{"is_last_week": {}}})", isLastWeek), worldId);
        return fmt::format("#{} {} pt", page["my_ranking"].Int(), page["my_point"].Int());
    };
    EXPECT_EQ(standing(false, NewWorld), "#0 0 pt") << "no place before her first battle";
    EXPECT_EQ(standing(true, NewWorld), "#0 0 pt") << "no place";
    EXPECT_EQ(standing(true, 1), "#24 2382 pt");
    // The next Monday's change of day begins another week.
    server.SetGameTime({2030, 6, 10, 5, 0, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    EXPECT_EQ(standing(true, NewWorld), "#0 0 pt") << "she fought no battle last week";
}

// The house's producers play Award Live on: their points rise and their runs of wins go on or end as they win and lose,
// and the rivals' list tells the runs that the ranking does. Before a week has ended for her, last week's ranking is
// the week before her first visit as they played it, each for a whole week at her pace, not the sample's rows of this
// week; it moves no more as this week goes on.
TEST_F(StandInArenas, TheHousesProducersPlayOnAndLastWeekIsTheirWholeWeek)
{
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    const auto rows = [&](bool isLastWeek) {
        std::map<std::string, std::pair<int64_t, int>> told;
        const JsonValue page = Post("/api/pvp_ex/ranking", fmt::format(R"({{"is_last_week": {}}})", isLastWeek));
        int64_t above = std::numeric_limits<int64_t>::max();
        for (const JsonValue& row : page["ranking_players"].Items()) {
            EXPECT_LE(row["point"].Long(), above) << row["name"].String();
            above = row["point"].Long();
            if (row["player_id"].String().starts_with("rival-"))
                told[row["name"].String()] = {row["point"].Long(), row["combo_count"].Int()};
        }
        return told;
    };
    const auto thisWeek = rows(false);
    const auto lastWeek = rows(true);
    ASSERT_EQ(thisWeek.size(), 9u);
    ASSERT_EQ(lastWeek.size(), 9u);
    // The sample's day is Wednesday at noon: two days and seven hours into the week.
    for (const auto& [name, told] : thisWeek)
        EXPECT_EQ(lastWeek.at(name).first, static_cast<int64_t>(std::floor(told.first / (55.0 / 24) * 7))) << name;

    server.SetGameTime(StandIn::ApiServer::SampleGameTime().AddDays(1));
    const auto dayLater = rows(false);
    int runsMoved = 0;
    for (const auto& [name, told] : dayLater) {
        EXPECT_GT(told.first, thisWeek.at(name).first) << name;
        runsMoved += told.second != thisWeek.at(name).second ? 1 : 0;
    }
    EXPECT_GT(runsMoved, 0) << "a day of battles moves some run of wins";
    EXPECT_EQ(rows(true), lastWeek) << "last week is over";
    const JsonValue page = Post("/api/pvp_ex/", "{}");
    for (const JsonValue& rival : page["opponent_players"].Items()) {
        const auto& told = dayLater.at(rival["name"].String());
        EXPECT_EQ(std::pair(rival["point"].Long(), rival["combo_count"].Int()), told) << rival["name"].String();
    }
}

// Award Live's ranking runs on from the first place down to the last of the house's producers or her, each place held
// once, as Versus Live's does: she stands in it at her place with her points, and the places between the house's
// producers are the field's, whose points fall down the list between theirs. It did list nine producers at places 1,
// 2, 12, 19 … 38, and not her.
TEST_F(StandInArenas, TheExRankingRunsOnFromTheFirstPlaceAndListsHer)
{
    constexpr int NewWorld = 3;
    const std::string sampleName = server.Document("shared/player")["name"].String();
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    const auto expectItRunsOn = [&](int worldId, const std::string& name, bool isLastWeek) {
        SCOPED_TRACE(fmt::format("{}, last week {}", name, isLastWeek));
        const JsonValue page =
            Post("/api/pvp_ex/ranking", fmt::format(R"({{"is_last_week": {}}})", isLastWeek), worldId);
        const JsonValue::Array& rows = page["ranking_players"].Items();
        ASSERT_GE(rows.size(), 38u);
        std::set<std::string> players;
        int64_t above = std::numeric_limits<int64_t>::max();
        std::vector<int> ownPlaces;
        for (size_t at = 0; at < rows.size(); ++at) {
            const JsonValue& row = rows[at];
            EXPECT_EQ(row["ranking"].Int(), static_cast<int>(at) + 1);
            EXPECT_TRUE(players.insert(row["player_id"].String()).second) << row["player_id"].String();
            EXPECT_LE(row["point"].Long(), above) << row["name"].String();
            EXPECT_FALSE(row["name"].String().empty());
            above = row["point"].Long();
            if (row["name"].String() == name) {
                ownPlaces.push_back(row["ranking"].Int());
                EXPECT_EQ(row["point"], page["my_point"]);
            }
        }
        EXPECT_EQ(ownPlaces, page["my_ranking"].Int() > 0 ? std::vector{page["my_ranking"].Int()} : std::vector<int>{});
    };
    for (const bool isLastWeek : {false, true}) {
        expectItRunsOn(1, sampleName, isLastWeek);
        expectItRunsOn(NewWorld, "Hanako", isLastWeek);
    }

    const JsonValue rival = Post("/api/pvp_ex/", "{}", NewWorld)["opponent_players"].At(2);
    Post("/api/pvp_ex/battle",
         fmt::format(R"({{"target_player_id": "{}", "target_world_id": {}}})", rival["player_id"].String(),
                     rival["world_id"].Int()),
         NewWorld);
    expectItRunsOn(NewWorld, "Hanako", false);
}

// The Ex arena offers the rivals whose units stand nearest hers, as the other arena does: a new account meets the
// producers at the foot of its ranking, whom her unit can beat, and "New rivals" offers another three, one of whom she
// beats.
TEST_F(StandInArenas, TheExArenaOffersRivalsNearHerStrength)
{
    constexpr int NewWorld = 3;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = AwardLiveRank; });
    int64_t power = 0;
    const auto offered = [&] {
        std::vector<std::string> names;
        bool isOneBeaten = false;
        const JsonValue page = Post("/api/pvp_ex/", "{}", NewWorld);
        power = page["pvp_ex_player"]["attack_deck_total_battle_point"].Long();
        for (const JsonValue& rival : page["opponent_players"].Items()) {
            names.push_back(fmt::format("{} #{}", rival["name"].String(), rival["ranking"].Int()));
            isOneBeaten |= rival["deck_total_battle_point"].Long() <= power;
        }
        return std::pair{names, isOneBeaten};
    };
    using Names = std::vector<std::string>;
    const auto first = offered();
    EXPECT_EQ(first.first, (Names{"Tsukiko #34", "Wakaha #36", "Mei #38"})) << "the nearest to her " << power;
    EXPECT_TRUE(first.second);
    const auto again = offered();
    EXPECT_NE(again.first, first.first);
    EXPECT_TRUE(again.second);

    // Her first win earns 130 points, 30 and the 100 of the bonus member in her first unit: fewer than Mei's 180 at
    // #38, nearer Mei's than the foot's none, she rises from the foot to the field's place between them.
    const JsonValue page = Post("/api/pvp_ex/", "{}", NewWorld);
    for (const JsonValue& rival : page["opponent_players"].Items())
        if (rival["deck_total_battle_point"].Long() <= power) {
            const JsonValue won = Post("/api/pvp_ex/battle",
                                       fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                                   rival["player_id"].String(), rival["world_id"].Int()),
                                       NewWorld)["battle_result"];
            EXPECT_EQ(won["change_point"].Int(), 130);
            EXPECT_EQ(fmt::format("#{} » #{}", won["before_rank"].Int(), won["after_rank"].Int()), "#40 » #39");
            break;
        }
}

// A new account's Ex arena standing is her own: she has no place, no points and no run of wins until her first battle,
// which enters her at the foot of its ranking, below the house's producers; the arena's page, its ranking, her battle
// list and the battle list's line all tell the same standing, which her battles move. The sample player keeps his.
TEST_F(StandInArenas, ANewAccountEntersTheExArenaAtTheFootOfItsRanking)
{
    constexpr int NewWorld = 3;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = AwardLiveRank; });
    const auto standing = [&](int worldId) {
        const JsonValue player = Post("/api/pvp_ex/", "{}", worldId)["pvp_ex_player"];
        std::vector<std::string> told{
            fmt::format("{} {} {}", player["ranking"].Int(), player["point"].Int(), player["combo_count"].Int())};
        for (const char* path : {"/api/pvp_ex/ranking", "/api/pvp_ex/history"}) {
            const JsonValue page = Post(path, R"({"is_last_week": false})", worldId);
            told.push_back(fmt::format("{} {} {}", page["my_ranking"].Int(), page["my_point"].Int(),
                                       page["my_combo_count"].Int()));
        }
        told.push_back(std::to_string(Post("/api/battle_list/", "{}", worldId)["pvp_ex"]["ranking"].Int()));
        return told;
    };
    using Told = std::vector<std::string>;
    EXPECT_EQ(standing(NewWorld), (Told{"0 0 0", "0 0 0", "0 0 0", "0"})) << "no place before her first battle";
    EXPECT_EQ(standing(1), (Told{"24 780 2", "24 780 2", "24 780 2", "24"}));

    const JsonValue rival = Post("/api/pvp_ex/", "{}", NewWorld)["opponent_players"].At(2);
    const JsonValue fought = Post("/api/pvp_ex/battle",
                                  fmt::format(R"({{"target_player_id": "{}", "target_world_id": {}}})",
                                              rival["player_id"].String(), rival["world_id"].Int()),
                                  NewWorld)["battle_result"];
    ASSERT_EQ(fought["before_rank"].Int(), 40) << fought.ToJson();
    const Told after{
        fmt::format("{} {} {}", fought["after_rank"].Int(), fought["point"].Int(), fought["combo_count"].Int())};
    EXPECT_GT(fought["point"].Int(), 0);
    EXPECT_EQ(standing(NewWorld), (Told{after[0], after[0], after[0], std::to_string(fought["after_rank"].Int())}));
    EXPECT_EQ(standing(1)[0], "24 780 2") << "his standing is not hers";
}

// The Ex arena's challenges come back when its term begins, at five in the morning with the change of game day, and
// the count bought on the day, which the price tiers count, starts again: they came back nine hours after her first
// visit, at 21:00, while the purchase dialog tells that the price starts afresh each day. Every list tells one count.
TEST_F(StandInArenas, TheExArenasChallengesComeBackWhenItsTermBegins)
{
    const auto at = [&](int day, int hour, int minute) {
        server.SetGameTime({2030, 6, day, hour, minute, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        const JsonValue page = Post("/api/pvp_ex/", "{}");
        const JsonValue& challenge = page["pvp_ex_challenge"];
        const DateTimeOffset next = DateTimeOffset::Parse(challenge["next_challenge_count_reset_at"].String());
        return fmt::format("{} left, {} bought, {} by the list, next {}", challenge["remaining_challenge_count"].Int(),
                           challenge["recovered_challenge_count"].Int(),
                           Post("/api/battle_list/", "{}")["pvp_ex"]["challenge"]["remaining_challenge_count"].Int(),
                           next.ToString("dd HH:mm"));
    };
    ASSERT_EQ(at(5, 12, 0), "3 left, 0 bought, 3 by the list, next 06 05:00");
    ASSERT_FALSE(Post("/api/pvp_ex/challenge_count/recover", R"({"recover_quantity": 1})").Find("error_code"));
    for (int fought = 0; fought < 4; ++fought) {
        const JsonValue rival = Post("/api/pvp_ex/", "{}")["opponent_players"].At(0);
        ASSERT_FALSE(Post("/api/pvp_ex/battle", fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                                            rival["player_id"].String(), rival["world_id"].Int()))
                         .Find("error_code"));
    }
    EXPECT_EQ(at(5, 21, 30), "0 left, 1 bought, 0 by the list, next 06 05:00") << "nine hours on, the same day";
    EXPECT_EQ(at(6, 4, 59), "0 left, 1 bought, 0 by the list, next 06 05:00");
    EXPECT_EQ(at(6, 5, 0), "3 left, 0 bought, 3 by the list, next 07 05:00");
    EXPECT_EQ(at(9, 12, 0), "3 left, 0 bought, 3 by the list, next 10 05:00") << "however long she was away";
}

// The house's producers play the Ex arena through its week, and pass her when their points rise past hers; at
// Monday's change of day the week that ended becomes last week's ranking, with her place and points in it, and this
// week's points, hers and theirs, begin again: they never moved, and this week's points added up for ever.
TEST_F(StandInArenas, TheExArenasWeekTurns)
{
    // Each row's place and points, and hers, as "#place name points", best first.
    const auto ranking = [&](int day, int hour, bool isLastWeek, int minute = 0, int second = 0) {
        server.SetGameTime({2030, 6, day, hour, minute, second, StandIn::ApiServer::SampleGameTime().Offset()});
        const JsonValue page = Post("/api/pvp_ex/ranking", fmt::format(R"({{"is_last_week": {}}})", isLastWeek));
        std::map<int, std::string> rows{
            {page["my_ranking"].Int(), fmt::format("#{} me {}", page["my_ranking"].Int(), page["my_point"].Int())}};
        // The house's producers, beside whom the field fills the places between.
        for (const JsonValue& row : page["ranking_players"].Items())
            if (row["player_id"].String().starts_with("rival-"))
                rows.emplace(row["ranking"].Int(),
                             fmt::format("#{} {} {}", row["ranking"].Int(), row["name"].String(), row["point"].Int()));
        std::vector<std::string> told;
        for (const auto& [place, row] : rows)
            told.push_back(row);
        return told;
    };
    const auto points = [](const std::string& row) { return std::stoll(row.substr(row.rfind(' ') + 1)); };
    // Each row's points, as told, fall with its place, hers too.
    const auto isOrdered = [&](const std::vector<std::string>& told) {
        int64_t above = INT64_MAX;
        for (const std::string& row : told) {
            if (points(row) > above)
                return false;
            above = points(row);
        }
        return true;
    };
    using Told = std::vector<std::string>;
    const Told wednesday = ranking(5, 12, false);
    ASSERT_EQ(wednesday.size(), 10u) << fmt::format("{}", fmt::join(wednesday, ", "));
    EXPECT_EQ(wednesday.front(), "#1 Minato 1470");
    EXPECT_EQ(wednesday[3], "#19 Tomoe 930");
    EXPECT_EQ(wednesday[4], "#24 me 780");

    // A day on, the house has played: Minato has more points, and Haruki, who had 690, passed her.
    const Told thursday = ranking(6, 12, false);
    EXPECT_GT(points(thursday.front()), 1470) << thursday.front();
    EXPECT_TRUE(isOrdered(thursday)) << fmt::format("{}", fmt::join(thursday, ", "));
    EXPECT_EQ(std::ranges::count_if(thursday,
                                    [](const std::string& row) { return row.find(" me 780") != std::string::npos; }),
              1);
    EXPECT_EQ(Post("/api/pvp_ex/", "{}")["pvp_ex_player"]["ranking"].Int(),
              std::stoi(std::ranges::find_if(
                            thursday, [](const std::string& row) { return row.find(" me ") != std::string::npos; })
                            ->substr(1)))
        << "the arena's page tells the ranking's place";

    // Sunday night, the week's last hour, against Monday's change of day.
    const Told sunday = ranking(10, 4, false, 59, 59);
    EXPECT_TRUE(isOrdered(sunday)) << fmt::format("{}", fmt::join(sunday, ", "));
    const Told lastWeek = ranking(10, 5, true);
    EXPECT_EQ(lastWeek, sunday) << "last week is the week that ended, as it ended";
    const Told monday = ranking(10, 5, false);
    EXPECT_EQ(monday.back(), "#40 me 0") << "her points begin again, at the foot";
    EXPECT_EQ(monday.front(), "#1 Minato 0");
    const Told evening = ranking(10, 17, false);
    EXPECT_GT(points(evening.front()), 0);
    EXPECT_LT(points(evening.front()), points(lastWeek.front()));
    EXPECT_EQ(ranking(10, 17, true), lastWeek);
    const JsonValue page = Post("/api/pvp_ex/", "{}")["pvp_ex_player"];
    EXPECT_EQ(fmt::format("#{} {} run {}", page["ranking"].Int(), page["point"].Int(), page["combo_count"].Int()),
              "#40 0 run 0");
}

// The leading producers whose badges a session shows are the first three of last week's ranking, each at the place
// that it lists, in the sample's week and in the next: the badges named the house's third producer third, whom the
// ranking lists at #12.
TEST_F(StandInArenas, TheExArenasLeadingProducersAreLastWeeksFirstThree)
{
    const auto told = [&](int day) {
        server.SetGameTime({2030, 6, day, 12, 0, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        std::vector<std::string> badges, listed;
        const JsonValue tops = Post("/api/player/initialize", "{}")["pvp_ex_top_players"];
        for (const JsonValue& top : tops.Items())
            badges.push_back(fmt::format("#{} {}", top["ranking"].Int(), top["player_id"].String()));
        const JsonValue rows = Post("/api/pvp_ex/ranking", R"({"is_last_week": true})")["ranking_players"];
        for (const JsonValue& row : rows.Items())
            if (row["ranking"].Int() <= 3)
                listed.push_back(fmt::format("#{} {}", row["ranking"].Int(), row["player_id"].String()));
        EXPECT_EQ(badges, listed) << "on the " << day << "th";
        return badges;
    };
    const std::vector<std::string> sampleWeek = told(5);
    ASSERT_EQ(sampleWeek.size(), 3u);
    EXPECT_EQ(sampleWeek[0], "#1 rival-1");
    EXPECT_EQ(std::ranges::count(sampleWeek, std::string("#3 rival-3")), 0);
    told(11);
}

/// The Ex arena as the stand-in keeps it in a folder, across restarts.
class StandInExArenaKept : protected KeptStateFolder, public StandInArenas {
protected:
    StandInExArenaKept() { server.KeepStateIn(folder.Path()); }

    /// A battle against a rival that his 36,500 beats, from those that a visit or "New rivals" offers: his place and
    /// points after it, as its result tells them.
    std::string Win()
    {
        for (int visit = 0; visit < 20; ++visit) {
            const JsonValue offered = Post("/api/pvp_ex/", "{}")["opponent_players"];
            for (const JsonValue& rival : offered.Items()) {
                if (rival["deck_total_battle_point"].Long() > 36500)
                    continue;
                const JsonValue fought =
                    Post("/api/pvp_ex/battle", fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                                           rival["player_id"].String(), rival["world_id"].Int()));
                return fmt::format("#{} {} pt", fought["battle_result"]["after_rank"].Int(),
                                   fought["battle_result"]["point"].Int());
            }
        }
        return "no rival that he beats";
    }

    /// His place and points as the arena's page, the ranking and the battle list tell them, and where the ranking's
    /// rows do not read by their points, or a rival's place is not the ranking's.
    std::string Told()
    {
        const std::string ownId = server.Document("shared/player")["player_id"].String();
        const JsonValue page = Post("/api/pvp_ex/", "{}");
        const JsonValue ranking = Post("/api/pvp_ex/ranking", R"({"is_last_week": false})");
        std::string faults;
        std::map<std::string, int> places;
        int64_t above = std::numeric_limits<int64_t>::max();
        int ownRow = 0;
        for (const JsonValue& row : ranking["ranking_players"].Items()) {
            if (row["point"].Long() > above)
                faults +=
                    fmt::format(", #{} {} has {} pt", row["ranking"].Int(), row["name"].String(), row["point"].Long());
            above = row["point"].Long();
            places[row["player_id"].String()] = row["ranking"].Int();
            if (row["player_id"].String() == ownId)
                ownRow = row["ranking"].Int();
        }
        for (const JsonValue& rival : page["opponent_players"].Items())
            if (places[rival["player_id"].String()] != rival["ranking"].Int())
                faults += fmt::format(", rival {} at #{}", rival["name"].String(), rival["ranking"].Int());
        return fmt::format("page #{} {} pt, ranking #{} {} pt, row #{}, list #{}{}",
                           page["pvp_ex_player"]["ranking"].Int(), page["pvp_ex_player"]["point"].Int(),
                           ranking["my_ranking"].Int(), ranking["my_point"].Int(), ownRow,
                           Post("/api/battle_list/", "{}")["pvp_ex"]["ranking"].Int(), faults);
    }

    static std::string Agreed(const std::string& standing)
    {
        const auto place = standing.substr(1, standing.find(' ') - 1);
        const auto points = standing.substr(standing.find(' ') + 1);
        return fmt::format("page #{0} {1}, ranking #{0} {1}, row #{0}, list #{0}", place, points);
    }
};

// In a new week the house's producers start again from no points, and her place follows her points and theirs: a win
// that gives her more than they have takes her above them, and the arena's page, the ranking's list, her row in it, the
// battle list and her rivals tell the same places, which read by the points beside them, after a restart too and as
// the house's points rise past hers. A win moved her three places, while the house kept last week's places, so that
// she stood at #37 with 30 points below producers with 5 and 11.
TEST_F(StandInExArenaKept, InANewWeekThePlacesFollowThePoints)
{
    RefreshSession();
    ASSERT_EQ(Told(), Agreed("#24 780 pt")) << "the sample's Wednesday";
    server.SetGameTime({2030, 6, 10, 5, 10, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    ASSERT_EQ(Told(), Agreed("#40 0 pt")) << "the new week begins her at the foot";
    const std::string won = Win();
    EXPECT_EQ(won, "#1 30 pt") << "more points than any of the house's producers so early in the week";
    EXPECT_EQ(Told(), Agreed(won));
    const std::string again = Win();
    EXPECT_EQ(Told(), Agreed(again));

    server.Restart();
    RefreshSession();
    EXPECT_EQ(Told(), Agreed(again)) << "after a restart";

    // By the evening the house's producers have passed her: she stands among them as her points stand.
    server.SetGameTime({2030, 6, 10, 20, 0, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    const std::string evening = Told();
    const int place = std::stoi(evening.substr(6));
    EXPECT_GT(place, std::stoi(again.substr(1)));
    EXPECT_EQ(evening, Agreed(fmt::format("#{} {}", place, again.substr(again.find(' ') + 1))));
}

} // namespace
} // namespace Orvel
