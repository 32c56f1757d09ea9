/*
 * Checks the arithmetic behind an event's results: the way to the next point reward, the split of
 * boss damage into gauge steps, the direction of a rank change and the value of a running count.
 * No view is opened; the tests call the models and functions directly with small inputs. Ladder
 * builds reward cells from pairs of a point and a got flag.
 */
#include "common/widgets/items/point_reward_cell.h"
#include "town/event/results/game_event_count_ups.h"
#include "town/event/results/game_event_guild_event_countup.h"
#include "town/event/results/game_event_live_result_ranking_event.h"
#include "town/event/results/game_event_result_rewards.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

// A cell with fixed answers. The got flag is not worked out from the point, so a test has to
// choose flags that fit the player's points.
class Rung final : public IPointRewardCellModel {
public:
    Rung(int point, bool isGot) : point(point), isGot(isGot) {}
    int Point() const override { return point; }
    std::vector<Ref<const IReward>> Rewards() const override { return {}; }
    bool IsClearOrGet() const override { return isGot; }
    Ref<const IReward> FeatureReward() const override { return nullptr; }

private:
    int point;
    bool isGot;
};

GameEventPointRewardModels Ladder(std::initializer_list<std::pair<int, bool>> rungs)
{
    GameEventPointRewardModels models;
    for (const auto& [point, isGot] : rungs)
        models.push_back(New<Rung>(point, isGot));
    return models;
}

TEST(EventNextReward, MeasuresTheWayFromTheLastRungGotToTheNext)
{
    const auto halfway = Ladder({{100, true}, {300, true}, {600, false}});
    const GameEventNextRewardModel model(halfway, 350);
    EXPECT_EQ(model.LastGotReward(), halfway[1]);
    EXPECT_EQ(model.NextReward(), halfway[2]);
    EXPECT_FALSE(model.IsGetAll());
    // 350 points lie between the rungs at 300 and 600: 600 - 350 = 250 remain, and 50 of the 300
    // between them, about 0.1667, are done.
    EXPECT_EQ(model.NextRestRequiredPoint(), 250);
    EXPECT_NEAR(model.NextRewardFillAmount(), 0.1667f, 1e-4f);

    // With no rung got yet, the way is measured from 0, so 50 of 100 points fill half.
    const GameEventNextRewardModel first(Ladder({{100, false}, {300, false}}), 50);
    EXPECT_FALSE(first.LastGotReward());
    EXPECT_EQ(first.NextRestRequiredPoint(), 50);
    EXPECT_FLOAT_EQ(first.NextRewardFillAmount(), 0.5f);

    // With all rungs got there is no next one. Rest and fill are 0, whatever the points beyond the
    // last rung.
    const GameEventNextRewardModel all(Ladder({{100, true}, {300, true}}), 900);
    EXPECT_TRUE(all.IsGetAll());
    EXPECT_EQ(all.NextRestRequiredPoint(), 0);
    EXPECT_EQ(all.NextRewardFillAmount(), 0);
}

TEST(GuildBossGauges, DrainOneAfterAnotherAndNeverMoreThanTheBossHas)
{
    const float full = 1.2f;
    // 100 damage empties one gauge. 85 on one gauge leaves 0.15 of it, and 250 on three empties
    // two and leaves the third at 0.5.
    const struct {
        int damage;
        int gauges;
        std::vector<GuildBossGaugeStep> steps;
    } cases[] = {
        {0, 1, {}},
        // A lone step lasts as long as a whole gauge.
        {85, 1, {{1, 0.15f, full, 0, 1}}},
        {100, 1, {{1, 0, full, 0, 1}}},
        {250, 3, {{1, 0, full, 0, 1}, {1, 0, full, 1, 2}, {1, 0.5f, 0.5f, 2, 3}}},
        {300, 3, {{1, 0, full, 0, 1}, {1, 0, full, 1, 2}, {1, 0, full, 2, 3}}},
        // An overkill empties the gauges there are.
        {150, 1, {{1, 0, full, 0, 1}}},
        {480, 3, {{1, 0, full, 0, 1}, {1, 0, full, 1, 2}, {1, 0, full, 2, 3}}},
    };
    for (const auto& [damage, gauges, steps] : cases)
        EXPECT_EQ(GuildBossGaugeSteps(damage, gauges, full), steps) << damage << " on " << gauges;
}

TEST(EventRankChanges, AreReadFromTheRankNumbers)
{
    using Diff = GameEventLiveResultRankingEvent::RankDiffType;
    using Parameter = GameEventLiveResultRankingEvent::GameEventRankingDiffParameter;
    // A smaller number is a better rank, so going from 12 to 8 is a rise.
    EXPECT_EQ(Parameter::GetRankDiff(12, 8), Diff::Up);
    EXPECT_EQ(Parameter::GetRankDiff(8, 12), Diff::Down);
    EXPECT_EQ(Parameter::GetRankDiff(8, 8), Diff::Stay);
}

TEST(EventCountUps, EndOnTheirTargetWhateverItsSize)
{
    // 1775 x 0.5 = 887.5, cut to 887.
    EXPECT_EQ(CountedPoint(1775, 0.5f), 887);
    // Single precision cannot hold 123456789 exactly, so a product worked out in float would miss
    // the target.
    EXPECT_EQ(CountedPoint(123'456'789, 1), 123'456'789);
    // This is more than 32 bits can hold, so the count needs a 64-bit type from start to end.
    EXPECT_EQ(CountedPoint(9'000'000'000'123, 1), 9'000'000'000'123);
    EXPECT_EQ(CountedPoint(0, 0.3f), 0);
}

} // namespace
} // namespace Orvel
