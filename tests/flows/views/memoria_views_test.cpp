#include "network/apis/cards/memoria_records.h"
#include "tests/support/every_view.h"
#include "town/memoria/detail/memoria_detail_dialog.h"
#include "town/memoria/memoria_edit_properties.h"

namespace Orvel {
namespace {

// The back key opens the preparation list rather than leaving, so the way back is the home in the global menu.
TEST_F(EveryView, TownMemoriaList)
{
    game.StartInTown();
    game.Open(ViewNames::TownMemoriaList).Advance(1);
    Look(ViewNames::TownMemoriaList);
    game.Tap("menu").Advance(0.5);
    Leave("footerButtons.home");
}

/// The sort and filter dialogs open over the list, from its buttons.
void CheckFromList(EveryView& views, std::string_view button, std::string_view view)
{
    views.game.StartInTown();
    views.game.Open(ViewNames::TownMemoriaList).Advance(1);
    views.game.Tap(button);
    views.game.UntilView(view).Advance(1);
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

Ref<TownMemoriaDetailDialogProperties> FromTheList(int memoriaId, Memoria::DetailDialog::ContentType page)
{
    const auto arguments = New<TownMemoriaDetailDialogProperties>();
    arguments->SetIsMemoriaList(true);
    arguments->SetMemoriaId(memoriaId);
    arguments->SetSlotType(MemoriaSlotType::type_a);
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
    game.Advance(1).Tap("awakeningButton");
    game.UntilView(ViewNames::TownMemoriaAwakeningDialog).Advance(1);
    Look(ViewNames::TownMemoriaAwakeningDialog);
    Leave();
}

/// A card of another player's, which the player does not own: no photo, no favourite.
TEST_F(EveryView, TownOtherPlayerMemoria)
{
    game.StartInTown();
    const auto arguments = New<TownOtherPlayerMemoriaProperties>();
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
    game.Open(ViewNames::TownMember).Advance(1);
    game.Tap("Memoria").Advance(0.5);
    game.Tap("memoriaSlots");
    game.UntilView(ViewNames::TownMemoriaDetailDialog).Advance(1);
    game.Tap("Change");
    game.UntilView(ViewNames::TownMemoriaChangeDialog).Advance(1);
    Look(ViewNames::TownMemoriaChangeDialog);
    Leave();
}

/// From the member top's memoria tab, with the pick for the event made as it opens.
TEST_F(EveryView, TownMemoriaRecommendationDialog)
{
    game.StartInTown();
    game.Open(ViewNames::TownMember).Advance(1);
    game.Tap("Memoria").Advance(0.5);
    game.Tap("recommendationButton");
    game.UntilView(ViewNames::TownMemoriaRecommendationDialog).Advance(1);
    Look(ViewNames::TownMemoriaRecommendationDialog);
    Leave();
}

TEST_F(EveryView, CommonDialogMultiStrenghen)
{
    game.StartInTown();
    game.Open(ViewNames::TownMemoriaDetailDialog, FromTheList(3001, Memoria::DetailDialog::ContentType::Enhance));
    game.Advance(1).Tap("multiEnhanceButton.button");
    game.UntilView(ViewNames::CommonDialogMultiStrengthen).Advance(1);
    Look(ViewNames::CommonDialogMultiStrengthen);
    Leave();
}

/// Asked for when another card of the type is the favourite: 3001 is that of type A.
TEST_F(EveryView, TownMemoriaChangeFavoriteDialog)
{
    game.StartInTown();
    const auto arguments = FromTheList(3005, Memoria::DetailDialog::ContentType::Information);
    game.Open(ViewNames::TownMemoriaDetailDialog, arguments).Advance(1);
    game.Tap("favoriteOffButton");
    game.UntilView(ViewNames::TownMemoriaChangeFavoriteDialog).Advance(1);
    Look(ViewNames::TownMemoriaChangeFavoriteDialog);
    Leave();
}

} // namespace
} // namespace Orvel
