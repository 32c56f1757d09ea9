/*
 * Shows the member unit dialog on the produce deck, and the sort and filter dialogs that open from
 * it. ForTheProduceDeck reads the deck from the entity repository, so each test starts the game in
 * town before building its arguments.
 */
#include "base/containers/collections.h"
#include "common/arguments/unit_dialog_properties.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"
#include "tests/support/every_view.h"
#include "town/member/unit_dialog/member_filter_dialog_properties.h"

namespace Orvel {
namespace {

Ref<TownMemberUnitDialogProperties> ForTheProduceDeck(UnitDialogDisplayMode mode)
{
    const auto arguments = New<TownMemberUnitDialogProperties>();
    const auto deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
    arguments->SetDisplayMode(mode);
    arguments->SetDeck(deck);
    // The one disabled id is that of the last unit in the same deck that the dialog is given.
    arguments->SetDisabledUnitIds({deck->GetLastUnitId()});
    return arguments;
}

TEST_F(EveryView, TownMemberUnitDialog)
{
    game.StartInTown();
    Check(ViewNames::TownMemberUnitDialog, ForTheProduceDeck(UnitDialogDisplayMode::EditRemovable));
}

/// The sort and filter dialogs open over the unit dialog, from its buttons.
void CheckFromUnitDialog(EveryView& views, std::string_view button, std::string_view view)
{
    views.game.StartInTown();
    views.game.Open(ViewNames::TownMemberUnitDialog, ForTheProduceDeck(UnitDialogDisplayMode::Search));
    views.game.Tap(button);
    // The tap leads to a second view, so Look has to wait until that one is up.
    views.game.UntilView(view);
    views.Look(view);
    views.Leave();
}

TEST_F(EveryView, TownMemberSortDialog)
{
    CheckFromUnitDialog(*this, "sortButton.sortButton", ViewNames::TownMemberSortDialog);
}

TEST_F(EveryView, TownMemberFilterDialog)
{
    CheckFromUnitDialog(*this, "filterButton", ViewNames::TownMemberFilterDialog);
}

} // namespace
} // namespace Orvel
