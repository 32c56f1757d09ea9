/*
 * Checks the lesson models: drawing a result for each stone used, turning points into star levels,
 * spending a batch of stones and listing what a breakthrough costs. Draws can be repeated, because
 * an execution model starts from a given seed, and the tests predict them with a second generator
 * running from the same seed. A batch changes the unit and the stone models handed to it, so the
 * tests read those objects again after the call. The breakthrough test stands apart, with its own
 * tables and held items.
 */
#include "town/member/lesson/lesson_models.h"

#include "masterdata/units/unit.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/unit_growth.h"
#include "network/entities/player/player_collections.h"
#include "network/entity_repository.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

#include <gtest/gtest.h>

namespace Orvel::Lesson {
namespace {

using testing::ElementsAre;
using Seed = Xorshift::Seed;

/// Member 201 of lesson group 1, whose avatar may break through twice: stars 0 to 2 at breakthrough 0 (100 points
/// apart), 2 to 4 at breakthrough 1 and 2. Stones 31 to 34 give 10, 50, 200 and 1,000 points; the weights 70, 25 and 5
/// multiply them by 1, 2 and 5.
constexpr std::string_view Tables = R"(
    [SubUnit]
    Id  | UnitType | LessonGroupId
    201 | strength | 1
    [AvatarRaritySetting]
    Rarity | MaxBreakthroughCount
    ssr    | 2
    [SubUnitAvatar]
    Id   | Rarity | WearableSubUnitId
    2011 | ssr    | 201
    [Lesson]
    Id | LessonGroupId | Breakthrough | StarLevel | TotalLessonPoint
    1  | 1 | 0 | 0 | 0
    2  | 1 | 0 | 1 | 100
    3  | 1 | 0 | 2 | 200
    4  | 1 | 1 | 2 | 200
    5  | 1 | 1 | 3 | 300
    6  | 1 | 1 | 4 | 400
    7  | 1 | 2 | 4 | 400
    9  | 2 | 0 | 9 | 0
    [LessonItem]
    Id | LessonConsumableItemId | EffectValue
    1  | 31 | 10
    2  | 32 | 50
    3  | 33 | 200
    4  | 34 | 1000
    [LessonSuccess]
    Id | SuccessType         | Weight | UpRate
    1  | success             | 70     | 1
    2  | great_success       | 25     | 2
    3  | ultra_great_success | 5      | 5
)";

class LessonModels : public testing::Test {
protected:
    void SetUp() override { LoadMasterData(Tables); }

    // Stones share this default seed unless a test passes its own, so the results are the same in
    // each run.
    static UnitLessonSeed SeedFor(int itemId, const Seed& words = {88675123, 123456789, 362436069, 521288629})
    {
        return UnitLessonSeed{itemId, {words.begin(), words.end()}};
    }
};

TEST_F(LessonModels, TheSuccessDrawIsTheFirstRowWhoseRunningWeightExceedsIt)
{
    for (uint32_t word = 1; word <= 60; ++word) {
        const Seed seed{word, 5, 6, 7};
        Xorshift shadow(seed);
        // The shadow generator predicts the model's draw, which holds only as long as a lesson
        // takes a single number from this range.
        const int draw = shadow.Range(1, 100);
        LessonExecutionModel model(SeedFor(32, seed));
        const std::optional<LessonResultModel> result = model.Lesson();
        ASSERT_TRUE(result);
        // The running weights are 70, 95 and 100, and a row wins only if its sum is greater than
        // the draw. So 69 is still a plain success, 70 moves on to the second row because 70 does
        // not exceed 70, and from 95 the third row makes a 50 stone worth 250.
        const int up = draw <= 69 ? 1 : draw <= 94 ? 2 : 5;
        EXPECT_EQ(result->AddLessonPoint, 50 * up) << "draw " << draw;
    }
}

TEST_F(LessonModels, AReportHoldsTheUsesTheirPointsAndTheStateAfterTheLastDraw)
{
    const Seed seed{88675123, 123456789, 362436069, 521288629};
    LessonExecutionModel model(SeedFor(31, seed));
    int points = 0;
    for (int use = 0; use < 3; ++use)
        points += model.Lesson()->AddLessonPoint;
    const LessonInfoModel& info = model.GetLessonInfo();
    EXPECT_EQ(info.ItemId, 31);
    EXPECT_EQ(info.ExecutionCount, 3);
    EXPECT_EQ(info.AddLessonPoint, points);
    // A model that drew more than once a use, or that reported the seed it started with, would not
    // match this generator after three steps.
    Xorshift shadow(seed);
    for (int draw = 0; draw < 3; ++draw)
        shadow.Next();
    EXPECT_EQ(info.Seed, shadow.GetSeed()) << "one draw a use";
    EXPECT_EQ(&model.GetLessonInfo(), &info) << "the same record each time";
}

TEST_F(LessonModels, StarLevelsFollowThePointsWithinTheBreakthrough)
{
    // At breakthrough 0 the rows stand at 0, 100 and 200 points, so 150 points give star 1 with 50
    // points beyond its row, and the row at 200 comes next. Lesson row 9 is of another group and
    // must stay out, or star 9 would be on offer at 0 points.
    LessonPlayerSubUnit unit(201, 2011, 0, 150);
    EXPECT_EQ(unit.Mode(), DisplayMode::Lesson);
    EXPECT_EQ(unit.StarLevel(), 1);
    EXPECT_EQ(unit.LessonPoint(), 50);
    EXPECT_EQ(unit.MaxBreakthrough(), 2);
    EXPECT_EQ(unit.GetNextLessonData()->Id, 3);
    // 150 and 300 make 450, past every row of the table, yet the star level stops at 2 because
    // only the rows of breakthrough 0 count.
    EXPECT_TRUE(unit.AddLessonPoint(300)) << "two levels at once count as one rise";
    EXPECT_EQ(unit.StarLevel(), 2) << "the highest row of the breakthrough";
    EXPECT_TRUE(unit.IsMaxStarLevel());
    EXPECT_EQ(unit.Mode(), DisplayMode::Breakthrough) << "her star level is full but a breakthrough remains";
    EXPECT_EQ(unit.GetNextLessonData()->Id, 4) << "the same star level a breakthrough on";

    // Breakthrough 2 has a single row, star 4 at 400 points, and is the highest that an ssr avatar
    // reaches, so no row follows.
    LessonPlayerSubUnit top(201, 2011, 2, 400);
    EXPECT_TRUE(top.IsMaxBreakthrough());
    EXPECT_EQ(top.Mode(), DisplayMode::MaxBreakthrough);
    EXPECT_FALSE(top.GetNextLessonData());
}

TEST_F(LessonModels, TheBatchOrderStartsAtThePriorityStone)
{
    // All four stones are in the vector before the lambda below takes references to them, so no
    // later growth moves them.
    std::vector<LessonExecutionModel> stones;
    for (const int id : {34, 33, 32, 31})
        stones.emplace_back(SeedFor(id));
    // Builds one entry for each id in the order given and returns the effect values after sorting,
    // which tell the stones apart: 33 shows as 200, 32 as 50.
    const auto order = [&](int priority, std::vector<int> ids) {
        std::vector<LessonBatchExecutionModel> models;
        for (const int id : ids)
            for (LessonExecutionModel& stone : stones)
                if (stone.LessonItem->LessonConsumableItemId == id)
                    models.emplace_back(stone, 1);
        std::vector<int> sorted;
        for (const LessonBatchExecutionModel& model : SortModels(priority, models))
            sorted.push_back(model.EffectValue());
        return sorted;
    };
    // From stone 33 the order runs on to the smaller ones, and the 1,000 stone that stood before
    // it moves to the end. An unmatched priority leaves the order as it was.
    EXPECT_THAT(order(33, {34, 33, 32, 31}), ElementsAre(200, 50, 10, 1000));
    EXPECT_THAT(order(99, {34, 33, 32, 31}), ElementsAre(1000, 200, 50, 10)) << "a priority with no seed";
}

TEST_F(LessonModels, ABatchSpendsWhatFitsAndStopsAtItsTarget)
{
    // 150 of 200 points to the next star: the 200 stone is out, so the 50 stone fits and is used until it is reached.
    LessonPlayerSubUnit unit(201, 2011, 0, 150);
    LessonExecutionModel large(SeedFor(33));
    LessonExecutionModel medium(SeedFor(32));
    LessonExecutionModel small(SeedFor(31));
    // The pairs are an item id and the number held. One 50 stone is enough even at the lowest
    // rate, as 150 + 50 reaches the 200 points of star 2. In the LessonBatch calls of these tests
    // the last argument equals the unit's star level before the batch.
    const std::optional<LessonBatchResultModel> result =
        LessonBatch(unit, {&large, &medium, &small}, {{33, 0}, {32, 5}, {31, 9}}, true, 33, 1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->BeforeStarLevel, 1);
    EXPECT_EQ(result->AfterStarLevel, 2);
    EXPECT_EQ(unit.StarLevel(), 2);
    ASSERT_FALSE(result->ResultItems.empty());
    EXPECT_EQ(result->ResultItems.front().ItemId, 32);
    EXPECT_EQ(medium.GetLessonInfo().ExecutionCount, result->ResultItems.front().ExecutionCount);
    EXPECT_EQ(large.GetLessonInfo().ExecutionCount, 0);

    // With only 10 points to go and nothing that small but the 10 stone, it is spent one use a pass.
    LessonPlayerSubUnit near(201, 2011, 0, 195);
    LessonExecutionModel tens(SeedFor(31));
    LessonExecutionModel fifties(SeedFor(32));
    // From 195 points 5 are missing to reach 200. Stone 32 has the priority but is passed over for
    // the 10 stone, which also gives more than is needed but is the smallest at hand.
    const auto batch = LessonBatch(near, {&fifties, &tens}, {{31, 3}, {32, 3}}, true, 32, 1);
    EXPECT_EQ(batch->ResultItems.front().ItemId, 31);
    EXPECT_EQ(tens.GetLessonInfo().ExecutionCount, 1) << "one use covers the last 5 points";

    // A unit at its last star level and breakthrough gets no result at all, which is different
    // from a result with 0 points.
    LessonPlayerSubUnit top(201, 2011, 2, 400);
    EXPECT_FALSE(LessonBatch(top, {&tens}, {{31, 3}}, true, 31, 4)) << "nothing to aim for";
}

TEST_F(LessonModels, AUseWithNoResultEndsTheBatch)
{
    // Cuts the table text off before the success rows, so a lesson has nothing to draw from while
    // stones and star levels are still there.
    LoadMasterData(std::string(Tables.substr(0, Tables.find("[LessonSuccess]"))));
    LessonPlayerSubUnit unit(201, 2011, 0, 0);
    LessonExecutionModel stone(SeedFor(31));
    ExpectedErrors noRows("LessonSuccess rows");
    // Five stones are held, but the first use gives no result and the batch ends there. It still
    // returns a result, with a total of 0.
    const auto result = LessonBatch(unit, {&stone}, {{31, 5}}, true, 31, 0);
    EXPECT_EQ(result->TotalLessonPoint, 0);
    EXPECT_EQ(noRows.Count(), 1u) << "once, not once for each of the five stones";
}

TEST(LessonBreakthroughItems, HerOwnItemStandsInForTheGenericOneAsFarAsSheHasIt)
{
    LoadMasterData(R"(
        [SubUnit]
        Id  | UnitType | ResourceGroupId | PriorBreakthroughItemId | PriorTargetBreakthroughItemId
        201 | strength | 1               | 71                      | 5
        [ConsumableItem]
        Id | Name
        5  | Prism Shard
        71 | Aoi's Shard
        [BreakthroughResource]
        Id | ResourceGroupId | Breakthrough | ResourceItemType | ResourceItemId | ResourceItemQuantity
        11 | 1 | 1 | money           | 0 | 5000
        12 | 1 | 1 | consumable_item | 5 | 10
    )");
    // Replaces the held items with 20 generic shards and the given number of her own, then returns
    // the item id and amount of each cost line. The money line has item id 0.
    const auto holding = [](int own) {
        const auto item = [](int id, int quantity) {
            return New<ItemPlayerConsumableItem>(ItemPlayerConsumableItem{id, quantity});
        };
        EntityRepository::Set(New<ConsumableItemEntity>(std::vector{item(5, 20), item(71, own)}));
        std::vector<std::pair<int, int>> lines;
        const auto list = GetBreakthroughItems(*Table<SubUnitData>().FirstOrDefault(201), 1, "Her own shard");
        for (const LessonBreakthroughItemModel& line : *list)
            lines.emplace_back(line.ItemId, line.Consumption);
        return lines;
    };
    using Lines = std::vector<std::pair<int, int>>;
    // The breakthrough costs 10 shards. With 4 of her own the generic item covers the other 6,
    // with 12 only 10 are taken, and with none her line is left out.
    EXPECT_EQ(holding(4), (Lines{{0, 5000}, {5, 6}, {71, 4}}));
    EXPECT_EQ(holding(12), (Lines{{0, 5000}, {71, 10}})) << "no generic line once hers cover it all";
    EXPECT_EQ(holding(0), (Lines{{0, 5000}, {5, 10}}));
    // The table has no resource rows for breakthrough 2, so there is no list, not an empty one.
    EXPECT_FALSE(GetBreakthroughItems(*Table<SubUnitData>().FirstOrDefault(201), 2, "")) << "no money line";
    // The items were put in the shared repository and this test has no fixture to remove them, so
    // they would otherwise stay for later tests.
    EntityRepository::ClearAll();
}

} // namespace
} // namespace Orvel::Lesson
