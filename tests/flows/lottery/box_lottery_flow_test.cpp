/*
 * Plays the box lottery from its top screen through confirmation, reveal and result, against a
 * test server whose documents the tests edit. The usual path is OpenFromTheSideButton, a tap on a
 * draw button, Reveal, then CloseNotices for whatever the prizes bring up, and the order matters
 * because each step expects the view that the last one left. Edits made before the game starts
 * shape what it loads; edits made after it make the server disagree with what the client already
 * shows. Request counts tell fetched data from kept data.
 */
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"

#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/input/input.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "town/lottery/box/limited_gacha_properties.h"
#include "view/view_names.h"

#include <algorithm>
#include <array>

namespace Orvel {
namespace {

constexpr const char* BoxListPath = "/api/limited_gacha/list";
constexpr const char* ExecutePath = "/api/limited_gacha/execute";
[[maybe_unused]] constexpr const char* LineupPath = "/api/limited_gacha/lineup";
[[maybe_unused]] constexpr const char* HistoryPath = "/api/limited_gacha/history";
[[maybe_unused]] constexpr const char* ResetPath = "/api/limited_gacha/reset";
constexpr const char* TextPath = "/api/announcement/get_text";
constexpr const char* Top = "TownLimitedGachaTop";
constexpr const char* Confirm = "CommonConsumptionConfirmDialog";
/// The width that a button's icon takes in its face, the icon's own spacing included.
constexpr float IconWithItsSpacing = 56;

class BoxLotteryFlow : public GameFlow {
public:
    /// With 20 of Mio's Fountain Pen pieces held, the ten of the box's pickup reach the 30 that open her card.
    BoxLotteryFlow()
    {
        // Done in the constructor, so the edit is in place before any test starts the game and
        // loads its cards.
        server.EditDocument("shared/cards/sub_unit_memorias", [](JsonValue& cards) {
            (*cards.FindItem("sub_unit_memoria_id", JsonValue(4009)))["fragment_quantity"] = 20;
        });
    }

    // Starts the game as well, so edits that the first load has to see must come before this call.
    void OpenFromTheSideButton()
    {
        game.StartInTown();
        game.Tap("limitedGachaButton").Settle();
        ASSERT_EQ(game.TopView(), Top);
    }

    // A missing target gives false and does not fail the test, so this serves to check that
    // something is absent too.
    bool Visible(std::string_view target) const { return game.FindOrNull(target) != nullptr; }

    /// Lets the box open and every prize come out, when the result shows its buttons.
    void Reveal()
    {
        // The root of the close button is what marks the end of the reveal. It is waited for both
        // after a full reveal and after the day's skip, so a test need not know how long the
        // prizes take.
        game.Until([] { return EngineObject::Find("closeButtonRoot") != nullptr; }, "every prize to come out").Settle();
    }

    // The expected view is named by the caller because it depends on the draw: a new memoria and a
    // converted item bring up different ones. Checking it first keeps the tap from landing on some
    // other view.
    void CloseNotices(std::string_view view)
    {
        ASSERT_EQ(game.TopView(), view);
        game.TapEmptySpace().Settle();
    }
};

TEST_F(BoxLotteryFlow, TheSideButtonOpensTheNearestBoxWithItsArticleAndShop)
{
    OpenFromTheSideButton();
    EXPECT_EQ(server.Requests(BoxListPath).size(), 1u);
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 18/18");
    // Ten tickets for two draws make five a draw, and the price below shows the whole ten.
    EXPECT_EQ(game.TextOf("rightGachaButton.countText"), "Draw ×2") << "ten tickets pay for two draws";
    EXPECT_EQ(game.TextOf("rightGachaButton.price.priceValue"), "10");
    EXPECT_TRUE(Visible("goEndAt"));
    EXPECT_TRUE(Visible("scroll[0].badge"));
    EXPECT_FALSE(Visible("boxBanner")) << "its pickups stand in their place";

    game.Tap("Details").Settle();
    EXPECT_EQ(game.TopView(), "CommonInformationComponent");
    EXPECT_EQ(server.LastBody(TextPath)["body_text_id"].String(), "lottery_lucky_box");
    // Closed and opened again so that the count below can tell a kept article from a second fetch.
    game.Back().Settle();
    game.Tap("Details").Settle();
    EXPECT_EQ(server.Requests(TextPath).size(), 1u) << "the article is fetched once";
    game.Back().Settle();

    game.Tap("exchangeButton").Settle();
    EXPECT_EQ(game.TopView(), "TownShopTop");
    game.Back().Settle();
    ASSERT_EQ(game.TopView(), Top);

    // The second cell is the star box, which has no pickups, no shop and a single price; the
    // checks that follow are mostly of what must be gone after the first box was shown.
    game.Tap("scroll[1].banner").Settle();
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 3/3");
    EXPECT_TRUE(Visible("goEndAt")) << "the star box ends when its button says it does";
    EXPECT_FALSE(Visible("exchangeButton"));
    EXPECT_FALSE(Visible("resetButton")) << "an `all` box is replaced by the server";
    EXPECT_FALSE(Visible("leftGachaButton")) << "one price, on the right";
    EXPECT_FALSE(Visible("pickupInformation"));
    EXPECT_TRUE(Visible("boxBanner")) << "a box without pickups shows its banner in their place";
    SavePicture("TownLimitedGachaTopStarBox");

    game.Back().Settle();
    EXPECT_EQ(game.TopView(), "TownHome");
}

TEST_F(BoxLotteryFlow, TheEventsLotteryLinkOpensItsBox)
{
    // Set before the start, so the game comes up at this moment already.
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    game.StartInTown();
    game.Tap("live").Tap("Events");
    // The tips come up over the events and have to be closed before the list beneath can be used.
    game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
    game.Wheel("scroll", 20);
    game.Tap("scroll[2]");
    // Each of the event's buttons, this lottery's too, holds its icon and words with room at both ends.
    const auto labels = game.Find("bonusButton")->GetTransform()->Parent()->GetComponentsInChildren<Text>();
    // Kept so that the check after the loop can prove that the two labels named there were among
    // those measured.
    std::vector<std::string> texts;
    for (const auto& label : labels) {
        texts.push_back(label->GetText());
        // The face is two levels above its label.
        const Handle<RectTransform> face = label->GetTransform()->Parent()->Parent()->GetRectTransform();
        // What the icon and the words leave free, shared between both ends. A face 200 wide with
        // words of 100 leaves 200 - (56 + 100) = 44, which is 22 at each end and enough for the 16
        // asked.
        const float spare = face->Size().x - (IconWithItsSpacing + label->PreferredWidth());
        EXPECT_GE(spare / 2, 16) << label->GetText();
    }
    // The loop above would pass with no labels at all, so the ones that matter are looked for by
    // name.
    for (const char* text : {"Limited Lottery", "Memoria Bonus"})
        EXPECT_NE(std::ranges::find(texts, text), texts.end()) << text;
    game.Tap("limitedGachaButtonRoot.limitedGachaButton").Settle();
    ASSERT_EQ(game.TopView(), Top);
    EXPECT_TRUE(Visible("scroll[0].selected")) << "the festival's own box";
}

TEST_F(BoxLotteryFlow, ABoxNoLongerListedGivesTheFirstAndACancelledConfirmationSendsNothing)
{
    const auto lottery = New<LimitedGacha::LimitedGachaProperties>();
    // An id that the list does not hold, so the top has to fall back to its first box and say why.
    lottery->SetLimitedGachaId(9);
    game.Open(Top, lottery);
    EXPECT_TRUE(game.Toasted("That lottery has ended."));
    EXPECT_TRUE(Visible("scroll[0].selected"));

    game.Tap("rightGachaButton").Settle();
    ASSERT_EQ(game.TopView(), Confirm);
    game.Tap("Cancel").Settle();
    EXPECT_EQ(game.TopView(), Top);
    // The request belongs to the confirmation's draw button, not to the press that opens the
    // confirmation.
    EXPECT_TRUE(server.Requests(ExecutePath).empty());
    EXPECT_EQ(game.TextOf("rightGachaButton.countText"), "Draw ×2");
}

TEST_F(BoxLotteryFlow, ADrawFromTheTopConfirmsRevealsAndShowsTheBoxAsItIsNow)
{
    OpenFromTheSideButton();
    game.Tap("rightGachaButton").Settle();
    ASSERT_EQ(game.TopView(), Confirm);
    EXPECT_FALSE(Visible("checkBox")) << "no day's skip from the top";
    // The answer is held back so that the request can be read before the reveal begins. It has to
    // be set before the tap that sends the request.
    server.HoldNext(ExecutePath);
    game.Tap("Draw");
    ASSERT_EQ(server.Requests(ExecutePath).size(), 1u);
    const JsonValue sent = server.LastBody(ExecutePath);
    EXPECT_EQ(sent["execute_count"].Int(), 2);
    EXPECT_EQ(sent["redeeming_item_id"].Int(), 13);
    // Sent as true while the box has pickups left. The test where they run out sees it turn false.
    EXPECT_EQ(sent["is_stop_empty_pickup"], true);

    server.Release();
    game.Step(50);
    SavePicture("TownLimitedGachaResultOpening");
    EXPECT_TRUE(Visible("skipScreenButton"));
    // The key alone, with a moment after it: the settle of a whole key may outlast the reveal, whose prizes then come
    // out by themselves.
    game.Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Escape}).Step(30);
    EXPECT_EQ(game.TopView(), Top) << "the back key does nothing during the reveal";
    EXPECT_TRUE(Visible("skipScreenButton"));
    Reveal();
    CloseNotices("CommonGetMemoria");
    ASSERT_EQ(game.TopView(), Top) << "the featured icon, which she lacked, came as it is: nothing was converted";
    SavePicture("TownLimitedGachaResult");
    EXPECT_TRUE(Visible("closeButton"));
    {
        // The panels of the result stand clear of each other and of the hint to close it.
        const auto rect = [&](std::string_view target) { return ScreenRect(*game.Find(target)->GetRectTransform()); };
        const Rect pickups = rect("pickupInformation");
        // The counters' whole panel is the parent of the detail, so that is what is measured.
        const Rect counters = ScreenRect(*game.Find("lineupDetail")->GetTransform()->Parent()->GetRectTransform());
        const Rect board = rect("resultBoard");
        const Rect hint = rect("closeButton.shortObjects");
        const auto show = [](const Rect& r) { return fmt::format("{} {} {} {}", r.x, r.y, r.width, r.height); };
        EXPECT_FALSE(hint.Overlaps(pickups)) << show(hint) << " / " << show(pickups);
        EXPECT_FALSE(pickups.Overlaps(counters)) << show(pickups) << " / " << show(counters);
        EXPECT_FALSE(counters.Overlaps(board)) << show(counters) << " / " << show(board);
    }
    // Two copies drawn from 18.
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 16/18");
    EXPECT_EQ(game.TextOf("rightGachaButton.countText"), "Draw ×10") << "the tickets are spent: money pays now";
    EXPECT_FALSE(Visible("resetText")) << "the draw did not stop early";

    // The header's help explains the box.
    game.Tap("help").Settle();
    ASSERT_EQ(game.TopView(), ViewNames::CommonHelpDialog);
    game.Tap("Lucky Box").Tap("Drawing from the box");
    EXPECT_TRUE(game.Shows("every copy you draw leaves it"));
    game.Back().Settle();
    ASSERT_EQ(game.TopView(), Top);

    // Taken just before closing, so that only a request made by the closing itself can change it.
    const size_t lists = server.Requests(BoxListPath).size();
    // The back key and the close button differ here: this way keeps the list, while the button, in
    // the next test, fetches it again.
    game.Back();
    EXPECT_TRUE(Visible("sideMenu")) << "the back key after the reveal closes the result";
    EXPECT_EQ(server.Requests(BoxListPath).size(), lists) << "and the top keeps its list";
    EXPECT_EQ(game.TextOf("rightGachaButton.countText"), "Draw ×10");
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 16/18") << "the copies left as the draw left them";
}

TEST_F(BoxLotteryFlow, SkipShowsEveryPrizeAtOnceAndTheCloseButtonRefreshesTheTop)
{
    OpenFromTheSideButton();
    game.Tap("rightGachaButton");
    server.HoldNext(ExecutePath);
    game.Tap("Draw");
    server.Release();
    // A short run only: the skip button has to be there still, and a longer one could let the
    // prizes come out by themselves.
    game.Step(20);
    game.Tap("skipScreenButton");
    EXPECT_FALSE(Visible("skipScreenButton"));
    CloseNotices("CommonGetMemoria");
    const size_t lists = server.Requests(BoxListPath).size();
    game.Tap("closeButton");
    EXPECT_TRUE(Visible("sideMenu"));
    EXPECT_EQ(server.Requests(BoxListPath).size(), lists + 1) << "closing by the button asks for the list again";
}

TEST_F(BoxLotteryFlow, PickupsRunningOutStopTheDrawAndOfferTheNextBoxOnceUntilItIsTaken)
{
    OpenFromTheSideButton();
    // The first two draws, which leave 16 copies in the box.
    game.Tap("rightGachaButton").Tap("Draw");
    Reveal();
    CloseNotices("CommonGetMemoria");

    // From the result face the confirmation offers the day's skip.
    game.Tap("rightGachaButton").Settle();
    ASSERT_EQ(game.TopView(), Confirm);
    // The tick takes the confirmation away from later presses on the result face, as the third
    // draw below relies on.
    game.Tap("checkBox").Tap("Draw");
    // Ten are asked for but only three come out, because the draw stops at the last pickup. The
    // count of copies further down goes from 16 to 13.
    EXPECT_EQ(server.LastBody(ExecutePath)["execute_count"].Int(), 10);
    Reveal();
    CloseNotices("CommonItemConvertDialog");
    EXPECT_EQ(game.TopView(), "TownLimitedGachaResetConfirmDialog") << "the offer of the next box comes by itself";
    SavePicture("TownLimitedGachaResetConfirmDialogOffered");
    // Closed by the back key and not by its button, so no reset may be sent.
    game.Back().Settle();
    ASSERT_EQ(game.TopView(), Top);
    EXPECT_EQ(game.TextOf("resetText"), "The pickups ran out: 3 drawn.");
    // Texts are counted, not just looked for, because a pickup left over from an earlier set-up
    // would show the same "0/2" a second time.
    const auto texts = game.VisibleTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0/2"), 1) << "each set-up of the pickups replaces the last";
    SavePicture("TownLimitedGachaResultStoppedEarly");
    EXPECT_TRUE(server.Requests(ResetPath).empty()) << "closed without the button, the box stays";
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 13/18");
    EXPECT_TRUE(game.Find<CommonPushButton>("resetButton")->IsInteractable());
    EXPECT_FALSE(game.Find<CommonPushButton>("stopEmptyPickupButton")->IsInteractable()) << "no pickup is left";

    // Ticked: the next press draws at once, and the offer does not come again for this box.
    const size_t draws = server.Requests(ExecutePath).size();
    // No tap on a confirmation follows, so the draw can only have been sent by this press.
    game.Tap("rightGachaButton");
    Reveal();
    EXPECT_EQ(server.Requests(ExecutePath).size(), draws + 1);
    // With no pickup left there is nothing to stop at, so all ten come out: 13 - 10 = 3.
    EXPECT_EQ(server.LastBody(ExecutePath)["is_stop_empty_pickup"], false);
    EXPECT_EQ(game.TopView(), Top);
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 3/18");
    SavePicture("TownLimitedGachaResultTen");

    // The reset by hand: the old box stays on the result face, finished, until it closes.
    game.Tap("resetButton").Settle();
    ASSERT_EQ(game.TopView(), "TownLimitedGachaResetConfirmDialog");
    // Sends the reset. The result face still shows the old box, so its buttons have to be dead
    // until it closes, or a press would act on a box that is gone.
    game.Tap("primaryButton").Settle();
    ASSERT_EQ(server.Requests(ResetPath).size(), 1u);
    EXPECT_TRUE(game.Toasted("The next box is ready."));
    EXPECT_FALSE(game.Find<CommonPushButton>("rightGachaButton")->IsInteractable());
    EXPECT_FALSE(game.Find<CommonPushButton>("lineupDetail.detailButton")->IsInteractable());
    game.Tap("closeButton");
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 20/20") << "the top draws from the new box";
    EXPECT_TRUE(game.Find<CommonPushButton>("rightGachaButton")->IsInteractable());

    // The day's skip is still ticked from the result face, which makes this the case that tells
    // the two places apart.
    game.Tap("rightGachaButton").Settle();
    EXPECT_EQ(game.TopView(), Confirm) << "a press from the top confirms whatever the day's skip";
    EXPECT_FALSE(Visible("checkBox"));
    game.Tap("Cancel").Settle();

    // Every box marks the second as the one being drawn, under its own tab.
    game.Tap("lineupDetail.detailButton").Settle();
    ASSERT_EQ(game.TopView(), "TownLimitedGachaLineupDetail");
    EXPECT_EQ(game.TextOf("pickupItemTitleAndLeftNum"), "Pickups: 1/1 left");
    const Rect marker = ScreenRect(*game.Find("currentLineupIcons")->GetRectTransform());
    const Rect secondTab = ScreenRect(*game.Find("Box 2")->GetRectTransform());
    // Only the sideways position is compared: the marker's centre has to lie between the left and
    // right edges of the second tab.
    EXPECT_GT(marker.Center().x, secondTab.Min().x);
    EXPECT_LT(marker.Center().x, secondTab.Max().x);
}

TEST_F(BoxLotteryFlow, AResultPressWithTheDaysSkipAndTooLittleMoneyShowsTheShortage)
{
    // Both edits come before the game starts. With item 10 at zero the price falls to money, which
    // covers two draws and no more.
    server.EditDocument("shared/player", [](JsonValue& player) { player["money"] = 4100; });
    server.EditDocument("shared/player_items",
                        [](JsonValue& items) { (*items.FindItem("item_id", 10))["quantity"] = 0; });
    OpenFromTheSideButton();
    EXPECT_EQ(game.TextOf("rightGachaButton.countText"), "Draw ×2") << "the money pays for two";
    // The first draw is needed to reach the result face, since the top never offers the tick box.
    game.Tap("leftGachaButton").Tap("Draw");
    Reveal();
    CloseNotices("CommonGetMemoria");
    // The second draw uses up what the money pays for, and its tick means that the next press
    // meets no confirmation, only the shortage.
    game.Tap("leftGachaButton").Tap("checkBox").Tap("Draw");
    Reveal();
    const size_t draws = server.Requests(ExecutePath).size();
    game.Tap("leftGachaButton");
    EXPECT_TRUE(game.Toasted("You don't have enough to draw."));
    EXPECT_EQ(server.Requests(ExecutePath).size(), draws) << "nothing is sent";
    EXPECT_EQ(game.TopView(), Top);
}

TEST_F(BoxLotteryFlow, CoinsShortWithTheDaysSkipOpenTheShortageDialog)
{
    // The free coins are the only ones left, and two draws of the star box bring them below its
    // price.
    server.SetDocument("shared/coin", R"({"common_coin": 0, "free_coin": 300, "paid_coin": 0})");
    OpenFromTheSideButton();
    game.Tap("scroll[1].banner").Settle();
    game.Tap("rightGachaButton").Tap("Draw");
    Reveal();
    game.Tap("rightGachaButton").Tap("checkBox").Tap("Draw");
    Reveal();
    const size_t draws = server.Requests(ExecutePath).size();
    // With the skip ticked, a shortage of coins has to open a dialog, where a shortage of money
    // gives only a toast.
    game.Tap("rightGachaButton").Settle();
    EXPECT_EQ(game.TopView(), "CommonShortageDialog");
    EXPECT_EQ(server.Requests(ExecutePath).size(), draws);
}

TEST_F(BoxLotteryFlow, ALotteryWithMorePricesThanButtonsIsLoggedAndKeepsItsButtons)
{
    server.EditDocument("shared/lottery/boxes", [](JsonValue& boxes) {
        JsonValue& units = boxes["boxes"].At(1)["payment_units"];
        // The star box has one price; two copies of it make three, one more than the left and
        // right buttons can take.
        units.Items().push_back(units.At(0));
        units.Items().push_back(units.At(0));
    });
    OpenFromTheSideButton();
    // Has to stand before the tap that logs the error, and lasts to the end of the test.
    const ExpectedErrors unsupported("Unsupported number of buttons");
    game.Tap("scroll[1].banner").Settle();
    // This is still the first box's label, though the second box was tapped.
    EXPECT_EQ(game.TextOf("rightGachaButton.countText"), "Draw ×2") << "the buttons stay as they were";
}

TEST_F(BoxLotteryFlow, TheStarBoxDrawnEmptyIsReplacedWithItsToast)
{
    OpenFromTheSideButton();
    game.Tap("scroll[1].banner").Settle();
    // The box holds three copies and each press draws one. The first press confirms, the second
    // confirms and ticks the day's skip, and the third draws with no dialog at all.
    for (int draw = 1; draw <= 3; ++draw) {
        game.Tap("rightGachaButton");
        if (draw == 1)
            game.Tap("Draw");
        else if (draw == 2)
            game.Tap("checkBox").Tap("Draw");
        Reveal();
    }
    EXPECT_EQ(server.Requests(ExecutePath).size(), 3u);
    EXPECT_TRUE(game.Toasted("The box was drawn empty, and a new one is ready."));
    // The new box is already there on the server, but the result keeps the old one until it
    // closes.
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 0/3") << "the result shows the old box finished";
    EXPECT_TRUE(Visible("linupAllReceivedObject"));
    EXPECT_FALSE(game.Find<CommonPushButton>("rightGachaButton")->IsInteractable());
    SavePicture("TownLimitedGachaResultReplaced");
    {
        // The bar that says so hides the buttons under it whole: over a button and beside it, it is one colour.
        const Picture screen = Renderer::CaptureScreen();
        const auto at = [&](Vector2 point) {
            // The screen's rectangles and the picture count rows from opposite ends, so y is
            // turned over: in a picture 1080 high, a y of 20 reads row 1080 - 1 - 20 = 1059.
            const Pixel pixel = screen.At(static_cast<int>(point.x), screen.Height() - 1 - static_cast<int>(point.y));
            // Colour alone is compared; alpha is left out.
            return std::array{pixel.r, pixel.g, pixel.b};
        };
        const Rect bar = ScreenRect(*game.Find("linupAllReceivedObject")->GetRectTransform());
        const Rect button = ScreenRect(*game.Find("rightGachaButton")->GetRectTransform());
        // One point lies inside the button's right edge and the other near the bar's left corner,
        // clear of the button. Any of the button showing through would make them differ.
        EXPECT_EQ(at({button.Max().x - 40, button.Min().y + 20}), at({bar.Min().x + 40, bar.Min().y + 20}));
    }
    game.Tap("closeButton");
    // The new box holds five where the old one held three, so the count also shows which box this
    // is.
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 5/5");
}

// A box with pickups that is drawn empty leaves nothing to reset by hand: its next box takes its place, as the star
// box's does, and she is not left before a box that nothing can refill.
TEST_F(BoxLotteryFlow, TheFestivalBoxDrawnEmptyIsReplacedByItsSecondBox)
{
    // Empties the first box of pickups and normal prizes alike, so that a single draw finishes it.
    server.EditDocument("shared/lottery/boxes", [](JsonValue& boxes) {
        JsonValue& first = boxes["boxes"].At(0)["lineups"].At(0);
        for (const char* part : {"pickup_items", "normal_items"})
            for (JsonValue& item : first[part].Items())
                item["left_count"] = 0;
        // After the loop, which would set it back to zero. This one copy is what the draw below
        // takes.
        first["normal_items"].At(0)["left_count"] = 1;
    });
    OpenFromTheSideButton();
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 1/18");
    game.Tap("leftGachaButton").Tap("Draw");
    Reveal();
    // The current box is counted from zero, so 1 is the second.
    EXPECT_EQ(server.Document("shared/lottery/boxes")["boxes"].At(0)["current"].Int(), 1) << "her second box";
    EXPECT_TRUE(game.Toasted("The box was drawn empty, and a new one is ready."));
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 0/18") << "the result shows the old box finished";
    game.Tap("closeButton");
    // The same full count that a reset by hand leads to in the test of the pickups running out.
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 20/20");
    EXPECT_TRUE(game.Find<CommonPushButton>("leftGachaButton")->IsInteractable());
}

TEST_F(BoxLotteryFlow, TheLineupDetailMarksTheCurrentBoxAndCountsOnlyItsCopies)
{
    OpenFromTheSideButton();
    game.Tap("lineupDetail.detailButton").Settle();
    ASSERT_EQ(game.TopView(), "TownLimitedGachaLineupDetail");
    // One request names the lottery, not a box, and its answer serves all the tabs.
    EXPECT_EQ(server.LastBody(LineupPath)["limited_gacha_id"].Int(), 1);
    EXPECT_TRUE(Visible("currentLineupIcons"));
    EXPECT_EQ(game.TextOf("pickupItemTitleAndLeftNum"), "Pickups: 3/3 left");
    EXPECT_EQ(game.TextOf("scroll[0].itemLeftNum"), "8/8");
    EXPECT_TRUE(game.Shows("Once every pickup is drawn, you may move on to the next box."));
    EXPECT_FALSE(Visible("Box 3")) << "only two boxes";

    game.Tap("Box 2");
    EXPECT_TRUE(Visible("pickupItemTitleOnlyObject"));
    EXPECT_FALSE(Visible("pickupItemTitleAndLeftNum"));
    // The box being drawn shows what is left of each prize, such as "8/8" above; the others show a
    // single number.
    EXPECT_EQ(game.TextOf("scroll[0].itemLeftNum"), "10") << "a box not being drawn shows what it holds full";
    EXPECT_FALSE(Visible("resetConditionText")) << "the last box is not replaced";
    SavePicture("TownLimitedGachaLineupDetailLastBox");
    // A second tap on the tab already chosen, which must not ask the server again.
    game.Tap("Box 2");
    EXPECT_EQ(server.Requests(LineupPath).size(), 1u);

    game.Tap("cautionButton").Settle();
    EXPECT_EQ(game.TopView(), "CommonDialog");
    EXPECT_TRUE(game.Shows("About the boxes"));
    // Twice: the first closes the caution, the second the lineup beneath it.
    game.Back().Settle();
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), Top);

    game.Tap("scroll[1].banner").Settle();
    game.Tap("lineupDetail.detailButton").Settle();
    // The star box has no final box, so its last tab stands for every later one as well.
    EXPECT_TRUE(game.Shows("Box 2 and on")) << "the last box of the star box repeats";
    EXPECT_FALSE(Visible("pickupItemRoot"));
    EXPECT_TRUE(game.Shows("When it is drawn empty, the next box takes its place."));
    SavePicture("TownLimitedGachaLineupDetailStarBox");
}

TEST_F(BoxLotteryFlow, MoreBoxesThanTabsShowThoseThatFit)
{
    server.EditDocument("shared/lottery/boxes", [](JsonValue& boxes) {
        JsonValue& lineups = boxes["boxes"].At(1)["lineups"];
        // Adds the boxes 3 to 7 to the two already there, which makes seven for five tabs.
        for (int count = 3; count <= 7; ++count) {
            // A copy, so that changing its count leaves the first lineup as it was.
            JsonValue lineup = lineups.At(0);
            lineup["count"] = count;
            lineups.Items().push_back(lineup);
        }
    });
    OpenFromTheSideButton();
    game.Tap("scroll[1].banner").Settle();
    {
        // Kept to its own block, so the error is expected only while the lineup opens. Its text
        // gives both numbers: all seven listed, and the five that fit.
        const ExpectedErrors tooMany("The box lottery 2 lists 7 lineups for 5 tabs");
        game.Tap("lineupDetail.detailButton").Settle();
    }
    EXPECT_TRUE(game.Shows("Box 5"));
    EXPECT_FALSE(game.Shows("Box 6"));
}

TEST_F(BoxLotteryFlow, TheHistoryIsAskedForAgainOnlyAfterADraw)
{
    OpenFromTheSideButton();
    game.Tap("History").Settle();
    ASSERT_EQ(game.TopView(), "TownLimitedGachaHistoryDialog");
    EXPECT_EQ(game.TextOf("storage"), "Draws: 0") << "the boxes are full: nothing was drawn yet";
    game.Back().Settle();
    // Opened a second time with nothing drawn between, so the kept answer has to serve.
    game.Tap("History").Settle();
    EXPECT_EQ(server.Requests(HistoryPath).size(), 1u);
    game.Back().Settle();

    // Two draws in one press, which the history lists as two lines.
    game.Tap("rightGachaButton").Tap("Draw");
    Reveal();
    CloseNotices("CommonGetMemoria");
    game.Tap("closeButton");
    game.Tap("History").Settle();
    // The draw made the kept history stale, so this opening has to ask once more.
    EXPECT_EQ(server.Requests(HistoryPath).size(), 2u);
    EXPECT_EQ(game.TextOf("storage"), "Draws: 2") << "one line a draw";
    EXPECT_EQ(game.TextOf("gridScroll[0].messageText"), "Festival Lucky Box");
    EXPECT_TRUE(game.TextOf("gridScroll[1].nameText").ends_with("×1"))
        << "a prize she held already is listed as drawn, not as the none of it that she kept: "
        << game.TextOf("gridScroll[1].nameText");
    // Reads the document afresh at each call, so a time worked out from the server's clock would
    // show itself as changed in the second reading.
    const auto drawnAt = [&] { return server.Document(HistoryPath)["histories"].At(0)["executed_at"].String(); };
    const std::string told = drawnAt();
    server.SetGameTime(server.GameTime().AddHours(2));
    EXPECT_EQ(drawnAt(), told) << "the moment of the draw, as the clock runs on";
}

TEST_F(BoxLotteryFlow, AFailedHistoryRequestTakesItsPopUpAway)
{
    // Emptied before the first opening, to show the message that stands in the place of the list.
    server.EditDocument(HistoryPath, [](JsonValue& history) { history["histories"] = JsonValue::Array{}; });
    OpenFromTheSideButton();
    game.Tap("History").Settle();
    EXPECT_TRUE(Visible("goEmptyMessage"));
    EXPECT_FALSE(Visible("gridScroll"));
    EXPECT_EQ(game.TextOf("storage"), "Draws: 0");
    SavePicture("TownLimitedGachaHistoryDialogEmpty");
    game.Back().Settle();

    // The day's first draw forgets the history, and asking for it again fails.
    game.Tap("leftGachaButton").Tap("Draw");
    Reveal();
    CloseNotices("CommonGetMemoria");
    game.Tap("closeButton");
    // Set only now, as it strikes the next request to this path, which has to be the one made by
    // the opening below.
    server.FailNext(HistoryPath, 400, "Orvel.Gacha.NotMeetConditionsError");
    game.Tap("History").Settle();
    game.Tap("primaryButton").Settle();
    EXPECT_NE(game.TopView(), "TownLimitedGachaHistoryDialog");
    // Not being on top would still be true of a dialog left standing under another view, so that
    // is asked as well.
    EXPECT_FALSE(game.Stands("TownLimitedGachaHistoryDialog"));
}

TEST_F(BoxLotteryFlow, AnEndedBoxWithAnotherOpenGoesBackToAFreshTop)
{
    OpenFromTheSideButton();
    // The term ends after the top has loaded its list, so the client still offers the box and
    // learns of the end only from the server's refusal of the draw.
    server.EditDocument("shared/lottery/boxes", [](JsonValue& boxes) { boxes["boxes"].At(0)["out_of_term"] = true; });
    game.Tap("leftGachaButton").Tap("Draw").Settle();
    EXPECT_EQ(game.TopView(), Top);
    // One for the first opening and one for the fresh top.
    EXPECT_EQ(server.Requests(BoxListPath).size(), 2u) << "the top asks for the list again";
    EXPECT_TRUE(game.Toasted("That lottery has ended."));
    EXPECT_EQ(game.TextOf("lineupDetail.leftCountText"), "Left: 3/3") << "the star box is left";
}

TEST_F(BoxLotteryFlow, AnEndedBoxWithNoneOpenShowsTheDialogThenGoesHome)
{
    // Edited before the start. With the last entry gone, the end of the first box leaves no other
    // open, whereas the test before this one still had the star box to go back to.
    server.EditDocument("shared/initialize/cards",
                        [](JsonValue& cards) { cards["limited_gacha_badge_infos"].Items().pop_back(); });
    OpenFromTheSideButton();
    // Again after the opening, so that the request for the lineup is the one that fails.
    server.EditDocument("shared/lottery/boxes", [](JsonValue& boxes) { boxes["boxes"].At(0)["out_of_term"] = true; });
    game.Tap("lineupDetail.detailButton").Settle();
    ASSERT_EQ(game.TopView(), "CommonDialog") << "the lineup hands its error back to the top";
    EXPECT_TRUE(game.Shows("This lottery has ended."));
    game.Tap("primaryButton").Settle();
    EXPECT_EQ(game.TopView(), "TownHome");
}

TEST_F(BoxLotteryFlow, AListWithNoBoxIsTheEndOfTheTermAndGoesHome)
{
    // Every box is ended before the game starts, but the side button is still there to be tapped:
    // the top learns that nothing is open only from the empty list.
    server.EditDocument("shared/lottery/boxes", [](JsonValue& boxes) {
        for (JsonValue& box : boxes["boxes"].Items())
            box["out_of_term"] = true;
    });
    game.StartInTown();
    {
        // Expected only while the top opens, since that is when the empty list is logged.
        const ExpectedErrors none("The server listed no box lottery");
        game.Tap("limitedGachaButton").Settle();
    }
    ASSERT_EQ(game.TopView(), "CommonDialog");
    game.Tap("primaryButton").Settle();
    EXPECT_EQ(game.TopView(), "TownHome");
}

} // namespace
} // namespace Orvel
