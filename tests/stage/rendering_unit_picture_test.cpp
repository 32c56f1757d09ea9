#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "stage/graphics/post_effect_custom.h"
#include "tests/support/canvas_test.h"

namespace Orvel {
namespace {

using RenderingUnitPicture = CanvasTest;

// What a unit's camera leaves in its texture, over a dark screen: on the left the member's painted colour where she
// covers the pixel, on the right her white outline, covering half of its pixel.
TEST_F(RenderingUnitPicture, HerColoursAndOutlineShowAsTheyWereDrawnWithoutTheEffect)
{
    const Color screen(0, 0, 0.4f);
    AddBox({0, 0, 200, 100}, screen);
    Picture drawn(2, 1, {200, 80, 40, 255});
    drawn.At(1, 0) = {255, 255, 255, 128};
    const auto material = New<Material>(std::string(PostEffectCustom::RenderingUnitImageShaderName));
    material->SetKeyword("_MULTIPLYRGB_ON", true);
    const auto image = Add<RawImage>({0, 0, 200, 100});
    image->SetTexture(New<Texture>(drawn));
    image->SetMaterial(material);

    Draw();
    EXPECT_THAT(At(20, 50), IsColor(Color::FromBytes(200, 80, 40, 255))) << "as vivid as she is painted";
    const float cover = 128 / 255.0f;
    EXPECT_THAT(At(180, 50), IsColor(Color(cover, cover, cover + 0.4f * (1 - cover))))
        << "the outline lies over the screen by its cover, neither darker nor paler";
}

// With the effect on, the finished picture is opaque, her outline already laid over black; the bloom source, taken
// before the effect, still knows how much of the pixel she covers.
TEST_F(RenderingUnitPicture, WithTheEffectHerOutlineTakesItsCoverFromTheBloomSource)
{
    AddBox({0, 0, 200, 100}, Color(0, 0, 0.4f));
    const auto material = New<Material>(std::string(PostEffectCustom::RenderingUnitImageShaderName));
    material->SetKeyword("USE_SOURCE_TEX_ON", true);
    material->SetTexture("_SourceTex", New<Texture>(Picture(1, 1, {255, 255, 255, 128})));
    const auto image = Add<RawImage>({0, 0, 200, 100});
    image->SetTexture(New<Texture>(Picture(1, 1, {128, 128, 128, 255})));
    image->SetMaterial(material);

    Draw();
    const float cover = 128 / 255.0f;
    EXPECT_THAT(At(100, 50), IsColor(Color(cover, cover, cover + 0.4f * (1 - cover))));
}

} // namespace
} // namespace Orvel
