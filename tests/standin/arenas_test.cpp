#include "tests/support/session_flow.h"

#include <set>

namespace Orvel {
namespace {

/// The arena as the stand-in keeps it.
class StandInArenas : public SessionFlow {
protected:
    StandInArenas() { RefreshSession(); }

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
};

TEST_F(StandInArenas, ABeatenRivalTakesThePlaceThatThePlayerLeft)
{
    using List = std::vector<std::pair<std::string, int>>;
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
    const auto below = std::ranges::find(ranking, std::pair<std::string, int>{"rival-9", 141});
    ASSERT_NE(below, ranking.begin());
    EXPECT_EQ(*std::prev(below), (std::pair<std::string, int>{"rival-5", 128})) << "above the one below her";

    // Beating her again from above moves nobody.
    Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":128,"target_world_id":1})");
    EXPECT_EQ(OwnRanking(), 124);
    EXPECT_EQ(Rankings("/api/pvp/opponent", "opponent_players").back(), (std::pair<std::string, int>{"rival-5", 128}));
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

} // namespace
} // namespace Orvel
