#pragma once

#include "engine/text/font.h"
#include "engine/text/rich_text.h"

#include <limits>

namespace Orvel {

struct ShapedCharacter : StyledCharacter {
    /// Null for a character that draws no glyph: white space, a sprite, a mark that was merged into its letter.
    Font* font = nullptr;
    uint32_t glyph = 0;
    /// In ems.
    float advance = 0;
    glm::vec2 shift{0, 0};
    bool isSpace = false;
    bool canStartLine = false;
};

/// All that can be worked out about a text before its size and its box are known.
struct ShapedText {
    ShapedText() = default;
    ShapedText(std::string_view text, FontWeight weight, bool hasTags);

    /// How many texts have been shaped so far.
    static int64_t Count();

    std::vector<ShapedCharacter> characters;
    FontWeight weight = FontWeight::Regular;
};

struct TextBox {
    static constexpr float Unbounded = std::numeric_limits<float>::infinity();

    float fontSize = 14;
    glm::vec2 size{Unbounded, Unbounded};
    bool wraps = true;
    /// Drops the lines that do not fit, though never the first.
    bool truncates = false;
    /// Ends the last line, and any that is too long, with "…" where something is left out.
    bool hasEllipsis = false;
    /// A multiple of the natural distance between lines.
    float lineSpacing = 1;
    /// Added between characters.
    float letterSpacing = 0;
};

/// A text broken into lines. Distances run right from the start of a line and down from the top of the first.
struct TextLayout {
    /// In ems. The line is as tall as these together, and both capitals and kanji sit in the middle of it.
    static constexpr float Ascent = 1.0f;
    static constexpr float Descent = 0.25f;

    struct Line {
        /// The characters from `first` up to `end`, with the spaces or the line end that close it.
        size_t first = 0, end = 0;
        /// Without those closing spaces, but with the ellipsis.
        float width = 0;
        float baseline = 0;
        /// Of its largest character.
        float fontSize = 0;
        std::optional<float> ellipsisX;
    };

    struct Place {
        float x = 0;
        float advance = 0;
        float fontSize = 0;
    };

    /// `scale` shrinks the whole text, tagged sizes included, within the same box.
    TextLayout(const ShapedText& text, const TextBox& box, float scale = 1);
    TextLayout() = default;

    /// At the largest whole size between the two at which the text fits with no word split, or else at the smallest.
    static TextLayout BestFit(const ShapedText& text, const TextBox& box, int minSize, int maxSize);

    /// Never empty: a text with no characters has one line with none.
    std::vector<Line> lines;
    /// One for each character.
    std::vector<Place> places;
    glm::vec2 size{0, 0};
    float fontSize = 0;
    /// Whether all of it lies in the box with no word split.
    bool fits = true;
};

/// The glyph that ends a line that was cut short.
ShapedGlyph EllipsisGlyph(FontWeight weight);

} // namespace Orvel
