/*
 * Plays the present party through a game driver against a test server: choosing a member, giving
 * presents, ranking up, and being turned away. A case arranges server documents and stored
 * preferences, opens the picker or the top through the menu, then compares what shows with the
 * requests sent and the preferences written. The picker and the top work from one loaded answer,
 * so an edit that a screen is to show has to come before the opening, while a later edit makes
 * client and server disagree. HerModelNow counts drawn pixels for the layout case.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/image.h"
#include "stage/graphics/rendering_unit_image.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "town/present_party/present_party_entry.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// The two ways in differ by the stored member: without one the menu's button leads to the picker,
// with one to the top. Both start the game themselves, so edits to the server's documents that the
// sign-in or the opening must see go before the call.
class PresentPartyFlow : public GameFlow {
public:
    void OpenFromTheMenu()
    {
        game.StartInTown();
        game.Tap("menu");
        game.Tap("presentPartyButton").UntilView(ViewNames::TownPresentPartyMemberSelectDialog);
    }

    /// With a member chosen on an earlier visit.
    void OpenTheTop(int memberId)
    {
        game.StartInTown();
        // Written after the start and before the tap, because the button's destination hangs on
        // them. The id 1 is the running event's, the same that a first visit stores.
        PresentPartyPrefs::SetPresentPartyId(1);
        PresentPartyPrefs::SetPresentPartyMemberId(memberId);
        game.Tap("menu");
        game.Tap("presentPartyButton").UntilView(ViewNames::TownPresentPartyTop);
    }

    // The member has to be in the document, as the item found is written to directly. Call it
    // before the top is opened.
    void SetPoint(int memberId, int point)
    {
        server.EditDocument("/api/present_party/top", [&](JsonValue& top) {
            (*top["members"].FindItem("member_id", JsonValue(memberId)))["point"] = point;
        });
    }

    // A target that does not exist counts as hidden, just like one that is inactive or under an
    // inactive parent. A false alone does not prove that the screen around it stands, so read it
    // beside a check on something shown.
    bool IsShown(std::string_view target) const
    {
        const auto node = game.FindOrNull(target);
        return node && node->IsActiveInHierarchy();
    }

    JsonValue LastGift() const { return server.LastBody("/api/present_party/present"); }
};

TEST_F(PresentPartyFlow, TheFirstVisitAsksForAMemberAndClosingWithoutOneStoresNothing)
{
    OpenFromTheMenu();
    EXPECT_EQ(server.Requests("/api/present_party/top").size(), 1u);
    EXPECT_EQ(game.TextOf("scroll[0].thumbnail.nameText"), "Santa Luna") << "the event's own character comes first";
    EXPECT_EQ(game.TextOf("scroll[0].rankHeart.rankText"), "2");
    // The event's id is stored as soon as the picker opens, before any choice; it is the member's
    // id that stays unset when the picker is closed.
    EXPECT_EQ(PresentPartyPrefs::PresentPartyId(), 1);

    game.Back();
    EXPECT_NE(game.TopView(), ViewNames::TownPresentPartyMemberSelectDialog);
    EXPECT_FALSE(PresentPartyPrefs::HasPresentPartyMemberId());
}

TEST_F(PresentPartyFlow, AChoiceIsStoredAndTheTopShowsHerIn3D)
{
    OpenFromTheMenu();
    // Row 2 holds member 1, a position that the case on the top's buttons relies on as well.
    game.Tap("scroll[2].thumbnail").UntilView(ViewNames::TownPresentPartyTop);
    EXPECT_EQ(PresentPartyPrefs::PresentPartyMemberId(), 1);
    EXPECT_EQ(server.Requests("/api/present_party/top").size(), 1u) << "the members stay loaded";
    EXPECT_EQ(game.TextOf("topPanel.nameText"), "Aoi Kirisawa");
    EXPECT_EQ(game.TextOf("topPointGauge.nextRankPointText"), "640 / 1,200 pt");
    EXPECT_TRUE(IsShown("renderingUnitImage"));
    EXPECT_FALSE(IsShown("background2dModeImage"));
    EXPECT_TRUE(game.Shows("Aoi's Rooftop Diary Piece\n×30")) << "the featured reward of the top rank, her own";
}

TEST_F(PresentPartyFlow, TheEventsOwnCharacterIsAPicture)
{
    // The picture and the 3D model take each other's place: member 13 has the first, member 1 in
    // the case before has the second. Checking both catches a screen that shows the two at once.
    OpenTheTop(13);
    EXPECT_EQ(game.TextOf("topPanel.nameText"), "Tinsel Star");
    EXPECT_TRUE(IsShown("background2dModeImage"));
    EXPECT_FALSE(IsShown("renderingUnitImage"));
}

TEST_F(PresentPartyFlow, WithOneMemberThereIsNoOneToSwitchTo)
{
    // The new array is built from the first member before it replaces the list, so the answer
    // still holds one complete member.
    server.EditDocument("/api/present_party/top",
                        [](JsonValue& top) { top["members"] = JsonValue::Array{top["members"].At(0)}; });
    OpenTheTop(1);
    EXPECT_FALSE(IsShown("memberButton"));
    // Shows that the top's buttons are there, and that the switch alone is missing.
    EXPECT_TRUE(IsShown("rewardButton"));
}

TEST_F(PresentPartyFlow, AStoredMemberThatTheEventLacksGivesWayToThePickersFirst)
{
    // No member of the event has the id 99. The top opens all the same, with the picker's first
    // member, and her id 12 is written over the stored 99.
    OpenTheTop(99);
    EXPECT_EQ(game.TextOf("topPanel.nameText"), "Luna Mizuhara") << "in 3D, as the member behind the event's name";
    EXPECT_EQ(PresentPartyPrefs::PresentPartyMemberId(), 12);
}

TEST_F(PresentPartyFlow, AGiftInTheSameRankIsAnsweredWithAReaction)
{
    OpenTheTop(1);
    game.Tap("giftButton");
    EXPECT_FALSE(game.Find<CommonPushButton>("decideButton")->IsInteractable()) << "nothing chosen yet";
    // The 62 points take her from 640 to 702, short of the 1,200 of the next rank, so no rank-up
    // comes between the gift and her reaction.
    game.Tap("slider1.slider.plusButton").Tap("slider1.slider.plusButton").Tap("slider2.slider.plusButton");
    EXPECT_EQ(game.TextOf("selectPointGauge.pointIncreaseText"), "+62") << "two of her own type at 21, one at 20";
    game.Tap("decideButton");

    const JsonValue gift = LastGift();
    EXPECT_EQ(gift["target_member_id"].Int(), 1);
    EXPECT_EQ(gift["present_items"], JsonValue::Parse(R"([{"id": 1, "quantity": 2, "type": 190},
                                                          {"id": 2, "quantity": 1, "type": 190}])"));
    // Beside what is given, the request carries the holdings that the client knows of. The last
    // case changes the server's figure behind the client's back and has its gift refused.
    EXPECT_EQ(gift["current_items"], JsonValue::Parse(R"([{"id": 1, "quantity": 600, "type": 190},
                                                          {"id": 2, "quantity": 240, "type": 190}])"));
    // Either line may come as her thanks, so the case must not depend on which one is picked.
    game.Until([&] { return game.Shows("For me? Thank you so much!") || game.Shows("You remembered what I like!"); },
               "her thanks");
    EXPECT_TRUE(game.Shows("For me? Thank you so much!") || game.Shows("You remembered what I like!"));
    EXPECT_EQ(game.TextOf("selectPointGauge.nextRankPointText"), "702 / 1,200 pt");
    EXPECT_EQ(game.TextOf("slider1.useCountText"), "×0") << "the sliders start again with the medals left";
    EXPECT_EQ(game.TopView(), ViewNames::TownPresentPartyTop) << "no rewards without a rank up";

    // The same button goes back one step at a time: from the gift panel to the main panel, and
    // from there out of the top.
    game.Tap("touchCloseButton");
    EXPECT_TRUE(game.Find<CanvasGroup>("topRight")->IsInteractable()) << "back on the main panel";
    game.Tap("touchCloseButton");
    EXPECT_NE(game.TopView(), ViewNames::TownPresentPartyTop);
}

TEST_F(PresentPartyFlow, AGiftIsKeptWithinTheTopRankAndAsksBeforePassingIt)
{
    // Ten short of the top rank's 2,000. One present of 20 makes 2,010, so the two further taps on
    // the plus button add nothing.
    SetPoint(1, 1990);
    OpenTheTop(1);
    game.Tap("giftButton");
    game.Tap("slider2.slider.plusButton").Tap("slider2.slider.plusButton").Tap("slider2.slider.plusButton");
    EXPECT_EQ(game.TextOf("slider2.useCountText"), "×1") << "one present already reaches the top rank";
    EXPECT_EQ(game.TextOf("selectPointGauge.rankHeart.rankText"), "MAX");

    // The automatic choice replaces the one made by hand instead of adding to it. One present of
    // her own type makes 1,990 + 21 = 2,011, the 11 pt too many that the dialog names.
    game.Tap("autoButton");
    EXPECT_EQ(game.TextOf("slider1.useCountText"), "×1") << "her own type first";
    EXPECT_EQ(game.TextOf("slider2.useCountText"), "×0");

    game.Tap("decideButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("This gift passes the highest rank by 11 pt, which will not count. Give it anyway?"));
    // Cancelling first proves that the question comes before the request. As the choice is kept,
    // the second tap on the decide button can ask again without touching the sliders.
    game.Tap("Cancel");
    EXPECT_TRUE(server.Requests("/api/present_party/present").empty());
    EXPECT_EQ(game.TextOf("slider1.useCountText"), "×1") << "the choice is kept";

    game.Tap("decideButton").UntilView(ViewNames::CommonDialog);
    // Taken before OK is tapped, so the whole wait for the rewards counts. The bound below is 0.9
    // + 1.3 + 2 = 4.2 seconds, less 0.1 for slack.
    const double confirmedAt = Time::Now();
    game.Tap("OK").UntilView(ViewNames::CommonItemReceivedDialog);
    ASSERT_EQ(server.Requests("/api/present_party/present").size(), 1u);
    // The gift's light, the rank-up up to its pause, and two seconds more.
    EXPECT_GE(Time::Now() - confirmedAt, 0.9 + 1.3 + 2 - 0.1);
    EXPECT_TRUE(game.Shows("Your trust rank went up, and these rewards were sent to you."));
    EXPECT_TRUE(game.Shows("Aoi's Rooftop Diary Piece  ×30")) << "her own reward at the top rank";
    // Back closes the rewards dialog alone; the rank-up effect under it goes on only when the top
    // itself is tapped.
    game.Back().UntilView(ViewNames::TownPresentPartyTop);
    EXPECT_TRUE(IsShown("rankMaxText")) << "the effect waits at its pause";
    EXPECT_FALSE(IsShown("rankUpText"));
    EXPECT_TRUE(game.Shows("You have reached the highest trust!"));
    EXPECT_TRUE(game.Shows("I feel like I can tell you anything now.")) << "her line at the marker";
    SavePicture("TownPresentPartyTop-RankUp");

    // Waits for both: the skip area gone and the buttons live, so that the next tap reaches the
    // gift button.
    game.Tap("touchCloseButton")
        .Until([&] { return !IsShown("rankUpSkip") && game.Find<CanvasGroup>("topRight")->IsInteractable(); },
               "the top to take taps again");
    EXPECT_TRUE(game.Find<CanvasGroup>("topRight")->IsInteractable()) << "at the top rank it goes straight back";
    game.Tap("giftButton");
    EXPECT_TRUE(game.Toasted("Your trust is already at its highest rank."));
    EXPECT_FALSE(game.Shows("Choose your presents"));
}

// Below the top rank the close button goes back to the gift panel, and lets the effect play to its end.
TEST_F(PresentPartyFlow, ARankUpBelowTheTopGoesBackToTheGiftPanel)
{
    // One present of 21 makes 1,211, past the 1,200 of this rank but under the 2,000 of the top
    // one. The ordinary rank-up text must show, not the one for the highest rank.
    SetPoint(1, 1190);
    OpenTheTop(1);
    game.Tap("giftButton").Tap("slider1.slider.plusButton").Tap("decideButton");
    game.UntilView(ViewNames::CommonItemReceivedDialog).Back().UntilView(ViewNames::TownPresentPartyTop);
    EXPECT_TRUE(IsShown("rankUpText"));
    EXPECT_FALSE(IsShown("rankMaxText"));
    EXPECT_TRUE(game.Shows("Your bond has grown stronger!"));

    game.Tap("touchCloseButton");
    // The close button lets the held effect run on without removing it. If the contents were gone
    // already, the tap on the skip area would prove nothing.
    ASSERT_TRUE(IsShown("rankUpContents"));
    game.Tap("rankUpSkip");
    EXPECT_FALSE(IsShown("rankUpContents")) << "a tap skips the rest of the effect";
    EXPECT_FALSE(IsShown("rankUpSkip"));
    // The effect is gone right after the tap, but the gift panel may need more frames to come,
    // hence the wait.
    game.Until([&] { return game.Shows("Choose your presents"); }, "the gift panel");
    EXPECT_TRUE(game.Shows("Choose your presents")) << "back on the gift panel";
    EXPECT_EQ(game.TextOf("selectPointGauge.nextRankPointText"), "1,211 / 2,000 pt");
}

/// Her model as the screen is drawn now.
class HerModelNow {
public:
    // Draws the screen first and reads the model's texture after, so that the picture holds the
    // present frame. It is a snapshot: once frames have passed, make a new object.
    explicit HerModelNow(const GameDriver& game)
    {
        Renderer::CaptureScreen();
        const auto image = game.Find<RawImage>("renderingUnitImage");
        picture = image->GetTexture()->ReadPixels();
        whole = ScreenRect(*image->GetRectTransform());
    }

    /// How many of her points show within a rectangle of the screen.
    int Within(const Rect& area) const
    {
        // Pixels of the picture to one unit of the screen, since the two sizes may differ. A
        // picture 1,000 wide shown 500 wide gives 2, so 10 units of the screen cover 20 pixels.
        const float sx = static_cast<float>(picture.Width()) / whole.width;
        const float sy = static_cast<float>(picture.Height()) / whole.height;
        // The screen counts up from the bottom, the picture down from the top.
        const int left = std::max(0, static_cast<int>((area.x - whole.x) * sx));
        // An area beside the picture, or one without width, leaves right no greater than left. The
        // loop then does not run and the count is 0, which the panel's overlap below relies on.
        const int right = std::min(picture.Width(), static_cast<int>((area.Max().x - whole.x) * sx));
        // The area's upper edge gives the first row. With the picture's top at 800 and a scale of
        // 1, an area from 600 to 700 covers the rows 100 to 199.
        const int top = std::max(0, static_cast<int>((whole.Max().y - area.Max().y) * sy));
        const int bottom = std::min(picture.Height(), static_cast<int>((whole.Max().y - area.y) * sy));
        // Pixels with an alpha of 24 or less are passed over, so a faint fringe does not count as
        // her.
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += picture.At(x, y).a > 24;
        return count;
    }

    Picture picture;
    Rect whole;
};

// Her model stands clear of her framed figure, the title, the buttons and the touch hint, in full and close up, in each
// of her gestures and as she goes back, and no edge of her picture cuts her where it is in sight. Only a gesture close
// up may pass behind the gift panel in front of her. Her words stand clear of the frame, the hint and the panel.
TEST_F(PresentPartyFlow, HerModelStandsClearOfEverythingBesideHerAtEveryStage)
{
    // Started once for both members; the loop leaves the top at its end and opens it again from
    // the town. OpenTheTop would start the game anew each time.
    game.StartInTown();
    for (const int memberId : {1, 12}) {
        SCOPED_TRACE(memberId);
        PresentPartyPrefs::SetPresentPartyId(1);
        PresentPartyPrefs::SetPresentPartyMemberId(memberId);
        game.Tap("menu");
        game.Tap("presentPartyButton").UntilView(ViewNames::TownPresentPartyTop);
        // Looks the object up at each call, so a rectangle is where the object stands at that
        // stage and not where it stood before.
        const auto rectOf = [&](std::string_view id) { return ScreenRect(*game.Find(id)->GetRectTransform()); };
        // The model may appear some frames after the view, so the case waits for her first pixel,
        // then gives her a second more.
        game.Until([&] { return HerModelNow(game).Within(rectOf("renderingUnitImage")) > 0; }, "her model").Advance(1);
        const auto expectClear = [&](const std::string& stage, std::string_view panel, bool mayPassBehindThePanel) {
            // One snapshot serves every check of a stage, so all the counts speak of the same
            // frame.
            const HerModelNow her(game);
            const auto within = [&](const Rect& area) { return her.Within(area); };
            const Rect whole = her.whole;
            const Rect front = rectOf(panel);
            // Without this an empty picture would pass, as the checks after it ask for counts of
            // 0.
            EXPECT_GT(within(whole), 0) << stage;
            // Strips two units thick along the left, right and top edges. Pixels of her in one
            // mean that the picture's border cuts her off. The bottom edge is not tested.
            for (const Rect edge :
                 {Rect{whole.x, whole.y + 1, 2, whole.height}, Rect{whole.Max().x - 2, whole.y + 1, 2, whole.height},
                  Rect{whole.x, whole.Max().y - 2, whole.width, 2}}) {
                // The part of the strip that the panel covers, where a cut is out of sight. A
                // strip from 1 to 801 in height and a panel from 0 to 300 share 299 units. Where
                // the two do not meet, the zero keeps the size from going negative, and nothing is
                // subtracted.
                const Rect hidden{std::max(edge.x, front.x), std::max(edge.y, front.y),
                                  std::max(0.0f, std::min(edge.Max().x, front.Max().x) - std::max(edge.x, front.x)),
                                  std::max(0.0f, std::min(edge.Max().y, front.Max().y) - std::max(edge.y, front.y))};
                EXPECT_EQ(within(edge) - within(hidden), 0) << stage << ": cut by her picture's edge at " << edge.x;
            }
            for (const std::string_view id : {"memberPhotoImageRoot", "touchCloseButton.effect", "topLeft", "topRight"})
                EXPECT_EQ(within(rectOf(id)), 0) << stage << ": " << id;
            if (!mayPassBehindThePanel)
                EXPECT_EQ(within(front), 0) << stage << ": " << panel;
        };
        // Each of her gestures, as a gift or a rank-up plays it.
        const auto expectClearAsSheMoves = [&](std::string_view stage, std::string_view panel, bool mayPassBehind) {
            for (const std::string motion : {"bow", "wave"}) {
                // Played on the image directly, so no gift is sent and her points and the medals
                // stay as they were.
                game.Find<RenderingUnitImage>("renderingUnitImage")->PlayManualMotion(motion);
                // Eight looks, 0.35 seconds apart, follow each gesture for 2.8 seconds, so a reach
                // in the middle of it is caught too.
                for (int frame = 0; frame < 8; ++frame) {
                    game.Advance(0.35);
                    expectClear(std::string(stage) + " " + motion, panel, mayPassBehind);
                }
            }
        };
        expectClear("in full", "topPanel", false);
        expectClearAsSheMoves("in full", "topPanel", false);

        game.Tap("giftButton").Advance(1.5);
        expectClear("close up", "selectPanel", false);
        expectClearAsSheMoves("close up", "selectPanel", true);
        // A real gift this time, because her words come only as its answer.
        game.Tap("slider1.slider.plusButton").Tap("decideButton").Advance(1.5);
        // Saved in one of the two passes, as both would use the same name.
        if (memberId == 1)
            SavePicture("TownPresentPartyTop-Reaction");
        for (const std::string_view id : {"memberPhotoImageRoot", "touchCloseButton.effect", "selectPanel"})
            EXPECT_FALSE(rectOf("memberMessageWindow").Overlaps(rectOf(id))) << "her words over " << id;

        game.Tap("touchCloseButton").Advance(1.5);
        expectClear("back in full", "topPanel", false);
        // Leaves the top altogether, so that the next member's pass finds the town's menu.
        game.Tap("touchCloseButton")
            .Until([&] { return game.TopView() != ViewNames::TownPresentPartyTop; }, "the town");
    }
}

TEST_F(PresentPartyFlow, TheTopsButtonsLeadToTheEventsOtherScreens)
{
    OpenTheTop(1);
    game.Tap("memberButton").UntilView(ViewNames::TownPresentPartyMemberSelectDialog);
    // Row 2 is member 1, with whom the top was opened.
    EXPECT_TRUE(game.Find("scroll[2].selectFrame")->IsActiveSelf()) << "she is framed";
    game.Tap("scroll[3].thumbnail").UntilView(ViewNames::TownPresentPartyTop);
    EXPECT_NE(PresentPartyPrefs::PresentPartyMemberId(), 1);
    EXPECT_NE(game.TextOf("topPanel.nameText"), "Aoi Kirisawa");

    game.Tap("rewardButton").UntilView(ViewNames::TownPresentPartyPointRewardDialog).Back();
    game.UntilView(ViewNames::TownPresentPartyTop).Tap("tipsButton").UntilView(ViewNames::TutorialTipsDialog);
    game.Tap("Close");
    // Each side trip has to end on the top again, or the next button would not be there to tap.
    ASSERT_EQ(game.TopView(), ViewNames::TownPresentPartyTop);
    game.Tap("exchangeButton").UntilView(ViewNames::TownShopTop).Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownPresentPartyTop);
    game.Tap("eventButton");
    const auto stack = game.Stack();
    ASSERT_FALSE(stack.empty());
    // The front of the stack is its bottom view. The event's top standing there, with the present
    // party's nowhere in the list, shows that nothing was left underneath.
    EXPECT_EQ(stack.front(), ViewNames::TownGameEventTop) << "the event replaces the whole stack";
    EXPECT_FALSE(Contains(stack, std::string(ViewNames::TownPresentPartyTop)));
}

TEST_F(PresentPartyFlow, BeforeTheJointLivesOpenTheEventButtonIsLockedWithItsRank)
{
    // With the EXP of no higher rank, which the sign-in would otherwise catch her rank up to.
    server.EditDocument("shared/player", [](JsonValue& player) {
        // One rank short of the 11 that the lock names. The edit precedes the start, because the
        // sign-in reads the player.
        player["rank"] = 10;
        player["exp"] = 0;
    });
    OpenTheTop(1);
    EXPECT_FALSE(game.Find<CommonPushButton>("eventButton")->IsInteractable());
    EXPECT_EQ(game.TextOf("eventLockText"), "Rank 11");
}

TEST_F(PresentPartyFlow, TheEndOfThePeriodClosesTheTop)
{
    FixedTime clock("2030-06-20 23:59:00");
    // Client and server both stand a minute before midnight, so the top opens within the period.
    // The minute added after that carries the client past its end.
    server.SetGameTime({2030, 6, 20, 23, 59, 0, ServerDateTime::ServerTimeZone});
    OpenTheTop(1);
    clock.Advance(TimeSpan::FromMinutes(1));
    game.Tap("giftButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("The present party has ended."));
    game.Back();
    EXPECT_FALSE(game.Stands(ViewNames::TownPresentPartyTop));
}

TEST_F(PresentPartyFlow, MedalsThatChangedElsewhereRefuseTheGiftAndCloseTheTop)
{
    OpenTheTop(1);
    game.Tap("giftButton").Tap("slider1.slider.plusButton");
    // Changed after the top has loaded, so the client still counts with the old figure. Ten medals
    // would pay for the one present chosen: the mismatch refuses the gift, not a shortage.
    server.EditDocument("shared/player_medals", [](JsonValue& medals) { medals.Items()[0]["quantity"] = 10; });
    game.Tap("decideButton").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Your items have changed. Please try again."));
    game.Back();
    EXPECT_FALSE(game.Stands(ViewNames::TownPresentPartyTop));
}

} // namespace
} // namespace Orvel
