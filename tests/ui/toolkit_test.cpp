/*
 * Builds small UI scenes from inline layout text, drives them with simulated drags and clock
 * advances, and reads back what the handlers heard or where the nodes ended up. Each test shows a
 * layout with Show, finds its components by type or id, and subscribes before it acts, because the
 * expectations count or order what arrives. Tweens move only as Advance moves the clock, so the
 * positions checked follow from the seconds passed.
 */
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/expected_errors.h"
#include "tests/support/ui_test.h"
#include "ui/gestures/gestures.h"
#include "ui/menu/tree_menu.h"
#include "view/animation/tween_animations.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

using Toolkit = UiTest;

TEST_F(Toolkit, ASwipeIsQuickAndLongEnoughAndMayGoTwoWays)
{
    const auto gesture = Show(R"(<Shape id="pad" script="SwipeGesture EventTrigger"/>)")->GetComponent<SwipeGesture>();
    std::string heard;
    gesture->OnSwipeLeft().Subscribe(this, [&] { heard += "left "; });
    gesture->OnSwipeRight().Subscribe(this, [&] { heard += "right "; });
    gesture->OnSwipeUp().Subscribe(this, [&] { heard += "up "; });

    // Of the four drags, the first goes 60 left in 0.4 seconds and counts. The second covers the
    // same way in 0.9 seconds and is too slow, and the third is quick but only 25 long. The last
    // is long enough on both axes and is heard twice, the vertical direction first.
    ui.Drag("pad", {-60, 0}, 0.4).Drag("pad", {-60, 0}, 0.9).Drag("pad", {-25, 0}, 0.2).Drag("pad", {60, 60}, 0.2);
    EXPECT_EQ(heard, "left up right ");
}

TEST_F(Toolkit, ADragDetectorLetsItsListScrollAndADraggedNodeStaysOnTheScreen)
{
    Show(R"(<Node>
              <ScrollView id="list" size="400"><Shape id="row" script="DragDetector" scrollRect="list" h="500"/></ScrollView>
              <Shape id="token" script="UIDragReposition" at="left" size="80"/>
            </Node>)");
    int moves = 0;
    ui.Find<DragDetector>("row")->OnMove().Subscribe(this, [&] { ++moves; });

    // The row takes the drag for itself, yet the list it names as its scrollRect must still move.
    // The bound of 60 leaves some slack below the 80 dragged.
    ui.Drag("row", {0, 80});
    EXPECT_GT(moves, 0);
    EXPECT_GT(ui.Find<ScrollRect>("list")->Content()->AnchoredPosition().y, 60);

    const auto token = ui.Find("token")->GetTransform();
    // The drag aims far past the right side: x stops at 1920 and y keeps its 540.
    ui.Drag("token", {5000, 0});
    EXPECT_EQ(token->Position(), Vector3(1920, 540, 0));
}

TEST_F(Toolkit, ATaggedTweenRestartsWhenPlayedAgainAndCompletesOnceWhenSkipped)
{
    const auto move = Show(R"(<MoveTweenAnimation size="10" from="0 0" to="100 0" duration="1" loops="1"/>)")
                          ->GetComponent<MoveTweenAnimation>();
    int completions = 0;
    move->OnComplete().Subscribe(this, [&] { ++completions; });

    move->PlayAnimation();
    Advance(0.75);
    // Played again at 0.75 seconds, the tween starts over, so half a second later it stands at
    // half of 100. Had it run on, 1.25 seconds would have passed and x would be 100.
    move->PlayAnimation();
    Advance(0.5);
    EXPECT_NEAR(move->GetRectTransform()->AnchoredPosition().x, 50, 2);

    // The skip jumps to the end value and completes. The second that follows would bring a
    // repeated completion to light, and the run cut short by the replay adds none.
    move->SkipAnimation();
    Advance(1);
    EXPECT_EQ(move->GetRectTransform()->AnchoredPosition().x, 100);
    EXPECT_EQ(completions, 1);

    const ExpectedErrors errors("Set a target");
    const auto fade = Show("<FadeTweenAnimation/>")->GetComponent<FadeTweenAnimation>();
    fade->PlayAnimation();
    EXPECT_FALSE(fade->IsPlaying());
}

TEST_F(Toolkit, DeclaredTweensPlayTogetherAndBackwardsAndCallWhatTheLayoutNames)
{
    const auto node = Show(R"(<Shape size="10" x="30" script="CanvasGroup UITweenRelationAnimation" tagetAnimations=".">
                                <add script="TweenAnimation" property="fade" from="0" to="1" duration="1" onComplete="glow.Restart"/>
                                <add script="TweenAnimation" property="move" from="0 -40" to="0 0" duration="1"/>
                                <Image id="glow" script="ColorTweenWrapper" fromColor="#000" toColor="#f00" duration="1"/>
                              </Shape>)");
    const auto animation = node->GetComponent<UITweenRelationAnimation>();
    animation->PlayAnimation();
    EXPECT_EQ(node->GetRectTransform()->AnchoredPosition(), Vector2(30, -40));
    // Fade and move share the first second. The end of the fade then restarts the glow, which
    // takes another second, so 2.1 covers both with a little to spare.
    Advance(2.1);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(node->GetRectTransform()->AnchoredPosition().y, 0, 0.01);
    EXPECT_EQ(ui.Find<Image>("glow")->GetColor(), Color::Red());

    // The node holds two TweenAnimations and GetComponent yields the fade, the one declared first.
    // Played backwards it goes from 1 to 0, which the alpha shows.
    node->GetComponent<TweenAnimation>()->PlayBackwards();
    Advance(1.1);
    EXPECT_EQ(node->GetComponent<CanvasGroup>()->Alpha(), 0);
}

TEST_F(Toolkit, ATreeMenuGoesDownAndBackTheWayItCame)
{
    const auto tree = Show(R"(<TreeMenu textBack="Back" textClose="Close"/>)")->GetComponent<TreeMenu>();
    std::vector<std::string> labels;
    std::map<std::string, std::function<void()>> actions;
    tree->onClear.Subscribe(this, [&] { labels.clear(); });
    tree->onAddItem.Subscribe(this, [&](const std::string& label, const std::function<void()>& action) {
        // Only the labels are cleared between levels. The actions stay, and a label added again
        // overwrites its earlier action.
        actions[labels.emplace_back(label)] = action;
    });
    // The action is copied before it is called: pressing "Back" rebuilds the list, which assigns a
    // new action to the same map entry while the old one is still running.
    const auto press = [&](const char* label) { std::function(actions.at(label))(); };
    const auto level = [&](std::string title) {
        const auto menu = New<MenuData>(tree);
        menu->Text = [title] { return title; };
        return menu;
    };
    const auto top = level("Top"), sound = level("Sound");
    top->Add(sound);
    sound->Add(level("Voices"));

    tree->SetMenu(top);
    press("Sound");
    press("Voices");
    // A list opens with the title of its own level. Below the top it also offers the way back; the
    // top level has "Close" alone after its entries.
    EXPECT_THAT(labels, ElementsAre("Voices", "Back", "Close"));
    press("Back");
    EXPECT_THAT(labels, ElementsAre("Sound", "Voices", "Back", "Close"));
    press("Sound");
    press("Top");
    EXPECT_THAT(labels, ElementsAre("Top", "Sound", "Close"));
    press("Close");
    EXPECT_FALSE(tree->IsActiveSelf());
}

} // namespace
} // namespace Orvel
