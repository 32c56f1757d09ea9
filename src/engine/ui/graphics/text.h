#pragma once

#include "engine/render/sprite.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphics/graphic.h"

namespace Orvel {

NAMED_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
           LowerCenter, LowerRight);

/// Where an anchor lies in a rectangle: 0, 0.5 or 1 from the left, and from the top.
Vector2 AnchorFractions(TextAnchor anchor);

/// What becomes of a text that is too much for its rectangle.
NAMED_ENUM(TextOverflow, Overflow, Truncate, Ellipsis);

/// Shows a text, which may hold the tags of `ParseRichText`.
///
/// Mesh modifiers see one quad for each character that is not white space, in order. Outline and shadow then follow
/// those quads wherever they were moved.
class Text : public Graphic {
public:
    Text();
    ~Text() override;

    /// Sets where `<sprite>` tags find their pictures, until the engine shuts down.
    static void SetSpriteSource(std::function<Ref<Sprite>(std::string_view name)> source);

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);

    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    FontWeight Weight() const { return weight; }
    void SetWeight(FontWeight value);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { Change(alignment, value); }
    float LineSpacing() const { return lineSpacing; }
    bool IsRichText() const { return richText; }
    void SetRichText(bool value);
    bool Wraps() const { return wrap; }
    void SetWrap(bool value);
    void SetOverflow(TextOverflow value);
    /// Lets the size drop as far as `smallest` to fit the rectangle.
    void SetBestFit(bool value, int32_t smallest = DefaultMinSize);

    Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(Color value) { Change(outlineColor, value); }
    void SetOutline(Color value, float width);
    void SetShadow(Color value, Vector2 offset, float blur = 0);

    /// Shows only so many characters, each where it will be when all are shown. Negative for all.
    void SetVisibleCharacters(int32_t count) { Change(visibleCharacters, count); }
    /// Without the tags.
    int32_t CharacterCount() const;

    /// At the full font size. The width is that of the longest line, unwrapped.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    /// The size of any text in this style when wrapped to a width, and how many lines that makes.
    TextLayout Measure(std::string_view other, float width) const;

    const ShapedText& Shaped() const;
    /// The text as it lies in the rectangle now.
    const TextLayout& Layout() const;
    int32_t LineCount() const { return static_cast<int32_t>(Layout().lines.size()); }

    /// Where a caret before the character at a byte offset stands, in local space: as tall as the line, with no width.
    Rect CaretRect(size_t offset) const;
    /// The byte offset of the caret position nearest to a local point.
    size_t OffsetAt(Vector2 point) const;

    void OnFieldsChanged() override;

protected:
    static constexpr int32_t DefaultMinSize = 10;

    void BuildMesh(UiMesh& mesh, float pixelsPerUnit) override;
    void FinishMesh(UiMesh& mesh, float pixelsPerUnit) override;
    void ReleaseMeshScratch() override { std::vector<PlacedGlyph>().swap(placedGlyphs); }

    std::string text;
    float fontSize = 28;
    FontWeight weight = FontWeight::Medium;
    bool italic = false;
    TextAnchor alignment = TextAnchor::MiddleLeft;
    float lineSpacing = 1;
    float letterSpacing = 0;
    bool richText = true;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool bestFit = false;
    int32_t minSize = DefaultMinSize;
    /// Shades each line from `color` at its top to this at its bottom.
    std::optional<Color> bottomColor;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    Color shadowColor;
    Vector2 shadowOffset{0, -2};
    float shadowBlur = 0;
    FIELDS_WITH_BASE(Graphic, text, fontSize, weight, italic, alignment, lineSpacing, letterSpacing, richText, wrap,
                     overflow, bestFit, minSize, bottomColor, outlineColor, outlineWidth, shadowColor, shadowOffset,
                     shadowBlur)

private:
    /// A glyph of the mesh, kept so that its outline and its shadow can be made.
    struct PlacedGlyph {
        Font* font;
        uint32_t id;
        GlyphStyle style;
        /// Its box in pixels from the pen.
        Rect box;
        float pixelsPerUnit;
    };

    TextBox Box(Vector2 size) const;
    void Reshape();
    void Rearrange();
    /// The local position of the start of a line's baseline.
    Vector2 LineOrigin(const TextLayout::Line& line) const;
    bool IsShown(size_t character) const;
    void AddGlyph(UiMesh& mesh, Font& font, uint32_t id, Vector2 pen, float size, const TextStyle& style, float scale);
    void AddPictures(UiMesh& mesh, float scale);
    void AddBacking(UiMesh& backing, const UiMesh& glyphs, Color shade, Vector2 offset, float blur) const;

    int32_t visibleCharacters = -1;
    std::vector<PlacedGlyph> placedGlyphs;

    mutable std::optional<ShapedText> shaped;
    mutable std::optional<TextLayout> layout;
    mutable Vector2 layoutSize{0};
    mutable std::optional<float> preferredWidth;
    /// The width that it was worked out for, and the height.
    mutable std::optional<Vector2> preferredHeight;
};

/// One icon of the icon font, as large as fits in the middle of the rectangle.
class Icon : public Graphic {
public:
    Icon();
    ~Icon() override;

    /// Such as "arrow_back". An empty name shows nothing, and an unknown one is logged.
    const std::string& GetIcon() const { return icon; }
    void SetIcon(std::string_view name);

    float PreferredWidth() const override { return iconSize; }
    float PreferredHeight() const override { return iconSize; }

    void OnWake() override;

protected:
    void BuildMesh(UiMesh& mesh, float pixelsPerUnit) override;

    std::string icon;
    /// What it asks for in a row or a column.
    float iconSize = 48;
    Color outlineColor = Color::White();
    float outlineWidth = 0;
    FIELDS_WITH_BASE(Graphic, icon, iconSize, outlineColor, outlineWidth)

private:
    void CheckName() const;
};

} // namespace Orvel
