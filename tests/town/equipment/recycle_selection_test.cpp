/*
 * Checks which items and equipment pieces are chosen to raise the legend and ace auras of a
 * destination piece. Two tests call the static Optimize with hand-made candidates and compare what
 * it picks for a given gap. The others sign in the sample player, build the model on one of that
 * player's pieces, select automatically or by hand, and read back the ids, the point sums and the
 * flags. An aura's top is 55 points, so most expectations are the destination's own points plus
 * the added ones, held against 55.
 */
#include "base/containers/collections.h"
#include "masterdata/tables/items/items.h"
#include "network/entities/cards/equipment_entities.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "town/equipment/recycle_selection.h"

namespace Orvel {
namespace {

using Equipment::EquipmentAbsorptionSelectionModel;
using Entry = EquipmentAbsorptionSelectionModel::ExpItemAndEquipmentData;
using ExpType = EquipmentAbsorptionSelectionModel::ExpType;

constexpr int Legend = EquipmentAbsorptionSelectionModel::LegendEffectType;
constexpr int StarSpangle = 63;
constexpr int MoonSpangle = 64;
constexpr int Ace = EquipmentAbsorptionSelectionModel::AceEffectType;

std::vector<int> LegendPoints(const std::vector<Entry>& entries)
{
    return Select(entries, [](const Entry& entry) { return entry.LegendExpPoint; });
}

// Ids count up from 1 in list order and are never compared; the tests using this helper look at
// the points alone.
std::vector<Entry> LegendItems(std::initializer_list<int> points)
{
    std::vector<Entry> entries;
    int id = 0;
    for (const int point : points)
        entries.push_back({.Id = ++id, .LegendExpPoint = point, .Type = ExpType::Item});
    return entries;
}

// The nearest fit, against the one candidate that fills the gap alone.
TEST(RecycleOptimize, TheNearestFitOrTheSmallestSingleThatFillsTheGap)
{
    struct Case {
        const char* name;
        std::initializer_list<int> candidates;
        int remaining;
        std::vector<int> chosen;
    };
    // With 100 to fill, 90 leaves 10 and 20 is nearer to that than 30. 60 + 50 overshoots by 10
    // where 120 alone overshoots by 20. 60 + 30 stops at 90, so 105 is taken instead. After 90,
    // both 14 and 6 are 4 away from the remaining 10, and 14 wins. The order within chosen matters
    // too, as whole vectors are compared.
    const Case cases[] = {
        {"no single reaches: the fit", {90, 60, 30, 20}, 100, {90, 20}},
        {"the fit wastes less than the single", {120, 60, 50}, 100, {60, 50}},
        {"the fit stays short: the single", {105, 60, 30}, 100, {105}},
        {"all together stay short", {40, 30, 10}, 100, {40, 30, 10}},
        {"the smallest of the singles", {150, 110, 20}, 100, {110}},
        {"at an equal distance the larger", {90, 14, 6}, 100, {90, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            LegendPoints(EquipmentAbsorptionSelectionModel::Optimize(LegendItems(c.candidates), c.remaining, true)),
            c.chosen);
    }
}

TEST(RecycleOptimize, AtEqualPointsAnItemComesBeforeAPiece)
{
    // The item stands second and has the larger id, so neither list order nor a low id can be what
    // puts it first.
    std::vector<Entry> candidates{{.Id = 7, .AceExpPoint = 30, .Type = ExpType::Equipment},
                                  {.Id = 50, .AceExpPoint = 30, .Type = ExpType::Item}};
    // Either candidate fills 30 exactly, so one is enough. The last argument picks the aura whose
    // points count: false for ace, true in the legend cases above.
    const auto chosen = EquipmentAbsorptionSelectionModel::Optimize(candidates, 30, false);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].Type, ExpType::Item);
}

/// The sample player: 15 has an ace aura of 3 points, 22 one of 6, 16 and 23 legend auras of 1 and 3, and 24 both,
/// its ace at the top (55) and its legend at 40; 3 Star Spangles (ace, 5) and 5 Moon Spangles (legend, 4) are held.
class RecycleSelection : public ApiTest {
protected:
    void SetUp() override { SignInSamplePlayer(); }

    // This is the repository's own entity, so a test that wants other points must change a copy.
    static Ref<EquipmentEquipment> Piece(int id) { return EntityRepository::Get<PlayerEquipmentEntity>()->Get(id); }
    static Row<ConsumableItemData> Item(int id) { return Table<ConsumableItemData>().FirstOrDefault(id); }
};

TEST_F(RecycleSelection, ItemsThatFallShortLetThePiecesJoinTheAutomaticChoice)
{
    EquipmentAbsorptionSelectionModel model(Piece(15));
    EXPECT_FALSE(model.IsMaxAuraLevel);
    EXPECT_TRUE(model.IsExistItem(Ace));
    EXPECT_TRUE(model.IsExistEquipment(Ace));
    EXPECT_FALSE(model.IsExistEquipment(Legend)) << "an ace-only destination takes no legend pieces";
    model.DoAutoSelect(Ace);
    // The three spangles give 15 of the 52 points missing above the destination's 3, so piece 22
    // joins with its 6. That makes 21 added and 24 of 55 in all, hence no waste.
    EXPECT_EQ(model.SelectionItemIds(), (std::vector<int>{StarSpangle, StarSpangle, StarSpangle}));
    EXPECT_EQ(model.SelectionPlayerEquipmentIds(), std::vector<int>{22});
    EXPECT_EQ(model.AddAceAuraPoint, 21);
    EXPECT_EQ(model.AddLegendAuraPoint, 0);
    EXPECT_FALSE(model.WillWasteAuraLevelExp());

    // Everything is chosen already: a second press adds nothing.
    model.DoAutoSelect(Ace);
    EXPECT_EQ(model.SelectionCount(), 4);
    model.DoAutoSelect(0);
    EXPECT_EQ(model.SelectionCount(), 4);
    model.Reset();
    EXPECT_EQ(model.SelectionCount(), 0);
    EXPECT_EQ(model.DisplayAddAceAuraPoint, 0);
}

TEST_F(RecycleSelection, ItemsThatFillTheTopAreChosenAloneAndStopThere)
{
    // 40 legend points of 55: four spangles fill it, the fifth is not needed.
    EquipmentAbsorptionSelectionModel model(Piece(24));
    EXPECT_TRUE(model.IsMaxAceAuraLevel);
    EXPECT_FALSE(model.IsMaxAuraLevel);
    model.DoAutoSelect(Legend);
    EXPECT_EQ(model.SelectionItemIds(), (std::vector<int>{MoonSpangle, MoonSpangle, MoonSpangle, MoonSpangle}));
    // Three spangles and piece 23 would land exactly on 55, yet pieces stay out as soon as the
    // items alone can fill the gap, even at the cost of one wasted point.
    EXPECT_TRUE(model.SelectionPlayerEquipments.empty());
    EXPECT_TRUE(model.IsOverOrJustExp(Legend));
    EXPECT_TRUE(model.WillWasteAuraLevelExp()) << "56 of 55";
}

TEST_F(RecycleSelection, HandSelectionClosesAnAuraOnceItReachesTheTop)
{
    EquipmentAbsorptionSelectionModel model(Piece(24));
    EXPECT_TRUE(model.CanAddLegend());
    EXPECT_FALSE(model.CanAddAce()) << "already at the top";
    // Two spangles at 4 and the piece's 3 make 11, on top of the 40 already there.
    model.UpdateSelection({Item(MoonSpangle), Item(MoonSpangle)}, {Piece(23)});
    EXPECT_EQ(model.AddLegendAuraPoint, 11);
    EXPECT_TRUE(model.CanAddLegend()) << "51 of 55";
    // Each call replaces the whole selection instead of adding to it: the sum is now 3 x 4 + 3 =
    // 15, not 26.
    model.UpdateSelection({Item(MoonSpangle), Item(MoonSpangle), Item(MoonSpangle)}, {Piece(23)});
    EXPECT_EQ(model.AddLegendAuraPoint, 15);
    EXPECT_FALSE(model.CanAddLegend()) << "exactly the top";
    EXPECT_FALSE(model.WillWasteAuraLevelExp()) << "nothing spills over";
}

TEST_F(RecycleSelection, PiecesCountForDisplayWithNoMoreThanTheTopTakes)
{
    EquipmentAbsorptionSelectionModel model(Piece(15));
    {
        // The block ends right after the refused piece, so the expected error does not cover the
        // calls that follow.
        const ExpectedErrors errors("Unexpected error: only aura costumes are expected");
        model.SelectAuraEquipment(Piece(18));
    }
    EXPECT_TRUE(model.SelectionPlayerEquipments.empty());
    model.SelectItem(Item(1));
    EXPECT_TRUE(model.SelectionItems.empty()) << "not an aura item";

    // A copy, so that the sample player's piece 22 keeps its 6 points in the repository.
    const auto huge = New<EquipmentEquipment>(*Piece(22));
    huge->ace_aura_point = 80;
    model.SelectAuraEquipment(huge);
    EXPECT_EQ(model.AddAceAuraPoint, 80);
    // The raw sum stays at 80 while the displayed one is cut to the top itself, 55, not to the 52
    // that the destination still lacks.
    EXPECT_EQ(model.DisplayAddAceAuraPoint, 55);
    EXPECT_TRUE(model.WillWasteAuraLevelExp());
    EXPECT_FALSE(model.CanAddAce());
}

} // namespace
} // namespace Orvel
