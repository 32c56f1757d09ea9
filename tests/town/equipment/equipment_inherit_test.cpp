/*
 * Checks the moving of growth and aura from one piece of equipment to another, and which pieces
 * are offered to receive them. Piece builds the records, EquipmentInheritMergeModel decides for
 * growth and aura separately and then merges, and the filter of InheritTab is asked about one pair
 * at a time.
 */
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "town/equipment/equipment_inherit.h"

namespace Orvel {
namespace {

using Equipment::EquipmentInheritMergeModel;

/// A Karaoke Mic of the sample; an aura point is a level of aura there.
Ref<EquipmentEquipment> Piece(int id, int growLevel, int aura, int unitId = 0)
{
    const auto piece = New<EquipmentEquipment>();
    piece->player_equipment_id = id;
    piece->equipment_id = 25;
    piece->equipment_level_id = 251;
    piece->grow_level = growLevel;
    piece->ace_aura_point = aura;
    piece->unit_id = unitId;
    piece->strength = 7;
    return piece;
}

class EquipmentInherit : public ApiTest {};

// Each part moves exactly where the destination lacks it.
TEST_F(EquipmentInherit, EachPartMovesWhereTheDestinationLacksIt)
{
    // Growth and aura of both pieces, then which of the two parts is expected to move.
    struct Case {
        const char* name;
        int sourceGrow, sourceAura, destGrow, destAura;
        bool growLevel, aura;
    };
    const Case cases[] = {
        {"both onto a fresh piece", 8, 3, 0, 0, true, true},
        {"both onto an aura piece: the growth alone", 8, 3, 0, 2, true, false},
        {"both onto a grown piece: the aura alone", 8, 3, 4, 0, false, true},
        {"growth onto a fresh piece", 8, 0, 0, 0, true, false},
        {"growth onto an aura piece", 8, 0, 0, 2, true, false},
        {"aura onto a grown piece", 0, 3, 4, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = Piece(1, c.sourceGrow, c.sourceAura);
        const auto dest = Piece(2, c.destGrow, c.destAura);
        // A part moves when the source has it and the destination has none. With 8 and 3 onto 0
        // and 2, the growth becomes 8 and the aura stays 2.
        const EquipmentInheritMergeModel merge(source, dest);
        EXPECT_EQ(merge.IsInheritGrowLevel(), c.growLevel);
        EXPECT_EQ(merge.IsInheritAuraStatus(), c.aura);
        const auto merged = merge.Merge();
        EXPECT_NE(merged, dest) << "a new record";
        EXPECT_EQ(merged->grow_level, c.growLevel ? c.sourceGrow : c.destGrow);
        EXPECT_EQ(merged->ace_aura_point, c.aura ? c.sourceAura : c.destAura);
        EXPECT_EQ(merged->player_equipment_id, 2);
        EXPECT_EQ(merged->strength, 7);
        // The maximum status has to fit the growth after the merge, not the one that the
        // destination had before.
        EXPECT_EQ(merged->status_max, merged->GetMaxStatus(merged->grow_level));
    }
}

TEST_F(EquipmentInherit, AnInvalidPairLeavesTheDestinationAsItIs)
{
    const auto dest = Piece(2, 0, 0);
    {
        const ExpectedErrors errors("The source has no status to inherit. source player_equipment_id: 1");
        // Merge hands back the very same record here, where a valid pair gives a new one, so a
        // caller can tell them apart by comparing.
        EXPECT_EQ(EquipmentInheritMergeModel(Piece(1, 0, 0), dest).Merge(), dest);
    }
    const ExpectedErrors errors(
        "The target's statuses clash with the source's, so it cannot inherit. dest player_equipment_id: 3");
    // This piece has neither growth nor aura; what rules it out is that a unit, 202, wears it.
    const auto worn = Piece(3, 0, 0, 202);
    EXPECT_EQ(EquipmentInheritMergeModel(Piece(1, 8, 0), worn).Merge(), worn);
}

TEST_F(EquipmentInherit, TheTabOffersFreePiecesOfTheSameKindButTheSourceItself)
{
    const auto source = Piece(1, 8, 0);
    EXPECT_TRUE(Equipment::InheritTab::InheritableAsDestinationFilter(*Piece(2, 0, 0), *source));
    // The source would fail anyway because it has grown, so this line alone does not show that the
    // filter compares the two pieces.
    EXPECT_FALSE(Equipment::InheritTab::InheritableAsDestinationFilter(*source, *source));
    EXPECT_FALSE(Equipment::InheritTab::InheritableAsDestinationFilter(*Piece(3, 0, 0, 202), *source)) << "worn";
    EXPECT_FALSE(Equipment::InheritTab::InheritableAsDestinationFilter(*Piece(4, 2, 0), *source)) << "grown already";
    // Fresh and worn by nobody, so only its different equipment can rule it out.
    auto ring = Piece(5, 0, 0);
    ring->equipment_id = 27;
    ring->equipment_level_id = 271;
    EXPECT_FALSE(Equipment::InheritTab::InheritableAsDestinationFilter(*ring, *source)) << "another kind";
}

} // namespace
} // namespace Orvel
