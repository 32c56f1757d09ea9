#include "common/notices/wallet_contents.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphics/canvas.h"
#include "tests/support/canvas_test.h"
#include "view/effects/blurred_capture.h"

namespace Orvel {
namespace {

class BlurredCaptureTest : public CanvasTest {};

TEST_F(BlurredCaptureTest, ACaptureOfTheOpaqueScreenHidesWhatIsBehindItFromDrawing)
{
    AddBox({0, 0, ScreenWidth, ScreenHeight}, Color::FromBytes(40, 120, 200));
    AddBox({40, 40, 80, 60}, Color::FromBytes(250, 250, 250));
    const auto capture = Add<BlurredCapture>({0, 0, ScreenWidth, ScreenHeight});
    capture->Capture();
    Draw();

    ASSERT_TRUE(capture->GetTexture()->IsOpaque());
    EXPECT_EQ(Renderer::DrawCallCount(), 1) << "what lies behind the capture is drawn too";
    // Far from the white box, the blue is as it was; the box's edge is softened.
    EXPECT_THAT(At(280, 150), IsColor(Color::FromBytes(40, 120, 200)));
    const Color edge = At(40, 70);
    EXPECT_GT(edge.r, 60 / 255.0f);
    EXPECT_LT(edge.r, 230 / 255.0f);
}

// A backdrop is blurred past reading, and kept for as long as its popup stands: over a stage, the world is drawn for it
// once more at its size, through every target of the stage's effects.
TEST_F(BlurredCaptureTest, TheStillIsASmallPictureWhateverTheScreen)
{
    Screen::SetSize(1280, 720);
    AddBox({0, 0, ScreenWidth, ScreenHeight}, Color::FromBytes(40, 120, 200));
    const auto capture = Add<BlurredCapture>({0, 0, ScreenWidth, ScreenHeight});
    capture->Capture();

    const Ref<Texture> still = capture->GetTexture();
    ASSERT_TRUE(still && still->IsOpaque());
    EXPECT_EQ(still->Size(), glm::vec2(320, 180));
    EXPECT_LE(still->KeptBytes(), 320u * 180 * sizeof(Pixel));
}

// A live figure over the screens, such as the wallet bar, is not kept in the still behind a dialog: the next screen
// sets its own, and the still's copy would stand beside it. Nor is a screen's own wallet strip: the wallet bar that the
// dialog sets shows what it spends, and the strip's dimmed copy stood edge to edge with it.
TEST_F(BlurredCaptureTest, WhatIsLeftOutOfCapturesIsNotInThePictureAndStaysShown)
{
    const std::pair<const char*, void (*)(EngineObject&)> cases[] = {
        {"a live figure", [](EngineObject& object) { object.AddComponent<LeftOutOfCaptures>(); }},
        {"a screen's wallet strip", [](EngineObject& object) { object.AddComponent<WalletStripUnderMenu>(); }},
    };
    for (const auto& [what, leaveOut] : cases) {
        SCOPED_TRACE(what);
        AddBox({0, 0, ScreenWidth, ScreenHeight}, Color::FromBytes(40, 120, 200));
        const auto bar = Add<CanvasGroup>({200, 130, 100, 40});
        AddBox({0, 0, 100, 40}, Color::FromBytes(250, 250, 250), bar->GetObject());
        leaveOut(*bar->GetObject());
        const auto capture = Add<BlurredCapture>({0, 0, ScreenWidth, ScreenHeight});
        capture->Capture();
        Draw();

        EXPECT_THAT(At(250, 150), IsColor(Color::FromBytes(40, 120, 200))) << "the bar is out of the picture";
        EXPECT_FLOAT_EQ(bar->Alpha(), 1) << "and shown again once it is taken";
    }
}

} // namespace
} // namespace Orvel
