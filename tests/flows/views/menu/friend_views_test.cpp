/*
 * Opens the friend dialog as it comes and straight on its received and sent requests, and checks
 * that the first opening asks for the friend list exactly once.
 */
#include "tests/support/every_view.h"
#include "town/friend/friend_dialog_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownFriendDialog)
{
    Check(ViewNames::TownFriendDialog);
    EXPECT_EQ(server.Requests("/api/friend/list").size(), 1u);
}

TEST_F(EveryView, TownFriendDialogOnTheReceivedRequests)
{
    const auto received = New<TownFriendDialogProperties>();
    // Set before the dialog opens, so the case needs no tap on the side menu.
    received->SetSelectSideMenuIndex(3);
    Check(ViewNames::TownFriendDialog, received);
}

// Its longest label, "Cancel request", in whole.
TEST_F(EveryView, TownFriendDialogOnTheSentRequests)
{
    const auto sent = New<TownFriendDialogProperties>();
    sent->SetSelectSideMenuIndex(2);
    Check(ViewNames::TownFriendDialog, sent);
}

} // namespace
} // namespace Orvel
