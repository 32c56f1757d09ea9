#include "base/time/date_time.h"
#include "tests/support/session_flow.h"

#include <cmath>

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// A produce live brings what its stage is worth, as the schedule tells it: the middle of the stage's range of
/// experience and gold, and its figures an hour follow.
class StandInProduceGains : public SessionFlow {
protected:
    StandInProduceGains() { RefreshSession(); }

    JsonValue StartAt(int stageId)
    {
        return Post("/api/produce/stage/start",
                    fmt::format(R"({{"is_stage_changed": true, "changed_stage_id": {}}})", stageId));
    }
};

TEST_F(StandInProduceGains, ALiveBringsItsStagesAverageAndTheHourlyFiguresFollow)
{
    struct Case {
        int stageId, exp, money;
    };
    // Stage 7 ranges over 36-54 experience and 180-270 gold, stage 9 over 44-66 and 220-330, stage 20 88-132 and
    // 440-660.
    for (const Case& stage : {Case{7, 45, 225}, Case{9, 55, 275}, Case{20, 110, 550}}) {
        const JsonValue start = StartAt(stage.stageId);
        const JsonValue& figures = start["start_result"]["stage_statistics"];
        const int64_t livesAnHour = figures["battle_count_per_hour"].Long();
        EXPECT_EQ(figures["gained_exp_per_hour"].Long(), stage.exp * livesAnHour) << stage.stageId;
        EXPECT_EQ(figures["gained_money_per_hour"].Long(), stage.money * livesAnHour);

        const JsonValue end = Post("/api/produce/stage/end", "{}");
        const JsonValue& reward = end["reward"];
        EXPECT_EQ(reward["after_exp"].Long() - reward["before_exp"].Long(), stage.exp) << stage.stageId;
        EXPECT_EQ(reward["after_money"].Long() - reward["before_money"].Long(), stage.money);
        EXPECT_EQ(end["stage_statistics"]["gained_money_per_hour"].Long(), stage.money * livesAnHour);
    }
}

TEST_F(StandInProduceGains, ARivalBringsItsOwnStagesGainsAndABulkThoseOfTheStagePlayed)
{
    StartAt(7);
    const JsonValue rival = Post("/api/produce/boss/skip", R"({"challenge_count": 2, "stage_id": 9})");
    EXPECT_EQ(rival["reward"]["after_money"].Long() - rival["reward"]["before_money"].Long(), 2 * 275);

    const JsonValue bulk = Post("/api/produce/stage/bulk_battle", R"({"payment_type": 3})")["batch_battle_result"];
    EXPECT_EQ(bulk["gained_exp"].Long(), bulk["battle_count"].Long() * 45);
    EXPECT_EQ(bulk["after_money"].Long() - bulk["before_money"].Long(), bulk["gained_money"].Long());
}

// The figures are those of her lives at the stage that she produces: each start is one, won as its battle is, and
// lasting from its start to the next one's; a change of stage starts them afresh; a bulk run plays as they went.
TEST_F(StandInProduceGains, TheStagesFiguresFollowTheLivesSheHasPlayedThere)
{
    const auto secondsOf = [](const JsonValue& start) {
        const JsonValue& result = start["start_result"];
        return (DateTimeOffset::Parse(result["scheduled_end_time"].String()) -
                DateTimeOffset::Parse(result["started_at"].String()))
            .TotalSeconds();
    };
    const JsonValue first = StartAt(9);
    const double one = secondsOf(first);
    const JsonValue& figures = first["start_result"]["stage_statistics"];
    EXPECT_EQ(figures["win_rate"].Double(), 1.0);
    EXPECT_EQ(figures["average_battle_seconds"].Long(), std::llround(one));
    EXPECT_EQ(figures["battle_count_per_hour"].Long(), static_cast<int64_t>(3600 / one));

    Post("/api/produce/stage/end", "{}");
    const JsonValue second = StartAt(9);
    const double two = secondsOf(second);
    const JsonValue& after = second["start_result"]["stage_statistics"];
    EXPECT_EQ(after["average_battle_seconds"].Long(), std::llround((one + two) / 2));
    EXPECT_EQ(after["battle_count_per_hour"].Long(), static_cast<int64_t>(3600 * 2 / (one + two)));
    EXPECT_EQ(after["gained_exp_per_hour"].Long(), 55 * after["battle_count_per_hour"].Long());

    StartAt(20);
    const JsonValue again = StartAt(9);
    EXPECT_EQ(again["start_result"]["stage_statistics"]["average_battle_seconds"].Long(),
              std::llround(secondsOf(again)))
        << "afresh";

    const JsonValue now = Post("/api/produce/stage/end", "{}")["stage_statistics"];
    const JsonValue bulk = Post("/api/produce/stage/bulk_battle", R"({"payment_type": 3})")["batch_battle_result"];
    EXPECT_EQ(bulk["win_rate"].Double(), now["win_rate"].Double());
    EXPECT_EQ(bulk["average_battle_seconds"], now["average_battle_seconds"]);
    EXPECT_EQ(bulk["total_seconds"].Long(), bulk["average_battle_seconds"].Long() * bulk["battle_count"].Long());
}

TEST_F(StandInProduceGains, TheRankThatTheEarnedExpReachesIsTheOneTheNextLiveNames)
{
    StartAt(7);
    // Rank 13 takes 10,660 EXP in all; a live at stage 7 brings 45.
    server.EditDocument("shared/player", [](JsonValue& player) { player["exp"] = 10'650; });
    Post("/api/produce/stage/end", "{}");
    EXPECT_EQ(server.Document("shared/player")["rank"].Int(), 13);
    const JsonValue next = StartAt(7)["start_result"]["realtime_battle_result"];
    EXPECT_EQ(next["attack_player_rank"].Int(), 13);
}

} // namespace
} // namespace Orvel
