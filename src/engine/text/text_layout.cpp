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

/// What was worked out lately, by a key, for as long as it is among the most recent `MostKept`.
template <class Key, class Value, size_t MostKept>
class RecentlyKept {
public:
    const Value* Find(const Key& key) const
    {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }

    void Keep(const Key& key, Value value)
    {
        if (values.size() == MostKept) {
            values.erase(order.front());
            order.pop_front();
        }
        const auto [kept, isNew] = values.try_emplace(key, std::move(value));
        if (isNew)
            order.push_back(kept->first);
    }

    void Clear()
    {
        values.clear();
        order.clear();
    }

private:
    std::unordered_map<Key, Value> values;
    /// The keys of `values`, the oldest first.
    std::deque<Key> order;
};

/// The texts shaped lately, since lists and logs show the same ones again and again. What a text becomes depends on
/// nothing but the text, its weight and whether it has tags: the fonts live as long as the process.
class RecentShapes {
public:
    const ShapedText* Find(std::string_view text, FontWeight weight, bool hasTags)
    {
        return text.size() > LongestKept ? nullptr : shapes.Find(KeyOf(text, weight, hasTags));
    }

    void Keep(std::string_view text, bool hasTags, const ShapedText& shaped)
    {
        if (text.size() <= LongestKept)
            shapes.Keep(KeyOf(text, shaped.weight, hasTags), shaped);
    }

    void Clear() { shapes.Clear(); }

private:
    /// Longer texts are pages of a story or a description, which are seldom shown twice running.
    static constexpr size_t LongestKept = 256;

    /// Written into the same string each time, which keeps its room.
    const std::string& KeyOf(std::string_view text, FontWeight weight, bool hasTags)
    {
        key.assign(1, static_cast<char>(ToInt(weight) * 2 + (hasTags ? 1 : 0)));
        key.append(text);
        return key;
    }

    RecentlyKept<std::string, ShapedText, 128> shapes;
    std::string key;
};

/// The glyphs of the words shaped lately, in each font, their characters counted from the word's start. A log's lines
/// differ in a number or a name, and share the rest of their words with the lines before them.
class RecentWords {
public:
    const std::vector<ShapedGlyph>* Find(const Font& font, std::u32string_view word)
    {
        if (word.size() > LongestKept)
            return nullptr;
        const auto found = fonts.find(&font);
        return found == fonts.end() ? nullptr : found->second.Find(KeyOf(word));
    }

    void Keep(const Font& font, std::u32string_view word, std::vector<ShapedGlyph> glyphs)
    {
        if (word.size() <= LongestKept)
            fonts[&font].Keep(KeyOf(word), std::move(glyphs));
    }

    void Clear() { fonts.clear(); }

private:
    /// A run of text with no space in it is a sentence in Japanese rather than a word.
    static constexpr size_t LongestKept = 32;

    const std::u32string& KeyOf(std::u32string_view word)
    {
        key.assign(word);
        return key;
    }

    std::unordered_map<const Font*, RecentlyKept<std::u32string, std::vector<ShapedGlyph>, 512>> fonts;
    std::u32string key;
};

[[clang::no_destroy]] RecentShapes recentShapes;
[[clang::no_destroy]] RecentWords recentWords;
const ShutdownHook forgetShapes([] {
    recentShapes.Clear();
    recentWords.Clear();
});

FontWeight Bolder(FontWeight weight)
{
    return weight < FontWeight::Bold ? FontWeight::Bold : FontWeight::Black;
}

void ShapeRun(std::span<ShapedCharacter> run, Font& font, std::span<Font* const> fallbacks);

/// Takes a word's glyphs into the characters from `first` on.
void Place(std::span<const ShapedGlyph> glyphs, std::span<ShapedCharacter> run, size_t first, Font& font,
           std::span<Font* const> fallbacks)
{
    for (const ShapedGlyph& glyph : glyphs) {
        ShapedCharacter& character = run[first + glyph.character];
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

/// Between words, ordinary or kept from breaking as a log's are.
constexpr std::u32string_view WordSpaces = U" \u00A0";
/// What amounts are written with. A digit is kerned with none of these, so an amount is shaped a figure at a time.
constexpr std::u32string_view Figures = U"0123456789,.";

/// A run is shaped word by word, a word being what follows a space up to and with the next spaces, and a figure of an
/// amount being a word of its own: the fonts neither kern a space with what follows it nor substitute across one, so
/// a word is drawn alone as it is in its line. A word starts with a letter, a digit or a sign of ASCII, so that a mark
/// always stays with what it marks.
bool IsBetweenWords(char32_t before, char32_t after)
{
    const auto isIn = [](std::u32string_view set, char32_t code) { return set.find(code) != set.npos; };
    const auto isDigit = [](char32_t code) { return code >= U'0' && code <= U'9'; };
    if (isIn(Figures, before) && isIn(Figures, after) && (isDigit(before) || isDigit(after)))
        return true;
    return isIn(WordSpaces, before) && after > U' ' && after < 0x7F;
}

void ShapeRun(std::span<ShapedCharacter> run, Font& font, std::span<Font* const> fallbacks)
{
    struct Word {
        size_t first;
        /// Where it lies in `unknown`.
        size_t at;
        size_t length;
    };
    std::u32string codes;
    codes.reserve(run.size());
    for (const ShapedCharacter& character : run)
        codes += character.code;

    // The words not met lately are shaped in few passes of the shaper: a word joins the pass before it where the two
    // could be words of one line.
    std::u32string unknown;
    std::vector<Word> unknownWords;
    std::vector<size_t> passStarts;
    for (size_t first = 0; first < run.size();) {
        size_t end = first + 1;
        while (end < run.size() && !IsBetweenWords(run[end - 1].code, run[end].code))
            ++end;
        const std::u32string_view word = std::u32string_view(codes).substr(first, end - first);
        if (const std::vector<ShapedGlyph>* glyphs = recentWords.Find(font, word)) {
            Place(*glyphs, run, first, font, fallbacks);
        } else {
            if (unknown.empty() || !IsBetweenWords(unknown.back(), word.front()))
                passStarts.push_back(unknown.size());
            unknownWords.push_back({first, unknown.size(), word.size()});
            unknown += word;
        }
        first = end;
    }
    if (unknownWords.empty())
        return;

    std::vector<std::vector<ShapedGlyph>> wordGlyphs(unknownWords.size());
    passStarts.push_back(unknown.size());
    for (size_t pass = 0; pass + 1 < passStarts.size(); ++pass) {
        const size_t at = passStarts[pass];
        for (ShapedGlyph glyph : font.Shape(std::u32string_view(unknown).substr(at, passStarts[pass + 1] - at))) {
            glyph.character += static_cast<uint32_t>(at);
            const auto word = std::ranges::upper_bound(unknownWords, glyph.character, {}, &Word::at) - 1;
            glyph.character -= static_cast<uint32_t>(word->at);
            wordGlyphs[word - unknownWords.begin()].push_back(glyph);
        }
    }
    for (size_t i = 0; i < unknownWords.size(); ++i) {
        const Word& word = unknownWords[i];
        Place(wordGlyphs[i], run, word.first, font, fallbacks);
        recentWords.Keep(font, std::u32string_view(unknown).substr(word.at, word.length), std::move(wordGlyphs[i]));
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
