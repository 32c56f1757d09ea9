/*
 * Walks through the memoria screens: the list, the member cards' tab, the detail dialogs, the
 * formation, and the dialogs that open from them. Some views are handed filled arguments and
 * presented at once, while others are reached as a player would, by opening a parent view, tapping
 * a button and waiting for the new view before Look. Small builders such as MemberCard,
 * FormationOf and FromTheList fill the arguments that several tests share. Those that read a deck
 * take it from the entity repository, so the game is started in town before they are called.
 */
#include "common/arguments/memoria_edit_properties.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "tests/support/every_view.h"
#include "town/memoria/detail/memoria_detail_dialog.h"
#include "town/memoria/memoria_list_properties.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "town/party/editable_deck.h"

namespace Orvel {
namespace {

// The back key opens the preparation list rather than leaving, so the way back is the home in the global menu.
TEST_F(EveryView, TownMemoriaList)
{
    game.StartInTown();
    game.Open(ViewNames::TownMemoriaList);
    Look(ViewNames::TownMemoriaList);
    game.Tap("menu");
    Leave("footerButtons.home");
}

/// The member cards' tab, with the bonuses that their levels add up to.
TEST_F(EveryView, TownMemoriaListSubUnit)
{
    game.StartInTown();
    const auto arguments = New<MemoriaListProperties>();
    // The tab is chosen in the arguments, so the list opens on the member cards without a tap.
    arguments->SetSelectTab(MemoriaListTabType::SubUnit);
    game.Open(ViewNames::TownMemoriaList, arguments);
    Look(ViewNames::TownMemoriaList);
    game.Tap("menu");
    Leave("footerButtons.home");
}

/// The member cards' dialogs open over their tab, from its buttons.
void CheckFromSubUnitList(EveryView& views, std::string_view button, std::string_view view)
{
    views.game.StartInTown();
    const auto arguments = New<MemoriaListProperties>();
    arguments->SetSelectTab(MemoriaListTabType::SubUnit);
    views.game.Open(ViewNames::TownMemoriaList, arguments);
    views.game.Tap(button);
    // The list stays open beneath the dialog, so the wait makes sure that Look is asked about the
    // dialog and not about a view still on its way.
    views.game.UntilView(view);
    views.Look(view);
    views.Leave();
}

TEST_F(EveryView, TownSubUnitMemoriaSortDialog)
{
    // The path starts from the member cards' list, unlike the bare "sortButton.sortButton" used
    // for the list's default tab, so the tap goes to this tab's own button.
    CheckFromSubUnitList(*this, "subUnitMemoriaList.sortButton.sortButton", ViewNames::TownSubUnitMemoriaSortDialog);
}

TEST_F(EveryView, TownSubUnitMemoriaFilterDialog)
{
    CheckFromSubUnitList(*this, "subUnitMemoriaList.filterButton", ViewNames::TownSubUnitMemoriaFilterDialog);
}

TEST_F(EveryView, TownSubUnitMemoriaFragmentDialog)
{
    // The fragment button is addressed without the list's name in front, unlike the sort and
    // filter buttons of the same tab.
    CheckFromSubUnitList(*this, "subUnitMemoriaFragmentButton", ViewNames::TownSubUnitMemoriaFragmentDialog);
}

// Fills what the member card tests have in common. The caller picks the card and the dialog type,
// and can set more on the returned object before opening the view, as the MaxStatus test does.
Ref<SubUnitMemoriaDetailProperties> MemberCard(int id, SubUnitMemoriaDetailProperties::DetailDialogType type)
{
    const auto arguments = New<SubUnitMemoriaDetailProperties>();
    arguments->SetDialogType(type);
    arguments->SetSubUnitMemoriaId(id);
    arguments->SetIsDisplayFragmentCount(true);
    return arguments;
}

TEST_F(EveryView, TownSubUnitMemoriaDetailDialog)
{
    game.StartInTown();
    Check(ViewNames::TownSubUnitMemoriaDetailDialog,
          MemberCard(4001, SubUnitMemoriaDetailProperties::DetailDialogType::Self));
}

/// The card at its best, as the fragment catalogue shows one that is not owned.
TEST_F(EveryView, TownSubUnitMemoriaDetailDialogMaxStatus)
{
    game.StartInTown();
    const auto arguments = MemberCard(4009, SubUnitMemoriaDetailProperties::DetailDialogType::MaxStatus);
    // Set here and not in MemberCard, so the tests of the Self type keep the flag's default.
    arguments->SetIsFragment(true);
    CheckPresented(ViewNames::TownSubUnitMemoriaDetailDialog, arguments);
}

void CheckMemberCardTab(EveryView& views, std::string_view tab)
{
    views.game.StartInTown();
    views.game.Open(ViewNames::TownSubUnitMemoriaDetailDialog,
                    MemberCard(4002, SubUnitMemoriaDetailProperties::DetailDialogType::Self));
    // The dialog opens on its first page, so the wanted tab is tapped by its label, after the game
    // has run on by 1 to let the opening pass.
    views.game.Advance(1).Tap(tab);
    // A tab changes the page inside the same dialog, so the view name is the one that was opened
    // and there is no new view to wait for.
    views.Look(ViewNames::TownSubUnitMemoriaDetailDialog);
    views.Leave();
}

TEST_F(EveryView, TownSubUnitMemoriaDetailDialogStrengthen)
{
    CheckMemberCardTab(*this, "Strengthen");
}

TEST_F(EveryView, TownSubUnitMemoriaDetailDialogAwakening)
{
    CheckMemberCardTab(*this, "Awakening");
}

TEST_F(EveryView, TownSubUnitMemoriaLevelBonusInformationDialog)
{
    game.StartInTown();
    game.Open(ViewNames::TownSubUnitMemoriaDetailDialog,
              MemberCard(4001, SubUnitMemoriaDetailProperties::DetailDialogType::Self));
    // The information button is tapped without choosing a tab first, unlike the awakening button
    // further down.
    game.Advance(1).Tap("bonusInformationButton");
    game.UntilView(ViewNames::TownSubUnitMemoriaLevelBonusInformationDialog);
    Look(ViewNames::TownSubUnitMemoriaLevelBonusInformationDialog);
    Leave();
}

TEST_F(EveryView, TownSubUnitMemoriaAwakeningInformationDialog)
{
    game.StartInTown();
    game.Open(ViewNames::TownSubUnitMemoriaDetailDialog,
              MemberCard(4001, SubUnitMemoriaDetailProperties::DetailDialogType::Self));
    game.Advance(1).Tap("awakeningInformationButton");
    game.UntilView(ViewNames::TownSubUnitMemoriaAwakeningInformationDialog);
    Look(ViewNames::TownSubUnitMemoriaAwakeningInformationDialog);
    Leave();
}

TEST_F(EveryView, TownSubUnitMemoriaAwakeningDialog)
{
    game.StartInTown();
    game.Open(ViewNames::TownSubUnitMemoriaDetailDialog,
              MemberCard(4002, SubUnitMemoriaDetailProperties::DetailDialogType::Self));
    // Two taps in order: the first turns to the Awakening tab, the second presses the button
    // there, which brings up a view of its own.
    game.Advance(1).Tap("Awakening").Tap("awakeningButton");
    game.UntilView(ViewNames::TownSubUnitMemoriaAwakeningDialog);
    Look(ViewNames::TownSubUnitMemoriaAwakeningDialog);
    Leave();
}

// Builds the change dialog's arguments for one member of deck 1. The deck is fetched at the call,
// so a test has to start the game before calling this.
Ref<SubUnitMemoriaChangeProperties> ChangeOf(int unitId)
{
    const auto arguments = New<SubUnitMemoriaChangeProperties>();
    arguments->SetDeck(EntityRepository::Get<DeckEntity>()->GetDeck(1));
    arguments->SetUnitId(unitId);
    arguments->SetIsRequest(true);
    arguments->SetIsEnableRemove(true);
    return arguments;
}

/// For a member who carries a card, which can be removed.
TEST_F(EveryView, TownSubUnitMemoriaChangeDialog)
{
    game.StartInTown();
    Check(ViewNames::TownSubUnitMemoriaChangeDialog, ChangeOf(202));
}

/// 4003, fourth by level, is carried by another member of the deck.
TEST_F(EveryView, TownSubUnitMemoriaChangeConfirmDialog)
{
    game.StartInTown();
    game.Open(ViewNames::TownSubUnitMemoriaChangeDialog, ChangeOf(204));
    // Cells count from zero, so scroll[3] is the fourth card, 4003. Since another member carries
    // it, Change leads to the confirmation.
    game.Tap("scroll[3]").Tap("Change");
    game.UntilView(ViewNames::TownSubUnitMemoriaChangeConfirmDialog);
    Look(ViewNames::TownSubUnitMemoriaChangeConfirmDialog);
    Leave();
}

// Serves both kinds of formation: the player's own deck, passed as an editable deck, and the
// all-unit deck, picked by its type.
Ref<SubUnitMemoriaEditProperties> FormationOf(EditDeckType type)
{
    const auto arguments = New<SubUnitMemoriaEditProperties>();
    arguments->SetEditDeckType(type);
    // The AllUnitDeck type gets no editable deck here, so that formation has to come from the deck
    // type set below.
    if (type == EditDeckType::Deck)
        arguments->SetEditableDeck(New<EditableDeck>(EntityRepository::Get<DeckEntity>()->GetDeck(1)));
    arguments->SetAllUnitDeckType(AllUnitDeckType::gvg);
    return arguments;
}

/// Deck 1, in its own order, with neither sort nor filter.
TEST_F(EveryView, TownSubUnitMemoriaEdit)
{
    game.StartInTown();
    Check(ViewNames::TownSubUnitMemoriaEdit, FormationOf(EditDeckType::Deck));
}

/// The guild war's deck, sorted by power.
TEST_F(EveryView, TownSubUnitMemoriaEditAllUnitDeck)
{
    game.StartInTown();
    game.Open(ViewNames::TownSubUnitMemoriaEdit, FormationOf(EditDeckType::AllUnitDeck));
    Look(ViewNames::TownSubUnitMemoriaEdit);
    Leave();
}

// Uses the all-unit formation because deck 1 keeps its own order and offers neither sort nor
// filter, so there would be no button to tap.
void CheckFromFormation(EveryView& views, std::string_view button, std::string_view view)
{
    views.game.StartInTown();
    views.game.Open(ViewNames::TownSubUnitMemoriaEdit, FormationOf(EditDeckType::AllUnitDeck));
    views.game.Tap(button);
    views.game.UntilView(view);
    views.Look(view);
    views.Leave();
}

TEST_F(EveryView, TownSubUnitMemoriaEditSortDialog)
{
    CheckFromFormation(*this, "sortButton.sortButton", ViewNames::TownSubUnitMemoriaEditSortDialog);
}

TEST_F(EveryView, TownSubUnitMemoriaEditFilterDialog)
{
    CheckFromFormation(*this, "filterButton", ViewNames::TownSubUnitMemoriaEditFilterDialog);
}

/// The sort and filter dialogs open over the list, from its buttons.
void CheckFromList(EveryView& views, std::string_view button, std::string_view view)
{
    views.game.StartInTown();
    // Opened without arguments, so the list comes up on its default tab and not on the member
    // cards.
    views.game.Open(ViewNames::TownMemoriaList);
    views.game.Tap(button);
    views.game.UntilView(view);
    views.Look(view);
    views.Leave();
}

TEST_F(EveryView, TownMemoriaSortDialog)
{
    CheckFromList(*this, "sortButton.sortButton", ViewNames::TownMemoriaSortDialog);
}

TEST_F(EveryView, TownMemoriaFilterDialog)
{
    CheckFromList(*this, "filterButton", ViewNames::TownMemoriaFilterDialog);
}

// Arguments for the detail dialog as the memoria list would open it. The slot type is type A for
// whichever card is asked for, and the page decides where the dialog starts.
Ref<TownMemoriaDetailDialogProperties> FromTheList(int memoriaId, Memoria::DetailDialog::ContentType page)
{
    const auto arguments = New<TownMemoriaDetailDialogProperties>();
    arguments->SetIsMemoriaList(true);
    arguments->SetMemoriaId(memoriaId);
    arguments->SetSlotType(MemoriaSlotType::type_a);
    // The argument holds the page as a plain integer, so the enum is converted on the way in.
    arguments->SetContentType(ToInt(page));
    return arguments;
}

TEST_F(EveryView, TownMemoriaDetailDialog)
{
    game.StartInTown();
    Check(ViewNames::TownMemoriaDetailDialog, FromTheList(3001, Memoria::DetailDialog::ContentType::Information));
}

TEST_F(EveryView, TownMemoriaDetailDialogEnhance)
{
    game.StartInTown();
    // The page comes from the arguments, so no tab is tapped, in contrast to the member cards'
    // dialog.
    game.Open(ViewNames::TownMemoriaDetailDialog, FromTheList(3001, Memoria::DetailDialog::ContentType::Enhance));
    game.Advance(1);
    Look(ViewNames::TownMemoriaDetailDialog);
    Leave();
}

TEST_F(EveryView, TownMemoriaDetailDialogAwakening)
{
    game.StartInTown();
    game.Open(ViewNames::TownMemoriaDetailDialog, FromTheList(3001, Memoria::DetailDialog::ContentType::Awakening));
    game.Advance(1);
    Look(ViewNames::TownMemoriaDetailDialog);
    Leave();
}

TEST_F(EveryView, TownMemoriaDetailDialogAchievement)
{
    game.StartInTown();
    game.Open(ViewNames::TownMemoriaDetailDialog, FromTheList(3004, Memoria::DetailDialog::ContentType::Achievement));
    game.Advance(1);
    Look(ViewNames::TownMemoriaDetailDialog);
    Leave();
}

TEST_F(EveryView, TownMemoriaAwakeningDialog)
{
    game.StartInTown();
    game.Open(ViewNames::TownMemoriaDetailDialog, FromTheList(3002, Memoria::DetailDialog::ContentType::Awakening));
    // The dialog already starts on the Awakening page, so its button can be tapped without turning
    // to a tab first.
    game.Advance(1).Tap("awakeningButton");
    game.UntilView(ViewNames::TownMemoriaAwakeningDialog);
    Look(ViewNames::TownMemoriaAwakeningDialog);
    Leave();
}

/// A card of another player's, which the player does not own: no photo, no favourite.
TEST_F(EveryView, TownOtherPlayerMemoria)
{
    game.StartInTown();
    const auto arguments = New<TownOtherPlayerMemoriaProperties>();
    // The card is built on the spot from its id, with level 52 and two awakenings set by hand, and
    // is not looked up among the player's own.
    arguments->Memoria = New<MemoriaMemoria>(3012);
    arguments->Memoria->SetLevel(52);
    arguments->Memoria->SetAwakeningCount(2);
    arguments->IsShowAwakenMemoriaSkillsOnly = true;
    Check(ViewNames::TownOtherPlayerMemoria, arguments);
}

/// From the detail dialog of the member top's last memoria slot.
TEST_F(EveryView, TownMemoriaChangeDialog)
{
    game.StartInTown();
    game.Open(ViewNames::TownMember);
    game.Tap("Memoria");
    game.Tap("memoriaSlots");
    // Change is a button of the detail dialog, so the next tap must wait until that dialog has
    // replaced the member top as the view in front.
    game.UntilView(ViewNames::TownMemoriaDetailDialog);
    game.Tap("Change");
    game.UntilView(ViewNames::TownMemoriaChangeDialog);
    Look(ViewNames::TownMemoriaChangeDialog);
    Leave();
}

/// From the member top's memoria tab, with the pick for the event made as it opens.
TEST_F(EveryView, TownMemoriaRecommendationDialog)
{
    game.StartInTown();
    game.Open(ViewNames::TownMember);
    game.Tap("Memoria");
    // The button belongs to the Memoria tab, so the tab has to be tapped before it.
    game.Tap("recommendationButton");
    game.UntilView(ViewNames::TownMemoriaRecommendationDialog);
    Look(ViewNames::TownMemoriaRecommendationDialog);
    Leave();
}

TEST_F(EveryView, CommonDialogMultiStrenghen)
{
    game.StartInTown();
    game.Open(ViewNames::TownMemoriaDetailDialog, FromTheList(3001, Memoria::DetailDialog::ContentType::Enhance));
    // The path goes through the multi-enhance widget to the button inside it, which is on the
    // Enhance page that the arguments selected.
    game.Advance(1).Tap("multiEnhanceButton.button");
    game.UntilView(ViewNames::CommonDialogMultiStrengthen);
    Look(ViewNames::CommonDialogMultiStrengthen);
    Leave();
}

/// Asked for when another card of the type is the favourite: 3001 is that of type A.
TEST_F(EveryView, TownMemoriaChangeFavoriteDialog)
{
    game.StartInTown();
    // FromTheList gives type A, the type whose favourite is 3001, so making 3005 the favourite
    // would take the place of another card.
    const auto arguments = FromTheList(3005, Memoria::DetailDialog::ContentType::Information);
    game.Open(ViewNames::TownMemoriaDetailDialog, arguments);
    // The off button stands for a card that is not the favourite yet. Tapping it brings up the
    // question instead of switching at once.
    game.Tap("favoriteOffButton");
    game.UntilView(ViewNames::TownMemoriaChangeFavoriteDialog);
    Look(ViewNames::TownMemoriaChangeFavoriteDialog);
    Leave();
}

} // namespace
} // namespace Orvel
