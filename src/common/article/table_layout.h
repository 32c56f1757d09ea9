#pragma once

#include "common/article/article_elements.h"
#include "engine/scene/geometry.h"

namespace Orvel {

/// Where the cells of an article's table lie. A span that is too large is cut to the table, and a cell that others push
/// past the last column gets a new one.
class TableLayout {
public:
    struct BlockInfo {
        const AnalyzeTableItemBase* cell = nullptr;
        std::string text;
        int x = 0;
        int y = 0;
        int xCount = 1;
        int yCount = 1;
    };

    /// The size of a text that is wrapped to a width.
    using Measure = std::function<Vector2(const std::string& text, float maxWidth)>;

    TableLayout(const AnalyzeTable& table, int width, const Measure& measure);

    const std::vector<BlockInfo>& Blocks() const { return blocks; }
    Vector2 Size() const;
    /// From the top left, downward. Neighbours overlap by one unit, so that their borders coincide.
    Vector2 OffsetOf(const BlockInfo& block) const;
    Vector2 SizeOf(const BlockInfo& block) const;

private:
    void Place(const AnalyzeTable& table);
    void FitColumns(int width, const Measure& measure);
    void FitRows(const Measure& measure);

    std::vector<BlockInfo> blocks;
    std::vector<float> widths;
    std::vector<float> heights;
};

} // namespace Orvel
