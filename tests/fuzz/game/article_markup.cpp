#include "base/io/files.h"
#include "base/json/json_value.h"
#include "common/article/table_layout.h"
#include "engine/text/rich_text.h"
#include "tests/fuzz/fuzz_target.h"

#include <cmath>
#include <cstdlib>

// An announcement's article, which the server sends: read into elements, each table laid out as its view lays it, with
// a measure that wraps at a fixed width per byte, and each cell's text read by the text renderer. Any text gives some
// tree, so nothing escapes; a cell must lie inside its table.
namespace Orvel {
namespace {

constexpr int ArticleWidth = 842;
constexpr int IndentWidth = 40;

Vector2 Measure(const std::string& text, float maxWidth)
{
    const float width = 12.0f * static_cast<float>(text.size());
    if (maxWidth <= 0)
        return {width, 30};
    return {std::min(width, maxWidth), 30 * std::max(1.0f, std::ceil(width / maxWidth))};
}

void LayOut(const AnalyzeTable& table)
{
    const TableLayout layout(table, ArticleWidth - IndentWidth * table.Depth, Measure);
    const Vector2 size = layout.Size();
    for (const TableLayout::BlockInfo& block : layout.Blocks()) {
        const Vector2 offset = layout.OffsetOf(block);
        const Vector2 extent = layout.SizeOf(block);
        if (offset.x + extent.x > size.x + 1 || offset.y + extent.y > size.y + 1) {
            fmt::print(stderr, "A cell at ({}, {}) lies outside its table\n", block.x, block.y);
            std::abort();
        }
        ParseRichText(block.text);
    }
}

void Walk(const AnalyzeList& elements)
{
    for (const auto& element : elements) {
        if (const auto* table = dynamic_cast<const AnalyzeTable*>(element.get()))
            LayOut(*table);
        if (const auto* text = dynamic_cast<const AnalyzeText*>(element.get()))
            ParseRichText(AnalyzeUtility::ConvertBGColorText(text->text, element->BgColor));
        if (const auto* container = dynamic_cast<const AnalyzeContainer*>(element.get()))
            Walk(container->children);
    }
}

} // namespace
} // namespace Orvel

FUZZ_TARGET({
    .name = "article_markup",
    .run = [](std::string_view bytes) { Orvel::Walk(Orvel::AnalyzeManager(bytes).Elements()); },
    .seeds =
        [](Orvel::Seeds& seeds) {
            using namespace Orvel;
            const JsonValue texts =
                JsonValue::Parse(ReadFile(seeds.Source() / "assets/server/shared/announcement_texts.json"));
            for (const auto& [id, article] : texts.Members()) {
                if (const JsonValue* body = article.Find("body_text"))
                    seeds.Add(body->String());
            }
            // As some answers carry it: quoted, with its quotes and line ends escaped.
            seeds.Add(R"("<p>Line one<br>\"two\"</p>\n<hr><a href=\"https://example.org\">More</a>")");
            seeds.Add("<div class=\"frame-black\"><ul><li><ul class=\"list-note\"><li>Deep</li></ul></li></ul></div>"
                      "<table><tr><td colspan=\"9\" rowspan=\"9\" bgcolor=\"#ff0000\" valign=\"top\">x</td></tr>"
                      "<tr><th>a</th><th>b</th></tr><td>loose</td></table><img src=\"banner.png\">");
        },
});
