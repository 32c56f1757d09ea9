#include "engine/render/renderer.h"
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

} // namespace
} // namespace Orvel
