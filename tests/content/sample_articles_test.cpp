/*
 * Parses the announcement texts the server answers with and walks the elements of each body,
 * checking its tables. The test hands an article's elements and id to a helper that calls itself
 * on nested containers, so a table is checked at whatever depth it stands, and the id serves to
 * name the article in a failure.
 */
#include "base/io/files.h"
#include "base/json/json_value.h"
#include "common/article/article_elements.h"
#include "tests/support/directories.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// Each table of the sample's articles under a header row gives every column a header of its own, so that no column
/// of figures stands unnamed under a neighbour's.
void ExpectHeadedColumns(const AnalyzeList& elements, const std::string& article)
{
    for (const auto& element : elements) {
        if (const auto* table = dynamic_cast<const AnalyzeTable*>(element.get())) {
            // The widest row sets the count: under a row of three figures, a header row of two
            // cells fails as 2 against 3.
            size_t columns = 0;
            for (const auto& row : table->children) {
                if (const auto* cells = dynamic_cast<const AnalyzeTr*>(row.get()))
                    columns = std::max(columns, cells->children.size());
            }
            for (const auto& row : table->children) {
                const auto* cells = dynamic_cast<const AnalyzeTr*>(row.get());
                // A row counts as a header row by its first cell alone; a row that opens with a
                // plain cell is passed over.
                if (!cells || cells->children.empty() || !dynamic_cast<const AnalyzeTh*>(cells->children[0].get()))
                    continue;
                EXPECT_EQ(cells->children.size(), columns) << "a header row of article " << article;
                for (const auto& cell : cells->children) {
                    if (const auto* header = dynamic_cast<const AnalyzeTableItemBase*>(cell.get()))
                        EXPECT_EQ(header->ColSize, 1) << "a header over two columns in article " << article;
                }
            }
        }
        if (const auto* container = dynamic_cast<const AnalyzeContainer*>(element.get()))
            ExpectHeadedColumns(container->children, article);
    }
}

TEST(SampleArticles, EveryColumnOfATableHasAHeaderOfItsOwn)
{
    int tables = 0;
    const JsonValue texts =
        JsonValue::Parse(ReadFile(SourceDirectory() / "assets/server/shared/announcement_texts.json"));
    for (const auto& [id, article] : texts.Members()) {
        if (const JsonValue* body = article.Find("body_text")) {
            // Adds at most one for an article, however many tables it holds. The sum guards the
            // test against passing because no text had a table to check.
            tables += static_cast<int>(body->String().find("<table") != std::string::npos);
            ExpectHeadedColumns(AnalyzeManager(body->String()).Elements(), id);
        }
    }
    EXPECT_GT(tables, 0);
}

} // namespace
} // namespace Orvel
