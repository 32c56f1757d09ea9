#include "base/containers/collections.h"
#include "common/arguments/special_member_shop_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/input/input.h"
#include "engine/movie/movie_file.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture_pool.h"
#include "engine/scene/engine.h"
#include "engine/storage/stored_settings_json.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/events/gacha_labels.h"
#include "masterdata/item_rules.h"
#include "masterdata/resource_paths.h"
#include "messages/town_broker.h"
#include "network/entities/player/item_possession.h"
#include "sound/sound_manager.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/lottery/gacha_fragment_complete_properties.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/gacha_skip_keys.h"
#include "town/lottery/result/gacha_result_icon.h"
#include "town/lottery/widgets/gacha_lucky_buff_button.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/overlays/overlay_objects.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

constexpr const char* SwitchingExecutePath = "/api/gacha/switching_gacha/execute";

class LotteryFlow : public GameFlow {
public:
    void OpenFromTheFooter()
    {
        game.StartInTown();
        game.Tap("gacha").Settle();
        ASSERT_EQ(game.TopView(), "TownGachaTop");
    }

    JsonValue LastDraw() { return JsonValue::Parse(server.LastRequest(SwitchingExecutePath).body); }
    bool ShowsResultPanel() { return game.FindOrNull("resultRoot") != nullptr; }
    bool ShowsCoinBack() { return game.FindOrNull("coinBackClose") != nullptr; }
    bool ShowsLuckyChance() { return game.FindOrNull("luckyChanceScreenButton") != nullptr; }
    /// Whether the result's lucky pill is up, also while a dialog covers the result (and shows it, blurred, behind).
    static bool ResultShowsALuckyPill()
    {
        return Any(FindComponents<Lottery::GachaLuckyBuffButton>(Inactive::Include), [](const auto& pill) {
            const Handle<Transform> column = pill->GetTransform()->Parent();
            return column->ObjectName() == "closeButtonRoot" && column->GetObject()->IsActiveSelf() &&
                   pill->GetObject()->IsActiveSelf();
        });
    }
    /// Its timeline holds at the end, with the coins counted.
    GameDriver& UntilCoinBackPlayed()
    {
        const auto timeline = game.Find<TimelineDirector>("coinBackTimeline");
        return game.Until([&] { return timeline->Time() >= timeline->Duration(); }, "the coin-back's timeline");
    }
    /// Until the panel is up, past the notices that follow the reveal: the bonus, the coin-back (by the back key), the
    /// lucky chance.
    void UntilResult(std::string_view what)
    {
        game.Until([&] { return ShowsResultPanel() || game.TopView() == "CommonGetRewardDialog"; }, what).Settle();
        for (int step = 0; step < 8; ++step) {
            if (game.TopView() == "CommonGetRewardDialog")
                game.Back().Settle();
            else if (ShowsCoinBack())
                UntilCoinBackPlayed().Back().Settle(); // the back key closes it as its button does
            else if (ShowsLuckyChance())
                game.Tap("luckyChanceScreenButton").Settle();
            else
                break;
        }
        ASSERT_TRUE(ShowsResultPanel());
    }
    void CloseCoinBack()
    {
        game.Until([&] { return ShowsCoinBack(); }, "the coin-back");
        UntilCoinBackPlayed();
        game.Tap("coinBackClose").Settle();
        ASSERT_FALSE(ShowsCoinBack());
    }
    int64_t CommonCoins() { return server.Document("shared/coin")["common_coin"].Long(); }
    /// From the top, a paid draw whose reveal has begun, the camera that its effect announced in `effectCamera`.
    void StartPaidReveal()
    {
        server.EditDocument("shared/lottery/switching",
                            [](JsonValue& page) { page["play_limit_info"]["remaining_play_count"] = 60; });
        OpenFromTheFooter();
        TownBroker::Current()->Receive<Lottery::RenderingGachaResultFxMessage>().Subscribe(
            Forever,
            [this](const Lottery::RenderingGachaResultFxMessage& message) { effectCamera = message.EffectCamera; });
        game.Tap("1,500");
        TapAtOnce("Draw");
        game.Until([&] { return game.FindOrNull("rawImage") && game.FindOrNull("gachaResultTimeline"); }, "the reveal")
            .Step(2);
    }
    /// A press whose outcome is read at its moment: the settle after a tap may outlast a part of the reveal, or all of
    /// it.
    void TapAtOnce(std::string_view button) { game.Press(game.PointOn(button)).Release(); }

    Handle<Camera> effectCamera;
};

TEST_F(LotteryFlow, AFreeDrawGoesStraightToThePanelAndClosingShowsTheTopAgain)
{
    OpenFromTheFooter();
    EXPECT_TRUE(game.FindOrNull("screenBackdrop")) << "the page's member movie sent the view's own back";
    game.Tap("Free").Settle();
    ASSERT_EQ(server.Requests(SwitchingExecutePath).size(), 1u) << "a free draw asks nothing";
    const JsonValue sent = LastDraw();
    EXPECT_EQ(sent["is_freeplay"], true);
    EXPECT_EQ(sent["payment_unit_id"].Int(), 1);
    EXPECT_GT(sent["lineup_id"].Int(), 0);

    UntilResult("the result panel");
    EXPECT_FALSE(game.FindOrNull("skipButton")) << "the staging of a free draw is skipped";
    EXPECT_FALSE(game.Shows("Spotlight Audition")) << "the top is hidden under the result";
    EXPECT_FALSE(game.FindOrNull("screenBackdrop")) << "the page's backdrop goes with it: it would cover the result";
    SavePicture("LotteryResultFree");
    // One reward, in one slot, which the grid puts in its middle.
    const auto slots = game.Find("iconGrid")->GetTransform()->Children();
    EXPECT_EQ(std::ranges::count_if(slots, [](const auto& slot) { return slot->IsActiveSelf(); }), 1);
    EXPECT_EQ(std::ssize(slots.front()->Children()), 1) << "the reward's icon, once";
    EXPECT_NEAR(ScreenRect(*slots.front()->GetRectTransform()).Center().x,
                ScreenRect(*game.Find("iconGrid")->GetRectTransform()).Center().x, 1);

    game.Tap("closeButton").Settle();
    EXPECT_FALSE(ShowsResultPanel());
    EXPECT_EQ(server.Requests(GachaListPath).size(), 2u) << "the top fetches its list again";
    EXPECT_TRUE(game.Shows("Spotlight Audition"));
    EXPECT_TRUE(game.FindOrNull("screenBackdrop")) << "and its backdrop with it";
    EXPECT_FALSE(game.Shows("Free")) << "the free draw is spent";
    game.Back();
    EXPECT_EQ(game.TopView(), "TownHome");
}

// Once the panel stands with its notices told, the back key closes it as its button does, and then leaves the lottery.
TEST_F(LotteryFlow, BehindHerMovieTheViewsOwnStaysOffOnceADialogCloses)
{
    OpenFromTheFooter();
    game.Advance(1);
    ASSERT_TRUE(game.FindOrNull("screenBackdrop"));
    EXPECT_EQ(MovieFile::OpenCount(), 1) << "her movie alone";

    game.Tap("History").Settle();
    ASSERT_NE(game.TopView(), ViewNames::TownGachaTop);
    EXPECT_EQ(MovieFile::OpenCount(), 0) << "under the dialog it holds no decoder";
    game.Back();
    game.Advance(1);
    EXPECT_EQ(game.TopView(), ViewNames::TownGachaTop);
    EXPECT_TRUE(game.FindOrNull("screenBackdrop")) << "her movie plays on";
    EXPECT_EQ(MovieFile::OpenCount(), 1) << "the view's own, which the backdrop covers, is not played again";
}

TEST_F(LotteryFlow, TheBackKeyClosesTheResultPanelAndThenTheLottery)
{
    OpenFromTheFooter();
    game.Tap("Free").Settle();
    UntilResult("the result panel");

    game.Back().Settle();
    EXPECT_FALSE(ShowsResultPanel()) << "the back key left the panel standing";
    EXPECT_TRUE(game.Shows("Spotlight Audition"));
    EXPECT_EQ(game.TopView(), "TownGachaTop");

    game.Back();
    EXPECT_EQ(game.TopView(), "TownHome");
}

// The page's draws of the day spent, its free draw of the day goes with them: the banner, the button and the home's
// badge no longer offer a draw that would be refused.
TEST_F(LotteryFlow, TheDaysDrawsSpentTakeItsFreeDrawWithThem)
{
    server.EditDocument("shared/lottery/switching",
                        [](JsonValue& page) { page["play_limit_info"]["remaining_play_count"] = 10; });
    OpenFromTheFooter();
    ASSERT_EQ(std::ranges::count(game.VisibleTexts(), "Free"), 2) << "the banner's badge and the button";
    game.Tap("1,500").Settle();
    game.Tap("Draw").Settle();
    UntilResult("the ×10 draw that spends the day's draws");
    game.Tap("closeButton").Settle();

    EXPECT_FALSE(game.Shows("Free")) << "neither the banner nor the button";
    EXPECT_TRUE(game.Shows("0 left today"));
    EXPECT_EQ(server.Document("shared/lottery/payment_units").At(0)["freeplay_info"]["remaining_count"].Int(), 0);
    game.Back().UntilView(ViewNames::TownHome);
    EXPECT_FALSE(server.Document("shared/home/cards")["gacha"]["has_free_playable"].Bool());
}

TEST_F(LotteryFlow, APaidDrawIsConfirmedRevealedAndSkippedByTheBackKey)
{
    OpenFromTheFooter();
    const int64_t coinsBefore = CommonCoins();
    game.Tap("1,500").Settle();
    ASSERT_TRUE(game.Shows("Draw the lottery"));
    EXPECT_TRUE(game.Shows("What you draw is shown in the lottery's rates."));
    game.Tap("Cancel").Settle();
    EXPECT_TRUE(server.Requests(SwitchingExecutePath).empty()) << "cancel sends nothing";

    game.Tap("1,500").Settle();
    SavePicture("LotteryConfirm");
    game.Tap("Draw").Settle();
    ASSERT_EQ(server.Requests(SwitchingExecutePath).size(), 1u);
    const JsonValue sent = LastDraw();
    EXPECT_EQ(sent["is_freeplay"], false);
    EXPECT_EQ(sent["payment_unit_id"].Int(), 2);
    EXPECT_EQ(sent["payment_item_info"]["item_quantity"].Int(), 1500);

    game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the reveal").Advance(0.1); // its first moment
    SavePicture("LotteryReveal");
    EXPECT_FALSE(ShowsResultPanel());
    game.Back().Settle();
    // The ten draws' points opened the chest's 30-point step: its reward is the first of the draw's bonuses shown.
    ASSERT_EQ(game.TopView(), "CommonGetRewardDialog") << "the back key skipped, it did not leave";
    EXPECT_TRUE(game.Shows("Rainbow Piece")) << "the chest's reward";
    SavePicture("LotteryChestReward");
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop");

    // The lineup's bonus is common coins, which are counted back, with no bonus list of their own, under the name that
    // the bonus list gives them; the result waits for the effect to be closed.
    game.Until([&] { return ShowsCoinBack(); }, "the coin-back after skipping");
    EXPECT_FALSE(game.Shows("Bonus of this draw")) << "the common coins are the coin-back's";
    UntilCoinBackPlayed();
    EXPECT_EQ(game.TextOf("coinBackCount"), "+50 Bonus Coins");
    EXPECT_EQ(game.Find<UITextureLoader>("coinBackCoinIcon")->CurrentCallPath(),
              ResourcePaths::Format(PathType::ItemMiniThumbnail, ToThumbnailId(ItemType::common_coin, 0)))
        << "the coins' own picture";
    EXPECT_FALSE(game.Shows("Not running now")) << "the lucky time runs: the button waits for the lucky chance";
    SavePicture("LotteryCoinBack");
    EXPECT_EQ(CommonCoins(), coinsBefore + 50) << "the stand-in credited the coin-back";
    game.Tap("coinBackClose").Settle();
    EXPECT_FALSE(ShowsCoinBack());
    ASSERT_TRUE(ShowsLuckyChance()) << "the page was drawn under the lucky buff";
    game.Tap("luckyChanceScreenButton").Settle();
    SavePicture("LotteryResultPaid");
    {
        // Another draw or the bonus shows the loading mark in its corner: it leaves the result's buttons free.
        const auto overlay = ComponentLocator::Get<CommonOverlayObjects>();
        overlay->ShowIndicatorOnly();
        game.Advance(0.5);
        const Rect loading = ScreenRect(*game.Find("loadingUI")->GetRectTransform());
        for (const char* button : {"closeButton", "bonusConfirmButton", "couponButton", "luckyBuffButton"})
            EXPECT_FALSE(loading.Overlaps(ScreenRect(*game.Find(button)->GetRectTransform()))) << button;
        overlay->HideIndicatorOnly(true);
        game.Advance(0.5);
    }
    game.Tap("bonusConfirmButton").Settle();
    EXPECT_EQ(game.TopView(), "CommonGetRewardDialog") << "every bonus, coins too";
    EXPECT_TRUE(game.Shows("Bonus Coins"));
    EXPECT_TRUE(game.Shows("Rainbow Piece")) << "and the chest's";
    SavePicture("LotteryBonusAll");
    game.Back().Settle();
}

// The chest counts the points since its last reward towards the stretch up to the next: a ×10 draw of two points each
// from 12 passes the 30-point step, which is given, listed in the history as the chest's, and leaves 2 of the 30 up to
// the 60-point step.
TEST_F(LotteryFlow, ADrawThatPassesAChestStepGivesItAndTheGaugeStartsTheNextStretch)
{
    OpenFromTheFooter();
    EXPECT_TRUE(game.Shows("2 / 20 pt")) << "12 points, 10 of them the received step's, of the stretch up to 30";
    game.Tap("1,500").Settle();
    game.Tap("Draw").Settle();
    UntilResult("the ×10 draw");

    EXPECT_TRUE(game.Shows("2 / 30 pt"));
    // The gauge and the chest's steps read as one state: the stretch from the received 30-point step, beside the 32
    // points in all and the steps' totals.
    EXPECT_TRUE(game.Shows("Chest: toward this reward"));
    game.Tap("pointRewardButton").UntilView("TownGachaPointRewardDialog").Settle();
    EXPECT_TRUE(game.Shows("Points in all: 32"));
    EXPECT_TRUE(game.Shows("30 pt") && game.Shows("60 pt"));
    game.Back().Settle();
    const JsonValue chest = server.Document("shared/lottery/chest");
    EXPECT_EQ(chest["current_point"].Int(), 32);
    EXPECT_TRUE(chest["steps"].At(1)["is_received"].Bool());
    EXPECT_FALSE(chest["steps"].At(2)["is_received"].Bool());
    const JsonValue histories = server.Document("/api/gacha/history")["histories"];
    EXPECT_EQ(histories.At(0)["appearance_source_type"].Int(), ToInt(GachaAppearanceSourceType::bonus))
        << "the lineup's bonus, given last";
    const JsonValue head = histories.At(1);
    EXPECT_EQ(head["appearance_source_type"].Int(), ToInt(GachaAppearanceSourceType::treasure_chest));
    EXPECT_EQ(head["item_entity"].ToJson(), chest["steps"].At(1)["reward_list"].At(0).ToJson());
}

// The reveal is drawn through the camera that its effect announces, into a texture of the screen's size that lasts
// while the reveal plays; a tap skips one part of it, and a draw again starts at the rewards, past the reveal.
TEST_F(LotteryFlow, TheRevealIsDrawnThroughTheEffectCameraAndATapSkipsOnePartOfIt)
{
    StartPaidReveal();
    const Handle<Camera>& camera = effectCamera;

    const auto timeline = game.Find<TimelineDirector>("gachaResultTimeline");
    const auto image = game.Find<RawImage>("rawImage");
    ASSERT_TRUE(camera) << "the effect said which camera draws it";
    const Ref<Texture> texture = image->GetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(camera->targetTexture, texture);
    EXPECT_EQ(texture->Width(), 1920);
    EXPECT_EQ(texture->Height(), 1080);
    EXPECT_FALSE(game.Shows("Spotlight Audition")) << "the timeline's cue hid the top";

    // Each tap jumps to the end of the part that plays: the burst (which takes taps from 0.1 s), then the flash, then
    // the rewards.
    for (const auto [start, end] : {std::pair{0.1, 1.8}, std::pair{1.8, 3.4}}) {
        game.Until([&] { return timeline->Time() > start; }, "a part that takes taps");
        ASSERT_LT(timeline->Time(), end - 0.6);
        TapAtOnce("skipScreenButton");
        game.Step(2); // the jump is taken at the timeline's next update
        EXPECT_GE(timeline->Time(), end);
        EXPECT_LT(timeline->Time(), end + 0.6) << "a tap takes less than that";
        EXPECT_FALSE(ShowsResultPanel());
    }
    game.Until([] { return ComponentLocator::Get<SoundManager>()->IsSEPlaying(2); },
               "the count of the rewards, on its channel", 5);
    game.Tap("skipScreenButton");
    SavePicture("LotteryRevealIcons");
    UntilResult("the first result");
    EXPECT_EQ(timeline->Time(), timeline->Duration()) << "it stands at its end under the panel";
    EXPECT_FALSE(image->GetTexture()) << "the reveal has faded out: its texture went back";
    EXPECT_FALSE(camera->targetTexture) << "and the camera no longer draws into it";
    EXPECT_FALSE(camera->IsEnabled()) << "a camera with no texture would draw on the screen";

    game.Tap("1,500");
    TapAtOnce("Draw");
    game.Until([&] { return timeline->Time() < timeline->Duration(); }, "the rewards again");
    EXPECT_FALSE(ShowsResultPanel()) << "the panel goes while the rewards are shown again";
    EXPECT_GE(timeline->Time(), 3.4) << "from the rewards";
    EXPECT_LT(timeline->Time(), timeline->Duration());
    EXPECT_FALSE(image->GetTexture()) << "the reveal is not played again, and nothing holds its texture";
    EXPECT_FALSE(camera->IsEnabled());
    UntilResult("the second result");

    game.Tap("closeButton").Settle();
    EXPECT_FALSE(image->GetTexture());
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_TRUE(game.Shows("Spotlight Audition"));

    // The effect said its camera once; the next reveal is drawn by it all the same.
    game.Tap("1,500").Tap("Draw");
    game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the next reveal").Step(2);
    ASSERT_TRUE(image->GetTexture());
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_EQ(camera->targetTexture, image->GetTexture());
}

// The reveal's texture, of the screen's size, goes back to the pool once the reveal has faded out under the rewards:
// the result holds none, and the special member shop that a new member's unveiling opens over it takes none back.
TEST_F(LotteryFlow, TheRevealsTextureGoesOnceTheRevealHasPlayed)
{
    StartPaidReveal();
    const Handle<Camera>& camera = effectCamera;
    const auto image = game.Find<RawImage>("rawImage");
    ASSERT_TRUE(camera);
    ASSERT_TRUE(image->GetTexture());
    const int64_t held = RenderTexturePool::Held().bytes;
    ASSERT_GE(held, int64_t{1920} * 1080 * 4);

    UntilResult("the result");
    game.Step(RenderTexturePool::IdleFrames + 2);
    EXPECT_FALSE(image->GetTexture());
    EXPECT_FALSE(image->IsEnabled()) << "without its texture it would draw a blank";
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_FALSE(camera->IsEnabled()) << "a camera with no texture would draw on the screen";
    EXPECT_LE(RenderTexturePool::Held().bytes, held - int64_t{1920} * 1080 * 4) << "the pool let it go";

    const auto shop = New<SpecialMemberShopProperties>();
    shop->SetSpecialMemberShopGroupId(1);
    game.Open(ViewNames::TownSpecialMemberShop, shop);
    game.Step(RenderTexturePool::IdleFrames + 2);
    game.Back().UntilView(ViewNames::TownGachaTop).Settle();
    EXPECT_TRUE(ShowsResultPanel()) << "the result stands as it was left";
    EXPECT_FALSE(image->GetTexture()) << "uncovered, nothing to show: none is taken";
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_LE(RenderTexturePool::Held().bytes, held - int64_t{1920} * 1080 * 4);

    game.Tap("closeButton").Settle();
    EXPECT_FALSE(image->GetTexture());
    EXPECT_FALSE(camera->IsEnabled());
}

// A chest that does not start over ends at its last step: a draw that passes it is counted up to it, so that its
// dialog's total, the gauge of a chest opened to its end and the draw's result read one figure.
TEST_F(LotteryFlow, AChestOpenedToItsEndReadsOneFigureOnTheGaugeAndInItsDialog)
{
    server.EditDocument("shared/lottery/chest", [](JsonValue& chest) {
        chest["current_point"] = 52;
        chest["steps"].At(1)["is_received"] = true;
    });
    OpenFromTheFooter();
    ASSERT_TRUE(game.Shows("22 / 30 pt"));
    game.Tap("1,500").Settle();
    game.Tap("Draw").Settle();
    UntilResult("the ×10 draw past the last step");
    // The result tells what the chest took: the 8 points up to its end, two from each of the first four draws.
    const std::vector<std::string> texts = game.VisibleTexts();
    EXPECT_EQ(std::ranges::count(texts, "+2 chest"), 4);
    EXPECT_EQ(std::ranges::count_if(
                  texts, [](const std::string& text) { return text.starts_with("+") && text.ends_with(" chest"); }),
              4);
    game.Tap("closeButton").Settle();

    EXPECT_TRUE(server.Document("shared/lottery/chest")["steps"].At(2)["is_received"].Bool());
    EXPECT_EQ(server.Document("shared/lottery/chest")["current_point"].Int(), 60);
    EXPECT_TRUE(game.Shows("60 / 60 pt"));
    game.Tap("pointRewardButton").UntilView("TownGachaPointRewardDialog").Settle();
    EXPECT_TRUE(game.Shows("Points in all: 60"));
}

// A box that comes over the reveal while it plays, as the one of a request that failed does, hides it; closed, the
// reveal goes on from where it was, without a tap, to its rewards.
TEST_F(LotteryFlow, ARevealCoveredWhileItPlaysGoesOnOnceUncovered)
{
    StartPaidReveal();
    const auto timeline = game.Find<TimelineDirector>("gachaResultTimeline");
    game.Advance(1);
    const double coveredAt = timeline->Time();
    ASSERT_GT(coveredAt, 0);
    ASSERT_LT(coveredAt, timeline->Duration());

    const auto box = New<CommonDialogProperties>();
    box->SetMessage("Could not reach the server.");
    box->SetPrimaryButton("OK");
    game.Open(ViewNames::CommonDialog, box).Settle();
    ASSERT_EQ(game.TopView(), "CommonDialog");
    game.Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Escape});
    game.Until([&] { return game.TopView() == ViewNames::TownGachaTop; }, "the reveal uncovered");
    game.Step(2);
    EXPECT_TRUE(timeline->IsPlaying()) << "uncovered, the reveal plays";
    EXPECT_GE(timeline->Time(), coveredAt) << "from where it was covered";
    UntilResult("the rewards, the reveal played out");
}

// The box ticked on the result screen skips the confirmation there for the day; on the top it is still asked.
TEST_F(LotteryFlow, ADrawAgainFromTheResultCanSkipItsConfirmationForTheDay)
{
    server.EditDocument("shared/lottery/switching",
                        [](JsonValue& page) { page["play_limit_info"]["remaining_play_count"] = 60; });
    OpenFromTheFooter();
    game.Tap("1,500").Tap("Draw").Settle();
    UntilResult("the first result");

    game.Tap("1,500").Settle();
    ASSERT_TRUE(game.Shows("Draw the lottery"));
    EXPECT_FALSE(game.Shows("What you draw is shown in the lottery's rates.\n")) << "no caution on the result screen";
    game.Tap("checkBox");
    TapAtOnce("Draw");
    game.Until([&] { return server.Requests(SwitchingExecutePath).size() == 2u && !ShowsResultPanel(); },
               "the reveal again");
    UntilResult("the second result");
    EXPECT_TRUE(Lottery::IsSkipKeySet(Lottery::SkipGachaResultConfirmTodayKey()));

    game.Tap("1,500").Settle();
    EXPECT_EQ(server.Requests(SwitchingExecutePath).size(), 3u) << "sent with no confirmation";
    UntilResult("the third result");
    SavePicture("LotteryResultAgain");

    game.Tap("closeButton").Settle();
    game.Tap("1,500").Settle();
    EXPECT_TRUE(game.Shows("Draw the lottery")) << "the top still asks";
    EXPECT_FALSE(game.FindOrNull("checkBox")) << "and offers no box";
    game.Tap("Cancel").Settle();
    EXPECT_EQ(server.Requests(SwitchingExecutePath).size(), 3u);
}

TEST_F(LotteryFlow, ACouponRepricesTheButtonsAndGoesOutWithTheDraw)
{
    OpenFromTheFooter();
    game.Tap("Coupons").Settle();
    ASSERT_EQ(game.TopView(), "TownGachaCouponDialog");
    EXPECT_TRUE(game.Shows("Lottery Discount Coupon"));
    EXPECT_TRUE(game.Shows("Lucky Star Coupon"));
    SavePicture("LotteryCoupons");
    game.Tap("luckyCouponCell.useButton").Settle();
    EXPECT_TRUE(game.Toasted("You have none of this coupon.")) << "a coupon held 0 times is not used";
    game.Until([] { return !IsShowingToast(); }, "the toast to go");
    game.Tap("discountCouponCell.useButton").Settle();
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    EXPECT_TRUE(game.Shows("1,004")) << "33% off 1,500, truncated";
    EXPECT_TRUE(game.Shows("In use"));
    EXPECT_TRUE(game.FindOrNull("discountRateImage")) << "the button wears the coupon's mark";
    SavePicture("LotteryCouponInUse");

    game.Tap("1,004").Tap("Draw").Settle();
    const JsonValue sent = LastDraw();
    EXPECT_EQ(sent["use_discount_ticket"], true);
    EXPECT_EQ(sent["payment_item_info"]["item_quantity"].Int(), 1004);
}

// After the results the top stands where the draw was made: the same group, and the coupon still in use while one
// is left; the draw took one.
TEST_F(LotteryFlow, TheResultsCloseOnTheGroupDrawnWithTheCouponStillInUse)
{
    OpenFromTheFooter();
    game.Tap("Coupons").Settle();
    game.Tap("discountCouponCell.useButton").Settle();
    ASSERT_TRUE(game.Shows("In use"));
    const int64_t coupons = ToPossession(ItemType::consumable_item, 70);
    game.Tap("1,004").Tap("Draw").Settle();
    UntilResult("the result");
    game.Tap("closeButton").Settle();
    EXPECT_TRUE(game.Shows("Spotlight Audition"));
    EXPECT_TRUE(game.Shows("In use"));
    EXPECT_TRUE(game.Shows("1,004"));
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 70), coupons - 1);

    // The last one goes with the next draw, and the page asks its full price again.
    ASSERT_EQ(coupons, 2);
    game.Tap("1,004").Tap("Draw").Settle();
    UntilResult("the second result");
    game.Tap("closeButton").Settle();
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 70), 0);
    EXPECT_FALSE(game.Shows("In use"));
    EXPECT_TRUE(game.Shows("1,500"));
}

// Each step of the step-up is asked for at its own price, the one its step bonuses list, and gives its own bonus.
TEST_F(LotteryFlow, TheStepUpAsksEachStepsOwnPrice)
{
    OpenFromTheFooter();
    game.Tap("sideMenu.scroll[1]").Settle();
    game.Tap("pickupSelectMemoria.closeButton").Settle();
    const int64_t coinsBefore = server.Document("shared/coin")["free_coin"].Long() + CommonCoins() +
                                server.Document("shared/coin")["paid_coin"].Long();
    game.Tap("500").Settle();
    game.Tap("Draw").Settle();
    ASSERT_EQ(server.Requests("/api/gacha/stepup_gacha/execute").size(), 1u);
    game.Until([&] { return game.TopView() == "CommonGetRewardDialog"; }, "step 1's bonus").Settle();
    // Its ten draws opened the chest's first step: Photo Film ×10 of the step and ×20 of the chest, side by side.
    const std::vector<std::string> bonuses = game.VisibleTexts();
    EXPECT_EQ(std::ranges::count_if(bonuses, [](const std::string& text) { return text.starts_with("Photo Film"); }),
              2);
    EXPECT_TRUE(std::ranges::any_of(bonuses, [](const std::string& text) { return text.ends_with("×20"); }))
        << "the chest's step";
    SavePicture("LotteryStepUpBonusAndChest");
    UntilResult("the result of step 1");
    const int64_t coinsAfter = server.Document("shared/coin")["free_coin"].Long() + CommonCoins() +
                               server.Document("shared/coin")["paid_coin"].Long();
    EXPECT_EQ(coinsBefore - coinsAfter, 500);
    // The step-up fills a chest of its own, two points a draw, and the Spotlight's stays as it was.
    const JsonValue chest = server.Document("shared/lottery/stepup_chest");
    EXPECT_EQ(chest["current_point"].Int(), 20);
    EXPECT_TRUE(chest["steps"].At(0)["is_received"].Bool());
    EXPECT_EQ(server.Document("shared/lottery/chest")["current_point"].Int(), 12);
    game.Tap("closeButton").Settle();
    EXPECT_TRUE(game.Shows("0 / 20 pt")) << "the step-up's gauge, from its first step";
    EXPECT_TRUE(game.Shows("1,000")) << "step 2 costs what the step bonuses say";
    game.Tap("1,000").Settle();
    game.Tap("Draw").Settle();
    EXPECT_EQ(JsonValue::Parse(
                  server.LastRequest("/api/gacha/stepup_gacha/execute").body)["payment_item_info"]["item_quantity"]
                  .Int(),
              1000);
}

// What the spend confirmation says and offers follows the kind of lottery and the screen; a step-up lottery that
// has come round as often as it may asks nothing and sends nothing.
TEST_F(LotteryFlow, EachKindOfLotteryIsAskedForInItsOwnWords)
{
    server.EditDocument("shared/lottery/stepup", [](JsonValue& page) { page["is_loop_limit"] = true; });
    OpenFromTheFooter();
    game.Tap("sideMenu.scroll[1]").Settle();
    game.Tap("pickupSelectMemoria.closeButton").Settle();
    game.Tap("1,500").Settle();
    EXPECT_TRUE(game.Toasted("Every step of this lottery has been drawn."));
    EXPECT_EQ(game.TopView(), "TownGachaTop");
    EXPECT_TRUE(server.Requests("/api/gacha/stepup_gacha/execute").empty());
    game.Until([] { return !IsShowingToast(); }, "the toast to go");

    game.Tap("sideMenu.scroll[2]").Settle();
    game.Tap("pickupSelectItem.scroll[0].button").Settle();
    game.Tap("rightGachaButton").Settle();
    EXPECT_TRUE(game.Shows("The lineup ranks up as you draw")) << "the rank-up caution";
    game.Tap("Cancel").Settle();

    game.Tap("sideMenu.scroll[3]").Settle();
    game.Tap("100").Settle();
    EXPECT_TRUE(game.Shows("Each step can be drawn once")) << "the duplication caution";
    EXPECT_TRUE(game.Find("possessionRoot")) << "with what the player holds";
    SavePicture("LotteryConfirmDuplication");
    game.Tap("Draw").Settle();
    ASSERT_EQ(server.Requests("/api/gacha/duplication_gacha/execute").size(), 1u);
    EXPECT_EQ(JsonValue::Parse(server.LastRequest("/api/gacha/duplication_gacha/execute").body)["step_id"].Int(), 411);
    UntilResult("the duplication result");
}

// A result ends with its last icon: one that has none ends at once, and more rewards than slots show as many as fit.
// Only the slots of the draw take part in the grid: one reward stands in its middle, ten fill two rows of five.
TEST_F(LotteryFlow, AResultOfNoRewardEndsAtOnceAndOneOfMoreThanTenShowsTen)
{
    struct Case {
        int playCount;
        size_t icons;
    };
    OpenFromTheFooter();
    for (const Case& drawn : {Case{0, 0}, Case{11, 10}, Case{1, 1}}) {
        SCOPED_TRACE(drawn.playCount);
        server.EditDocument("shared/lottery/payment_units",
                            [&](JsonValue& units) { units.At(1)["play_count"] = drawn.playCount; });
        game.Tap("1,500").Settle();
        {
            std::optional<ExpectedErrors> tooMany;
            if (drawn.icons < size_t(drawn.playCount))
                tooMany.emplace("the result shows the first 10");
            game.Tap("Draw").Settle();
            UntilResult("the result panel");
        }
        const auto grid = game.FindOrNull("iconGrid");
        const auto icons = grid ? grid->GetComponentsInChildren<Lottery::GachaResultIcon>()
                                : std::vector<Handle<Lottery::GachaResultIcon>>{};
        EXPECT_EQ(icons.size(), drawn.icons);
        std::vector<Rect> places;
        for (const auto& icon : icons)
            places.push_back(ScreenRect(*icon->GetRectTransform()));
        if (drawn.icons == 1)
            EXPECT_NEAR(places[0].Center().x, ScreenRect(*grid->GetRectTransform()).Center().x, 1) << "in the middle";
        if (drawn.icons == 10) {
            EXPECT_NEAR(places[4].Center().y, places[0].Center().y, 1) << "five in a row";
            EXPECT_GT(std::abs(places[5].Center().y - places[0].Center().y), 100) << "and five in the next";
            EXPECT_NEAR(places[5].Center().x, places[0].Center().x, 1);
        }
        EXPECT_FALSE(game.FindOrNull("skipButton"));
        game.Tap("closeButton").Settle();
        EXPECT_TRUE(game.Shows("Spotlight Audition")) << "the top is back";
    }
}

TEST_F(LotteryFlow, ADrawOfAGroupThatHasEndedToastsAndTheTopReloads)
{
    OpenFromTheFooter();
    server.EditDocument(GachaListPath, [](JsonValue& list) {
        JsonValue::Array& groups = list["menu_groups"].Items();
        groups.erase(groups.begin());
    });
    game.Tap("Free").Settle();
    game.Until([&] { return game.Toasted("That lottery has ended."); }, "the out-of-term toast");
    game.Settle();
    EXPECT_EQ(server.Requests(GachaListPath).size(), 2u) << "the list is fetched again";
    EXPECT_FALSE(game.FindOrNull("sideMenu.scroll[7]")) << "the ended group is no longer listed";
    EXPECT_TRUE(game.FindOrNull("pickupSelectMemoria")) << "the step-up lottery, its memoria asked first";
    EXPECT_FALSE(ShowsResultPanel());
    game.Back();
    EXPECT_EQ(game.TopView(), "TownHome") << "nothing was left waiting for the draw";
}

// The warning answers as the spend confirmation when it stands in for one, and as a message box over it; on the result
// screen OK stores the box's choice for the lineup, which is listed once however often it is answered.
TEST_F(LotteryFlow, TheFragmentCompleteWarningAnswersInTheFormItWasAskedIn)
{
    game.StartInTown();
    const std::string key = Lottery::SkipGachaFragmentCompleteTodayKey(3);
    struct Answer {
        bool isSelectedExecution = false;
        std::string viewName;
        ViewButtonType clickButtonType{};
    };
    const auto ask = [&](bool isSkipConsumptionConfirm, bool tick, std::string_view button) {
        const auto warning = New<Lottery::TownGachaFragmentCompleteDialogProperties>();
        warning->SetViewName("ConfirmView");
        warning->SetLineupId(3);
        warning->SetTargetItemType(ItemType::memoria_fragment);
        warning->SetIsSkipConsumptionConfirm(isSkipConsumptionConfirm);
        warning->SetEnableCheckBox(true);
        Answer answer;
        ViewDirector::Current()
            .Push(ViewNames::TownGachaFragmentCompleteDialog, warning)
            .OnResult(Forever,
                      [&](const PopConsumptionConfirmProperties& popped) {
                          answer.isSelectedExecution = popped.IsSelectedExecution();
                      })
            .OnResult(Forever, [&](const PopCommonDialogProperties& popped) {
                answer.viewName = popped.ViewName();
                answer.clickButtonType = popped.ClickButtonType();
            });
        game.Settle();
        EXPECT_TRUE(game.Shows("This memoria is yours already"));
        if (tick)
            game.Tap("checkBox");
        game.Tap(button).Settle();
        return answer;
    };

    const Answer asBox = ask(false, true, "OK");
    EXPECT_EQ(asBox.viewName, "ConfirmView");
    EXPECT_EQ(asBox.clickButtonType, ViewButtonType::Primary);
    EXPECT_TRUE(Lottery::IsSkipKeySet(key)) << "ticked: skipped for today";

    EXPECT_TRUE(ask(true, false, "OK").isSelectedExecution);
    EXPECT_FALSE(Lottery::IsSkipKeySet(key)) << "OK unticked asks again next time";
    EXPECT_EQ(StoredSettingsJson::GetPrefsList<int>(StoredSettingsKeys::SkipGachaFragmentCompleteLineupIds),
              std::vector<int>{3});

    EXPECT_FALSE(ask(true, true, "Cancel").isSelectedExecution);
    EXPECT_FALSE(Lottery::IsSkipKeySet(key)) << "cancel stores nothing";
    EXPECT_EQ(ask(false, false, "Cancel").clickButtonType, ViewButtonType::Back);
}

// The first page (the LR lineup) is drawn under the lucky buff: it is said after the coin-back.
TEST_F(LotteryFlow, ADrawUnderTheLuckyBuffPlaysTheLuckyChanceAfterTheCoinBack)
{
    OpenFromTheFooter();
    game.Tap("1,500").Tap("Draw").Settle();
    game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the reveal");
    game.Tap("skipButton").Settle();
    EXPECT_FALSE(game.FindOrNull("luckyTitle")) << "the chest's reward and the coin-back come first";
    ASSERT_EQ(game.TopView(), "CommonGetRewardDialog");
    game.Back().Settle();
    CloseCoinBack();

    // Its words are all in from 1.6 s of its timeline until they fade at 4.
    game.Until(
        [&] {
            const auto timeline = EngineObject::Find("gachaLuckyTimeline");
            return timeline && timeline->GetComponent<TimelineDirector>()->Time() >= 1.6;
        },
        "the lucky chance's words");
    ASSERT_TRUE(ShowsLuckyChance());
    EXPECT_EQ(game.TextOf("luckyDescriptionLabel"),
              "This draw was made under the lucky buff: ×2 the chance of the featured reward");
    EXPECT_FALSE(game.Shows("5 h 29 min left")) << "the button waits in its disabled look";
    SavePicture("LotteryLuckyChance");
    // A tap runs it on to its last beat; the layer takes no taps until it has stopped.
    game.Tap("luckyChanceScreenButton").Settle();
    EXPECT_FALSE(ShowsLuckyChance());
    EXPECT_TRUE(game.Shows("5 h 29 min left")) << "the button is set up once it has played";
    game.Tap("closeButton").Settle();
    EXPECT_FALSE(ShowsResultPanel()) << "touches are given back";
}

// Only a lineup with a lucky buff has its pill: another lineup's result shows none, also while its notices play, and
// whether or not the result screen showed the pill for an earlier draw.
TEST_F(LotteryFlow, ALineupWithoutALuckyBuffShowsNoLuckyPillOnItsResult)
{
    OpenFromTheFooter();
    game.Tap("SSR").Settle();
    EXPECT_FALSE(game.FindOrNull("luckyBuffButton")) << "the SSR lineup has no lucky buff";
    const auto drawAndMeetItsBonus = [&](const char* price) {
        game.Tap(price).Settle();
        game.Until(
                [&] {
                    if (game.TopView() == "TownGachaFragmentCompleteDialog")
                        game.Tap("OK"); // Aoi is open already
                    else if (game.Shows("Draw the lottery"))
                        game.Tap("Draw");
                    else if (game.FindOrNull("skipButton"))
                        game.Tap("skipButton");
                    return game.TopView() == "CommonGetRewardDialog";
                },
                "the draw's bonus")
            .Settle();
        EXPECT_TRUE(game.Shows("Rainbow Piece")) << "the lineup's bonus";
        EXPECT_FALSE(ResultShowsALuckyPill()) << "no lucky pill behind the bonus";
    };
    drawAndMeetItsBonus("Free");
    UntilResult("the SSR lineup's result");
    EXPECT_FALSE(ResultShowsALuckyPill());
    game.Tap("closeButton").Settle();

    game.Tap("LR").Settle();
    game.Tap("Draw ×1").Settle();
    game.Tap("Draw").Settle();
    UntilResult("the LR lineup's result");
    EXPECT_TRUE(game.Shows("5 h 29 min left")) << "the lucky lineup's pill";
    game.Tap("closeButton").Settle();
    game.Tap("SSR").Settle();
    drawAndMeetItsBonus("Draw ×1");
}

} // namespace
} // namespace Orvel
