/*
 * Covers making equipment from points: the plain design, singly or in bulk, and the special
 * design, where each offered piece has its own count. The models keep the result of their last
 * UpdateExecutable, so the tests change points, counts or room first, call it, and only then read
 * the flags and the toast. Points and room live in the shared player entities, and the steps of a
 * test build on the values left by the earlier ones. The last test covers the order in which
 * special pieces are listed.
 */
#include "base/containers/collections.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/api_test.h"
#include "town/inventory/design.h"

namespace Orvel::Inventory {
namespace {

/// The sample's designs cost 200, 500, 500 and 1,000 remake points.
class Design : public ApiTest {
protected:
    void SetUp() override { SignInSamplePlayer(); }

    static void FillInventory()
    {
        // Lowers the limit to the number of pieces already held, which leaves no room without
        // adding a piece.
        const auto pieces = EntityRepository::Get<PlayerEquipmentEntity>();
        pieces->UpdateMaxCount(Count(InInventory(pieces->Equipments())), 0);
    }
};

// The first piece at the dearest price, the rest at the cheapest, and never more than the room.
TEST_F(Design, ABulkDesignMakesWhatThePointsAndTheRoomAllow)
{
    struct Case {
        int64_t points, room, most;
    };
    // With 1,200 points the first piece takes 1,000 and the other 200 pay for one more; 1,199
    // leaves 199, which pays for none. With 5,000 the remaining 4,000 pay for 20 more, 21 in all,
    // unless room for 3 cuts it short.
    for (const auto& [points, room, most] :
         {Case{1000, 50, 1}, Case{1199, 50, 1}, Case{1200, 50, 2}, Case{5000, 50, 21}, Case{5000, 3, 3}})
        EXPECT_EQ(BulkDesignMost(points, room), most) << points << " points, room for " << room;
    EXPECT_EQ(BulkDesignNeed(), 1000);
}

TEST_F(Design, AFullInventoryStopsBothMakesAndItsLineFollowsAShortage)
{
    // A single make needs 200 points and a bulk make 1,000, so 999 points stop only the bulk one.
    DesignTabModel model(200, BulkDesignNeed());
    model.UpdateExecutable(1000);
    EXPECT_TRUE(model.Executable);
    EXPECT_TRUE(model.BulkExecutable);
    model.UpdateExecutable(999);
    EXPECT_TRUE(model.Executable);
    EXPECT_FALSE(model.BulkExecutable);
    EXPECT_EQ(model.WarningToastMessage(true), "Crafting many needs at least 1,000 remake points.");

    FillInventory();
    model.UpdateExecutable(5000);
    EXPECT_FALSE(model.Executable);
    EXPECT_FALSE(model.BulkExecutable);
    const std::string full = LocalizationText::Get("InventoryMaxMessage");
    EXPECT_EQ(model.WarningToastMessage(false), full) << "no leading line break";
    // 100 points are below even the single price, so both reasons apply and the shortage is named
    // first.
    model.UpdateExecutable(100);
    EXPECT_EQ(model.WarningToastMessage(false), LocalizationText::Get("RemakePointShortenMessage") + "\n" + full);
}

// Special pieces cost 1,000 remake and 200 legend points each; the player holds 2,500 and 450: two pieces.
TEST_F(Design, SpecialCountsAreBoundByBothPointsAndTheirToastNamesEachReason)
{
    const auto player = EntityRepository::Get<PlayerEntity>();
    player->UpdateRemakePointBeforeAfter(1200, 2500);
    player->UpdateLegendPointBeforeAfter(150, 450);
    EquipmentList offered;
    for (const int id : {25, 27}) {
        offered.push_back(New<EquipmentEquipment>());
        offered.back()->equipment_id = id;
    }
    SpecialDesignTabModel model(offered);
    model.UpdateExecutable();
    // No count has been chosen yet, so there is nothing to make even though the points would pay
    // for two pieces.
    EXPECT_FALSE(model.Executable);
    EXPECT_EQ(model.GetWarningToastMessage(), LocalizationText::Get("SpecialDesignNotAnyCreateCountMessage"));
    EXPECT_EQ(model.SliderMax(model.Models[0]), 2);
    const auto pieces = EntityRepository::Get<PlayerEquipmentEntity>();
    // The real limit is kept so that it can be put back after the full inventory is checked; the
    // cases below need the room.
    const int room = pieces->MaxEquipmentCount();
    FillInventory();
    model.UpdateExecutable();
    EXPECT_EQ(model.GetWarningToastMessage(), LocalizationText::Get("SpecialDesignNotAnyCreateCountMessage"))
        << "the missing count alone, even with no room";
    pieces->UpdateMaxCount(room, 0);

    struct Case {
        int first, second;
        bool executable;
        std::string toast;
    };
    const std::string remake = LocalizationText::Get("RemakePointShortenMessage");
    const std::string legend = LocalizationText::Get("LegendPointShortenMessage");
    const std::string both = LocalizationText::Get("RemakeAndLegendPointShortenMessage");
    // 650 legend points pay for three pieces but 2,500 remake points only for two, so 2 + 1 is
    // short of remake points alone.
    player->UpdateLegendPointBeforeAfter(450, 650);
    for (const auto& [first, second, executable, toast] : {Case{1, 1, true, ""}, Case{2, 1, false, remake}}) {
        model.Models[0].CreateCount.SetValue(first);
        model.Models[1].CreateCount.SetValue(second);
        model.UpdateExecutable();
        // The needs are sums over both rows and are set even when the player cannot pay them.
        EXPECT_EQ(model.NeedRemakePoint, (first + second) * 1000);
        EXPECT_EQ(model.NeedLegendPoint, (first + second) * 200);
        EXPECT_EQ(model.Executable, executable) << first << "+" << second;
        if (!executable)
            EXPECT_EQ(model.GetWarningToastMessage(), toast);
    }
    // Both short: 3 pieces need 3,000 and 600, and the legend points drop to 450.
    player->UpdateLegendPointBeforeAfter(650, 450);
    model.UpdateExecutable();
    EXPECT_EQ(model.GetWarningToastMessage(), both);
    // 5,000 remake points cover the 3,000 needed, which leaves only the legend points short, 450
    // against 600.
    player->UpdateRemakePointBeforeAfter(2500, 5000);
    model.UpdateExecutable();
    EXPECT_EQ(model.GetWarningToastMessage(), legend);
    // Nothing left over: the slider goes no further than the row's count, and a row at 0 offers 1.
    EXPECT_EQ(model.SliderMax(model.Models[0]), 2);
    // The first row still asks for 2 pieces, so 400 of the 450 legend points are spoken for when
    // the second row's limit is worked out.
    model.Models[1].ResetAmount();
    model.UpdateExecutable();
    EXPECT_EQ(model.SliderMax(model.Models[1]), 1) << "450 - 400 pays for none";

    // Counts that exactly fill the inventory may be made; one more may not, and its line follows the shortage's.
    player->UpdateLegendPointBeforeAfter(450, 5000);
    // Room for exactly two more pieces, which the first row's count of 2 uses up.
    pieces->UpdateMaxCount(Count(InInventory(pieces->Equipments())) + 2, 0);
    model.UpdateExecutable();
    EXPECT_TRUE(model.Executable);
    model.Models[1].CreateCount.SetValue(1);
    model.UpdateExecutable();
    EXPECT_TRUE(model.willOverInventory);
    EXPECT_EQ(model.GetWarningToastMessage(), LocalizationText::Get("InventoryMaxMessage"));
    // Three pieces need 3,000 remake points against 2,000, while the 5,000 legend points are
    // ample, so the toast joins the remake line and the inventory line.
    player->UpdateRemakePointBeforeAfter(5000, 2000);
    model.UpdateExecutable();
    EXPECT_EQ(model.GetWarningToastMessage(), remake + "\n" + LocalizationText::Get("InventoryMaxMessage"));
}

// Each case offers the piece that should come second first; the key named decides, the keys after it go the other way.
TEST_F(Design, SpecialPiecesAreOrderedByAuraSetGradeTypeUnitAndScore)
{
    struct Piece {
        // A case lists only the leading values it needs; the rest fall back to grade 5, no aura
        // and no strength.
        int equipmentId, grade = 5, ace = 0, legend = 0, strength = 0;
    };
    struct Case {
        const char* key;
        Piece first, second;
    };
    // Pieces 1 and 2 are set mics for strength and agility; 25 is a plain mic for all, 26 a plain tambourine.
    const Case cases[] = {
        {"both auras before ace", {25, 1, 1, 1}, {25, 9, 1, 0, 99}},
        {"ace before legend", {25, 1, 1, 0}, {1, 9, 0, 1, 99}},
        {"legend before none", {25, 1, 0, 1}, {1, 9, 0, 0, 99}},
        {"set before plain", {2, 1}, {25, 9, 0, 0, 99}},
        {"higher grade", {26, 6}, {25, 5, 0, 0, 99}},
        {"piece type", {25}, {26, 5, 0, 0, 99}},
        {"unit type", {1}, {2, 5, 0, 0, 99}},
        {"higher score", {25, 5, 0, 0, 10}, {25}},
    };
    const auto make = [](const Piece& piece, int id) {
        auto made = New<EquipmentEquipment>();
        made->player_equipment_id = id;
        made->equipment_id = piece.equipmentId;
        // The level id is derived from the piece id, so piece 25 gets 251.
        made->equipment_level_id = piece.equipmentId * 10 + 1;
        made->grade_type = piece.grade;
        made->ace_aura_point = piece.ace;
        made->legend_aura_point = piece.legend;
        made->strength = piece.strength;
        return made;
    };
    for (const auto& [key, first, second] : cases) {
        // The expected winner always has id 1 and is offered last, so an order that left the input
        // alone would fail every case.
        const auto order = SpecialDesignOrder({make(second, 2), make(first, 1)});
        EXPECT_EQ(order[0]->player_equipment_id, 1) << key;
    }
    // Pieces that tie on every key must not be swapped. The ids 7, 3, 5 run neither up nor down,
    // so a hidden sort by id would show.
    const auto ties = SpecialDesignOrder({make({25}, 7), make({25}, 3), make({25}, 5)});
    EXPECT_EQ(Select(ties, &EquipmentEquipment::player_equipment_id), (std::vector<int>{7, 3, 5})) << "kept as offered";
}

} // namespace
} // namespace Orvel::Inventory
