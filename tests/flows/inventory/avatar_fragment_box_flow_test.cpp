#include "common/arguments/box_dialog_properties.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/avatar.h"
#include "network/entities/units/player_avatar_entity.h"
#include "tests/support/game_flow.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

constexpr int MemberPieceChestId = 56;

struct AvatarFragmentBoxFlow : GameFlow {
    void Confirm(int selectId, int quantity)
    {
        const auto arguments = New<TownInventoryConfirmAvatarFragmentTreasureBoxProperties>();
        arguments->SetBoxItemId(MemberPieceChestId);
        arguments->SetQuantity(quantity);
        arguments->SetSelectTreasureBox(Table<TreasureBoxSelectData>().FirstOrDefault(selectId));
        game.Open(ViewNames::TownInventoryConfirmAvatarFragmentTreasureBoxDialog, arguments);
    }

    bool Warns() const { return game.FindOrNull("bodyWarningText") != nullptr; }
};

// Pieces of Sakura's closed avatar do not warn, those of Aoi's open one do.
TEST_F(AvatarFragmentBoxFlow, PiecesForAnOpenAvatarAreWarnedOf)
{
    game.StartInTown();
    Confirm(8, 1);
    EXPECT_FALSE(Warns());
    EXPECT_TRUE(game.Shows("[Full Blossom] Sakura Tokiwa"));
    game.Back().UntilView(ViewNames::TownHome);

    Confirm(9, 1);
    EXPECT_TRUE(Warns());
    game.Tap("openButton").UntilView(ViewNames::CommonItemReceivedDialog);
    EXPECT_EQ(server.LastBody("/api/item/open_select_box"),
              JsonValue::Parse(R"({"box_item_id":56,"quantity":1,"select_item_id":9})"));
    EXPECT_TRUE(server.Requests("/api/item/open_box").empty()) << "fragments come out of the first opening";
}

// A pouch of pieces is opened at once with the same count, and only what the pouch held is shown. The confirmation
// goes with the dialog of what came out.
TEST_F(AvatarFragmentBoxFlow, ABoxPrizeIsOpenedInTwoRequestsAndClosesAfterwards)
{
    game.StartInTown();
    Confirm(10, 2);
    EXPECT_TRUE(Warns()) << "Aoi's and Hinata's first avatars are open";
    game.Tap("openButton").UntilView(ViewNames::CommonItemReceivedDialog);
    EXPECT_EQ(server.LastBody("/api/item/open_select_box"),
              JsonValue::Parse(R"({"box_item_id":56,"quantity":2,"select_item_id":10})"));
    EXPECT_EQ(server.LastBody("/api/item/open_box"), JsonValue::Parse(R"({"item_id":55,"quantity":2})"));
    EXPECT_EQ(HeldFragment(*Table<SubUnitAvatarData>().FirstOrDefault(2011)), 10);
    EXPECT_FALSE(game.Shows("Member Piece Pouch")) << "what the first opening gave is not listed";

    game.Back().Settle();
    EXPECT_FALSE(game.Stands(ViewNames::TownInventoryConfirmAvatarFragmentTreasureBoxDialog));
}

} // namespace
} // namespace Orvel
