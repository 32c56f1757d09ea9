/*
 * Drives the equipment dialog and the dialogs around it by taps on named controls, against a test
 * server that records requests and holds editable documents. The tests mostly compare what the
 * player reads, which requests went out and what the cached entities now hold. Requests are
 * counted per path over a whole test, so a later count includes earlier taps. A tap made while a
 * toast shows can be ignored, which is why many steps wait for the toasts to go first. Documents
 * are edited before the town starts, and balances are read before the action that changes them.
 */
#include "tests/flows/equipment/equipment_dialog_flow.h"
#include "town/equipment/equipment_dismantle.h"
#include "town/equipment/equipment_evolution.h"

#include "base/containers/collections.h"
#include "common/arguments/equipment_properties.h"
#include "common/dialogs/items/equipment_fragment_exchange_properties.h"
#include "common/enhance/equipment_strengthen.h"
#include "common/equipment/equipment_panel.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "messages/player_messages.h"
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

// The same button refuses an aura piece and sells a plain one. The refusal is tried first, while
// no sale request exists yet, so the empty request list proves that the tap sent nothing.
TEST_F(EquipmentDialogFlow, FromTheInventoryOnlyAPlainPieceSellsAndTheDialogCloses)
{
    game.StartInTown();
    OpenFromInventory(AuraPiece);
    EXPECT_FALSE(LockButton()->IsActiveInHierarchy());
    EXPECT_TRUE(game.Shows(Piece(AuraPiece)->EquipmentData()->Name));
    EXPECT_FALSE(LooksEnabled(ButtonType::Normal1)) << "an aura piece is not for sale";
    // The button looks disabled but still takes the tap and answers with the reason, so the dialog
    // stays open and has to be left with Back.
    game.Tap("dialog.primaryButton");
    EXPECT_TRUE(ShowsText("EquipmentCannotSaleMessage"));
    EXPECT_TRUE(server.Requests(SalePath).empty());
    game.Back().UntilView(ViewNames::TownInventory);

    // A level-1 piece of grade D: 50 gold, what selling it by its grade brings too.
    const int64_t money = ToPossession(ItemType::money, 0);
    // The balance was read before this dialog opens, so the later check of money + 50 covers this
    // sale alone.
    OpenFromInventory(PlainPiece);
    EXPECT_EQ(Piece(PlainPiece)->SalePrice(), 50);
    EXPECT_TRUE(LooksEnabled(ButtonType::Normal1));
    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownInventory);
    ASSERT_EQ(server.Requests(SalePath).size(), 1u);
    EXPECT_FALSE(FindEquals(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                            &EquipmentEquipment::player_equipment_id, PlainPiece));
    EXPECT_EQ(ToPossession(ItemType::money, 0), money + 50);
    // Going back from the aura piece closed a dialog too, but exit is replaced at each closing, so
    // this one belongs to the sale.
    ASSERT_TRUE(exit);
    EXPECT_FALSE(exit->IsUpdated()) << "a sale is no update of the wearer";
}

// Takes one worn piece through lock, refusal, unlock and removal without leaving the dialog. The
// primary button takes the piece off and the secondary one changes it; while the piece is locked,
// both only show a message.
TEST_F(EquipmentDialogFlow, OnAMemberALockedPieceStaysOnAndAnUnlockedOneComesOff)
{
    OpenCentresWeapon();
    // The lock button toggles, so the piece has to start unlocked. Otherwise the first tap would
    // unlock it and the checks after it would read the wrong way round.
    ASSERT_FALSE(Piece(CentresWeapon)->IsLocked);
    EXPECT_TRUE(LooksEnabled(ButtonType::Normal1));

    game.Tap("lockButton");
    ASSERT_EQ(server.Requests(LockPath).size(), 1u);
    EXPECT_TRUE(Piece(CentresWeapon)->IsLocked);
    EXPECT_TRUE(LockButton()->IsOn());
    EXPECT_TRUE(ShowsText("EquipmentLockedMessage"));
    EXPECT_FALSE(LooksEnabled(ButtonType::Normal1));
    EXPECT_FALSE(LooksEnabled(ButtonType::Normal2));
    SavePicture("EquipmentDialogFlow-Locked");

    // A second tap while the toast shows is ignored.
    game.Tap("lockButton");
    EXPECT_EQ(server.Requests(LockPath).size(), 1u);

    // Both buttons look disabled and are tapped all the same. Each pass waits first, because a tap
    // under a toast would be dropped, and because the message left by the first button could pass
    // for the answer of the second.
    for (const char* button : {"dialog.primaryButton", "dialog.secondaryButton"}) {
        game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go").Tap(button);
        EXPECT_TRUE(ShowsText("EquipmentLockingMessage")) << button;
    }
    EXPECT_TRUE(server.Requests(SetPath).empty());
    EXPECT_EQ(game.TopView(), ViewNames::CommonEquipmentDialog);

    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go").Tap("lockButton");
    // The count covers the whole test: one request for the lock and one for this unlock, with none
    // for the tap that was ignored in between.
    ASSERT_EQ(server.Requests(LockPath).size(), 2u);
    EXPECT_TRUE(ShowsText("EquipmentUnlockedMessage"));
    EXPECT_FALSE(Piece(CentresWeapon)->IsLocked);

    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownMember);
    ASSERT_EQ(server.Requests(SetPath).size(), 1u);
    const JsonValue request = JsonValue::Parse(server.LastRequest(SetPath).body);
    // Taking a piece off uses the same request as putting one on: the destination is 0 and the
    // source is the piece that was worn.
    EXPECT_EQ(request["dest_player_equipment_id"].Int(), 0);
    EXPECT_EQ(request["source_player_equipment_id"].Int(), CentresWeapon);
    EXPECT_FALSE(Piece(CentresWeapon)->IsEquipped());
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->IsUpdated());
}

// Checks the hand-over in both directions: the slot's piece, unit and equipment type go into the
// change dialog, and its result comes back out through the equipment dialog's own exit properties.
TEST_F(EquipmentDialogFlow, ChangeOpensTheSlotsChangeDialogAndItsUpdateComesBack)
{
    OpenCentresWeapon();
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::TownMemberEquipmentChangeDialog);
    const auto change = ViewDirector::Current().TopView()->Properties.As<TownMemberEquipmentChangeDialogProperties>();
    EXPECT_EQ(change->SelectedPlayerEquipmentId(), CentresWeapon);
    EXPECT_TRUE(change->IsMainUnit());
    EXPECT_EQ(change->EquipmentType(), Piece(CentresWeapon)->EquipmentData()->EquipmentType);

    // No piece is really changed. The test pops the change dialog with a result of its own and
    // then leaves the equipment dialog by Back, so the updated flag in exit can only come from
    // that result.
    const auto changed = New<TownMemberEquipmentChangeExitProperties>();
    changed->SetIsUpdated(true);
    ViewDirector::Current().Pop(changed);
    game.UntilView(ViewNames::CommonEquipmentDialog).Back().UntilView(ViewNames::TownMember);
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->IsUpdated());
}

// What the dialog shows after an update depends on the answer that caused it.
TEST_F(EquipmentDialogFlow, AnUpdateOfAnotherPieceShowsItUnlessItCameFromAnAura)
{
    OpenCentresWeapon();
    const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
    // Sends an unchanged copy of the cached piece, so only its id and the cause can make the
    // dialog show something else.
    const auto update = [&](int id, EquipmentUpdateCause cause) {
        entity->Update(New<EquipmentEquipment>(*Piece(id)), this, cause);
    };
    const std::string weapon = Piece(CentresWeapon)->EquipmentData()->Name;
    const std::string spare = Piece(PlainPiece)->EquipmentData()->Name;
    // With equal names, seeing one of them would not tell which piece is shown.
    ASSERT_NE(weapon, spare);

    // The dialog starts on piece 1. An aura absorption that updates piece 18 leaves 1 on show, the
    // same update with the cause Other switches to 18, and an equipment set for 1 switches back.
    update(PlainPiece, EquipmentUpdateCause::AuraAbsorption);
    EXPECT_TRUE(game.Shows(weapon));
    update(PlainPiece, EquipmentUpdateCause::Other);
    EXPECT_TRUE(game.Shows(spare));
    update(CentresWeapon, EquipmentUpdateCause::UnitEquipmentSet);
    EXPECT_TRUE(game.Shows(weapon)) << "a change of equipment shows the new piece";
}

// Aoi's exclusive microphone, of a one-piece set, seen on her: its set and exclusive parts lead on to other dialogs.
TEST_F(EquipmentDialogFlow, TheSetAndExclusivePartsOfThePanelLeadOn)
{
    constexpr int AoisMic = 7;
    game.StartInTown();
    // The fixture's helpers do not lead to this piece, so the dialog is opened from properties
    // built here, with the member page as its view name and Back as the only button.
    const auto arguments = New<CommonEquipmentDialogProperties>();
    arguments->SetPlayerEquipmentId(AoisMic);
    arguments->SetViewName(std::string(ViewNames::TownMember));
    arguments->SetDisableColorDisassembleButton(true);
    arguments->ButtonParameters = {{ButtonType::Back, LocalizationText::Get("dialog_button_close"), ""}};
    game.Open(ViewNames::CommonEquipmentDialog, arguments);
    // Scrolls the panel so that its set and exclusive parts, further down, can be tapped.
    game.Drag("Basic status", {0, 500});
    SavePicture("EquipmentDialogFlow-SetAndExclusive");

    // The mic is worn, so the tap brings a message and no new view. For the spare headset in the
    // dismantle tests, the same button opens the dismantle dialog.
    game.Tap("Dismantle");
    EXPECT_TRUE(ShowsText("EquipmentCannotDisassembleBecauseEquipped"));
    EXPECT_EQ(game.TopView(), ViewNames::CommonEquipmentDialog);

    game.Tap("Who it is for").UntilView(ViewNames::CommonEquipmentTargetMemberDialog);
    EXPECT_EQ(
        ViewDirector::Current().TopView()->Properties.As<CommonEquipmentTargetMemberDialogProperties>()->EquipmentId(),
        Piece(AoisMic)->equipment_id);
    // Closed from code, as the test needs nothing from this dialog but its arguments; the
    // equipment dialog has to be on top again before the next tap.
    ViewDirector::Current().Pop();
    game.UntilView(ViewNames::CommonEquipmentDialog);

    game.Tap("Evolve").UntilView(ViewNames::CommonEquipmentDialogEvolution);
    const auto evolution = ViewDirector::Current().TopView()->Properties.As<CommonEquipmentEvolutionDialogProperties>();
    EXPECT_EQ(evolution->SourcePlayerEquipmentId(), AoisMic);
    // In the sample tables an evolution has the same id as the level it starts from, so the two
    // can be compared directly. Other data would need a lookup by BeforeEquipmentLevelId.
    EXPECT_EQ(evolution->DestinationEvolutionId(), Piece(AoisMic)->equipment_level_id) << "the sample's row ids";
    EXPECT_EQ(evolution->EvolveDialogButtonParameterType(),
              EvolveDialogButtonParameterType::SetEquipmentWithPersonalStatus);
}

// Inheritance moves the growth, it does not copy it: the spare piece ends at grow level 8 and the
// worn mic at 0. Because the centre wears the source, her own figures have to fall along with it.
TEST_F(EquipmentDialogFlow, TheCentresMicHandsItsGrowthOnToASparePieceOfItsKind)
{
    OpenCentresWeapon();
    game.Tap("Inherit");
    SavePicture("EquipmentDialogFlow-InheritTab");
    game.Tap("selector.gridScroll[0]").UntilView(ViewNames::CommonEquipmentInheritDialog);
    const auto arguments = ViewDirector::Current().TopView()->Properties.As<CommonEquipmentInheritDialogProperties>();
    EXPECT_EQ(arguments->SourcePlayerEquipmentId(), CentresWeapon);
    // The destination is taken from the dialog instead of being fixed here, so the test holds the
    // rule, a piece of the same type that is not worn, and not the order of the list.
    const int dest = arguments->DestPlayerEquipmentId();
    EXPECT_FALSE(Piece(dest)->IsEquipped());
    EXPECT_EQ(Piece(dest)->EquipmentData()->EquipmentType, Piece(CentresWeapon)->EquipmentData()->EquipmentType);
    SavePicture("CommonEquipmentInheritDialog-Flow");

    // A lambda, so that each check reads the unit as it is at that moment; the attack before the
    // inheritance is copied out as a plain number to compare with.
    const auto centre = [] { return EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1); };
    const int attack = centre()->battle_parameter.max_attack;
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonEquipmentDialog);
    ASSERT_EQ(server.Requests("/api/equipment/inheritance").size(), 1u);
    EXPECT_EQ(Piece(dest)->grow_level, 8);
    EXPECT_EQ(Piece(CentresWeapon)->grow_level, 0);
    EXPECT_TRUE(game.Shows("Grow level +0")) << "the dialog shows the source as it is now";
    // The mic that she wears gave its growth away: her figures are the server's recount at once.
    const JsonValue units = server.Document("shared/units/main_units");
    // Deck 1 is also what GetMainUnit(1) reads, so both sides of the comparisons below describe
    // the same unit.
    const JsonValue* counted = units.FindItem("deck_number", JsonValue(1));
    ASSERT_TRUE(counted);
    // The fall is checked apart from the equality below. Without a recount on the server, both
    // sides could still agree on the old figure.
    EXPECT_LT(centre()->battle_parameter.max_attack, attack);
    EXPECT_EQ(centre()->battle_parameter.max_attack, (*counted)["battle_parameter"]["max_attack"].Int());
    EXPECT_EQ(centre()->character->total_battle_point, (*counted)["character"]["total_battle_point"].Int());
}

// The Inherit tab opens for such a piece too; the reason is shown there instead of the button
// being withheld.
TEST_F(EquipmentDialogFlow, APieceWithNothingToHandOnSaysSo)
{
    game.StartInTown();
    OpenFromInventory(PlainPiece);
    game.Tap("Inherit");
    EXPECT_TRUE(ShowsText("InheritTab-NotInheritable"));
}

// The centre's mic is at +8 under rank 12; at the weapons' rate of 1.5 the six crystals pay for two more levels (1 and
// 3), and the stand-in raises the piece.
TEST_F(EquipmentDialogFlow, TheStrengthenPageOffersOneLevelOrAsManyAsTheStockPaysFor)
{
    OpenCentresWeapon();
    // Recording starts after the dialog has opened, so the first entry comes from the tap on
    // Strengthen. The list is held by reference and goes on growing, and Last reads the newest
    // message each time.
    const auto& wallets = Record<ActiveWalletBar>();
    game.Tap("Strengthen");
    ASSERT_FALSE(wallets.empty());
    EXPECT_EQ(Last(wallets).WalletItems.size(), 4u) << "the stone and the crystal join coin and money";
    SavePicture("EquipmentDialogFlow-Strengthen");
    const auto multiple = game.Find<StrengthenButton>("multipleButton")->CurrentParameters();
    // Of six crystals, the step to +9 takes 1 and the step to +10 takes 3. The 2 that are left do
    // not reach the level after, so the button offers a count of 2.
    EXPECT_EQ(multiple.StrengthenCount, 2);
    EXPECT_TRUE(multiple.CanStrengthen);

    game.Tap("multipleButton.button");
    ASSERT_EQ(server.Requests("/api/equipment/enhance").size(), 1u);
    const JsonValue request = JsonValue::Parse(server.LastRequest("/api/equipment/enhance").body);
    // The request names the level to reach, not the number of steps: 8 + 2 = 10.
    EXPECT_EQ(request["enhanced_level"].Int(), 10);
    EXPECT_EQ(request["use_items"].Items().size(), 3u);
    EXPECT_EQ(Piece(CentresWeapon)->grow_level, 10);
    // The centre who wears it grew, as the parameter box tells; a tap puts it away.
    game.Tap("backgroundButton");
    EXPECT_TRUE(game.Find<StrengthenButton>("multipleButton")->CurrentParameters().IsDisable)
        << "the two crystals left pay for no next level";
    // A disabled strengthen button still takes the tap and explains itself. The count of one
    // request below is the earlier strengthening, so this tap sent nothing.
    game.Tap("singleButton.button");
    EXPECT_TRUE(ShowsText("EquipmentCannotStrengthenBecauseShortenItem"));
    EXPECT_EQ(server.Requests("/api/equipment/enhance").size(), 1u);

    game.Tap("Details");
    // Leaving the page sends the wallet bar again without the stone and the crystal: 4 - 2 = 2
    // items.
    EXPECT_EQ(Last(wallets).WalletItems.size(), 2u);
    game.Back().UntilView(ViewNames::TownMember);
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->IsUpdated()) << "a strengthen updates the wearer";
}

// Aoi's exclusive mic evolves one step from its set panel; the dialog below then shows the evolved piece, with the
// added statuses, grade and score that the evolution dialog promised.
TEST_F(EquipmentDialogFlow, AnEvolutionTakesItsItemsAndTheDialogShowsTheNextLevel)
{
    constexpr int AoisMic = 7;
    game.StartInTown();
    const auto arguments = New<CommonEquipmentDialogProperties>();
    arguments->SetPlayerEquipmentId(AoisMic);
    arguments->SetViewName(std::string(ViewNames::TownMember));
    arguments->ButtonParameters = {{ButtonType::Back, LocalizationText::Get("dialog_button_close"), ""}};
    game.Open(ViewNames::CommonEquipmentDialog, arguments);
    // Kept as a number before the evolution, since Piece reads the cache anew and will give the
    // evolved level afterwards.
    const int level = Piece(AoisMic)->equipment_level_id;
    game.Drag("Basic status", {0, 500});
    game.Tap("Evolve").UntilView(ViewNames::CommonEquipmentDialogEvolution);
    SavePicture("EquipmentDialogFlow-Evolution");
    EXPECT_TRUE(game.Shows(LocalizationText::Get("CommonEquipmentDialogEvolutionLayer-Exchange")))
        << "an exclusive piece offers the fragment exchange too";

    // The promise is the current piece moved to the level row after its own, level + 1. It has to
    // be built before the evolution; later the cached piece would already be at that level, and
    // the comparison would start from the wrong one.
    const auto promised =
        Equipment::MakeDestinationModel(*Table<EquipmentLevelData>().FirstOrDefault(level + 1), *Piece(AoisMic));
    // The evolution has to add something to the statuses, or the equality checked after it could
    // hold without any change.
    ASSERT_GT(promised->CalcTotalAdditionalStatusFromMasterData(), Piece(AoisMic)->GetTotalAdditionalStatus(false));

    const int64_t buttons = ToPossession(ItemType::consumable_item, 23);
    // In the evolution dialog the secondary button carries out the action, as it does in the
    // fragment exchange; in the inherit, dismantle and union dialogs it is the primary one.
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::CommonEquipmentDialog);
    ASSERT_EQ(server.Requests("/api/equipment/evolution").size(), 1u);
    EXPECT_EQ(Piece(AoisMic)->equipment_level_id, level + 1);
    EXPECT_EQ(Piece(AoisMic)->GetTotalAdditionalStatus(false), promised->CalcTotalAdditionalStatusFromMasterData());
    EXPECT_EQ(Piece(AoisMic)->grade_type, promised->grade_type);
    EXPECT_EQ(Piece(AoisMic)->Score(), promised->Score());
    EXPECT_LT(ToPossession(ItemType::consumable_item, 23), buttons);
    EXPECT_TRUE(game.Shows("Lv " + std::to_string(Piece(AoisMic)->Level())));
}

TEST_F(EquipmentDialogFlow, AnEvolutionWithoutItsNextLevelIsLeftAtOnce)
{
    // Declared before the view opens, because the missing row is logged during the opening.
    const ExpectedErrors errors(" has no id (999)");
    game.StartInTown();
    const auto arguments = New<CommonEquipmentEvolutionDialogProperties>();
    arguments->SetSourcePlayerEquipmentId(7);
    arguments->SetDestinationEvolutionId(999);
    game.Open(ViewNames::CommonEquipmentDialogEvolution, arguments);
    // The source piece is valid and only the destination id 999 has no row, which is enough for
    // the dialog to be gone by the time Open returns.
    EXPECT_NE(game.TopView(), ViewNames::CommonEquipmentDialogEvolution);
}

// Aoi's mic: twelve charms at five a fragment pay for two exchanges.
TEST_F(EquipmentDialogFlow, TheFragmentExchangeBuysAsManyAsTheStockPaysFor)
{
    constexpr int Charm = 28;
    game.StartInTown();
    const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
    arguments->SetEquipmentId(21);
    game.Open(ViewNames::CommonEquipmentFragmentExchange, arguments);
    // One tap raises the count from 1 to 2, which costs 2 × 5 = 10 of the 12 charms. A third
    // fragment would need 15.
    game.Tap("countSelectSlider.plusButton");
    EXPECT_TRUE(game.Shows("Pay 10"));
    EXPECT_TRUE(game.Shows("Get 2"));
    SavePicture("EquipmentDialogFlow-FragmentExchange");

    game.Tap("dialog.secondaryButton");
    ASSERT_EQ(server.Requests("/api/shop/buy").size(), 1u);
    EXPECT_EQ(JsonValue::Parse(server.LastRequest("/api/shop/buy").body)["quantity"].Int(), 2);
    // 12 - 10 = 2 charms are left, less than the 5 that one fragment costs, so the dialog then
    // offers to pay 0.
    EXPECT_EQ(ToPossession(ItemType::consumable_item, Charm), 2);
    EXPECT_TRUE(game.Shows("Pay 0")) << "two charms pay for nothing";
    // A toast still up after the purchase could make the dialog ignore this tap, and then the
    // refusal would never be shown.
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("dialog.secondaryButton");
    EXPECT_TRUE(ShowsText("shop_exchange_payment_item_not_enough"));
    EXPECT_EQ(server.Requests("/api/shop/buy").size(), 1u);
}

// Each personal piece has an exchange of its own: Rin's mic, from her member detail's Personal item, trades charms for
// Rin's pattern, which makes her mic, and not for Aoi's.
TEST_F(EquipmentDialogFlow, EachPersonalPiecesExchangeGivesItsOwnPattern)
{
    constexpr int Charm = 28;
    // Four exchanges at five charms each need 4 × 5 = 20, more than the 12 of the sample. The edit
    // comes before the town starts, so that the client loads the new stock.
    server.EditDocument("shared/player_items",
                        [&](JsonValue& items) { (*items.FindItem("item_id", JsonValue(Charm)))["quantity"] = 20; });
    game.StartInTown();
    const std::pair<int, std::string_view> pieces[] = {{21, "Aoi's Dawn Mic Pattern"},
                                                       {22, "Rin's Midnight Mic Pattern"},
                                                       {23, "Mio's Clover Mic Pattern"},
                                                       {24, "Center's Prism Mic Pattern"}};
    for (const auto& [piece, pattern] : pieces) {
        // The equipment's id is also the item id of its fragment, so one number opens the exchange
        // and finds the stock it fills.
        const int64_t before = ToPossession(ItemType::equipment_fragment, piece);
        const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
        arguments->SetEquipmentId(piece);
        game.Open(ViewNames::CommonEquipmentFragmentExchange, arguments);
        EXPECT_TRUE(game.Shows(pattern)) << piece;
        // The count is left at its starting value of one, so exactly one fragment has to arrive.
        game.Tap("dialog.secondaryButton");
        EXPECT_EQ(ToPossession(ItemType::equipment_fragment, piece), before + 1) << piece;
        // Each pass ends in the town with no toast showing, so the next exchange opens from the
        // same place and its first tap is not dropped.
        game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
            .Back()
            .UntilView(ViewNames::TownHome);
    }
    // A stock of nothing shows that all four exchanges were charged, not only that the patterns
    // arrived.
    EXPECT_EQ(ToPossession(ItemType::consumable_item, Charm), 0);
}

// Only the equipment dialog of a piece she holds dismantles or evolves it. The steps of a fragment exchange and the
// piece after an evolution are pieces she does not hold, whose set panel would send the server an id of nothing.
TEST_F(EquipmentDialogFlow, APieceSheDoesNotHoldOffersNeitherDismantlingNorEvolution)
{
    // Looks for the two buttons by object name and counts the active ones only, since a button
    // that exists but is hidden offers nothing to the player.
    const auto setButtons = [] {
        return Count(FindComponents<CommonPushButton>(), [](const auto& button) {
            return button->IsActiveInHierarchy() &&
                   (button->ObjectName() == "disassembleButton" || button->ObjectName() == "evolveButton");
        });
    };
    game.StartInTown();
    const auto exchange = New<CommonEquipmentFragmentExchangeDialogProperties>();
    exchange->SetEquipmentId(21);
    game.Open(ViewNames::CommonEquipmentFragmentExchange, exchange);
    game.Tap("stepThumbnails").UntilView(ViewNames::CommonEquipmentMountDialog);
    // A count of zero would also result if no set panel were shown at all, so the panel's presence
    // is checked before the buttons are counted.
    ASSERT_TRUE(Any(FindComponents<EquipmentSet>(), [](const auto& set) { return set->IsActiveInHierarchy(); }))
        << "the preview shows its set";
    EXPECT_EQ(setButtons(), 0);
    game.Back().UntilView(ViewNames::CommonEquipmentFragmentExchange);
    game.Back().UntilView(ViewNames::TownHome);

    const auto evolution = New<CommonEquipmentEvolutionDialogProperties>();
    evolution->SetSourcePlayerEquipmentId(7);
    // Found by the level that the piece has now, so the dialog opens on a real next step and stays
    // open, unlike with the id 999 used elsewhere.
    evolution->SetDestinationEvolutionId(
        Table<EquipmentEvolutionData>()
            .FirstWhere(&EquipmentEvolutionData::BeforeEquipmentLevelId, Piece(7)->equipment_level_id)
            ->Id);
    game.Open(ViewNames::CommonEquipmentDialogEvolution, evolution);
    EXPECT_EQ(setButtons(), 0);
}

// Mio's mic, with her only avatar closed, is for nobody who is here: the exchange asks first, and buys only when
// confirmed.
TEST_F(EquipmentDialogFlow, AFragmentExchangeForAMemberNotYetHereAsksFirst)
{
    game.StartInTown();
    // Closes the avatar on the client's own record once the town has started; the server's
    // documents are not edited. The check for an owner therefore has to come from the client
    // before it buys.
    PlayerAvatarOf(*Table<SubUnitAvatarData>().FirstOrDefault(2091))->is_open = false;
    const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
    arguments->SetEquipmentId(23);
    game.Open(ViewNames::CommonEquipmentFragmentExchange, arguments);
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(ShowsText("EquipmentExclusiveConfirmationDialog-Message"));
    // Back counts as a no: the exchange is on top again and no purchase was sent.
    game.Back().UntilView(ViewNames::CommonEquipmentFragmentExchange);
    EXPECT_TRUE(server.Requests("/api/shop/buy").empty()) << "cancelled";

    // A cancelled question is not remembered, so the same tap asks again. Only the dialog's own
    // button, found here by its label, sends the purchase.
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::CommonDialog);
    game.Tap(LocalizationText::Get("EquipmentExclusiveConfirmationDialog-Button"));
    game.UntilView(ViewNames::CommonEquipmentFragmentExchange);
    EXPECT_EQ(server.Requests("/api/shop/buy").size(), 1u);
}

// A piece that has no level row: the exchange has no chain to show, so it is logged and left at once.
TEST_F(EquipmentDialogFlow, AFragmentExchangeWithoutTheLevelRowIsLeftAtOnce)
{
    // Opening looks up both the level row and the owner of the exclusive effect, and each failure
    // is logged with a text of its own, so two expectations are needed for the one id.
    const ExpectedErrors noLevel("has no equipmentId: 999"), noOwner("exclusive weapon effect of equipment ID 999");
    game.StartInTown();
    const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
    arguments->SetEquipmentId(999);
    game.Open(ViewNames::CommonEquipmentFragmentExchange, arguments);
    EXPECT_NE(game.TopView(), ViewNames::CommonEquipmentFragmentExchange);
}

// A piece without a rate: the exchange, the fragment and the owners each say so, and nothing opens.
TEST_F(EquipmentDialogFlow, AFragmentExchangeWithoutItsRateOpensNothing)
{
    game.StartInTown();
    // The only row given here belongs to equipment 22, so a lookup for 21 finds no rate. Unlike a
    // missing level row, this does not close the exchange: it opens, and its buttons answer with a
    // message.
    LoadSampleMasterData(R"(
[EquipmentIdToExchangeRateId]
Id | EquipmentId>Equipment | ExchangeRateId
1 | 22 | 1
)");
    const ExpectedErrors errors("21");
    const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
    arguments->SetEquipmentId(21);
    game.Open(ViewNames::CommonEquipmentFragmentExchange, arguments);
    // All three buttons give the same message, so the one from the last pass has to be gone before
    // the next tap; otherwise it could pass for the new answer.
    for (const char* button : {"dialog.secondaryButton", "dialog.primaryButton", "detailButton"}) {
        game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go").Tap(button);
        EXPECT_TRUE(ShowsText("CommonEquipmentFragmentExchangeDialogLayer-NoRate")) << button;
        EXPECT_EQ(game.TopView(), ViewNames::CommonEquipmentFragmentExchange) << button;
    }
    EXPECT_TRUE(server.Requests("/api/shop/buy").empty());
}

// The spare Practice Headset from the inventory: its set panel dismantles it, the inventory shows what came back, and
// what came back is what the dialog promised.
class EquipmentDismantleFlow : public EquipmentDialogFlow {
protected:
    static constexpr int Headset = 14;

    // Works out the payback from the cached piece, dismantles it through the inventory and
    // compares each promised item and the money with the stock afterwards. The arguments fix the
    // form of the promise, so an empty promise that is duly kept would still fail. It starts the
    // town itself, so a test has to edit the server's documents before calling it.
    void DismantleTheHeadset(size_t promisedItems, bool promisesMoney)
    {
        game.StartInTown();
        // Made first because it is built from the cached piece, which is removed from the cache
        // once it has been dismantled.
        const Equipment::PaybackResourcesModel promised(
            FindEquals(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                       &EquipmentEquipment::player_equipment_id, Headset));
        const std::vector<Equipment::ItemThumbnailData> items = promised.ToItemThumbnailDataList();
        ASSERT_EQ(items.size(), promisedItems);
        EXPECT_EQ(promised.HasMoney(), promisesMoney);
        // Runs parallel to items: the same index gives the stock of that item before the
        // dismantling.
        std::vector<int64_t> before;
        for (const auto& item : items)
            before.push_back(ToPossession(item.Type, item.Id));
        const int64_t money = ToPossession(ItemType::money, 0);

        OpenFromInventory(Headset);
        game.Drag("Basic status", {0, 500});
        game.Tap("Dismantle").UntilView(ViewNames::CommonEquipmentDialogDismantle);
        game.Tap("dialog.primaryButton");
        ASSERT_EQ(server.Requests("/api/equipment/fragment/payback").size(), 1u);
        EXPECT_FALSE(FindEquals(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                                &EquipmentEquipment::player_equipment_id, Headset));
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(ToPossession(items[i].Type, items[i].Id), before[i] + items[i].Quantity) << items[i].Id;
        EXPECT_EQ(ToPossession(ItemType::money, 0), money + promised.Money);
        game.UntilView(ViewNames::CommonItemReceivedDialog);
        // The equipment dialog has to leave the stack along with the piece it showed, so that
        // closing the received items leads back to the inventory and not to a dialog about a piece
        // that is gone.
        const auto stack = game.Stack();
        EXPECT_NE(std::ranges::find(stack, std::string(ViewNames::TownInventory)), stack.end());
        EXPECT_EQ(std::ranges::find(stack, std::string(ViewNames::CommonEquipmentDialog)), stack.end());
    }
};

// As it came, it gives its pattern only.
TEST_F(EquipmentDismantleFlow, APieceAsItCameGivesBackItsPattern)
{
    DismantleTheHeadset(1, false);
}

// Evolved twice and strengthened to grow level 5: its pattern, what the evolutions took (buttons and money) and what
// the strengthening took at a weapon's rate (threads, beads and money).
TEST_F(EquipmentDismantleFlow, AGrownPieceGivesBackWhatItsEvolutionsAndStrengtheningTook)
{
    server.EditDocument("shared/cards/equipments", [&](JsonValue& pieces) {
        JsonValue& piece = *pieces.FindItem("player_equipment_id", JsonValue(Headset));
        // A level row's id is the equipment's id times ten plus the level. For an equipment id of
        // 21 this would be 213, the third level, which takes two evolutions from 211.
        piece["equipment_level_id"] = piece["equipment_id"].Int() * 10 + 3;
        piece["grow_level"] = 5;
    });
    // The four items are the pattern, the buttons, the threads and the beads. Money is not among
    // them and is checked through the second argument.
    DismantleTheHeadset(4, true);
}

// The sample player is below VIP 8: the remake tab is locked, so only the sale grades are sent, and kept.
TEST_F(EquipmentDialogFlow, TheDisposalSettingsSaveTheSaleGradesAndNoRemakeBelowItsVipLevel)
{
    game.StartInTown().Open(ViewNames::CommonEquipmentAutoRemakeConfigDialog);
    // This tap switches the grades as a group and the next one a single grade, after which the
    // group button offers All again.
    game.Tap("saleContentChange");
    game.Tap("saleContent_ur_grade");
    EXPECT_TRUE(ShowsText("EquipmentAutoRemakeConfigContent-All")) << "one grade is off again";
    game.Tap("Remake");
    SavePicture("EquipmentDialogFlow-AutoRemakeLocked");
    EXPECT_FALSE(game.Find<CommonDialogButton>("dialog.primaryButton")->IsInteractable());
    // The save button is off while the locked Remake page shows, so the test has to return to Sell
    // before it can save.
    game.Tap("Sell").Tap("dialog.primaryButton").UntilView(ViewNames::TownHome);
    const JsonValue request = JsonValue::Parse(server.LastRequest("/api/equipment/bulk_battle/auto_disposal").body);
    EXPECT_EQ(request["sale_grade_types"].Items().size(), 8u);
    EXPECT_TRUE(request["remake_grade_types"].Items().empty());
    const auto produce = EntityRepository::Get<ProduceEntity>();
    EXPECT_TRUE(All(produce->BulkBattleAutoSales, [](const auto& sale) { return sale->is_auto_sale; }));
}

// The spare mic with an ace aura takes the legend aura of the other spare mic through its aura line's union button.
TEST_F(EquipmentDialogFlow, AUnionJoinsTheOtherAuraAndMakesAStarPiece)
{
    constexpr int LegendPiece = 16;
    game.StartInTown();
    OpenFromInventory(AuraPiece);
    game.Drag("Basic status", {0, 500});
    SavePicture("EquipmentDialogFlow-AuraLevels");
    game.Tap("unionButton").UntilView(ViewNames::CommonEquipmentDialogUnion);
    // Tapped on purpose while the slot is still empty, to see the refusal before a material is
    // chosen.
    game.Tap("dialog.primaryButton");
    EXPECT_TRUE(ShowsText("EquipmentCannotUnionBecauseNotSetSource"));

    game.Tap("slot").UntilView(ViewNames::CommonEquipmentDialogUnionSelect);
    // The choice is not a piece that someone wears.
    EXPECT_TRUE(game.Shows("Nothing chosen yet: tap a piece to see it here."));
    EXPECT_FALSE(game.Shows("Nothing is worn here."));
    game.Tap("selector.gridScroll[0]");
    // The grid was tapped by position, so this makes sure that the material is the legend piece
    // before the union takes its aura.
    EXPECT_EQ(FindComponent<EquipmentSelector>()->SelectedModel()->player_equipment_id, LegendPiece);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonEquipmentDialogUnion);
    EXPECT_TRUE(game.Shows("10,000 gold"));
    SavePicture("EquipmentDialogFlow-Union");

    // The earlier refusal may still be showing as a toast, and a tap made under it could be
    // ignored.
    game.Until([] { return !IsShowingToast() && !IsShowingItemToast(); }, "the toasts to go")
        .Tap("dialog.primaryButton")
        .UntilView(ViewNames::CommonEquipmentDialog);
    ASSERT_EQ(server.Requests("/api/equipment/aura/union").size(), 1u);
    EXPECT_TRUE(Piece(AuraPiece)->IsStarAura());
    // The material gives up its aura and stays, as the dialog's note says, in the stand-in's record as in the cache.
    const auto material = Piece(LegendPiece);
    ASSERT_TRUE(material);
    EXPECT_FALSE(material->IsAura());
    // Read from the server's document and not through the entity, so that the result does not rest
    // on the client's own copy alone.
    const JsonValue pieces = server.Document("shared/cards/equipments");
    const JsonValue* kept = pieces.FindItem("player_equipment_id", JsonValue(LegendPiece));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ((*kept)["legend_aura_point"].Long(), 0);
}

} // namespace
} // namespace Orvel
