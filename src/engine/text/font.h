#pragma once

#include "base/enum.h"
#include "engine/render/texture.h"

#include <filesystem>
#include <memory>
#include <span>

namespace Orvel {

NAMED_ENUM(FontWeight, Regular, Medium, Bold, Black);

/// A glyph as the shaper placed it, in ems.
struct ShapedGlyph {
    /// Zero for a character that the font lacks.
    uint32_t id;
    /// Which of the shaped characters it stands for.
    uint32_t character;
    float advance;
    glm::vec2 offset;
};

/// How a glyph is to be turned into pixels. Lengths are pixels, and count to the nearest quarter.
struct GlyphStyle {
    float size = 0;
    /// How far to the right of a pixel's edge the pen stands, from 0 to 1.
    float phase = 0;
    /// Grows the glyph on every side, which is how an outline is made.
    float spread = 0;
    float blur = 0;
    bool isItalic = false;
};

/// A glyph's place in the atlas, and on the screen in whole pixels from the pen. It has a clear margin.
struct GlyphImage {
    Ref<Texture> page;
    glm::vec2 uvMin, uvMax;
    glm::vec2 min, max;
};

/// What the glyphs' atlas holds, for the measures of memory: the glyphs on the page that new glyphs go into, and that
/// page with the full ones that some text still shows.
struct GlyphAtlasHoldings {
    int glyphs = 0;
    int pages = 0;
    size_t bytes = 0;
};

/// One typeface, loaded on first use. For the main thread only.
class Font {
public:
    /// The side of every page of the glyphs' atlas, a byte a texel: some thousands of glyphs, an hour's play. A page
    /// that grew as it filled would leave the smaller ones behind, and one that was smaller would be full every few
    /// minutes: a full page lives on until every text that shows it has been built again, which costs a frame's work.
    static constexpr int AtlasPageSide = 2048;

    static Font& Of(FontWeight weight);
    /// Where a character that the weights lack is looked for, in order: the stars, notes, hearts and foreign letters,
    /// then the rarer kanji and the full-width brackets and punctuation.
    static std::span<Font* const> Fallbacks();
    static Font& Icons();

    /// The glyph of `Icons` that has a name such as "arrow_back".
    static std::optional<uint32_t> FindIcon(std::string_view name);

    explicit Font(const std::filesystem::path& file);
    ~Font();

    /// With kerning and without ligatures, so that every character keeps a glyph to itself.
    std::vector<ShapedGlyph> Shape(std::u32string_view text) const;

    /// Glyphs are drawn at the very size that they are shown, and kept. The answer holds until the next call.
    const GlyphImage& Image(uint32_t glyph, const GlyphStyle& style);

    static GlyphAtlasHoldings AtlasHeld();
    /// How many pages of the atlas have filled. Whatever shows glyphs builds them again when this changes, onto the
    /// page that took the full one's place, so that the full one goes.
    static uint64_t AtlasPagesFilled();

private:
    struct Face;
    std::unique_ptr<Face> face;
};

} // namespace Orvel
