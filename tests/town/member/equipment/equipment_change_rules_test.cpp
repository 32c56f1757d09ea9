/*
 * Checks how the equipment change dialog picks, previews and requests a piece, using copies of one
 * owned headset so that only the fields a test sets can make a difference. The fixture signs in
 * the sample player and finds that headset, and the tests then call the EquipmentChange functions
 * with pieces built by hand. No request is sent: the last test only reads the fields of the one it
 * builds.
 */
#include "base/containers/collections.h"
#include "network/entities/cards/equipment_entities.h"
#include "tests/support/api_test.h"
#include "town/member/equipment/equipment_change_rules.h"
#include "town/member/equipment_change_properties.h"

namespace Orvel {
namespace {

/// Copies of the sample player's spare agility headset (master row 2), differing where the dialog looks.
class EquipmentChangeRules : public ApiTest {
public:
    static constexpr int Headset = 2;
    static constexpr int Hinata = 202;

    void SetUp() override
    {
        // The order matters: the base fixture is set up before the sign-in, and the owned
        // equipment is read after it.
        ApiTest::SetUp();
        SignInSamplePlayer();
        const auto owned = EntityRepository::Get<PlayerEquipmentEntity>()->Equipments();
        headset = FindEquals(owned, &EquipmentEquipment::equipment_id, Headset);
        // A fatal failure here keeps the test body from running, so Piece can copy the headset
        // without a null check.
        ASSERT_TRUE(headset);
    }

    // A unitId of 0 means that nobody wears the piece. Copying the whole record keeps the master
    // row, which gives each copy the same unit type and slot.
    Ref<EquipmentEquipment> Piece(int id, int growLevel = 0, int unitId = 0) const
    {
        const auto copy = New<EquipmentEquipment>(*headset);
        copy->player_equipment_id = id;
        copy->grow_level = growLevel;
        copy->unit_id = unitId;
        return copy;
    }

    static std::vector<int> Ids(const EquipmentList& pieces)
    {
        return Select(pieces, &EquipmentEquipment::player_equipment_id);
    }

    Ref<EquipmentEquipment> headset;
};

TEST_F(EquipmentChangeRules, TheSlotIsOfferedFreePiecesThatFitBestFirst)
{
    const auto aura = Piece(16);
    aura->ace_aura_point = 1;
    // Piece 14 is worn by unit 202 and 15 is the slot's own, so both drop out in spite of the
    // highest grow levels. Of the rest, 12 leads with level 1, 16 follows with its aura point, and
    // 13 precedes 11 by its higher id.
    const EquipmentList owned{Piece(11), Piece(12, 1), Piece(13), Piece(14, 2, Hinata), Piece(15, 3), aura};
    using enum EquipableUnitType;
    EXPECT_EQ(Ids(EquipmentChange::Candidates(owned, agility, EquipmentType::weapon, 15)),
              (std::vector{12, 16, 13, 11}))
        << "grow level, then aura; the worn piece and the slot's own are left out; ties go to the newest";
    EXPECT_TRUE(EquipmentChange::Candidates(owned, strength, EquipmentType::weapon, 0).empty()) << "another unit type";
    EXPECT_TRUE(EquipmentChange::Candidates(owned, agility, EquipmentType::belt, 0).empty()) << "another slot";
}

TEST_F(EquipmentChangeRules, OnlyAGrownPieceInTheSlotAsksToHandItsGrowthOn)
{
    const auto grown = Piece(11, 4, Hinata);
    const auto fresh = Piece(12);
    EXPECT_TRUE(EquipmentChange::Inheritable(grown, *fresh));
    EXPECT_FALSE(EquipmentChange::Inheritable(nullptr, *fresh)) << "an empty slot";
    EXPECT_FALSE(EquipmentChange::Inheritable(Piece(13, 0, Hinata), *fresh)) << "nothing to hand on";
    EXPECT_FALSE(EquipmentChange::Inheritable(grown, *Piece(14, 2))) << "the new piece is grown already";

    // The old piece's growth is carried over in the preview: fresh has level 0, but the panel
    // shows 4 and takes its maximum status from level 4.
    const auto preview = EquipmentChange::DestPanelParameter(grown, fresh, Hinata);
    EXPECT_EQ(preview.ActualGrowLevel, 4) << "the new piece shows as it will be";
    ASSERT_TRUE(preview.BasicStatusParameter.CalcStatus);
    EXPECT_EQ(preview.BasicStatusParameter.GetMaxStatus(),
              EquipmentData::GetMaxStatus(4, fresh->equipment_level_id, false));
    EXPECT_TRUE(preview.BasicStatusParameter.ShowAfterGrowLevelMessage);

    // With an empty slot there is nothing to carry over, so the level stays 0 and no status is
    // calculated.
    const auto plain = EquipmentChange::DestPanelParameter(nullptr, fresh, Hinata);
    EXPECT_EQ(plain.ActualGrowLevel, 0);
    EXPECT_FALSE(plain.BasicStatusParameter.CalcStatus);
    if (plain.EquipmentSetParameter)
        EXPECT_EQ(plain.EquipmentSetParameter->SetCountValue, 0);
}

TEST_F(EquipmentChangeRules, TheRequestNamesTheSlotAndBothPieces)
{
    TownMemberEquipmentChangeDialogProperties arguments;
    arguments.SetIsMainUnit(true);
    arguments.SetEquipmentTargetUnitId(101);
    const auto intoEmpty = EquipmentChange::SetRequest(arguments, 14, false);
    EXPECT_EQ(intoEmpty.source_player_equipment_id, 0) << "an empty slot";
    EXPECT_EQ(intoEmpty.dest_player_equipment_id, 14);
    EXPECT_TRUE(intoEmpty.is_main_unit);
    EXPECT_EQ(intoEmpty.unit_id, 101);
    EXPECT_FALSE(intoEmpty.is_inheritance);

    // The same arguments are used again with a selected piece added, so the source changes from 0
    // to 3.
    arguments.SetSelectedPlayerEquipmentId(3);
    const auto swap = EquipmentChange::SetRequest(arguments, 14, true);
    EXPECT_EQ(swap.source_player_equipment_id, 3);
    EXPECT_TRUE(swap.is_inheritance);
}

} // namespace
} // namespace Orvel
