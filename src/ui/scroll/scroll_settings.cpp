/*
 * Turns item counts or sizes into line numbers and cell positions, for items of one size or of
 * sizes of their own. Setup works out the content's size and passes it to the settings; after that
 * a scroll position is mapped to a line by GetLineNumber, and a line to a place by
 * GetCellPosition. The constant kind calculates both from one interval, while the variable kind
 * keeps running lists that Add extends. ScrollSettings creates the kind its mode asks for on first
 * use and owns it.
 */
#include "ui/scroll/scroll_settings.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"

namespace Orvel {

Vector2 ScrollSize::GetMinCellSize() const
{
    return settings.CellPrototype()->GetRectTransform()->Size();
}

void ConstantScrollSize::Setup(int count, std::optional<int> viewLineCount)
{
    viewCount = count;
    if (viewLineCount)
        settings.SetViewLineCount(*viewLineCount);
    // Stored before settings.Setup, since placing cells reads it. A later change of spacing or
    // prototype size counts only from the next Setup.
    interval = settings.GetInterval(GetMinCellSize());

    const auto perLine = static_cast<float>(settings.ViewLineCount());
    const float lines = perLine > 0 ? std::ceil(static_cast<float>(viewCount) / perLine) : 0;
    // Ten items at 3 to a line, with an interval of 100 by 50, make a vertical content of 300 by
    // 200.
    settings.Setup(viewCount, interval * settings.GetAxisVector2(perLine, lines), settings.ViewLineCount());
}

int ConstantScrollSize::GetLineNumber(float position) const
{
    if (settings.IsVertical())
        return TruncateToInt((position - settings.GetPadding().top) / interval.y);
    const int line = -TruncateToInt((settings.GetPadding().left + position) / interval.x);
    // With the custom numbering, the first line counts as -1 until half an interval has gone by:
    // of 100, position -40 gives -1 and -60 gives 0.
    return isHorizontalCustomLineNumber && line == 0 && interval.x * 0.5f > -position ? -1 : line;
}

Vector2 ConstantScrollSize::GetCellPosition(int lineNo, int lineViewIndex) const
{
    const Vector2 corner =
        interval * settings.GetAxisVector2(static_cast<float>(lineViewIndex), static_cast<float>(lineNo));
    return {corner.x + settings.GetPadding().left, -(corner.y + settings.GetPadding().top)};
}

VariableScrollSize::VariableScrollSize(ScrollSettings& settings) : ScrollSize(settings)
{
    // Runs after the cell has its new index. With one item to a line, that index is also the line
    // number.
    settings.OnCellUpdated().Subscribe(settings, [this](const Handle<InfiniteGridCell>& cell) {
        if (const auto variable = cell.As<VariableScrollSizeCell>())
            variable->SetSize(GetCellSize(cell->Index()));
    });
}

void VariableScrollSize::Setup(const std::vector<Vector2>& sizes)
{
    // Fresh lists, so that a list laid out again for fewer items gives back the room of the longer one (clearing, or
    // assigning `{}`, keeps it).
    cellSizes = std::vector<Vector2>();
    cellPositions = std::vector<Vector2>();
    lineEnds = std::vector<float>();
    cellSizes.reserve(sizes.size());
    cellPositions.reserve(sizes.size());
    lineEnds.reserve(sizes.size());
    // Add continues from these, so they must start from zero along with the lists.
    cellPosition = {};
    across = 0;
    Add(sizes);
}

size_t VariableScrollSize::HeldBytes() const
{
    // Counts capacity, not size, so room that is reserved but unused is included.
    return (cellSizes.capacity() + cellPositions.capacity()) * sizeof(Vector2) + lineEnds.capacity() * sizeof(float);
}

// Adding to a long list costs what is added, not the whole list: its width across and the ends of its lines are kept.
void VariableScrollSize::Add(const std::vector<Vector2>& sizes)
{
    const int along = ToInt(settings.GetAxis());
    for (const Vector2 size : sizes) {
        const Vector2 interval = settings.GetInterval(size);
        cellSizes.push_back(size);
        // Padding goes into the stored position but not into the running one or lineEnds. For
        // intervals of 110 and 60 under a top padding of 20, cells lie at -20 and -130, and the
        // lines end at 110 and 170.
        cellPositions.push_back(cellPosition + Vector2(settings.GetPadding().left, -settings.GetPadding().top));
        cellPosition += interval * (settings.IsVertical() ? Vector2(0, -1) : Vector2(1, 0));
        lineEnds.push_back((lineEnds.empty() ? 0 : lineEnds.back()) +
                           (settings.IsVertical() ? interval.y : interval.x));
        across = std::max(across, interval[1 - along]);
    }
    // Reached for an empty `sizes` as well, so that a list of no items is still laid out.
    settings.Setup(Count(cellSizes), settings.GetAxisVector2(across, std::abs(cellPosition[along])), 1);
}

int VariableScrollSize::GetLineNumber(float position) const
{
    // The first line that ends at or past the position, vertically; horizontally, the first that ends beyond it.
    const auto line = settings.IsVertical()
                          ? std::ranges::lower_bound(lineEnds, position - settings.GetPadding().top)
                          : std::ranges::upper_bound(lineEnds, -(settings.GetPadding().left + position));
    return static_cast<int>(line - lineEnds.begin());
}

Vector2 VariableScrollSize::GetCellSize(int lineNo) const
{
    return AtOrDefault(cellSizes, lineNo);
}

// LayOut divides the viewport by this, so a prototype taller than the shortest item would give too
// few lines. Without spacing, a viewport of 500 gets 4 lines from a prototype of 200, but 11 from
// a minHeight of 50.
Vector2 VariableScrollSize::GetMinCellSize() const
{
    const Vector2 size = ScrollSize::GetMinCellSize();
    const auto element = settings.CellPrototype()->GetComponent<LayoutElement>();
    if (!element)
        return size;
    return {element->minWidth > 0 ? element->minWidth : size.x, element->minHeight > 0 ? element->minHeight : size.y};
}

Vector2 VariableScrollSize::GetCellPosition(int lineNo, int) const
{
    return AtOrDefault(cellPositions, lineNo);
}

// The line numbered `variableLine` is the first to add height: at 3 with a lineDiff of 20, two
// lines add 0, three add 20 and five add 60.
float VariableScrollUtils::GetPreCalcTextHeightDiff(std::string_view text, int variableLine, float lineDiff,
                                                    const Text& sample, float width)
{
    const int lineCount = Count(sample.Measure(text, width).lines);
    return lineCount < variableLine ? 0 : static_cast<float>(lineCount - variableLine + 1) * lineDiff;
}

// Values not given stay as they are. Nothing is laid out here; that takes another Setup.
void ScrollSettings::SetParameters(const Parameters& parameters)
{
    if (parameters.CellPrototype)
        cellPrototype = parameters.CellPrototype;
    axis = parameters.Axis.value_or(axis);
    spacing = parameters.Spacing.value_or(spacing);
    padding = parameters.Padding.value_or(padding);
}

// The object is kept once made, so a mode changed afterwards has no effect. An unknown mode
// returns null.
ScrollSize* ScrollSettings::GetScrollSize()
{
    if (scrollSize)
        return scrollSize.get();
    if (mode == Mode::Constant)
        scrollSize = std::make_unique<ConstantScrollSize>(*this);
    else if (mode == Mode::Variable)
        scrollSize = std::make_unique<VariableScrollSize>(*this);
    else
        LogError("Unknown ScrollSize mode {0}", mode);
    return scrollSize.get();
}

void ScrollSettings::OnWake()
{
    // The prototype stays for a frame, in which it is arranged and so gets its size.
    RunNextFrame(this, [this] {
        if (cellPrototype)
            cellPrototype->SetActive(false);
    });
}

REGISTER_COMPONENT(InfiniteGridCell);
REGISTER_COMPONENT(ScrollSettings);

} // namespace Orvel
