/*
 * Fills one canvas with shapes, text, icons, masks, fills and particles, draws it at two
 * resolutions and saves a picture of each for the eye. The helpers add their pieces in paint
 * order, backs before fronts, and hang the parts of a panel, card or button on its shape so that
 * their rectangles count from that shape's corner. The test itself asserts little: the draw calls
 * must stay under 50 and one spot of a white panel must come out white.
 */
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/particles.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/canvas_test.h"

namespace Orvel {
namespace {

constexpr Color Pink = Color::FromBytes(255, 92, 160);
constexpr Color Peach = Color::FromBytes(255, 170, 120);
constexpr Color Sky = Color::FromBytes(84, 190, 250);
constexpr Color Ink = Color::FromBytes(62, 50, 92);
// The fourth byte is alpha, 70 of 255, so shadows and the gauge's track let about a quarter of
// their colour show.
constexpr Color Shade = Color::FromBytes(70, 40, 130, 70);

/// A screenful of everything that can be drawn, to be looked at in the "screens" folder.
class GraphicsGallery : public CanvasTest {
public:
    // Without a parent the rectangle is passed on to Add with an empty handle; with one, it counts
    // from the parent's lower left corner.
    Handle<Shape> AddShape(const Rect& rect, const ShapeStyle& style, Handle<SceneMember> parent = {})
    {
        const Handle<Shape> shape = Add<Shape>(rect, parent);
        shape->SetStyle(style);
        return shape;
    }

    Handle<Text> AddText(const Rect& rect, std::string_view words, float size, Color color,
                         Handle<SceneMember> parent = {})
    {
        const Handle<Text> text = Add<Text>(rect, parent);
        text->SetText(words);
        text->SetFontSize(size);
        text->SetColor(color);
        return text;
    }

    // Called with two opposite paper and ink pairs, so the same words are seen dark on light and
    // light on dark. The coloured markup inside the words keeps its own colour in both.
    void AddTextPanel(const Rect& rect, Color paper, Color ink)
    {
        const auto panel = AddShape(
            rect, {.radius = 32, .fill = paper, .shadowColor = Shade, .shadowOffset = {0, -8}, .shadowBlur = 20});
        // The box is 130 high and the text hangs from its upper left corner, so lines that wrap
        // run downwards from a fixed top.
        const auto paragraph = [&](float y, std::string_view words) {
            AddText({36, y, 800, 130}, words, 28, ink, panel)->SetAlignment(TextAnchor::UpperLeft);
        };
        paragraph(330, "Tonight's <b>encore</b> begins at <color=#ff5ca0>21:00</color>. Bring <i>five</i> members, "
                       "<sprite name=\"coin\">1,200 and a <icon=favorite> to win the <size=140%>AVATAR</size> Trophy!");
        paragraph(200, "今夜のアンコールは<color=#ff5ca0>21時</color>に開演します。「メンバー」を五人編成して、"
                       "<b>限定衣装</b>とトロフィーを手に入れましょう♪ ★☆");
        AddText({36, 150, 800, 30}, "Small print stays sharp: 0123456789 小さな文字も鮮明に表示", 20, ink, panel);
        // This line and the next put long text into boxes of the same size to show the two ways
        // out: cutting it with an ellipsis, or shrinking it from size 36 until it fits.
        const auto cut = AddText({36, 90, 380, 44}, "A title that is far too long for its box", 28, ink, panel);
        cut->SetOverflow(TextOverflow::Ellipsis);
        AddText({450, 90, 380, 44}, "Best fit shrinks this line to its box", 36, ink, panel)->SetBestFit(true);
        float x = 36;
        for (const char* name : {"home", "star", "music_note", "settings", "arrow_back", "card_giftcard", "chat"}) {
            // The exchange hands over the old x and stores the next one, so the icons stand at 36,
            // 108, 180 and so on, 24 units apart.
            const auto icon = Add<Icon>({std::exchange(x, x + 72), 24, 48, 48}, panel);
            icon->SetIcon(name);
            icon->SetColor(ink);
        }
    }

    // The number varies what is drawn: card 3 has its gradient turned to 108 degrees, reads Lv.27
    // and shows three tenths of its ring.
    void AddCard(float x, int number)
    {
        const auto card =
            AddShape({x, 60, 150, 190}, {.radius = 24, .borderWidth = 5, .shadowColor = Shade, .shadowBlur = 10});
        // The gradient, the strip and the label below are square cornered; as children of the mask
        // they are cut to the card's rounded outline.
        card->AddComponent<Mask>();
        AddShape({0, 0, 150, 190}, {.fill = Sky, .fillEnd = Pink, .fillAngle = 36.0f * static_cast<float>(number)},
                 card);
        AddBox({0, 0, 150, 50}, Ink.WithAlpha(0.7f), card);
        AddText({0, 5, 150, 45}, fmt::format("Lv.{}", number * 9), 26, Color::White(), card)
            ->SetAlignment(TextAnchor::MiddleCenter);
        // A clear fill inside a border of 12, with a radius of half the side, leaves a plain ring
        // for the radial fill to cut.
        const auto ring = AddShape({35, 80, 80, 80}, {.radius = 40, .fill = Color::Clear(), .borderWidth = 12}, card);
        ring->SetFillMethod(Image::FillMethod::Radial);
        ring->SetFillAmount(static_cast<float>(number) / 10);
    }

    void AddButtonsAndGauge()
    {
        // A radius of 45 is half the height, which makes the ends full half circles.
        const auto button = AddShape({60, 290, 340, 90}, {.radius = 45,
                                                          .fill = Pink,
                                                          .fillEnd = Peach,
                                                          .fillAngle = 90,
                                                          .borderWidth = 4,
                                                          .shadowColor = Pink.WithAlpha(0.5f),
                                                          .shadowOffset = {0, -6},
                                                          .shadowBlur = 12});
        const auto label = AddText({0, 0, 340, 90}, "ライブ START", 36, Color::White(), button);
        label->SetAlignment(TextAnchor::MiddleCenter);
        label->SetWeight(FontWeight::Bold);
        label->SetShadow(Shade, {0, -2}, 3);
        // Here the corners have their own radii, and the turn of 8 degrees is set on the shape, so
        // the label under it turns along.
        const auto tab =
            AddShape({440, 290, 240, 80}, {.radii = Vector4(36, 8, 36, 0), .borderWidth = 2, .borderColor = Sky});
        tab->GetTransform()->SetLocalEulerAngles({0, 0, 8});
        AddText({30, 0, 200, 80}, "Turned 回転", 30, Ink, tab);
        const auto track = AddShape({740, 320, 600, 28}, {.radius = 14, .fill = Shade});
        // The gauge lies exactly over its track. Filled to 0.7 it shows 420 of the 600 units, and
        // the track is seen through the rest.
        const auto gauge =
            AddShape({0, 0, 600, 28}, {.radius = 14, .fill = Sky, .fillEnd = Pink, .fillAngle = 90}, track);
        gauge->SetFillMethod(Image::FillMethod::Horizontal);
        gauge->SetFillAmount(0.7f);
    }

    void AddSparkles(const Rect& rect, std::string icon)
    {
        const auto sparkles = Add<ParticleEmitter>(rect);
        sparkles->icon = std::move(icon);
        sparkles->colors = {Pink, Sky, Peach};
        sparkles->startSize = {24, 48};
        sparkles->speed = {10, 30};
        sparkles->spin = {-90, 90};
        // Emits at once instead of waiting for a rate; the test then advances time so the
        // particles have spread when drawn.
        sparkles->Emit(16);
    }
};

TEST_F(GraphicsGallery, FitsInFewDrawCallsAtBothResolutions)
{
    // Lets the whole layout be written in units of 1920 by 1080, whatever the screen size below.
    canvas->AddComponent<CanvasScaler>();
    const auto coin = New<Sprite>(New<Texture>(Picture(8, 8, {255, 200, 40, 255})));
    // The source is set on the class, not on one text, so the lambda holds its own copy of coin
    // rather than a reference to a local. It answers with the coin for whatever name is asked.
    Text::SetSpriteSource([coin](std::string_view) { return coin; });

    // Added first, so it lies behind the rest.
    AddShape({0, 0, 1920, 1080}, {.fill = Color::FromBytes(255, 226, 242), .fillEnd = Color::FromBytes(208, 228, 255)});
    const auto title = AddText({60, 940, 1800, 120}, "Starlight Encore 輝け、夢の舞台へ！", 84, Color::White());
    title->SetWeight(FontWeight::Black);
    title->SetOutline(Pink, 7);
    title->SetShadow(Shade, {0, -6}, 8);
    SetField(title, "bottomColor", std::optional(Color::FromBytes(255, 240, 170)));
    AddTextPanel({60, 430, 880, 490}, Color::White(), Ink);
    AddTextPanel({980, 430, 880, 490}, Ink, Color::White());
    AddButtonsAndGauge();
    // Cards are 150 wide and 182 apart: the first starts at 60 and the tenth at 1698, ending at
    // 1848 within the 1920.
    for (int number = 1; number <= 10; ++number)
        AddCard(static_cast<float>(number * 182 - 122), number);
    AddSparkles({1420, 300, 180, 80}, "star");
    AddSparkles({1660, 300, 180, 80}, "");
    Advance(0.3);

    for (const int height : {720, 1080}) {
        // Both sizes are 16 to 9, 1280 by 720 and 1920 by 1080, so the scaled layout fills them
        // without a change of shape.
        Screen::SetSize(height * 16 / 9, height);
        Draw();
        SavePicture(fmt::format("Graphics{}", height));
        EXPECT_LT(Renderer::DrawCallCount(), 50);
        RecordProperty(fmt::format("drawCalls{}", height), Renderer::DrawCallCount());
        // In layout units this is (70, 675), halfway up the white panel and 10 in from its left
        // edge: clear of the rounded corners and left of the text, which starts at 96.
        EXPECT_THAT(At(height * 70 / 1080, height * 675 / 1080), IsColor(Color::White()));
    }
}

} // namespace
} // namespace Orvel
