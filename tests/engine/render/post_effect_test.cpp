/*
 * Renders a small white spot on black and judges bloom, depth of field, screen stills and lens
 * flares by reading single pixels back. The fixture sets up the camera, the effect and the spot;
 * each test changes one of them, draws again and compares brightness at points measured from the
 * bottom-left corner. Settings show only in the next frame, so every reading has to follow a fresh
 * draw.
 */
#include "engine/input/screen.h"
#include "engine/render/lighting/lens_flare.h"
#include "engine/render/post/post_effect.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_texture_pool.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "tests/engine/render/world_test.h"

namespace Orvel {
namespace {

// Replaces the base fixture's target with one twice as wide and high, which puts the middle of the
// picture, and the spot, at (Size, Size). The threshold of 0.5 lies between the black background
// and the white spot, so only the spot can glow.
class PostEffects : public WorldTest {
public:
    PostEffects()
    {
        camera->backgroundColor = Color::Black();
        camera->targetTexture = New<RenderTexture>(Size * 2, Size * 2);
        effect = camera->GetObject()->AddComponent<PostEffect>();
        effect->bloom.threshold = 0.5f;
        effect->bloom.intensity = 5;
        spot = AddMesh(Meshes::Quad(), {0, 0, 0}, Color::White());
        spot->GetTransform()->SetLocalScale(Vector3(0.3f));
    }

    /// How bright the picture is just beside the white spot, where only glow reaches.
    float BesideTheSpot()
    {
        Draw();
        return At(Size + 12, Size).r;
    }

    Handle<PostEffect> effect;
    Handle<MeshRenderer> spot;
};

TEST_F(PostEffects, BloomGlowsAroundBrightSurfacesAtTheQualitiesThatHaveIt)
{
    const float glowing = BesideTheSpot();
    SavePicture("Bloom");
    EXPECT_GT(glowing, 0.05f);
    EXPECT_FALSE(effect->BloomSourceTexture());

    for (const auto& [quality, glows] :
         {std::pair{PostEffectQuality::BestPerformance, true}, std::pair{PostEffectQuality::Basic, false}}) {
        effect->SetQuality(quality);
        EXPECT_EQ(BesideTheSpot() > 0.05f, glows) << ToString(quality);
    }
    // Back to a quality that can glow, so that the dark reading below comes from the bloom switch
    // and not from Basic.
    effect->SetQuality(PostEffectQuality::BestQuality);
    effect->bloom.enabled = false;
    EXPECT_LT(BesideTheSpot(), 0.02f);
    effect->SetEnabled(false);
    EXPECT_LT(BesideTheSpot(), 0.02f);
}

TEST_F(PostEffects, OnlyThePassesThatDrawTheWorldTakeADepthBuffer)
{
    // A copy or a filter has no use for one, which costs as many bytes as an eight-bit colour.
    BesideTheSpot();
    // Read after a draw, since the holdings counted are those which that frame left in the pool.
    const RenderTexturePool::Holdings glowing = RenderTexturePool::Held();
    EXPECT_GE(glowing.count, 3) << "the world, the glow and its blur";
    EXPECT_EQ(glowing.withDepth, 1) << "the world's";

    // With a layer mask the glowing layers are drawn in a pass of their own, which needs a second
    // depth buffer. The spot has to join the Unit layer or nothing would glow.
    effect->bloom.cullingMask = RenderLayers::GetMask({"Unit"});
    spot->GetObject()->SetRenderLayer(RenderLayers::Unit);
    EXPECT_GT(BesideTheSpot(), 0.05f);
    EXPECT_EQ(RenderTexturePool::Held().withDepth, 2) << "and the glowing layers'";
}

TEST_F(PostEffects, ALayerMaskLimitsTheGlowToThoseLayers)
{
    // The spot is not yet in the Unit layer, so it is drawn but gives no glow until it is moved
    // there.
    effect->bloom.cullingMask = RenderLayers::GetMask({"Unit"});
    EXPECT_LT(BesideTheSpot(), 0.02f);
    spot->GetObject()->SetRenderLayer(RenderLayers::Unit);
    EXPECT_GT(BesideTheSpot(), 0.05f);

    // A source that the caller hands in is used for this frame only.
    effect->SetBloomSourceTexture(New<RenderTexture>(8, 8));
    BesideTheSpot();
    EXPECT_FALSE(effect->BloomSourceTexture());
}

TEST_F(PostEffects, DepthOfFieldBlursWhatIsOutOfFocus)
{
    // Bloom is off in both the effect and the profile, because glow would brighten the spot's edge
    // and blur the comparison.
    effect->bloom.enabled = false;
    PostEffectProfile profile;
    profile.bloom.enabled = false;
    // The camera stands at z -5 and the spot at z 0, so a focus distance of 5 falls exactly on the
    // spot.
    profile.depthOfField = {.enabled = true, .focusDistance = 5, .focusRange = 0.5f, .maxBlur = 12};
    effect->ApplyProfile(profile);
    EXPECT_TRUE(effect->NeedsPropertyRefresh());
    // Just inside its edge the spot is white in focus, and runs into the dark once the focus moves away.
    const auto edge = [this] {
        Draw();
        return At(Size + 5, Size).r;
    };
    EXPECT_GT(edge(), 0.95f);
    const Handle<EngineObject> target = EngineObject::Create("Focus");
    // 15 units from the camera, 10 beyond the spot and far outside the focus range of 0.5.
    target->GetTransform()->SetPosition({0, 0, 10});
    effect->SetFocusTarget(target->GetTransform());
    EXPECT_LT(edge(), 0.8f);
    SavePicture("DepthOfField");
}

// A blurred backdrop is such a still. The camera's texture fills the screen, as an off-screen stage's does.
TEST_F(PostEffects, AStillSmallerThanTheScreenDrawsTheCamerasTextureAtItsScaleAndGlowsAsFar)
{
    // The screen matches the camera's texture in size and the image's anchors stretch it over the
    // whole canvas, so one texture pixel covers one screen pixel.
    Screen::SetSize(Size * 2, Size * 2);
    const Handle<RawImage> shown =
        EngineObject::CreateRect("Stage", CanvasTest::AddCanvas()->GetTransform())->AddComponent<RawImage>();
    shown->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    shown->SetTexture(camera->targetTexture);
    const auto still = [](int divisor) {
        const RenderTexture small(Size * 2 / divisor, Size * 2 / divisor, false);
        Renderer::CaptureScreen(small);
        return small.ReadPixels();
    };
    // At a point of the whole picture, from its bottom-left corner.
    const auto at = [](const Picture& picture, int x, int y) {
        const int divisor = Size * 2 / picture.Width();
        const Pixel pixel = picture.At(x / divisor, picture.Height() - 1 - y / divisor);
        return Color::FromBytes(pixel.r, pixel.g, pixel.b, pixel.a);
    };

    const Picture whole = still(1);
    const Picture quarter = still(4);
    EXPECT_THAT(at(quarter, Size, Size), IsColor(Color::White()));
    // Distances are in full-size pixels, so a glow whose reach did not follow the still's scale
    // would differ from the whole picture at one of them.
    for (const int beside : {12, 24, 40})
        EXPECT_NEAR(at(quarter, Size + beside, Size).r, at(whole, Size + beside, Size).r, 0.05f) << beside;

    // Green tells the two colours apart: 1 in white, 0 in red. The still must show the new colour,
    // so it cannot be a copy of the texture, which still holds the white spot.
    spot->SharedMaterial()->SetMainColor(Color::Red());
    EXPECT_THAT(at(still(4), Size, Size).g, testing::Lt(0.1f));
    EXPECT_THAT(at(camera->targetTexture->ReadPixels(), Size, Size), IsColor(Color::White()))
        << "the texture keeps what it showed";
}

TEST_F(PostEffects, ALensFlareLightsThePictureFromItsSource)
{
    // With the effect and the spot both off, the flare is the only thing that can light the black
    // picture.
    effect->SetEnabled(false);
    spot->SetEnabled(false);
    const Handle<LensFlare> flare = Spawn<LensFlare>();
    flare->GetTransform()->SetPosition({0.5f, 0.5f, 10});
    Draw();
    SavePicture("LensFlare");
    EXPECT_GT(Centre().r + At(Size + 20, Size + 20).r, 0.1f);
    flare->SetEnabled(false);
    Draw();
    EXPECT_THAT(Centre(), IsColor(Color::Black()));
}

} // namespace
} // namespace Orvel
