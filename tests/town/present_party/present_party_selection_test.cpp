/*
 * Checks the arithmetic behind giving presents, without any scene: how far a moved slider is cut
 * back, and how an automatic choice spreads over the presents held. Both aim at the points of the
 * highest rank and stop once it is reached. They count whole presents, so the sum may pass the
 * rank by less than one present's worth.
 */
#include "base/containers/collections.h"
#include "town/present_party/present_party_selection.h"

#include <gmock/gmock.h>

namespace Orvel::PresentParty {
namespace {

using testing::ElementsAre;

TEST(PresentPartySliderModification, TheMovedSliderStopsAtTheFewestPresentsThatReachTheHighestRank)
{
    const struct {
        // The sum covers the points of every slider, the moved one included: in the fourth case 65
        // less 3 × 15 leaves 20 from the others. The expected sum counts the same way.
        int max, current, unit, quantity, sum;
        int expectedQuantity, expectedSum;
    } cases[] = {
        {100, 80, 15, 3, 45, 2, 30},  // 125 is two presents past 100; 110 is less than one
        {100, 80, 15, 1, 15, 1, 15},  // 95 does not reach it
        {300, 290, 15, 3, 45, 1, 15}, // 305
        {100, 80, 15, 3, 65, 0, 20},  // another slider's 20 points reach 100 alone
        {100, 100, 15, 2, 30, 0, 0},  // at the highest rank already nothing more is needed
    };
    for (const auto& c : cases) {
        PresentPartySliderModificationModel model;
        model.Setup(c.max);
        // First case: 100 - 80 = 20 points are missing, one present gives 15 and two give 30, so 3
        // is cut to 2.
        const SliderModification& result = model.ModifyGetPoint(c.current, c.sum, c.unit, c.quantity);
        EXPECT_EQ(result.Quantity, c.expectedQuantity) << c.current << " " << c.quantity;
        EXPECT_EQ(result.GetPointSum, c.expectedSum) << c.current << " " << c.quantity;
    }
}

std::vector<int> Quantities(const std::vector<PresentPartyAutoSelectionItem>& items)
{
    return Select(items, &PresentPartyAutoSelectionItem::Quantity);
}

/// A plain present worth 10 with 5 medals, listed first, and a bonus one worth 15 with 10.
std::vector<PresentPartyAutoSelectionItem> PlainThenBonus(int plainHeld = 5, int bonusHeld = 10)
{
    return {{.Possession = plainHeld, .HasBonus = false, .PointUnit = 10},
            {.Possession = bonusHeld, .HasBonus = true, .PointUnit = 15}};
}

TEST(PresentPartyAutoSelection, TheBonusPresentGoesFirstAndTheChoiceStopsAtTheHighestRank)
{
    // Six bonus presents make 90 and the seventh makes 105. The bonus item was listed second and
    // now stands at index 0.
    const auto near = PresentPartyAutoSelectionModel::Select(PlainThenBonus(), 0, 100);
    EXPECT_TRUE(near[0].HasBonus);
    EXPECT_THAT(Quantities(near), ElementsAre(7, 0)) << "105 points, and nothing after the rank is reached";

    // Everything held gives 10 × 15 + 5 × 10 = 200, short of 1,000, so all of it is chosen. With
    // nothing held the quantities are 0.
    EXPECT_THAT(Quantities(PresentPartyAutoSelectionModel::Select(PlainThenBonus(), 0, 1000)), ElementsAre(10, 5));
    EXPECT_THAT(Quantities(PresentPartyAutoSelectionModel::Select(PlainThenBonus(0, 0), 0, 100)), ElementsAre(0, 0));

    auto plain = PlainThenBonus();
    // With both items plain the listed order decides, and the item worth 10 is used up before the
    // one worth 15.
    plain[1].HasBonus = false;
    const auto unchanged = PresentPartyAutoSelectionModel::Select(plain, 0, 100);
    EXPECT_EQ(unchanged[0].PointUnit, 10) << "without a bonus present the order stands";
    EXPECT_THAT(Quantities(unchanged), ElementsAre(5, 4)) << "50, then 4 of 15 make 110";
}

} // namespace
} // namespace Orvel::PresentParty
