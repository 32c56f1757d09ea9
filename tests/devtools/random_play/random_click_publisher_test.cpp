#include "base/containers/collections.h"
#include "base/numbers/random.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "devtools/random_play/random_click_publisher.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/pointer.h"
#include "tests/support/game_flow.h"
#include "view/layer.h"
#include "view/view_director.h"

#include <gmock/gmock.h>
#include <random>

namespace Orvel::Development::Aging {
namespace {

class RandomClickPublisherFlow : public GameFlow {};

// A button that is switched off while the clicker holds it, as a reward's button is once the reward has come, is let
// go of with a cancel: its click would be one that no finger can make.
TEST_F(RandomClickPublisherFlow, AButtonSwitchedOffUnderThePressIsNotClicked)
{
    game.StartInTown();
    // Every draw the same: a push button rather than a plain one, held, and then released rather than cancelled.
    Random::SetSource([] { return 0.6; });
    std::vector<std::string> heard;
    Handle<CommonPushButton> pressed;
    int clicks = 0;
    const Handle<EngineObject> tools = EngineObject::Create("RandomPlay");
    const Handle<RandomClickPublisher> publisher = tools->AddComponent<RandomClickPublisher>();
    publisher->onClicked = [&](std::string_view kind, const Component& button) {
        heard.emplace_back(kind);
        if (kind != "ClickDown")
            return;
        pressed = button.GetComponent<CommonPushButton>();
        pressed->OnClickUp().Subscribe(tools, [&] { ++clicks; });
        pressed->SetInteractable(false);
    };
    publisher->Play();
    game.Until([&] { return heard.size() >= 2; }, "a press and its end", 15);
    publisher->Stop();
    Random::SetSource({});

    ASSERT_TRUE(pressed);
    EXPECT_EQ(heard[0], "ClickDown");
    EXPECT_EQ(heard[1], "ClickCancel");
    EXPECT_EQ(clicks, 0);
}

// A message box's cover takes every tap meant for the home under it, so the clicker presses only the box's own buttons,
// as a finger would: picks among the home's buttons would leave the box standing, as no player could.
TEST_F(RandomClickPublisherFlow, UnderAMessageBoxOnlyItsOwnButtonsArePressed)
{
    game.StartInTown();
    const auto box = New<CommonDialogProperties>();
    box->SetPrimaryButton("OK");
    box->SetSecondaryButton("Retry");
    box->SetIsLockOpened(true);
    box->SetIsDisableBgButton(true);
    game.Open(ViewNames::CommonDialog, box).UntilStill();
    const Ref<View> dialog = ViewDirector::Current().TopView();
    ASSERT_EQ(dialog->Name(), ViewNames::CommonDialog);
    const auto isOnTheBox = [&](const Component& button) {
        return Any(dialog->Layers(),
                   [&](const auto& layer) { return button.GetTransform()->IsChildOf(layer->GetTransform()); });
    };

    std::mt19937 draws(7);
    Random::SetSource([&] { return std::uniform_real_distribution<double>(0, 1)(draws); });
    std::vector<std::string> pressed;
    std::vector<std::string> covered;
    const Handle<EngineObject> tools = EngineObject::Create("RandomPlay");
    const Handle<RandomClickPublisher> publisher = tools->AddComponent<RandomClickPublisher>();
    publisher->onClicked = [&](std::string_view kind, const Component& button) {
        if (kind != "Click" && kind != "ClickDown")
            return;
        pressed.push_back(button.ObjectName());
        if (!isOnTheBox(button))
            covered.push_back(button.ObjectName());
    };
    publisher->Play();
    game.Until([&] { return pressed.size() >= 8; }, "eight presses", 60);
    publisher->Stop();
    Random::SetSource({});

    EXPECT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_THAT(covered, testing::IsEmpty()) << "pressed under the box's cover";
}

// Only one push button can be held at a time: while a finger holds one, the clicker presses none, where its presses,
// straight through the buttons' events, once claimed a reward twice; once the finger lets go, it presses again, through
// the button's own press, so that the button is held as a finger holds it.
TEST_F(RandomClickPublisherFlow, WhileAFingerHoldsAPushButtonTheClickerPressesNone)
{
    game.StartInTown();
    Handle<CommonPushButton> held;
    for (const auto& layer : ViewDirector::Current().TopView()->Layers())
        for (const Handle<CommonPushButton>& button : layer->GetComponentsInChildren<CommonPushButton>())
            if (!held && button->IsActiveInHierarchy() && button->IsInteractable())
                held = button;
    ASSERT_TRUE(held);
    PointerEvent finger;
    held->OnPointerDown(finger);
    ASSERT_TRUE(held->IsWorkingInstanceID());

    // Every draw the same: a push button rather than a plain one.
    Random::SetSource([] { return 0.6; });
    std::vector<std::string> heard;
    const Handle<EngineObject> tools = EngineObject::Create("RandomPlay");
    const Handle<RandomClickPublisher> publisher = tools->AddComponent<RandomClickPublisher>();
    publisher->onClicked = [&](std::string_view kind, const Component&) { heard.emplace_back(kind); };
    publisher->Play();
    game.Advance(20);
    EXPECT_THAT(heard, testing::IsEmpty()) << "pressed while a finger held a button";

    held->OnPointerUp(finger);
    game.Until([&] { return !heard.empty(); }, "a press once the finger let go", 15);
    EXPECT_EQ(heard[0], "ClickDown");
    EXPECT_TRUE(CommonPushButton::IsWorking()) << "held as a finger holds it";
    publisher->Stop();
    Random::SetSource({});
    EXPECT_FALSE(CommonPushButton::IsWorking()) << "let go of when the clicker stops";
}

} // namespace
} // namespace Orvel::Development::Aging
