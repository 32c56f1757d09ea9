/*
 * Checks the stage's graphics effects by their results: computed sizes and matrices, material
 * keywords and textures, pool counts, read-back pixels and the global fog. Rendering is started by
 * hand on cameras that draw into their own textures, so that a test decides when resources are
 * taken. Several results live in shared state, namely the texture pool, the time scale and the
 * fog, so the tests either put it back or measure against a value taken beforehand.
 */
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/mesh/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture_pool.h"
#include "engine/render/stock_shaders.h"
#include "engine/scene/time.h"
#include "stage/graphics/cyalume_controller.h"
#include "stage/graphics/mirror_reflection.h"
#include "stage/graphics/post_effect_custom.h"
#include "tests/support/timeline_test.h"

#include <glm/mat4x4.hpp>

namespace Orvel {
namespace {

using GraphicsEffectsTest = TimelineTest;

TEST(PostEffectCustomRules, TheBloomSourceIsAMultipleOfFourWide)
{
    using Size = PostEffectCustom::BloomSourceSize;
    // 0.3 of 512 is 153.6, which is cut to 152, the next multiple of 4 below. With the flag set
    // the width follows the screen's 1082 and becomes 1080; a height of 1080 would not have shown
    // the rounding.
    const std::tuple<Size, int32_t> cases[] = {
        {{PostEffectQuality::BestQuality, 1, false, 1, 1}, 512},
        {{PostEffectQuality::BestQuality, 1, false, 1, 2}, 256},
        {{PostEffectQuality::BestQuality, 1, false, 0.3f, 1}, 152},
        {{PostEffectQuality::BestQuality, 1, true, 1, 1}, 1080},
        {{PostEffectQuality::BestPerformance, 0.5f, false, 1, 1}, 128},
    };
    for (const auto& [size, width] : cases)
        EXPECT_EQ(PostEffectCustom::BloomSourceWidth(size, {1920, 1082}), width);
}

TEST_F(GraphicsEffectsTest, ARenderingUnitsImageTakesTheBloomSourceOnlyWhileTheEffectIsOn)
{
    const Handle<PostEffectCustom> effect = Spawn<PostEffectCustom>();
    const auto material = New<Material>(std::string(PostEffectCustom::RenderingUnitImageShaderName));
    effect->SetRenderingUnitMaterial(material);
    EXPECT_TRUE(material->IsKeywordEnabled("USE_SOURCE_TEX_ON"));
    EXPECT_FALSE(material->IsKeywordEnabled("_MULTIPLYRGB_ON"));
    // The material is handed over again after the switch, as the check is on the state chosen at
    // the hand-over. The two keywords exclude each other, so both are looked at each time.
    effect->SetEnabled(false);
    effect->SetRenderingUnitMaterial(material);
    EXPECT_FALSE(material->IsKeywordEnabled("USE_SOURCE_TEX_ON"));
    EXPECT_TRUE(material->IsKeywordEnabled("_MULTIPLYRGB_ON"));
}

// The pool frees a texture some frames after the last holder lets go. A camera that has stopped drawing holds none of
// its effect's; the images of a rendering unit hold its last bloom source while the unit stands, and not after.
TEST_F(GraphicsEffectsTest, AnEffectsTexturesGoBackToThePoolOnceTheirFrameOrTheirUnitIsOver)
{
    // One frame more for a destruction to take place.
    const auto idleFramesLater = [] {
        // The pool frees by counting frames, so the count is read only after more of them than a
        // texture may lie idle.
        Step(RenderTexturePool::IdleFrames + 2);
        return RenderTexturePool::Held().count;
    };
    const Handle<Camera> camera = Spawn<Camera>();
    camera->targetTexture = New<RenderTexture>(64, 64);
    const Handle<PostEffectCustom> effect = camera->GetObject()->AddComponent<PostEffectCustom>();
    camera->Render();
    EXPECT_GT(RenderTexturePool::Held().count, 1) << "the picture and the bloom source, when it was drawn";
    // The camera's target still exists here, so a count of 0 also shows that a texture made
    // directly is not counted by the pool.
    EXPECT_EQ(idleFramesLater(), 0) << "the camera draws no more";

    const auto images = New<Material>(std::string(PostEffectCustom::RenderingUnitImageShaderName));
    effect->SetRenderingUnitMaterial(images);
    camera->Render();
    // The one texture left is the bloom source, kept alive by the material's reference; the
    // picture has gone back.
    EXPECT_EQ(idleFramesLater(), 1) << "the images still show the unit";
    EXPECT_TRUE(images->GetTexture("_SourceTex"));
    // The material itself lives on in the test, so the effect has to clear its texture when it
    // goes. Otherwise the reference would keep the bloom source out of the pool.
    Destroy(camera->GetObject());
    EXPECT_EQ(idleFramesLater(), 0);
    EXPECT_FALSE(images->GetTexture("_SourceTex"));
    EXPECT_EQ(RenderTexturePool::Held().bytes, 0);
}

// The bloom source, a copy of 512 by 512 here, is made for the glow and for a rendering unit's images: with bloom off
// and no images, nothing reads it, and the frame takes only its picture.
TEST_F(GraphicsEffectsTest, TheBloomSourceIsCopiedOnlyForWhatReadsIt)
{
    struct Case {
        PostEffectQuality quality;
        bool isBloomOn;
        bool hasImages;
        bool isCopied;
    };
    // The copy is made for best quality with bloom, or for images at either quality. The third row
    // shows that bloom alone is not enough at basic quality.
    const Case cases[] = {
        {PostEffectQuality::BestQuality, true, false, true},
        {PostEffectQuality::BestQuality, false, false, false},
        {PostEffectQuality::Basic, true, false, false},
        {PostEffectQuality::Basic, true, true, true},
    };
    for (const Case& each : cases) {
        const Handle<Camera> camera = Spawn<Camera>();
        camera->targetTexture = New<RenderTexture>(64, 64);
        const Handle<PostEffectCustom> effect = camera->GetObject()->AddComponent<PostEffectCustom>();
        effect->SetQuality(each.quality);
        effect->bloom.enabled = each.isBloomOn;
        const auto images = New<Material>(std::string(PostEffectCustom::RenderingUnitImageShaderName));
        if (each.hasImages)
            effect->SetRenderingUnitMaterial(images);
        // Taken just before the drawing, so that the difference holds only what this one frame
        // takes.
        const int64_t before = RenderTexturePool::Held().bytes;
        camera->Render();
        // The copy is 1,048,576 bytes, while a picture of 64 by 64 at four bytes a pixel is
        // 16,384, so the threshold tells clearly whether the copy was made.
        constexpr int64_t Copy = 512 * 512 * 4;
        const int64_t taken = RenderTexturePool::Held().bytes - before;
        EXPECT_EQ(taken >= Copy, each.isCopied)
            << static_cast<int>(each.quality) << each.isBloomOn << each.hasImages << ": " << taken << " bytes";
        EXPECT_EQ(static_cast<bool>(images->GetTexture("_SourceTex")), each.hasImages);
        // The textures must be freed before the next case. One left idle in the pool could be used
        // again, and the bytes held would then not grow by the copy.
        Destroy(camera->GetObject());
        Step(RenderTexturePool::IdleFrames + 2);
    }
}

TEST_F(GraphicsEffectsTest, TheReflectionMirrorsInThePlaneAndTheNearPlaneLiesOnIt)
{
    // The plane is a normal and a distance, here y - 1 = 0. A height of 3 is mirrored to 2 * 1 - 3
    // = -1, and x stays as it was.
    const Matrix4 floor = MirrorReflection::CalculateReflectionMatrix({0, 1, 0, -1});
    const Vector4 reflected = floor * Vector4(1, 3, 2, 1);
    EXPECT_NEAR(reflected.y, -1, 1e-5) << "3 m up from a floor at 1 m is 1 m below the floor";
    EXPECT_NEAR(reflected.x, 1, 1e-5);

    const Matrix4 projection = Spawn<Camera>()->ProjectionMatrix();
    const Vector4 plane{0, 0, 1, -5};
    const Matrix4 oblique = MirrorReflection::CalculateObliqueMatrix(projection, plane);
    // The point has z = 5 and so fulfils z - 5 = 0. Its x and y are off the axis because the whole
    // plane, and not just its centre, must land on the near plane. Depth is compared after the
    // division by w.
    const Vector4 onPlane = oblique * Vector4(0.5f, 0.25f, 5, 1);
    EXPECT_NEAR(onPlane.z / onPlane.w, -1, 1e-4) << "a point of the clip plane is on the near plane";
}

TEST_F(GraphicsEffectsTest, AMirrorDrawsItsReflectionForEachCameraThatSeesIt)
{
    // The eye is 2 up and tilted by 30 degrees, so the middle of its view meets the floor about
    // 3.46 ahead, near z = 0.46 and close to the box.
    const Handle<EngineObject> scene = Show(R"(
      <Object>
        <Object name="floor" script="MeshRenderer MirrorReflection" meshRenderer="." m_TextureSize="128"/>
        <Object name="box" script="MeshRenderer" y="0.6"/>
        <Object name="eye" script="Camera" y="2" z="-3" rotation="30 0 0" backgroundColor="#202030"/>
      </Object>)");
    const auto floor = scene->GetTransform()->Find("floor");
    floor->GetObject()->GetComponent<MeshRenderer>()->mesh = Meshes::Plane();
    floor->SetLocalScale({4, 1, 4});
    const auto mirrorMaterial = New<Material>(StockShaders::Mirror);
    floor->GetObject()->GetComponent<MeshRenderer>()->SetSharedMaterial(mirrorMaterial);
    const auto box = scene->GetTransform()->Find("box")->GetObject()->GetComponent<MeshRenderer>();
    box->mesh = Meshes::Cube();
    box->SetSharedMaterial(New<Material>(StockShaders::Unlit));
    box->SharedMaterial()->SetColor("_Color", Color(1, 0.4f, 0.6f));
    const auto camera = scene->GetTransform()->Find("eye")->GetObject()->GetComponent<Camera>();
    camera->targetTexture = New<RenderTexture>(320, 240);

    camera->Render();
    const auto mirror = floor->GetObject()->GetComponent<MirrorReflection>();
    ASSERT_TRUE(mirror->ReflectionTexture());
    // The reflection's size comes from the mirror's own setting and not from the 320 by 240 of the
    // camera that sees it.
    EXPECT_EQ(mirror->ReflectionTexture()->Width(), 128);
    EXPECT_EQ(mirror->ReflectionTexture()->name, fmt::format("__MirrorReflection{}", mirror->InstanceId()));
    EXPECT_FALSE(mirror->ReflectionCamera()->invertCulling) << "put back after drawing";
    const Picture reflection = mirror->ReflectionTexture()->ReadPixels();
    // The box has full red, 255, and the background only 32, so a value above 150 in the middle of
    // the reflection can only be the box.
    EXPECT_GT(reflection.At(64, 64).r, 150) << "the box is seen in the floor";

    mirror->SetEnabled(false);
    // Both go in the disabling call itself, with no frame in between.
    EXPECT_FALSE(mirror->ReflectionTexture());
    EXPECT_FALSE(mirror->ReflectionCamera());
}

TEST_F(GraphicsEffectsTest, GlowSticksWaveAtRealTimeSpeedAndWrap)
{
    std::vector<float> phases;
    // Each round gets a new object, so that its wave starts from the beginning under its own time
    // scale.
    for (const float scale : {1.0f, 2.0f}) {
        Time::SetScale(scale);
        const Handle<EngineObject> sticks =
            Show(R"(<Object script="ParticleSystem CyalumeController" particleSystemRenderer="." waveSpeed="2"/>)");
        Advance(1);
        phases.push_back(sticks->GetComponent<CyalumeController>()->WaveTime());
        Destroy(sticks);
    }
    // The scale is global, so it is put back before the wrap is measured and before other tests
    // run.
    Time::SetScale(1);
    EXPECT_NEAR(phases[0], phases[1], 0.05f);
    // One second at a wave speed of 2 gives a phase of 2. Doubling the time scale must not make it
    // 4.
    EXPECT_NEAR(phases[0], 2, 0.05f);

    const Handle<EngineObject> sticks =
        Show(R"(<Object script="ParticleSystem CyalumeController" particleSystemRenderer="." waveSpeed="1"/>)");
    Advance(7);
    // After 7 seconds at speed 1 the phase has passed its maximum once, and the wrap keeps the
    // remainder instead of starting again at 0.
    EXPECT_NEAR(sticks->GetComponent<CyalumeController>()->WaveTime(), 7 - CyalumeController::WaveTimeMax, 0.05f);
}

TEST_F(GraphicsEffectsTest, AFogClipWaitsToBeEnteredAndGivesTheTracksFogBack)
{
    const auto director = Stage("", R"(
      <timeline duration="3">
        <track fogColor="#ff0000" startDistance="1" endDistance="10">
          <fog from="0" to="1" fogColor="#00ff00" startDistance="2" endDistance="20"/>
          <fog from="2" to="3" fogColor="#0000ff" startDistance="3" endDistance="30"/>
        </track>
      </timeline>)");
    // The track and its two clips have the end distances 10, 20 and 30, so this one number tells
    // whose fog is in force.
    const auto end = [] { return RenderSettings::CurrentFog().endDistance; };
    Seek(director, 0.5);
    EXPECT_EQ(end(), 10) << "a clip at the start waits";
    // This seek leaves the first clip's range, which ends its waiting. The order of the seeks is
    // therefore part of the test: the same time, 0.5, gives 10 at first and 20 at the end.
    Seek(director, 2.5);
    EXPECT_EQ(end(), 30);
    Seek(director, 1.5);
    EXPECT_EQ(end(), 10);
    Seek(director, 0.5);
    EXPECT_EQ(end(), 20) << "once left, the first clip works too";
}

} // namespace
} // namespace Orvel
