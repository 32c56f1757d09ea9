/*
 * Draws effects on a test canvas and compares single pixels with colors worked out by hand. Most
 * components are made asleep, given their fields and only then activated, so that they wake with
 * complete settings. Step or Advance moves an effect on, and Draw has to follow before At reads
 * the new picture.
 */
#include "tests/support/canvas_test.h"
#include "tests/support/expected_errors.h"
#include "ui/effects/effect_shaders.h"
#include "ui/effects/material_effects.h"
#include "ui/effects/separation_transition.h"

namespace Orvel {
namespace {

using Targets = std::vector<Handle<Graphic>>;

// Spans 100 to 200 across and 40 to 140 down, with its center at (150, 90); the pixel positions
// below are counted from this.
constexpr Rect Area{100, 40, 100, 100};

// Makes an opaque gray square whose shade depends on the column alone.
Ref<Texture> Shades(int width, const std::function<uint8_t(int x)>& shadeAt)
{
    Picture picture(width, width);
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x)
            picture.At(x, y) = {shadeAt(x), shadeAt(x), shadeAt(x), 255};
    }
    return New<Texture>(picture);
}

class Effects : public CanvasTest {
public:
    // The rule is a ramp from dark to bright: its 64 columns have the shades 2, 6 and so on up to
    // 254. The wipe is returned asleep, and the caller has to activate it.
    Handle<SeparationTransition> AddWipe(const Targets& targets, float width)
    {
        const auto rule = AddAsleep<RawImage>(Area);
        rule->SetTexture(Shades(64, [](int x) { return x * 4 + 2; }));
        const auto wipe = AddAsleep<SeparationTransition>(Area);
        SetField(wipe, "imageType", SeparationTransition::ImageType::RawImage);
        SetField(wipe, "ruleRawImage", OptionalHandle<RawImage>(rule));
        SetField(wipe, "graphics", targets);
        SetField(wipe, "width", width);
        return wipe;
    }
};

TEST_F(Effects, WipeRevealsTheDarkPartsOfItsRuleFirst)
{
    const auto box = AddBox(Area, Color::Red());
    const auto other = AddBox({}, Color::Red());
    const auto wipe = AddWipe({box, other}, 0.5f);
    wipe->SetActive(true);
    // All graphics of a wipe share one material, so a single power value moves them together.
    EXPECT_EQ(box->GetMaterial(), other->GetMaterial());

    wipe->Play();
    Draw();
    EXPECT_EQ(At(101, 90), Color::Black());
    Advance(0.5);
    Draw();
    // With power 0.25 and width 0.5, shades up to 0.25 are fully shown and those from 0.75 on are
    // hidden. Pixel 120 has a shade of about 0.2 and is red, 150 has 0.5 and is half red, and 180
    // has 0.8 and stays black.
    EXPECT_NEAR(box->GetMaterial()->GetFloat("_Power"), 0.25f, 0.001f);
    EXPECT_EQ(At(120, 90), Color::Red());
    EXPECT_THAT(At(150, 90), IsColor({0.5f, 0, 0}));
    EXPECT_EQ(At(180, 90), Color::Black());

    wipe->Complete();
    EXPECT_FALSE(wipe->IsPlaying());
    Step();
    Draw();
    // This is the brightest column of the rule, the last to be revealed.
    EXPECT_EQ(At(199, 90), Color::Red());
}

TEST_F(Effects, WipePlaysByItselfOnlyOnceWhenAsked)
{
    const auto box = AddBox(Area, Color::Red());
    const auto wipe = AddWipe({box}, 0);
    SetField(wipe, "autoPlayMode", SeparationTransition::AutoPlayMode::Reverse);
    SetField(wipe, "isFirstEnableOnly", true);
    wipe->SetActive(true);
    EXPECT_TRUE(wipe->IsPlaying());
    wipe->Complete();
    wipe->SetActive(false);
    wipe->SetActive(true);
    EXPECT_FALSE(wipe->IsPlaying());
    Draw();
    // The reverse wipe ends hidden, and the second activation must leave it so.
    EXPECT_EQ(At(100, 90), Color::Black());

    const ExpectedErrors error("the image type");
    SetField(wipe, "imageType", static_cast<SeparationTransition::ImageType>(2));
    wipe->Play();
}

TEST_F(Effects, FadeMaskSoftensBothEndsAndFollowsItsRectangle)
{
    const auto box = AddBox({0, 0, ScreenWidth, ScreenHeight}, Color::White());
    const auto mask = Add<RectFadeMask>(Area);
    mask->SetGraphics({box});
    Step();
    Draw();
    // Texels count from the mask's upper edge. The fade rises from 0 to 1 over the first ten and
    // falls from 0.9 at 90 to 0 at 99, so the two ends are not exact mirror images.
    const std::pair<int, float> alphas[] = {{-5, 0}, {0, 0}, {5, 0.5f}, {10, 1}, {89, 1}, {90, 0.9f}, {99, 0}};
    for (const auto& [texel, alpha] : alphas)
        EXPECT_NEAR(At(150, 40 + texel).r, alpha, 0.01f) << texel;

    const Ref<Texture> gradient = box->GetMaterial()->GetTexture("_AlphaMaskTex");
    // The center moves from 90 to 110, which puts the upper edge at 60. Pixel 65 is then five
    // texels in, where the alpha is 0.5. Moving must not build a new gradient texture.
    mask->GetRectTransform()->SetAnchoredPosition({150, 110});
    Step(2);
    Draw();
    EXPECT_NEAR(At(150, 65).r, 0.5f, 0.01f);
    EXPECT_EQ(box->GetMaterial()->GetTexture("_AlphaMaskTex"), gradient);
}

TEST_F(Effects, BlendMaskBlendsInEachModeAndFollowsItsImage)
{
    using enum TextureBlendMask::BlendMode;
    const Color base(0.25f, 0.75f, 0);
    const struct {
        TextureBlendMask::BlendMode mode;
        // Worked out for a mask of 0.25 gray. Overlay doubles the product for the dark red
        // channel, 2 * 0.25 * 0.25 = 0.125, and works from the inverse for the bright green one, 1
        // - 2 * 0.75 * 0.25 = 0.625.
        Color under, beside;
    } cases[] = {{AlphaMask, base, Color::Black()},
                 {Add, {0.5f, 1, 0.25f}, base},
                 {Mul, {0.0625f, 0.1875f, 0}, base},
                 {Overlay, {0.125f, 0.625f, 0}, base},
                 {Unmask, Color::Black(), base}};
    for (const auto& [mode, under, beside] : cases) {
        const auto box = AddBox(Area, base);
        const auto image = AddAsleep<RawImage>({0, 40, 50, 100});
        const auto mask = AddAsleep<TextureBlendMask>(Area);
        SetField(mask, "blendMode", mode);
        SetField(mask, "maskImage", OptionalHandle<RawImage>(image));
        SetField(mask, "graphics", Targets{box});
        mask->SetActive(true);
        Step();
        // Changed only after the mask has run once, so it has to follow its image. The image now
        // covers 100 to 150, and the offset of 1 shifts the blend into the right half, where 175
        // is read.
        image->SetColor({0.25f, 0.25f, 0.25f});
        image->GetRectTransform()->SetAnchoredPosition({125, 90});
        mask->SetOffsetValue(1);
        Step();
        Draw();
        EXPECT_THAT(At(175, 90), IsColor(under)) << ToString(mode);
        EXPECT_THAT(At(125, 90), IsColor(beside)) << ToString(mode);
        // The next case draws a box in the same place.
        box->SetActive(false);
    }
}

TEST_F(Effects, BlurSmearsAnEdgeUntilItIsDestroyed)
{
    const auto image = Add<RawImage>(Area);
    image->SetTexture(Shades(100, [](int x) { return x < 50 ? 0 : 255; }));
    const auto blur = AddAsleep<UIBlur>(Area);
    blur->graphic = Handle<Graphic>(image);
    blur->blurIntensity = 0.3f;
    blur->SetActive(true);
    Step();
    Draw();
    EXPECT_NEAR(At(150, 90).r, 0.5f, 0.1f);
    EXPECT_NEAR(At(143, 90).r, 0.25f, 0.12f);
    EXPECT_NEAR(At(110, 90).r, 0, 0.02f);

    // A new intensity alone is not taken up; the material keeps 0.3 until the sample count changes
    // as well.
    blur->blurIntensity = 0.5f;
    Step();
    EXPECT_EQ(image->GetMaterial()->GetFloat("_BlurIntensity"), 0.3f);
    blur->sampleCount = 4;
    Step();
    EXPECT_EQ(image->GetMaterial()->GetFloat("_BlurIntensity"), 0.5f);

    DestroyImmediate(blur);
    Draw();
    // Three pixels from the edge at 150, this would still be gray if the blur's material were left
    // on the image.
    EXPECT_EQ(At(147, 90), Color::Black());
}

// The low height flattens the circle: 45 pixels left of the center is still inside, while 30 below
// it is outside.
TEST_F(Effects, CircleShaderPaintsInsideAndOutside)
{
    const auto material = New<Material>(Shaders::Circle);
    material->SetColor("_OutsideColor", Color::Blue());
    material->SetFloat("_Height", 0.25f);
    AddBox(Area, Color::White())->SetMaterial(material);
    Draw();
    EXPECT_EQ(At(105, 90), Color::White());
    EXPECT_EQ(At(150, 120), Color::Blue());
}

} // namespace
} // namespace Orvel
