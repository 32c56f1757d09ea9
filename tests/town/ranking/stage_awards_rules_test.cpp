/*
 * Checks how an order number is matched to an award row, how the resulting cells are sorted for
 * display and when a cell can be received. CreateCellModel picks the row, Setup takes the first
 * player from a record, and SortedCellModel arranges the cells by their state.
 */
#include "masterdata/produce/stage_awards.h"
#include "town/ranking/ranking_stage_awards.h"

#include <gtest/gtest.h>

namespace Orvel::Ranking {
namespace {

/// An award row: its interval, its range, its quantity (which tells rows apart), and the order below which its world
/// group gives no award.
struct Award final : IAchievementStage {
    // A start and end of 0 make a plain row without a range, and a lower limit of 0 excludes no
    // order from 0 up.
    Award(int interval, int quantity, int start = 0, int end = 0, int lowerLimit = 0)
        : interval(interval), quantity(quantity), start(start), end(end), lowerLimit(lowerLimit)
    {
    }
    ItemType GetItemType() const override { return ItemType::free_coin; }
    int GetItemId() const override { return 0; }
    int GetItemQuantity() const override { return quantity; }
    int GetIntervalNumber() const override { return interval; }
    int GetTargetStartOrder() const override { return start; }
    int GetTargetEndOrder() const override { return end; }
    bool IsIgnoreTargetOrder(int /*worldId*/, int order) const override { return order < lowerLimit; }

    int interval, quantity, start, end, lowerLimit;
};

/// The quantity of the award that the order gets, or 0 for none.
int Chosen(const std::vector<const IAchievementStage*>& awards, int order)
{
    // No award here has a quantity of 0, so a result of 0 can only mean that no row was chosen.
    const auto model = CreateCellModel(awards, order, 1);
    return model ? model->ItemQuantity : 0;
}

TEST(StageAwardsRules, AnOrderTakesTheLastQualifyingRowOfTheHighestInterval)
{
    const Award five(5, 50), ten(10, 100), tenAgain(10, 101), one(1, 10), ranged(10, 300, 30, 40), early(1, 7, 0, 2);
    const std::vector<const IAchievementStage*> awards{&five, &ten, &tenAgain, &one, &ranged, &early};
    // At 7 only interval 1 divides, and the early row's range has ended, so the plain row gives
    // 10. At 2 both interval-1 rows qualify and the early one stands later in the list, giving 7.
    // At 15 interval 5 beats interval 1.
    const struct {
        int order;
        int quantity;
    } cases[] = {
        {20, 101}, // both plain interval-10 rows qualify: the later one
        {30, 300}, // the ranged row ties at 10 and comes last
        {15, 50},  {7, 10}, {2, 7}, {3, 10},
    };
    for (const auto& [order, quantity] : cases)
        EXPECT_EQ(Chosen(awards, order), quantity) << "order " << order;

    const Award onlyTen(10, 100), onlyFive(5, 50);
    EXPECT_EQ(Chosen({&onlyTen, &onlyFive}, 7), 0) << "no interval divides it";
    // A remainder by 0 is undefined for integers, so this interval has to be handled apart from
    // the division. Order 0 still takes the row.
    const Award zero(0, 1);
    EXPECT_EQ(Chosen({&zero}, 3), 0) << "an interval of 0 divides nothing";
    EXPECT_EQ(Chosen({&zero}, 0), 1);
    const Award limited(1, 10, 0, 0, 5);
    EXPECT_EQ(Chosen({&limited}, 4), 0) << "below the world group's lower limit";
    EXPECT_EQ(Chosen({&limited}, 5), 10);
}

TEST(StageAwardsRules, ReceivableRowsComeFirstAndAllReceivedRunFromTheTop)
{
    const Award award(1, 10);
    const auto rows = [&](std::vector<std::pair<int, char>> states) {
        std::vector<RankingListStageAwardsCellModel> models;
        for (const auto& [order, state] : states) {
            RankingListStageAwardsCellModel model(award, order);
            // Both 'c' and 'r' get a first player, and only the received flag tells them apart.
            // '-' leaves the player null.
            if (state != '-')
                model.TopPlayer = New<StageAwardsPlayerRanking>();
            model.IsReceived = state == 'r';
            models.push_back(model);
        }
        return models;
    };
    const auto orders = [](const std::vector<RankingListStageAwardsCellModel>& models) {
        std::vector<int> shown;
        for (const auto& model : models)
            shown.push_back(model.Order);
        return shown;
    };
    // 'c' can be received, '-' has nobody yet, 'r' is received.
    auto some = rows({{1, 'r'}, {2, '-'}, {3, 'c'}, {4, 'r'}, {5, '-'}, {6, 'c'}});
    SortedCellModel(some);
    // Three groups, each in ascending order: receivable 3 and 6, unclaimed 2 and 5, received 1 and
    // 4.
    EXPECT_EQ(orders(some), (std::vector{3, 6, 2, 5, 1, 4}));

    auto all = rows({{2, 'r'}, {5, 'r'}, {1, 'r'}});
    SortedCellModel(all);
    // With every row received the order is descending, so 2, 5, 1 becomes 5, 2, 1.
    EXPECT_EQ(orders(all), (std::vector{5, 2, 1}));
}

TEST(StageAwardsRules, ARecordWithoutAPlayerIdHasNoFirstPlayer)
{
    StageAwardsStageAwards record;
    record.top_player = New<StageAwardsPlayerRanking>();
    RankingListStageAwardsCellModel model(Award(1, 10), 4);
    model.Setup(record);
    EXPECT_FALSE(model.TopPlayer) << "an absent record is read as one of defaults";
    EXPECT_FALSE(model.CanReceive());
    record.top_player->player_id = "rival-1";
    // Setup may run again on the same model: the second run fills in the player that the first one
    // left null.
    model.Setup(record);
    EXPECT_TRUE(model.CanReceive());
}

} // namespace
} // namespace Orvel::Ranking
