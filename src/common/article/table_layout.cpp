/*
 * Works out where the cells of an article's table lie, in three passes whose order matters. Place
 * gives each cell its columns and rows, FitColumns turns text widths into column widths that fill
 * the article, and FitRows wraps the texts to those final widths to find the heights. The public
 * size and offset methods only add up the results.
 */
#include "common/article/table_layout.h"

#include "base/containers/collections.h"

#include <numeric>

namespace Orvel {
namespace {

float SumOf(const std::vector<float>& sizes, int first, int count)
{
    return std::accumulate(sizes.begin() + first, sizes.begin() + first + count, 0.0f);
}

/// Makes each of the spanned lines large enough for its share.
void Raise(std::vector<float>& sizes, int first, int count, float needed)
{
    // A need of 90 over three lines asks for 30 each; a line that already has 50 keeps it.
    for (int i = first; i < first + count; ++i)
        sizes[i] = std::max(sizes[i], needed / static_cast<float>(count));
}

/// A cell that stands in no row is a row by itself.
std::vector<const AnalyzeTableItemBase*> CellsOf(const AnalyzeBase& line)
{
    std::vector<const AnalyzeTableItemBase*> cells;
    const auto add = [&](const AnalyzeBase& element) {
        if (const auto* cell = dynamic_cast<const AnalyzeTableItemBase*>(&element))
            cells.push_back(cell);
    };
    add(line);
    if (const auto* row = dynamic_cast<const AnalyzeTr*>(&line)) {
        for (const auto& child : row->children)
            add(*child);
    }
    return cells;
}

} // namespace

TableLayout::TableLayout(const AnalyzeTable& table, int width, const Measure& measure)
{
    Place(table);
    FitColumns(width, measure);
    FitRows(measure);
}

void TableLayout::Place(const AnalyzeTable& table)
{
    const int rowCount = Count(table.children);
    int columnCount = 0;
    for (const auto& line : table.children)
        columnCount = std::max(columnCount, Count(CellsOf(*line)));

    // For each column, the first row that no cell from above reaches into.
    std::vector<int> freeFrom(columnCount);
    for (int y = 0; y < rowCount; ++y) {
        int x = 0;
        for (const AnalyzeTableItemBase* cell : CellsOf(*table.children[y])) {
            // Skips columns held by a cell from above. If the first cell of row 0 spans two rows,
            // freeFrom[0] is 2, and the first cell of row 1 lands in column 1.
            while (x < Count(freeFrom) && freeFrom[x] > y)
                ++x;
            // Both upper limits are at least 1 here, as clamp needs: a cell exists, so columnCount
            // counted it, and y is below rowCount.
            const int xCount = std::clamp(cell->ColSize, 1, columnCount);
            const int yCount = std::clamp(cell->RowSize, 1, rowCount - y);
            blocks.push_back({cell, cell->RichText(), x, y, xCount, yCount});

            // New columns start at 0, free from the first row.
            freeFrom.resize(std::max(Count(freeFrom), x + xCount));
            for (const int end = x + xCount; x < end; ++x)
                freeFrom[x] = std::max(freeFrom[x], y + yCount);
        }
    }
    widths.resize(freeFrom.size());
    heights.resize(rowCount);
}

void TableLayout::FitColumns(int width, const Measure& measure)
{
    // Texts are measured at no more than half the article's width, so that one long text does not
    // claim the whole line.
    for (const BlockInfo& block : blocks)
        Raise(widths, block.x, block.xCount, measure(block.text, static_cast<float>(width / 2)).x);

    const float needed = Size().x;
    const float spare = static_cast<float>(width) - needed;
    if (spare < 0) {
        // Too wide for the article: an equal cut would take a narrow column below nothing, so each gives up its share.
        for (float& column : widths)
            column *= static_cast<float>(width) / needed;
        return;
    }
    // The spare width is shared equally: 60 over three columns adds 20 to each. Without columns
    // the loop does not run, so nothing is divided by zero.
    for (float& column : widths)
        column += spare / static_cast<float>(widths.size());
}

void TableLayout::FitRows(const Measure& measure)
{
    for (const BlockInfo& block : blocks)
        Raise(heights, block.y, block.yCount, measure(block.text, SumOf(widths, block.x, block.xCount)).y);
}

Vector2 TableLayout::Size() const
{
    return {SumOf(widths, 0, Count(widths)), SumOf(heights, 0, Count(heights))};
}

Vector2 TableLayout::OffsetOf(const BlockInfo& block) const
{
    // Each column and row moves back by its index: with widths of 100 and 80, column 1 starts at
    // 99.
    return Vector2(SumOf(widths, 0, block.x), SumOf(heights, 0, block.y)) - Vector2(block.x, block.y);
}

Vector2 TableLayout::SizeOf(const BlockInfo& block) const
{
    // A span loses the overlaps inside it, so two columns of 100 and 80 give 179, the same right
    // edge as column 1 alone, 99 plus 80.
    return Vector2(SumOf(widths, block.x, block.xCount), SumOf(heights, block.y, block.yCount)) -
           Vector2(block.xCount - 1, block.yCount - 1);
}

} // namespace Orvel
