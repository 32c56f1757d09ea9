#include "tests/support/every_view.h"
#include "town/member/set_list/set_list_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownMemberSetListDialog)
{
    Check(ViewNames::TownMemberSetListDialog);
}

TEST_F(EveryView, TownMemberMusicSelect)
{
    const auto arguments = New<TownMemberMusicSelectProperties>();
    arguments->SetGameMode(GameMode::stage);
    arguments->SetSelectIndex(1);
    arguments->SetSelectMusicId(2);
    game.StartInTown();
    // The list takes no close for a set time after it opens.
    game.Open(ViewNames::TownMemberMusicSelect, arguments).Advance(1.2);
    Look(ViewNames::TownMemberMusicSelect);
    Leave();
}

} // namespace
} // namespace Orvel
