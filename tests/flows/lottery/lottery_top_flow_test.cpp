#include "base/text/format.h"
#include "base/text/text.h"
#include "common/arguments/mission_campaign_properties.h"
#include "common/notices/wallet_contents.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/hit_test.h"
#include "messages/town_broker.h"
#include "network/entities/player/home_entity.h"
#include "tests/flows/flow_samples.h"
#include "tests/flows/lottery/lottery_top_flow.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/top/gacha_background.h"
#include "town/menu/global_menu_layer.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

constexpr const char* SwitchingDetailPath = "/api/gacha/switching_gacha/detail";
constexpr const char* StepupDetailPath = "/api/gacha/stepup_gacha/detail";

TEST_F(LotteryTopFlow, TheFooterOpensTheFirstGroupAndEachGroupIsFetchedOnce)
{
    OpenFromTheFooter();
    EXPECT_EQ(server.Requests(GachaListPath).size(), 1u);
    game.Drag("sideMenu.scroll", {0, 900}).Settle();
    EXPECT_TRUE(game.FindOrNull("sideMenu.scroll[7]")) << "a banner for each of the eight groups";
    game.Drag("sideMenu.scroll", {0, -900}).Settle();
    EXPECT_EQ(game.TextOf("gachaNameText"), "Spotlight Audition");
    EXPECT_TRUE(game.Shows("Draw ×10"));
    EXPECT_TRUE(game.Shows("1,500"));
    SavePicture("LotteryTopSwitching");
    game.Tap("SSR").Settle();
    EXPECT_FALSE(game.FindOrNull("luckyBuffButton")) << "the SSR lineup has no lucky buff";
    game.Tap("LR").Settle();
    EXPECT_TRUE(game.Find("luckyBuffButton"));
    game.Tap("fragmentDetailButton").Settle();
    EXPECT_EQ(game.TopView(), "TownMemberSubUnitDetail") << "the featured member's detail";
    game.Back().Settle();
    game.Tap("exchangeButton").Settle();
    EXPECT_EQ(game.TopView(), "TownShopTop") << "the lottery's exchange";
    game.Back().Settle();
    EXPECT_TRUE(game.Shows("5 h 29 min left")) << "the time left of the lucky buff";

    game.Tap("sideMenu.scroll[1]").Settle();
    game.Tap("pickupSelectMemoria.closeButton").Settle();
    EXPECT_EQ(server.Requests(StepupDetailPath).size(), 1u);
    EXPECT_FALSE(game.FindOrNull("background.gachaEyecatchMovieBackgroundEffect")) << "Rin's name went with her movie";
    SavePicture("LotteryTopStepup");
    for (int time = 0; time < 2; ++time) {
        game.Tap("stepBonusButton").Settle();
        EXPECT_EQ(game.TopView(), "TownGachaStepBonusDialogLayer");
        game.Back().Settle();
    }
    EXPECT_EQ(server.Requests("/api/gacha/stepup_gacha/bonus").size(), 1u) << "the bonus table is kept";
    EXPECT_NE(game.TextOf("gachaNameText"), "Spotlight Audition");

    TapFirstBanner();
    EXPECT_EQ(server.Requests(SwitchingDetailPath).size(), 1u) << "the group's pages are kept";
    EXPECT_EQ(game.TextOf("gachaNameText"), "Spotlight Audition");

    game.Tap("sideMenu.scroll[2]").Settle();
    game.Tap("pickupSelectItem.scroll[0].button").Settle();
    EXPECT_EQ(game.TextOf("gachaNameText"), "Wardrobe Draw") << "a page without a name shows its kind's";
    EXPECT_EQ(game.TextOf("lottery.comment"), "10→30→60") << "the plays at which the tiers come";
    SavePicture("LotteryTopRankup");
    game.Tap("catalogButton").Settle();
    EXPECT_EQ(game.TopView(), "TownMemberCatalogDialog") << "the group's equipment set";
    game.Back().Settle();

    game.Back();
    EXPECT_EQ(game.TopView(), "TownHome");
}

// The menu's wallet, which comes out where the page's own strip of tickets and coins stands as the menu opens over a
// lottery, is not laid over that strip: it steps aside until the menu closes, on the Audition's pages and on the
// duplication lottery's alike.
TEST_F(LotteryTopFlow, TheMenusWalletIsNotLaidOverThePagesOwn)
{
    OpenFromTheFooter();
    struct Strip {
        Rect place;
        bool isSeen = false;
    };
    const auto wallets = [] {
        std::optional<Strip> page, menu;
        for (const Handle<WalletContents>& wallet : FindComponents<WalletContents>()) {
            const Handle<CanvasGroup> group = wallet->GetComponent<CanvasGroup>();
            const Strip strip{ScreenRect(*wallet->GetRectTransform()), !group || group->Alpha() > 0};
            if (wallet->GetComponentInParent<CommonGlobalMenuLayer>())
                menu = strip;
            else if (!wallet->GetComponentInParent<CommonWalletBar>())
                page = strip;
        }
        return std::pair(*page, *menu);
    };
    for (const int banner : {0, 3}) {
        SCOPED_TRACE(banner);
        game.Tap(fmt::format("sideMenu.scroll[{}]", banner)).Settle();
        game.Tap("menu").Settle();
        const auto [page, menu] = wallets();
        EXPECT_TRUE(!page.isSeen || !page.place.Overlaps(menu.place))
            << "the page's from " << page.place.x << " to " << page.place.x + page.place.width << ", the menu's from "
            << menu.place.x;
        SavePicture(fmt::format("LotteryTopUnderTheMenu{}", banner));
        game.Tap("menu").Settle();
        EXPECT_TRUE(wallets().first.isSeen) << "back once the menu is closed";
    }
}

TEST_F(LotteryTopFlow, WithNoGroupOpenTheTopSaysSoAndTheBackKeyLeaves)
{
    server.EditDocument(GachaListPath, [](JsonValue& list) { list["menu_groups"] = JsonValue::Parse("[]"); });
    OpenFromTheFooter();
    EXPECT_TRUE(game.Shows("No lottery is open now."));
    EXPECT_FALSE(game.FindOrNull("sideMenu.scroll[0]"));
    SavePicture("LotteryTopEmpty");
    game.Back();
    EXPECT_EQ(game.TopView(), "TownHome");
}

// Each lottery of the four kinds is called on its page by the name that its details open with, as its draws are kept
// in the history (the stand-in's case); the rank-up and the duplication pages, which carry no name, showed their kinds'
// words ("Rank-up lottery", "Duplication lottery") under banners and above details that named them otherwise.
TEST_F(LotteryTopFlow, EachPageIsCalledByTheNameItsDetailsGive)
{
    OpenFromTheFooter();
    for (int group = 0; group < 4; ++group) {
        game.Tap(fmt::format("sideMenu.scroll[{}]", group)).Settle();
        for (const char* choice : {"pickupSelectMemoria.closeButton", "pickupSelectItem.scroll[0].button"})
            if (game.FindOrNull(choice))
                game.Tap(choice).Settle();
        const std::string name = game.TextOf("gachaNameText");
        game.Tap("detailButton").Settle();
        ASSERT_EQ(game.TopView(), "CommonInformationComponent");
        EXPECT_TRUE(game.Shows(name)) << "the details of the page called " << name;
        game.Back().Settle();
    }
}

// The article view draws no title of its own: a help text carries its heading in its markup, as the details do.
TEST_F(LotteryTopFlow, TheLuckyTimeHelpOpensUnderItsHeading)
{
    OpenFromTheFooter();
    game.Tap("luckyBuffButton").Settle();
    ASSERT_EQ(game.TopView(), "CommonInformationComponent");
    const std::vector<std::string> texts = game.VisibleTexts();
    const auto body = std::ranges::find_if(
        texts, [](const std::string& text) { return ContainsText(text, "While lucky time runs"); });
    ASSERT_NE(body, texts.end()) << Join(texts, " / ");
    ASSERT_NE(body, texts.begin()) << "nothing above the text";
    EXPECT_TRUE(ContainsText(*std::prev(body), "Lucky time")) << "a heading above the text: " << Join(texts, " / ");
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop");
}

TEST_F(LotteryTopFlow, TheDetailDialogFetchesItsTextsOnceAndTheHistoryIsAskedAgainAfterADraw)
{
    OpenFromTheFooter();
    game.Tap("detailButton").Settle();
    EXPECT_EQ(game.TopView(), "CommonInformationComponent");
    EXPECT_TRUE(game.Shows("About"));
    EXPECT_TRUE(game.Shows("Rates"));
    SavePicture("LotteryDetailDialog");
    game.Back().Settle();
    game.Tap("detailButton").Settle();
    EXPECT_EQ(server.Requests("/api/announcement/get_text").size(), 1u) << "the texts are kept";
    EXPECT_EQ(server.Requests("/api/gacha/switching_gacha/rate").size(), 1u);
    game.Back().Settle();

    game.Tap("historyButton").Settle();
    EXPECT_EQ(game.TopView(), "TownGachaHistoryDialog");
    SavePicture("LotteryHistory");
    // A card drawn whole tells its name, what it says and whether it is held, as any other prize does.
    game.Tap("gridScroll[2].thumbnail").Settle();
    EXPECT_TRUE(game.Shows("Calm against every upset!"));
    game.Back().Settle();
    EXPECT_FALSE(game.Shows("Calm against every upset!")) << "the back key closes the balloon first";
    game.Back().Settle();
    game.Tap("historyButton").Settle();
    EXPECT_EQ(server.Requests("/api/gacha/history").size(), 1u) << "the history is kept";
    game.Back().Settle();

    game.Tap("Free").Settle();
    game.Until([&] { return game.FindOrNull("coinBackClose") != nullptr; }, "the lineup's coins counted back");
    game.Tap("coinBackClose").Settle();
    game.Tap("luckyChanceScreenButton").Settle();
    game.Tap("closeButton").Settle();
    game.Tap("historyButton").Settle();
    EXPECT_EQ(server.Requests("/api/gacha/history").size(), 2u) << "a draw makes it stale";
    EXPECT_TRUE(game.Shows("Spotlight Audition")) << "the new draw heads the list";
}

TEST_F(LotteryTopFlow, TheFeaturedMembersPiecesAreThoseThatHerHistoryDrew)
{
    OpenFromTheFooter();
    game.Tap("historyButton").Settle();
    EXPECT_TRUE(game.Shows("[Midnight Blade] Rin Amagase Piece ×10"));
    game.Back().Settle();
    EXPECT_TRUE(game.Shows("10 / 120")) << "the pieces held of the look that the page features";
}

TEST_F(LotteryTopFlow, TheButtonCountsDownToTheNextFreeDrawAndThePageReloadsOnTime)
{
    server.EditDocument("shared/lottery/payment_units", [](JsonValue& units) {
        units.At(0)["freeplay_info"] = JsonValue::Parse(R"({"remaining_count": 0, "next_playable_at": "$now+5s"})");
    });
    // A page with a play limit shows the plays left in place of the countdown.
    server.EditDocument("shared/lottery/switching",
                        [](JsonValue& page) { page["play_limit_info"]["is_limited"] = false; });
    OpenFromTheFooter();
    EXPECT_TRUE(game.Shows("Free in 00:00:0")) << game.TextOf("commentText");
    EXPECT_EQ(server.Requests(SwitchingDetailPath).size(), 1u);
    ServerDateTime::SetResponseDateTime(ServerDateTime::Now().AddSeconds(6));
    game.Settle();
    EXPECT_EQ(server.Requests(SwitchingDetailPath).size(), 2u) << "the page is fetched again when the time comes";
}

TEST_F(LotteryTopFlow, TheTutorialsGroupGoesOnceItsTicketIsUsedUpAndItsJumpNeedsTheTicket)
{
    OpenFromTheFooter();
    std::vector<bool> answers;
    TownBroker::Current()->Receive<Lottery::SuccessScrollSideMenuMessage>().Subscribe(
        Forever, [&](const Lottery::SuccessScrollSideMenuMessage& answer) { answers.push_back(answer.Succeed); });
    game.Tap("sideMenu.scroll[2]").Settle();
    TownBroker::Current()->Publish(Lottery::ScrollSideMenuMessage{1});
    game.Settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(game.TextOf("gachaNameText"), "Spotlight Audition") << "the tutorial's group is shown";
}

TEST_F(LotteryTopFlow, WithBothLotteryTutorialsOverTheTutorialsGroupGoesWithItsLastTicket)
{
    server.EditDocument("shared/initialize/player", [](JsonValue& player) {
        player["player_tutorial_ids"].Items().push_back(24);
        player["player_tutorial_ids"].Items().push_back(25);
    });
    server.EditDocument("shared/player_items", [](JsonValue& items) {
        for (JsonValue& item : items.Items())
            if (item["item_id"].Int() == 10)
                item["quantity"] = 0;
    });
    OpenFromTheFooter();
    EXPECT_FALSE(game.FindOrNull("sideMenu.scroll[7]")) << "seven groups are left";
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria")) << "the first group left is shown, its memoria asked first";
    game.Tap("pickupSelectMemoria.closeButton").Settle();
    EXPECT_TRUE(game.Shows("Memoria Step-Up"));
    std::vector<bool> answers;
    TownBroker::Current()->Receive<Lottery::SuccessScrollSideMenuMessage>().Subscribe(
        Forever, [&](const Lottery::SuccessScrollSideMenuMessage& answer) { answers.push_back(answer.Succeed); });
    TownBroker::Current()->Publish(Lottery::ScrollSideMenuMessage{1});
    game.Settle();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// Steps queued by a tap whose fetch failed are dropped by the next tap, which asks again for what it lacks.
TEST_F(LotteryTopFlow, AFailedFetchLeavesNothingBehind)
{
    OpenFromTheFooter();
    // An error that the server's table answers with a toast ends the request.
    server.FailNext("/api/announcement/get_text", 400, "Orvel.Player.SameNameError");
    game.Tap("detailButton").Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    game.Until([] { return !IsShowingToast(); }, "the toast to go");

    game.Tap("detailButton").Settle();
    EXPECT_EQ(server.Requests("/api/announcement/get_text").size(), 2u) << "the text is asked for again";
    EXPECT_EQ(game.TopView(), "CommonInformationComponent");
    EXPECT_TRUE(game.Shows("Each draw may bring the featured member's pieces."));
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop") << "one dialog was opened";

    // The history's pop-up goes with its failed request rather than stay up hidden.
    server.FailNext("/api/gacha/history", 400, "Orvel.Player.SameNameError");
    game.Tap("historyButton").Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), "TownHome") << "the back key reaches the top again";
}

// Another lottery's page comes in, the draw buttons rising and fading in; the same page laid out again stays still.
TEST_F(LotteryTopFlow, APageNewlyShownComesInAndOneLaidOutAgainStaysStill)
{
    OpenFromTheFooter();
    const auto buttons = game.Find("buttonGroup");
    const auto group = buttons->GetComponent<CanvasGroup>();
    const auto rect = buttons->GetComponent<RectTransform>();
    const float restY = rect->AnchoredPosition().y;

    // A press and a release on the fourth banner, without the settling that a whole tap waits for.
    game.Press(game.PointOn("sideMenu.scroll[3]")).Release();
    game.Until([&] { return group->Alpha() < 1; }, "the page coming in", 2);
    EXPECT_LT(rect->AnchoredPosition().y, restY) << "from below";
    game.Settle();
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, restY);

    game.Tap("historyButton").Settle();
    ASSERT_EQ(game.TopView(), "TownGachaHistoryDialog");
    game.Back();
    for (int frame = 0; frame < 30; ++frame) {
        game.Step();
        ASSERT_EQ(group->Alpha(), 1) << "laid out again, at frame " << frame;
    }

    // A draw started while a page is still coming in puts the page at its rest as it hands over.
    game.Drag("sideMenu.scroll", {0, -900});
    game.Press(game.PointOn("sideMenu.scroll[0]")).Release();
    game.Until([&] { return group->Alpha() > 0.2f && group->Alpha() < 0.6f; }, "the first page coming in", 2);
    std::optional<float> alphaAtHandOver;
    TownBroker::Current()->Receive<Lottery::ShowGachaResultMessage>().Subscribe(
        Forever, [&](const Lottery::ShowGachaResultMessage&) { alphaAtHandOver = group->Alpha(); });
    game.Tap("buttonGroup.leftGachaButton");
    game.Until([&] { return alphaAtHandOver.has_value(); }, "the free draw handed over", 5);
    EXPECT_EQ(*alphaAtHandOver, 1);
}

TEST_F(LotteryTopFlow, ThePickupsDisplaysTakeTurnsBehindThePageAndATouchHoldsThem)
{
    OpenFromTheFooter();
    const auto background = game.Find<Lottery::GachaBackground>("background");
    // Rin's lineup lists her movie, a picture and a 3D stage, which this client does not show.
    EXPECT_TRUE(background->IsChangeBackground());
    EXPECT_EQ(background->LoadedMovieId(), "2052");
    EXPECT_TRUE(game.FindOrNull("background.gachaEyecatchMovieBackgroundEffect")) << "her name over her movie";
    game.Tap("background.leftButton").Settle();
    EXPECT_EQ(background->DisplayIndex(), 1);
    EXPECT_EQ(background->LoadedImagePath(), "Lottery/Pickups/2.jpg");
    EXPECT_TRUE(background->IsImageShown());
    EXPECT_FALSE(game.FindOrNull("background.gachaEyecatchMovieBackgroundEffect"));
    SavePicture("LotteryTopBackgroundPicture");
    game.Tap("background.leftButton").Settle();
    EXPECT_EQ(background->DisplayIndex(), 0) << "the arrows go round";
    EXPECT_FALSE(background->IsImageShown()) << "the movie, started again, hides the picture";

    // A picture gives way at the first tick of the turn; a finger on the screen holds it.
    game.Tap("background.rightButton").Settle();
    ASSERT_EQ(background->DisplayIndex(), 1);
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
    game.Tap("SSR").Settle();
    EXPECT_FALSE(background->IsChangeBackground());
    EXPECT_FALSE(game.FindOrNull("background.leftButton"));
    EXPECT_FALSE(background->IsRotating());
}

// A press that outlasts its page, as a click sent straight to the button may: the next page hides the button with the
// old page's price, and it draws nothing.
TEST_F(LotteryTopFlow, ADrawButtonThatTheNextPageHidesDrawsNothing)
{
    OpenFromTheFooter();
    game.Drag("sideMenu.scroll", {0, 900}).Settle();
    game.Tap("sideMenu.scroll[6]").Settle();
    const auto standard = game.Find<CommonPushButton>("equipmentSetButtonGroup.leftStandardGachaButton");
    standard->OnClickDown().Invoke();
    game.Tap("sideMenu.scroll[5]").Settle();
    ASSERT_EQ(game.TextOf("gachaNameText"), "Memory Lane");
    ASSERT_FALSE(standard->IsActiveInHierarchy());

    standard->OnClickUp().Invoke();
    game.Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    EXPECT_TRUE(server.Requests("/api/gacha/switching_gacha/execute").empty());
}

// An equipment set's page that comes back from an unload is the first page of a new top, whose single button group
// has shown no lottery: a coupon chosen there reprices the tiers' buttons and touches no other.
TEST_F(LotteryTopFlow, ACouponChosenOnAnEquipmentSetComingBackFromAnUnloadRepricesItsTiers)
{
    server.EditDocument("shared/lottery/payment_units_equipment_advanced",
                        [](JsonValue& payments) { payments.At(1)["redeeming_items"].At(0)["is_discount"] = true; });
    OpenFromTheFooter();
    game.Drag("sideMenu.scroll", {0, 900}).Settle();
    game.Tap("sideMenu.scroll[6]").Settle();
    ASSERT_TRUE(game.Find("equipmentSetButtonGroup"));
    UnloadUnderOtherScreens();
    ASSERT_TRUE(game.Find("equipmentSetButtonGroup")) << "the set's page comes back";

    game.Tap("Coupons").Settle();
    ASSERT_EQ(game.TopView(), "TownGachaCouponDialog");
    game.Tap("discountCouponCell.useButton").Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    EXPECT_TRUE(game.Shows("In use"));
    EXPECT_EQ(game.TextOf("equipmentSetButtonGroup.rightAdvancedGachaButton.quantityText"), "2,009")
        << "33% off 3,000, truncated";
    EXPECT_EQ(game.TextOf("equipmentSetButtonGroup.leftAdvancedGachaButton.quantityText"), "300") << "takes none";
    EXPECT_FALSE(game.FindOrNull("buttonGroup"));
}

// The duplication page draws the picture that its detail names behind its draw, as every other page does, where its
// body stood empty and white.
TEST_F(LotteryTopFlow, TheDuplicationPageShowsThePictureOfItsDetail)
{
    OpenFromTheFooter();
    game.Tap("sideMenu.scroll[3]").Settle();
    ASSERT_EQ(game.TextOf("gachaNameText"), "Treasure Draw");
    const auto background = game.Find<Lottery::GachaBackground>("background");
    EXPECT_EQ(background->LoadedImagePath(), "Lottery/Pickups/4.jpg");
    EXPECT_TRUE(background->IsImageShown());
    SavePicture("LotteryTopDuplication");
}

// A click sent straight to a draw button, as random play sends it, while the list has gone on to a group whose page is
// still being fetched: the buttons show the old page's prices, which the group chosen does not sell, and the press
// draws nothing, neither the old page nor the new one, and asks nothing.
TEST_F(LotteryTopFlow, ADrawButtonOfThePageThatTheListHasLeftDrawsNothing)
{
    OpenFromTheFooter();
    const auto paid = game.Find<CommonPushButton>("buttonGroup.rightGachaButton");
    server.HoldNext("/api/gacha/duplication_gacha/detail");
    game.Tap("sideMenu.scroll[3]");
    ASSERT_EQ(server.HeldCount(), 1);
    ASSERT_EQ(game.TextOf("gachaNameText"), "Spotlight Audition") << "the old page stays while the new one comes";

    paid->OnClickUp().Invoke();
    game.Settle();
    server.Release();
    game.Settle();
    ASSERT_EQ(game.TopView(), "TownGachaTop") << "no confirmation of the old page's price";
    EXPECT_NE(game.TextOf("gachaNameText"), "Spotlight Audition") << "the new group's page is shown";
    EXPECT_TRUE(server.Requests("/api/gacha/*/execute").empty());

    // The new page's own button draws as ever.
    game.Find<CommonPushButton>("buttonGroup.rightGachaButton")->OnClickUp().Invoke();
    game.Settle();
    EXPECT_EQ(game.TopView(), "CommonConsumptionConfirmDialog");
}

TEST_F(LotteryTopFlow, TheGrowUpButtonLeadsToTheCampaignOfTheChosenMembersSubUnit)
{
    server.EditDocument("shared/home/shop", [](JsonValue& home) {
        home["unit_campaign_badge_info"]["achieved_schedule_ids"] = JsonValue::Array{2};
    });
    OpenFromTheFooter();
    EXPECT_FALSE(game.FindOrNull("growUpButton")) << "Rin has no campaign";
    game.Tap("SSR").Settle();
    ASSERT_TRUE(game.FindOrNull("growUpButton")) << "Aoi's sub unit has one";
    EXPECT_TRUE(game.FindOrNull("growUpBadge")) << "its rewards are waiting";
    SavePicture("LotteryTopGrowUp");
    game.Tap("growUpButton").Settle();
    ASSERT_EQ(game.TopView(), "TownMissionUnitCampaign");
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<TownMissionUnitCampaignProperties>()->ScheduleId(), 2);
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    game.Tap("LR").Settle();
    EXPECT_FALSE(game.FindOrNull("growUpButton")) << "back to Rin, the button goes with Aoi";
    game.Tap("SSR").Settle();

    // Once the campaigns are over, the button says so and stays.
    server.EditDocument("shared/home/shop",
                        [](JsonValue& home) { home["unit_campaign_badge_info"]["is_open_unit_campaign"] = false; });
    EntityRepository::Get<HomeEntity>()->UnitCampaignBadgeInfo->is_open_unit_campaign = false;
    game.Tap("growUpButton").Settle();
    EXPECT_TRUE(game.Toasted("These missions have ended."));
    EXPECT_EQ(game.TopView(), "TownGachaTop");
}

// The campaign's lottery button goes back to the top below it, which turns to the campaign's own group.
TEST_F(LotteryTopFlow, TheCampaignsLotteryButtonTurnsTheTopBelowToItsGroup)
{
    server.EditDocument("shared/missions/unit_campaigns",
                        [](JsonValue& document) { document["campaigns"].At(1)["gacha_menu_group_id"] = 2; });
    OpenFromTheFooter();
    game.Tap("SSR").Settle();
    game.Tap("growUpButton").UntilView(ViewNames::TownMissionUnitCampaign);
    const size_t stepUpDetails = server.Requests(StepupDetailPath).size();
    game.Tap("gachaButton").UntilView(ViewNames::TownGachaTop).Settle();
    EXPECT_EQ(std::ranges::count(game.Stack(), std::string(ViewNames::TownGachaTop)), 1);
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<Lottery::TownGachaTopProperties>()->MenuId(), 2);
    EXPECT_GT(server.Requests(StepupDetailPath).size(), stepUpDetails) << "the step-up group's lotteries";

    // Closed by the back key, the campaign leaves the top on the group it was opened from.
    game.Tap("pickupSelectMemoria.closeButton").Settle();
    game.Drag("sideMenu.scroll", {0, -900}).Settle();
    game.Tap("sideMenu.scroll[0]").Settle();
    game.Tap("SSR").Settle();
    game.Tap("growUpButton").UntilView(ViewNames::TownMissionUnitCampaign);
    game.Back().UntilView(ViewNames::TownGachaTop).Settle();
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<Lottery::TownGachaTopProperties>()->MenuId(), 1);
}

} // namespace
} // namespace Orvel
