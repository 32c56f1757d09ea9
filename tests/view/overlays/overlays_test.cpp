/*
 * Exercises what lies over the screens: the loading curtain, the busy mark, the dimming, the
 * flash, toasts and touch effects. Tests publish messages on the broker or call the overlay
 * directly, let the clock run, and then read shown texts, alpha values and states. The curtain's
 * two notices are appended to one string, so that their order and their number are checked in a
 * single comparison.
 */
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/scenes/loader_messages.h"
#include "core/tasks/task_queue.h"
#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/particles.h"
#include "messages/overlay_messages.h"
#include "tests/support/view_test.h"
#include "ui/touch/touch_animation.h"
#include "view/effects/blurred_capture.h"
#include "view/effects/fader.h"
#include "view/overlays/loading_screen.h"
#include "view/overlays/overlay_objects.h"
#include "view/overlays/tap_blocker.h"

#include <optional>

namespace Orvel::SceneLoaders {
namespace {

using FadeState = CommonOverlayObjects::FadeState;

struct Overlays : ViewTest {
    // The overlay is a member with an initialiser, so it already exists when the two views are
    // opened here.
    Overlays()
    {
        Open(ViewNames::CommonFrontTop);
        Open(ViewNames::TemplateView);
        Broker::Receive<FinishedCurtainFalling>().Subscribe(this, [this] { heard += "down "; });
        Broker::Receive<FinishedCurtainRising>().Subscribe(this, [this] { heard += "up "; });
    }

    static bool IsBlocking() { return ComponentLocator::Get<TapBlocker>()->IsBlocking(); }

    const Handle<CommonOverlayObjects> overlay =
        Layouts::Create("CommonOverlayObjects")->GetComponent<CommonOverlayObjects>();
    std::string heard;
};

TEST_F(Overlays, TheCurtainCoversOneLoadAndBlocksTapsUntilItIsUp)
{
    overlay->ResetFaderParameter();
    Broker::Publish(LoaderStarted{"Title", "Town"});
    // The start of the preload follows the start of the same load and must not drop a second
    // curtain: at the end "down " has been heard once.
    Broker::Publish(PreloadStarted{"Title", "Town"});
    ui.Advance(0.14);
    EXPECT_TRUE(IsBlocking());
    EXPECT_FALSE(overlay->IsFalled);

    ui.Advance(1.5);
    SavePicture("CurtainDown");
    EXPECT_TRUE(overlay->IsFalled);
    EXPECT_TRUE(ui.Shows("Loading.."));
    // The end of another scene's load leaves the curtain down. The state still reads Falling
    // although the curtain has arrived; IsFalled is what tells that.
    Broker::Publish(Finished{"Bootstrap"});
    EXPECT_EQ(overlay->CurrentState(), FadeState::Falling);

    Broker::Publish(Finished{"Town"});
    EXPECT_EQ(overlay->CurrentState(), FadeState::Rising);
    // Taps stay blocked while the curtain rises and are let through only after it is up.
    EXPECT_TRUE(IsBlocking());
    ui.Advance(0.5);
    EXPECT_EQ(heard, "down up ");
    EXPECT_FALSE(IsBlocking());
    EXPECT_FALSE(ui.Shows("Loading"));
}

TEST_F(Overlays, AManualCurtainWaitsToBeRaisedAndKeepsItsMaskWhenAnotherIsMissing)
{
    // The mask named here does not exist, so the current one stays, while the colour from the same
    // parameters still applies.
    overlay->SetFaderParameters({.CurtainColor = Color::White(), .ManualRising = true, .TextureName = "NoSuchMask"});
    const auto fader = overlay->GetComponentInChildren<Fader>();
    EXPECT_EQ(fader->CurrentMaskTextureName(), "Spotlight");
    EXPECT_EQ(fader->CurrentFadeColor(), Color::White());

    overlay->ManualFalling();
    ui.Advance(0.5);
    // With ManualRising set, the end of the load does not raise the curtain, and "up " has to wait
    // for the explicit call.
    Broker::Publish(Finished{"Town"});
    ui.Advance(0.5);
    EXPECT_EQ(heard, "down ");
    overlay->ManualRising();
    ui.Advance(0.5);
    EXPECT_EQ(heard, "down up ");
}

TEST_F(Overlays, ASecondInstanceRemovesItself)
{
    const Handle<EngineObject> second = Layouts::Create("CommonOverlayObjects");
    ui.Step();
    EXPECT_FALSE(second);
    EXPECT_TRUE(overlay);
}

TEST_F(Overlays, TheIndicatorCountsRequestsAndForgetsADownloadOnceHidden)
{
    overlay->ShowIndicatorOnly();
    overlay->ShowIndicatorOnly();
    // Two requests need two hides: after the first hide one request is left, and the mark still
    // shows a second later.
    overlay->HideIndicatorOnly(false);
    EXPECT_TRUE(ui.Advance(1).Shows("Loading"));
    overlay->HideIndicatorOnly(false);

    overlay->ProgressIndicator(true, 0);
    overlay->ProgressIndicator(true, 0.6f);
    EXPECT_TRUE(ui.Advance(0.6).Shows("Downloading"));

    overlay->ProgressIndicator(false, 0);
    // Leaving out the first letter makes the search match both "Loading" and "Downloading", so
    // neither caption may remain.
    EXPECT_FALSE(ui.Advance(0.5).Shows("oading"));

    // The empty task brings up the mark by itself and takes it away again with no call to hide it.
    // HasProgress shows that the 0.6 of the earlier download was not carried over.
    const auto task = AddToTaskQueue(New<SentinelTask>([] {}), TaskAttributes::Important);
    ui.Until([&] { return ui.Shows("    Loading"); }, "the indicator of an important task", 1);
    EXPECT_FALSE(overlay->GetComponentInChildren<LoadingScreen>()->HasProgress());
    EXPECT_FALSE(ui.Advance(1).Shows("oading"));
}

// Each holder's end takes back its own hold alone: the mark stays for the one still holding it.
TEST_F(Overlays, TheMarkStaysForTheHolderThatStillHoldsIt)
{
    // Waits 0.6 seconds before it looks, so that a fade in either direction has ended.
    const auto mark = [&](const char* why, bool expected) {
        EXPECT_EQ(ui.Advance(0.6).Shows("oading"), expected) << why;
    };
    {
        const BusyMark stage;
        mark("a stage that loads", true);
        const auto task = AddToTaskQueue(New<SentinelTask>([] {}), TaskAttributes::Important);
        ui.Advance(1);
        mark("after an important task came and went", true);

        // The caption changes at its next dot.
        overlay->ProgressIndicator(true, 0.5f);
        EXPECT_TRUE(ui.Advance(3).Shows("Downloading"));
        overlay->ProgressIndicator(false, 0);
        EXPECT_TRUE(ui.Advance(3).Shows("Loading")) << "after a download ended";
        EXPECT_FALSE(ui.Shows("Downloading"));
    }
    mark("once the stage stands", false);

    // A forced end takes every hold; a holder that ends after it takes nothing of one that came later.
    std::optional<BusyMark> before{std::in_place};
    overlay->HideIndicatorOnly(true);
    mark("after a forced end", false);
    // The forced end has set aside the hold of `before`, and `later` now has the only one. If the
    // end of `before` were simply subtracted, 1 - 1 would leave none and the mark would vanish
    // under `later`; the optional lets reset() end it at exactly this point.
    const BusyMark later;
    before.reset();
    mark("after a hold from before the forced end ended", true);
}

// A load that follows another while the mark fades out brings it back from where it stands, not after a blink.
TEST_F(Overlays, TheIndicatorTurnsBackWhileFadingOut)
{
    overlay->ShowIndicatorOnly();
    ui.Advance(0.5);
    overlay->HideIndicatorOnly(false);
    // Two steps only begin the fade. The indicator stops counting as showing as soon as it is told
    // to hide, not when it has become invisible.
    ui.Step(2);
    EXPECT_FALSE(overlay->IsIndicatorShowing());
    overlay->ShowIndicatorOnly();
    ui.Step();
    EXPECT_TRUE(overlay->IsIndicatorShowing());
    EXPECT_TRUE(ui.Advance(0.5).Shows("Loading"));
    // One hide is enough, so turning back has not left an extra request behind.
    overlay->HideIndicatorOnly(false);
    EXPECT_FALSE(ui.Advance(0.5).Shows("oading"));
}

// A blurred picture of the screen, as a dialog's background takes one while the answer that opens it is still in hand,
// shows the screen that the player saw: not the busy mark over it, which stays where it was. The screen shimmers a
// little from one picture to the next; the mark would stand out by far more.
TEST_F(Overlays, ABlurredCaptureLeavesTheBusyMarkOut)
{
    const auto capture = EngineObject::CreateRect("capture")->AddComponent<BlurredCapture>();
    // The capture is disabled after each picture, so that what it has just taken does not lie over
    // the screen when the next one is taken.
    const auto take = [&] {
        capture->Capture();
        capture->SetEnabled(false);
        return capture->GetTexture()->ReadPixels();
    };
    // Adds up the differences of red, green and blue for each pixel and keeps the largest sum,
    // between 0 and 765. An average would let a small mark disappear among many unchanged pixels.
    // Both pictures must have the same size, since the loop runs over the first one's pixels.
    const auto largestChange = [](const Picture& from, const Picture& to) {
        int largest = 0;
        for (size_t i = 0; i < from.Pixels().size(); ++i) {
            const Pixel a = from.Pixels()[i];
            const Pixel b = to.Pixels()[i];
            largest = std::max(largest, std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b));
        }
        return largest;
    };
    const Picture plain = take();
    overlay->ShowIndicatorOnly();
    ASSERT_TRUE(ui.Advance(1).Shows("Loading"));
    EXPECT_LT(largestChange(plain, take()), 60) << "the mark is in the picture";
    EXPECT_TRUE(ui.Step().Shows("Loading"));
}

TEST_F(Overlays, TheDimmingCurtainTurnsBackFromWhereverItIs)
{
    // The dimming group is found by its place, as the first child of the toast's parent, so a
    // change of order in the layout breaks this lookup.
    const auto group =
        FindComponent<CommonToast>()->GetTransform()->Parent()->Children().front()->GetComponent<CanvasGroup>();
    // Each call starts from the alpha that the one before it left, so the order of the checks
    // below matters.
    const auto after = [&](CurtainMessage message, double seconds) {
        Broker::Publish(message);
        ui.Advance(seconds);
        return group->Alpha();
    };
    const float partWay = after({true, true}, 0.15);
    EXPECT_GT(partWay, 0);
    EXPECT_LT(after({false, true}, 0.05), partWay);
    EXPECT_EQ(after({true, false}, 0.5), 1);
    EXPECT_EQ(after({false, true}, 0.5), 0);
    // The result is not needed: this only brings the curtain part of the way, for the last message
    // to turn back from there.
    after({true, true}, 0.1);
    EXPECT_EQ(after({false, false}, 0.5), 0);
}

TEST_F(Overlays, TheFlashComesAndGoes)
{
    Broker::Publish(ScreenFlashMessage{});
    EXPECT_TRUE(ui.Step(2).FindOrNull("tweener"));
    EXPECT_FALSE(ui.Advance(0.6).FindOrNull("tweener"));
}

TEST_F(Overlays, ToastsTakeTurnsAndEachRequesterHasOneAtATime)
{
    const Handle<Component> first = overlay;
    const Handle<Component> second = canvas;
    // Each requester asks twice. The first text is shown at once and "Next" waits behind it, while
    // the second request of each comes too early and is meant to be lost.
    ShowToast(first, "Your deck has been saved.");
    ShowToast(first, "Dropped");
    ShowToast(second, "Next");
    ShowToast(second, "Dropped");
    const auto toast = ComponentLocator::GetOrNull<CommonToast>();
    EXPECT_EQ(toast->CurrentState(), CommonToast::State::In);

    EXPECT_TRUE(ui.Advance(3.2).Shows("Your deck has been saved."));
    EXPECT_EQ(toast->CurrentState(), CommonToast::State::Show);
    EXPECT_TRUE(ui.Advance(1).Shows("Next"));

    toast->RequestDisplay(
        TextToastParameter("Clear three stages with Daybreak.\nCollect your reward.", "Mission complete"));
    // Ending the toast on display early moves on to the one that waits. With nothing left waiting,
    // the second forced end below leaves no toast at all.
    toast->ForceEndToast();
    EXPECT_TRUE(ui.Advance(1).Shows("Mission complete"));
    toast->ForceEndToast();
    EXPECT_FALSE(IsShowingToast());
    EXPECT_FALSE(ui.Step().Shows("Collect your reward"));

    ShowToast(first, "Again");
    EXPECT_TRUE(ui.Advance(1).Shows("Again"));
    EXPECT_FALSE(ui.Shows("Mission complete"));
    // The toast "Again" is still this requester's own. Clearing frees the requester as well, or
    // the next request would be dropped as a second one.
    toast->ForceClear();
    ShowToast(first, "After clearing");
    EXPECT_TRUE(ui.Advance(1).Shows("After clearing"));
}

TEST_F(Overlays, TapsShareFiveBurstsAndADragLeavesATrail)
{
    const auto touches = TouchAnimation::Create();
    ui.Step();
    // The taps land at x = 200, 500 and so on up to 200 + 300 * 5 = 1700. There are five bursts
    // for six taps, so the sixth moves the first burst, which is then found at 1700.
    for (int tap = 0; tap < 6; ++tap) {
        Broker::Publish(TouchScreen{{200.0f + 300.0f * static_cast<float>(tap), 900, 0}});
        ui.Step(5);
    }
    // Inactive bursts are included because one that has played out may be switched off; the last
    // check of the test relies on the default search, which finds active ones alone.
    const auto bursts = touches->GetComponentsInChildren<TouchEffect>(Inactive::Include);
    ASSERT_EQ(bursts.size(), 5u);
    EXPECT_FLOAT_EQ(bursts.front()->GetTransform()->Position().x, 1700);

    const auto trail = touches->GetComponentInChildren<SwipeAnimation>()->GetComponentInChildren<ParticleEmitter>();
    ui.Press({200, 200});
    EXPECT_LE(trail->ParticleCount(), 1);
    // Eighteen moves in a wave, from x = 200 to 880, give the trail the distance it needs; the
    // press alone leaves at most one particle.
    for (float x = 200; x < 900; x += 40)
        ui.MoveTo({x, 200 + 60 * std::sin(x / 100)});
    EXPECT_GT(trail->ParticleCount(), 10);
    ui.Release().Advance(1.5);
    EXPECT_FALSE(trail->IsAlive());
    EXPECT_TRUE(touches->GetComponentsInChildren<TouchEffect>().empty());
}

} // namespace
} // namespace Orvel::SceneLoaders
