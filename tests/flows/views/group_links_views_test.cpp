/*
 * Walks the guild's boards as a player would, from the guild top to the list, to its first board
 * and on to the selection dialog. Each test starts with OpenBoardList and waits for a view by name
 * before tapping in it.
 */
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

/// The boards are reached from the guild's hub, which fetches them.
void OpenBoardList(StandIn::ApiServer& server, GameDriver& game)
{
    // The news is emptied before the guild top opens, or its announcements could come up over the
    // button tapped next.
    server.SetDocument("shared/guild/news", "{}");
    game.Open(ViewNames::TownGuildTop).Tap("groupLinksListButton").UntilView(ViewNames::TownGroupLinksList);
}

TEST_F(EveryView, TownGroupLinksList)
{
    OpenBoardList(server, game);
    game.Advance(1);
    Look(ViewNames::TownGroupLinksList);
    Leave();
}

TEST_F(EveryView, TownGroupLinks)
{
    OpenBoardList(server, game);
    game.Tap("scroll[0]").UntilView(ViewNames::TownGroupLinks).Advance(1);
    Look(ViewNames::TownGroupLinks);
    game.Tap("rightArrowButton").Advance(1);
    SavePicture("TownGroupLinksWithoutATier");
    Leave();
}

TEST_F(EveryView, TownGroupLinksSelectDialog)
{
    OpenBoardList(server, game);
    game.Tap("scroll[0]").UntilView(ViewNames::TownGroupLinks).Advance(1);
    game.Tap("mosaicBoardThumbnails").UntilView(ViewNames::TownGroupLinksSelectDialog).Advance(1);
    Look(ViewNames::TownGroupLinksSelectDialog);
    Leave();
}

} // namespace
} // namespace Orvel
