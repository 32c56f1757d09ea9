/*
 * Feeds small pieces of markup to the two article parsers and to the table layout. ConvertRichText
 * turns inline classes into tags, AnalyzeManager builds a tree of elements that TableLayout can
 * place, and NoticeAnalysis gives a flat list of variants. Broken markup runs through all of it,
 * since both parsers must cope with stray and cut-off tags.
 */
#include "common/article/notice_analysis.h"
#include "common/article/table_layout.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

// The reference cast throws std::bad_cast for another kind of element, and at() throws past the
// end, so a wrong tree fails the test instead of being read as something else.
template <class Element>
const Element& Nth(const AnalyzeList& list, size_t index)
{
    return dynamic_cast<const Element&>(*list.at(index));
}

TEST(ArticleMarkup, InlineClassesBecomeNestedTags)
{
    // The last case mixes in what is not markup: the stray closing tag goes, while the lone "<"
    // and the unfinished "<b" stay as text.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<b class="txt-red">a</b>)", "<b><color=#f64e4e>a</color></b>"},
        {R"(<span class="txt-l txt-bold">a</span>)", "<size=22><b>a</b></size>"},
        {R"(<span class="icon-gem"></span>)", R"(<sprite name="icon-gem">)"},
        {"</b>1 < 2 <u>a</u> <b", "1 < 2 <u>a</u> <b"},
    };
    for (const auto& [markup, expected] : cases)
        EXPECT_EQ(AnalyzeUtility::ConvertRichText(markup), expected);
}

TEST(ArticleMarkup, ElementsInheritTheirBackgroundAndMarker)
{
    // The article comes as a quoted string with escapes inside, as in JSON. Its first closing tag
    // matches nothing and leaves no element, while the surplus one at the end stays as the fourth
    // element.
    const AnalyzeManager article(R"("</p><div class=\"frame-black\">lost<p>a<br>\nb</p>loose</div>)"
                                 R"(<ul><li>x</li><li>y<ul><li>z</li></ul></li></ul><a href="/A B">go</a></div>")");
    ASSERT_EQ(article.Elements().size(), 4u);

    const AnalyzeList& framed = Nth<AnalyzeFrame>(article.Elements(), 0).children;
    ASSERT_EQ(framed.size(), 2u);
    // The text "lost" ahead of the paragraph yields no child before it, and the <br> with the
    // newline after it makes a single line break.
    EXPECT_EQ(Nth<AnalyzeText>(framed, 0).text, "a\r\nb");
    EXPECT_EQ(framed[0]->BgColor, BgColorType::Black);
    EXPECT_EQ(framed[1]->BgColor, BgColorType::White);

    const auto& list = Nth<AnalyzeUl>(article.Elements(), 1);
    EXPECT_TRUE(list.disableIndent);
    EXPECT_EQ(list.Marker, MarkerType::Rhombus);
    EXPECT_FALSE(Nth<AnalyzeLi>(list.children, 0).disableLineSpace);
    // The second item, which holds a nested list, drops its line spacing; that list is its child
    // 1, after the text, and has a marker of its own.
    EXPECT_TRUE(Nth<AnalyzeLi>(list.children, 1).disableLineSpace);
    EXPECT_EQ(Nth<AnalyzeLi>(list.children, 1).children.at(1)->Marker, MarkerType::Dot);

    // The link's address ends at the space.
    EXPECT_EQ(Nth<AnalyzeLink>(article.Elements(), 2).href, "/A");
    EXPECT_EQ(Nth<AnalyzeUnkown>(article.Elements(), 3).text, "</div>");
}

TEST(ArticleMarkup, ACellGoesPastEverySpanFromAbove)
{
    // In row 1, "a" still covers column 0 and "b" column 1, so "d" goes to 2. In row 2 "a" has
    // ended, so "e" takes 0, and "f" skips "b" to reach 2.
    const AnalyzeManager article(R"(<table><tr><td rowspan="2">a</td><td rowspan="9999999">b</td><td>c</td></tr>)"
                                 R"(<tr><td>d</td></tr><tr><td>e</td><td>f</td></tr></table>)");
    const TableLayout layout(Nth<AnalyzeTable>(article.Elements(), 0), 600,
                             [](const std::string&, float) { return Vector2(50, 40); });

    std::vector<int> columns;
    for (const auto& block : layout.Blocks())
        columns.push_back(block.x);
    EXPECT_EQ(columns, (std::vector{0, 1, 2, 2, 0, 2}));
    EXPECT_EQ(layout.Size(), Vector2(600, 120));
    // Neighbouring cells overlap by 1. Three rows of 40 therefore span 120 - 2 = 118, which also
    // shows the huge row span cut to the table's three rows, and column 2 starts at 2 * 200 - 2 =
    // 398.
    EXPECT_EQ(layout.SizeOf(layout.Blocks()[1]), Vector2(200, 118));
    EXPECT_EQ(layout.OffsetOf(layout.Blocks()[3]), Vector2(398, 39));
}

TEST(ArticleMarkup, ColumnsTooWideForTheArticleShrinkEachByItsShareAndNoneBelowNothing)
{
    const AnalyzeManager article("<table><tr><td>a</td><td>wide</td><td>wide</td><td>wide</td></tr></table>");
    // Each text as wide as half the article allows, but a single letter.
    const TableLayout layout(Nth<AnalyzeTable>(article.Elements(), 0), 600, [](const std::string& text, float width) {
        return Vector2(text.find("wide") != std::string::npos ? width : 10.0f, 40);
    });

    EXPECT_FLOAT_EQ(layout.Size().x, 600);
    float right = 0;
    for (const auto& block : layout.Blocks()) {
        EXPECT_GT(layout.SizeOf(block).x, 0) << "column " << block.x;
        // The 1 allows for that overlap of neighbouring cells.
        EXPECT_GE(layout.OffsetOf(block).x, right - 1) << "column " << block.x;
        right = layout.OffsetOf(block).x + layout.SizeOf(block).x;
    }
    EXPECT_LE(right, 600);
}

TEST(NoticeMarkup, ReadsEachKindAndLeavesTheRestAsText)
{
    // The numbers in tag3 and h2 come back counted from zero, as 2 and 1. Tags that the parser
    // does not take, here line9 and h1, come back as plain text.
    const auto items = NoticeAnalysis("<tag3><h2>Title</h2>\n<img src=\"a/b\" >\n<a href=\"u\">go</a><line9>"
                                      "<table><tr><td a=\"right\" b=\"bottom\">1</td><td a=right>2</td></tr><tr><td>3"
                                      "</td></tr></table><p> x <br> y </p><h1>Last</h1>");
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(std::get<NoticeAnalysisTag>(items[0]).index, 2);
    EXPECT_EQ(std::get<NoticeAnalysisHeadline>(items[1]).index, 1);
    EXPECT_EQ(std::get<NoticeAnalysisImage>(items[2]).url, "a/b");
    EXPECT_EQ(std::get<NoticeAnalysisLink>(items[3]).url, "u");
    EXPECT_EQ(std::get<NoticeAnalysisText>(items[4]).text, "<line9>");
    const auto& table = std::get<NoticeAnalysisTable>(items[5]);
    EXPECT_EQ(table.maxCount, 2);
    EXPECT_EQ(table.table[0][0].anchor, TextAnchor::LowerRight);
    // The value without quotes is not read, so the cell keeps the upper left anchor.
    EXPECT_EQ(table.table[0][1].anchor, TextAnchor::UpperLeft);
    EXPECT_EQ(std::get<NoticeAnalysisText>(items[6]).text, "x\ny");
    EXPECT_EQ(std::get<NoticeAnalysisText>(items[7]).text, "<h1>Last</h1>");
}

TEST(NoticeMarkup, BothParsersSurviveEveryTruncation)
{
    // Starting at each offset and growing by 3 cuts the markup inside tag names, attributes and
    // quotes, and length 0 covers the empty string. The markup also holds an image tag that never
    // closes.
    const std::string markup = "<div class=\"container\"><ul><li><p><span class=\"txt-s\">a</span></p></li></ul></div>"
                               "<img src\n<h2>b</h2>\n<table><tr><td colspan=\"2\">c</td></tr></table><a href=\"d\">e";
    for (size_t start = 0; start < markup.size(); ++start) {
        for (size_t length = 0; start + length <= markup.size(); length += 3) {
            EXPECT_NO_THROW(AnalyzeManager(markup.substr(start, length)));
            EXPECT_NO_THROW(NoticeAnalysis(markup.substr(start, length)));
        }
    }
}

} // namespace
} // namespace Orvel
