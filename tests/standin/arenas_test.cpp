#include "tests/support/session_flow.h"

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
};

TEST_F(StandInArenas, ABeatenRivalTakesThePlaceThatThePlayerLeft)
{
    using List = std::vector<std::pair<std::string, int>>;
    ASSERT_EQ(Rankings("/api/pvp/opponent", "opponent_players"),
              (List{{"rival-3", 96}, {"rival-4", 110}, {"rival-5", 124}}));
    ASSERT_EQ(Post("/api/pvp/", "{}")["pvp_player"]["ranking"].Int(), 128);

    const JsonValue fought =
        Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})");
    ASSERT_TRUE(fought["is_battle_executed"].Bool());
    EXPECT_EQ(fought["ranking_change"]["after_attacker_ranking"].Int(), 124);
    EXPECT_EQ(fought["opponent_players"].At(2)["ranking"].Int(), 128) << "the battle's own answer lists her lower";

    EXPECT_EQ(Post("/api/pvp/", "{}")["pvp_player"]["ranking"].Int(), 124);
    EXPECT_EQ(Rankings("/api/pvp/opponent", "opponent_players"),
              (List{{"rival-3", 96}, {"rival-4", 110}, {"rival-5", 128}}));
    const List ranking = Rankings("/api/pvp/ranking", "ranking_players");
    ASSERT_FALSE(ranking.empty());
    EXPECT_EQ(ranking.back(), (std::pair<std::string, int>{"rival-5", 128}));

    // Beating her again from above moves nobody.
    Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":128,"target_world_id":1})");
    EXPECT_EQ(Post("/api/pvp/", "{}")["pvp_player"]["ranking"].Int(), 124);
    EXPECT_EQ(Rankings("/api/pvp/opponent", "opponent_players").back(), (std::pair<std::string, int>{"rival-5", 128}));
}

} // namespace
} // namespace Orvel
