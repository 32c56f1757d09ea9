/*
 * Plays the equipment dialog and the dialogs it leads to as a player would, by tapping named
 * buttons and waiting for views to come up. A test brings up a dialog from the inventory, from a
 * member's slot or directly with hand-made properties, and then checks what is shown, which
 * requests the server received and what the entity repository holds afterwards. The base fixture
 * also catches what the equipment dialog hands back when it closes. Two derived fixtures reuse its
 * helpers for the customise and recycle pages. Changes to the server's documents come before the
 * town is started, and the inventory helper needs a town that is already running.
 */
#include "base/containers/collections.h"
#include "common/dialogs/items/equipment_fragment_exchange_properties.h"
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
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "town/equipment/customize_tab.h"
#include "town/equipment/equipment_properties.h"
#include "town/equipment/recycle_select.h"
#include "town/equipment/recycle_tab.h"
#include "town/inventory/equipment_panel.h"
#include "town/inventory/equipment_strengthen.h"
#include "town/inventory/inventory_lists.h"
#include "town/inventory/inventory_properties.h"
#include "town/member/equipment_change_properties.h"
#include "ui/effects/color_amount.h"
#include "view/view_director.h"
#include "view/view_messages.h"

namespace Orvel {
namespace {

/// The sample player's pieces: the centre wears 1 to 6; 15 has an ace aura, and 18 is a plain spare piece.
class EquipmentDialogFlow : public GameFlow {
public:
    static constexpr int CentresWeapon = 1;
    static constexpr int AuraPiece = 15;
    static constexpr int PlainPiece = 18;
    // The server's received requests are looked up by path. Most refusals are checked by a count
    // that stays the same, or a list that stays empty, after a tap that did reach the button.
    static constexpr std::string_view LockPath = "/api/equipment/change_lock";
    static constexpr std::string_view SalePath = "/api/equipment/sale/player_equipment_ids";
    static constexpr std::string_view SetPath = "/api/unit/equipment/set";

    // Subscribes before a test takes its first step, so that the dialog's closing is caught
    // however it comes about: by Back, by a sale or by taking the piece off.
    EquipmentDialogFlow()
    {
        Broker::Receive<LayerResumeFrom>().Subscribe(this, [this](const LayerResumeFrom& resumed) {
            // The message may carry no view, so that is tested first. Other dialogs close on top
            // of this one during the tests, and without the name check their exit properties would
            // be taken for this dialog's.
            if (resumed.View && resumed.View->Name() == ViewNames::CommonEquipmentDialog)
                exit = resumed.Properties.As<CommonEquipmentDialogExitProperties>();
        });
    }

    /// Taps the piece in the inventory's equipment list.
    void OpenFromInventory(int playerEquipmentId)
    {
        // Expects a started town and does not start one, so a test can open several pieces one
        // after another.
        game.Open(ViewNames::TownInventory).Advance(1);
        // The grid is tapped by position, so the piece is looked up in the list as displayed. A
        // changed sort order or an added sample piece then does not break the tests.
        const auto& shown = FindComponent<Inventory::InventoryListEquipment>()->DisplayModels();
        const int index =
            FindIndex(shown, [&](const auto& piece) { return piece->player_equipment_id == playerEquipmentId; });
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's next
        // steps still run and may fail as well. The first failure is the one to read.
        ASSERT_GE(index, 0);
        game.Tap(fmt::format("gridScroll[{}]", index)).UntilView(ViewNames::CommonEquipmentDialog).Advance(1);
    }

    /// Taps the centre's weapon slot on the member top.
    void OpenCentresWeapon()
    {
        // Starts the town itself, so tests call this first and do not start it on their own.
        game.StartInTown();
        game.Tap("footerButtons.member").Advance(0.5).Tap("Members").UntilView(ViewNames::TownMember).Advance(1);
        game.Tap("weaponSlot").UntilView(ViewNames::CommonEquipmentDialog).Advance(1);
    }

    // Fetches the piece anew on each call, so that a check made after a server answer reads what
    // the repository holds then, not a reference taken earlier.
    static Ref<EquipmentEquipment> Piece(int id) { return EntityRepository::Get<PlayerEquipmentEntity>()->Get(id); }

    // Judges a button by its colour, not by whether it takes taps: a dimmed button of this dialog
    // can still be tapped and then explains its refusal in a toast. The first active button of the
    // given kind decides.
    static bool LooksEnabled(ButtonType type)
    {
        for (const auto& button : FindComponents<CommonDialogButton>())
            if (button->GetButtonType() == type && button->IsActiveInHierarchy())
                return button->GetButton()->GetColorAmount()->Amount() >= 1;
        // Without this failure an EXPECT_FALSE would pass when the button is missing altogether.
        ADD_FAILURE() << "no button of kind " << ToInt(type);
        return false;
    }

    // Searches inactive objects too, so that a hidden button is found and can be asked whether it
    // is active. The handle is empty if there is no such button.
    static Handle<CommonPushButton> LockButton()
    {
        for (const auto& button : FindComponents<CommonPushButton>(Inactive::Include))
            if (button->ObjectName() == "lockButton")
                return button;
        return {};
    }

    // Takes a localisation key and compares the text behind it. Literal text goes to game.Shows
    // directly.
    bool ShowsText(std::string_view key) const { return game.Shows(LocalizationText::Get(key)); }

    // Null until the equipment dialog has closed once, which is why tests assert it before they
    // read it. A later close overwrites it, so it holds the result of the latest one.
    Ref<CommonEquipmentDialogExitProperties> exit;
};

TEST_F(EquipmentDialogFlow, FromTheInventoryOnlyAPlainPieceSellsAndTheDialogCloses)
{
    game.StartInTown();
    OpenFromInventory(AuraPiece);
    // A piece opened from the inventory hides its lock button, while one opened from a member's
    // slot shows it.
    EXPECT_FALSE(LockButton()->IsActiveInHierarchy());
    EXPECT_TRUE(game.Shows(Piece(AuraPiece)->EquipmentData()->Name));
    EXPECT_FALSE(LooksEnabled(ButtonType::Normal1)) << "an aura piece is not for sale";
    // The dimmed button is tapped on purpose: it must answer with the reason, and no sale may be
    // sent.
    game.Tap("dialog.primaryButton").Advance(0.2);
    EXPECT_TRUE(ShowsText("EquipmentCannotSaleMessage"));
    EXPECT_TRUE(server.Requests(SalePath).empty());
    game.Back().UntilView(ViewNames::TownInventory).Advance(1);

    // Read before the sale, because the check below compares against it and asks just for a gain,
    // not for a certain price.
    const int64_t money = ItemTypeExtensions::ToPossession(ItemType::money, 0);
    OpenFromInventory(PlainPiece);
    EXPECT_TRUE(LooksEnabled(ButtonType::Normal1));
    // No Back is needed here, as a successful sale closes the dialog by itself.
    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownInventory).Advance(1);
    ASSERT_EQ(server.Requests(SalePath).size(), 1u);
    // The sold piece must leave the repository as well, not merely the list on the screen.
    EXPECT_FALSE(FindEquals(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                            &EquipmentEquipment::player_equipment_id, PlainPiece));
    EXPECT_GT(ItemTypeExtensions::ToPossession(ItemType::money, 0), money);
    ASSERT_TRUE(exit);
    EXPECT_FALSE(exit->IsUpdated()) << "a sale is no update of the wearer";
}

// Follows one piece through lock, refusal, unlock and removal. The request counts tie the steps
// together: one lock request after the first tap, still one after the ignored tap, two after the
// unlock, and a set request only once the piece is unlocked.
TEST_F(EquipmentDialogFlow, OnAMemberALockedPieceStaysOnAndAnUnlockedOneComesOff)
{
    OpenCentresWeapon();
    ASSERT_FALSE(Piece(CentresWeapon)->IsLocked);
    EXPECT_TRUE(LooksEnabled(ButtonType::Normal1));

    game.Tap("lockButton").Advance(0.3);
    ASSERT_EQ(server.Requests(LockPath).size(), 1u);
    EXPECT_TRUE(Piece(CentresWeapon)->IsLocked);
    EXPECT_TRUE(LockButton()->IsOn());
    EXPECT_TRUE(ShowsText("EquipmentLockedMessage"));
    EXPECT_FALSE(LooksEnabled(ButtonType::Normal1));
    // The lock dims both buttons, taking off and changing, since either would remove the piece
    // from its wearer.
    EXPECT_FALSE(LooksEnabled(ButtonType::Normal2));
    SavePicture("EquipmentDialogFlow-Locked");

    // A second tap while the toast shows is ignored.
    game.Tap("lockButton").Advance(0.3);
    EXPECT_EQ(server.Requests(LockPath).size(), 1u);

    for (const char* button : {"dialog.primaryButton", "dialog.secondaryButton"}) {
        // The long wait lets the toast before it disappear, so that the text found afterwards
        // belongs to this tap.
        game.Advance(3.5).Tap(button).Advance(0.2);
        EXPECT_TRUE(ShowsText("EquipmentLockingMessage")) << button;
    }
    // Neither refused tap may reach the server or leave the dialog.
    EXPECT_TRUE(server.Requests(SetPath).empty());
    EXPECT_EQ(game.TopView(), ViewNames::CommonEquipmentDialog);

    game.Advance(3.5).Tap("lockButton").Advance(0.3);
    ASSERT_EQ(server.Requests(LockPath).size(), 2u);
    EXPECT_TRUE(ShowsText("EquipmentUnlockedMessage"));
    EXPECT_FALSE(Piece(CentresWeapon)->IsLocked);

    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownMember).Advance(0.5);
    ASSERT_EQ(server.Requests(SetPath).size(), 1u);
    const JsonValue request = JsonValue::Parse(server.LastRequest(SetPath).body);
    // Taking a piece off goes through the same request as putting one on, with 0 as the
    // destination and the worn piece as the source.
    EXPECT_EQ(request["dest_player_equipment_id"].Int(), 0);
    EXPECT_EQ(request["source_player_equipment_id"].Int(), CentresWeapon);
    EXPECT_FALSE(Piece(CentresWeapon)->IsEquipped());
    ASSERT_TRUE(exit);
    // Unlike a sale, taking the piece off counts as an update of the wearer.
    EXPECT_TRUE(exit->IsUpdated());
}

TEST_F(EquipmentDialogFlow, ChangeOpensTheSlotsChangeDialogAndItsUpdateComesBack)
{
    OpenCentresWeapon();
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::TownMemberEquipmentChangeDialog);
    // Reads the properties of the view on top, which are the arguments that the equipment dialog
    // passed on when it opened the change dialog.
    const auto change = ViewDirector::Current().TopView()->Properties.As<TownMemberEquipmentChangeDialogProperties>();
    EXPECT_EQ(change->SelectedPlayerEquipmentId(), CentresWeapon);
    EXPECT_TRUE(change->IsMainUnit());
    EXPECT_EQ(change->EquipmentType(), Piece(CentresWeapon)->EquipmentData()->EquipmentType);

    // Closes the change dialog with a hand-made result instead of choosing a piece in it. This
    // tests just the hand-over: the equipment dialog has to take the flag into its own exit
    // properties.
    const auto changed = New<TownMemberEquipmentChangeExitProperties>();
    changed->SetIsUpdated(true);
    ViewDirector::Current().Pop(changed);
    // The result can be read only after the equipment dialog has closed too, hence the Back.
    game.UntilView(ViewNames::CommonEquipmentDialog).Advance(0.5).Back().UntilView(ViewNames::TownMember);
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->IsUpdated());
}

// What the dialog shows after an update depends on the answer that caused it.
TEST_F(EquipmentDialogFlow, AnUpdateOfAnotherPieceShowsItUnlessItCameFromAnAura)
{
    OpenCentresWeapon();
    const auto entity = EntityRepository::Get<PlayerEquipmentEntity>();
    // Reports an update without any server request. The row is a plain copy of the piece, so the
    // calls differ in nothing but the id and the cause.
    const auto update = [&](int id, EquipmentUpdateCause cause) {
        entity->Update(New<EquipmentEquipment>(*Piece(id)), this, cause);
        game.Advance(0.2);
    };
    const std::string weapon = Piece(CentresWeapon)->EquipmentData()->Name;
    const std::string spare = Piece(PlainPiece)->EquipmentData()->Name;
    // With equal names the checks below could not tell which of the two pieces is shown.
    ASSERT_NE(weapon, spare);

    // The spare piece changes because of an absorption, so the dialog stays with the weapon.
    update(PlainPiece, EquipmentUpdateCause::AuraAbsorption);
    EXPECT_TRUE(game.Shows(weapon));
    // The same row with another cause moves the dialog to the spare piece. The next update needs
    // this state, as it has to lead back from there to the weapon.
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
    // The dialog is opened directly here, so the test fills in the piece, the view name and the
    // buttons itself.
    const auto arguments = New<CommonEquipmentDialogProperties>();
    arguments->SetPlayerEquipmentId(AoisMic);
    arguments->SetViewName(std::string(ViewNames::TownMember));
    arguments->SetDisableColorDisassembleButton(true);
    arguments->ButtonParameters = {{ButtonType::Back, LocalizationText::Get("dialog_button_close"), ""}};
    game.Open(ViewNames::CommonEquipmentDialog, arguments).Advance(1);
    // Drags the panel by one of its headings, to bring the set and exclusive parts within reach of
    // the taps below.
    game.Drag("Basic status", {0, 500}).Advance(1);
    SavePicture("EquipmentDialogFlow-SetAndExclusive");

    // The mic is worn, so the tap gives a reason and the dismantle dialog stays closed. The spare
    // headset in a later test does get that dialog.
    game.Tap("Dismantle").Advance(0.2);
    EXPECT_TRUE(ShowsText("EquipmentCannotDisassembleBecauseEquipped"));
    EXPECT_EQ(game.TopView(), ViewNames::CommonEquipmentDialog);

    game.Tap("Who it is for").UntilView(ViewNames::CommonEquipmentTargetMemberDialog);
    // The target dialog receives the id of the equipment, not the id of the player's own piece.
    // The two are different numbers and easily mixed up.
    EXPECT_EQ(
        ViewDirector::Current().TopView()->Properties.As<CommonEquipmentTargetMemberDialogProperties>()->EquipmentId(),
        Piece(AoisMic)->equipment_id);
    ViewDirector::Current().Pop();
    game.UntilView(ViewNames::CommonEquipmentDialog).Advance(0.5);

    game.Tap("Evolve").UntilView(ViewNames::CommonEquipmentDialogEvolution);
    const auto evolution = ViewDirector::Current().TopView()->Properties.As<CommonEquipmentEvolutionDialogProperties>();
    EXPECT_EQ(evolution->SourcePlayerEquipmentId(), AoisMic);
    // The expected value rests on the sample data, where the evolution row has the same id as the
    // piece's level row. Changed sample rows may need another value here.
    EXPECT_EQ(evolution->DestinationEvolutionId(), Piece(AoisMic)->equipment_level_id) << "the sample's row ids";
    EXPECT_EQ(evolution->EvolveDialogButtonParameterType(),
              EvolveDialogButtonParameterType::SetEquipmentWithPersonalStatus);
}

TEST_F(EquipmentDialogFlow, TheCentresMicHandsItsGrowthOnToASparePieceOfItsKind)
{
    OpenCentresWeapon();
    game.Tap("Inherit").Advance(0.5);
    SavePicture("EquipmentDialogFlow-InheritTab");
    // Takes the first candidate without fixing its id. The test reads the id from the opened
    // dialog and checks the rules that a candidate must meet: worn by nobody, and of the same
    // equipment type as the source.
    game.Tap("selector.gridScroll[0]").UntilView(ViewNames::CommonEquipmentInheritDialog).Advance(1);
    const auto arguments = ViewDirector::Current().TopView()->Properties.As<CommonEquipmentInheritDialogProperties>();
    EXPECT_EQ(arguments->SourcePlayerEquipmentId(), CentresWeapon);
    const int dest = arguments->DestPlayerEquipmentId();
    EXPECT_FALSE(Piece(dest)->IsEquipped());
    EXPECT_EQ(Piece(dest)->EquipmentData()->EquipmentType, Piece(CentresWeapon)->EquipmentData()->EquipmentType);
    SavePicture("CommonEquipmentInheritDialog-Flow");

    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonEquipmentDialog).Advance(0.5);
    ASSERT_EQ(server.Requests("/api/equipment/inheritance").size(), 1u);
    // The growth moves over completely: the centre's mic was at +8, so the receiver now has 8 and
    // the mic 0.
    EXPECT_EQ(Piece(dest)->grow_level, 8);
    EXPECT_EQ(Piece(CentresWeapon)->grow_level, 0);
    // The dialog beneath was opened before the inheritance, so this shows that it redraws its
    // piece when it comes back.
    EXPECT_TRUE(game.Shows("Grow level +0")) << "the dialog shows the source as it is now";
}

TEST_F(EquipmentDialogFlow, APieceWithNothingToHandOnSaysSo)
{
    game.StartInTown();
    OpenFromInventory(PlainPiece);
    // The page itself opens and shows the message in place of candidates.
    game.Tap("Inherit").Advance(0.5);
    EXPECT_TRUE(ShowsText("InheritTab-NotInheritable"));
}

// The centre's mic is at +8 under rank 12; at the weapons' rate of 1.5 the six crystals pay for two more levels (1 and
// 3), and the stand-in raises the piece.
TEST_F(EquipmentDialogFlow, TheStrengthenPageOffersOneLevelOrAsManyAsTheStockPaysFor)
{
    OpenCentresWeapon();
    // Recording has to begin before the tap on the tab, or the message published by that tap would
    // be missed. The reference follows the growing list, so Last gives the newest message each
    // time.
    const auto& wallets = Record<ActiveWalletBar>();
    game.Tap("Strengthen").Advance(0.5);
    ASSERT_FALSE(wallets.empty());
    EXPECT_EQ(Last(wallets).WalletItems.size(), 4u) << "the stone and the crystal join coin and money";
    SavePicture("EquipmentDialogFlow-Strengthen");
    const auto multiple = game.Find<StrengthenButton>("multipleButton")->CurrentParameters();
    // Six crystals are held. The next two levels take 1 + 3 = 4 of them, which leaves 2, too few
    // for a third level.
    EXPECT_EQ(multiple.StrengthenCount, 2);
    EXPECT_TRUE(multiple.CanStrengthen);

    game.Tap("multipleButton.button").Advance(0.5);
    ASSERT_EQ(server.Requests("/api/equipment/enhance").size(), 1u);
    const JsonValue request = JsonValue::Parse(server.LastRequest("/api/equipment/enhance").body);
    // The request names the level to reach, not the number of levels gained: 8 + 2 = 10.
    EXPECT_EQ(request["enhanced_level"].Int(), 10);
    EXPECT_EQ(request["use_items"].Items().size(), 3u);
    EXPECT_EQ(Piece(CentresWeapon)->grow_level, 10);
    EXPECT_TRUE(game.Find<StrengthenButton>("multipleButton")->CurrentParameters().IsDisable)
        << "the two crystals left pay for no next level";
    // The button still takes the tap although nothing can be paid for. It answers with a toast,
    // and the request count stays at one.
    game.Tap("singleButton.button").Advance(0.3);
    EXPECT_TRUE(ShowsText("EquipmentCannotStrengthenBecauseShortenItem"));
    EXPECT_EQ(server.Requests("/api/equipment/enhance").size(), 1u);

    game.Tap("Details").Advance(0.5);
    // Leaving the strengthen page takes the stone and the crystal off the bar again, so coin and
    // money remain.
    EXPECT_EQ(Last(wallets).WalletItems.size(), 2u);
    game.Back().UntilView(ViewNames::TownMember);
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->IsUpdated()) << "a strengthen updates the wearer";
}

// Aoi's exclusive mic evolves one step from its set panel; the dialog below then shows the evolved piece.
TEST_F(EquipmentDialogFlow, AnEvolutionTakesItsItemsAndTheDialogShowsTheNextLevel)
{
    constexpr int AoisMic = 7;
    game.StartInTown();
    const auto arguments = New<CommonEquipmentDialogProperties>();
    arguments->SetPlayerEquipmentId(AoisMic);
    arguments->SetViewName(std::string(ViewNames::TownMember));
    arguments->ButtonParameters = {{ButtonType::Back, LocalizationText::Get("dialog_button_close"), ""}};
    game.Open(ViewNames::CommonEquipmentDialog, arguments).Advance(1);
    // Kept as a number before the evolution, because the piece read afterwards already carries the
    // new level.
    const int level = Piece(AoisMic)->equipment_level_id;
    game.Drag("Basic status", {0, 500}).Advance(1);
    game.Tap("Evolve").UntilView(ViewNames::CommonEquipmentDialogEvolution).Advance(1);
    SavePicture("EquipmentDialogFlow-Evolution");
    EXPECT_TRUE(game.Shows(LocalizationText::Get("CommonEquipmentDialogEvolutionLayer-Exchange")))
        << "an exclusive piece offers the fragment exchange too";

    // The stock before the evolution. The test asks for a fall in it and leaves the exact price
    // open.
    const int64_t buttons = ItemTypeExtensions::ToPossession(ItemType::consumable_item, 23);
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::CommonEquipmentDialog).Advance(0.5);
    ASSERT_EQ(server.Requests("/api/equipment/evolution").size(), 1u);
    EXPECT_EQ(Piece(AoisMic)->equipment_level_id, level + 1);
    EXPECT_LT(ItemTypeExtensions::ToPossession(ItemType::consumable_item, 23), buttons);
    // The expected text is built from the piece as it is after the evolution, so a dialog that
    // still showed the old level would fail.
    EXPECT_TRUE(game.Shows("Lv " + std::to_string(Piece(AoisMic)->Level())));
}

TEST_F(EquipmentDialogFlow, AnEvolutionWithoutItsNextLevelIsLeftAtOnce)
{
    // Has to exist before the dialog opens, as the message about the unknown id 999 comes up
    // during the opening.
    const ExpectedErrors errors("に存在しないid:(999)が指定されました");
    game.StartInTown();
    const auto arguments = New<CommonEquipmentEvolutionDialogProperties>();
    arguments->SetSourcePlayerEquipmentId(7);
    arguments->SetDestinationEvolutionId(999);
    game.Open(ViewNames::CommonEquipmentDialogEvolution, arguments).Advance(1);
    // The dialog must not stay on top when its evolution row cannot be found.
    EXPECT_NE(game.TopView(), ViewNames::CommonEquipmentDialogEvolution);
}

// Aoi's mic: twelve charms at five a fragment pay for two exchanges.
TEST_F(EquipmentDialogFlow, TheFragmentExchangeBuysAsManyAsTheStockPaysFor)
{
    constexpr int Charm = 28;
    game.StartInTown();
    const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
    arguments->SetEquipmentId(21);
    game.Open(ViewNames::CommonEquipmentFragmentExchange, arguments).Advance(1);
    // One step of the slider goes from one exchange to two, so the price is 2 x 5 = 10 charms for
    // 2 fragments.
    game.Tap("countSelectSlider.plusButton").Advance(0.3);
    EXPECT_TRUE(game.Shows("Pay 10"));
    EXPECT_TRUE(game.Shows("Get 2"));
    SavePicture("EquipmentDialogFlow-FragmentExchange");

    game.Tap("dialog.secondaryButton").Advance(0.5);
    ASSERT_EQ(server.Requests("/api/shop/buy").size(), 1u);
    EXPECT_EQ(JsonValue::Parse(server.LastRequest("/api/shop/buy").body)["quantity"].Int(), 2);
    // Of twelve charms ten are spent, so two are left.
    EXPECT_EQ(ItemTypeExtensions::ToPossession(ItemType::consumable_item, Charm), 2);
    // At five charms a fragment, two charms allow no exchange, so the dialog falls back to a count
    // of zero.
    EXPECT_TRUE(game.Shows("Pay 0")) << "two charms pay for nothing";
    // Waits for the earlier toast to go, then shows that buying with a count of zero is refused
    // before any request is sent.
    game.Advance(3.5).Tap("dialog.secondaryButton").Advance(0.3);
    EXPECT_TRUE(ShowsText("shop_exchange_payment_item_not_enough"));
    EXPECT_EQ(server.Requests("/api/shop/buy").size(), 1u);
}

// Mio's mic, with her only avatar closed, is for nobody who is here: the exchange asks first, and buys only when
// confirmed.
TEST_F(EquipmentDialogFlow, AFragmentExchangeForAMemberNotYetHereAsksFirst)
{
    game.StartInTown();
    // Closes the avatar in the player's data on the client. The table must contain row 2091, since
    // the result of the lookup is dereferenced at once.
    PlayerAvatarOf(*Table<SubUnitAvatarData>().FirstOrDefault(2091))->is_open = false;
    const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
    arguments->SetEquipmentId(23);
    game.Open(ViewNames::CommonEquipmentFragmentExchange, arguments).Advance(1);
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::CommonDialog).Advance(0.5);
    EXPECT_TRUE(ShowsText("EquipmentExclusiveConfirmationDialog-Message"));
    // Going back from the question counts as a no: the exchange dialog is on top again and nothing
    // was bought.
    game.Back().UntilView(ViewNames::CommonEquipmentFragmentExchange).Advance(0.5);
    EXPECT_TRUE(server.Requests("/api/shop/buy").empty()) << "cancelled";

    // The question comes again after a refusal, as nothing was confirmed the first time.
    game.Tap("dialog.secondaryButton").UntilView(ViewNames::CommonDialog).Advance(0.5);
    game.Tap(LocalizationText::Get("EquipmentExclusiveConfirmationDialog-Button"));
    game.UntilView(ViewNames::CommonEquipmentFragmentExchange).Advance(1);
    EXPECT_EQ(server.Requests("/api/shop/buy").size(), 1u);
}

// A piece that has no level row: the exchange has no chain to show, so it is logged and left at once.
TEST_F(EquipmentDialogFlow, AFragmentExchangeWithoutTheLevelRowIsLeftAtOnce)
{
    // The one missing id leads to two messages, one about its level row and one about its
    // exclusive weapon effect, and both are expected.
    const ExpectedErrors noLevel("equipmentId:999が見つかりませんでした"), noOwner("装備ID:999の専属武器効果");
    game.StartInTown();
    const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
    arguments->SetEquipmentId(999);
    game.Open(ViewNames::CommonEquipmentFragmentExchange, arguments).Advance(1);
    EXPECT_NE(game.TopView(), ViewNames::CommonEquipmentFragmentExchange);
}

// A piece without a rate: the exchange, the fragment and the owners each say so, and nothing opens.
TEST_F(EquipmentDialogFlow, AFragmentExchangeWithoutItsRateOpensNothing)
{
    game.StartInTown();
    // Afterwards the table has a rate for equipment 22 alone, so the search for 21 finds none.
    LoadSampleMasterData(R"(
[EquipmentIdToExchangeRateId]
Id | EquipmentId>Equipment | ExchangeRateId
1 | 22 | 1
)");
    // The errors are recognised by the id of the equipment without a rate.
    const ExpectedErrors errors("21");
    const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
    arguments->SetEquipmentId(21);
    game.Open(ViewNames::CommonEquipmentFragmentExchange, arguments).Advance(1);
    // Each of the three buttons gets its own wait and tap, so that a toast left by the button
    // before it cannot satisfy the check.
    for (const char* button : {"dialog.secondaryButton", "dialog.primaryButton", "detailButton"}) {
        game.Advance(3.5).Tap(button).Advance(0.3);
        EXPECT_TRUE(ShowsText("CommonEquipmentFragmentExchangeDialogLayer-NoRate")) << button;
        // With the rate missing, the exchange stays open and refuses its buttons, whereas a
        // missing level row closes it at once.
        EXPECT_EQ(game.TopView(), ViewNames::CommonEquipmentFragmentExchange) << button;
    }
    EXPECT_TRUE(server.Requests("/api/shop/buy").empty());
}

// The spare Practice Headset from the inventory: its set panel dismantles it, and the inventory shows what came back.
TEST_F(EquipmentDialogFlow, ADismantledPieceGoesAndTheInventoryShowsWhatCameBack)
{
    constexpr int Headset = 14;
    game.StartInTown();
    OpenFromInventory(Headset);
    game.Drag("Basic status", {0, 500}).Advance(1);
    // Nobody wears this piece, so the button leads to the dismantle dialog instead of a toast.
    game.Tap("Dismantle").UntilView(ViewNames::CommonEquipmentDialogDismantle).Advance(1);
    game.Tap("dialog.primaryButton").Advance(1);
    ASSERT_EQ(server.Requests("/api/equipment/fragment/payback").size(), 1u);
    EXPECT_FALSE(FindEquals(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                            &EquipmentEquipment::player_equipment_id, Headset));
    game.UntilView(ViewNames::CommonItemReceivedDialog);
    // The list of received items lies above the inventory. The equipment dialog must be gone from
    // between them, because the piece that it showed no longer exists.
    const auto stack = game.Stack();
    EXPECT_NE(std::ranges::find(stack, std::string(ViewNames::TownInventory)), stack.end());
    EXPECT_EQ(std::ranges::find(stack, std::string(ViewNames::CommonEquipmentDialog)), stack.end());
}

// The sample player is below VIP 8: the remake tab is locked, so only the sale grades are sent, and kept.
TEST_F(EquipmentDialogFlow, TheDisposalSettingsSaveTheSaleGradesAndNoRemakeBelowItsVipLevel)
{
    game.StartInTown().Open(ViewNames::CommonEquipmentAutoRemakeConfigDialog).Advance(1);
    // The first tap switches the grades on together and the second takes one of them off again, so
    // the label that offers all of them comes back.
    game.Tap("saleContentChange").Advance(0.2);
    game.Tap("saleContent_ur_grade").Advance(0.2);
    EXPECT_TRUE(ShowsText("EquipmentAutoRemakeConfigContent-All")) << "one grade is off again";
    game.Tap("Remake").Advance(0.5);
    SavePicture("EquipmentDialogFlow-AutoRemakeLocked");
    // On the locked tab the button truly takes no taps, and does not merely look dim. The test
    // therefore returns to the sale tab before it saves.
    EXPECT_FALSE(game.Find<CommonDialogButton>("dialog.primaryButton")->IsInteractable());
    game.Tap("Sell").Advance(0.5).Tap("dialog.primaryButton").UntilView(ViewNames::TownHome);
    const JsonValue request = JsonValue::Parse(server.LastRequest("/api/equipment/bulk_battle/auto_disposal").body);
    EXPECT_EQ(request["sale_grade_types"].Items().size(), 8u);
    // The remake list is still part of the request, but empty.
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
    game.Drag("Basic status", {0, 500}).Advance(1);
    SavePicture("EquipmentDialogFlow-AuraLevels");
    game.Tap("unionButton").UntilView(ViewNames::CommonEquipmentDialogUnion).Advance(1);
    // A union without a second piece is refused with a reason. The slot tapped next is where that
    // piece is chosen.
    game.Tap("dialog.primaryButton").Advance(0.3);
    EXPECT_TRUE(ShowsText("EquipmentCannotUnionBecauseNotSetSource"));

    game.Tap("slot").UntilView(ViewNames::CommonEquipmentDialogUnionSelect).Advance(1);
    game.Tap("selector.gridScroll[0]").Advance(0.3);
    // Ticking a cell selects the piece in the list. It goes into the union dialog with the button
    // tapped afterwards.
    EXPECT_EQ(FindComponent<EquipmentSelector>()->SelectedModel()->player_equipment_id, LegendPiece);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonEquipmentDialogUnion).Advance(1);
    EXPECT_TRUE(game.Shows("10,000 money"));
    SavePicture("EquipmentDialogFlow-Union");

    game.Advance(3).Tap("dialog.primaryButton").UntilView(ViewNames::CommonEquipmentDialog).Advance(0.5);
    ASSERT_EQ(server.Requests("/api/equipment/aura/union").size(), 1u);
    EXPECT_TRUE(Piece(AuraPiece)->IsStarAura());
}

} // namespace
} // namespace Orvel

namespace Orvel {
namespace {

/// The spare piece 21 has four added statuses, the centre's ring three and her weapon two; the spare 18 has one.
class CustomizeFlow : public EquipmentDialogFlow {
public:
    using Style = Equipment::CustomizeParameter::VisualStyleType;
    static constexpr int FourLines = 21;
    static constexpr std::string_view CustomizePath = "/api/equipment/customize";

    // Raises the rank in the server's document to 16, the rank that the page's lock names. Call it
    // before OpenCustomize, which starts the town.
    void ReachUnlockRank()
    {
        server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 16; });
    }

    // Starts the town itself, so a test that calls it must have made its changes to the server's
    // documents by then.
    void OpenCustomize(int playerEquipmentId)
    {
        game.StartInTown();
        OpenFromInventory(playerEquipmentId);
        game.Tap("Customise").Advance(0.5);
    }

    // Counts from 0, while the object names count from 1: Line(0) is the line whose box is tapped
    // as line1.check.
    static Handle<Equipment::CustomizeParameter> Line(int index)
    {
        return At(FindComponents<Equipment::CustomizeParameter>(), index);
    }

    static Handle<Equipment::CustomizeTab> Tab() { return FindComponent<Equipment::CustomizeTab>(); }

    // The order matches the lines on the page, so that Values(...)[i] belongs to Line(i). The
    // numbers are copied out, so a result taken before a roll stays as it was.
    static std::array<int, 4> Values(int playerEquipmentId)
    {
        const auto piece = Piece(playerEquipmentId);
        return {piece->strength, piece->agility, piece->intelligence, piece->vitality};
    }
};

TEST_F(CustomizeFlow, BelowItsRankThePageIsLockedUntilARankUp)
{
    // The sample player's rank is left at 12 here, which keeps the page locked.
    OpenCustomize(FourLines);
    ASSERT_TRUE(game.Find("rankLock")->IsActiveInHierarchy());
    EXPECT_TRUE(game.Shows(LocalizationText::Format("CommonLock-PlayerRank", 16)));
    SavePicture("EquipmentDialogFlow-CustomizeLocked");
    game.Tap("rankLock").Advance(0.2);
    EXPECT_TRUE(game.Shows(LocalizationText::Format("CustomizeTab-Lock", 16)));

    // The rank is raised in the entity before the message goes out, so that a listener that reads
    // the entity already finds 16.
    EntityRepository::Get<PlayerEntity>()->Player->rank = 16;
    Broker::Publish(PlayerRankUpMessage{12, 16});
    game.Advance(0.2);
    // The lock is expected to be gone, so the search that may come back empty is the right one
    // here.
    EXPECT_FALSE(game.FindOrNull("rankLock"));
}

TEST_F(CustomizeFlow, MoneyRollsEveryLineAndCoinKeepsTheLockedOnesAskingOnce)
{
    ReachUnlockRank();
    OpenCustomize(FourLines);
    EXPECT_FALSE(game.FindOrNull("rankLock"));
    EXPECT_TRUE(game.Shows(LocalizationText::Format("CustomizeTab-Lockable", 0, 2)));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Line(i)->StyleType(), Style::Question) << i;

    // Level 5 of grade 3: 5 / 5 x 600.
    const int64_t money = ItemTypeExtensions::ToPossession(ItemType::money, 0);
    // Both sets of values are needed, because the rolled results are not known in advance. The
    // expected balloon of each line follows from comparing them: a higher value means Up, a lower
    // one Down and an equal one Keep.
    const auto before = Values(FourLines);
    game.Tap("customizeButton.button").Advance(0.5);
    ASSERT_EQ(server.Requests(CustomizePath).size(), 1u);
    // Type 1 is the roll for money. The roll for coin further down sends type 2.
    EXPECT_EQ(server.LastBody(CustomizePath)["customize_type"].Int(), 1);
    EXPECT_EQ(ItemTypeExtensions::ToPossession(ItemType::money, 0), money - 600);
    const auto after = Values(FourLines);
    for (int i = 0; i < 4; ++i) {
        const Style expected = after[i] > before[i] ? Style::Up : after[i] < before[i] ? Style::Down : Style::Keep;
        EXPECT_EQ(Line(i)->StyleType(), expected) << i;
    }
    SavePicture("EquipmentDialogFlow-Customized");

    // Two locks are the most with four lines: the free ones can no longer be ticked.
    game.Tap("line1.check").Advance(0.2).Tap("line2.check").Advance(0.2);
    EXPECT_EQ(Tab()->LockCount(), 2);
    // At the limit the unticked lines are blocked, but the ticked ones stay usable, as otherwise
    // no lock could be taken back.
    EXPECT_FALSE(Line(2)->Interactable());
    EXPECT_TRUE(Line(0)->Interactable());
    EXPECT_EQ(Line(0)->StyleType(), Style::Lock);
    game.Tap("customizeButton.button").Advance(0.2);
    // The roll for money changes every line, so it is refused while a line is locked.
    EXPECT_TRUE(ShowsText("CustomizeCannotExecuteBecauseLocked"));
    EXPECT_EQ(server.Requests(CustomizePath).size(), 1u);

    const int64_t coin = ItemTypeExtensions::ToPossession(ItemType::coin, 0);
    // Paying with coin brings up a question first, and the request goes out after the OK.
    game.Tap("specialCustomizeButton.button").Advance(1);
    ASSERT_EQ(game.TopView(), ViewNames::CommonCoinConfirmDialog);
    EXPECT_TRUE(game.Shows(LocalizationText::Format("CommonEquipmentDialogLayer-CustomizeTabConfirmMessage", 40)));
    game.Tap("OK").UntilView(ViewNames::CommonEquipmentDialog).Advance(1);
    ASSERT_EQ(server.Requests(CustomizePath).size(), 2u);
    const JsonValue special = server.LastBody(CustomizePath);
    EXPECT_EQ(special["customize_type"].Int(), 2);
    ASSERT_EQ(special["locked_attributes"].Items().size(), 2u);
    EXPECT_EQ(special["locked_attributes"].Items()[0].Int(), 1);
    EXPECT_EQ(special["locked_attributes"].Items()[1].Int(), 2);
    EXPECT_EQ(ItemTypeExtensions::ToPossession(ItemType::coin, 0), coin - 40);
    const auto kept = Values(FourLines);
    // The locked lines must keep the values of the first roll exactly.
    EXPECT_EQ(kept[0], after[0]);
    EXPECT_EQ(kept[1], after[1]);
    EXPECT_EQ(Line(0)->StyleType(), Style::Lock) << "a locked line keeps its look";

    game.Tap("specialCustomizeButton.button").Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::CommonEquipmentDialog) << "asked once in this dialog";
    EXPECT_EQ(server.Requests(CustomizePath).size(), 3u);

    // Unlocking gives the line back its last balloon.
    game.Tap("line1.check").Advance(0.2);
    // Which balloon returns depends on the rolled values, so the test asks merely for something
    // other than the lock.
    EXPECT_NE(Line(0)->StyleType(), Style::Lock);
    // With one of the two locks gone the count is below the limit, so the free lines can be ticked
    // again.
    EXPECT_TRUE(Line(2)->Interactable());
}

TEST_F(CustomizeFlow, EachRefusalIsAToastAndSendsNothing)
{
    ReachUnlockRank();
    // Both purses are nearly or wholly empty before the town starts, so the refusals below come
    // from the stock and not from the piece.
    server.EditDocument("shared/coin", [](JsonValue& coin) {
        coin["free_coin"] = 0;
        coin["paid_coin"] = 0;
    });
    server.EditDocument("shared/player", [](JsonValue& player) { player["money"] = 100; });
    game.StartInTown();
    game.Tap("footerButtons.member").Advance(0.5).Tap("Members").UntilView(ViewNames::TownMember).Advance(1);
    game.Tap("ringSlot").UntilView(ViewNames::CommonEquipmentDialog).Advance(1);
    game.Tap("Customise").Advance(0.5);
    // The centre's ring has three lines and may lock one. A piece with four lines may lock two and
    // one with two lines none, so in these cases the limit is the number of lines minus two.
    EXPECT_TRUE(game.Shows(LocalizationText::Format("CustomizeTab-Lockable", 0, 1)));
    game.Tap("customizeButton.button").Advance(0.2);
    EXPECT_TRUE(ShowsText("CustomizeCannotExecuteBecauseMoneyShorten"));
    game.Advance(4).Tap("specialCustomizeButton.button").Advance(0.2);
    // The player has no coin either, yet the missing lock is reported, so the lock is checked
    // before the price. The coin is named as the reason once a line is ticked.
    EXPECT_TRUE(ShowsText("SpecialCustomizeCannotExecuteBecauseNotLocked"));
    game.Tap("line1.check").Advance(0.2);
    EXPECT_FALSE(Line(1)->Interactable()) << "three lines lock one";
    game.Advance(4).Tap("specialCustomizeButton.button").Advance(0.2);
    EXPECT_TRUE(ShowsText("SpecialCustomizeCannotExecuteBecauseCoinShorten"));
    // All three refusals happened without a request.
    EXPECT_TRUE(server.Requests(CustomizePath).empty());
    game.Back().UntilView(ViewNames::TownMember).Advance(1);

    // Two lines lock none; one line is no piece to customise.
    game.Tap("weaponSlot").UntilView(ViewNames::CommonEquipmentDialog).Advance(1);
    game.Tap("Customise").Advance(0.5);
    EXPECT_FALSE(Line(0)->Interactable());
    EXPECT_EQ(Tab()->LockableCount(), 0);
    game.Back().UntilView(ViewNames::TownMember).Advance(1);
    // The town is already running, so the inventory can be opened straight from the member screen.
    OpenFromInventory(PlainPiece);
    game.Tap("Customise").Advance(0.5);
    EXPECT_TRUE(ShowsText("CustomizeTab-NotCustomizable"));
    SavePicture("EquipmentDialogFlow-NotCustomizable");
}

/// The spare mic 15 has an ace aura of 3 points; the spare top 22 one of 6; the spare 24 both, its ace at the top (55)
/// and its legend at 40 of 55. The player holds 3 Star Spangles (5 ace points) and 5 Moon Spangles (4 legend points).
class RecycleFlow : public EquipmentDialogFlow {
public:
    static constexpr int AcePiece = 15;
    static constexpr int StarPiece = 24;
    static constexpr int StarSpangle = 63;
    static constexpr std::string_view AbsorptionPath = "/api/equipment/aura/absorption";

    // Expects a started town, unlike OpenCustomize, so that a test can look at two pieces in turn.
    void OpenRecycle(int playerEquipmentId)
    {
        OpenFromInventory(playerEquipmentId);
        game.Tap("Recycle").Advance(0.5);
    }

    static Handle<Equipment::RecycleTab> Tab() { return FindComponent<Equipment::RecycleTab>(); }

    /// The slots that show something, in order, with the count that each shows.
    static std::vector<std::pair<int, std::string>> Slots()
    {
        // Passes over hidden and empty slots. Equal materials share one slot, so three spangles
        // give one entry with the count ×3 and not three entries.
        std::vector<std::pair<int, std::string>> shown;
        for (const auto& slot : FindComponents<Equipment::RecycleSelectionThumbnail>())
            if (slot->IsActiveInHierarchy() && !slot->IsEmpty())
                shown.emplace_back(
                    slot->Id(),
                    slot->GetTransform()->Find("itemCount/itemCountValue")->GetComponent<Text>()->GetText());
        return shown;
    }

    // Asks whether the cell takes taps at all, not how it looks. Cells count from 0, like the
    // gridScroll index used for tapping.
    static bool Tappable(int cell)
    {
        const auto cells = FindComponents<Equipment::RecycleSelectorThumbnail>();
        return At(cells, cell)->GetComponent<CommonPushButton>()->IsInteractable();
    }
};

TEST_F(RecycleFlow, ChosenByHandThenAutomaticallyTheMaterialsGoIntoTheAura)
{
    game.StartInTown();
    OpenRecycle(AcePiece);
    EXPECT_EQ(Tab()->SelectionModel()->SelectionCount(), 0);
    game.Tap("recycleButton").Advance(0.2);
    EXPECT_TRUE(ShowsText("RecycleCannotExecuteNothingSelectedReason"));
    game.Advance(3.5).Tap("autoLegendSelectButton").Advance(0.2);
    // The piece has an ace aura but no legend one, so the automatic choice of legend materials is
    // refused.
    EXPECT_TRUE(ShowsText("CommonEquipmentDialog-ReleaseLgendAura"));

    // The empty slot opens the list: three spangles, then the top; a spangle and the top are ticked.
    game.Advance(3.5).Tap("slot1.button").UntilView(ViewNames::CommonEquipmentDialogRecycleSelect).Advance(1);
    // The three spangles fill the cells 0 to 2, so cell 3 is the top.
    game.Tap("selector.gridScroll[0]").Advance(0.2).Tap("selector.gridScroll[3]").Advance(0.2);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonEquipmentDialog).Advance(1);
    // The piece comes before the item although the spangle was ticked first, so the slots do not
    // follow the order of ticking.
    EXPECT_EQ(Slots(), (std::vector<std::pair<int, std::string>>{{22, "×1"}, {StarSpangle, "×1"}}));
    // Two materials cost 4,000 money, which is 2,000 for each.
    EXPECT_TRUE(game.Shows(LocalizationText::Format("RecycleTab-NeedMoney", 4000)));

    // The automatic choice adds the two spangles left, and the list opens with all three ticked.
    game.Tap("autoAceSelectButton").Advance(0.3);
    // The model keeps one entry per unit, so the same id appears three times. The chosen top is
    // not among these ids, as pieces are kept apart from items.
    EXPECT_EQ(Tab()->SelectionModel()->SelectionItemIds(), (std::vector<int>{StarSpangle, StarSpangle, StarSpangle}));
    EXPECT_EQ(Slots(), (std::vector<std::pair<int, std::string>>{{22, "×1"}, {StarSpangle, "×3"}}));
    SavePicture("EquipmentDialogFlow-RecycleChosen");

    const int64_t money = ItemTypeExtensions::ToPossession(ItemType::money, 0);
    game.Tap("recycleButton").Advance(0.5);
    ASSERT_EQ(server.Requests(AbsorptionPath).size(), 1u);
    const JsonValue sent = JsonValue::Parse(server.LastRequest(AbsorptionPath).body);
    // Items and pieces travel in separate lists, and an item is listed once per unit used.
    EXPECT_EQ(sent["item_ids"].Items().size(), 3u);
    EXPECT_EQ(sent["player_equipment_ids"].Items().size(), 1u);
    // The 3 points that the piece had, plus 3 spangles x 5 = 15, plus 6 from the top, make 24.
    EXPECT_EQ(Piece(AcePiece)->ace_aura_point, 3 + 15 + 6);
    EXPECT_FALSE(FindEquals(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(),
                            &EquipmentEquipment::player_equipment_id, 22))
        << "the material is used up";
    EXPECT_EQ(ItemTypeExtensions::ToPossession(ItemType::consumable_item, StarSpangle), 0);
    // Three spangles and the top are four materials at 2,000 each.
    EXPECT_EQ(ItemTypeExtensions::ToPossession(ItemType::money, 0), money - 8000);
    EXPECT_EQ(Tab()->SelectionModel()->SelectionCount(), 0) << "a new, empty choice";
    game.Tap("autoAceSelectButton").Advance(0.2);
    EXPECT_TRUE(ShowsText("CommonEquipmentDialog-06"));
}

// Four materials cost 8,000 money, one unit more than is held; three are affordable.
TEST_F(RecycleFlow, MaterialsThatCostMoreThanIsHeldCannotBeRecycled)
{
    // Has to precede the start of the town. With 7,999 money the fourth material at 2,000 is just
    // out of reach.
    server.EditDocument("shared/player", [](JsonValue& player) { player["money"] = 7999; });
    game.StartInTown();
    OpenRecycle(AcePiece);
    const auto recycle = [this] { return game.Find<CommonPushButton>("recycleButton"); };
    game.Tap("autoAceSelectButton").Advance(0.3);
    // The automatic choice does not stop at the money held: it takes all three spangles and the
    // top, and the shortage shows on the button.
    ASSERT_EQ(Tab()->SelectionModel()->SelectionCount(), 4);
    EXPECT_TRUE(Tab()->IsShortenMoney());
    // The button is dimmed but still takes the tap, which the toast below depends on.
    EXPECT_LT(recycle()->GetColorAmount()->Amount(), 1);
    game.Tap("recycleButton").Advance(0.2);
    EXPECT_TRUE(ShowsText("RecycleCannotExecuteShortenMoneyReason"));
    EXPECT_TRUE(server.Requests(AbsorptionPath).empty());

    // Clearing empties the first slot, and an empty slot is what opens the list.
    game.Advance(3.5).Tap("clearButton").Advance(0.2).Tap("slot1.button");
    game.UntilView(ViewNames::CommonEquipmentDialogRecycleSelect).Advance(1);
    // These cells are the three spangles: 3 x 2,000 = 6,000, which 7,999 covers.
    for (int cell = 0; cell < 3; ++cell)
        game.Tap(fmt::format("selector.gridScroll[{}]", cell)).Advance(0.2);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonEquipmentDialog).Advance(1);
    EXPECT_FALSE(Tab()->IsShortenMoney());
    EXPECT_GE(recycle()->GetColorAmount()->Amount(), 1);
}

TEST_F(RecycleFlow, PointsBeyondTheTopAreConfirmedFirstAndATopPieceTakesNoMore)
{
    game.StartInTown();
    OpenRecycle(PlainPiece);
    EXPECT_TRUE(ShowsText("RecycleTab-NotAura"));
    game.Back().UntilView(ViewNames::TownInventory).Advance(1);

    OpenRecycle(StarPiece);
    game.Tap("autoAceSelectButton").Advance(0.2);
    // The ace aura already stands at 55, so there is nothing for the automatic ace choice to fill.
    EXPECT_TRUE(ShowsText("CommonEquipmentDialog-StatusMax"));

    // Four spangles make 56 of 55: the fifth, and the legend pieces, cannot be ticked then, but a ticked one can go.
    game.Advance(3.5).Tap("slot1.button").UntilView(ViewNames::CommonEquipmentDialogRecycleSelect).Advance(1);
    // The first three spangles give 40 + 3 x 4 = 52, still under 55, so a fourth may be ticked
    // although it goes over. At 56 the remaining cells are blocked.
    for (int cell = 0; cell < 4; ++cell)
        game.Tap(fmt::format("selector.gridScroll[{}]", cell)).Advance(0.2);
    EXPECT_FALSE(Tappable(4));
    // Cell 3 is ticked, and it must stay usable so that the choice can be made smaller again.
    EXPECT_TRUE(Tappable(3));
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonEquipmentDialog).Advance(1);
    ASSERT_EQ(Tab()->SelectionModel()->SelectionCount(), 4);

    // One point would be lost above the top of 55, so a question comes before the request.
    game.Tap("recycleButton").UntilView(ViewNames::CommonDialog).Advance(0.5);
    EXPECT_TRUE(ShowsText("RecycleTab-WasteConfirmMessage"));
    SavePicture("EquipmentDialogFlow-RecycleWaste");
    game.Tap("Cancel").UntilView(ViewNames::CommonEquipmentDialog).Advance(0.5);
    EXPECT_TRUE(server.Requests(AbsorptionPath).empty());
    // After the refusal the player finds the same four materials still chosen.
    EXPECT_EQ(Tab()->SelectionModel()->SelectionCount(), 4) << "kept";

    game.Tap("recycleButton").UntilView(ViewNames::CommonDialog).Advance(0.5);
    game.Tap("Recycle anyway").UntilView(ViewNames::CommonEquipmentDialog).Advance(1);
    ASSERT_EQ(server.Requests(AbsorptionPath).size(), 1u);
    // The points are stored as 56 and not cut down to the top of 55.
    EXPECT_EQ(Piece(StarPiece)->legend_aura_point, 56);
    EXPECT_TRUE(ShowsText("RecycleTab-MaxLevel"));
    EXPECT_TRUE(Slots().empty());
    EXPECT_FALSE(game.Shows(LocalizationText::Get("RecycleTab-Clear"))) << "nothing to choose any more";
    game.Tap("recycleButton").Advance(0.2);
    // With the ace and the legend aura both at the top, this reason is given instead of the one
    // for an empty choice.
    EXPECT_TRUE(ShowsText("RecycleCannotExecuteBothMaxLevelReason"));
}

} // namespace
} // namespace Orvel
