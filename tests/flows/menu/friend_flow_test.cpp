/*
 * Plays the friend dialog through taps: its lists of friends, blocked players and requests, its
 * search, and the profiles that its cells open. The tests compare what the screen tells with the
 * requests that the server received, so that a needless reload fails as surely as a missing one.
 * Most cases move the same sample players between the lists, and later steps in a test rest on
 * what earlier ones did. Notices are waited out before the next tap.
 */
#include "base/json/json.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/input/input.h"
#include "tests/support/game_flow.h"
#include "town/friend/friend_dialog_properties.h"
#include "ui/effects/color_amount.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

constexpr std::string_view FriendListPath = "/api/friend/list";
constexpr std::string_view BlockListPath = "/api/friend/block_list";
constexpr std::string_view RemovePath = "/api/friend/remove";

/// The sample player has 28 friends, 40 blocked players, one request sent and two received, one of them from a player
/// whom they have blocked.
class FriendFlow : public GameFlow {
public:
    /// From the menu's other functions, as the player opens it.
    void OpenFriends()
    {
        game.StartInTown();
        game.Tap("other").Tap("friendButton").UntilView(ViewNames::TownFriendDialog);
    }

    void Menu(std::string_view label) { game.Tap(label); }

    /// Until the notice is off the screen, as the next tap needs.
    void UntilGone(std::string_view notice)
    {
        game.Until([&] { return !game.Shows(notice); }, fmt::format("\"{}\" to go", notice));
    }

    // Clears the field first, so that the text of an earlier search is not part of this one.
    void Search(std::string_view id) { game.Tap("clearButton").Type("searchInputField", id).Tap("searchButton"); }

    // A total for the path and not the number since the last check: one load and one reload make
    // 2.
    size_t Requests(std::string_view path) const { return server.Requests(path).size(); }
};

TEST_F(FriendFlow, ListsPageBy25AndAskForTheRestOnceAtTheEnd)
{
    OpenFriends();
    EXPECT_TRUE(game.Shows("28 / 30"));
    EXPECT_EQ(game.TextOf("scroll[0].nameText"), "Mika");
    EXPECT_TRUE(game.Shows("Mika"));
    EXPECT_EQ(Requests(FriendListPath), 1u);
    // The 40 blocked players need two pages: offset 0 brings 25 and offset 25 the other 15. The
    // two turns of the wheel that follow must ask for that second page once between them.
    Menu("Blocked");
    EXPECT_TRUE(game.Shows("40 / 100"));
    EXPECT_EQ(server.LastBody(BlockListPath)["offset"].Int(), 0);
    game.Wheel("scroll", -80).Wheel("scroll", -80);
    EXPECT_EQ(Requests(BlockListPath), 2u) << "one more page, asked for once";
    EXPECT_EQ(server.LastBody(BlockListPath)["offset"].Int(), 25);
    game.Wheel("scroll", -200);
    EXPECT_TRUE(game.Shows("Miu")) << "the 40th";
    EXPECT_EQ(Requests(BlockListPath), 2u) << "40 of 40 asks for nothing";
}

TEST_F(FriendFlow, EachActionAsksTheServerAndRemovingDropsTheCellWhileTheOthersReload)
{
    OpenFriends();
    // Removing is settled without a reload: the cell is dropped and the count goes from 28 to 27,
    // while the list's requests stay at 1. Accepting and cancelling, below, each ask for their
    // list again.
    game.Tap("scroll[0].actionButton");
    EXPECT_EQ(server.LastBody("/api/friend/remove")["target_player_id"].String(), "player-mika");
    EXPECT_TRUE(game.Shows("The friend was removed."));
    UntilGone("The friend was removed.");
    EXPECT_EQ(game.TextOf("scroll[0].nameText"), "Tomo") << "the cell goes at once";
    EXPECT_EQ(Requests(FriendListPath), 1u) << "and the list is not asked for again";
    EXPECT_TRUE(game.Shows("27 / 30")) << "while the count has one fewer";

    Menu("Received");
    EXPECT_EQ(game.TextOf("scroll[1].nameText"), "Kenta");
    // Kenta is the blocked one of the two who sent requests. He is tried first, while Nagi still
    // holds cell 0; once she is accepted the reload moves him up to it.
    game.Tap("scroll[1].acceptButton");
    EXPECT_TRUE(game.Shows("Unblock this player first to accept the request."));
    UntilGone("Unblock this player first to accept the request.");
    EXPECT_EQ(Requests("/api/friend/request/accept"), 0u) << "a blocked player's request is not accepted";
    game.Tap("scroll[0].acceptButton");
    EXPECT_EQ(server.LastBody("/api/friend/request/accept")["target_player_id"].String(), "player-nagi");
    EXPECT_EQ(Requests("/api/friend/requested_list"), 2u) << "accepting reloads";
    EXPECT_EQ(game.TextOf("scroll[0].nameText"), "Kenta");
    // Removing Mika left 27, and accepting Nagi makes it 28 again.
    EXPECT_TRUE(game.Shows("28 / 30")) << "Nagi has taken Mika's place";

    Menu("Sent");
    game.Tap("scroll[0].actionButton");
    EXPECT_TRUE(game.Shows("Your request was cancelled."));
    UntilGone("Your request was cancelled.");
    // The first load and the reload make 2, and the only request sent is gone, so the list tells
    // that it is empty.
    EXPECT_EQ(Requests("/api/friend/request_list"), 2u) << "cancelling reloads";
    EXPECT_TRUE(game.Shows("You have no pending requests."));

    Menu("Blocked");
    game.Tap("scroll[0].actionButton");
    EXPECT_EQ(server.LastBody("/api/friend/unblock")["target_player_id"].String(), "player-yoko");
    EXPECT_TRUE(game.Shows("The player was unblocked."));
    EXPECT_TRUE(game.Shows("39 / 100"));
}

TEST_F(FriendFlow, TheSearchFindsByIdAndSaysWhenNobodyHasIt)
{
    game.StartInTown();
    const auto search = New<TownFriendDialogProperties>();
    // Index 1 is the search. Opening on it must not load the friends, which the count of 0
    // requests below checks.
    search->SetSelectSideMenuIndex(1);
    game.Open(ViewNames::TownFriendDialog, search);
    EXPECT_TRUE(game.Shows("480215936")) << "the dialog opens on the search, with the player's own id";
    SavePicture("TownFriendDialogSearch");
    EXPECT_EQ(Requests(FriendListPath), 0u);
    game.Tap("copyButton");
    EXPECT_EQ(TextInput::Clipboard(), "480215936");

    // Letters alone, a number with a letter after it, and twenty digits, which are more than 64
    // bits hold: a reader that stops at the first letter would take the second for 12.
    for (const std::string_view typed : {"abc", "12x", "99999999999999999999"}) {
        Search(typed);
        EXPECT_TRUE(game.Shows("No player has that friend ID.")) << typed;
        UntilGone("No player has that friend ID.");
    }
    EXPECT_EQ(Requests("/api/friend/search"), 0u) << "what is no number is not asked for";

    // This one is a number and gets past the check above; a result of rank 0 stands for nobody and
    // brings the same notice.
    Search("123");
    EXPECT_TRUE(game.Shows("No player has that friend ID.")) << "rank 0";
    UntilGone("No player has that friend ID.");
    Search("480215936");
    EXPECT_TRUE(game.Shows("That is your own ID."));
    UntilGone("That is your own ID.");

    // Each of these ids stands in another relation to the player, and the buttons follow it: a
    // blocked player can be unblocked, one who has sent a request can be accepted or declined, and
    // a stranger can be sent a request.
    Search("310400019");
    EXPECT_EQ(game.TextOf("searchResult.actionButton"), "Unblock");
    Search("310400015");
    EXPECT_TRUE(game.Shows("Decline"));
    EXPECT_FALSE(game.FindOrNull("searchResult.actionButton")) << "accept and decline alone";
    Search("310400013");
    game.Tap("searchResult.actionButton");
    EXPECT_TRUE(game.Shows("Your friend request was sent."));
    EXPECT_TRUE(game.Shows("Enter another producer's friend ID to find them.")) << "the search starts over";
    // Sending clears the result, so the player has to be searched for again to see that the
    // request is now there to cancel.
    Search("310400013");
    EXPECT_EQ(game.TextOf("searchResult.actionButton"), "Cancel request") << "the server keeps the request";
}

TEST_F(FriendFlow, TheProfileReloadsOnItsWayBackAndACannotRemoveErrorToastsAndReloads)
{
    OpenFriends();
    game.Tap("scroll[1].profileThumbnail").UntilView(ViewNames::TownOtherPlayerProfile);
    EXPECT_EQ(server.LastBody("/api/player/detail")["player_id"].String(), "player-tomo");
    game.Back().UntilView(ViewNames::TownFriendDialog);
    // One load on opening and one on the way back from the profile.
    EXPECT_EQ(Requests(FriendListPath), 2u);

    // Only the next removal is refused. The error gets a notice of its own and a third load of the
    // list, since what the dialog shows no longer agrees with the server.
    server.FailNext(std::string(RemovePath), 400, "Orvel.Friend.CannotRemoveFriendError");
    game.Tap("scroll[0].actionButton");
    EXPECT_TRUE(game.Shows("That player is no longer your friend."));
    EXPECT_EQ(Requests(FriendListPath), 3u);
}

// A tap anywhere on a cell opens the player's profile, once for each tap, in the lists and on the search's result; its
// buttons keep to their own actions.
TEST_F(FriendFlow, ACellOpensThePlayersProfileWhereverItIsTapped)
{
    OpenFriends();
    // Stops the test here if the cell is another player's, as all the checks in the loop expect
    // player-tomo.
    ASSERT_EQ(game.TextOf("scroll[1].nameText"), "Tomo");
    for (const std::string_view part : {"scroll[1].nameText", "scroll[1].groupNameText", "scroll[1].totalPowerText",
                                        "scroll[1].lastLoginText", "scroll[1].profileThumbnail"}) {
        SCOPED_TRACE(part);
        // Counted afresh on each pass, because each tap adds one. Exactly one more is expected, so
        // a tap that both the cell and the part under it answered would fail.
        const size_t asked = Requests("/api/player/detail");
        game.Tap(part).UntilView(ViewNames::TownOtherPlayerProfile);
        EXPECT_EQ(Requests("/api/player/detail"), asked + 1);
        EXPECT_EQ(server.LastBody("/api/player/detail")["player_id"].String(), "player-tomo");
        game.Back().UntilView(ViewNames::TownFriendDialog);
    }

    Menu("Received");
    // This count serves both checks below: rejecting must leave it as it is, and the tap on the
    // search's result then adds the only one.
    const size_t asked = Requests("/api/player/detail");
    game.Tap("scroll[0].rejectButton");
    EXPECT_EQ(server.LastBody("/api/friend/request/reject")["target_player_id"].String(), "player-nagi");
    EXPECT_EQ(Requests("/api/player/detail"), asked) << "a button of the cell opens no profile";

    Menu("Search");
    Search("310400013");
    game.Tap("searchResult.nameText").UntilView(ViewNames::TownOtherPlayerProfile);
    EXPECT_EQ(Requests("/api/player/detail"), asked + 1);
    EXPECT_EQ(server.LastBody("/api/player/detail")["player_id"].String(), "player-haru");
}

TEST_F(FriendFlow, AFailedPageIsNotAppendedToByTheNextFirstPage)
{
    OpenFriends();
    Menu("Blocked");
    // The first page has loaded by now, so the refusal meets the second, which the wheel asks for.
    server.FailNext(std::string(BlockListPath), 400, "Orvel.Friend.FriendCountFullError");
    game.Wheel("scroll", -80);
    EXPECT_EQ(Requests(BlockListPath), 2u);
    Menu("Received");
    // Were the failed page's place in the list carried over, the received requests would go after
    // the blocked players and cell 0 would not be Nagi's.
    EXPECT_EQ(game.TextOf("scroll[0].nameText"), "Nagi") << "the received requests alone, not after the blocked";
}

// The limit is her evolution's (30 for the sample player): a full list takes no more, by a request or an acceptance.
TEST_F(FriendFlow, AFullListIsRefusedByItsNamedError)
{
    // Done before the dialog opens, so that its first load has them: two copies of the first
    // friend under ids of their own bring 28 up to the limit of 30.
    server.EditDocument("shared/friend_circle", [](JsonValue& circle) {
        for (const char* id : {"player-extra-1", "player-extra-2"}) {
            JsonValue one = circle.At(0);
            one["player_id"] = id;
            circle.Items().push_back(std::move(one));
        }
    });
    OpenFriends();
    EXPECT_TRUE(game.Shows("30 / 30"));
    Menu("Received");
    game.Tap("scroll[0].acceptButton");
    EXPECT_TRUE(game.Shows("Your friend list is full."));
    UntilGone("Your friend list is full.");
    EXPECT_EQ(game.TextOf("scroll[0].nameText"), "Nagi") << "her request stays";

    Menu("Search");
    Search("310400013");
    game.Tap("searchResult.actionButton");
    EXPECT_TRUE(game.Shows("Your friend list is full."));
    UntilGone("Your friend list is full.");
    // Searching again shows how the server sees the player: a request kept in spite of the refusal
    // would turn the button to "Cancel request".
    Search("310400013");
    EXPECT_NE(game.TextOf("searchResult.actionButton"), "Cancel request") << "no request was kept";
}

// A player of the lists whom the sample knows by no other file: her profile tells her power and stages as the list
// does, and, blocked, a friend button that looks out of use from the first.
TEST_F(FriendFlow, AProfileTellsWhatItsRowTells)
{
    OpenFriends();
    Menu("Received");
    ASSERT_EQ(game.TextOf("scroll[1].nameText"), "Kenta");
    EXPECT_EQ(game.TextOf("scroll[1].totalPowerText"), "Power 45,800");
    game.Tap("scroll[1].profileThumbnail").UntilView(ViewNames::TownOtherPlayerProfile);
    EXPECT_TRUE(game.Shows("45,800"));
    // Kenta's request still waits, so the label offers to accept it; being blocked shows in the
    // button's colour and in the other button's label.
    EXPECT_EQ(game.TextOf("friendButton"), "Accept request");
    EXPECT_EQ(game.TextOf("blockButton"), "Unblock");
    EXPECT_LT(game.Find<CommonPushButton>("friendButton")->GetColorAmount()->Amount(), 1.0f)
        << "greyed while she is blocked";
}

} // namespace
} // namespace Orvel
