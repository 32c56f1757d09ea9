/*
 * Posts input events, or sends them through a virtual display, then steps frames and checks what
 * each frame reports and draws. Posted events wait until a step takes them, and one step may take
 * only some of them, so the number and place of the steps are part of what is tested. The later
 * tests also count a camera's OnBeforeRender calls or read its texture back, to tell a picture
 * drawn afresh from one that was kept.
 */
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/window.h"
#include "engine/render/camera.h"
#include "engine/render/post/post_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/support/canvas_test.h"
#include "tests/support/virtual_display.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

namespace Orvel {
namespace {

using enum InputEvent::Kind;
using InputTest = CanvasTest;

// The press ends the first frame's events, so the move and the release wait for the second frame,
// which takes both: its delta is 20 - 10 = 10. The ended touch is reported for that one frame and
// is gone in the third.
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

TEST_F(InputTest, ASecondFingerIsTrackedOnlyWhileMultiTouchIsOn)
{
    // Counts what the frame's events hold apart from the wheel. Keys would count too, but none are
    // posted here.
    const auto pointerEvents = [] {
        return std::ranges::count_if(Input::Events(), [](const InputEvent& event) { return event.kind != Wheel; });
    };
    Input::SetMultiTouchEnabled(false);
    Input::Post({.kind = PointerDown, .position = {10, 10}, .finger = 1});
    Step();
    Input::Post({.kind = PointerDown, .position = {50, 10}, .finger = 2});
    Input::Post({.kind = PointerMove, .position = {60, 10}, .finger = 2});
    // Posted after the second finger's events and still taken in the same frame: an ignored finger
    // coming down does not end the frame's events.
    Input::Post({.kind = PointerMove, .position = {12, 10}, .finger = 1});
    Step();
    EXPECT_EQ(Input::Touches().size(), 1u) << "the second finger is ignored";
    EXPECT_EQ(pointerEvents(), 1) << "and the pointer hears nothing of it";
    EXPECT_EQ(Input::PointerPosition(), Vector2(12, 10));

    Input::SetMultiTouchEnabled(true);
    Input::Post({.kind = PointerMove, .position = {70, 10}, .finger = 2});
    Step();
    EXPECT_EQ(Input::Touches().size(), 1u) << "one that came down while it was off stays ignored until it lifts";

    // Finger 2 lifts without having been tracked, so the touch that joins finger 1 below is finger
    // 3, at index 1.
    Input::Post({.kind = PointerUp, .position = {70, 10}, .finger = 2});
    Input::Post({.kind = PointerDown, .position = {50, 10}, .finger = 3});
    Input::Post({.kind = PointerMove, .position = {40, 10}, .finger = 3});
    Step();
    std::vector<Touch> touches = Input::Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(touches[1].position, Vector2(50, 10)) << "a finger coming down ends the frame's events";
    Step();
    touches = Input::Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[1].deltaPosition, Vector2(-10, 0));
    EXPECT_EQ(pointerEvents(), 0) << "the pointer still hears only its own finger";
    // Finger 1 has not lifted since the start, and it is the one that holds the pointer.
    EXPECT_TRUE(Input::IsPointerHeld());

    Input::Post({.kind = PointerUp, .position = {40, 10}, .finger = 3});
    Step();
    EXPECT_EQ(Input::Touches().at(1).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::FirstTouch().value().position, Vector2(12, 10));
}

TEST_F(InputTest, FramesWithNoWindowNeedNoContext)
{
    Window::Close();
    // Gives the frames something to draw, so that stepping them would show whether drawing opens a
    // context by itself.
    AddBox({0, 0, 10, 10}, Color::Red());
    Step(3);
    EXPECT_FALSE(Window::HasContext());
}

TEST_F(InputTest, ARealWindowIsLetterboxedAndHearsTheMouseAndKeys)
{
    // The limit for each wait below. The display's input arrives in its own time, so the test
    // steps until the effect shows instead of counting frames.
    constexpr double Patience = 600;
    const VirtualDisplay display;
    // Taller than the screen's shape: the picture is 320 by 180, which leaves (380 - 180) / 2 =
    // 100 rows above it and below it.
    Window::Open({.width = 320, .height = 380, .verticalSync = false});
    AddBox({0, 0, 10, 10}, Color::Red());
    Step();
    EXPECT_EQ(Screen::Size(), Vector2(320, 180));
    EXPECT_EQ(Renderer::DrawCallCount(), 1);

    // Button 4 is the wheel turned up. Row 269 counts from the window's top and the picture ends
    // at row 280, so the centre of that pixel lies 280 - 269.5 = 10.5 above the picture's bottom,
    // as checked after the click.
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
            // Events hold one frame's input, so the text is gathered at each check. Escape is sent
            // last and ends the wait, after the text of its own frame has been added.
            for (const InputEvent& event : Input::Events())
                typed += event.text;
            return Input::WasKeyPressed(Key::Escape);
        },
        Patience));
    EXPECT_EQ(typed, "Aoi");

    // Now the window is too wide: 640 of its 800 columns are used, and (800 - 640) / 2 = 80 stay
    // free on the left.
    display.Do("windowsize --sync %1 800 360");
    ASSERT_TRUE(StepUntil([] { return Screen::Size() == Vector2(640, 360); }, Patience));
    EXPECT_EQ(Window::ScreenArea().origin, glm::ivec2(80, 0));
    Screen::SetPortrait(true);
    EXPECT_TRUE(StepUntil([] { return Screen::Size() == Vector2(360, 640); }, Patience));
}

// A press, a release or a key is answered in the frame that takes it: a camera whose texture holds its picture, as the
// stage behind the screens does, keeps that picture in such a frame when it asks to, and draws again in the next. A
// still draws it whatever the frame, and so does a frame in which its texture holds no picture of it, or one that was
// drawn longer than two frames before.
TEST_F(InputTest, AWindowsFrameThatTakesAPressReleaseOrKeyKeepsTheCamerasPictureThatAsksForIt)
{
    const VirtualDisplay display;
    Window::Open({.width = 320, .height = 180, .verticalSync = false});
    const Handle<Camera> stage = Spawn<Camera>();
    stage->targetTexture = New<RenderTexture>(64, 64);
    stage->SetKeepsPictureInFrame(Input::WasAnythingPressedOrReleased);
    int draws = 0;
    // Runs only when the camera truly draws, so a kept picture counts as 0.
    stage->OnBeforeRender().Subscribe(*this, [&] { ++draws; });
    const auto drawsIn = [&](const std::function<void()>& frame) {
        draws = 0;
        frame();
        return draws;
    };
    // The event is captured by value, because the returned function runs long after this call's
    // parameter is gone.
    const auto after = [](InputEvent event) {
        return [event] {
            Input::Post(event);
            Step();
        };
    };
    struct Frame {
        std::string_view what;
        std::function<void()> run;
        int draws;
    };
    // The rows run in order and each starts from the picture that the one before left. The still
    // and the holding frame draw; the second finger and the back key then keep that picture for
    // two frames, and the third key in a row finds it too old. The repeat comes right after a
    // fresh picture and still draws, so a repeat does not count as a press.
    const std::vector<Frame> frames = {
        {"a press while the texture holds nothing drawn", after({.kind = PointerDown, .position = {10, 10}}), 1},
        {"a frame that only moves", after({.kind = PointerMove, .position = {12, 10}}), 1},
        {"the release", after({.kind = PointerUp, .position = {12, 10}}), 0},
        {"the frame after it", [] { Step(); }, 1},
        {"a press", after({.kind = PointerDown, .position = {10, 10}}), 0},
        {"a still taken after the press", [] { Renderer::CaptureScreen(); }, 1},
        {"a frame that goes on holding", [] { Step(); }, 1},
        {"a second finger", after({.kind = PointerDown, .position = {50, 10}, .finger = 2}), 0},
        {"the back key", after({.kind = KeyDown, .key = Key::Escape}), 0},
        {"a third frame in a row that takes a key", after({.kind = KeyDown, .key = Key::Escape}), 1},
        {"its repeat", after({.kind = KeyDown, .key = Key::Escape, .isRepeat = true}), 1},
        {"the back key to a camera drawn by hand",
         [&] {
             // While disabled, the camera is not drawn by the step itself, so the count comes from
             // RenderInFrame alone, called within the frame that took the key.
             stage->SetEnabled(false);
             Input::Post({.kind = KeyDown, .key = Key::Escape});
             Step();
             stage->RenderInFrame();
         },
         0},
        {"the frame after it, drawn by hand",
         [&] {
             Step();
             stage->RenderInFrame();
         },
         1},
        {"a new texture, in the frame of a key",
         [&] {
             stage->SetEnabled(true);
             stage->targetTexture = New<RenderTexture>(64, 64);
             after({.kind = KeyDown, .key = Key::Escape})();
         },
         1},
    };
    for (const Frame& frame : frames)
        EXPECT_EQ(drawsIn(frame.run), frame.draws) << frame.what;
}

// A press that comes while the stage is being drawn is not held back by the rest of that drawing: between the parts of
// a camera drawn through its effects, the frame gives way to it when the camera asks, its texture keeps the picture of
// the frame before, nothing more is drawn, and the next frame takes the press and draws the screens over that picture.
// A still, and a frame whose picture is older than the frame before, draw it whole.
TEST_F(InputTest, AFrameGivesWayToAPressThatComesWhileTheStageIsBeingDrawn)
{
    const VirtualDisplay display;
    Window::Open({.width = 320, .height = 180, .verticalSync = false});
    const Handle<Camera> stage = Spawn<Camera>();
    stage->targetTexture = New<RenderTexture>(64, 64);
    // With an effect the stage is drawn in parts, and it is between those parts that a frame can
    // give way.
    stage->GetObject()->AddComponent<PostEffect>();
    stage->SetKeepsPictureInFrame(Input::WasAnythingPressedOrReleased);
    stage->SetGivesWay(Window::IsPressWaiting);
    const Handle<Camera> screens = Spawn<Camera>();
    // Drawn after the stage, so its count tells whether the frame went on past it.
    screens->depth = 1;
    int screenDraws = 0;
    screens->OnBeforeRender().Subscribe(*this, [&] { ++screenDraws; });
    // What the player does while the stage is being drawn, once.
    std::string meanwhile;
    stage->OnBeforeRender().Subscribe(*this, [&] {
        if (meanwhile.empty())
            return;
        // The exchange empties the string, so later drawings of the stage send nothing until a
        // test step sets it again.
        display.Do("windowfocus --sync %1 mousemove --window %1 10 20 " + std::exchange(meanwhile, {}));
        // The display delivers the press from outside, so the drawing is held here until the
        // window has it, for at most 500 waits of 10 ms, or 5 seconds.
        for (int tries = 0; tries < 500 && !Window::IsPressWaiting(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    const auto stageColour = [&] { return stage->targetTexture->ReadPixels().At(0, 0); };
    const Pixel red{255, 0, 0, 255};
    const Pixel green{0, 255, 0, 255};
    stage->backgroundColor = Color::Red();
    Step();
    ASSERT_EQ(stageColour(), red);

    // From here the colour tells which drawing the texture holds: red is the earlier picture,
    // green a new one.
    stage->backgroundColor = Color::Green();
    meanwhile = "mousedown 1";
    screenDraws = 0;
    Step();
    EXPECT_EQ(stageColour(), red) << "the stage keeps the picture of the frame before";
    EXPECT_EQ(screenDraws, 0) << "and the frame draws nothing more";
    EXPECT_FALSE(Input::WasPointerPressed()) << "the press came after the frame had taken its input";
    EXPECT_FALSE(Renderer::HasGivenWay()) << "the next frame draws afresh";

    Step();
    EXPECT_TRUE(Input::WasPointerPressed());
    EXPECT_EQ(screenDraws, 1) << "the next frame takes the press and draws the screens";
    EXPECT_EQ(stageColour(), red) << "over the stage's last picture";

    // The stage has gone two frames without a finished drawing: one gave way and one kept the
    // picture for the press. This time it is drawn whole.
    meanwhile = "mouseup 1";
    Step();
    EXPECT_EQ(stageColour(), green) << "a picture two frames old does not give way again";

    stage->backgroundColor = Color::Red();
    // Two steps are needed: the first takes the release sent above and so keeps the green picture,
    // and the second draws red.
    Step(2);
    ASSERT_EQ(stageColour(), red);
    stage->backgroundColor = Color::Green();
    meanwhile = "mousedown 1";
    Renderer::CaptureScreen();
    EXPECT_EQ(stageColour(), green) << "a still draws it whole";
    display.Do("mouseup 1");
}

} // namespace
} // namespace Orvel
