#include "base/numbers/random.h"
#include "common/widgets/buttons/common_push_button.h"
#include "devtools/random_play/random_click_publisher.h"
#include "engine/scene/engine_object.h"
#include "tests/support/game_flow.h"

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

} // namespace
} // namespace Orvel::Development::Aging
