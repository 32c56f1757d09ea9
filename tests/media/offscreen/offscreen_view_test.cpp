/*
 * Checks the life of the render texture that offscreen cameras draw into and of the canvas that
 * shows it. A camera takes the texture when it starts and gives it up when destroyed, unless a
 * message asks for the picture to be kept. Graphics settings decide the size. Effects arrive over
 * frames, so the tests step the view between an action and its check.
 */
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/ui/graphics/canvas.h"
#include "media/offscreen/offscreen_view_layer.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/offscreen_rendering_camera.h"
#include "tests/support/view_test.h"

namespace Orvel {
namespace {

struct OffscreenView : ViewTest {
    Handle<Camera> StartCamera()
    {
        const Handle<Camera> camera = Spawn<Camera>();
        camera->AddComponent<OffscreenRenderingCamera>();
        // A camera has its texture, if it gets one, after these frames; a check made straight
        // after spawning would be too early.
        ui.Step(2);
        return camera;
    }

    // Members are built in this order, so the settings exist before the view opens.
    Handle<GraphicsSettings> graphics = ComponentLocator::Create<GraphicsSettings>();
    CommonOffscreenViewLayer& layer =
        Open(ViewNames::CommonOffscreenView)->GetLayerComponent<CommonOffscreenViewLayer>();
};

TEST_F(OffscreenView, TheFirstCameraKeepsTheTextureThroughEachRebuild)
{
    int rebuilds = 0;
    Broker::Receive<OffscreenRenderTextureRebuildMessage>().Subscribe(this, [&] { ++rebuilds; });
    ui.Advance(0.3);
    const Handle<Camera> first = StartCamera();
    const Handle<Camera> second = StartCamera();
    EXPECT_EQ(first->targetTexture->Size(), Vector2(1920, 1080));
    // The first camera holds the texture, so the second goes without.
    EXPECT_FALSE(second->targetTexture);

    ComponentLocator::Create<GraphicsSettings>()->ChangeRenderScaleLevel(GraphicsRenderScaleLevel::Low);
    // A change of scale is not applied at once: nothing has happened after 0.1 seconds, and one
    // rebuild follows within the next second.
    ui.Advance(0.1);
    EXPECT_EQ(rebuilds, 0);
    ui.Advance(1);
    EXPECT_EQ(rebuilds, 1);
    // Low is three quarters of each side: 1920 becomes 1440 and 1080 becomes 810.
    EXPECT_EQ(first->targetTexture->Size(), Vector2(1440, 810));

    Destroy(first->GetObject());
    Destroy(second->GetObject());
    ui.Step();
    EXPECT_TRUE(StartCamera()->targetTexture);
}

// The texture is tens of megabytes: a town that has left its stages holds none of it, and a stage that comes back has
// one from its first frame. A picture kept on show keeps it.
TEST_F(OffscreenView, TheTextureGoesWithTheLastCameraUnlessItsPictureIsKept)
{
    const Handle<Camera> camera = StartCamera();
    // A weak reference lets the test watch the texture without keeping it alive itself.
    const WeakRef<RenderTexture> texture = camera->targetTexture;
    // The wish to keep the picture must be known before the last camera goes.
    Broker::Publish(OffscreenCameraKeepDisplayMessage{true});
    Destroy(camera->GetObject());
    ui.Step(100);
    EXPECT_TRUE(texture.Lock()) << "kept on show";

    Broker::Publish(OffscreenCameraKeepDisplayMessage{false});
    // The pool of render textures frees an idle one within some frames.
    ui.Step(100);
    EXPECT_FALSE(texture.Lock());
    EXPECT_EQ(StartCamera()->targetTexture->Size(), Vector2(1920, 1080));
}

TEST_F(OffscreenView, ShowsWhileACameraRunsOrItsPictureIsKept)
{
    EXPECT_FALSE(layer.CanvasPanel()->IsEnabled());
    const Handle<Camera> camera = StartCamera();
    EXPECT_TRUE(layer.CanvasPanel()->IsEnabled());

    Broker::Publish(OffscreenCameraKeepDisplayMessage{true});
    Destroy(camera->GetObject());
    ui.Step();
    EXPECT_TRUE(layer.CanvasPanel()->IsEnabled());
    Broker::Publish(OffscreenCameraKeepDisplayMessage{false});
    // No step is needed here: ending the keep hides the canvas at once when no camera runs.
    EXPECT_FALSE(layer.CanvasPanel()->IsEnabled());
}

} // namespace
} // namespace Orvel
