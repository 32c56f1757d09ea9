/*
 * Opens boxes of several kinds, and combines items, through dialogs driven over the home screen. A
 * test puts the item's id into an arguments object, opens the dialog with it, works the slider and
 * buttons, then checks the request the server got, the stock from ToPossession and the view that
 * stands afterwards. Stock comes from the sample data unless a test changes it, and the expected
 * numbers follow from that stock. A dialog stays while another box can be opened and goes with the
 * last.
 */
#include "base/containers/collections.h"
#include "common/arguments/box_dialog_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/common_slider.h"
#include "masterdata/localization_text.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/models/consumable_item.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "ui/effects/color_amount.h"

namespace Orvel {
namespace {

// The dialog is opened by either side of a pair: GoldKeyId is the key's id, CostumeTrunkId the
// box's. The request names the box, so the Gold Key's dialog sends 39.
constexpr int StageChestId = 39;
constexpr int GoldKeyId = 40;
constexpr int CostumeTrunkId = 32;

struct InventoryBoxFlow : GameFlow {
    /// Over the home screen, with so many gold keys if `keys` is given.
    void OpenKeyBox(int itemId, std::optional<int> keys = {})
    {
        game.StartInTown();
        if (keys)
            EntityRepository::Get<ConsumableItemEntity>()->GetItem(GoldKeyId)->UpdatePossession(*keys);
        const auto arguments = New<TownInventoryTreasureBoxDialogProperties>();
        arguments->SetSelectItemId(itemId);
        game.Open(ViewNames::TownInventoryTreasureBoxDialog, arguments);
    }
};

// Five keys at two a box open 5 / 2 = 2 boxes, fewer than the 7 held, so the keys set the limit
// and the count starts there.
TEST_F(InventoryBoxFlow, AKeyBoxOpensAsManyAsItsKeysAllowAndClosesAfterTheLast)
{
    OpenKeyBox(GoldKeyId);
    EXPECT_EQ(game.TextOf("openCountText"), "2") << "7 boxes, and 5 keys at 2 a box";
    EXPECT_EQ(game.TextOf("openMaxText"), "/ 2");
    game.Tap("uniqueDialog.primaryButton");
    // The quantity counts keys, not boxes: two boxes at two keys each send 4.
    EXPECT_EQ(server.LastBody("/api/item/open_box"), JsonValue::Parse(R"({"item_id":39,"quantity":4})"))
        << "the keys used";
    // 5 - 4 = 1 key and 7 - 2 = 5 chests stay. One key opens nothing more, so the dialog goes
    // although chests are left.
    EXPECT_EQ(ToPossession(ItemType::consumable_item, GoldKeyId), 1);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, StageChestId), 5);
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back();
    game.UntilView(ViewNames::TownHome);
}

// What a key box may hold is what it draws from: the Costume Trunk's list stood empty.
TEST_F(InventoryBoxFlow, AKeyBoxListsWhatItMayHold)
{
    OpenKeyBox(CostumeTrunkId);
    EXPECT_TRUE(game.Shows("Silk Thread"));
    EXPECT_TRUE(game.Shows("Jewelled Button"));
    SavePicture("InventoryBoxFlow-CostumeTrunk");
}

// What is short is named: the keys while they do not open one box (one Gold Key where a Stage Chest takes two was told
// "You need more Stage Chest." beside five chests), the box only when none is left.
struct ShortBoxCase {
    // What the player holds when the dialog opens, and the whole text of the toast that a tap on
    // the open button then shows.
    int keys;
    int boxes;
    const char* toast;
};

// WithParamInterface adds GetParam() to the existing fixture; TestWithParam would bring in a
// second testing::Test base.
class InventoryShortBoxFlow : public InventoryBoxFlow, public testing::WithParamInterface<ShortBoxCase> {};

TEST_P(InventoryShortBoxFlow, TooFewKeysOrBoxesNameWhatIsMissing)
{
    // OpenKeyBox is not used here: it opens the dialog itself, which leaves no place to set the
    // number of chests first.
    game.StartInTown();
    const auto items = EntityRepository::Get<ConsumableItemEntity>();
    items->GetItem(GoldKeyId)->UpdatePossession(GetParam().keys);
    items->GetItem(StageChestId)->UpdatePossession(GetParam().boxes);
    const auto arguments = New<TownInventoryTreasureBoxDialogProperties>();
    arguments->SetSelectItemId(GoldKeyId);
    game.Open(ViewNames::TownInventoryTreasureBoxDialog, arguments);
    // With nothing to open the maximum still reads 1 while the count reads 0, and the button
    // answers a tap with the toast.
    EXPECT_EQ(game.TextOf("openMaxText"), "/ 1");
    EXPECT_EQ(game.TextOf("openCountText"), "0");
    game.Tap("uniqueDialog.primaryButton");
    EXPECT_TRUE(game.Shows(GetParam().toast));
    // LastBody throws where no request was made on the path, which shows that the tap sent
    // nothing.
    EXPECT_ANY_THROW(server.LastBody("/api/item/open_box"));
}

// In turn: no key at all, one key where a chest takes two, and keys for two chests with no chest
// to open.
INSTANTIATE_TEST_SUITE_P(, InventoryShortBoxFlow,
                         testing::Values(ShortBoxCase{0, 7, "You need more Gold Key."},
                                         ShortBoxCase{1, 5, "You need more Gold Key."},
                                         ShortBoxCase{5, 0, "You need more Stage Chest."}));

// Without a key row, or with one that asks for no key (the boxes that keys open would be a division by it).
TEST_F(InventoryBoxFlow, ABoxWithoutItsKeyRowIsLeftAtOnce)
{
    {
        // The block ends this expectation before the second case sets up its own.
        ExpectedErrors errors("No condition to open the treasure box. ItemId = 17");
        OpenKeyBox(17);
        game.UntilView(ViewNames::TownHome);
    }
    // The trunk, which opens in AKeyBoxListsWhatItMayHold, now has a row that asks for 0 keys. The
    // row exists, yet the dialog must treat it as missing and give the same message.
    LoadSampleMasterData(R"(
[TreasureBoxConditions]
Id | BoxItemId>ConsumableItem | ItemType        | ItemId>ConsumableItem | Quantity
1  | 32                       | consumable_item | 31                    | 0
)");
    ExpectedErrors errors("No condition to open the treasure box. ItemId = 32");
    // Opened by hand, as OpenKeyBox would call StartInTown a second time.
    const auto arguments = New<TownInventoryTreasureBoxDialogProperties>();
    arguments->SetSelectItemId(32);
    game.Open(ViewNames::TownInventoryTreasureBoxDialog, arguments);
    game.UntilView(ViewNames::TownHome);
}

/// The Fan Club Hamper (120 held) offers 20 pieces of Luna's memoria (15 held, 60 make it), 3 headset patterns and
/// 50 photo films; the Member Piece Chest pieces of two members, one of whom is with the player already, or a box.
struct InventorySetBoxFlow : GameFlow {
    static constexpr int HamperId = 65;
    static constexpr int MemberChestId = 56;
    static constexpr std::string_view OpenPath = "/api/item/open_select_box";

    void OpenSetBox(int itemId)
    {
        game.StartInTown();
        const auto arguments = New<TownInventorySetTreasureBoxDialogProperties>();
        arguments->SetSelectItemId(itemId);
        game.Open(ViewNames::TownInventorySetTreasureBoxDialog, arguments);
    }

    // Asks for far more than any stock here and reads back what the slider allowed. The slider
    // stays at that top value, so a test that wants another count must set it afterwards.
    int SliderMax()
    {
        const auto slider = game.Find<CommonSlider>("countSelectSlider");
        slider->SetSliderValue(100000);
        return slider->Value();
    }
};

TEST_F(InventorySetBoxFlow, AChoiceOpensUpToAHundredAndTooManyPiecesAskFirst)
{
    OpenSetBox(HamperId);
    EXPECT_EQ(SliderMax(), 1) << "nothing chosen yet";
    game.Tap("openButton");
    EXPECT_TRUE(game.Shows(LocalizationText::Get("TownInventorySetTreasureBoxDialogLayer-NotSelectedToast")));
    EXPECT_TRUE(server.Requests(OpenPath).empty());

    // Films: 3 boxes give 150.
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("notIncludeAvatarGridScroll[2]");
    // 120 are held, but one request opens 100 at most.
    EXPECT_EQ(SliderMax(), 100);
    EXPECT_FLOAT_EQ(game.Find<ColorAmount>("notIncludeAvatarGridScroll[2]")->Amount(), 1)
        << "the choice is drawn in its frame, not dimmed as one out of use";
    game.Find<CommonSlider>("countSelectSlider")->SetSliderValue(3);
    EXPECT_EQ(game.TextOf("getCountText"), "150");
    game.Tap("notIncludeAvatarGridScroll[2]");
    EXPECT_EQ(game.TextOf("exchangeCountText"), "3") << "the same choice keeps the count";

    // Luna's pieces: two boxes make 55 of 60, three would make 75.
    game.Tap("notIncludeAvatarGridScroll[0]");
    // The count was 3 for the films; it must not carry over to a choice with another yield.
    EXPECT_EQ(game.TextOf("exchangeCountText"), "1") << "another choice starts again at one";
    game.Find<CommonSlider>("countSelectSlider")->SetSliderValue(3);
    // 15 held and 3 x 20 more make 75, over the 60 needed, so the first tap leads to a question
    // and not to a request.
    game.Tap("openButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows(LocalizationText::Get("TownInventorySetTreasureBoxDialogLayer-AlertFormatMemoriaGem")));
    game.Tap("Close").UntilView(ViewNames::TownInventorySetTreasureBoxDialog);
    EXPECT_TRUE(server.Requests(OpenPath).empty());

    // The slider is not touched again: the 3 in the request below shows that closing the question
    // kept both the choice and the count.
    game.Tap("openButton").UntilView(ViewNames::CommonDialog);
    game.Tap("Open anyway");
    // select_item_id names the offer, not what it gives: 13 is the first cell and 15 the third,
    // while the pieces themselves are held under 3012.
    EXPECT_EQ(server.LastBody(OpenPath), JsonValue::Parse(R"({"box_item_id":65,"quantity":3,"select_item_id":13})"));
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back();
    game.UntilView(ViewNames::TownInventorySetTreasureBoxDialog);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, HamperId), 117);
    // Pieces beyond the 60 needed are still credited: 15 + 60 = 75.
    EXPECT_EQ(ToPossession(ItemType::memoria_fragment, 3012), 75);
    EXPECT_EQ(game.TextOf("exchangeCountText"), "1");

    // Two more boxes of films, without a word.
    game.Tap("notIncludeAvatarGridScroll[2]");
    game.Find<CommonSlider>("countSelectSlider")->SetSliderValue(2);
    game.Tap("openButton");
    // Had a question come up, the last body would still be the earlier one with quantity 3.
    EXPECT_EQ(server.LastBody(OpenPath), JsonValue::Parse(R"({"box_item_id":65,"quantity":2,"select_item_id":15})"));
}

TEST_F(InventorySetBoxFlow, AMemberSheHasAlreadyIsCoveredAndTheLastBoxClosesTheDialog)
{
    // The stock is changed on the server before OpenSetBox starts the game, so the player comes in
    // with a single hamper.
    server.EditDocument("shared/player_items", [](JsonValue& items) {
        for (JsonValue& item : items.Items())
            if (item["item_id"].Int() == HamperId)
                item["quantity"] = 1;
    });
    OpenSetBox(MemberChestId);
    // A chest that offers members uses this layout; the hamper's choices stand in
    // notIncludeAvatarGridScroll.
    EXPECT_TRUE(game.Find("includeAvatarObject")->IsActiveInHierarchy());
    EXPECT_TRUE(game.Shows(LocalizationText::Get("SetTreasureBoxCell-Unlocked")));
    SavePicture("InventorySetBoxFlow-Members");
    game.Back().UntilView(ViewNames::TownHome);

    const auto arguments = New<TownInventorySetTreasureBoxDialogProperties>();
    arguments->SetSelectItemId(HamperId);
    game.Open(ViewNames::TownInventorySetTreasureBoxDialog, arguments);
    // The slider is left at one, which is also the whole stock, so this opening is the last and
    // the dialog goes with it.
    game.Tap("notIncludeAvatarGridScroll[1]").Tap("openButton");
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back();
    game.UntilView(ViewNames::TownHome);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, HamperId), 0);
}

} // namespace
} // namespace Orvel

namespace Orvel {
namespace {

constexpr int FestivalHamperId = 41;

using InventoryUnlockBoxFlow = GameFlow;

// 150 held open as 100 and then 50. The count starts at the most allowed both times, so no slider
// is moved.
TEST_F(InventoryUnlockBoxFlow, APlainBoxOpensAHundredAtMostAndClosesAfterTheLast)
{
    game.StartInTown();
    const auto arguments = New<TownInventoryUnlockTreasureBoxDialogProperties>();
    arguments->SetSelectItemId(FestivalHamperId);
    game.Open(ViewNames::TownInventoryUnlockTreasureBoxDialog, arguments);
    EXPECT_EQ(game.TextOf("openCountText"), "100") << "150 held";
    EXPECT_EQ(game.TextOf("possessionBoxCount"), "Up to 100 at once");
    EXPECT_TRUE(game.Shows("Certain to be inside"));

    game.Tap("uniqueDialog.primaryButton");
    // The same path as for a key box, but here the quantity counts the boxes themselves.
    EXPECT_EQ(server.LastBody("/api/item/open_box"), JsonValue::Parse(R"({"item_id":41,"quantity":100})"));
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back();
    game.UntilView(ViewNames::TownInventoryUnlockTreasureBoxDialog);
    EXPECT_EQ(game.TextOf("openCountText"), "50");

    game.Tap("uniqueDialog.primaryButton").UntilView(ViewNames::CommonItemReceivedDialog).Back();
    game.UntilView(ViewNames::TownHome);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, FestivalHamperId), 0);
}

// The sample's recipe: ten threads and 1,000 money make a Jewelled Button; the 120 threads held make twelve at most.
TEST_F(InventoryBoxFlow, ASkillEnhancementCombinesAsManyAsTheStockAllowsAndClosesAfterTheLast)
{
    constexpr int Thread = 1;
    constexpr int Button = 23;
    game.StartInTown();
    const auto arguments = New<CommonItemDialogProperties>();
    arguments->SetItemId(Thread);
    arguments->SetItemType(ItemType::consumable_item);
    game.Open(ViewNames::CommonItemDialog, arguments);
    game.Tap("Combine").UntilView(ViewNames::TownInventorySkillEnhancementDialog);
    // Both are read before combining, so the checks below hold whatever the sample starts with.
    const int64_t buttons = ToPossession(ItemType::consumable_item, Button);
    const int64_t money = ToPossession(ItemType::money, 0);
    // One step up from one: two buttons take 2 x 10 threads and 2 x 1,000 money.
    game.Tap("countSelectSlider.plusButton");
    EXPECT_TRUE(game.Shows("Uses 20"));
    EXPECT_TRUE(game.Shows("Makes 2"));
    game.Tap("uniqueDialog.primaryButton");
    EXPECT_EQ(ToPossession(ItemType::consumable_item, Button), buttons + 2);
    EXPECT_EQ(ToPossession(ItemType::money, 0), money - 2000);
    EXPECT_TRUE(game.Shows("Makes 1")) << "the slider is back at one";

    // Ten more at once leave no thread for another.
    FindComponent<CommonSlider>()->SetSliderValue(10);
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("uniqueDialog.primaryButton");
    // 120 - 20 - 100 = 0 threads, too few for one more, which is what takes the dialog away.
    EXPECT_EQ(ToPossession(ItemType::consumable_item, Thread), 0);
    EXPECT_NE(game.TopView(), ViewNames::TownInventorySkillEnhancementDialog);
}

} // namespace
} // namespace Orvel
