#pragma once

#include "engine/scene/engine_object.h"

namespace Orvel {

/// Distances from the four edges of a rectangle.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;

    float Along(Axis axis) const { return axis == Axis::Horizontal ? left + right : top + bottom; }
    /// The left or the top one.
    float Leading(Axis axis) const { return axis == Axis::Horizontal ? left : top; }
};

NAMED_ENUM(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

/// Where an alignment lies in a rectangle, as fractions from the lower left corner.
Vector2 AnchorOf(Alignment alignment);

NAMED_ENUM(SizeRule,
           /// The rectangle keeps the size that it is given.
           Fixed,
           /// As large as its text, its picture or its children ask.
           Fit,
           /// Takes what its row or column has to spare. Outside one, it is left to its anchors.
           Fill);

/// Says how a node is sized, on its own or as a member of a row, column or grid. A node without one is `Fixed`.
class LayoutElement : public Component {
public:
    SizeRule widthRule = SizeRule::Fixed;
    SizeRule heightRule = SizeRule::Fixed;
    float minWidth = 0;
    float minHeight = 0;
    /// Zero for no limit.
    float maxWidth = 0;
    float maxHeight = 0;
    /// Its share of the spare room, against the other members that fill.
    float share = 1;
    /// Placed by its anchors, as though its parent arranged nothing.
    bool ignoreLayout = false;
    FIELDS(widthRule, heightRule, minWidth, minHeight, maxWidth, maxHeight, share, ignoreLayout)

    SizeRule Rule(Axis axis) const { return axis == Axis::Horizontal ? widthRule : heightRule; }
    float Limit(Axis axis, float size) const;

    void OnEnable() override { OnFieldsChanged(); }
    void OnDisable() override { OnFieldsChanged(); }
    void OnRectChanged() override { OnFieldsChanged(); }
    void OnFieldsChanged() override;
};

/// Places the active children of its node, late in any frame in which something has changed.
///
/// All widths are settled before any height, since a text's height depends on its width.
class LayoutGroup : public Component {
public:
    float Spacing() const { return gap; }
    void SetSpacing(float spacing);
    const Padding& GetPadding() const { return padding; }
    void SetPadding(Padding value);
    void SetAlignment(Alignment value);

    /// How much room the children need.
    virtual float Measure(Axis axis) const = 0;
    virtual void Arrange(Axis axis) = 0;

    void OnEnable() override { OnFieldsChanged(); }
    void OnRectChanged() override { OnFieldsChanged(); }
    void OnChildrenChanged() override { OnFieldsChanged(); }
    void OnFieldsChanged() override;

protected:
    explicit LayoutGroup(Alignment align) : align(align) {}

    std::vector<RectTransform*> Members() const;
    /// The room inside the padding.
    float Room(Axis axis) const;
    /// The distance from the left or top edge at which something of that size starts.
    float AlignedStart(Axis axis, float size) const;

    float gap = 0;
    Padding padding;
    Alignment align;
    FIELDS(gap, padding, align)
};

/// Children one after another along an axis. Those that fill share the spare room, and span the other axis.
class LinearGroup : public LayoutGroup {
public:
    Axis MainAxis() const { return mainAxis; }
    float Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

protected:
    LinearGroup(Axis mainAxis, Alignment align) : LayoutGroup(align), mainAxis(mainAxis) {}

private:
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);

    Axis mainAxis;
};

/// Named so in layouts as "Row".
class RowGroup final : public LinearGroup {
public:
    RowGroup() : LinearGroup(Axis::Horizontal, Alignment::Left) {}
};

/// Named so in layouts as "Column".
class ColumnGroup final : public LinearGroup {
public:
    ColumnGroup() : LinearGroup(Axis::Vertical, Alignment::Top) {}
};

/// Children in cells of one size, row by row. Named so in layouts as "Grid".
class GridGroup final : public LayoutGroup {
public:
    GridGroup() : LayoutGroup(Alignment::TopLeft) {}

    Vector2 CellSize() const { return cell; }
    void SetCellSize(Vector2 size);
    /// Zero for as many as fit.
    int Columns() const { return columns; }
    void SetColumns(int count);

    float Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

private:
    int ColumnCount() const;

    Vector2 cell{100};
    /// Zero for as many as fit.
    int columns = 0;
    FIELDS_WITH_BASE(LayoutGroup, cell, columns)
};

namespace Arrangement {

/// Has the node, and whatever depends on its size, arranged before the frame is drawn.
void MarkDirty(const SceneMember& member);

/// Arranges now whatever is waiting for the end of the frame.
void Settle();

/// Arranges the node and everything in it at once, for a caller that needs the sizes now. It may be inactive.
void RebuildNow(Handle<RectTransform> node);

/// The size that the node's content asks for: its width unconstrained, its height at its present width.
float PreferredSize(const RectTransform& node, Axis axis);

/// How many nodes have been arranged since the start.
uint64_t RebuildCount();

} // namespace Arrangement
} // namespace Orvel
