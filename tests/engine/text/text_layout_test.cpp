#include "base/text/text.h"
#include "engine/text/collation.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

/// At a font size of 10, at which a kanji is 10 wide and a line 12.5 high.
std::vector<std::string> Lines(std::string_view source, TextBox box)
{
    box.fontSize = 10;
    const ShapedText text(source, FontWeight::Regular, true);
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : TextLayout(text, box).lines) {
        std::u32string codes;
        for (size_t i = line.first; i < line.end; ++i)
            codes += text.characters[i].code;
        lines.push_back(TrimEnd(ToUtf8(codes)) + (line.ellipsisX ? "…" : ""));
    }
    return lines;
}

TEST(TextLayout, BreaksLinesWhereAReaderExpects)
{
    const TextBox narrow{.size = {40, 1000}};
    EXPECT_THAT(Lines("one two three", narrow), ElementsAre("one two", "three"));
    EXPECT_THAT(Lines("one two\u00A0three", narrow), testing::Contains("one"));
    EXPECT_THAT(Lines("今夜開演。明日", narrow), ElementsAre("今夜開", "演。明日"));
    EXPECT_THAT(Lines("今夜開「演」", narrow), ElementsAre("今夜開", "「演」"));
    EXPECT_THAT(Lines("WWWWWW", narrow), ElementsAre("WWWW", "WW"));
    EXPECT_THAT(Lines("a\r\n\nb<br>", narrow), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Lines("今夜", {.size = {0, 1000}}), ElementsAre("今", "夜"));
    EXPECT_THAT(Lines("", narrow), ElementsAre(""));
}

TEST(TextLayout, CutsWhatDoesNotFitButNeverTheFirstLine)
{
    const std::string_view text = "一二三四五六七八九十";
    EXPECT_THAT(Lines(text, {.size = {40, 25}, .truncates = true}), ElementsAre("一二三四", "五六七八"));
    EXPECT_THAT(Lines(text, {.size = {40, 1}, .truncates = true, .hasEllipsis = true}), ElementsAre("一二三…"));
    EXPECT_THAT(Lines(text, {.size = {40, 99}, .wraps = false, .hasEllipsis = true}), ElementsAre("一二三…"));
    EXPECT_THAT(Lines("一二三四", {.size = {40, 1}, .truncates = true, .hasEllipsis = true}), ElementsAre("一二三四"));
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatSplitsNoWord)
{
    const auto sizeFor = [](std::string_view text, glm::vec2 box) {
        return TextLayout::BestFit({text, FontWeight::Regular, true}, {.fontSize = 40, .size = box}, 8, 40).fontSize;
    };
    EXPECT_FLOAT_EQ(sizeFor("一二三四", {500, 500}), 40);
    EXPECT_FLOAT_EQ(sizeFor("一二三四", {85, 30}), 21);
    EXPECT_FLOAT_EQ(sizeFor("一二三四", {5, 5}), 8);
    EXPECT_LT(sizeFor("Extraordinary", {100, 500}), 20);
}

TEST(RichText, ReadsKnownTagsAndShowsTheRest)
{
    const auto characters =
        ParseRichText("<b>a<color=#ff0000>b<size=22><color=blue>c</color>d</size></b></color>e</i>");
    ASSERT_EQ(characters.size(), 5u);
    EXPECT_EQ(characters[0].style, (TextStyle{.isBold = true}));
    EXPECT_EQ(characters[2].style.color, Color::Blue());
    EXPECT_EQ(characters[3].style, (TextStyle{Color::Red(), 0, 22, true}));
    EXPECT_EQ(characters[4].style, TextStyle());
    EXPECT_EQ(ParseRichText("<sprite name=\"icon-gem\">").at(0).name, "icon-gem");
    for (const char* literal : {"1 < 2 > 0", "<3", "<color=nope>x", "<size=NaN>", "<>", "(>_<)"})
        EXPECT_EQ(StripRichTags(literal), literal);
    EXPECT_EQ(ParseRichText("<b>", false).size(), 3u);
}

/// All that shaping says of each character: what it draws, how far it moves the pen, and whether a line may start
/// there.
auto Drawn(const ShapedText& text)
{
    std::vector<std::tuple<char32_t, size_t, TextStyle, StyledCharacter::Kind, std::string, const Font*, uint32_t,
                           float, glm::vec2, bool, bool>>
        drawn;
    for (const ShapedCharacter& c : text.characters)
        drawn.emplace_back(c.code, c.offset, c.style, c.kind, c.name, c.font, c.glyph, c.advance, c.shift, c.isSpace,
                           c.canStartLine);
    return drawn;
}

TEST(ShapedText, ATextShapedAgainDrawsWhatItDidWhenShapedAfresh)
{
    const std::string_view texts[] = {
        "<color=#FFA9CD>Aoi Kirisawa</color> appeals!\u00A0<b>Critical!</b>",
        "今夜開演。<icon=star> ♪ <sprite name=\"coin\">×3",
        "a\r\nb<br>  ",
        "",
    };
    for (const std::string_view text : texts) {
        for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
            const ShapedText first(text, weight, true);
            const ShapedText again(text, weight, true);
            // So many others that the first is no longer kept, and is shaped anew.
            for (int other = 0; other < 300; ++other)
                ShapedText(fmt::format("Turn {}", other), weight, true);
            const ShapedText afresh(text, weight, true);
            EXPECT_EQ(Drawn(again), Drawn(afresh)) << text;
            EXPECT_EQ(Drawn(first), Drawn(afresh)) << text;
            EXPECT_EQ(again.weight, weight);
        }
    }
    // Neither the weight nor the reading of tags is left out of what a shape is kept by.
    const std::string_view tagged = texts[0];
    EXPECT_NE(Drawn({tagged, FontWeight::Regular, true}), Drawn({tagged, FontWeight::Bold, true}));
    EXPECT_NE(Drawn({tagged, FontWeight::Regular, true}), Drawn({tagged, FontWeight::Regular, false}));
}

/// Lines are shaped a word at a time, and a word is taken from the lines before it. That holds only while no font kerns
/// a space with what follows it, or substitutes across one.
TEST(ShapedText, AWordMetBeforeIsDrawnAsItsOwnLineWouldDrawIt)
{
    for (const FontWeight weight : {FontWeight::Regular, FontWeight::Medium, FontWeight::Bold, FontWeight::Black}) {
        Font& font = Font::Of(weight);
        for (const char32_t space : {U' ', U'\u00A0'}) {
            const std::vector<ShapedGlyph> alone = font.Shape(std::u32string(1, space));
            for (char32_t code = U'!'; code < 0x7F; ++code) {
                const std::vector<ShapedGlyph> word = font.Shape(std::u32string(1, code));
                const std::vector<ShapedGlyph> after = font.Shape(std::u32string{space, code});
                ASSERT_EQ(after.size(), 2u);
                EXPECT_EQ(std::tie(after[0].id, after[0].advance), std::tie(alone[0].id, alone[0].advance));
                EXPECT_EQ(std::tie(after[1].id, after[1].advance, after[1].offset),
                          std::tie(word[0].id, word[0].advance, word[0].offset))
                    << ToInt(weight) << " " << static_cast<char>(code);
            }
        }

        constexpr std::u32string_view figures = U"0123456789,.";
        for (const char32_t first : figures) {
            for (const char32_t second : figures.substr(0, first < U'0' ? 10 : figures.size())) {
                const std::vector<ShapedGlyph> pair = font.Shape(std::u32string{first, second});
                const ShapedGlyph one = font.Shape(std::u32string(1, first))[0];
                const ShapedGlyph other = font.Shape(std::u32string(1, second))[0];
                ASSERT_EQ(pair.size(), 2u);
                EXPECT_EQ(std::tie(pair[0].advance, pair[1].advance, pair[1].offset),
                          std::tie(one.advance, other.advance, other.offset))
                    << ToInt(weight) << " " << static_cast<char>(first) << static_cast<char>(second);
            }
        }

        // The words of the second line were met in the first, the pairs that kern most among them, but for the
        // separators of the amount, which kern with each other.
        ShapedText(" AV. To: Ty, \"We\" Yo' 1234", weight, false);
        const std::u32string line = U"Yo' To: \"We\"\u00A0AV. Ty,\u00A0AV. 4,321.";
        const ShapedText shaped(ToUtf8(line), weight, false);
        std::vector<std::pair<uint32_t, float>> whole(line.size());
        for (const ShapedGlyph& glyph : font.Shape(line)) {
            whole[glyph.character].first = IsWhiteSpace(line[glyph.character]) ? 0 : glyph.id;
            whole[glyph.character].second += glyph.advance;
        }
        for (size_t i = 0; i < line.size(); ++i) {
            EXPECT_EQ(std::pair(shaped.characters[i].glyph, shaped.characters[i].advance), whole[i])
                << ToInt(weight) << " at " << i;
        }
    }
}

TEST(Font, HasAGlyphForSymbolsAndFindsIconsByName)
{
    for (const ShapedCharacter& character : ShapedText("♪★☆♥→×①éあ漢【】；彅", FontWeight::Bold, false).characters)
        EXPECT_NE(character.glyph, 0u) << character.offset;
    EXPECT_TRUE(Font::FindIcon("arrow_back"));
    for (const char* name : {"", "a", "no_such_icon", "homes"})
        EXPECT_FALSE(Font::FindIcon(name)) << name;
}

/// A separator takes room of its own, though a font class it with the marks that sit on a letter; a true mark still
/// sits on its letter.
TEST(Font, ASeparatorMovesThePenAndAMarkDoesNot)
{
    for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        for (const std::u32string_view separator : {U"\u00B7", U"\u2022", U"\u30FB", U"|"}) {
            const std::u32string text = U"a " + std::u32string(separator) + U" b";
            const ShapedText shaped(ToUtf8(text), weight, false);
            ASSERT_EQ(shaped.characters.size(), 5u);
            EXPECT_GT(shaped.characters[2].advance, 0.1f) << ToUtf8(separator) << " at " << ToInt(weight);
        }
        const ShapedText accented("e\u0301", weight, false);
        EXPECT_FLOAT_EQ(accented.characters.back().advance, 0) << ToInt(weight);
    }
}

/// A full page is dropped for a new one of the same size: more glyphs than a page holds keep within the page in use and
/// those that something still shows, and each is served as asked.
TEST(Font, StartsANewPageOfTheSameSizeWhenTheAtlasIsFull)
{
    Font& font = Font::Of(FontWeight::Black);
    const uint32_t glyph = font.Shape(U"漢").at(0).id;
    const int shownBefore = Font::AtlasHeld().pages;
    const Ref<Texture> first = font.Image(glyph, {.size = 400}).page;
    for (int size = 401; size <= 512; ++size) {
        const GlyphImage& image = font.Image(glyph, {.size = static_cast<float>(size)});
        EXPECT_LE(image.uvMax.y, 1);
        EXPECT_GT(image.max.y - image.min.y, size / 2);
        EXPECT_EQ(image.page->Size(), glm::vec2(Font::AtlasPageSide));
        // The page in use, and the first, which this case still shows.
        EXPECT_LE(Font::AtlasHeld().pages, shownBefore + 2) << size;
    }
    EXPECT_NE(font.Image(glyph, {.size = 400}).page, first);
}

TEST(Font, TheLargestGlyphFitsInsideAPage)
{
    Font& font = Font::Of(FontWeight::Black);
    const GlyphImage& image = font.Image(font.Shape(U"漢").at(0).id, {.size = 512, .spread = 16});
    EXPECT_GT(image.max.x - image.min.x, 512);
    EXPECT_LE(image.uvMax.x, 1);
    EXPECT_LE(image.uvMax.y, 1);
}

TEST(Collation, OrdersAsADictionaryDoes)
{
    const std::vector<std::string> ordered{"",    "10",   "9",    "apple", "Apple", "éclair",
                                           "Zoe", "あお", "アカ", "あき",  "がく",  "きく"};
    for (size_t i = 1; i < ordered.size(); ++i)
        EXPECT_LT(CompareCollated(ordered[i - 1], ordered[i]), 0) << ordered[i];
}

} // namespace
} // namespace Orvel
