/*
 * Checks the rules for box lunches: the order in which a screen lists them, how many a bulk use
 * takes and how many a purchase allows. OrderedBoxLunches sorts the table by a chosen priority
 * column, and PickBulkUse walks the resulting rows in that order, asking a callback how many of
 * each are held. Its pick points back into those rows by position. No player is signed in: the
 * lunches come from a small table and the amounts from the cases.
 */
#include "base/containers/collections.h"
#include "masterdata/tables/items/backstage.h"
#include "tests/support/master_data.h"
#include "town/backstage/backstage_rules.h"

#include <gtest/gtest.h>

#include <map>

namespace Orvel::Backstage {
namespace {

/// Five box lunches, listed out of their management order: 6, 5 and 2 points, another 2 ranked after it, and 0.
void LoadLunches()
{
    // Lunches 1 and 4 share their points and their ManagementPriority, which makes the tie.
    // TopPriority ranks the rows differently, so sorting by the wrong column would show.
    LoadSampleMasterData(R"(
        [BackstageBoxLunch]
        Id | ConsumableItemId>ConsumableItem | NeedsItemType | NeedsItemQuantity | RecoveryGaugePoint | StatusUpRate | OpenVipLevel | TopPriority | ManagementPriority
        1  | 1                               | money         | 100               | 2                  | 0            | 0            | 1           | 3
        2  | 2                               | coin          | 10                | 6                  | 0            | 0            | 5           | 5
        3  | 3                               | money         | 100               | 5                  | 0            | 0            | 3           | 4
        4  | 4                               | money         | 100               | 2                  | 0            | 0            | 2           | 3
        5  | 5                               | money         | 100               | 0                  | 0            | 0            | 4           | 1
    )");
}

/// Each pick as "lunch id x quantity", in pick order.
std::vector<std::string> Picked(const Rows<BackstageBoxLunchData>& rows, const BulkPick& pick)
{
    std::vector<std::string> shown;
    // A candidate is an index into rows and not a lunch id, and useItems runs parallel to
    // candidates. So rows has to be the same list that the pick was made from.
    for (size_t n = 0; n < pick.candidates.size(); ++n)
        shown.push_back(fmt::format("{}x{}", rows[pick.candidates[n]]->Id, pick.useItems[n]->quantity));
    return shown;
}

TEST(BackstageRules, LunchesAreRankedByEachScreensPriorityWithTiesInTableOrder)
{
    LoadLunches();
    // The higher number comes first: priorities 5, 4, 3, 3, 1 give lunches 2, 3, 1, 4, 5.
    EXPECT_EQ(Select(OrderedBoxLunches(&BackstageBoxLunchData::ManagementPriority, 10), &BackstageBoxLunchData::Id),
              (std::vector<int>{2, 3, 1, 4, 5}));
    // TopPriority 5, 4, 3 gives lunches 2, 5, 3, and the limit of 3 cuts off lunches 4 and 1.
    EXPECT_EQ(Select(OrderedBoxLunches(&BackstageBoxLunchData::TopPriority, 3), &BackstageBoxLunchData::Id),
              (std::vector<int>{2, 5, 3}))
        << "at most as many as there are places";
}

TEST(BackstageRules, TheBulkPickFillsTheSpaceWithoutEverSpilling)
{
    LoadLunches();
    const Rows<BackstageBoxLunchData> rows = OrderedBoxLunches(&BackstageBoxLunchData::ManagementPriority, 10);
    // Each lunch in turn takes as many as are owned and still fit whole. With 10 free, lunch 2
    // takes 6 and leaves 4, lunch 3 needs 5 and gets none, and two of lunch 1 fill the last 4. An
    // owned lunch that does not fit stays a candidate with quantity 0, while one that is not owned
    // is no candidate at all.
    const struct {
        const char* what;
        int64_t space;
        std::map<int, int64_t> owned;
        std::vector<std::string> picked;
        int64_t recovery;
    } cases[] = {
        {"largest first, then what fits", 10, {{2, 1}, {3, 3}, {1, 5}}, {"2x1", "3x0", "1x2"}, 10},
        {"the rest stays free", 9, {{3, 3}}, {"3x1"}, 5},
        {"no more than is owned", 30, {{3, 2}, {1, 1}}, {"3x2", "1x1"}, 12},
        {"equal points keep the ranking", 4, {{1, 1}, {4, 5}}, {"1x1", "4x1"}, 4},
        {"a full gauge takes none", 0, {{2, 1}, {1, 1}}, {"2x0", "1x0"}, 0},
        {"no points, no division", 10, {{5, 2}}, {"5x0"}, 0},
        {"nothing owned", 10, {}, {}, 0},
    };
    for (const auto& [what, space, owned, picked, recovery] : cases) {
        SCOPED_TRACE(what);
        const BulkPick pick = PickBulkUse(rows, space, [&](const BackstageBoxLunchData& row) {
            // The map is const here, which rules out operator[]. A lunch missing from it counts as
            // 0 held.
            const auto held = owned.find(row.Id);
            return held == owned.end() ? int64_t{0} : held->second;
        });
        EXPECT_EQ(Picked(rows, pick), picked);
        // recoveryCount adds up points and not lunches: 3x2 and 1x1 give 2 * 5 + 1 * 2 = 12.
        EXPECT_EQ(pick.recoveryCount, recovery);
        for (const Ref<ItemEntity>& item : pick.useItems)
            EXPECT_EQ(item->ItemType(), ItemType::consumable_item);
    }
}

TEST(BackstageRules, APurchaseIsCappedByTheWalletAndTheLimit)
{
    // The result is the possession divided by the price, rounded down and cut to the cap: 49 at 50
    // buys 0, and 100,000 at 50 would buy 2,000 but stops at 99. A price of 0 gives 0 and not the
    // whole cap.
    const struct {
        int64_t possession;
        int price, cap, max;
    } cases[] = {{150, 50, 99, 3}, {50, 50, 99, 1}, {49, 50, 99, 0}, {100000, 50, 99, 99}, {10, 0, 99, 0}};
    for (const auto& [possession, price, cap, max] : cases)
        EXPECT_EQ(MaxPurchaseCount(possession, price, cap), max) << possession << " at " << price;
}

} // namespace
} // namespace Orvel::Backstage
