/*
 * Checks how a stage's screen shows the live picture: its fit to the device, its report of being
 * seen, and its change from the movie to the copy of the offscreen camera. The first two work on
 * the small stage that the fixture builds, the third on a hall whose screen object carries the
 * movie and the live parts together. Copies are taken while Renderer::CaptureScreen runs, so the
 * order of messages, frames and captures decides what the material shows.
 */
#include "stage/stages/stage_screen.h"

#include "engine/movie/movie_controller.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/offscreen_rendering_camera.h"
#include "stage/stages/stage_messages.h"
#include "tests/stage/stage_test.h"

namespace Orvel {
namespace {

class StageScreenTest : public StageTest {
public:
    StageScreenTest()
    {
        // The screen is authored at y 2 and the default scale of 1, the values that the fitting
        // test measures against. Build also steps a frame, so the stage is already alive when a
        // test begins.
        stage = Build(R"(
            <Object>
              <Object id="renderCamera" script="Camera OffscreenRenderingCamera"/>
              <Object id="stageScreen" script="MeshRenderer StageScreenRenderCulling" y="2" sharedMaterials="Stage/Screen"/>
              <Object script="StageScreenRenderTexture" offScreenCamera="renderCamera"/>
            </Object>)");
        screen = stage->GetComponentInChildren<StageScreenRenderTexture>();
        camera = stage->GetComponentInChildren<Camera>();
    }

    /// The screen's height and its place, once fitted to a device of that size.
    std::pair<float, float> FitTo(int width, int height)
    {
        // The camera's target carries the device's size to the screen, so it has to be in place
        // before SetRenderTexture is called.
        camera->targetTexture = GraphicsSettings::CreateRenderTexture(width, height);
        screen->SetRenderTexture();
        const auto transform = stage->GetComponentInChildren<StageScreenRenderCulling>()->GetTransform();
        return {transform->LocalScale().y, transform->LocalPosition().y};
    }

    Handle<EngineObject> stage;
    Handle<StageScreenRenderTexture> screen;
    Handle<Camera> camera;
};

TEST_F(StageScreenTest, TheLivePictureIsFittedToTheDevicesProportions)
{
    const auto [authoredScale, authoredY] = FitTo(1334, 750);
    EXPECT_NEAR(authoredScale, 1, 1e-5);
    EXPECT_NEAR(authoredY, 2, 1e-5);
    // A wider device lowers the screen and flattens it; a narrower one raises and stretches it.
    const auto [wideScale, wideY] = FitTo(2000, 1000);
    // 1334 by 750, a ratio of about 1.779, left the scale at 1. A ratio of 2 therefore gives about
    // 1 - (2 - 1.779) / 2 = 0.889, and 1200 by 900, at 1.333, falls on the other side of the
    // reference.
    EXPECT_NEAR(wideScale, 1 - (2 - StageScreenRenderTexture::ReferenceRatio) / 2, 1e-5);
    EXPECT_LT(wideY, 2);
    const auto [narrowScale, narrowY] = FitTo(1200, 900);
    EXPECT_GT(narrowScale, 1);
    EXPECT_GT(narrowY, 2);
}

TEST_F(StageScreenTest, AScreenThatIsNotCulledCountsAsSeen)
{
    const auto culling = stage->GetComponentInChildren<StageScreenRenderCulling>();
    EXPECT_FALSE(culling->Visible());
    culling->SetVisible(true);
    EXPECT_TRUE(culling->Visible());
    // Nobody calls SetVisible on this one. With culling switched off it counts as visible from the
    // start, whereas the culled screen above began as unseen.
    const auto unculled = Build(R"(<Object script="MeshRenderer StageScreenRenderCulling" cullingEnabled="false"/>)");
    EXPECT_TRUE(unculled->GetComponent<StageScreenRenderCulling>()->Visible());
}

TEST_F(StageScreenTest, TheLivePictureStopsTheMovieAndFollowsTheCopyAtEachSize)
{
    const Handle<EngineObject> hall = Build(R"(
        <Object>
          <Object id="renderCamera offScreenCamera" script="Camera PostEffectCustom OffscreenRenderingCamera" screenShot="true"/>
          <Object id="stageScreen" z="4.6" mesh="Quad 8 4.5" sharedMaterials="Stage/Screen"
                  script="MeshRenderer StageScreenRenderCulling MovieController MovieFileLoader StageScreenRenderMovie StageScreenRenderTexture StageScreenRender"/>
        </Object>)");
    const auto offscreen = hall->GetComponentInChildren<OffscreenRenderingCamera>();
    const auto movie = hall->GetComponentInChildren<MovieController>();
    const Ref<Material> material =
        hall->GetComponentInChildren<StageScreenRender>()->GetComponent<Renderer3D>()->SharedMaterial();
    const Ref<Texture> standby = material->MainTexture();
    ASSERT_TRUE(standby) << "the movie's blank picture, until a movie plays";

    Broker::Publish(StageScreenRenderTextureMessage{});
    EXPECT_FALSE(movie->IsEnabled());
    EXPECT_EQ(material->MainTexture(), standby) << "no copy has been taken yet";
    Step();
    // This capture produces the first copy. The material is compared only after a second one, by
    // which time it must show that copy.
    Renderer::CaptureScreen();
    ASSERT_TRUE(offscreen->ScreenShotRT()) << "the screen was in view";
    Renderer::CaptureScreen();
    EXPECT_EQ(material->MainTexture(), offscreen->ScreenShotRT());
    // Only copied into, for as long as the stage stands.
    EXPECT_FALSE(offscreen->ScreenShotRT()->HasDepth());

    // The new scale calls for a copy of another size, so the texture is exchanged. The material
    // has to follow within the same capture, or it would go on showing a texture that has been
    // given back.
    offscreen->SetScreenShotRenderScaler(0.25f);
    Renderer::CaptureScreen();
    EXPECT_EQ(offscreen->ScreenShotRT()->Width(), 128);
    EXPECT_EQ(material->MainTexture(), offscreen->ScreenShotRT()) << "not the copy that went back to the pool";
}

} // namespace
} // namespace Orvel
