#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/window.h"
#include "engine/render/renderer.h"
#include "tests/support/canvas_test.h"
#include "tests/support/virtual_display.h"

namespace Orvel {
namespace {

using enum InputEvent::Kind;
using InputTest = CanvasTest;

TEST_F(InputTest, AClickWithinOneFrameIsSeenAsAPressAndThenARelease)
{
    Input::Post({.kind = PointerDown, .position = {10, 10}});
    Input::Post({.kind = PointerMove, .position = {15, 10}});
    Input::Post({.kind = PointerUp, .position = {20, 10}});
    Step();
    EXPECT_EQ(Input::FirstTouch().value().phase, TouchPhase::Began);
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 10));
    Step();
    EXPECT_EQ(Input::FirstTouch().value().phase, TouchPhase::Ended);
    EXPECT_EQ(Input::FirstTouch().value().deltaPosition, Vector2(10, 0));
    Step();
    EXPECT_FALSE(Input::FirstTouch());
}

TEST_F(InputTest, FramesWithNoWindowNeedNoContext)
{
    Window::Close();
    AddBox({0, 0, 10, 10}, Color::Red());
    Step(3);
    EXPECT_FALSE(Window::HasContext());
}

TEST_F(InputTest, ARealWindowIsLetterboxedAndHearsTheMouseAndKeys)
{
    constexpr double Patience = 600;
    const VirtualDisplay display;
    Window::Open({.width = 320, .height = 380, .verticalSync = false});
    AddBox({0, 0, 10, 10}, Color::Red());
    Step();
    EXPECT_EQ(Screen::Size(), Vector2(320, 180));
    EXPECT_EQ(Renderer::DrawCallCount(), 1);

    display.Do("windowfocus --sync %1 mousemove --window %1 30 269 click 4");
    ASSERT_TRUE(StepUntil([] { return Input::WheelDelta().y > 0; }, Patience));
    display.Do("click 1");
    ASSERT_TRUE(StepUntil(Input::WasPointerPressed, Patience));
    EXPECT_EQ(Input::PointerPosition(), Vector2(30.5f, 10.5f));

    std::string typed;
    TextInput::Start({0, 0}, {100, 20});
    display.Do("key --window 0 A o i Escape");
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const InputEvent& event : Input::Events())
                typed += event.text;
            return Input::WasKeyPressed(Key::Escape);
        },
        Patience));
    EXPECT_EQ(typed, "Aoi");

    display.Do("windowsize --sync %1 800 360");
    ASSERT_TRUE(StepUntil([] { return Screen::Size() == Vector2(640, 360); }, Patience));
    EXPECT_EQ(Window::ScreenArea().origin, glm::ivec2(80, 0));
    Screen::SetPortrait(true);
    EXPECT_TRUE(StepUntil([] { return Screen::Size() == Vector2(360, 640); }, Patience));
}

} // namespace
} // namespace Orvel
