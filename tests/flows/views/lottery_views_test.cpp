/*
 * Pictures the gacha top page, the fragment warning and the history dialog, each in a test of its
 * own that shares no state with the others.
 */
#include "tests/support/every_view.h"
#include "town/lottery/gacha_fragment_complete_properties.h"
#include "town/lottery/gacha_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownGachaTop)
{
    // The picture is taken one second after the page has settled, not at the moment it opens.
    game.Open(ViewNames::TownGachaTop, New<Lottery::TownGachaTopProperties>()).Settle().Advance(1);
    Look(ViewNames::TownGachaTop);
    Leave();
}

TEST_F(EveryView, TownGachaFragmentCompleteDialog)
{
    const auto warning = New<Lottery::TownGachaFragmentCompleteDialogProperties>();
    warning->SetLineupId(3);
    warning->SetTargetItemType(ItemType::avatar_fragment);
    warning->SetEnableCheckBox(true);
    Check(ViewNames::TownGachaFragmentCompleteDialog, warning);
}

TEST_F(EveryView, TownGachaHistoryDialog)
{
    Check(ViewNames::TownGachaHistoryDialog);
}

} // namespace
} // namespace Orvel
