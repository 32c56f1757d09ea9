/*
 * Turns a styled string, or the name of an icon, into quads textured from the glyph atlas. A text
 * passes through stages that are kept until something they depend on changes: Shaped makes
 * characters of the string, Layout sets them into the rectangle, and BuildMesh and FinishMesh make
 * quads from both. Setters drop the earliest stage they affect, through Reshape or Rearrange, and
 * const getters fill it again on demand. BuildMesh has to run before FinishMesh, because it
 * restarts the list of placed glyphs from which AddBacking makes outlines and shadows.
 */
#include "engine/ui/graphics/text.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/ui/graphics/placement.h"

#include <unordered_set>

namespace Orvel {
namespace {

/// Larger glyphs are drawn at this size and stretched.
constexpr float MaxGlyphPixels = 256;
/// Above this size, putting glyphs on whole pixels no longer shows in their spacing.
constexpr float FinePlacementPixels = 40;
// Small glyphs may start at a quarter of a pixel, so one glyph can need up to four images per
// size.
constexpr float PhasesPerPixel = 4;

// In ems: the side of an inline picture, and the heights above the baseline of its centre and of a gradient's top.
constexpr float PictureSide = 1.12f;
constexpr float PictureCenter = 0.375f;
constexpr float GradientTop = 0.8f;

// Shared by all texts. While it is empty, a sprite tag adds no quad.
std::function<Ref<Sprite>(std::string_view)> spriteSource;
const ShutdownHook forgetSpriteSource([] { spriteSource = {}; });

/// The texts and icons that there are: what shows the glyphs' atlas.
std::unordered_set<Graphic*>& GlyphGraphics()
{
    // Holds plain pointers, so a graphic has to take itself out before it dies.
    static std::unordered_set<Graphic*> graphics;
    return graphics;
}

/// A full page of the atlas goes once nothing shows it. At the first frame after one fills, every text and icon lets go
/// of its mesh, and those that show build it again onto the new page as they are drawn: one in a covered screen, or in
/// one that is kept, would otherwise hold the full page for as long as it lives.
const FrameHook forgetFullPages(FramePhase::Input, [] {
    // Compares counts, so several pages filled since the last frame still cost one rebuild.
    static uint64_t filled = 0;
    const uint64_t now = Font::AtlasPagesFilled();
    if (now == filled)
        return;
    filled = now;
    for (Graphic* graphic : GlyphGraphics())
        graphic->SetMeshDirty();
});

// Pixels per unit at which a glyph is drawn. At size 200 and 2 pixels per unit, 400 pixels would
// be too many, so the scale drops to 1.28 and the glyph is drawn at 256.
float GlyphScale(float size, float pixelsPerUnit)
{
    return std::min(pixelsPerUnit, MaxGlyphPixels / size);
}

// The image's box is in pixels from the pen. Dividing by the scale brings it back to local units,
// which also stretches a glyph whose scale was capped.
UiQuad GlyphQuad(const GlyphImage& image, Vector2 penPixel, float scale, Color color)
{
    const Rect rect = Rect::FromCorners((penPixel + image.min) / scale, (penPixel + image.max) / scale);
    UiQuad quad = UiQuad::FromRect(rect, color, image.page, Rect::FromCorners(image.uvMin, image.uvMax));
    quad.kind = UiQuad::Kind::Glyph;
    return quad;
}

/// An icon's square stands on the baseline.
Vector2 IconPen(Vector2 center, float side)
{
    return center - side / 2;
}

} // namespace

REGISTER_COMPONENT(Text);
REGISTER_COMPONENT(Icon);

// Relies on the enumerators running row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1 and
// 7 / 3 = 2, which gives (0.5, 1).
Vector2 AnchorFractions(TextAnchor anchor)
{
    return Vector2(ToInt(anchor) % 3, ToInt(anchor) / 3) / 2.0f;
}

Text::Text()
{
    raycastTarget = false;
    isPixelAligned = true;
    GlyphGraphics().insert(this);
}

// Without this, the hook for full pages would call SetMeshDirty on a dead text.
Text::~Text()
{
    GlyphGraphics().erase(this);
}

void Text::SetSpriteSource(std::function<Ref<Sprite>(std::string_view)> source)
{
    spriteSource = std::move(source);
}

// An equal text returns early and keeps the shaped text and the layout.
void Text::SetText(std::string_view value)
{
    if (text == value)
        return;
    text = value;
    Reshape();
}

// Shaping takes the text, the weight and the rich text flag but no size, so a new size costs a new
// layout and no new shaping.
void Text::SetFontSize(float value)
{
    if (std::exchange(fontSize, value) != value)
        Rearrange();
}

void Text::SetWeight(FontWeight value)
{
    if (std::exchange(weight, value) != value)
        Reshape();
}

void Text::SetRichText(bool value)
{
    if (std::exchange(richText, value) != value)
        Reshape();
}

void Text::SetWrap(bool value)
{
    if (std::exchange(wrap, value) != value)
        Rearrange();
}

void Text::SetOverflow(TextOverflow value)
{
    if (std::exchange(overflow, value) != value)
        Rearrange();
}

void Text::SetBestFit(bool value, int32_t smallest)
{
    bestFit = value;
    minSize = smallest;
    Rearrange();
}

// Outline and shadow enter neither the shaped text nor the layout box, so those caches stay.
void Text::SetOutline(Color value, float width)
{
    Change(outlineColor, value);
    Change(outlineWidth, width);
}

void Text::SetShadow(Color value, Vector2 offset, float blur)
{
    Change(shadowColor, value);
    Change(shadowOffset, offset);
    Change(shadowBlur, blur);
}

int32_t Text::CharacterCount() const
{
    return static_cast<int32_t>(Shaped().characters.size());
}

float Text::PreferredWidth() const
{
    if (!preferredWidth)
        preferredWidth = TextLayout(Shaped(), Box(Vector2(TextBox::Unbounded))).size.x;
    return *preferredWidth;
}

// The height depends on the width when the text wraps, so the cached value carries the width it
// was made for and is worked out again once the rectangle's width differs.
float Text::PreferredHeight() const
{
    const float width = wrap ? LocalRect().width : TextBox::Unbounded;
    if (!preferredHeight || preferredHeight->x != width)
        preferredHeight = {width, TextLayout(Shaped(), Box({width, TextBox::Unbounded})).size.y};
    return preferredHeight->y;
}

// Works on a temporary shaped text, so this text's own caches are not touched.
TextLayout Text::Measure(std::string_view other, float width) const
{
    return {ShapedText(other, weight, richText), Box({width, TextBox::Unbounded})};
}

const TextLayout& Text::Layout() const
{
    // The rectangle can change without any setter here being called, so the size is compared at
    // each call. The returned reference holds until the layout is next replaced or dropped.
    const Vector2 size = LocalRect().Size();
    if (!layout || layoutSize != size) {
        // Best fit works in whole sizes: 28.9 searches up to 28. A font size under 1 leaves
        // nothing to search and gets the plain layout.
        const int32_t maxSize = TruncateToInt(fontSize);
        layout = bestFit && maxSize > 0 ? TextLayout::BestFit(Shaped(), Box(size), std::max(minSize, 1), maxSize)
                                        : TextLayout(Shaped(), Box(size));
        layoutSize = size;
    }
    return *layout;
}

Rect Text::CaretRect(size_t offset) const
{
    const auto& characters = Shaped().characters;
    const auto isBefore = [offset](const ShapedCharacter& character) { return character.offset < offset; };
    // A binary search, which needs the characters in rising order of offset. An offset inside a
    // character's bytes or a tag finds the next character.
    const size_t index = std::partition_point(characters.begin(), characters.end(), isBefore) - characters.begin();
    const auto& lines = Layout().lines;
    // The search stops short of the last line, which thereby takes any index that no earlier line
    // holds. There has to be at least one line. With lines ending at 5 and 9, index 5 starts the
    // second line, and index 9 stands at its full width.
    const auto line =
        std::find_if(lines.begin(), lines.end() - 1, [index](const auto& each) { return index < each.end; });
    const Vector2 origin = LineOrigin(*line);
    return {origin.x + (index < line->end ? Layout().places[index].x : line->width),
            origin.y - line->fontSize * TextLayout::Descent, 0,
            line->fontSize * (TextLayout::Ascent + TextLayout::Descent)};
}

size_t Text::OffsetAt(Vector2 point) const
{
    const auto& lines = Layout().lines;
    // Heights grow upward, so the first line whose bottom is not above the point is the one. A
    // point over the text gets the first line, and one below it the last.
    const auto line = std::find_if(lines.begin(), lines.end() - 1, [&](const TextLayout::Line& each) {
        return point.y >= LineOrigin(each).y - each.fontSize * TextLayout::Descent;
    });
    const auto& characters = Shaped().characters;
    const float x = point.x - LineOrigin(*line).x;
    // The place after a line's last character belongs to the next line.
    const size_t last = line + 1 == lines.end() || line->end == line->first ? line->end : line->end - 1;
    // Steps past each character whose middle lies left of the point. With characters 10 wide, x =
    // 6 passes the first middle at 5 but not the second at 15, so the caret goes between them.
    size_t index = line->first;
    while (index < last && x > Layout().places[index].x + Layout().places[index].advance / 2)
        ++index;
    return index < characters.size() ? characters[index].offset : text.size();
}

// Any field may have changed, including those that no setter covers, such as letter spacing, so
// everything is dropped.
void Text::OnFieldsChanged()
{
    Reshape();
}

// Layout() comes first because it fills both `layout` and `shaped`, which the loop then reads
// directly. A layout never outlives its shaped text, since Reshape drops both.
void Text::BuildMesh(UiMesh& mesh, float pixelsPerUnit)
{
    placedGlyphs.clear();
    for (const TextLayout::Line& line : Layout().lines) {
        const Vector2 origin = LineOrigin(line);
        for (size_t i = line.first; i < line.end && IsShown(i); ++i) {
            const ShapedCharacter& character = shaped->characters[i];
            const TextLayout::Place& place = layout->places[i];
            if (character.font) {
                const Vector2 pen = origin + Vector2(place.x, 0) + character.shift * place.fontSize;
                AddGlyph(mesh, *character.font, character.glyph, pen, place.fontSize, character.style, pixelsPerUnit);
            }
        }
        // The ellipsis counts as the character after the line's last: with an end of 5 it is
        // hidden while 5 characters are visible and appears at 6.
        if (line.ellipsisX && IsShown(line.end)) {
            AddGlyph(mesh, Font::Of(weight), EllipsisGlyph(weight).id, origin + Vector2(*line.ellipsisX, 0),
                     line.fontSize, {}, pixelsPerUnit);
        }
    }
}

// Pictures go in first, so that icons among them get an outline and a shadow too. The backing is
// gathered in a mesh of its own because AddBacking is reading this one, then put in front, so that
// shadow, outline and glyphs are drawn in that order.
void Text::FinishMesh(UiMesh& mesh, float pixelsPerUnit)
{
    AddPictures(mesh, pixelsPerUnit);
    UiMesh backing;
    if (shadowColor.a > 0)
        AddBacking(backing, mesh, shadowColor, shadowOffset, shadowBlur);
    if (outlineWidth > 0 && outlineColor.a > 0)
        AddBacking(backing, mesh, outlineColor, {0, 0}, 0);
    mesh.insert(mesh.begin(), backing.begin(), backing.end());
}

const ShapedText& Text::Shaped() const
{
    if (!shaped)
        shaped.emplace(text, weight, richText);
    return *shaped;
}

TextBox Text::Box(Vector2 size) const
{
    return {.fontSize = fontSize,
            .size = size,
            .wraps = wrap,
            .truncates = overflow != TextOverflow::Overflow,
            .hasEllipsis = overflow == TextOverflow::Ellipsis,
            .lineSpacing = lineSpacing,
            .letterSpacing = letterSpacing};
}

void Text::Reshape()
{
    shaped.reset();
    Rearrange();
}

// The preferred sizes are laid out with the same Box settings as the layout, so they go stale
// together with it.
void Text::Rearrange()
{
    layout.reset();
    preferredWidth.reset();
    preferredHeight.reset();
    SetPreferredSizeDirty();
}

Vector2 Text::LineOrigin(const TextLayout::Line& line) const
{
    const Rect rect = LocalRect();
    const Vector2 slack = (rect.Size() - Vector2(line.width, Layout().size.y)) * AnchorFractions(alignment);
    return {rect.x + slack.x, rect.Max().y - slack.y - line.baseline};
}

bool Text::IsShown(size_t character) const
{
    return visibleCharacters < 0 || character < static_cast<size_t>(visibleCharacters);
}

void Text::AddGlyph(UiMesh& mesh, Font& font, uint32_t id, Vector2 pen, float size, const TextStyle& style, float scale)
{
    scale = GlyphScale(size, scale);
    const float phases = size * scale <= FinePlacementPixels ? PhasesPerPixel : 1;
    // At 4 phases, a pen at pixel 10.3 becomes round(41.2) / 4 = 10.25: whole pixel 10 and phase
    // 0.25. Taking the floor keeps the phase from going negative. The height snaps to whole
    // pixels, which keeps a line's glyphs on one baseline.
    const float x = std::round(pen.x * scale * phases) / phases;
    const Vector2 penPixel(std::floor(x), std::round(pen.y * scale));
    const GlyphStyle glyphStyle{.size = size * scale, .phase = x - penPixel.x, .isItalic = italic || style.isItalic};
    const GlyphImage& image = font.Image(id, glyphStyle);

    UiQuad quad =
        GlyphQuad(image, penPixel, scale, style.color ? style.color->WithAlpha(style.color->a * color.a) : color);
    // A colour from a tag wins over the gradient. At size 20 the blend is all `color` 16 units
    // above the pen, half and half at 8, and all bottom colour at the pen.
    if (bottomColor && !style.color) {
        const Color bottom = bottomColor->WithAlpha(bottomColor->a * color.a);
        for (UiVertex& corner : quad.corners)
            corner.color = Lerp(bottom, color, (corner.position.y - pen.y) / (size * GradientTop));
    }
    // The number is the index of the entry pushed next, so these two steps must stay together. The
    // entry keeps the capped scale, which is the one its image was drawn at.
    quad.character = static_cast<int32_t>(placedGlyphs.size());
    placedGlyphs.push_back({&font, id, glyphStyle, Rect::FromCorners(image.min, image.max), scale});
    mesh.push_back(std::move(quad));
}

void Text::AddPictures(UiMesh& mesh, float scale)
{
    for (const TextLayout::Line& line : Layout().lines) {
        for (size_t i = line.first; i < line.end && IsShown(i); ++i) {
            const ShapedCharacter& character = shaped->characters[i];
            if (character.kind == StyledCharacter::Kind::Plain)
                continue;
            const TextLayout::Place& place = layout->places[i];
            const Vector2 center =
                LineOrigin(line) + Vector2(place.x + place.advance / 2, place.fontSize * PictureCenter);
            const float side = place.fontSize * PictureSide;
            if (character.kind == StyledCharacter::Kind::Icon) {
                if (const auto glyph = Font::FindIcon(character.name))
                    AddGlyph(mesh, Font::Icons(), *glyph, IconPen(center, side), side, character.style, scale);
            } else if (const Ref<Sprite> sprite = spriteSource ? spriteSource(character.name) : nullptr) {
                // The longer side fills the square and the other keeps its proportion: a 64 by 32
                // sprite with a side of 112 gets half sizes 56 and 28.
                const Vector2 half = sprite->Size() * side / std::max(sprite->Size().x, sprite->Size().y) / 2.0f;
                // A sprite keeps its own colours and follows just the text's alpha. Its character
                // number stays -1, so AddBacking passes it over.
                mesh.push_back(UiQuad::FromRect(Rect::FromCorners(center - half, center + half),
                                                Color::White().WithAlpha(color.a), sprite->texture, sprite->UvRect()));
            }
        }
    }
}

void Text::AddBacking(UiMesh& backing, const UiMesh& glyphs, Color shade, Vector2 offset, float blur) const
{
    for (const UiQuad& quad : glyphs) {
        if (quad.character < 0)
            continue;
        const PlacedGlyph& glyph = placedGlyphs.at(quad.character);
        const float scale = glyph.pixelsPerUnit;
        GlyphStyle style = glyph.style;
        // The shadow is widened by the outline as well, so that it shows around an outlined glyph.
        style.spread = outlineWidth * scale;
        style.blur = blur * scale;

        // Made in the glyph's own pixels, then carried to wherever its quad now lies.
        const Vector2 origin = quad.corners[UiQuad::BottomLeft].position;
        // The offset is rounded to whole pixels: 1 unit at scale 1.25 becomes 1 pixel, or 0.8
        // units. It is added in local space, so the shadow of a turned quad still falls the same
        // way.
        const Placement onto{origin + Vector2(std::round(offset.x * scale), std::round(offset.y * scale)) / scale,
                             (quad.corners[UiQuad::BottomRight].position - origin) / glyph.box.width,
                             (quad.corners[UiQuad::TopLeft].position - origin) / glyph.box.height};
        // Shifting by the glyph box's lower corner puts that corner at zero. An image that reaches
        // 2 pixels further out then starts at -2, and stays centred on its glyph after the
        // mapping.
        UiQuad behind = GlyphQuad(glyph.font->Image(glyph.id, style), -glyph.box.Min(), 1, shade);
        for (size_t i = 0; i < behind.corners.size(); ++i) {
            behind.corners[i].position = onto.Map(behind.corners[i].position);
            // The glyph's alpha already holds the text's, so a faded text or corner fades its
            // backing too.
            behind.corners[i].color.a *= quad.corners[i].color.a;
        }
        backing.push_back(std::move(behind));
    }
}

Icon::Icon()
{
    raycastTarget = false;
    isPixelAligned = true;
    GlyphGraphics().insert(this);
}

Icon::~Icon()
{
    GlyphGraphics().erase(this);
}

void Icon::SetIcon(std::string_view name)
{
    if (icon == name)
        return;
    icon = name;
    SetMeshDirty();
    CheckName();
}

void Icon::OnWake()
{
    CheckName();
}

// The size in pixels and the pen are both rounded, so the icon lies on whole pixels. The area
// check also keeps a side of zero from reaching the division in GlyphScale. The outline is pushed
// first and so lies under the icon.
void Icon::BuildMesh(UiMesh& mesh, float pixelsPerUnit)
{
    const Rect rect = LocalRect();
    const auto glyph = Font::FindIcon(icon);
    if (!glyph || !HasArea(rect))
        return;
    const float side = std::min(rect.width, rect.height);
    const float scale = GlyphScale(side, pixelsPerUnit);
    const float pixels = std::round(side * scale);
    const Vector2 pen = IconPen(rect.Center() * scale, pixels);
    const Vector2 penPixel(std::round(pen.x), std::round(pen.y));
    if (outlineWidth > 0) {
        const GlyphImage& outline = Font::Icons().Image(*glyph, {.size = pixels, .spread = outlineWidth * scale});
        mesh.push_back(GlyphQuad(outline, penPixel, scale, outlineColor.WithAlpha(outlineColor.a * color.a)));
    }
    mesh.push_back(GlyphQuad(Font::Icons().Image(*glyph, {.size = pixels}), penPixel, scale, color));
}

// Runs on waking as well as in SetIcon, which catches a name that was loaded as a field. An
// unknown name is no failure: BuildMesh just adds nothing.
void Icon::CheckName() const
{
    if (!icon.empty() && !Font::FindIcon(icon))
        LogError("{}: there is no icon named \"{}\"", ObjectName(), icon);
}

} // namespace Orvel
