#include "base/json/json.h"
#include "tests/support/opened_skills.h"
#include "tests/support/session_flow.h"
#include "tools/standin/api_server.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

class StandInOpponentSkills : public SessionFlow {
protected:
    static constexpr int NewWorld = 3;

    StandInOpponentSkills()
    {
        server.SetGameTime(StandIn::ApiServer::SampleGameTime());
        RefreshSession();
    }

    /// Every skill of the defending deck, whose units the stand-in makes without records of their own, stands at the
    /// level and the SP of its first level row, and every skill that one of them uses in the log spends that SP.
    /// Answers how many they used.
    static int ExpectDefendersSpendTheirLevelsSp(const JsonValue& battle)
    {
        const JsonValue& defenders = battle["defense_unit_deck"];
        for (const char* line : {"forward_units", "reserve_units"})
            for (const JsonValue& unit : defenders[line].Items())
                ExpectAtTheirFirstLevels(unit);
        const SkillCosts costs = CostsOf(defenders);
        EXPECT_FALSE(costs.empty()) << defenders.ToJson();
        return ExpectEveryUseSpendsItsCost(battle, costs);
    }
};

// The computer's opponents of a live stage, and an arena rival's centre, whom no record tells of, spend for each skill
// what the skill table's level row asks, as every other unit does, not one figure for all.
TEST_F(StandInOpponentSkills, EveryOpponentsSkillSpendsTheSpOfItsLevel)
{
    int used = 0;
    {
        SCOPED_TRACE("an arena rival");
        const JsonValue fought =
            Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})");
        ASSERT_TRUE(fought["is_battle_executed"].Bool()) << fought.ToJson();
        used += ExpectDefendersSpendTheirLevelsSp(fought["battle_result"]["realtime_battle_result"]);
    }
    {
        SCOPED_TRACE("a live stage's computer opponents");
        ASSERT_FALSE(Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 101})", NewWorld)["error_code"]
                         .IsString());
        Post("/api/player/initialize", "{}", NewWorld);
        const JsonValue start =
            Post("/api/produce/stage/start", R"({"is_stage_changed": false, "changed_stage_id": 1})", NewWorld);
        used += ExpectDefendersSpendTheirLevelsSp(start["start_result"]["realtime_battle_result"]);
    }
    EXPECT_GT(used, 0) << "the opponents used no skill";
}

} // namespace
} // namespace Orvel
