#include "stage/stages/stage_screen.h"

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "stage/graphics/graphics_settings.h"
#include "tests/stage/stage_test.h"

namespace Orvel {
namespace {

class StageScreenTest : public StageTest {
public:
    StageScreenTest()
    {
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
    const auto unculled = Build(R"(<Object script="MeshRenderer StageScreenRenderCulling" cullingEnabled="false"/>)");
    EXPECT_TRUE(unculled->GetComponent<StageScreenRenderCulling>()->Visible());
}

} // namespace
} // namespace Orvel
