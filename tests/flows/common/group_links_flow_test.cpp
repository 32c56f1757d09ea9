/*
 * Plays the guild's boards of cards from the guild's page: paging, choosing a card for a frame,
 * raising a card's level, and asking for or giving fragments. The fixture's helpers walk from the
 * guild's page to a list or a board, and from there a case taps rows by index and frames by their
 * place on the screen. Requests are checked on the server's side and their effect on the screen.
 * Replies, documents and the clock are changed between steps to bring about refusals, another
 * member's gift and the end of a wait. The index of a row depends on the order of its list, so the
 * sample data and these indexes belong together.
 */
#include "base/containers/collections.h"
#include "common/widgets/boards/mosaic_board_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "engine/ui/graphics/hit_test.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "tests/support/shared_process.h"

namespace Orvel {
namespace {

/// A guild member with three boards: the first with a borrowed card and its second tier, the others with one card.
class GroupLinksFlow : public GameFlow {
public:
    // Set in the constructor, which gtest runs before SetUp, so the guild has no news from the
    // first request on.
    GroupLinksFlow() { server.SetDocument("shared/guild/news", "{}"); }

    void OpenBoardList()
    {
        game.Open(ViewNames::TownGuildTop).Tap("groupLinksListButton").UntilView(ViewNames::TownGroupLinksList);
    }

    void OpenRequestList()
    {
        game.Open(ViewNames::TownGuildTop).Tap("groupLinksFragmentRequestButton");
        game.UntilView(ViewNames::TownGroupLinksFragmentRequestList);
    }

    // Goes by way of the guild's page at each call. The case about the wait relies on this, as
    // opening that page reads the guild's state again.
    void OpenCardList()
    {
        game.Open(ViewNames::TownGuildTop).Tap("groupLinksCardListButton").UntilView(ViewNames::TownGroupLinksCardList);
    }

    std::string LevelOf(int index) const { return game.TextOf("scroll[" + std::to_string(index) + "].levelText"); }

    // The index is a row of the list, whose order is not that of the arrows: row 1 is the Nocturne
    // Scrapbook, while the right arrow leads from the board of row 0 to the Bloom Scrapbook.
    void OpenBoard(int index)
    {
        OpenBoardList();
        game.Tap("scroll[" + std::to_string(index) + "]").UntilView(ViewNames::TownGroupLinks);
    }

    /// The middle of a card on the board shown, in the board's order.
    Vector2 Card(int slot) const
    {
        // The cards are hold buttons under the board's container, and their order there gives the
        // slot, from 0. The place is worked out at the time of the call, so the board must already
        // be on the screen. A slot beyond the last card makes at() throw.
        const auto buttons = game.Find("mosaicBoardContainer")->GetComponentsInChildren<CommonHoldButton>();
        return ScreenRect(*buttons.at(static_cast<size_t>(slot))->GetRectTransform()).Center();
    }

    /// Until the notice is off the screen, as the next tap needs.
    void UntilGone(std::string_view notice)
    {
        game.Until([&] { return !game.Shows(notice); }, fmt::format("\"{}\" to go", notice));
    }

    // The press is kept down while time advances, which makes it a hold. Where a card has nothing
    // to show for a hold, the release counts as a tap.
    void HoldCard(int slot) { game.Press(Card(slot)).Advance(1).Release().Settle(); }

    // A short tap, in contrast to HoldCard, opens the choice of cards for the frame.
    void OpenFrame(int slot) { game.TapAt(Card(slot)).UntilView(ViewNames::TownGroupLinksSelectDialog); }

    std::string CandidateName(int index) const
    {
        return game.TextOf("scroll[" + std::to_string(index) + "].playerName");
    }
};

// The fixture is named here as text, which the compiler does not check: a renamed fixture needs
// the new name here too. Standing at namespace scope, the object is built before any case runs.
const CasesPerProcess groupLinksFlowCases("GroupLinksFlow", 4, "each case pages through boards of cards");

TEST_F(GroupLinksFlow, TheBoardPagesThroughEveryBoardAndShowsItsTier)
{
    OpenBoard(0);
    EXPECT_TRUE(game.Shows("Daybreak Scrapbook"));
    EXPECT_TRUE(game.Shows("3 / 4"));
    // The tier follows the number of cards set: one card gives tier 0, two give 1 and three give
    // 2, so the fourth brings the last tier.
    EXPECT_TRUE(game.Shows("Tier 2 / 3"));
    EXPECT_TRUE(game.Shows("Skill Lv. 6")) << "the levels of the set cards, the borrowed one's too";
    EXPECT_TRUE(game.Shows("1 more to the next tier"));

    // The boards go by their order, highest first, and wrap around.
    game.Tap("rightArrowButton");
    EXPECT_TRUE(game.Shows("Bloom Scrapbook"));
    EXPECT_TRUE(game.Shows("Tier 0 / 3"));
    EXPECT_TRUE(game.Shows("Not active yet"));
    game.Tap("leftArrowButton");
    EXPECT_TRUE(game.Shows("Daybreak Scrapbook"));
    game.Tap("leftArrowButton");
    EXPECT_TRUE(game.Shows("Nocturne Scrapbook"));
    // A swipe across the board turns it as the arrow on that side does.
    game.Drag("mosaicBoardContainer", {200, 0});
    EXPECT_TRUE(game.Shows("Daybreak Scrapbook"));
    game.Drag("mosaicBoardContainer", {-200, 0});
    EXPECT_TRUE(game.Shows("Nocturne Scrapbook"));

    // One Back is enough after all this paging: turning to another board changes the view in place
    // and stacks nothing.
    game.Back().UntilView(ViewNames::TownGroupLinksList);
}

TEST_F(GroupLinksFlow, HoldingAnOpenedCardShowsItsPhotoAndAnotherNothing)
{
    OpenBoard(0);
    HoldCard(3);
    // The player has no copy of the fourth card; letting go of it is then a tap, which opens its frame.
    EXPECT_EQ(game.TopView(), ViewNames::TownGroupLinksSelectDialog);
    game.Back().UntilView(ViewNames::TownGroupLinks);
    // The first two cards open their photo full screen, and Back returns to the board without
    // passing through the choice of cards.
    HoldCard(0);
    game.UntilView(ViewNames::TownArchiveStillFullScreen);
    game.Back().UntilView(ViewNames::TownGroupLinks);
    HoldCard(1);
    game.UntilView(ViewNames::TownArchiveStillFullScreen);
}

TEST_F(GroupLinksFlow, BorrowingAMembersCardRaisesTheTier)
{
    // This board has one card set, so a second takes it from tier 0 to tier 1.
    OpenBoard(1);
    EXPECT_TRUE(game.Shows("Nocturne Scrapbook"));
    OpenFrame(2);
    EXPECT_TRUE(game.Shows("Noa's Snapshot"));
    EXPECT_EQ(CandidateName(0), "Mika") << "the members by level, highest first";
    EXPECT_EQ(CandidateName(1), "Tomo");
    // Nobody has been chosen yet, so there is nothing to confirm.
    EXPECT_FALSE(game.Find<CommonPushButton>("dialog.secondaryButton")->IsInteractable());

    // Recorded before the borrowing, because the flash is sent while the effect comes up.
    auto& flashes = Record<MosaicBoardThumbnailEffectMessage>();
    game.Tap("scroll[0]").Tap("dialog.secondaryButton").UntilView(ViewNames::TownGroupLinksEffect);
    EXPECT_EQ(server.LastBody("/api/group_links/set_member_card")["borrowing_player_id"].String(), "player-mika");
    // The frame's ID and not its slot: boards have four frames each, numbered on from board to
    // board, so slot 2 of the second board is 4 + 3 = 7. The card in it has the same number.
    EXPECT_EQ(server.LastBody("/api/group_links/set_member_card")["group_links_frame_id"].Int(), 7);
    EXPECT_TRUE(game.Shows("Skill unlocked!"));
    // An assertion that ends the case, since the next line reads the first entry.
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0].GroupLinksCardId, 7) << "the borrowed card flashes on the board";

    game.Tap("groupLinksSkillEffect.closeButton").UntilView(ViewNames::TownGroupLinks);
    EXPECT_TRUE(game.Shows("2 / 4"));
    EXPECT_TRUE(game.Shows("Tier 1 / 3"));
}

TEST_F(GroupLinksFlow, ABorrowThatTheServerRefusesClosesTheFrameAndTheBoardReadsItselfAgain)
{
    OpenBoard(1);
    OpenFrame(2);
    // Recorded once the frame is open, so the drawing of the board on the way here is not counted.
    auto& redrawn = Record<MosaicBoardThumbnailUpdateUIMessage>();
    server.FailNext("/api/group_links/set_member_card", 400, "Orvel.GroupLinks.BorrowOtherGuildMemberError");
    game.Tap("scroll[0]").Tap("dialog.secondaryButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("You can only borrow from members of your own guild."));
    // Closing the box also closes the frame beneath it. The wait for quiet gives a second redraw
    // time to show up in the count below.
    game.Tap("primaryButton").UntilView(ViewNames::TownGroupLinks).Settle();
    EXPECT_EQ(redrawn.size(), 1u) << "once, for the box and for the frame that it closed";
}

// A board holds one borrowed card at a time. Borrowing for another frame sends the first one home,
// and putting the own card back ends the loan.
TEST_F(GroupLinksFlow, TheOwnCardComesFirstAndGoesBackIntoItsFrame)
{
    OpenBoard(0);
    OpenFrame(0);
    EXPECT_TRUE(game.Shows("Aoi's Snapshot"));
    EXPECT_TRUE(game.FindOrNull("scroll[0].frameMark")) << "the player's own card fills the frame";
    EXPECT_FALSE(game.FindOrNull("scroll[0].supportMark"));
    EXPECT_EQ(CandidateName(1), "Mika");

    // The board's borrowed card moves to this frame, and the one of the third frame goes back.
    game.Tap("scroll[1]").Tap("dialog.secondaryButton").UntilView(ViewNames::TownGroupLinks);
    EXPECT_TRUE(game.Toasted("The card you borrowed for this board has gone back"));
    EXPECT_TRUE(game.Shows("2 / 4"));

    OpenFrame(0);
    // The own card keeps the first row even when it is out of the frame; the mark alone moves to
    // the lender's row.
    EXPECT_FALSE(game.FindOrNull("scroll[0].frameMark"));
    EXPECT_TRUE(game.FindOrNull("scroll[1].frameMark")) << "the lender's copy fills it";
    game.Tap("scroll[0]").Tap("dialog.secondaryButton").UntilView(ViewNames::TownGroupLinks);
    EXPECT_EQ(server.Requests("/api/group_links/set_my_card").size(), 1u);
    // One card replaces another in the same frame, so the number set does not change.
    EXPECT_TRUE(game.Shows("2 / 4"));
    OpenFrame(0);
    EXPECT_TRUE(game.FindOrNull("scroll[0].frameMark"));
}

// Two buttons of the board open the same dialog, one on the page of the skill and the other on the
// page of the cards.
TEST_F(GroupLinksFlow, TheDetailOpensOnEitherPageAndItsFramesOpenTheirChoice)
{
    OpenBoard(0);
    game.Tap("skillDetailButton").UntilView(ViewNames::TownGroupLinksDetailDialog);
    EXPECT_TRUE(game.Shows("In effect"));
    EXPECT_TRUE(game.Shows("With 4 cards set"));
    game.Back().UntilView(ViewNames::TownGroupLinks).Tap("mosaicDetailButton");
    game.UntilView(ViewNames::TownGroupLinksDetailDialog);
    EXPECT_TRUE(game.Shows("Sakura's Snapshot"));
    EXPECT_TRUE(game.Shows("Lv. – / 5")) << "the card that no one has set";
    game.Tap("cardListTab.scroll[0]").UntilView(ViewNames::TownGroupLinksSelectDialog);
    // The choice opened from the dialog lies on top of it, so Back returns to the dialog and a
    // second Back to the board.
    game.Back().UntilView(ViewNames::TownGroupLinksDetailDialog);
    game.Back().UntilView(ViewNames::TownGroupLinks).Tap("activationSkillButton");
    game.UntilView(ViewNames::TownGroupLinksSkillDialog);
    EXPECT_TRUE(game.Shows("Daybreak Scrapbook"));
    // That board has one card set, which is tier 0.
    EXPECT_FALSE(game.Shows("Nocturne Scrapbook")) << "no skill in effect there";
}

TEST_F(GroupLinksFlow, TheCardListKeepsItsOrderAndACardGoesUpALevel)
{
    OpenCardList();
    EXPECT_EQ(game.TextOf("sortButton"), "Number");
    // Row 1 is read before and after the sorting: it goes from level 5 to level 2, which shows
    // that the rows really changed places.
    EXPECT_EQ(LevelOf(1), "Lv. 5 / 5") << "the highest number first";
    game.Tap("sortButton.sortButton").UntilView(ViewNames::TownGroupLinksSortDialog);
    game.Tap("Level").Tap("primaryButton").UntilView(ViewNames::TownGroupLinksCardList);
    EXPECT_EQ(LevelOf(0), "Lv. 5 / 5");
    EXPECT_EQ(LevelOf(1), "Lv. 2 / 5");

    // The list is left and opened anew, so the order has to come from somewhere other than the
    // closed view.
    game.Back().UntilView(ViewNames::TownGuildTop).Tap("groupLinksCardListButton");
    game.UntilView(ViewNames::TownGroupLinksCardList);
    EXPECT_EQ(game.TextOf("sortButton"), "Level") << "the order is kept";

    game.Tap("scroll[1]").UntilView(ViewNames::TownGroupLinksEnhanceDialog);
    EXPECT_TRUE(game.Shows("/ 25 needed"));
    game.Tap("dialog.secondaryButton");
    // The level sent is the one before the raise, so going from 2 to 3 sends 2.
    EXPECT_EQ(server.LastBody("/api/group_links/enhance_card")["before_level"].Int(), 2);
    EXPECT_TRUE(game.Shows("Lv. 3 / 5"));
    // The cost rises with the level, from 25 to 30, and what is left after the first raise does
    // not cover it.
    EXPECT_TRUE(game.Shows("/ 30 needed"));
    game.Tap("dialog.secondaryButton");
    EXPECT_TRUE(game.Toasted("Not enough fragments."));
    // Still the one request of the first raise: the second was turned down in the game without
    // asking the server.
    EXPECT_EQ(server.Requests("/api/group_links/enhance_card").size(), 1u);

    game.Back().UntilView(ViewNames::TownGroupLinksCardList);
    // The list beneath shows the new level, and at level 3 the card is still second.
    EXPECT_EQ(LevelOf(1), "Lv. 3 / 5");
}

TEST_F(GroupLinksFlow, AScrapbookLinkReturnsToTheBoardBelow)
{
    OpenBoard(1);
    OpenFrame(0);
    game.Tap("groupLinksEnhanceButton").UntilView(ViewNames::TownGroupLinksEnhanceDialog);
    EXPECT_FALSE(game.Find<CommonPushButton>("dialog.secondaryButton")->IsInteractable()) << "at its highest level";
    game.Tap("templateBoardLink.button").UntilView(ViewNames::TownGroupLinks);
    // The board was already beneath the two dialogs. The link goes back to it and does not stack a
    // second one.
    EXPECT_EQ(Count(game.Stack(), [](const std::string& view) { return view == ViewNames::TownGroupLinks; }), 1);
    EXPECT_TRUE(game.Shows("Nocturne Scrapbook"));
    EXPECT_FALSE(game.FindOrNull("rightArrowButton")) << "the board alone";
}

TEST_F(GroupLinksFlow, ABoardOpenedFromACardShowsItAloneAndItsWayOut)
{
    // A board seen before, from the list of boards, whose arrows page through them all.
    OpenBoard(0);
    // The board with its arrows is left first, so that the later one would show them if paging
    // through all the boards were still remembered.
    game.Back().UntilView(ViewNames::TownGroupLinksList).Back().UntilView(ViewNames::TownGuildTop);
    OpenCardList();
    game.Tap("scroll[2]").UntilView(ViewNames::TownGroupLinksEnhanceDialog);
    game.Tap("dialog.secondaryButton");
    EXPECT_TRUE(game.Shows("Lv. 3 / 5"));
    game.Tap("templateBoardLink.button").UntilView(ViewNames::TownGroupLinks);
    EXPECT_TRUE(game.Shows("Daybreak Scrapbook"));
    // The skill's level is the sum of the levels of the cards set, so raising one card from 2 to 3
    // lifts it from 6 to 7.
    EXPECT_TRUE(game.Shows("Skill Lv. 7")) << "her card a level up";
    EXPECT_FALSE(game.FindOrNull("rightArrowButton")) << "the board alone";
    EXPECT_FALSE(game.FindOrNull("leftArrowButton"));
    // The board all but fills the screen: the hint of its way out stands clear of it.
    game.Tap("Tap to close").UntilView(ViewNames::TownGroupLinksEnhanceDialog);
}

// Until the cards' pictures are on the device the boards are not listed yet: no arrow shows, to page through nothing.
TEST_F(GroupLinksFlow, NoArrowShowsBeforeTheBoardsAreListed)
{
    // Has to be set before the first view is opened. With the pictures already on the device
    // nothing would be left to hold back, and the state under test would not occur.
    startsFromBootDownloads = false;
    OpenBoardList();
    // Placed after the list has opened, so it is the board's own downloads that are held. The
    // pattern takes any path, and 1000 is meant to be more than the board asks for.
    servers.content.HoldNext("*", 1000);
    game.Tap("scroll[0]").Settle();
    // Makes sure that downloads really are pending; otherwise the missing arrows below would prove
    // nothing.
    ASSERT_GT(servers.content.HeldCount(), 0u) << "the pictures on their way";
    EXPECT_EQ(game.TopView(), ViewNames::TownGroupLinks);
    EXPECT_FALSE(game.FindOrNull("rightArrowButton"));
    EXPECT_FALSE(game.FindOrNull("leftArrowButton"));

    // The rule for coming requests is dropped first, and then those already held are let go, so
    // that what is asked for next is not held as well.
    servers.content.ClearScripts();
    servers.content.Release();
    game.Settle();
    EXPECT_TRUE(game.Shows("Daybreak Scrapbook"));
    game.Tap("rightArrowButton");
    EXPECT_TRUE(game.Shows("Bloom Scrapbook")) << "listed now, the boards page";
}

TEST_F(GroupLinksFlow, AGiftMayTakeFewerThanOfferedAndEachTakenEarnsTheReward)
{
    // The list opens on the tab for giving, so that tab's badge counts as seen while the other
    // still shows.
    OpenRequestList();
    EXPECT_TRUE(game.FindOrNull("receiveTabBadge")) << "a request can be made";
    EXPECT_FALSE(game.FindOrNull("contributeTabBadge")) << "looked at by opening on its tab";
    game.Tap("grid[1].contributeButton");
    EXPECT_TRUE(game.Toasted("This request needs nothing more from you.")) << "it is full";
    UntilGone("This request needs nothing more from you.");
    game.Tap("grid[2].contributeButton");
    EXPECT_TRUE(game.Toasted("You have no fragments of this card."));
    UntilGone("You have no fragments of this card.");

    game.Tap("grid[0].contributeButton").UntilView(ViewNames::TownGroupLinksFragmentContributeConfirmDialog);
    EXPECT_TRUE(game.Shows("(at most 3)"));
    // The count starts at 1, and two taps bring it to the 3 allowed.
    game.Tap("slider.plusButton").Tap("slider.plusButton");
    // Another member gives meanwhile, and only two fit.
    server.EditDocument("shared/guild/group_links", [](JsonValue& boards) { boards["requests"].At(0)["numer"] = 8; });
    // The dialog still offers 3, the limit it was opened with. The document now says 8 of 10, so
    // the server takes 2 of the 3 that are sent.
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonDialog);
    EXPECT_EQ(server.LastBody("/api/group_links/donate_fragment")["quantity"].Int(), 3);
    EXPECT_TRUE(game.Shows("Only 2 could be given."));
    // One tap closes the notice and the dialog for giving under it, and the toasts come over the
    // list.
    game.Tap("backButton").UntilView(ViewNames::TownGroupLinksFragmentRequestList);
    EXPECT_TRUE(game.Toasted("Thank you for giving!"));
    EXPECT_TRUE(game.Toasted("Encore Medal  ×10")) << "two fragments, five medals each";
    // 8 + 2 = 10: the request has been drawn again from the server's answer.
    EXPECT_TRUE(game.Shows("10 / 10"));
}

// A refused gift or request is told by the master data's message; the request's dialog stays for another try.
TEST_F(GroupLinksFlow, ARefusedRequestOrGiftIsTold)
{
    OpenRequestList();
    server.FailNext("/api/group_links/donate_fragment", 400, "Orvel.GroupLinks.ClosedRequestError");
    game.Tap("grid[0].contributeButton").UntilView(ViewNames::TownGroupLinksFragmentContributeConfirmDialog);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("That request has closed."));
    // After a refused gift the dialog for giving goes too, and the list is on top.
    game.Tap("primaryButton").UntilView(ViewNames::TownGroupLinksFragmentRequestList);

    game.Tap("receiveTabButton");
    server.FailNext("/api/group_links/request_fragment", 400, "Orvel.GroupLinks.FragmentRequestPrematureError");
    game.Tap("requestButton").UntilView(ViewNames::TownGroupLinksFragmentRequestDialog);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("It is too soon to ask again."));
    game.Tap("primaryButton").UntilView(ViewNames::TownGroupLinksFragmentRequestDialog);
}

TEST_F(GroupLinksFlow, AskingForFragmentsStartsTheWaitForTheNext)
{
    // The wait is counted down on the clock: stopped, it reads the same however long the machine takes.
    const FixedTime time("2030-06-05 12:00");
    OpenRequestList();
    game.Tap("receiveTabButton");
    EXPECT_FALSE(game.FindOrNull("receiveTabBadge"));
    EXPECT_TRUE(game.Shows("3 / 10"));
    EXPECT_TRUE(game.Shows("Mika"));
    // With one board to show, the button opens it directly. The last case has two boards and gets
    // a list in its place.
    game.Tap("boardButton").UntilView(ViewNames::TownGroupLinks);
    EXPECT_TRUE(game.Shows("Daybreak Scrapbook")) << "the one board that holds the card";
    EXPECT_FALSE(game.FindOrNull("rightArrowButton"));
    game.Back().UntilView(ViewNames::TownGroupLinksFragmentRequestList);
    game.Tap("requestButton").UntilView(ViewNames::TownGroupLinksFragmentRequestDialog);
    game.Tap("dialog.primaryButton").UntilView(ViewNames::TownGroupLinksFragmentRequestList);
    EXPECT_EQ(server.LastBody("/api/group_links/request_fragment")["group_links_card_id"].Int(), 1);
    EXPECT_TRUE(game.Toasted("Your request has gone out to the guild."));
    EXPECT_TRUE(game.Shows("0 / 10"));
    // Exact to the second, because the clock stands still from the request to this check.
    EXPECT_TRUE(game.Shows("8:00:00 left"));
    EXPECT_FALSE(game.Shows("Mika")) << "the givers of the request before";
    EXPECT_TRUE(game.Shows("Nobody has given yet."));

    game.Back().UntilView(ViewNames::TownGuildTop).Tap("groupLinksCardListButton");
    game.UntilView(ViewNames::TownGroupLinksCardList);
    EXPECT_TRUE(game.FindOrNull("scroll[3].requestIcon")) << "the card asked for";
    game.Tap("scroll[3]").UntilView(ViewNames::TownGroupLinksEnhanceDialog).Tap("dialog.primaryButton");
    // While the wait runs, the button answers with a notice and opens no dialog.
    EXPECT_TRUE(game.Toasted("You can ask for fragments again later (8 h left)."));

    // Once the wait has run out, the guild's page says so, and the next screen lets the player ask again.
    server.SetGameTime(server.GameTime() + TimeSpan(8, 0, 1));
    OpenCardList();
    // One request from opening the request list and one from the line above: coming back to the
    // guild's page by Back did not ask again.
    EXPECT_EQ(server.Requests("/api/guild/info").size(), 2u);
    EXPECT_FALSE(game.FindOrNull("scroll[3].requestIcon"));
    game.Tap("scroll[3]").UntilView(ViewNames::TownGroupLinksEnhanceDialog).Tap("dialog.primaryButton");
    // The same tap as before the wait ran out now opens the dialog for asking.
    game.UntilView(ViewNames::TownGroupLinksFragmentRequestDialog);
}

TEST_F(GroupLinksFlow, ACardOnTwoBoardsOpensTheListOfThoseBoards)
{
    OpenRequestList();
    // The requested card 1 is framed on the third board as well.
    LoadSampleMasterData(R"(
        [GroupLinksFrame]
        Id | GroupLinksId>GroupLinks | GroupLinksCardId>GroupLinksCard
        for n in 1..12: {n} | {(n + 3) / 4} | {n}
        13 | 3 | 1)");
    // The added data puts frames 1 to 4 on board 1, 5 to 8 on board 2 and 9 to 12 on board 3, as
    // (n + 3) / 4 is a whole-number division: (4 + 3) / 4 = 1 and (5 + 3) / 4 = 2. Frame 13 sets
    // card 1 on board 3 a further time, so two boards hold it and the button opens a list.
    game.Tap("receiveTabButton").Tap("boardButton").UntilView(ViewNames::TownGroupLinksList);
    SavePicture("TownGroupLinksListFiltered");
    EXPECT_TRUE(game.FindOrNull("scroll[1]"));
    // Row 1 is there and row 2 is not, so exactly two boards are listed.
    EXPECT_FALSE(game.FindOrNull("scroll[2]")) << "the second board, without the card, is left out";
    EXPECT_TRUE(game.Shows("Cards 3 / 4"));
    EXPECT_TRUE(game.Shows("Cards 2 / 5")) << "the third board with its extra frame";
    game.Back().UntilView(ViewNames::TownGroupLinksFragmentRequestList);
}

} // namespace
} // namespace Orvel
