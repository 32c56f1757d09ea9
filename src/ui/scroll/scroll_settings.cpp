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
    interval = settings.GetInterval(GetMinCellSize());

    const auto perLine = static_cast<float>(settings.ViewLineCount());
    const float lines = perLine > 0 ? std::ceil(static_cast<float>(viewCount) / perLine) : 0;
    settings.Setup(viewCount, interval * settings.GetAxisVector2(perLine, lines), settings.ViewLineCount());
}

int ConstantScrollSize::GetLineNumber(float position) const
{
    if (settings.IsVertical())
        return TruncateToInt((position - settings.GetPadding().top) / interval.y);
    const int line = -TruncateToInt((settings.GetPadding().left + position) / interval.x);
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
    settings.OnCellUpdated().Subscribe(settings, [this](const Handle<InfiniteGridCell>& cell) {
        if (const auto variable = cell.As<VariableScrollSizeCell>())
            variable->SetSize(GetCellSize(cell->Index()));
    });
}

void VariableScrollSize::Setup(const std::vector<Vector2>& sizes)
{
    cellSizes.clear();
    cellPositions.clear();
    cellPosition = {};
    Add(sizes);
}

void VariableScrollSize::Add(const std::vector<Vector2>& sizes)
{
    for (const Vector2 size : sizes) {
        cellSizes.push_back(size);
        cellPositions.push_back(cellPosition + Vector2(settings.GetPadding().left, -settings.GetPadding().top));
        cellPosition += settings.GetInterval(size) * (settings.IsVertical() ? Vector2(0, -1) : Vector2(1, 0));
    }

    const int along = ToInt(settings.GetAxis());
    float across = 0;
    for (const Vector2 size : cellSizes)
        across = std::max(across, settings.GetInterval(size)[1 - along]);
    settings.Setup(Count(cellSizes), settings.GetAxisVector2(across, std::abs(cellPosition[along])), 1);
}

int VariableScrollSize::GetLineNumber(float position) const
{
    const bool isVertical = settings.IsVertical();
    float remainder = isVertical ? position - settings.GetPadding().top : settings.GetPadding().left + position;
    const int line = FindIndex(cellSizes, [&](Vector2 size) {
        const Vector2 step = settings.GetInterval(size);
        return isVertical ? (remainder -= step.y) <= 0 : (remainder += step.x) > 0;
    });
    return line < 0 ? Count(cellSizes) : line;
}

Vector2 VariableScrollSize::GetCellSize(int lineNo) const
{
    return AtOrDefault(cellSizes, lineNo);
}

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

float VariableScrollUtils::GetPreCalcTextHeightDiff(std::string_view text, int variableLine, float lineDiff,
                                                    const Text& sample, float width)
{
    const int lineCount = Count(sample.Measure(text, width).lines);
    return lineCount < variableLine ? 0 : static_cast<float>(lineCount - variableLine + 1) * lineDiff;
}

void ScrollSettings::SetParameters(const Parameters& parameters)
{
    if (parameters.CellPrototype)
        cellPrototype = parameters.CellPrototype;
    axis = parameters.Axis.value_or(axis);
    spacing = parameters.Spacing.value_or(spacing);
    padding = parameters.Padding.value_or(padding);
}

ScrollSize* ScrollSettings::GetScrollSize()
{
    if (scrollSize)
        return scrollSize.get();
    if (mode == Mode::Constant)
        scrollSize = std::make_unique<ConstantScrollSize>(*this);
    else if (mode == Mode::Variable)
        scrollSize = std::make_unique<VariableScrollSize>(*this);
    else
        LogError("不明なScrollSizeのModeです。{0}", mode);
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
