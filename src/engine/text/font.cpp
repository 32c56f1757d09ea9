/*
 * Shapes text into positioned glyphs with HarfBuzz and draws them with FreeType into a texture
 * page that the fonts share. Shape gives glyph ids and advances in ems; Image rounds a style to a
 * key, looks that up in the atlas and, on a miss, rasterizes the outline and packs the result.
 * Lengths in a key are quarter-pixel steps, which become sixty-fourths of a pixel for FreeType. No
 * lock guards the library or the atlas, so calls to Image must not overlap.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb.h>

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace Orvel {
namespace {

const char* const FontDirectory = "/usr/share/fonts";
constexpr int StepsPerPixel = 4;
// FreeType measures in 1/64 pixel, so one step is 16 units.
constexpr int FreeTypeUnitsPerStep = 64 / StepsPerPixel;
constexpr FT_Fixed One = 0x10000;
constexpr FT_Fixed ItalicSlant = One / 5;

template <auto Destroy>
struct Deleter {
    void operator()(auto* object) const { Destroy(object); }
};

FT_Library Library()
{
    // Made on first use. If the start fails, the exception leaves the static uninitialized and the
    // next call tries again.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            throw std::runtime_error("Could not start FreeType");
        return made;
    }();
    return library;
}

/// A glyph and its style, in quarters of a pixel.
struct GlyphKey {
    const Font* font;
    uint32_t glyph;
    // Whole steps rather than floats, so that styles closer than a step can share one image and
    // keys compare exactly.
    int size, phase, spread, blur;
    bool isItalic;

    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& key) const
    {
        // The slant is left out: an upright and an italic glyph may share a hash, and the
        // comparison of keys tells them apart.
        size_t hash = std::hash<const Font*>{}(key.font);
        for (const int part : {static_cast<int>(key.glyph), key.size, key.phase, key.spread, key.blur})
            hash = hash * 8191 + static_cast<size_t>(part);
        return hash;
    }
};

int ToSteps(float pixels, int limit)
{
    // 13.3 pixels make 53.2 steps, rounded to 53, so the glyph is drawn at 13.25. The limit is
    // applied before the conversion, which keeps it in range; zero, negative and NaN lengths give
    // 0.
    return pixels > 0 ? static_cast<int>(std::lround(std::min(pixels, static_cast<float>(limit)) * StepsPerPixel)) : 0;
}

/// Coverage, bottom row first, and where its bottom-left corner lies from the pen.
struct Bitmap {
    // The defaults make one clear texel, which stands for a glyph that cannot be drawn and can be
    // packed like any other.
    glm::ivec2 origin{0, 0};
    glm::ivec2 size{1, 1};
    std::vector<uint8_t> texels{0};
};

Bitmap WithMargin(const FT_BitmapGlyphRec& glyph, int margin)
{
    const glm::ivec2 inked(glyph.bitmap.width, glyph.bitmap.rows);
    // FreeType gives the height of the top row above the baseline, so the rows are subtracted to
    // find the bottom: top 10 with 12 rows gives -2, and a margin of 1 makes it -3.
    Bitmap bitmap{glm::ivec2(glyph.left, glyph.top - inked.y) - margin, inked + 2 * margin, {}};
    bitmap.texels.resize(static_cast<size_t>(bitmap.size.x) * bitmap.size.y);
    for (int y = 0; y < inked.y && inked.x > 0; ++y) {
        // Rows are flipped here, from FreeType's top row first to bottom row first. The source
        // advances by its pitch, as its rows may be padded.
        std::memcpy(&bitmap.texels[(y + margin) * bitmap.size.x + margin],
                    glyph.bitmap.buffer + (inked.y - 1 - y) * glyph.bitmap.pitch, inked.x);
    }
    return bitmap;
}

void BoxBlurLine(uint8_t* line, int count, int stride, int radius, std::vector<int>& sums)
{
    // Entry i holds the sum of the first i texels, so a window costs one subtraction whatever its
    // radius, and the line can be overwritten while it is being blurred. Texels past the ends
    // count as zero, since the divisor stays the same: with radius 1, a lone 255 inside a line
    // becomes 85, 85, 85.
    sums.assign(count + 1, 0);
    int* sum = sums.data();
    for (int i = 0; i < count; ++i)
        sum[i + 1] = sum[i] + line[i * stride];
    for (int i = 0; i < count; ++i) {
        const int window = sum[std::min(i + radius + 1, count)] - sum[std::max(i - radius, 0)];
        line[i * stride] = static_cast<uint8_t>(window / (2 * radius + 1));
    }
}

/// Two box blurs, which together reach twice the radius.
void Blur(Bitmap& bitmap, int radius)
{
    std::vector<int> sums;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < bitmap.size.y; ++y)
            BoxBlurLine(&bitmap.texels[y * bitmap.size.x], bitmap.size.x, 1, radius, sums);
        for (int x = 0; x < bitmap.size.x; ++x)
            BoxBlurLine(&bitmap.texels[x], bitmap.size.y, bitmap.size.x, radius, sums);
    }
}

void Spread(FT_Glyph& glyph, int steps)
{
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(Library(), &stroker) != 0)
        return;
    FT_Stroker_Set(stroker, steps * FreeTypeUnitsPerStep, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Keeps the outer border alone, which is the glyph grown by the radius, and frees the glyph it
    // replaces. If there is no stroker, the glyph stays as it was.
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

Bitmap Rasterize(FT_Face face, const GlyphKey& key)
{
    // Light hinting sharpens horizontal strokes and leaves the widths alone. Icons are drawn to a grid of their own.
    const FT_Int32 hinting = key.font == &Font::Icons() ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT;
    FT_Glyph glyph = nullptr;
    // Sizes under one pixel are not drawn. With no resolution given, FreeType assumes 72 dpi,
    // where a point is a pixel: 16 pixels are 64 steps, or 1024 units.
    if (key.size < StepsPerPixel || FT_Set_Char_Size(face, 0, key.size * FreeTypeUnitsPerStep, 0, 0) != 0 ||
        FT_Load_Glyph(face, key.glyph, FT_LOAD_NO_BITMAP | hinting) != 0 || FT_Get_Glyph(face->glyph, &glyph) != 0)
        return {};

    // Moves each point right by a fifth of its height above the baseline, so one 10 pixels up
    // moves by 2. The phase is added after that, and shifts the whole glyph by part of a pixel.
    const FT_Matrix slant{One, key.isItalic ? ItalicSlant : 0, 0, One};
    const FT_Vector shift{key.phase * FreeTypeUnitsPerStep, 0};
    FT_Glyph_Transform(glyph, &slant, &shift);
    if (key.spread > 0)
        Spread(glyph, key.spread);

    // Half the blur, in whole pixels rounded up, because the two passes together reach twice the
    // radius: a blur of 6 pixels is 24 steps, and (24 + 7) / 8 gives 3.
    const int blurRadius = (key.blur + 2 * StepsPerPixel - 1) / (2 * StepsPerPixel);
    Bitmap bitmap;
    // On success the bitmap replaces the outline, which is freed; on failure the outline remains,
    // so the release below fits both. The margin holds the reach of the blur and one more texel
    // that stays clear, to part the glyph from its neighbours on the page.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0)
        bitmap = WithMargin(*reinterpret_cast<FT_BitmapGlyph>(glyph), 1 + 2 * blurRadius);
    FT_Done_Glyph(glyph);
    if (blurRadius > 0)
        Blur(bitmap, blurRadius);
    return bitmap;
}

/// Packs every font's glyphs on shelves of one page, so that all text can be drawn at once. A full page is dropped for
/// a new one, into which its glyphs are drawn again as text asks for them: it lives on for as long as some text still
/// shows it, which is until the texts hear that it filled and build their meshes again.
class GlyphAtlas {
public:
    const GlyphImage* Find(const GlyphKey& key) const
    {
        const auto found = images.find(key);
        return found == images.end() ? nullptr : &found->second;
    }

    const GlyphImage& Add(const GlyphKey& key, const Bitmap& bitmap)
    {
        // Must come before any use of the page or the map, as it may replace the one and clear the
        // other.
        const glm::ivec2 place = Allocate(bitmap.size);
        for (int y = 0; y < bitmap.size.y; ++y)
            std::memcpy(&page->EditRow(place.y + y)[place.x], &bitmap.texels[y * bitmap.size.x], bitmap.size.x);
        return images[key] = {page, glm::vec2(place) / page->Size(), glm::vec2(place + bitmap.size) / page->Size(),
                              bitmap.origin, bitmap.origin + bitmap.size};
    }

    uint64_t Filled() const { return filled; }

    GlyphAtlasHoldings Held()
    {
        ForgetUnshownPages();
        GlyphAtlasHoldings held{.glyphs = static_cast<int>(images.size())};
        const auto count = [&held](const AlphaTexture& shown) {
            ++held.pages;
            held.bytes += static_cast<size_t>(shown.Width()) * static_cast<size_t>(shown.Height());
        };
        for (const WeakRef<AlphaTexture>& full : fullPages) {
            if (const Ref<AlphaTexture> shown = full.Lock())
                count(*shown);
        }
        if (page)
            count(*page);
        return held;
    }

private:
    struct Shelf {
        int bottom, height, used;
    };

    glm::ivec2 Allocate(glm::ivec2 size)
    {
        constexpr int HeightStep = 8;
        // Rounded up to a multiple of 8, so that glyphs of nearly the same height share a shelf:
        // 17 and 21 rows both go on one of 24.
        const int height = (size.y + HeightStep - 1) / HeightStep * HeightStep;
        for (Shelf& shelf : shelves) {
            if (shelf.height == height && shelf.used + size.x <= PageSide)
                return {std::exchange(shelf.used, shelf.used + size.x), shelf.bottom};
        }
        int bottom = shelves.empty() ? 0 : shelves.back().bottom + shelves.back().height;
        // Reached only when no shelf of this height has room, so a page can count as full while
        // shelves of other heights still have some.
        if (!page || bottom + height > PageSide) {
            ForgetUnshownPages();
            if (page) {
                // Held weakly: once the page is replaced and the images are cleared below, only
                // images copied elsewhere keep it alive.
                fullPages.emplace_back(page);
                ++filled;
            }
            page = New<AlphaTexture>(PageSide, PageSide);
            shelves.clear();
            images.clear();
            bottom = 0;
        }
        shelves.push_back({bottom, height, size.x});
        return {0, bottom};
    }

    void ForgetUnshownPages()
    {
        std::erase_if(fullPages, [](const WeakRef<AlphaTexture>& full) { return !full.Lock(); });
    }

    static constexpr int PageSide = Font::AtlasPageSide;

    Ref<AlphaTexture> page;
    /// Those that some text may still show.
    std::vector<WeakRef<AlphaTexture>> fullPages;
    std::vector<Shelf> shelves;
    // Only ever grows, so a caller that remembers an earlier count can tell whether pages have
    // filled since.
    uint64_t filled = 0;
    std::unordered_map<GlyphKey, GlyphImage, GlyphKeyHash> images;
};

/// Whether a character takes room of its own. A font may class a glyph that it shares with a combining form as a mark,
/// as some do the middle dot, and the shaper then gives it no advance, so that it would sit on what follows it.
bool IsSpacing(char32_t code)
{
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), code)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
    case HB_UNICODE_GENERAL_CATEGORY_CONTROL: return false;
    default: return true;
    }
}

std::vector<ShapedGlyph> ShapeWith(hb_font_t* font, std::u32string_view text, std::span<const hb_feature_t> features)
{
    const std::unique_ptr<hb_buffer_t, Deleter<hb_buffer_destroy>> buffer(hb_buffer_create());
    const int length = static_cast<int>(text.size());
    hb_buffer_add_codepoints(buffer.get(), reinterpret_cast<const hb_codepoint_t*>(text.data()), length, 0, length);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
    // Keeps characters from being merged into one cluster just for being combined, so that a mark
    // keeps its own index into the text, which the advance check below looks up.
    hb_buffer_set_cluster_level(buffer.get(), HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    hb_buffer_set_flags(buffer.get(), HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    hb_shape(font, buffer.get(), features.data(), static_cast<unsigned>(features.size()));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    // A new HarfBuzz font is scaled to its units per em, so dividing by them gives ems: 500 of
    // 1000 units is 0.5, to be multiplied by whatever size is drawn.
    const auto em = static_cast<float>(hb_face_get_upem(hb_font_get_face(font)));
    std::vector<ShapedGlyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i) {
        hb_position_t advance = positions[i].x_advance;
        if (advance == 0 && infos[i].cluster < text.size() && IsSpacing(text[infos[i].cluster]))
            advance = hb_font_get_glyph_h_advance(font, infos[i].codepoint);
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, static_cast<float>(advance) / em,
                     glm::vec2(positions[i].x_offset, positions[i].y_offset) / em};
    }
    return glyphs;
}

GlyphAtlas glyphAtlas;

} // namespace

// Both are opened from the same file, so the glyph ids that the shaper gives are valid for the
// outlines.
struct Font::Face {
    std::unique_ptr<FT_FaceRec, Deleter<FT_Done_Face>> outlines;
    std::unique_ptr<hb_font_t, Deleter<hb_font_destroy>> shaper;
};

Font& Font::Of(FontWeight weight)
{
    // This kind of map never moves its elements as it grows, so returned references, and the font
    // addresses held in glyph keys, stay valid.
    static std::unordered_map<FontWeight, Font> fonts;
    if (const auto found = fonts.find(weight); found != fonts.end())
        return found->second;
    return fonts.try_emplace(weight, fmt::format("{}/opentype/mplus/Mplus2-{}.otf", FontDirectory, weight))
        .first->second;
}

std::span<Font* const> Font::Fallbacks()
{
    static Font symbols(fmt::format("{}/truetype/dejavu/DejaVuSans.ttf", FontDirectory));
    static Font ideographs(fmt::format("{}/truetype/droid/DroidSansFallbackFull.ttf", FontDirectory));
    static Font* const fonts[] = {&symbols, &ideographs};
    return fonts;
}

Font& Font::Icons()
{
    static Font font(
        fmt::format("{}/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf", FontDirectory));
    return font;
}

std::optional<uint32_t> Font::FindIcon(std::string_view name)
{
    // The font spells out its own names: each is a ligature.
    const std::u32string letters(name.begin(), name.end());
    const std::vector<ShapedGlyph> glyphs = ShapeWith(Icons().face->shaper.get(), letters, {});
    // A known name collapses into a single glyph, while an unknown one is left as several. One
    // letter would give one glyph without any ligature, so such names are refused.
    return glyphs.size() == 1 && name.size() > 1 ? std::optional(glyphs[0].id) : std::nullopt;
}

Font::Font(const std::filesystem::path& file) : face(std::make_unique<Face>())
{
    FT_Face outlines = nullptr;
    if (FT_New_Face(Library(), file.c_str(), 0, &outlines) != 0)
        throw std::runtime_error(fmt::format("Could not load the font {}", file.string()));
    face->outlines.reset(outlines);
    const std::unique_ptr<hb_blob_t, Deleter<hb_blob_destroy>> blob(hb_blob_create_from_file(file.c_str()));
    const std::unique_ptr<hb_face_t, Deleter<hb_face_destroy>> tables(hb_face_create(blob.get(), 0));
    // HarfBuzz counts references: the font holds on to its face and the face to its data, so the
    // local handles may go.
    face->shaper.reset(hb_font_create(tables.get()));
}

// Defined here because destroying the face needs its complete type.
Font::~Font() = default;

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text) const
{
    // Switches off ligatures and contextual alternates over the whole text; FindIcon bypasses
    // this, as it depends on ligatures.
    static constexpr hb_feature_t NoLigatures[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    return ShapeWith(face->shaper.get(), text, NoLigatures);
}

// The returned reference holds until a later call fills the page, which clears the images; copy
// the image to keep it longer.
const GlyphImage& Font::Image(uint32_t glyph, const GlyphStyle& style)
{
    // These keep the largest glyph well inside a page.
    constexpr int MaxSize = 512;
    constexpr int MaxMargin = 64;
    const GlyphKey key{this,
                       glyph,
                       ToSteps(style.size, MaxSize),
                       ToSteps(style.phase, 1),
                       ToSteps(style.spread, MaxMargin),
                       ToSteps(style.blur, MaxMargin),
                       style.isItalic};
    const GlyphImage* image = glyphAtlas.Find(key);
    // A glyph that could not be drawn is stored too, as its clear texel, so it is not rasterized
    // again on the same page.
    return image ? *image : glyphAtlas.Add(key, Rasterize(face->outlines.get(), key));
}

GlyphAtlasHoldings Font::AtlasHeld()
{
    return glyphAtlas.Held();
}

uint64_t Font::AtlasPagesFilled()
{
    return glyphAtlas.Filled();
}

} // namespace Orvel
