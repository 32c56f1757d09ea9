#include "engine/text/text_layout.h"

#include "base/text/text.h"
#include "engine/scene/engine.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace Orvel {
namespace {

/// Lets a text fit a box that was sized from it, whatever rounding the size met on the way.
constexpr float Tolerance = 0.01f;
constexpr float PictureAdvance = 1.2f;
constexpr float TabAdvance = 1.0f;

int64_t shapedCount = 0;

/// The texts shaped lately, since lists and logs show the same ones again and again. What a text becomes depends on
/// nothing but the text, its weight and whether it has tags: the fonts live as long as the process.
class RecentShapes {
public:
    const ShapedText* Find(std::string_view text, FontWeight weight, bool hasTags)
    {
        if (text.size() > LongestKept)
            return nullptr;
        const auto found = shapes.find(KeyOf(text, weight, hasTags));
        return found == shapes.end() ? nullptr : &found->second;
    }

    void Keep(std::string_view text, bool hasTags, const ShapedText& shaped)
    {
        if (text.size() > LongestKept)
            return;
        if (shapes.size() == MostKept) {
            shapes.erase(order.front());
            order.pop_front();
        }
        const auto [kept, isNew] = shapes.try_emplace(KeyOf(text, shaped.weight, hasTags), shaped);
        if (isNew)
            order.push_back(kept->first);
    }

    void Clear()
    {
        shapes.clear();
        order.clear();
    }

private:
    /// Longer texts are pages of a story or a description, which are seldom shown twice running.
    static constexpr size_t LongestKept = 256;
    static constexpr size_t MostKept = 128;

    /// Written into the same string each time, which keeps its room.
    const std::string& KeyOf(std::string_view text, FontWeight weight, bool hasTags)
    {
        key.assign(1, static_cast<char>(ToInt(weight) * 2 + (hasTags ? 1 : 0)));
        key.append(text);
        return key;
    }

    std::unordered_map<std::string, ShapedText> shapes;
    /// The keys of `shapes`, the oldest first.
    std::deque<std::string> order;
    std::string key;
};

[[clang::no_destroy]] RecentShapes recentShapes;
const ShutdownHook forgetShapes([] { recentShapes.Clear(); });

FontWeight Bolder(FontWeight weight)
{
    return weight < FontWeight::Bold ? FontWeight::Bold : FontWeight::Black;
}

void ShapeRun(std::span<ShapedCharacter> run, Font& font, std::span<Font* const> fallbacks)
{
    std::u32string codes;
    for (const ShapedCharacter& character : run)
        codes += character.code;
    for (const ShapedGlyph& glyph : font.Shape(codes)) {
        ShapedCharacter& character = run[glyph.character];
        if (glyph.id == 0 && !fallbacks.empty()) {
            ShapeRun({&character, 1}, *fallbacks.front(), fallbacks.subspan(1));
            continue;
        }
        character.advance += glyph.advance;
        if (!character.isSpace && !character.font) {
            character.font = &font;
            character.glyph = glyph.id;
            character.shift = glyph.offset;
        }
    }
}

bool IsShapedByFont(const ShapedCharacter& character)
{
    return character.kind == StyledCharacter::Kind::Plain && character.code >= U' ';
}

void ShapeOther(ShapedCharacter& character)
{
    if (character.kind != StyledCharacter::Kind::Plain)
        character.advance = PictureAdvance;
    else if (character.code == U'\t')
        character.advance = TabAdvance;
}

void MarkLineStarts(std::span<ShapedCharacter> characters)
{
    UErrorCode status = U_ZERO_ERROR;
    // The strict rules also keep small kana and the long-vowel mark off the start of a line.
    static const icu::LocalUBreakIteratorPointer breaker(ubrk_open(UBRK_LINE, "ja@lb=strict", nullptr, 0, &status));
    if (breaker.isNull())
        throw std::runtime_error("The line-breaking rules are missing");

    std::u16string units;
    units.reserve(characters.size());
    for (const ShapedCharacter& character : characters) {
        if (U16_LENGTH(character.code) == 1) {
            units += static_cast<char16_t>(character.code);
        } else {
            units += static_cast<char16_t>(U16_LEAD(character.code));
            units += static_cast<char16_t>(U16_TRAIL(character.code));
        }
    }
    ubrk_setText(breaker.getAlias(), units.data(), static_cast<int32_t>(units.size()), &status);
    int32_t boundary = ubrk_next(breaker.getAlias());
    int32_t position = 0;
    bool isAfterPicture = false;
    for (ShapedCharacter& character : characters) {
        character.canStartLine = position == boundary;
        if (character.canStartLine)
            boundary = ubrk_next(breaker.getAlias());
        // An icon belongs to the amount that follows it.
        character.canStartLine &= !isAfterPicture;
        isAfterPicture = character.kind != StyledCharacter::Kind::Plain;
        position += U16_LENGTH(character.code);
    }
}

class LineBreaker {
public:
    LineBreaker(const ShapedText& text, const TextBox& box, float scale, TextLayout& layout)
        : text(text), characters(text.characters), box(box), spacing(box.letterSpacing * scale), layout(layout)
    {
        layout.fontSize = box.fontSize * scale;
        layout.places.resize(characters.size());
        for (size_t i = 0; i < characters.size(); ++i) {
            const TextStyle& style = characters[i].style;
            const float size = std::max(box.fontSize * style.sizeScale + style.sizeOffset, 0.0f) * scale;
            layout.places[i] = {0, characters[i].advance * size, size};
        }
    }

    void Run()
    {
        size_t first = 0;
        bool hasMore = true;
        while (hasMore) {
            const TextLayout::Line line = Measure(first, FindEnd(first));
            const float bottom = line.baseline + line.fontSize * TextLayout::Descent;
            const bool isTooLow = bottom > box.size.y + Tolerance;
            layout.fits &= !isTooLow && line.width <= box.size.x + Tolerance;
            if (isTooLow && box.truncates && !layout.lines.empty())
                break;
            layout.lines.push_back(line);
            layout.size.y = bottom;
            hasMore = line.end < characters.size() || (line.end > first && characters.back().code == U'\n');
            first = line.end;
        }
        for (TextLayout::Line& line : layout.lines) {
            const bool isCutOff = &line == &layout.lines.back() && line.end < characters.size();
            if (box.hasEllipsis && (isCutOff || line.width > box.size.x + Tolerance))
                AddEllipsis(line);
            layout.size.x = std::max(layout.size.x, line.width);
        }
    }

private:
    /// Places as many characters as belong on the line that starts at `first`.
    size_t FindEnd(size_t first)
    {
        size_t lastBreak = first;
        float x = 0;
        for (size_t i = first; i < characters.size(); ++i) {
            TextLayout::Place& place = layout.places[i];
            place.x = x;
            if (characters[i].code == U'\n')
                return i + 1;
            if (characters[i].canStartLine)
                lastBreak = i;
            if (place.advance <= 0)
                continue;
            if (box.wraps && i > first && !characters[i].isSpace && x + place.advance > box.size.x + Tolerance) {
                layout.fits &= lastBreak > first;
                return lastBreak > first ? lastBreak : i;
            }
            x += place.advance + spacing;
        }
        return characters.size();
    }

    TextLayout::Line Measure(size_t first, size_t end) const
    {
        TextLayout::Line line{first, end};
        for (size_t i = first; i < end; ++i) {
            const TextLayout::Place& place = layout.places[i];
            if (!characters[i].isSpace) {
                line.fontSize = std::max(line.fontSize, place.fontSize);
                line.width = place.x + place.advance;
            }
        }
        // Spaces that end the whole text were put there on purpose, and a caret has to move past them.
        if (end == characters.size() && end > first && characters.back().code != U'\n') {
            const float withSpaces = layout.places.back().x + layout.places.back().advance;
            line.width = std::max(line.width, box.wraps ? std::min(withSpaces, box.size.x) : withSpaces);
        }
        if (line.fontSize == 0)
            line.fontSize = end > first ? layout.places[first].fontSize : layout.fontSize;
        line.baseline = line.fontSize * TextLayout::Ascent;
        if (!layout.lines.empty()) {
            const TextLayout::Line& above = layout.lines.back();
            line.baseline = above.baseline + (above.fontSize * TextLayout::Descent + line.baseline) * box.lineSpacing;
        }
        return line;
    }

    void AddEllipsis(TextLayout::Line& line) const
    {
        const float width = EllipsisGlyph(text.weight).advance * line.fontSize;
        const auto rightOf = [&](size_t i) { return layout.places[i].x + layout.places[i].advance; };
        while (line.end > line.first &&
               (characters[line.end - 1].isSpace || rightOf(line.end - 1) + width > box.size.x + Tolerance))
            --line.end;
        line.ellipsisX = line.end > line.first ? rightOf(line.end - 1) : 0;
        line.width = *line.ellipsisX + width;
    }

    const ShapedText& text;
    std::span<const ShapedCharacter> characters;
    const TextBox& box;
    float spacing;
    TextLayout& layout;
};

} // namespace

ShapedText::ShapedText(std::string_view text, FontWeight weight, bool hasTags) : weight(weight)
{
    ++shapedCount;
    if (const ShapedText* shaped = recentShapes.Find(text, weight, hasTags)) {
        characters = shaped->characters;
        return;
    }
    std::vector<StyledCharacter> styledCharacters = ParseRichText(text, hasTags);
    characters.reserve(styledCharacters.size());
    for (StyledCharacter& styled : styledCharacters) {
        const bool isSpace = IsWhiteSpace(styled.code);
        characters.push_back({std::move(styled)});
        characters.back().isSpace = isSpace;
    }
    for (auto first = characters.begin(); first != characters.end();) {
        if (!IsShapedByFont(*first)) {
            ShapeOther(*first++);
            continue;
        }
        const bool isBold = first->style.isBold;
        const auto end = std::find_if(first, characters.end(), [isBold](const ShapedCharacter& character) {
            return !IsShapedByFont(character) || character.style.isBold != isBold;
        });
        ShapeRun({first, end}, Font::Of(isBold ? Bolder(weight) : weight), Font::Fallbacks());
        first = end;
    }
    if (!characters.empty())
        MarkLineStarts(characters);
    recentShapes.Keep(text, hasTags, *this);
}

int64_t ShapedText::Count()
{
    return shapedCount;
}

TextLayout::TextLayout(const ShapedText& text, const TextBox& box, float scale)
{
    LineBreaker(text, box, scale, *this).Run();
}

TextLayout TextLayout::BestFit(const ShapedText& text, const TextBox& box, int minSize, int maxSize)
{
    const auto at = [&](int size) { return TextLayout(text, box, static_cast<float>(size) / box.fontSize); };
    if (TextLayout largest = at(maxSize); largest.fits || minSize >= maxSize)
        return largest;
    int fitting = minSize;
    int tooLarge = maxSize;
    while (tooLarge - fitting > 1) {
        const int middle = (fitting + tooLarge) / 2;
        (at(middle).fits ? fitting : tooLarge) = middle;
    }
    return at(fitting);
}

ShapedGlyph EllipsisGlyph(FontWeight weight)
{
    return Font::Of(weight).Shape(U"…").at(0);
}

} // namespace Orvel
