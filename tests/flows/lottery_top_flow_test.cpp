/*
 * Drives the lottery's top screen by taps, drags, back keys and broker messages, and checks the
 * texts and objects shown, the requests the server received and the view on top. The tests share a
 * fixture that enters through the town's footer; from there a banner is picked by its position in
 * the side menu, after a drag when it lies further down. Where a test needs other data it edits
 * the server's documents, as a rule before the top is opened. Request counts grow over a whole
 * test, which is how kept data is told from data fetched again. Some groups first ask for a
 * member, a memoria or a lineup, and that panel has to be answered before their page can be used.
 */
#include "common/arguments/member_detail_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/canvas.h"
#include "media/movie/bg_movies.h"
#include "messages/bg_movie_messages.h"
#include "messages/town_broker.h"
#include "network/entities/player/home_entity.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/top/gacha_background.h"
#include "town/lottery/top/sub_unit_memoria_lineup_properties.h"
#include "town/lottery/widgets/pickup_select_animation.h"
#include "town/mission/mission_campaign_properties.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

constexpr const char* SwitchingDetailPath = "/api/gacha/switching_gacha/detail";
constexpr const char* StepupDetailPath = "/api/gacha/stepup_gacha/detail";

class LotteryTopFlow : public GameFlow {
public:
    void OpenFromTheFooter()
    {
        game.StartInTown();
        game.Tap("gacha").Settle().Advance(0.5);
        // Stops the helper when the top did not open; the calling test still runs on, as a fatal
        // assertion returns from its own function alone.
        ASSERT_EQ(game.TopView(), "TownGachaTop");
    }

    /// The list keeps the banner chosen last at its top: the first comes back into view by a drag.
    void TapFirstBanner()
    {
        // A negative drag moves towards the start of the menu, a positive one towards its end.
        // Without it, index 0 may lie outside the view when a later banner was chosen before.
        game.Drag("sideMenu.scroll", {0, -900}).Settle().Advance(0.5);
        game.Tap("sideMenu.scroll[0]").Settle().Advance(0.5);
    }
};

// Walks through the first three groups in one session, because what is kept between banners can be
// seen only by leaving a page and coming back to it.
TEST_F(LotteryTopFlow, TheFooterOpensTheFirstGroupAndEachGroupIsFetchedOnce)
{
    OpenFromTheFooter();
    EXPECT_EQ(server.Requests(GachaListPath).size(), 1u);
    // Goes to the end of the menu and back, so that the last banner is seen to exist and the first
    // page is still the one shown afterwards.
    game.Drag("sideMenu.scroll", {0, 900}).Settle().Advance(0.5);
    // Indexes start at 0, so eight groups end at index 7.
    EXPECT_TRUE(game.FindOrNull("sideMenu.scroll[7]")) << "a banner for each of the eight groups";
    game.Drag("sideMenu.scroll", {0, -900}).Settle().Advance(0.5);
    EXPECT_EQ(game.TextOf("gachaNameText"), "Spotlight Audition");
    EXPECT_TRUE(game.Shows("Draw ×10"));
    EXPECT_TRUE(game.Shows("1,500"));
    SavePicture("LotteryTopSwitching");
    game.Tap("SSR").Settle().Advance(0.3);
    EXPECT_FALSE(game.FindOrNull("luckyBuffButton")) << "the SSR lineup has no lucky buff";
    // The buff belongs to the LR lineup, so its button has to return with the tab; the detail and
    // exchange steps below run on this lineup.
    game.Tap("LR").Settle().Advance(0.3);
    EXPECT_TRUE(game.Find("luckyBuffButton"));
    game.Tap("fragmentDetailButton").Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownMemberSubUnitDetail") << "the featured member's detail";
    game.Back().Settle().Advance(0.5);
    game.Tap("exchangeButton").Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownShopTop") << "the lottery's exchange";
    game.Back().Settle().Advance(0.5);
    // Read after two trips to other views, so this also covers the page being laid out again on
    // return.
    EXPECT_TRUE(game.Shows("5 h 29 min left")) << "the time left of the lucky buff";

    game.Tap("sideMenu.scroll[1]").Settle().Advance(0.5);
    // This group asks for a memoria before it shows its page. The panel's closeButton takes the
    // memoria on display, and the step bonus button is reached only after that.
    game.Tap("pickupSelectMemoria.closeButton").Settle().Advance(0.5);
    EXPECT_EQ(server.Requests(StepupDetailPath).size(), 1u);
    EXPECT_FALSE(game.FindOrNull("background.gachaEyecatchMovieBackgroundEffect")) << "Rin's name went with her movie";
    SavePicture("LotteryTopStepup");
    // The dialog is opened twice so that the count after the loop means something: two openings
    // with one request show that the second used the table already held.
    for (int time = 0; time < 2; ++time) {
        game.Tap("stepBonusButton").Settle().Advance(0.5);
        EXPECT_EQ(game.TopView(), "TownGachaStepBonusDialogLayer");
        game.Back().Settle().Advance(0.5);
    }
    EXPECT_EQ(server.Requests("/api/gacha/stepup_gacha/bonus").size(), 1u) << "the bonus table is kept";
    EXPECT_NE(game.TextOf("gachaNameText"), "Spotlight Audition");

    TapFirstBanner();
    // The first group has now been shown twice, at the start and here, yet the total for the test
    // is still one fetch.
    EXPECT_EQ(server.Requests(SwitchingDetailPath).size(), 1u) << "the group's pages are kept";
    EXPECT_EQ(game.TextOf("gachaNameText"), "Spotlight Audition");

    game.Tap("sideMenu.scroll[2]").Settle().Advance(0.5);
    // Entry 0 is the lineup the server already has selected, so pressing it closes the panel
    // without the confirmation that another lineup would bring.
    game.Tap("pickupSelectItem.scroll[0].button").Settle().Advance(0.5);
    EXPECT_EQ(game.TextOf("gachaNameText"), "Rank-up lottery") << "a page without a name shows its kind";
    EXPECT_EQ(game.TextOf("lottery.comment"), "10→30→60") << "the plays at which the tiers come";
    SavePicture("LotteryTopRankup");
    game.Tap("catalogButton").Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownMemberCatalogDialog") << "the group's equipment set";
    game.Back().Settle().Advance(0.5);

    game.Back().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownHome");
}

// Covers the empty list: the top still opens, shows a message in place of a page, and must not
// trap the player.
TEST_F(LotteryTopFlow, WithNoGroupOpenTheTopSaysSoAndTheBackKeyLeaves)
{
    // The edit comes before the top is opened, since the list is fetched on opening. Only the
    // groups are emptied; the rest of the answer stays as it was.
    server.EditDocument(GachaListPath, [](JsonValue& list) { list["menu_groups"] = JsonValue::Parse("[]"); });
    OpenFromTheFooter();
    EXPECT_TRUE(game.Shows("No lottery is open now."));
    EXPECT_FALSE(game.FindOrNull("sideMenu.scroll[0]"));
    SavePicture("LotteryTopEmpty");
    game.Back().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownHome");
}

// Contrasts two kinds of kept data: the detail's texts and rates serve a second opening as they
// are, while the history is dropped by a draw because the draw adds an entry to it.
TEST_F(LotteryTopFlow, TheDetailDialogFetchesItsTextsOnceAndTheHistoryIsAskedAgainAfterADraw)
{
    OpenFromTheFooter();
    game.Tap("detailButton").Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "CommonInformationComponent");
    EXPECT_TRUE(game.Shows("About"));
    EXPECT_TRUE(game.Shows("Rates"));
    SavePicture("LotteryDetailDialog");
    game.Back().Settle().Advance(0.5);
    game.Tap("detailButton").Settle().Advance(0.5);
    // Both counts are taken after the second opening, so one request each means that the reopened
    // dialog asked for nothing.
    EXPECT_EQ(server.Requests("/api/announcement/get_text").size(), 1u) << "the texts are kept";
    EXPECT_EQ(server.Requests("/api/gacha/switching_gacha/rate").size(), 1u);
    game.Back().Settle().Advance(0.5);

    game.Tap("historyButton").Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownGachaHistoryDialog");
    SavePicture("LotteryHistory");
    game.Back().Settle().Advance(0.5);
    game.Tap("historyButton").Settle().Advance(0.5);
    // This is the baseline for the end of the test: the count is one after two openings, so a rise
    // to two can come only from the steps after it.
    EXPECT_EQ(server.Requests("/api/gacha/history").size(), 1u) << "the history is kept";
    game.Back().Settle().Advance(0.5);

    game.Tap("Free").Settle();
    // The free draw is followed by several notices, and each one has to be put away in its turn:
    // the bonus, the coin-back, the lucky chance screen and then the result. The history button
    // can be tapped only after the last of them.
    game.Until([&] { return game.TopView() == "CommonGetRewardDialog"; }, "the draw's bonus").Settle();
    game.Back().Settle().Advance(2);
    game.Tap("coinBackClose").Settle().Advance(0.5);
    game.Tap("luckyChanceScreenButton").Settle();
    game.Tap("closeButton").Settle().Advance(0.5);
    game.Tap("historyButton").Settle().Advance(0.5);
    // One request from before the draw plus one after it. A count of one here would mean that the
    // list on screen is the old one, without the new draw.
    EXPECT_EQ(server.Requests("/api/gacha/history").size(), 2u) << "a draw makes it stale";
    EXPECT_TRUE(game.Shows("Spotlight Audition")) << "the new draw heads the list";
}

// Checks the countdown and the reload at its end without waiting in real time, by moving the
// server clock the client reads.
TEST_F(LotteryTopFlow, TheButtonCountsDownToTheNextFreeDrawAndThePageReloadsOnTime)
{
    // Takes away the remaining free play and sets the next one five seconds ahead, so the button
    // has something to count down to.
    server.EditDocument("shared/lottery/payment_units", [](JsonValue& units) {
        units.At(0)["freeplay_info"] = JsonValue::Parse(R"({"remaining_count": 0, "next_playable_at": "$now+5s"})");
    });
    // A page with a play limit shows the plays left in place of the countdown.
    server.EditDocument("shared/lottery/switching",
                        [](JsonValue& page) { page["play_limit_info"]["is_limited"] = false; });
    OpenFromTheFooter();
    // The last digit is left off on purpose: opening the top uses up part of the five seconds, so
    // the exact second on the button is not fixed. The comment text is printed on failure to show
    // what stood there instead.
    EXPECT_TRUE(game.Shows("Free in 00:00:0")) << game.TextOf("commentText");
    EXPECT_EQ(server.Requests(SwitchingDetailPath).size(), 1u);
    // Six seconds ahead is past the five set above, whatever time the opening took, so the next
    // free draw is due at once.
    ServerDateTime::SetResponseDateTime(ServerDateTime::Now().AddSeconds(6));
    game.Advance(0.2).Settle();
    // No tap comes between the two counts, so the second fetch is the page's own doing.
    EXPECT_EQ(server.Requests(SwitchingDetailPath).size(), 2u) << "the page is fetched again when the time comes";
}

// Here the ticket is still held, so a jump to group 1 succeeds; the next test runs the same jump
// with the group gone.
TEST_F(LotteryTopFlow, TheTutorialsGroupGoesOnceItsTicketIsUsedUpAndItsJumpNeedsTheTicket)
{
    OpenFromTheFooter();
    std::vector<bool> answers;
    // The subscription has to stand before the message is published, or the answer would be
    // missed. Collecting the answers in a list lets the comparison check their number as well as
    // their value.
    TownBroker::Current()->Receive<Lottery::SuccessScrollSideMenuMessage>().Subscribe(
        Forever, [&](const Lottery::SuccessScrollSideMenuMessage& answer) { answers.push_back(answer.Succeed); });
    // Moves away from the first group, so that finding its name afterwards proves the jump and not
    // the state the top opened in.
    game.Tap("sideMenu.scroll[2]").Settle().Advance(0.5);
    // The message carries the group's number, not its position in the menu: 1 leads to the banner
    // at index 0.
    TownBroker::Current()->Publish(Lottery::ScrollSideMenuMessage{1});
    game.Settle().Advance(0.5);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(game.TextOf("gachaNameText"), "Spotlight Audition") << "the tutorial's group is shown";
}

// The counterpart of the test before: with the tutorials done and the ticket spent, the group is
// left out of the menu and a jump to it is answered with a refusal.
TEST_F(LotteryTopFlow, WithBothLotteryTutorialsOverTheTutorialsGroupGoesWithItsLastTicket)
{
    // Adds the two tutorials to those the player already has; the list is extended, not replaced,
    // so the town still starts as usual.
    server.EditDocument("shared/initialize/player", [](JsonValue& player) {
        player["player_tutorial_ids"].Items().push_back(24);
        player["player_tutorial_ids"].Items().push_back(25);
    });
    server.EditDocument("shared/player_items", [](JsonValue& items) {
        // Sets the quantity of item 10 to zero and keeps its entry, so the case covered is a
        // ticket used up rather than one never held.
        for (JsonValue& item : items.Items())
            if (item["item_id"].Int() == 10)
                item["quantity"] = 0;
    });
    OpenFromTheFooter();
    // Seven groups fill the indexes 0 to 6, so index 7 must be empty.
    EXPECT_FALSE(game.FindOrNull("sideMenu.scroll[7]")) << "seven groups are left";
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria")) << "the first group left is shown, its memoria asked first";
    // Takes the memoria on display, after which the page under the panel shows its name.
    game.Tap("pickupSelectMemoria.closeButton").Settle().Advance(0.5);
    EXPECT_TRUE(game.Shows("Memoria Step-Up"));
    std::vector<bool> answers;
    TownBroker::Current()->Receive<Lottery::SuccessScrollSideMenuMessage>().Subscribe(
        Forever, [&](const Lottery::SuccessScrollSideMenuMessage& answer) { answers.push_back(answer.Succeed); });
    TownBroker::Current()->Publish(Lottery::ScrollSideMenuMessage{1});
    game.Settle();
    // The refusal is published too: a caller waiting for the answer gets exactly one, false,
    // instead of silence.
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// Steps queued by a tap whose fetch failed are dropped by the next tap, which asks again for what it lacks.
TEST_F(LotteryTopFlow, AFailedFetchLeavesNothingBehind)
{
    OpenFromTheFooter();
    // An error that the server's table answers with a toast ends the request.
    server.FailNext("/api/announcement/get_text", 400, "Orvel.Player.SameNameError");
    game.Tap("detailButton").Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    game.Advance(3);

    game.Tap("detailButton").Settle().Advance(0.5);
    // The failed request counts as well, so two means one failure and one retry. A count of one
    // would mean that the failed text had been kept as if it were the answer.
    EXPECT_EQ(server.Requests("/api/announcement/get_text").size(), 2u) << "the text is asked for again";
    EXPECT_EQ(game.TopView(), "CommonInformationComponent");
    EXPECT_TRUE(game.Shows("Each draw may bring the featured member's pieces."));
    // One press of the back key must reach the top. Had the steps of the first tap survived, a
    // second dialog would lie under this one and the next check would find it.
    game.Back().Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownGachaTop") << "one dialog was opened";

    // The history's pop-up goes with its failed request rather than stay up hidden.
    server.FailNext("/api/gacha/history", 400, "Orvel.Player.SameNameError");
    game.Tap("historyButton").Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    // A pop-up left behind unseen would take this key press, and the view would still be the
    // lottery's top.
    game.Back().Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownHome") << "the back key reaches the top again";
}

// Follows one chosen member through its whole life: forced choice, draw, return to the page, a
// panel opened by hand, and the top closed and opened again. Each part builds on the choice made
// in the part before.
TEST_F(LotteryTopFlow, AGroupOfSeveralMembersHasOneChosenFirstAndTheChoiceIsKept)
{
    OpenFromTheFooter();
    std::vector<std::string> backgroundMovies;
    // Subscribed before the banner is tapped, because the movie is announced while the choice
    // panel opens.
    Broker::Receive<ManuallyPlayForBgMovie>().Subscribe(
        Forever, [&](const ManuallyPlayForBgMovie& movie) { backgroundMovies.push_back(movie.MoviePath); });
    game.Tap("sideMenu.scroll[4]").Settle().Advance(0.5);
    ASSERT_TRUE(game.FindOrNull("pickupSelectMember")) << "the choice comes first";
    EXPECT_EQ(game.Find<UITextureLoader>("pickupSelectMember.backgroundImage")->CurrentCallPath(),
              "Lottery/Selections/1.jpg")
        << "the lottery's own picture behind the members";
    // Calling back() on an empty vector is undefined, so the test stops here if no movie was
    // announced.
    ASSERT_FALSE(backgroundMovies.empty());
    EXPECT_EQ(backgroundMovies.back(), CommonBgMovie::MovieOf(ViewNames::TownGachaTop)) << "and the view's movie";
    EXPECT_FALSE(game.Shows("Draw ×10")) << "the page waits for the choice";
    // The touchCloseRoot is what tells the two uses of the panel apart: absent when the page
    // cannot go on without a choice, present when the player opens the panel from the page.
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember.touchCloseRoot")) << "a forced choice cannot be dismissed";
    SavePicture("LotteryTopPickupSelectMember");
    EXPECT_TRUE(game.FindOrNull("pickupSelectMember.provideRarity.raritySR")) << "the rarities she comes in";
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember.provideRarity.rarityUR"));
    EXPECT_EQ(game.TextOf("pickupSelectMember.carousel[1].nameText"), "[Perfect Harmony] Mio Shirasagi Piece");
    EXPECT_EQ(game.TextOf("pickupSelectMember.carousel[1].needFragmentText"), "Fragments 0/80");
    // Pressing a member takes her at once, unlike a memoria, where a press only previews.
    game.Tap("pickupSelectMember.carousel[1].button").Settle().Advance(0.5);
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember")) << "the panel closes once the top has applied the choice";
    EXPECT_EQ(game.TextOf("gachaNameText"), "Choose Your Star");
    EXPECT_TRUE(game.Shows("Mio Shirasagi's pieces")) << "the page features the chosen member";
    SavePicture("LotteryTopPickupChosen");
    EXPECT_FALSE(game.Shows("left today")) << "its payments are its own, with no free draw";
    game.Tap("1,500").Settle().Advance(0.3);
    game.Tap("Draw").Settle();
    // Payment 52 belongs to the chosen member's lineup; the free draw and the 1,500 draw of the
    // first group use payments 1 and 2. A page that kept the first group's payments would send the
    // wrong number here.
    EXPECT_EQ(JsonValue::Parse(server.LastRequest("/api/gacha/switching_gacha/execute").body)["payment_unit_id"].Int(),
              52);
    game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the reveal").Back().Settle();
    // Reads the server's own document rather than the screen, so a free play spent by mistake
    // would show even if the page hid it.
    EXPECT_EQ(server.Document("shared/lottery/payment_units").At(0)["freeplay_info"]["remaining_count"].Int(), 1)
        << "the first group's free draw is untouched";
    // Past the notices of the draw: the bonus, then the coin-back.
    game.Back().Settle().Advance(0.3);
    game.Tap("coinBackClose").Settle().Advance(0.3);
    game.Tap("closeButton").Settle().Advance(0.5);
    EXPECT_TRUE(game.Shows("Mio Shirasagi's pieces")) << "the page it was drawn on, her still chosen";

    // Opened by the player, the panel may be left: another banner puts it away, and the back key keeps the choice and
    // stays on the top.
    game.Tap("selectPickupButton").Settle().Advance(0.5);
    // The panel is left open on purpose: choosing another banner has to remove it together with
    // its hold on the back key, which the next steps check.
    TapFirstBanner();
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember")) << "another lottery's page takes its place";
    game.Back().Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownHome") << "the back key is the top's again";
    game.Tap("gacha").Settle().Advance(0.5);
    // The panel is now opened from a freshly built top, so the marked entry comes from the saved
    // choice and not from the earlier screen.
    game.Tap("sideMenu.scroll[4]").Settle().Advance(0.5);
    game.Tap("selectPickupButton").Settle().Advance(0.5);
    ASSERT_TRUE(game.FindOrNull("pickupSelectMember.touchCloseRoot"));
    EXPECT_TRUE(game.FindOrNull("pickupSelectMember.carousel[1].selected")) << "the choice on screen is marked";
    // With the panel open, this key closes the panel alone; the view and the chosen member stay.
    game.Back().Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember"));
    EXPECT_TRUE(game.Shows("Mio Shirasagi's pieces"));
    // Leaves on another banner, so that after the return the tap on index 4 really changes the
    // page and would bring up the choice if none were saved.
    TapFirstBanner();
    game.Back().Advance(0.5);
    ASSERT_EQ(game.TopView(), "TownHome");

    game.Tap("gacha").Settle().Advance(0.5);
    game.Tap("sideMenu.scroll[4]").Settle().Advance(0.5);
    EXPECT_FALSE(game.FindOrNull("pickupSelectMember")) << "a saved choice is not asked again";
    EXPECT_TRUE(game.Shows("Mio Shirasagi's pieces"));
}

// A rank-up lottery's lineup is chosen from a list; moving to another asks first, and the server keeps the move.
TEST_F(LotteryTopFlow, ARankUpLotteryAsksBeforeItMovesToAnotherLineupAndTheServerKeepsIt)
{
    // Counted after each attempt below: 0 after a cancel, 1 after the refused move, 2 after the
    // accepted one, and still 2 when the same lineup is pressed again.
    constexpr const char* ChangePath = "/api/gacha/rankup_gacha/change_lineup_group";
    OpenFromTheFooter();
    game.Tap("sideMenu.scroll[2]").Settle().Advance(0.5);
    ASSERT_TRUE(game.FindOrNull("pickupSelectItem")) << "no lineup chosen yet: the choice comes first";
    EXPECT_FALSE(game.FindOrNull("pickupSelectItem.touchCloseRoot"));
    EXPECT_EQ(game.TextOf("pickupSelectItem.titleText"), "Choose the lineup to rank up");
    EXPECT_EQ(game.TextOf("pickupSelectItem.scroll[1].nameText"), "Rin's Midnight Mic Pattern");
    // A lineup can be marked although the choice is still forced: the mark follows the server's
    // selection, while the panel opens because the player has not chosen yet.
    EXPECT_TRUE(game.FindOrNull("pickupSelectItem.scroll[0].selected")) << "the server's lineup is marked";
    EXPECT_FALSE(game.FindOrNull("pickupSelectItem.scroll[1].selected"));
    SavePicture("LotteryTopPickupSelectItem");

    game.Tap("pickupSelectItem.scroll[1].button").Settle().Advance(0.3);
    ASSERT_EQ(game.TopView(), "CommonDialog") << "another lineup is confirmed first";
    SavePicture("LotteryTopRankupChangeConfirm");
    game.Tap("Cancel").Settle().Advance(0.3);
    EXPECT_TRUE(server.Requests(ChangePath).empty()) << "backing out sends nothing";
    ASSERT_TRUE(game.FindOrNull("pickupSelectItem")) << "and leaves the panel as it was";
    // The mark must not move before the server has agreed, so after a cancel it is still on entry
    // 0.
    EXPECT_TRUE(game.FindOrNull("pickupSelectItem.scroll[0].selected"));

    // A refused move leaves the panel open on the lineup the server kept.
    server.FailNext(ChangePath, 400, "Orvel.Gacha.NotMeetConditionsError");
    game.Tap("pickupSelectItem.scroll[1].button").Settle().Advance(0.3);
    game.Tap("Change").Settle().Advance(3);
    ASSERT_EQ(server.Requests(ChangePath).size(), 1u);
    EXPECT_TRUE(game.Shows("You don't meet this lottery's conditions."));
    game.Tap("Back").Settle().Advance(0.5);
    ASSERT_TRUE(game.FindOrNull("pickupSelectItem"));
    // The request was sent this time, yet the mark is back on entry 0, because the move counts
    // only when the server accepts it.
    EXPECT_TRUE(game.FindOrNull("pickupSelectItem.scroll[0].selected"));

    game.Tap("pickupSelectItem.scroll[1].button").Settle().Advance(0.3);
    game.Tap("Change").Settle().Advance(0.5);
    ASSERT_EQ(server.Requests(ChangePath).size(), 2u);
    // The body names the lineup group and not the list position: the entry at index 1 is group 2.
    EXPECT_EQ(server.LastBody(ChangePath), JsonValue::Parse(R"({"menu_item_id":31,"to_lineup_group_id":2})"));
    // The server's document has changed as well, so the new lineup is held there and not just
    // drawn on the screen.
    EXPECT_EQ(server.Document("shared/lottery/rankup")["selected_lineup_group_id"].Int(), 2);
    EXPECT_FALSE(game.FindOrNull("pickupSelectItem")) << "the panel closes on the server's answer";
    EXPECT_EQ(game.TextOf("gachaNameText"), "Rank-up lottery");
    SavePicture("LotteryTopRankupChanged");

    // Opened again, the moved lineup is marked; choosing it again asks nothing and sends nothing.
    game.Tap("selectPickupButton").Settle().Advance(0.5);
    ASSERT_TRUE(game.FindOrNull("pickupSelectItem.touchCloseRoot"));
    EXPECT_TRUE(game.FindOrNull("pickupSelectItem.scroll[1].selected"));
    game.Tap("pickupSelectItem.scroll[1].button").Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    EXPECT_FALSE(game.FindOrNull("pickupSelectItem"));
    // Still the refused and the accepted request, so pressing the marked lineup added none.
    EXPECT_EQ(server.Requests(ChangePath).size(), 2u);
}

// A memoria lottery previews each pressed memoria and takes the one shown only with its button; reopened after the
// top was unloaded, the panel stands at the memoria pressed last.
TEST_F(LotteryTopFlow, AMemoriaLotteryPreviewsEachMemoriaAndTakesTheOneShown)
{
    OpenFromTheFooter();
    std::vector<int> carouselIds;
    // Records each announced preview in order, so the test can tell two presses from one and see
    // which came last.
    TownBroker::Current()->Receive<Lottery::PickupCarouselChangeMessage>().Subscribe(
        Forever,
        [&](const Lottery::PickupCarouselChangeMessage& change) { carouselIds.push_back(change.LineupGroupId); });
    game.Tap("sideMenu.scroll[1]").Settle().Advance(0.5);
    ASSERT_TRUE(game.FindOrNull("pickupSelectMemoria")) << "no memoria chosen yet: the choice comes first";
    EXPECT_FALSE(game.Shows("Draw ×10"));
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.memoriaName"), "Luna: Seaside Sketch");
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.appealText"), "Shines in guild raids!");
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.bonusText"), "Uses Opening Pose before she acts, every 3 turns.");
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria.eventBonusTitleObject")) << "a lineup without event texts";
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria.eventBonusText"));
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.carousel[0].selected"));
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.carousel[0].fragmentText"), "Fragments 15/60") << "fragments held";
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.carousel[2].fragmentText"), "Fragments 60/60") << "owned: complete";
    SavePicture("LotteryTopPickupSelectMemoria");

    // Two presses in a row: the info ends on the second, and nothing is handed over yet.
    game.Tap("pickupSelectMemoria.carousel[1].button").Advance(0.05);
    game.Tap("pickupSelectMemoria.carousel[2].button").Settle().Advance(0.5);
    // Group numbers run one ahead of the carousel's indexes here: entries 1 and 2 announce groups
    // 2 and 3. Both presses are reported, although only the second stays on display.
    EXPECT_EQ(carouselIds, (std::vector<int>{2, 3}));
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.memoriaName"), "Aoi: Blue Hour");
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.carousel[2].selected"));
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria.carousel[0].selected"));
    ASSERT_TRUE(game.FindOrNull("pickupSelectMemoria")) << "a press only previews";
    SavePicture("LotteryTopPickupSelectMemoriaPreview");
    game.Tap("pickupSelectMemoria.detailButton").Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownMemberMemoriaDetail");
    EXPECT_TRUE(game.Shows("Aoi: Blue Hour")) << "the previewed memoria's detail";
    game.Back().Settle().Advance(0.5);
    // Coming back from the detail must not reset the preview to the first memoria, as the
    // closeButton takes whatever is shown at that moment.
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.memoriaName"), "Aoi: Blue Hour");

    game.Tap("pickupSelectMemoria.closeButton").Settle().Advance(0.5);
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria"));
    // The draw button was missing while the panel waited, so its return shows that the page has
    // accepted the memoria.
    EXPECT_TRUE(game.Shows("Draw ×10"));
    SavePicture("LotteryTopPickupMemoriaChosen");
    game.Tap("itemDetailButton").Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownMemberMemoriaDetail") << "the featured memoria has no tooltip, but her detail";
    EXPECT_TRUE(game.Shows("Aoi: Blue Hour"));
    game.Back().Settle().Advance(0.5);

    // Reopened, the choice is marked; a press, then the top is unloaded under other screens and comes back.
    game.Tap("selectPickupButton").Settle().Advance(0.5);
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.carousel[2].selected"));
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.memoriaName"), "Aoi: Blue Hour");
    // Moves the preview from the saved entry 2 to entry 3 without taking it. The two differ, so
    // the test can see which of them is restored.
    game.Tap("pickupSelectMemoria.carousel[3].button").Settle().Advance(0.5);
    // The number of views with the top as the last one. If it were 2, the top would stand at index
    // 1, three more views would make 5, and popping back to depth 2 would bring the top up again.
    const int depth = static_cast<int>(ViewDirector::Current().Views().size());
    for (int times = 0; times < 3; ++times)
        game.Open(ViewNames::TemplateView);
    // Makes sure that the top really lost its layers under the opened views; if it had stayed
    // loaded, the checks below would pass without anything being restored.
    ASSERT_FALSE(ViewDirector::Current().Views()[depth - 1]->AreLayersLoaded());
    ViewDirector::Current().PopToDepth(depth);
    game.UntilView("TownGachaTop").Settle().Advance(0.5);
    ASSERT_TRUE(game.FindOrNull("pickupSelectMemoria")) << "the choice that was open comes back";
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.memoriaName"), "Rin: After the Rain") << "where it was left";
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.carousel[3].selected"));
    // Takes the restored entry 3, which replaces the saved entry 2; the last check of the test
    // looks for this entry.
    game.Tap("pickupSelectMemoria.closeButton").Settle().Advance(0.5);
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria"));

    // Another banner and back: the saved memoria, not asked again.
    TapFirstBanner();
    game.Tap("sideMenu.scroll[1]").Settle().Advance(0.5);
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria"));
    game.Tap("selectPickupButton").Settle().Advance(0.5);
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.carousel[3].selected"));
}

// Another lottery's page comes in, the draw buttons rising and fading in; the same page laid out again stays still.
TEST_F(LotteryTopFlow, APageNewlyShownComesInAndOneLaidOutAgainStaysStill)
{
    OpenFromTheFooter();
    // The handles are taken once and used to the end, so the values can be read on each frame
    // without looking the object up again.
    const auto buttons = game.Find("buttonGroup");
    const auto group = buttons->GetComponent<CanvasGroup>();
    const auto rect = buttons->GetComponent<RectTransform>();
    // Read while the page is at rest; the later positions are compared with this one instead of a
    // fixed number.
    const float restY = rect->AnchoredPosition().y;

    // As a tap on the fourth banner says, without the tap's own time.
    TownBroker::Current()->Publish(Lottery::ClickSideMenuMessage{4});
    // Waits for the first moment the group is no longer opaque, since the entrance does not have
    // to begin on the frame of the message.
    game.Until([&] { return group->Alpha() < 1; }, "the page coming in", 2);
    EXPECT_LT(rect->AnchoredPosition().y, restY) << "from below";
    game.Settle().Advance(0.5);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, restY);

    game.Tap("historyButton").Settle().Advance(0.5);
    ASSERT_EQ(game.TopView(), "TownGachaHistoryDialog");
    // Not followed by Settle as elsewhere: that could run past a short fade, and the loop below is
    // there to catch one.
    game.Back();
    for (int frame = 0; frame < 30; ++frame) {
        // Goes frame by frame, so even a single frame below full opacity fails, and the message
        // names it.
        game.Step();
        ASSERT_EQ(group->Alpha(), 1) << "laid out again, at frame " << frame;
    }

    // A draw started while a page is still coming in puts the page at its rest as it hands over.
    TownBroker::Current()->Publish(Lottery::ClickSideMenuMessage{1});
    // Waits for a point inside the entrance, clear of both its ends. At an alpha near 1 the check
    // below would hold even if the draw did not touch the animation.
    game.Until([&] { return group->Alpha() > 0.2f && group->Alpha() < 0.6f; }, "the first page coming in", 2);
    std::optional<float> alphaAtHandOver;
    // The alpha is read inside the handler, at the moment of the hand-over. Read later, it could
    // be 1 simply because the entrance had finished by itself.
    TownBroker::Current()->Receive<Lottery::ShowGachaResultMessage>().Subscribe(
        Forever, [&](const Lottery::ShowGachaResultMessage&) { alphaAtHandOver = group->Alpha(); });
    // Tapped without settling first, as the entrance must still be running when the draw starts.
    game.Tap("buttonGroup.leftGachaButton");
    game.Until([&] { return alphaAtHandOver.has_value(); }, "the free draw handed over", 5);
    EXPECT_EQ(*alphaAtHandOver, 1);
}

// The choice panel closes by the way it came, and tells its caller once at each end.
TEST_F(LotteryTopFlow, AChoicePanelClosesTheWayItOpenedAndSaysSoOnce)
{
    OpenFromTheFooter();
    game.Tap("sideMenu.scroll[4]").Settle().Advance(0.5);
    const auto panel = game.Find("pickupSelectMember.pickupSelectAnimation");
    const auto animation = panel->GetComponent<Lottery::PickupSelectAnimation>();
    const auto group = panel->GetComponent<CanvasGroup>();
    // The open position is measured before anything moves, and the panel has to return to it at
    // the end.
    const float openY = panel->GetComponent<RectTransform>()->AnchoredPosition().y;
    int closed = 0;
    int opened = 0;
    animation->PlayBackwards([&] { ++closed; });
    // A few frames are enough to see the direction: the panel is fading and already lower, but has
    // not reached its end.
    game.Step(4);
    EXPECT_LT(group->Alpha(), 1);
    EXPECT_LT(panel->GetComponent<RectTransform>()->AnchoredPosition().y, openY) << "going down";
    game.Advance(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(group->Alpha(), 0);
    animation->PlayAnimation([&] { ++opened; });
    game.Advance(0.5);
    EXPECT_EQ(opened, 1);
    // The closing callback must not run again when the panel opens, so its count stays at one
    // while the other rises.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(panel->GetComponent<RectTransform>()->AnchoredPosition().y, openY);
}

// Follows the background through three ways of changing: the arrows, the timer and the end of a
// movie, each of which depends on the display shown at that moment.
TEST_F(LotteryTopFlow, ThePickupsDisplaysTakeTurnsBehindThePageAndATouchHoldsThem)
{
    OpenFromTheFooter();
    game.Advance(1);
    const auto background = game.Find<Lottery::GachaBackground>("background");
    // Rin's lineup lists her movie, a picture and a 3D stage, which this client does not show.
    EXPECT_TRUE(background->IsChangeBackground());
    EXPECT_EQ(background->LoadedMovieId(), "2052");
    EXPECT_TRUE(game.FindOrNull("background.gachaEyecatchMovieBackgroundEffect")) << "her name over her movie";
    game.Tap("background.leftButton").Settle().Advance(0.5);
    // With the 3D stage left out there are two displays, so going left from 0 wraps to 1. If the
    // stage were counted, the same step would land on 2.
    EXPECT_EQ(background->DisplayIndex(), 1);
    EXPECT_EQ(background->LoadedImagePath(), "Lottery/Pickups/2.jpg");
    EXPECT_TRUE(background->IsImageShown());
    EXPECT_FALSE(game.FindOrNull("background.gachaEyecatchMovieBackgroundEffect"));
    SavePicture("LotteryTopBackgroundPicture");
    game.Tap("background.leftButton").Settle().Advance(0.5);
    EXPECT_EQ(background->DisplayIndex(), 0) << "the arrows go round";
    EXPECT_FALSE(background->IsImageShown()) << "the movie, started again, hides the picture";

    // A picture gives way at the first tick of the turn; a finger on the screen holds it.
    game.Tap("background.rightButton").Settle().Advance(0.5);
    ASSERT_EQ(background->DisplayIndex(), 1);
    // The finger hardly moves; what counts is that it stays down while the turn would otherwise
    // have come.
    game.Drag("background", {0, 10}, 6);
    EXPECT_EQ(background->DisplayIndex(), 1) << "held while touched";
    game.Advance(5.5);
    EXPECT_EQ(background->DisplayIndex(), 0) << "the turn goes on once the finger lifts";
    // Her movie stays through the timer's ticks until it has played twice.
    game.Advance(5);
    EXPECT_EQ(background->DisplayIndex(), 0) << "the movie plays on past a tick";
    game.Advance(1.5);
    EXPECT_EQ(background->DisplayIndex(), 1) << "after its second play";

    // One display: no arrows and no turn; the lineup's own picture.
    game.Tap("SSR").Settle().Advance(0.5);
    EXPECT_FALSE(background->IsChangeBackground());
    EXPECT_FALSE(game.FindOrNull("background.leftButton"));
    EXPECT_FALSE(background->IsRotating());
}

// Reads the lineup dialog entry by entry, opens the detail of a card the player lacks, then draws
// once and looks at the fragments on the server.
TEST_F(LotteryTopFlow, ACardLotteryShowsItsWholeLineupWithTheFragmentsHeld)
{
    OpenFromTheFooter();
    // The later banners lie below the visible part of the menu, so they are brought in before one
    // is tapped.
    game.Drag("sideMenu.scroll", {0, 900}).Settle().Advance(0.5);
    game.Tap("sideMenu.scroll[5]").Settle().Advance(0.5);
    EXPECT_EQ(game.TextOf("gachaNameText"), "Memory Lane");
    EXPECT_FALSE(game.FindOrNull("pickUpInformation")) << "its lineup is shown in a dialog of its own";
    EXPECT_FALSE(game.FindOrNull("pickupSelectItem")) << "nothing to choose first";
    SavePicture("LotteryTopCardLottery");
    game.Tap("lineupButton").Settle().Advance(0.5);
    ASSERT_EQ(game.TopView(), "TownGachaSubUnitMemoriaLineupDialog");
    EXPECT_EQ(game.TextOf("gachaTitle"), "Memory Lane");
    EXPECT_EQ(game.TextOf("selectedSubUnitMemoriaName"), "Mio's Fountain Pen") << "the featured card first, selected";
    EXPECT_TRUE(game.FindOrNull("scroll[0].pickupObject"));
    EXPECT_FALSE(game.FindOrNull("scroll[1].pickupObject"));
    EXPECT_TRUE(game.FindOrNull("scroll[0].selectedObject"));
    // Not yet open: her fragments against the opening; open: against the next awakening; not held: none.
    EXPECT_EQ(game.TextOf("scroll[0].quantity"), "18/30");
    EXPECT_TRUE(game.FindOrNull("scroll[0].unopenedObject"));
    EXPECT_EQ(game.TextOf("scroll[1].quantity"), "6/20");
    EXPECT_FALSE(game.FindOrNull("scroll[1].unopenedObject"));
    // A card the player does not have counts as 0 held against the same 30 for opening, and
    // carries the same unopened mark.
    EXPECT_EQ(game.TextOf("scroll[3].quantity"), "0/30");
    EXPECT_TRUE(game.FindOrNull("scroll[3].unopenedObject"));
    // The level in the lower part is a preview at the maximum, even though this first card is not
    // open yet.
    EXPECT_EQ(game.TextOf("selectedSubUnitMemoriaLevel"), "Lv. 60/60") << "the card at its highest";
    SavePicture("LotteryCardLineup");

    game.Tap("scroll[3].button").Settle().Advance(0.5);
    EXPECT_EQ(game.TextOf("selectedSubUnitMemoriaName"), "Kaede's Teapot");
    EXPECT_TRUE(game.FindOrNull("scroll[3].selectedObject"));
    EXPECT_FALSE(game.FindOrNull("scroll[0].selectedObject"));
    game.Tap("selectedSubUnitMemoriaDetailButton").Settle().Advance(0.5);
    ASSERT_EQ(game.TopView(), "TownMemberSubUnitMemoriaDetail");
    const auto detail = ViewDirector::Current().TopView()->Properties.As<TownMemberSubUnitMemoriaDetailProperties>();
    // The cast gives nothing when the view carries other properties, so it is checked before it is
    // used.
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->SubUnitMemoriaId(), 4010);
    EXPECT_FALSE(detail->IsUnlock()) << "a card not held";
    EXPECT_EQ(detail->AwakeningCount(), 4) << "shown at its highest awakening";
    // Two views are open above the top, the card's detail and the lineup dialog, hence two
    // presses.
    game.Back().Settle().Advance(0.5);
    game.Back().Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownGachaTop");

    // Its draws deal cards of the set: the featured one's fragments reach the player's holding.
    game.Tap("150").Settle().Advance(0.3);
    game.Tap("Draw").Settle();
    // Taken after the draw has settled, as the draw changes the document. The copy must live as
    // long as the pointer found in it is used.
    const JsonValue cards = server.Document("shared/cards/sub_unit_memorias");
    const JsonValue* card = cards.FindItem("sub_unit_memoria_id", JsonValue(4009));
    ASSERT_TRUE(card);
    // The dialog showed 18 fragments for the featured card before the draw; the draw adds 3, which
    // makes 21.
    EXPECT_EQ((*card)["fragment_quantity"].Int(), 21);
}

// Covers the end of the scale: without a next awakening there is no number to count towards, so a
// text replaces the fraction and the piece icon goes.
TEST_F(LotteryTopFlow, ACardAwakenedToTheEndSaysSoInPlaceOfItsFragments)
{
    server.EditDocument("shared/cards/sub_unit_memorias",
                        [](JsonValue& cards) { cards.Items().at(0)["awakening_count"] = 4; });
    const auto lineup = New<Lottery::TownGachaSubUnitMemoriaLineupDialogProperties>();
    lineup->SetSubUnitMemoriaIds({4001});
    game.StartInTown();
    // Opens the dialog directly with a list of one card, so the entry under test is at index 0 and
    // no lottery is needed.
    game.Open(ViewNames::TownGachaSubUnitMemoriaLineupDialog, lineup).Settle().Advance(0.5);
    EXPECT_EQ(game.TextOf("scroll[0].quantity"), "Fully awakened");
    EXPECT_FALSE(game.FindOrNull("scroll[0].pieceIcon"));
}

// Three lotteries share one page here, so a tap has to carry its own lottery with it; the request
// shows which one was charged.
TEST_F(LotteryTopFlow, AnEquipmentSetOffersItsThreeLotteriesAndATapDrawsFromTheOneThatOwnsIt)
{
    OpenFromTheFooter();
    game.Drag("sideMenu.scroll", {0, 900}).Settle().Advance(0.5);
    game.Tap("sideMenu.scroll[6]").Settle().Advance(0.5);
    EXPECT_TRUE(game.FindOrNull("equipmentSetButtonGroup"));
    EXPECT_FALSE(game.FindOrNull("buttonGroup")) << "the three tiers stand in for the single page's buttons";
    EXPECT_FALSE(game.FindOrNull("pickUpInformation"));
    EXPECT_TRUE(game.Shows("3,000")) << "the advanced tier";
    EXPECT_TRUE(game.Shows("500")) << "the beginner tier";
    EXPECT_EQ(game.Find<Lottery::GachaBackground>("background")->LoadedImagePath(), "Lottery/Pickups/4.jpg")
        << "the first lottery's pickup behind all three";
    SavePicture("LotteryTopEquipmentSet");
    game.Tap("equipmentSetButtonGroup.rightBeginnerGachaButton").Settle().Advance(0.3);
    game.Tap("Draw").Settle();
    const JsonValue sent = JsonValue::Parse(server.LastRequest("/api/gacha/switching_gacha/execute").body);
    // The menu item and the payment are checked together: a payment of one tier sent with the item
    // of another would be a mixed-up draw.
    EXPECT_EQ(sent["menu_item_id"].Int(), 702) << "the beginner lottery";
    EXPECT_EQ(sent["payment_unit_id"].Int(), 74);
}

// A press that outlasts its page, as a click sent straight to the button may: the next page hides the button with the
// old page's price, and it draws nothing.
TEST_F(LotteryTopFlow, ADrawButtonThatTheNextPageHidesDrawsNothing)
{
    OpenFromTheFooter();
    game.Drag("sideMenu.scroll", {0, 900}).Settle().Advance(0.5);
    game.Tap("sideMenu.scroll[6]").Settle().Advance(0.5);
    // Held from before the change of page, because the rest of the test acts on this button after
    // it has been hidden.
    const auto standard = game.Find<CommonPushButton>("equipmentSetButtonGroup.leftStandardGachaButton");
    // Sends just the first half of a click. The second half follows after the page has changed, an
    // order that a normal tap does not give.
    standard->OnClickDown().Invoke();
    game.Tap("sideMenu.scroll[5]").Settle().Advance(0.5);
    ASSERT_EQ(game.TextOf("gachaNameText"), "Memory Lane");
    // The test has meaning only if the button is hidden by now, so it stops here otherwise.
    ASSERT_FALSE(standard->IsActiveInHierarchy());

    standard->OnClickUp().Invoke();
    game.Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    // Neither a dialog nor a request may follow: the view on top is unchanged and nothing has been
    // sent.
    EXPECT_TRUE(server.Requests("/api/gacha/switching_gacha/execute").empty());
}

// A tier has two buttons and expects two prices. With another number it is skipped as a whole, and
// the tiers beside it are still filled in.
TEST_F(LotteryTopFlow, AnEquipmentTierWithoutTwoPricesIsLoggedAndLeftAsItWas)
{
    // Cuts the standard tier's payments down to the first one, which leaves one price for two
    // buttons.
    server.EditDocument("shared/lottery/payment_units_equipment_standard",
                        [](JsonValue& payments) { payments.Items().resize(1); });
    // The expected log text says that the number of buttons does not match. The object is created
    // before the page opens, since the error is logged while the page is being set up.
    const ExpectedErrors unmatched("ボタンの数が対応していません");
    OpenFromTheFooter();
    game.Drag("sideMenu.scroll", {0, 900}).Settle().Advance(0.5);
    game.Tap("sideMenu.scroll[6]").Settle().Advance(0.5);
    EXPECT_TRUE(game.Shows("3,000")) << "the other tiers are set up";
    EXPECT_EQ(game.TextOf("equipmentSetButtonGroup.rightBeginnerGachaButton.quantityText"), "500");
    EXPECT_NE(game.TextOf("equipmentSetButtonGroup.leftStandardGachaButton.quantityText"), "100")
        << "the standard tier's buttons are not";
}

// The button depends on the member featured by the chosen tab, so the test switches between one
// without a campaign and one with it, and then ends the campaign.
TEST_F(LotteryTopFlow, TheGrowUpButtonLeadsToTheCampaignOfTheChosenMembersSubUnit)
{
    server.EditDocument("shared/home/shop", [](JsonValue& home) {
        // Schedule 2 is the campaign that the button opens further down, so listing it as achieved
        // is what lights the badge on that button.
        home["unit_campaign_badge_info"]["achieved_schedule_ids"] = JsonValue::Array{2};
    });
    OpenFromTheFooter();
    EXPECT_FALSE(game.FindOrNull("growUpButton")) << "Rin has no campaign";
    game.Tap("SSR").Settle().Advance(0.5);
    ASSERT_TRUE(game.FindOrNull("growUpButton")) << "Aoi's sub unit has one";
    EXPECT_TRUE(game.FindOrNull("growUpBadge")) << "its rewards are waiting";
    SavePicture("LotteryTopGrowUp");
    game.Tap("growUpButton").Settle().Advance(0.5);
    ASSERT_EQ(game.TopView(), "TownMissionUnitCampaign");
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<TownMissionUnitCampaignProperties>()->ScheduleId(), 2);
    game.Back().Settle().Advance(0.5);
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    game.Tap("LR").Settle().Advance(0.5);
    EXPECT_FALSE(game.FindOrNull("growUpButton")) << "back to Rin, the button goes with Aoi";
    game.Tap("SSR").Settle().Advance(0.5);

    // Once the campaigns are over, the button says so and stays.
    server.EditDocument("shared/home/shop",
                        [](JsonValue& home) { home["unit_campaign_badge_info"]["is_open_unit_campaign"] = false; });
    // The client already holds this entity, and editing the server's document does not change it.
    // The flag is cleared on both sides, so the campaign is over whether the page looks at its own
    // copy or asks again.
    EntityRepository::Get<HomeEntity>()->UnitCampaignBadgeInfo->is_open_unit_campaign = false;
    game.Tap("growUpButton").Settle().Advance(0.3);
    EXPECT_TRUE(game.Shows("These missions have ended."));
    // The button was still there to be tapped, and the tap ends in a message instead of opening
    // the campaign view.
    EXPECT_EQ(game.TopView(), "TownGachaTop");
}

// The panel is reused for each previewed memoria, so the event part has to be hidden again when
// the next one has no event texts.
TEST_F(LotteryTopFlow, AMemoriaLineupWithEventTextsShowsThemWhilePreviewed)
{
    OpenFromTheFooter();
    game.Drag("sideMenu.scroll", {0, 900}).Settle().Advance(0.5);
    game.Tap("sideMenu.scroll[7]").Settle().Advance(0.5);
    ASSERT_TRUE(game.FindOrNull("pickupSelectMemoria"));
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria.eventBonusTitleObject"));
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.eventName"), "Fan Festival");
    EXPECT_EQ(game.TextOf("pickupSelectMemoria.eventBonusText"), "This memoria earns 20% more festival points.");
    SavePicture("LotteryTopPickupSelectMemoriaEvent");
    // Goes from a lineup with event texts to one without; the opposite start, a first lineup
    // without them, is covered by the memoria test above.
    game.Tap("pickupSelectMemoria.carousel[1].button").Settle().Advance(0.5);
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria.eventBonusTitleObject")) << "the other lineup has none";
    EXPECT_FALSE(game.FindOrNull("pickupSelectMemoria.eventNameRootObject"));
}

} // namespace
} // namespace Orvel
