/*
 * Checks when the offscreen camera draws, and how it makes the smaller copy of its picture for a
 * stage screen. Two tests need no scene and cover the plain rules: which frames belong to an
 * interval, and what size a copy gets. The others build a camera and follow it through frames,
 * stills, mode changes and disabling, counting real drawings by the camera's after-render event.
 * The last covers a single capture, which returns a texture of its own.
 */
#include "stage/offscreen_rendering_camera.h"

#include "base/numbers/numeric.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture_pool.h"
#include "engine/render/renderer.h"
#include "stage/graphics/post_effect_custom.h"
#include "stage/stages/stage_messages.h"
#include "tests/support/expected_errors.h"
#include "tests/support/ui_test.h"

namespace Orvel {
namespace {

using OffscreenRenderingCameraTest = UiTest;

TEST(OffscreenRenderingCameraRules, EachIntervalDrawsItsShareOfFrames)
{
    // A frame is drawn when its number divides by the interval's step: PerSecond means every
    // second frame, PerThird every third and PerForth every fourth. Frame 0 belongs to all of
    // them.
    const std::tuple<RenderingInterval, std::vector<int32_t>> cases[] = {
        {RenderingInterval::Every, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {RenderingInterval::PerSecond, {0, 2, 4, 6, 8}},
        {RenderingInterval::PerThird, {0, 3, 6}},
        {RenderingInterval::PerForth, {0, 4, 8}},
    };
    for (const auto& [interval, expected] : cases) {
        std::vector<int32_t> drawn;
        for (int32_t frame = 0; frame <= 8; ++frame) {
            if (OffscreenRenderingCamera::IsRenderFrame(interval, frame))
                drawn.push_back(frame);
        }
        EXPECT_EQ(drawn, expected) << ToInt(interval);
    }
}

TEST(OffscreenRenderingCameraRules, TheCopyIsAShareOf512PixelsWideInTheCamerasProportions)
{
    using Size = std::pair<int32_t, int32_t>;
    // Half of 512 is 256, and 256 * 1080 / 1920 gives 144. The tall camera gives 512 * 1920 / 1080
    // = 910.2, cut to 910. The last would be 0.256 pixels high and is held at 1, since a texture
    // needs at least one row.
    EXPECT_EQ(OffscreenRenderingCamera::ScreenShotSize(0.5f, {1920, 1080}), Size(256, 144));
    EXPECT_EQ(OffscreenRenderingCamera::ScreenShotSize(1, {1080, 1920}), Size(512, 910));
    EXPECT_EQ(OffscreenRenderingCamera::ScreenShotSize(1, {4000, 2}), Size(512, 1));
}

TEST_F(OffscreenRenderingCameraTest, ALightweightStageIsDrawnByHandInEverySecondFrame)
{
    const Handle<EngineObject> stage = EngineObject::Create("Stage");
    const Handle<Camera> camera = Spawn<Camera>(stage->GetTransform());
    // With a texture as its target the camera's last drawing can be kept and shown again, which
    // the stills below depend on.
    camera->targetTexture = RenderTexturePool::Take(16, 16);
    int32_t draws = 0;
    camera->OnAfterRender().Subscribe(this, [&] { ++draws; });
    const Handle<OffscreenRenderingCamera> offscreen = stage->AddComponent<OffscreenRenderingCamera>();
    Step();
    EXPECT_EQ(offscreen->GetCamera(), camera);
    EXPECT_EQ(OffscreenRenderingCamera::First(), offscreen);
    EXPECT_FALSE(offscreen->IsRenderingInterval());

    // With no window nothing is drawn but the stills; the turns to draw still come round.
    const auto drawnFrames = [&](int frames) {
        int drawn = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            drawn += offscreen->IsRendered() ? 1 : 0;
        }
        return drawn;
    };
    GraphicsSettings::SetLightweightMode(true);
    EXPECT_FALSE(camera->IsEnabled()) << "the engine no longer draws it by itself";
    // Only drawings made from here on count; the step before the mode change may have drawn
    // already.
    draws = 0;
    // Six frames bring three turns, yet no drawing follows until a still asks for one.
    EXPECT_EQ(drawnFrames(6), 3);
    EXPECT_EQ(draws, 0);
    Renderer::CaptureScreen();
    EXPECT_EQ(draws, 1) << "a still shows the stage as it stands";
    Renderer::CaptureScreen();
    EXPECT_EQ(draws, 1) << "and its texture holds that drawing until the next turn asks for another";
    // Two frames hold exactly one turn, which makes the kept drawing out of date, so the next
    // still draws again.
    EXPECT_EQ(drawnFrames(2), 1);
    Renderer::CaptureScreen();
    EXPECT_EQ(draws, 2);
    // Drawn on the screen, it is drawn for every still.
    const Ref<RenderTexture> texture = std::exchange(camera->targetTexture, nullptr);
    Renderer::CaptureScreen();
    Renderer::CaptureScreen();
    EXPECT_EQ(draws, 4);
    camera->targetTexture = texture;

    GraphicsSettings::SetLightweightMode(false);
    EXPECT_EQ(drawnFrames(4), 4) << "still by hand, now in every frame";
    // Leaving the lightweight mode does not hand the drawing back to the engine: the component
    // stays in charge, with every frame as its turn.
    EXPECT_TRUE(offscreen->IsRenderingInterval());

    {
        // No stage timeline exists in this scene, so the message is answered with this error,
        // which is declared before it is published.
        const ExpectedErrors missing("PlayStageTimeline not found");
        Broker::Publish(PlayTimelineMessage{});
    }
    Destroy(stage);
    Step();
    EXPECT_FALSE(OffscreenRenderingCamera::FirstOrNull());
}

TEST_F(OffscreenRenderingCameraTest, TheCopyIsTakenFromTheFinishedPictureWhileAStageScreenIsInView)
{
    const Handle<EngineObject> stage =
        Show(R"(<Object script="Camera PostEffectCustom OffscreenRenderingCamera" screenShot="true"/>)");
    Step();
    const Handle<OffscreenRenderingCamera> offscreen = stage->GetComponent<OffscreenRenderingCamera>();
    const Handle<PostEffectCustom> postEffect = stage->GetComponent<PostEffectCustom>();
    const Ref<RenderTexture> frame = RenderTexturePool::Take(64, 32);
    bool isVisible = false;
    // The component asks this callback whether a stage screen is in view, so changing the flag is
    // enough to change the answer.
    offscreen->SetStageScreenVisibility([&] { return isVisible; });

    offscreen->SetScreenShotRenderScaler(0.25f);
    // The event is raised by hand with a 64 by 32 picture, so no frame has to be drawn.
    postEffect->OnAfterRenderImage(*frame);
    EXPECT_FALSE(offscreen->ScreenShotRT());

    isVisible = true;
    postEffect->OnAfterRenderImage(*frame);
    ASSERT_TRUE(offscreen->ScreenShotRT());
    // A quarter of 512 is 128, twice the width of the picture handed in: the width comes from the
    // scale and not from the source.
    EXPECT_EQ(offscreen->ScreenShotRT()->Width(), 128);

    offscreen->SetScreenShotRenderScaler(0.5f);
    // A new scale resizes the copy at once, without waiting for another picture.
    EXPECT_EQ(offscreen->ScreenShotRT()->Width(), 256);
    offscreen->SetEnabled(false);
    EXPECT_FALSE(offscreen->ScreenShotRT());
}

TEST_F(OffscreenRenderingCameraTest, ACaptureDrawsOnceAndHandsOverItsTexture)
{
    const Handle<Camera> camera = Spawn<Camera>();
    const Handle<CameraCapture> capture = camera->GetObject()->AddComponent<CameraCapture>();
    // The type None asks for no picture, so no texture comes back.
    EXPECT_FALSE(capture->ScreenShot(camera, 1, CameraCaptureType::None));

    const Ref<RenderTexture> shot = capture->ScreenShot(camera, 0.5f, CameraCaptureType::Blur);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), TruncateToInt(camera->PixelSize().x * 0.5f));
    // The capture leaves the camera without a target, as it was before, so that later drawings do
    // not land in the texture handed over.
    EXPECT_FALSE(camera->targetTexture);
}

} // namespace
} // namespace Orvel
