/*
 * Checks what the equipment panel's parameter derives from a piece: how much of its set is worn,
 * its status totals, and whether it can evolve or be dismantled. The set count depends on the
 * wearer's other pieces in the PlayerEquipmentEntity, so the fixture stores that entity before a
 * parameter is built. Nothing is drawn here; the tests read the parameter directly.
 */
#include "common/equipment/equipment_panel.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "tests/support/api_test.h"

namespace Orvel {
namespace {

// Rows of the sample tables: pieces of the practice set, of the member set, and of none.
constexpr int PracticeMic = 1, PracticeFlag = 4, PracticeBand = 7, AoisMic = 21, PlainMic = 25;
constexpr int Centre = 101, Hinata = 202;
// It adds one to the member set.
constexpr int SetCountMemoria = 3011;

// Level ids are 10 * equipment + step, so PracticeMic starts at 11 and PlainMic at 251. The main
// unit flag comes from the hundreds: 101 / 100 is 1, while 202 gives 2 and 0, for a piece that
// nobody wears, gives 0.
Ref<EquipmentEquipment> Piece(int id, int equipment, int unit)
{
    const auto piece = New<EquipmentEquipment>();
    piece->player_equipment_id = id;
    piece->equipment_id = equipment;
    piece->equipment_level_id = 10 * equipment + 1;
    piece->unit_id = unit;
    piece->is_main_unit = unit / 100 == 1;
    return piece;
}

class EquipmentPanelParameter : public ApiTest {
protected:
    // The pieces are initialised before this body runs, although they are declared further down,
    // so the entity gets the full list.
    EquipmentPanelParameter() { EntityRepository::Set(New<PlayerEquipmentEntity>(pieces, 10, 0, std::vector<int>{})); }

    static std::optional<int> SetCount(const EquipmentPanel::Parameter& parameter)
    {
        // Belonging to no set is kept apart from a set with a count of 0.
        if (!parameter.EquipmentSetParameter)
            return std::nullopt;
        return parameter.EquipmentSetParameter->SetCountValue;
    }

    const EquipmentList pieces{Piece(1, PracticeMic, Centre),  Piece(2, PracticeFlag, Centre),
                               Piece(3, PlainMic, Centre),     Piece(4, AoisMic, Centre),
                               Piece(5, PracticeBand, Hinata), Piece(6, PracticeMic, 0),
                               Piece(7, AoisMic, Hinata)};
};

TEST_F(EquipmentPanelParameter, TheSetCountsWhatTheWearerHasOnOfTheSet)
{
    struct Case {
        int piece;
        std::optional<int> count;
    };
    // Piece 1 counts itself and the flag, 2 in all; the band on Hinata and the unworn mic are left
    // out. Piece 5 counts 1 for its own wearer, although Centre is passed. Piece 6 has no wearer,
    // hence 0, and piece 3 has no set.
    for (const Case& c : {Case{1, 2}, {4, 1}, {5, 1}, {6, 0}, {3, std::nullopt}}) {
        SCOPED_TRACE(c.piece);
        EXPECT_EQ(SetCount(EquipmentPanel::Parameter(pieces[c.piece - 1], true, Centre)), c.count);
    }
    EXPECT_EQ(SetCount(EquipmentPanel::Parameter(pieces[0], false, Centre)), 0) << "only where it is shown";
    EXPECT_EQ(SetCount(EquipmentPanel::Parameter(pieces[0], true, 3, Centre)), 0) << "nor in a preview";
}

TEST_F(EquipmentPanelParameter, TheDecksMemoriaAddToTheSetOfTheMainUnitAlone)
{
    for (const auto& [piece, count] : {std::pair{4, 2}, {7, 1}}) {
        EquipmentPanel::Parameter parameter(pieces[piece - 1], true, Centre);
        // The constructor has counted without memoria, so the count must run again once they are
        // set, and it has to pass over the null entry. Piece 4 goes from 1 to 1 + 1 = 2; piece 7
        // is not on a main unit and stays at 1.
        parameter.Memorias = {New<MemoriaMemoria>(SetCountMemoria), nullptr};
        parameter.UpdateSetEquipmentCount();
        EXPECT_EQ(SetCount(parameter), count) << piece;
    }
}

TEST_F(EquipmentPanelParameter, APieceOfTheCatalogueShowsItsAdditionalStatusAsATotal)
{
    // Built from ids instead of a player's piece; the level id is 10 * 1 + 2 = 12.
    const auto preview = EquipmentPanel::Parameter::CreateForMountDialog(PracticeMic, 10 * PracticeMic + 2, 1);
    EXPECT_TRUE(preview.HasAdditionalTotalStatus());
    EXPECT_EQ(preview.AdditionalTotalStatus, preview.Model->CalcTotalAdditionalStatusFromMasterData());
    EXPECT_GT(preview.AdditionalTotalStatus, 0);
    EXPECT_TRUE(preview.BasicStatusParameter.CalcStatus);
    EXPECT_EQ(preview.BasicStatusParameter.GetMaxStatus(), preview.Model->status_max);
    EXPECT_FALSE(EquipmentPanel::Parameter(pieces[0], true, Centre).HasAdditionalTotalStatus()) << "an owned piece";
}

TEST_F(EquipmentPanelParameter, TheSetPartOffersEvolutionUntilTheLastStepAndDismantlingOffItsWearer)
{
    // Copied out, because the panel parameter it belongs to is a temporary that is gone after this
    // line.
    auto parameter = *EquipmentPanel::Parameter(pieces[0], true, Centre).EquipmentSetParameter;
    ASSERT_TRUE(parameter.EvolutionData());
    EXPECT_EQ(parameter.EvolutionData()->AfterEquipmentLevelId, pieces[0]->equipment_level_id + 1);
    EXPECT_TRUE(parameter.IsDisassembleButtonInteractable());
    parameter.DisableDisassembleButtonColor = true;
    EXPECT_FALSE(parameter.IsDisassembleButtonInteractable());

    // A copy, so that the fixture's own piece keeps its level and aura.
    const auto last = New<EquipmentEquipment>(*pieces[0]);
    // Level id 13 is the third and last step, so nothing is left to evolve to.
    last->equipment_level_id = 10 * PracticeMic + 3;
    last->ace_aura_point = 3;
    const auto atTheTop = *EquipmentPanel::Parameter(last, true, Centre).EquipmentSetParameter;
    EXPECT_FALSE(atTheTop.CanEvolve());
    EXPECT_TRUE(atTheTop.DisableDisassembleReasonAura());
    EXPECT_FALSE(atTheTop.IsDisassembleButtonInteractable());
}

} // namespace
} // namespace Orvel
