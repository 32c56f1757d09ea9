#include "base/containers/collections.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "masterdata/localization_text.h"
#include "messages/back_button_messages.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/produce_entity.h"
#include "tests/support/game_flow.h"
#include "town/inventory/design.h"
#include "view/view_names.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

struct EquipmentCraftFlow : GameFlow {
    void OpenDesign()
    {
        game.StartInTown();
        game.Open(ViewNames::TownInventory);
        game.Tap("designButton").UntilView(ViewNames::TownInventoryDesignDialog);
    }

    /// Special crafting opens at rank 14; each piece takes 1,000 remake and 200 legend points.
    void OpenSpecialDesign(int rank, int remakePoints, int legendPoints)
    {
        server.EditDocument("shared/player", [&](JsonValue& player) {
            player["rank"] = rank;
            player["exp"] = 0;
            player["remake_point"] = remakePoints;
            player["legend_point"] = legendPoints;
        });
        game.StartInTown();
        game.Open(ViewNames::TownInventory);
        game.Tap(rank >= 14 ? "specialDesignButton" : "designButton").UntilView(ViewNames::TownInventoryDesignDialog);
    }

    void SlideTo(int value) { game.Find<CommonSlider>("sliderMiniDialog.slider")->SetSliderValue(value); }

    static int HeldPieces() { return Count(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments()); }
};

// The sample offers a plain S piece for 200 points with three free changes; the player holds 1,200 points, and the
// stand-in's next offers cycle through the four result types.
TEST_F(EquipmentCraftFlow, MakingTakesThePriceAndFreeChangesGiveWayToCoins)
{
    OpenDesign();
    EXPECT_EQ(game.TextOf("needRemakePt"), "200 remake pt");
    EXPECT_EQ(game.TextOf("freeUpdateValue"), "3");
    EXPECT_EQ(game.TextOf("freeUpdateMax"), "/ 3");
    const int pieces = HeldPieces();
    game.Tap("dialog.primaryButton");
    SavePicture("EquipmentCraftFlow-Made");
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go");
    EXPECT_EQ(ToPossession(ItemType::remake_point, 0), 1000);
    EXPECT_EQ(HeldPieces(), pieces + 1);
    EXPECT_EQ(game.TextOf("needRemakePt"), "500 remake pt") << "the next offer, a star piece";
    EXPECT_EQ(game.TextOf("freeUpdateValue"), "3") << "a make leaves the free changes as they were";

    for (int n = 0; n < 3; ++n)
        game.Tap("updateEquipmentButton");
    EXPECT_EQ(game.TextOf("freeUpdateValue"), "0");
    EXPECT_EQ(server.Requests("/api/equipment/design/refresh").size(), 3u);

    const int64_t coins = ToPossession(ItemType::coin, 0);
    game.Tap("updateEquipmentButton").UntilView(ViewNames::TownInventoryDesignCoinRefreshDialog);
    EXPECT_EQ(game.TextOf("needCoinText"), "100 coins");
    game.Back().UntilView(ViewNames::TownInventoryDesignDialog);
    EXPECT_EQ(server.Requests("/api/equipment/design/refresh").size(), 3u) << "cancelled: nothing sent";
    game.Tap("updateEquipmentButton").UntilView(ViewNames::TownInventoryDesignCoinRefreshDialog);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownInventoryDesignDialog);
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins - 100);

    // The offer now costs 500: made, 500 points are left, too few for a bulk make; made again, none are left.
    game.Tap("dialog.primaryButton");
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go");
    EXPECT_EQ(ToPossession(ItemType::remake_point, 0), 500);
    game.Tap("dialog.secondaryButton");
    EXPECT_TRUE(game.Toasted(LocalizationText::Format("BulkDesignRemakePointShortenMessage", 1000)));
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("dialog.primaryButton");
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go");
    EXPECT_EQ(ToPossession(ItemType::remake_point, 0), 0);
    const auto made = server.Requests("/api/equipment/design/make").size();
    game.Tap("dialog.primaryButton");
    EXPECT_TRUE(game.Toasted(LocalizationText::Get("RemakePointShortenMessage")));
    EXPECT_EQ(server.Requests("/api/equipment/design/make").size(), made) << "refused here, not sent";
    SavePicture("EquipmentCraftFlow-Short");
}

// The server finds no room for the pieces: its error, and back to the design dialog. Then 1,200 points make at most
// (1,200 - 1,000) / 200 + 1 = 2 pieces; the result lists them and the points they took.
TEST_F(EquipmentCraftFlow, AFullInventoryIsRefusedAndABulkMakeListsWhatWasMade)
{
    OpenDesign();
    const auto setRoom = [this](int room) {
        server.EditDocument("shared/initialize/cards", [&](JsonValue& cards) {
            cards["max_equipment_count"] =
                room + Count(InInventory(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments()));
        });
    };
    setRoom(0);
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::TownInventoryBulkDesignDialog);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Your equipment storage is full. Make room in it, then try again."));
    SavePicture("EquipmentCraftFlow-NoRoom");
    game.Back().UntilView(ViewNames::TownInventoryDesignDialog);
    EXPECT_EQ(ToPossession(ItemType::remake_point, 0), 1200);

    setRoom(50);
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::TownInventoryBulkDesignDialog);
    EXPECT_EQ(game.TextOf("sliderMaxValue"), "/ 2 pieces");
    EXPECT_EQ(game.TextOf("sliderValue"), "2");
    const int pieces = HeldPieces();
    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownInventoryBulkDesignResultDialog);
    EXPECT_EQ(game.TextOf("bulkDesignTitleLabel"), "2 pieces were crafted.");
    EXPECT_EQ(HeldPieces(), pieces + 2);
    const JsonValue sent = JsonValue::Parse(server.LastRequest("/api/equipment/design/bulk_make").body);
    EXPECT_EQ(sent["make_quantity"].Int(), 2);
    EXPECT_EQ(sent["current_item_info"]["quantity"].Long(), 1200);
    EXPECT_EQ(game.TextOf("usedPtValue"), "1,000 remake pt") << "a star and an ace piece, 500 each";
    EXPECT_EQ(ToPossession(ItemType::remake_point, 0), 200);
    game.Back().UntilView(ViewNames::TownInventoryDesignDialog);
    game.Tap("dialog.secondaryButton");
    EXPECT_TRUE(game.Toasted(LocalizationText::Format("BulkDesignRemakePointShortenMessage", 1000)));
}

// 2,500 remake and 450 legend points pay for two special pieces. A slider moved and closed keeps the count it had; the
// make sends the chosen rows, resets them and shows what was made.
TEST_F(EquipmentCraftFlow, SpecialPiecesAreChosenByCountAndMadeTogether)
{
    OpenSpecialDesign(14, 2500, 450);
    EXPECT_EQ(server.Requests("/api/equipment/special_design").size(), 1u);
    game.Tap("dialog.primaryButton");
    EXPECT_TRUE(game.Toasted(LocalizationText::Get("SpecialDesignNotAnyCreateCountMessage")));
    EXPECT_TRUE(server.Requests("/api/equipment/special_design/make").empty());

    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("gridScroll[0].changeAmountButton");
    EXPECT_EQ(game.TextOf("needRemakePointText"), "1,000 remake pt") << "an open slider counts 1 at once";
    SlideTo(2);
    EXPECT_EQ(game.TextOf("needLegendPointText"), "400 legend pt");
    game.Tap("sliderMiniDialog.closeButton");
    EXPECT_EQ(game.TextOf("needRemakePointText"), "0 remake pt") << "closing restores the count it had";

    game.Tap("gridScroll[0].changeAmountButton");
    game.Tap("sliderMiniDialog.okButton");
    game.Tap("gridScroll[1].changeAmountButton");
    SavePicture("EquipmentCraftFlow-SpecialSlider");
    const auto panel = game.Find<RectTransform>("sliderMiniDialog")->WorldCorners();
    const auto page = game.Find<RectTransform>("sliderPanel")->WorldCorners();
    EXPECT_LE(panel[2].x, page[2].x) << "the right column's slider stays on the page";
    EXPECT_GE(panel[0].x, page[0].x);
    game.Tap("sliderMiniDialog.okButton");
    EXPECT_EQ(game.TextOf("needLegendPointText"), "400 legend pt");
    const int pieces = HeldPieces();
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonGetRewardDialog);
    SavePicture("EquipmentCraftFlow-SpecialMade");
    const JsonValue sent = JsonValue::Parse(server.LastRequest("/api/equipment/special_design/make").body);
    ASSERT_EQ(sent["special_equipments"].Items().size(), 2u);
    EXPECT_EQ(sent["special_equipments"].Items()[0]["quantity"].Int(), 1);
    EXPECT_EQ(HeldPieces(), pieces + 2);
    EXPECT_EQ(ToPossession(ItemType::legend_point, 0), 50);
    game.Back().UntilView(ViewNames::TownInventoryDesignDialog);
    EXPECT_EQ(game.TextOf("needRemakePointText"), "0 remake pt") << "the counts were reset";
}

// The dialog closed by a tap beside it while a special make is out: the answer shows what was made over the closing
// dialog, and once that is seen the dialog's own view goes, not the one above it, which would leave a closed dialog
// that nothing takes off.
TEST_F(EquipmentCraftFlow, ADialogClosedDuringASpecialMakeGoesOnceWhatWasMadeIsSeen)
{
    OpenSpecialDesign(14, 2500, 450);
    game.Tap("gridScroll[0].changeAmountButton");
    game.Tap("sliderMiniDialog.okButton");
    server.HoldNext("/api/equipment/special_design/make");
    game.Tap("dialog.primaryButton").Until([&] { return server.HeldCount() == 1; }, "the make to go out");
    Broker::Publish(BackgroundButtonMessage{});
    game.Step(2);
    server.Release();
    game.UntilView(ViewNames::CommonGetRewardDialog);
    game.Back();
    game.Settle();
    EXPECT_NE(game.TopView(), ViewNames::TownInventoryDesignDialog);
    EXPECT_NE(game.TopView(), ViewNames::CommonGetRewardDialog);
}

// Below rank 14 the special tab is locked: its lock button names the rank, and nothing is fetched.
TEST_F(EquipmentCraftFlow, TheSpecialTabIsLockedBelowItsRank)
{
    OpenSpecialDesign(12, 2500, 450);
    game.Tap("specialDesignTabLockButton");
    EXPECT_TRUE(game.Toasted("Special crafting opens at player rank 14."));
    EXPECT_TRUE(server.Requests("/api/equipment/special_design").empty());
    SavePicture("EquipmentCraftFlow-SpecialLocked");
}

// 7 June is a Friday, when remaking pays a fifth more. At rank 1 (three members a deck) the level-12 piece is above
// what the rank can wear, and a spare piece would be an upgrade for a front member. The five spare pieces bring 60
// points, 72 today.
TEST_F(EquipmentCraftFlow, AFridayRemakePaysItsBonusAndWarnsOfPiecesAboveTheRankOrBetterThanWorn)
{
    server.SetGameTime({2030, 6, 7, 12, 0, 0, ServerDateTime::ServerTimeZone});
    // With the EXP of no higher rank, which the sign-in would otherwise catch her rank up to.
    server.EditDocument("shared/player", [](JsonValue& player) {
        player["rank"] = 1;
        player["exp"] = 0;
    });
    server.EditDocument("shared/units/decks", [](JsonValue& decks) {
        for (JsonValue& deck : decks.Items())
            deck["player_deck_units"].Items().resize(3);
    });
    constexpr std::string_view RemakePath = "/api/equipment/remake/player_equipment_ids";
    game.StartInTown();
    game.Open(ViewNames::TownInventory);
    game.Tap("remakeButton").UntilView(ViewNames::TownInventoryRemakeDialog);
    EXPECT_EQ(game.TextOf("acquireRemakePt"), "72 remake pt");
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows(LocalizationText::Get("RemakeTab-ConfirmOverRankAndStrongerMessage")));
    SavePicture("EquipmentCraftFlow-RemakeWarnings");
    game.Back().UntilView(ViewNames::TownInventoryRemakeDialog);
    EXPECT_TRUE(server.Requests(RemakePath).empty()) << "cancelled";

    // Without the level-12 S piece, the upgrade alone asks; the four left bring 35 points and 7 more today.
    game.Tap("slot5");
    EXPECT_EQ(game.TextOf("acquireRemakePt"), "42 remake pt");
    const int64_t points = ToPossession(ItemType::remake_point, 0);
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows(LocalizationText::Get("RemakeTab-ConfirmStrongerMessage")));
    game.Tap("Remake them").UntilView(ViewNames::CommonGetRewardDialog);
    EXPECT_EQ(JsonValue::Parse(server.LastRequest(RemakePath).body)["player_equipment_ids"].Items().size(), 4u);
    EXPECT_EQ(ToPossession(ItemType::remake_point, 0), points + 42) << "the server pays the bonus it shows";
}

// At VIP 8 the remake tab opens: both grade sets are sent, and the next sign-in brings them back.
TEST_F(EquipmentCraftFlow, AtVipEightTheDisposalSettingsSaveTheRemakeGradesToo)
{
    server.EditDocument("shared/player", [](JsonValue& player) { player["vip_point"] = 9000; });
    game.StartInTown().Open(ViewNames::CommonEquipmentAutoRemakeConfigDialog);
    game.Tap("Remake");
    EXPECT_TRUE(game.Find<CommonDialogButton>("dialog.primaryButton")->IsInteractable()) << "not locked";
    game.Tap("remakeContent_d_grade").Tap("remakeContent_b_grade");
    SavePicture("EquipmentCraftFlow-AutoRemakeOpen");
    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownHome);
    const JsonValue sent = JsonValue::Parse(server.LastRequest("/api/equipment/bulk_battle/auto_disposal").body);
    EXPECT_TRUE(sent["sale_grade_types"].Items().empty());
    EXPECT_EQ(sent["remake_grade_types"], JsonValue::Parse("[1, 3]"));
    const auto produce = EntityRepository::Get<ProduceEntity>();
    EXPECT_EQ(Count(produce->BulkBattleAutoRemakes, [](const auto& info) { return info->is_auto_remake; }), 2);
    const JsonValue kept = server.Document("shared/initialize/cards")["bulk_battle_auto_remake_infos"];
    EXPECT_TRUE(kept.Items()[2]["is_auto_remake"].Bool()) << "for the next sign-in";
}

} // namespace
} // namespace Orvel
