/*
 * Checks how a level finds its place in a chain of evolutions and what a piece looks like one step
 * further. The chain tests build rows that lead from one level id to the next and pass them to
 * EvolutionStepsModel, while the last test uses the sample's master data.
 */
#include "base/containers/collections.h"
#include "masterdata/cards/equipment.h"
#include "network/apis/cards/equipment_records.h"
#include "tests/support/api_test.h"
#include "town/equipment/equipment_evolution.h"

namespace Orvel {
namespace {

using Equipment::EvolutionStepsModel;

Row<EquipmentEvolutionData> EvolutionRow(int id, int before, int after)
{
    const auto row = New<EquipmentEvolutionData>();
    row->Id = id;
    row->BeforeEquipmentLevelId = before;
    row->AfterEquipmentLevelId = after;
    return row;
}

class EvolutionSteps : public ApiTest {};

// A chain A (10), B (11), C (12), D (13), listed out of order, with a step of another chain in between.
TEST_F(EvolutionSteps, ALevelKnowsItsWholeChainAndTheStepsThatLedToIt)
{
    const Rows<EquipmentEvolutionData> rows{EvolutionRow(3, 12, 13), EvolutionRow(1, 10, 11), EvolutionRow(9, 50, 51),
                                            EvolutionRow(2, 11, 12)};
    const EvolutionStepsModel atC(rows, 12);
    EXPECT_EQ(atC.AllSteps(), (std::vector{10, 11, 12, 13}));
    // Rows 1 (10 to 11) and 2 (11 to 12) lead to level 12. Two steps behind it make it the third
    // level, and row 3 is the one step still ahead.
    EXPECT_EQ(Select(atC.RangeSteps(), &EquipmentEvolutionData::Id), (std::vector{1, 2}));
    EXPECT_EQ(atC.GetStepLevel(), 3);
    EXPECT_EQ(Select(atC.StepUpEvolution(12), &EquipmentEvolutionData::Id), std::vector{3});

    // No row names level 70, so it is a chain of its own and counts as step 1.
    const EvolutionStepsModel alone(rows, 70);
    EXPECT_EQ(alone.AllSteps(), std::vector{70});
    EXPECT_TRUE(alone.RangeSteps().empty());
    EXPECT_EQ(alone.GetStepLevel(), 1);
}

TEST_F(EvolutionSteps, AChainThatComesRoundAgainEnds)
{
    const Rows<EquipmentEvolutionData> rows{EvolutionRow(1, 10, 11), EvolutionRow(2, 11, 10)};
    const EvolutionStepsModel model(rows, 10);
    EXPECT_EQ(model.StepUpEvolution(10).size(), 1u);
    EXPECT_EQ(model.StepDownEvolution(10).size(), 1u);
    // Each walk stops before it comes back to 10. Level 11 stands twice because it is reached once
    // going up and once going down.
    EXPECT_EQ(model.AllSteps(), (std::vector{10, 11, 11}));
}

TEST_F(EvolutionSteps, TheNextStepKeepsTheGrowthAurasAndStarsOfThePiece)
{
    const auto source = New<EquipmentEquipment>();
    source->equipment_id = 1;
    source->equipment_level_id = 11;
    source->grow_level = 6;
    source->ace_aura_point = 2;
    source->star_count = 1;
    source->grade_type = 2;
    const auto dest = Equipment::MakeDestinationModel(*Table<EquipmentLevelData>().FirstOrDefault(12), *source);
    EXPECT_EQ(dest->equipment_level_id, 12);
    EXPECT_EQ(dest->equipment_id, 1);
    EXPECT_EQ(dest->grow_level, 6);
    EXPECT_EQ(dest->ace_aura_point, 2);
    EXPECT_EQ(dest->star_count, 1);
    EXPECT_TRUE(dest->IsCalcAdditionalStatusFromMaster);
    EXPECT_EQ(dest->status_max, dest->GetMaxStatus(6));
    // The grade is looked up through the set and is not taken from the grade_type of 2 on the
    // source.
    EXPECT_EQ(dest->GradeType(), dest->EquipmentSetData()->GradeType) << "that of its set";
}

} // namespace
} // namespace Orvel
