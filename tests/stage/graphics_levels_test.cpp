/*
 * Draws a small stage at several graphics levels and checks the result both in pixels and in
 * component state. The fixture creates the settings, builds the stage from markup and keeps
 * handles to its post effect and offscreen camera. One test changes the level, captures the
 * picture and compares the lamp's glow, the effect's quality and the width of the copy taken for
 * the stage screen. The other counts the frames in which the offscreen camera reports a drawing,
 * first in normal mode and then in lightweight mode.
 */
#include "core/objects/component_locator.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/graphics/post_effect_custom.h"
#include "stage/offscreen_rendering_camera.h"
#include "stage/stages/stage_screen.h"
#include "tests/support/ui_test.h"

namespace Orvel {
namespace {

/// A stage in little: its camera with the post effect, a bright lamp in the middle, and a big screen to one side.
class GraphicsLevelsTest : public UiTest {
public:
    GraphicsLevelsTest()
    {
        const Handle<EngineObject> stage = Layouts::Build(Markup::Parse(R"(
            <Object>
              <Object id="renderCamera offScreenCamera"
                      script="Camera PostEffectCustom PostEffectProfileResolver OffscreenRenderingCamera"
                      screenShot="true" stageScreenRenderTexture="stageScreen" backgroundColor="#000000"/>
              <Object id="lamp" z="3" mesh="Quad 0.3 0.3" sharedMaterials="Stage/Unlit" script="MeshRenderer"/>
              <Object id="stageScreen" x="-3.5" y="1.5" z="6" mesh="Quad 2 1.125" sharedMaterials="Stage/Screen"
                      script="MeshRenderer StageScreenRenderCulling StageScreenRenderTexture"/>
            </Object>)",
                                                                        "test.xml"),
                                                          "Stage");
        stage->MoveToScene(Scenes::Active());
        Step();
        effect = stage->GetComponentInChildren<PostEffectCustom>();
        // A glow that a test can tell from the dark.
        effect->bloom.threshold = 0.5f;
        effect->bloom.intensity = 5;
        offscreen = stage->GetComponentInChildren<OffscreenRenderingCamera>();
        stage->GetComponentInChildren<StageScreenRenderTexture>()->SetRenderTexture();
    }

    /// The picture at that level, once the screen's copy has been taken at the level's size.
    Picture DrawAt(GraphicsLevel level)
    {
        settings->ChangeEffectLevel(level);
        Step();
        // The first picture is thrown away: drawing it takes the copy at the new size, so the
        // second is drawn with that copy already in place.
        Renderer::CaptureScreen();
        return Renderer::CaptureScreen();
    }

    /// Just beside the lamp, where only its glow reaches.
    static int BesideTheLamp(const Picture& picture) { return picture.At(1032, 540).r; }

    // A member initialiser runs before the constructor's body, so the settings exist by the time
    // the stage's components are built.
    Handle<GraphicsSettings> settings = ComponentLocator::Create<GraphicsSettings>();
    Handle<PostEffectCustom> effect;
    Handle<OffscreenRenderingCamera> offscreen;
};

TEST_F(GraphicsLevelsTest, EachLevelDrawsTheStageWithItsEffectsAndCopiesItsScreenAtItsSize)
{
    struct Case {
        GraphicsLevel level;
        bool postProcessed;
        PostEffectQuality quality;
        int copyWidth;
    };
    // The widths are shares of 512 pixels: 256 is a half, 384 three quarters and 512 the whole.
    for (const Case& each : {Case{GraphicsLevel::VeryLow, false, PostEffectQuality::BestQuality, 256},
                             Case{GraphicsLevel::Medium, true, PostEffectQuality::BestPerformance, 384},
                             Case{GraphicsLevel::Ultra, true, PostEffectQuality::BestQuality, 512}}) {
        SCOPED_TRACE(ToString(each.level));
        const Picture picture = DrawAt(each.level);
        SavePicture(fmt::format("GraphicsLevel-{}", ToString(each.level)));
        EXPECT_EQ(effect->IsEnabled(), each.postProcessed);
        EXPECT_EQ(RenderSettings::SoftParticles(), each.postProcessed);
        // The quality matters only while the effect is on, so the value in the VeryLow row is not
        // compared.
        if (each.postProcessed)
            EXPECT_EQ(effect->Quality(), each.quality);
        // The background is black, so a red value above 12 at this point has to come from the
        // bloom around the lamp.
        EXPECT_EQ(BesideTheLamp(picture) > 12, each.postProcessed) << "the lamp glows only with the post effect";
        // Asserted, because the next line reads the width through this texture.
        ASSERT_TRUE(offscreen->ScreenShotRT()) << "without the post effect, the screen's own effect takes the copy";
        EXPECT_EQ(offscreen->ScreenShotRT()->Width(), each.copyWidth);
    }
}

TEST_F(GraphicsLevelsTest, TheLightweightModeDrawsTheStageInEverySecondFrameAndHalvesTheTimeline)
{
    int drawn = 0;
    for (int frame = 0; frame < 8; ++frame) {
        Step();
        drawn += offscreen->IsRendered() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 8);
    EXPECT_TRUE(offscreen->GetCamera()->IsEnabled()) << "the frame loop draws it";

    settings->ChangeLightweightMode(true);
    // Checked with no step in between: the change must reach the camera within the call itself.
    EXPECT_FALSE(offscreen->GetCamera()->IsEnabled());
    EXPECT_TRUE(GraphicsSettings::IsEvaluateTimelineHalfInterval());
    // Eight frames in a row hold four even and four odd numbers, so the count does not depend on
    // where the loop starts.
    drawn = 0;
    for (int frame = 0; frame < 8; ++frame) {
        Step();
        drawn += offscreen->IsRendered() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 4);
    settings->ChangeLightweightMode(false);
    EXPECT_FALSE(GraphicsSettings::IsEvaluateTimelineHalfInterval());
}

} // namespace
} // namespace Orvel
