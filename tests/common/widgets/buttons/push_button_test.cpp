/*
 * Drives push buttons with simulated touches and checks what they report, how their face moves and
 * when TapBlocker is blocking. The fixture shows one button and gathers its click and cancel
 * events into one string, so a single comparison covers both which events came and in what order.
 * The last two tests put buttons under a RepeatClickLocker and a CommonPushButtonGroup.
 */
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/repeat_click_locker.h"
#include "core/objects/component_locator.h"
#include "tests/support/view_test.h"
#include "ui/effects/color_amount.h"
#include "view/overlays/tap_blocker.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

struct PushButton : ViewTest {
    void SetUp() override
    {
        button = Show(R"(<PushButton id="buy" text="Buy"/>)")->GetComponent<CommonPushButton>();
        face = button->GetTransform()->Find("animationRoot").As<RectTransform>();
        button->OnClickUp().Subscribe(this, [this] { heard += "click "; });
        button->OnClickCancel().Subscribe(this, [this] { heard += "cancel "; });
    }

    static bool IsBlocking() { return ComponentLocator::Get<TapBlocker>()->IsBlocking(); }

    Handle<CommonPushButton> button;
    Handle<RectTransform> face;
    std::string heard;
};

TEST_F(PushButton, SinksAndBlocksWhileHeldAndClicksOnlyWhenReleasedInside)
{
    ui.Press(ui.PointOn("buy"));
    EXPECT_LT(face->AnchoredPosition().y, 0);
    EXPECT_TRUE(IsBlocking());
    ui.Release().Step();
    // The second press begins on the button but ends at (10, 10), off it, hence a cancel in place
    // of a click.
    ui.Press(ui.PointOn("buy")).MoveTo({10, 10}).Release();

    EXPECT_EQ(heard, "click cancel ");
    EXPECT_EQ(face->AnchoredPosition().y, 0);
    EXPECT_FALSE(IsBlocking());
}

TEST_F(PushButton, APressThatIsInterruptedNeverClicksAndLetsTheFaceUp)
{
    const std::function<void()> interruptions[] = {[] { Engine::SetPaused(true); },
                                                   [this] { button->SetInteractable(false); }};
    for (const auto& interrupt : interruptions) {
        ui.Step(2).Press(ui.PointOn("buy"));
        interrupt();
        EXPECT_EQ(face->AnchoredPosition().y, 0);
        EXPECT_FALSE(IsBlocking());
        ui.Release();
    }
    // One cancel for the two interruptions together, and no click from either release.
    EXPECT_EQ(heard, "cancel ");
    EXPECT_LT(button->GetColorAmount()->Amount(), 1);
}

TEST_F(PushButton, TheLockerGivesItBackAfterThreeSecondsAndTheCondition)
{
    bool isAnswered = false;
    const auto lock =
        ComponentLocator::Create<RepeatClickLocker>()->Lock(button, [this] { heard += "done"; })->Until([&] {
            return isAnswered;
        });
    ui.Tap("buy").Advance(4);
    // Four seconds are past the locker's three, yet the lock stays while the condition is false;
    // the step after it turns true ends it.
    EXPECT_TRUE(lock->IsLockClick());
    isAnswered = true;
    Step();
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(heard, "done");
}

TEST_F(PushButton, AGroupSelectsOneMemberWhichCannotBePressedAgain)
{
    const auto group = Show(R"(<PushTabs w="600" y="200"><PushTab id="buttons" repeat="3" text="Tab {i}"/></PushTabs>)")
                           ->GetComponent<CommonPushButtonGroup>();
    std::vector<int> selections;
    group->OnUpdateSelectButton().Subscribe(this, [&](const auto& tab) { selections.push_back(tab->Index); });
    // The first tab is silenced, so the taps give: Tab 2 reports 1, Tab 2 again nothing, Tab 1 is
    // selected unreported, Tab 3 reports 2.
    group->Buttons()[0]->IsNotifyChanged = false;

    for (const char* tab : {"Tab 2", "Tab 2", "Tab 1", "Tab 3"})
        ui.Tap(tab).Step();
    EXPECT_THAT(selections, testing::ElementsAre(1, 2));
    EXPECT_FALSE(group->Buttons()[1]->IsOn());
    EXPECT_TRUE(group->Buttons()[1]->IsInteractable());
}

} // namespace
} // namespace Orvel
