/*
 * Plays the customise and recycle pages of the equipment dialog from taps to saved results,
 * against a server whose documents the tests can edit and whose requests they can count. A test
 * sets rank, money or coins first, then starts the game, opens a piece and taps through the page.
 * Results are checked on several sides: what the page shows, what the client's entities hold and
 * what was sent. Request counts run on through a test, so an unchanged count after a tap means
 * that the page refused it by itself. The two fixtures add only lookups and shortcuts to the
 * shared dialog fixture and keep no state of their own.
 */
#include "tests/flows/equipment/equipment_dialog_flow.h"

#include "base/containers/collections.h"
#include "common/arguments/equipment_properties.h"
#include "common/dialogs/items/equipment_fragment_exchange_properties.h"
#include "common/enhance/equipment_strengthen.h"
#include "common/equipment/equipment_panel.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/ui/graphics/graphic.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "messages/player_messages.h"
#include "messages/unit_messages.h"
#include "messages/wallet_messages.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "town/equipment/customize_tab.h"
#include "town/equipment/recycle_select.h"
#include "town/equipment/recycle_tab.h"
#include "town/inventory/inventory_lists.h"
#include "town/inventory/inventory_properties.h"
#include "town/member/equipment_change_properties.h"
#include "ui/effects/color_amount.h"
#include "view/view_director.h"
#include "view/view_messages.h"

namespace Orvel {
namespace {

/// The spare piece 21 has four added statuses, the centre's ring three and her weapon two; the spare 18 has one.
class CustomizeFlow : public EquipmentDialogFlow {
public:
    using Style = Equipment::CustomizeParameter::VisualStyleType;
    static constexpr int FourLines = 21;
    static constexpr std::string_view CustomizePath = "/api/equipment/customize";

    // Edits the server's player, not the client's, so it must run before the game starts and reads
    // that document. A test that leaves it out stays below rank 16 and meets the lock.
    void ReachUnlockRank()
    {
        server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 16; });
    }

    // Starts the game itself, so server edits belong before this call. Tests that come in through
    // the member page start the game on their own and don't use it.
    void OpenCustomize(int playerEquipmentId)
    {
        game.StartInTown();
        OpenFromInventory(playerEquipmentId);
        game.Tap("Customise");
    }

    // The index counts from 0, while the names used for taps count from 1: "line1.check" belongs
    // to Line(0).
    static Handle<Equipment::CustomizeParameter> Line(int index)
    {
        return At(FindComponents<Equipment::CustomizeParameter>(), index);
    }

    static Handle<Equipment::CustomizeTab> Tab() { return FindComponent<Equipment::CustomizeTab>(); }

    // The order matters: for a piece with four lines, value i belongs to Line(i), and index 3 is
    // vitality. The array is a copy, so figures taken before a roll stay as they were when the
    // piece changes.
    static std::array<int, 4> Values(int playerEquipmentId)
    {
        const auto piece = Piece(playerEquipmentId);
        return {piece->strength, piece->agility, piece->intelligence, piece->vitality};
    }
};

// Rank 16 is deliberately not set here, so the page opens locked. The rank then rises while the
// page is open, which shows that it unlocks without being opened again.
TEST_F(CustomizeFlow, BelowItsRankThePageIsLockedUntilARankUp)
{
    OpenCustomize(FourLines);
    ASSERT_TRUE(game.Find("rankLock")->IsActiveInHierarchy());
    EXPECT_TRUE(game.Shows(LocalizationText::Format("CommonLock-PlayerRank", 16)));
    SavePicture("EquipmentDialogFlow-CustomizeLocked");
    game.Tap("rankLock");
    EXPECT_TRUE(game.Shows(LocalizationText::Format("CustomizeTab-Lock", 16)));

    // The entity is raised before the message goes out, so a listener that reads the player on
    // hearing it already finds 16.
    EntityRepository::Get<PlayerEntity>()->Player->rank = 16;
    Broker::Publish(PlayerRankUpMessage{12, 16});
    EXPECT_FALSE(game.FindOrNull("rankLock"));
}

// One session goes through both kinds of roll, and later steps build on earlier ones: the first
// roll gives the lines the balloons that a lock covers, and the first coin roll uses up the one
// confirmation.
TEST_F(CustomizeFlow, MoneyRollsEveryLineAndCoinKeepsTheLockedOnesAskingOnce)
{
    ReachUnlockRank();
    OpenCustomize(FourLines);
    EXPECT_FALSE(game.FindOrNull("rankLock"));
    EXPECT_TRUE(game.Shows(LocalizationText::Format("CustomizeTab-Lockable", 0, 2)));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Line(i)->StyleType(), Style::Question) << i;

    // Level 5 of grade 3: 5 / 5 x 600.
    const int64_t money = ToPossession(ItemType::money, 0);
    // Taken before the tap, since the expected balloons come from comparing the two sets of
    // figures.
    const auto before = Values(FourLines);
    game.Tap("customizeButton.button");
    ASSERT_EQ(server.Requests(CustomizePath).size(), 1u);
    EXPECT_EQ(server.LastBody(CustomizePath)["customize_type"].Int(), 1);
    EXPECT_EQ(ToPossession(ItemType::money, 0), money - 600);
    const auto after = Values(FourLines);
    for (int i = 0; i < 4; ++i) {
        // The rolled values aren't fixed, so the expected look is worked out line by line: higher
        // is Up, lower is Down, and a roll that lands on the same figure is Keep.
        const Style expected = after[i] > before[i] ? Style::Up : after[i] < before[i] ? Style::Down : Style::Keep;
        EXPECT_EQ(Line(i)->StyleType(), expected) << i;
    }
    SavePicture("EquipmentDialogFlow-Customized");

    // Two locks are the most with four lines: the free ones can no longer be ticked.
    game.Tap("line1.check").Tap("line2.check");
    EXPECT_EQ(Tab()->LockCount(), 2);
    EXPECT_FALSE(Line(2)->Interactable());
    EXPECT_TRUE(Line(0)->Interactable());
    EXPECT_EQ(Line(0)->StyleType(), Style::Lock);
    game.Tap("customizeButton.button");
    // The money roll keeps no lines, so with two of them locked it is refused on the page and the
    // request count stays at 1.
    EXPECT_TRUE(ShowsText("CustomizeCannotExecuteBecauseLocked"));
    EXPECT_EQ(server.Requests(CustomizePath).size(), 1u);

    const int64_t coin = ToPossession(ItemType::coin, 0);
    game.Tap("specialCustomizeButton.button");
    ASSERT_EQ(game.TopView(), ViewNames::CommonCoinConfirmDialog);
    EXPECT_TRUE(game.Shows(LocalizationText::Format("CommonEquipmentDialogLayer-CustomizeTabConfirmMessage", 40)));
    game.Tap("OK").UntilView(ViewNames::CommonEquipmentDialog);
    ASSERT_EQ(server.Requests(CustomizePath).size(), 2u);
    const JsonValue special = server.LastBody(CustomizePath);
    EXPECT_EQ(special["customize_type"].Int(), 2);
    ASSERT_EQ(special["locked_attributes"].Items().size(), 2u);
    // The locked lines are sent as attribute numbers counted from 1, so Line(0) and Line(1) go out
    // as 1 and 2.
    EXPECT_EQ(special["locked_attributes"].Items()[0].Int(), 1);
    EXPECT_EQ(special["locked_attributes"].Items()[1].Int(), 2);
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coin - 40);
    // Only the first two figures are compared. The unlocked lines may land anywhere, even on their
    // old values, so nothing can be expected of them.
    const auto kept = Values(FourLines);
    EXPECT_EQ(kept[0], after[0]);
    EXPECT_EQ(kept[1], after[1]);
    EXPECT_EQ(Line(0)->StyleType(), Style::Lock) << "a locked line keeps its look";

    // The two locks are still set, so this tap is a complete coin roll. It goes out as the third
    // request with no confirmation in between.
    game.Tap("specialCustomizeButton.button");
    EXPECT_EQ(game.TopView(), ViewNames::CommonEquipmentDialog) << "asked once in this dialog";
    EXPECT_EQ(server.Requests(CustomizePath).size(), 3u);

    // Unlocking gives the line back its last balloon.
    game.Tap("line1.check");
    // Which balloon comes back depends on the roll, so the check is only that the lock look has
    // gone. With one lock of two in use, the third line can be ticked again.
    EXPECT_NE(Line(0)->StyleType(), Style::Lock);
    EXPECT_TRUE(Line(2)->Interactable());
}

// A roll of a piece that the centre wears moves her figures at once, as the server recounted them, without the box of
// a change: the tab's balloons tell each line's.
TEST_F(CustomizeFlow, ARollOfAWornPieceMovesHerFiguresWithoutTheChangeBox)
{
    // The id of the ring that the centre wears in the sample. The dialog is opened through her
    // ring slot and not by this id, so the last comparison of the test proves that the two are the
    // same piece.
    constexpr int WornBand = 3;
    ReachUnlockRank();
    game.StartInTown();
    game.Tap("footerButtons.member").Tap("Members").UntilView(ViewNames::TownMember);
    game.Tap("ringSlot").UntilView(ViewNames::CommonEquipmentDialog);
    game.Tap("Customise");
    const auto first = Values(WornBand);
    // Recording has to start before the rolls, and the result is held by reference so that
    // messages arriving later show up in it. A copy made here would stay empty and the check would
    // pass for nothing.
    const auto& boxes = Record<UnitParametersChangedMessage>();
    // Looks the unit up again at each call, so that what is read after a roll is the unit as the
    // entity holds it then.
    const auto centre = [] { return EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1); };
    // A single roll can leave vitality where it was and so say nothing about her stamina. Three
    // rolls give more chances of a change, and the total battle point is compared after each.
    for (int roll = 1; roll <= 3; ++roll) {
        SCOPED_TRACE(roll);
        const int maxHp = centre()->battle_parameter.max_hp;
        const int vitality = Values(WornBand)[3];
        game.Tap("customizeButton.button").Settle();
        ASSERT_EQ(server.Requests(CustomizePath).size(), size_t(roll));
        const int change = Values(WornBand)[3] - vitality;
        // Two directions are compared, not two amounts. If vitality falls from 30 to 24, the
        // change is -6, the right side is false, and max_hp must not have risen. A roll with no
        // change is passed over.
        if (change != 0)
            EXPECT_EQ(centre()->battle_parameter.max_hp > maxHp, change > 0)
                << "her stamina follows the band's vitality";
        const JsonValue units = server.Document("shared/units/main_units");
        // The pointer leads into the document held just above, which therefore has to live as long
        // as the pointer is used. The assertion comes before the first use because the lookup may
        // find no such deck.
        const JsonValue* counted = units.FindItem("deck_number", JsonValue(1));
        ASSERT_TRUE(counted);
        EXPECT_EQ(centre()->character->total_battle_point, (*counted)["character"]["total_battle_point"].Int());
        EXPECT_TRUE(boxes.empty()) << "no box of the change";
    }
    EXPECT_NE(Values(WornBand), first) << "the band is the piece rolled";
    EXPECT_EQ(game.TopView(), ViewNames::CommonEquipmentDialog);
}

// With no coins and 100 money, neither roll can be paid for. The refusals are met one after
// another in the same session, and the request list is checked once after them, so a single
// request sent by any of them would fail it.
TEST_F(CustomizeFlow, EachRefusalIsAToastAndSendsNothing)
{
    ReachUnlockRank();
    server.EditDocument("shared/coin", [](JsonValue& coin) {
        coin["free_coin"] = 0;
        coin["paid_coin"] = 0;
    });
    server.EditDocument("shared/player", [](JsonValue& player) { player["money"] = 100; });
    game.StartInTown();
    game.Tap("footerButtons.member").Tap("Members").UntilView(ViewNames::TownMember);
    game.Tap("ringSlot").UntilView(ViewNames::CommonEquipmentDialog);
    game.Tap("Customise");
    // The centre's ring has three lines, so one may be locked.
    EXPECT_TRUE(game.Shows(LocalizationText::Format("CustomizeTab-Lockable", 0, 1)));
    game.Tap("customizeButton.button");
    EXPECT_TRUE(ShowsText("CustomizeCannotExecuteBecauseMoneyShorten"));
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("specialCustomizeButton.button");
    // She has no coins either, yet the missing lock is what is reported: the lock is checked
    // before the price. Only once a line is ticked does the same button name the coins.
    EXPECT_TRUE(ShowsText("SpecialCustomizeCannotExecuteBecauseNotLocked"));
    game.Tap("line1.check");
    EXPECT_FALSE(Line(1)->Interactable()) << "three lines lock one";
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("specialCustomizeButton.button");
    EXPECT_TRUE(ShowsText("SpecialCustomizeCannotExecuteBecauseCoinShorten"));
    EXPECT_TRUE(server.Requests(CustomizePath).empty());
    game.Back().UntilView(ViewNames::TownMember);

    // Two lines lock none; one line is no piece to customise.
    game.Tap("weaponSlot").UntilView(ViewNames::CommonEquipmentDialog);
    game.Tap("Customise");
    EXPECT_FALSE(Line(0)->Interactable());
    // The number of locks allowed is two below the number of lines: four lines allow 2, three
    // allow 1 and two allow 0. At least two lines are thus left to roll.
    EXPECT_EQ(Tab()->LockableCount(), 0);
    game.Back().UntilView(ViewNames::TownMember);
    OpenFromInventory(PlainPiece);
    game.Tap("Customise");
    EXPECT_TRUE(ShowsText("CustomizeTab-NotCustomizable"));
    SavePicture("EquipmentDialogFlow-NotCustomizable");
}

// A strengthen on the next page changes the piece under the customise page, which keeps its lines as they were; its
// buttons still look as what they can do, and the one that keeps locked lines stays dim while no line can be locked.
// The page's own colour, given again to all of it as the rank lock is read, lit them once.
TEST_F(CustomizeFlow, AStrengthenOnTheNextPageLeavesTheButtonsLookingAsWhatTheyCanDo)
{
    ReachUnlockRank();
    OpenCentresWeapon();
    game.Tap("Customise");
    ASSERT_EQ(Tab()->LockableCount(), 0) << "her weapon has two lines";
    // Gathers the tint of every graphic under the button, icon and label included, in the order of
    // the hierarchy. Two readings of one button can then be compared as whole lists.
    const auto tints = [&](std::string_view button) {
        std::vector<Color> shades;
        for (const auto& graphic : game.Find<CommonPushButton>(button)->GetComponentsInChildren<Graphic>())
            shades.push_back(graphic->Tint());
        return shades;
    };
    // Both looks are read before the strengthen, as the reference for the readings after it.
    const std::vector<Color> keepLocked = tints("specialCustomizeButton.button");
    const std::vector<Color> roll = tints("customizeButton.button");
    // Two empty lists would be equal, and the later comparisons would then pass without having
    // looked at a graphic.
    ASSERT_FALSE(keepLocked.empty());
    EXPECT_NE(keepLocked, roll) << "dim beside the roll that she can pay for";

    game.Tap("Strengthen").Tap("singleButton.button");
    ASSERT_EQ(server.Requests("/api/equipment/enhance").size(), 1u);
    game.Tap("backgroundButton").Tap("Customise");
    EXPECT_EQ(tints("specialCustomizeButton.button"), keepLocked);
    EXPECT_EQ(tints("customizeButton.button"), roll);
}

// The box of a refusal goes back to the page, which does not send the refused request again by itself.
TEST_F(CustomizeFlow, ARefusedRollIsNotSentAgainWhenItsBoxIsLeft)
{
    ReachUnlockRank();
    OpenCustomize(FourLines);
    const int64_t money = ToPossession(ItemType::money, 0);
    // Applies to the next request on this path only. A roll sent again by the page would therefore
    // be answered normally, and would show in both the request count and the money.
    server.FailNext(std::string(CustomizePath), 400, "Orvel.Equipment.CannotCustomizeError");
    game.Tap("customizeButton.button").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("That equipment can't be customised that way."));
    game.Tap("Back").UntilView(ViewNames::CommonEquipmentDialog);
    // The refused request is counted too, so 1 means that it went out and was not repeated.
    EXPECT_EQ(server.Requests(CustomizePath).size(), 1u);
    EXPECT_EQ(ToPossession(ItemType::money, 0), money);
}

/// The spare mic 15 has an ace aura of 3 points; the spare top 22 one of 6; the spare 24 both, its ace at the top (55)
/// and its legend at 40 of 55. The player holds 3 Star Spangles (5 ace points) and 5 Moon Spangles (4 legend points).
class RecycleFlow : public EquipmentDialogFlow {
public:
    static constexpr int AcePiece = 15;
    static constexpr int StarPiece = 24;
    static constexpr int StarSpangle = 63;
    static constexpr std::string_view AbsorptionPath = "/api/equipment/aura/absorption";

    // Unlike the customise shortcut, this doesn't start the game. The caller does so first, and
    // can then open several pieces in one session.
    void OpenRecycle(int playerEquipmentId)
    {
        OpenFromInventory(playerEquipmentId);
        game.Tap("Recycle");
    }

    static Handle<Equipment::RecycleTab> Tab() { return FindComponent<Equipment::RecycleTab>(); }

    /// The slots that show something, in order, with the count that each shows.
    static std::vector<std::pair<int, std::string>> Slots()
    {
        std::vector<std::pair<int, std::string>> shown;
        // Slots that are hidden or empty are left out, so the result is as long as the number of
        // different materials shown, not the number of slots. Equal spangles share a slot: three
        // of them give one entry with "×3".
        for (const auto& slot : FindComponents<Equipment::RecycleSelectionThumbnail>())
            if (slot->IsActiveInHierarchy() && !slot->IsEmpty())
                shown.emplace_back(
                    slot->Id(),
                    slot->GetTransform()->Find("itemCount/itemCountValue")->GetComponent<Text>()->GetText());
        return shown;
    }

    // The cell counts from 0 in the order of the open list, as in "selector.gridScroll[0]". It
    // needs that list on screen, since the thumbnails are looked up at the moment of the call.
    static bool Tappable(int cell)
    {
        const auto cells = FindComponents<Equipment::RecycleSelectorThumbnail>();
        return At(cells, cell)->GetComponent<CommonPushButton>()->IsInteractable();
    }
};

// The ace piece has no legend aura and nothing chosen at first, so two refusals come before the
// choice. After that, choosing by hand, choosing automatically and recycling follow on from one
// another.
TEST_F(RecycleFlow, ChosenByHandThenAutomaticallyTheMaterialsGoIntoTheAura)
{
    game.StartInTown();
    OpenRecycle(AcePiece);
    EXPECT_EQ(Tab()->SelectionModel()->SelectionCount(), 0);
    game.Tap("recycleButton");
    EXPECT_TRUE(ShowsText("RecycleCannotExecuteNothingSelectedReason"));
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("autoLegendSelectButton");
    EXPECT_TRUE(ShowsText("CommonEquipmentDialog-ReleaseLgendAura"));

    // The empty slot opens the list: three spangles, then the top; a spangle and the top are ticked.
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("slot1.button")
        .UntilView(ViewNames::CommonEquipmentDialogRecycleSelect);
    // Each spangle held has a cell of its own, so cells 0 to 2 are the three Star Spangles and
    // cell 3 is the top, piece 22.
    game.Tap("selector.gridScroll[0]").Tap("selector.gridScroll[3]");
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonEquipmentDialog);
    EXPECT_EQ(Slots(), (std::vector<std::pair<int, std::string>>{{22, "×1"}, {StarSpangle, "×1"}}));
    // Each material costs 2,000 money here, a spangle as much as a piece, so the two chosen cost
    // 4,000.
    EXPECT_TRUE(game.Shows(LocalizationText::Format("RecycleTab-NeedMoney", 4000)));

    // The automatic choice adds the two spangles left, and the list opens with all three ticked.
    game.Tap("autoAceSelectButton");
    // The model lists an item's id once for each unit chosen, while the slots show one entry with
    // a count. The top is a piece of equipment, so it is missing from this list and appears only
    // in the slots.
    EXPECT_EQ(Tab()->SelectionModel()->SelectionItemIds(), (std::vector<int>{StarSpangle, StarSpangle, StarSpangle}));
    EXPECT_EQ(Slots(), (std::vector<std::pair<int, std::string>>{{22, "×1"}, {StarSpangle, "×3"}}));
    SavePicture("EquipmentDialogFlow-RecycleChosen");

    const int64_t money = ToPossession(ItemType::money, 0);
    game.Tap("recycleButton");
    ASSERT_EQ(server.Requests(AbsorptionPath).size(), 1u);
    const JsonValue sent = JsonValue::Parse(server.LastRequest(AbsorptionPath).body);
    // The three equal spangles are sent as three ids, not as one id with a quantity. Pieces go in
    // a list of their own.
    EXPECT_EQ(sent["item_ids"].Items().size(), 3u);
    EXPECT_EQ(sent["player_equipment_ids"].Items().size(), 1u);
    // The 3 points it had, three spangles of 5 and the 6 of the top: 24 in all.
    EXPECT_EQ(Piece(AcePiece)->ace_aura_point, 3 + 15 + 6);
    EXPECT_FALSE(FindEquals(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                            &EquipmentEquipment::player_equipment_id, 22))
        << "the material is used up";
    EXPECT_EQ(ToPossession(ItemType::consumable_item, StarSpangle), 0);
    EXPECT_EQ(ToPossession(ItemType::money, 0), money - 8000);
    EXPECT_EQ(Tab()->SelectionModel()->SelectionCount(), 0) << "a new, empty choice";
    // The spangles and the top are used up, so the automatic choice finds nothing to add and
    // answers with a message.
    game.Tap("autoAceSelectButton");
    EXPECT_TRUE(ShowsText("CommonEquipmentDialog-06"));
}

// Four materials cost 8,000 money, one unit more than is held; three are affordable.
TEST_F(RecycleFlow, MaterialsThatCostMoreThanIsHeldCannotBeRecycled)
{
    server.EditDocument("shared/player", [](JsonValue& player) { player["money"] = 7999; });
    game.StartInTown();
    OpenRecycle(AcePiece);
    const auto recycle = [this] { return game.Find<CommonPushButton>("recycleButton"); };
    game.Tap("autoAceSelectButton");
    // The automatic choice doesn't stop at what she can pay for: it takes the three spangles and
    // the top, and the page then marks the money as short.
    ASSERT_EQ(Tab()->SelectionModel()->SelectionCount(), 4);
    EXPECT_TRUE(Tab()->IsShortenMoney());
    // A colour amount below 1 is the dimmed look. The button can still be tapped, which is how the
    // reason gets shown.
    EXPECT_LT(recycle()->GetColorAmount()->Amount(), 1);
    game.Tap("recycleButton");
    EXPECT_TRUE(ShowsText("RecycleCannotExecuteShortenMoneyReason"));
    EXPECT_TRUE(server.Requests(AbsorptionPath).empty());

    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("clearButton")
        .Tap("slot1.button");
    game.UntilView(ViewNames::CommonEquipmentDialogRecycleSelect);
    // Cells 0 to 2 are the spangles. Three materials cost 6,000 of the 7,999 held, so the button
    // is lit again.
    for (int cell = 0; cell < 3; ++cell)
        game.Tap(fmt::format("selector.gridScroll[{}]", cell));
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonEquipmentDialog);
    EXPECT_FALSE(Tab()->IsShortenMoney());
    EXPECT_GE(recycle()->GetColorAmount()->Amount(), 1);
}

TEST_F(RecycleFlow, ARefusedRecycleIsNotSentAgainWhenItsBoxIsLeft)
{
    game.StartInTown();
    OpenRecycle(AcePiece);
    game.Tap("autoAceSelectButton");
    ASSERT_GT(Tab()->SelectionModel()->SelectionCount(), 0);
    server.FailNext(std::string(AbsorptionPath), 400, "Orvel.Equipment.NoAuraError");
    game.Tap("recycleButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("That equipment has no aura to raise."));
    game.Tap("Back").UntilView(ViewNames::CommonEquipmentDialog);
    EXPECT_EQ(server.Requests(AbsorptionPath).size(), 1u);
    // The client takes the materials away only on a successful answer. After the refusal, the
    // three spangles are still counted as held.
    EXPECT_EQ(ToPossession(ItemType::consumable_item, StarSpangle), 3) << "the materials are kept";
}

TEST_F(RecycleFlow, PointsBeyondTheTopAreConfirmedFirstAndATopPieceTakesNoMore)
{
    game.StartInTown();
    OpenRecycle(PlainPiece);
    EXPECT_TRUE(ShowsText("RecycleTab-NotAura"));
    game.Back().UntilView(ViewNames::TownInventory);

    OpenRecycle(StarPiece);
    // The ace aura of this piece is already at 55, so the automatic ace choice is refused even
    // though its legend aura could still rise.
    game.Tap("autoAceSelectButton");
    EXPECT_TRUE(ShowsText("CommonEquipmentDialog-StatusMax"));

    // Four spangles make 56 of 55: the fifth, and the legend pieces, cannot be ticked then, but a ticked one can go.
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("slot1.button")
        .UntilView(ViewNames::CommonEquipmentDialogRecycleSelect);
    // The piece starts at 40 and each Moon Spangle adds 4. Three make 52, still below 55, so the
    // fourth may be ticked although it goes one point over.
    for (int cell = 0; cell < 4; ++cell)
        game.Tap(fmt::format("selector.gridScroll[{}]", cell));
    EXPECT_FALSE(Tappable(4));
    EXPECT_TRUE(Tappable(3));
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonEquipmentDialog);
    ASSERT_EQ(Tab()->SelectionModel()->SelectionCount(), 4);

    // One of the 56 points would be wasted, so the page asks before sending. Cancelling keeps the
    // choice, and the same button can be tapped again without choosing anew.
    game.Tap("recycleButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(ShowsText("RecycleTab-WasteConfirmMessage"));
    SavePicture("EquipmentDialogFlow-RecycleWaste");
    game.Tap("Cancel").UntilView(ViewNames::CommonEquipmentDialog);
    EXPECT_TRUE(server.Requests(AbsorptionPath).empty());
    EXPECT_EQ(Tab()->SelectionModel()->SelectionCount(), 4) << "kept";

    game.Tap("recycleButton").UntilView(ViewNames::CommonDialog);
    game.Tap("Recycle anyway").UntilView(ViewNames::CommonEquipmentDialog);
    ASSERT_EQ(server.Requests(AbsorptionPath).size(), 1u);
    // The points are stored as they add up, 56, and not cut back to the top of 55.
    EXPECT_EQ(Piece(StarPiece)->legend_aura_point, 56);
    EXPECT_TRUE(ShowsText("RecycleTab-MaxLevel"));
    EXPECT_TRUE(Slots().empty());
    EXPECT_FALSE(game.Shows(LocalizationText::Get("RecycleTab-Clear"))) << "nothing to choose any more";
    game.Tap("recycleButton");
    // With both auras at the top, the button gives this reason and not the one for an empty
    // choice, although nothing is chosen either.
    EXPECT_TRUE(ShowsText("RecycleCannotExecuteBothMaxLevelReason"));
}

} // namespace
} // namespace Orvel
