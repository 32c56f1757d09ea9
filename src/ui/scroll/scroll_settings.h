#pragma once

#include "engine/reactive/event.h"
#include "engine/ui/arrangement.h"

namespace Orvel {

class ConstantScrollSize;
class ScrollSettings;
class Text;
class VariableScrollSize;

/// The base of every list cell.
class InfiniteGridCell : public Component {
public:
    /// The index of a cell that shows no item, as one placed past the end of its list.
    static constexpr int NoItem = -1;

    /// Of the item that it shows now, or `NoItem`.
    virtual int Index() const { return itemIndex; }
    virtual void SetIndex(int index) { itemIndex = index; }
    /// Tells its list that it was tapped, which passes its index on to `InfiniteGridScroll::OnCellTapped`.
    void ReportTap() const;
    /// Tells its list that one of its own controls was used, which passes its index on to
    /// `InfiniteGridScroll::OnCellAction(action)`: a cell with a favourite toggle beside its body reports "favourite".
    void ReportAction(std::string_view action) const;

private:
    int itemIndex = 0;
};

/// A cell of a list whose items differ in size.
class VariableScrollSizeCell : public InfiniteGridCell {
public:
    virtual void SetSize(Vector2 size) = 0;
};

/// Says where each line of a list lies. A position is that of a cell's top left corner from the content's, so y is
/// negative.
class ScrollSize {
public:
    explicit ScrollSize(ScrollSettings& settings) : settings(settings) {}
    virtual ~ScrollSize() = default;

    ScrollSettings& Settings() const { return settings; }
    /// The first line in sight when the content is at that coordinate.
    virtual int GetLineNumber(float position) const = 0;
    virtual Vector2 GetCellSize(int lineNo) const = 0;
    virtual Vector2 GetMinCellSize() const;
    virtual Vector2 GetCellPosition(int lineNo, int lineViewIndex) const = 0;

protected:
    ScrollSettings& settings;
};

/// Every cell has the prototype's size.
class ConstantScrollSize final : public ScrollSize {
public:
    using ScrollSize::ScrollSize;

    /// Lays the list out for that many items, and fills the cells in sight.
    void Setup(int viewCount, std::optional<int> viewLineCount = {});
    void Add() { Setup(viewCount + 1); }
    void SetIsHorizontalCustomLineNumber(bool isValue) { isHorizontalCustomLineNumber = isValue; }

    int GetLineNumber(float position) const override;
    Vector2 GetCellSize(int) const override { return GetMinCellSize(); }
    Vector2 GetCellPosition(int lineNo, int lineViewIndex) const override;

private:
    Vector2 interval{0};
    int viewCount = 0;
    bool isHorizontalCustomLineNumber = false;
};

/// One cell to a line, each with a size of its own.
class VariableScrollSize final : public ScrollSize {
public:
    explicit VariableScrollSize(ScrollSettings& settings);

    /// Lays the list out for `sizes` alone, and holds no more room than they take.
    void Setup(const std::vector<Vector2>& sizes);
    void Add(Vector2 size) { Add(std::vector{size}); }
    void Add(const std::vector<Vector2>& sizes);
    /// What it keeps of its items' places, for the measures of memory.
    size_t HeldBytes() const;

    int GetLineNumber(float position) const override;
    Vector2 GetCellSize(int lineNo) const override;
    Vector2 GetMinCellSize() const override;
    Vector2 GetCellPosition(int lineNo, int lineViewIndex) const override;

private:
    std::vector<Vector2> cellSizes;
    std::vector<Vector2> cellPositions;
    /// How far along the axis each line ends, from the first line's start.
    std::vector<float> lineEnds;
    /// Where the next item goes, before padding.
    Vector2 cellPosition{0};
    /// The widest line across the axis.
    float across = 0;
};

namespace VariableScrollUtils {

/// What to add to a cell's height for a text, in the style of `sample` and at that width, before the cell exists:
/// nothing under `variableLine` lines, and `lineDiff` for each line from there on.
float GetPreCalcTextHeightDiff(std::string_view text, int variableLine, float lineDiff, const Text& sample,
                               float width);

} // namespace VariableScrollUtils

/// What an `InfiniteGridScroll` shows and how, and the events through which it talks to its screen.
class ScrollSettings : public Component {
public:
    NESTED_ENUM(Mode, Constant, Variable);

    struct Parameters {
        Handle<InfiniteGridCell> CellPrototype;
        std::optional<Orvel::Axis> Axis;
        std::optional<Vector2> Spacing;
        std::optional<Orvel::Padding> Padding;
    };

    void SetParameters(const Parameters& parameters);

    /// Made at the first call. Null, and logged, for an unknown mode.
    ScrollSize* GetScrollSize();
    /// Null in the other mode.
    ConstantScrollSize* AsConstantScrollSize() { return dynamic_cast<ConstantScrollSize*>(GetScrollSize()); }
    VariableScrollSize* AsVariableScrollSize() { return dynamic_cast<VariableScrollSize*>(GetScrollSize()); }

    void Setup(int viewCount, Vector2 contentSize, int viewCellCount)
    {
        onSetup.Invoke(viewCount, contentSize, viewCellCount);
    }
    void UpdateCell(Handle<InfiniteGridCell> cell) { onCellUpdated.Invoke(cell); }

    Handle<InfiniteGridCell> CellPrototype() const { return cellPrototype; }
    Axis GetAxis() const { return axis; }
    bool IsVertical() const { return axis == Axis::Vertical; }
    Vector2 Spacing() const { return spacing; }
    const Padding& GetPadding() const { return padding; }
    int ViewLineCount() const { return viewLineCount; }
    void SetViewLineCount(int count) { viewLineCount = count; }
    Vector2 GetInterval(Vector2 cellSize) const { return cellSize + spacing; }
    /// Takes the coordinates across and along the axis.
    Vector2 GetAxisVector2(float x, float y) const { return IsVertical() ? Vector2(x, y) : Vector2(y, x); }

    /// With the number of items, the content's size and the cells to a line.
    Event<int, Vector2, int>& OnSetup() { return onSetup; }
    Event<Handle<InfiniteGridCell>>& OnCellCreated() { return onCellCreated; }
    /// A cell is to show the item at its index.
    Event<Handle<InfiniteGridCell>>& OnCellUpdated() { return onCellUpdated; }
    Event<>& OnScrollToStartPosition() { return onScrollToStartPosition; }
    Event<>& OnScrollToEndPosition() { return onScrollToEndPosition; }

    void OnWake() override;

private:
    OptionalHandle<InfiniteGridCell> cellPrototype;
    Axis axis = Axis::Vertical;
    Vector2 spacing{0};
    Padding padding;
    Mode mode = Mode::Constant;
    /// Cells to a line.
    int viewLineCount = 1;
    Event<int, Vector2, int> onSetup;
    Event<Handle<InfiniteGridCell>> onCellCreated;
    Event<Handle<InfiniteGridCell>> onCellUpdated;
    Event<> onScrollToStartPosition;
    Event<> onScrollToEndPosition;
    FIELDS(cellPrototype, axis, spacing, padding, mode, viewLineCount, onSetup, onCellCreated, onCellUpdated,
           onScrollToStartPosition, onScrollToEndPosition)

    std::unique_ptr<ScrollSize> scrollSize;
};

} // namespace Orvel
