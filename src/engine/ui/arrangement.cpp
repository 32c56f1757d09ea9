/*
 * Sizes and places rectangles whose content or settings have changed. MarkDirty climbs to the
 * outermost group that the change can affect and queues it; Settle, run in the layout phase,
 * passes each queued root to RebuildNow. That walks the tree twice, widths before heights, and
 * parents before children, because a group divides the room that its own node has already been
 * given. Measuring goes the other way: PreferredSize asks a group, which asks for the natural size
 * of its members.
 */
#include "engine/ui/arrangement.h"

#include "base/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/ui/graphics/graphic.h"

#include <algorithm>
#include <cmath>

namespace Orvel {
namespace {

std::vector<Handle<RectTransform>> dirtyRoots;
// While it is set, MarkDirty does nothing, so rect changes reported during arranging do not queue
// the same nodes again.
bool isRebuilding = false;
// Counts visits for one axis, so a node arranged in both directions adds two.
uint64_t rebuildCount = 0;

int Index(Axis axis)
{
    return axis == Axis::Horizontal ? 0 : 1;
}

template <class T>
T* EnabledOn(const SceneMember& member)
{
    T* component = member.GetComponent<T>().Get();
    return component && component->IsEnabled() ? component : nullptr;
}

SizeRule RuleOf(const RectTransform& node, Axis axis)
{
    const auto* element = EnabledOn<LayoutElement>(node);
    return element ? element->Rule(axis) : SizeRule::Fixed;
}

bool IsIgnored(const RectTransform& node)
{
    const auto* element = EnabledOn<LayoutElement>(node);
    return element && element->ignoreLayout;
}

LayoutGroup* GroupPlacing(const RectTransform& node)
{
    return node.Parent() && !IsIgnored(node) ? EnabledOn<LayoutGroup>(*node.Parent()) : nullptr;
}

/// The size that a node takes when nothing stretches it.
float NaturalSize(const RectTransform& node, Axis axis)
{
    if (RuleOf(node, axis) == SizeRule::Fixed)
        return node.Size()[Index(axis)];
    // Any rule but Fixed comes from an enabled LayoutElement, so the pointer cannot be null here.
    // A member that fills also reports its preferred size.
    return EnabledOn<LayoutElement>(node)->Limit(axis, Arrangement::PreferredSize(node, axis));
}

/// `start` counts from the parent's left or top edge.
void Place(RectTransform& node, Axis axis, float start, float size)
{
    // Read before the anchors change, since the size depends on them; the other axis gets it back
    // below.
    const Vector2 keptSize = node.Size();
    node.SetAnchors({0, 1}, {0, 1});
    node.SetSizeDelta(axis == Axis::Horizontal ? Vector2(size, keptSize.y) : Vector2(keptSize.x, size));

    Vector2 position = node.AnchoredPosition();
    // Vertical positions count upwards from the top edge, hence the signs: start 10, size 40 and a
    // pivot of 0.5 give -10 - 20 = -30.
    position[Index(axis)] =
        axis == Axis::Horizontal ? start + size * node.Pivot().x : -start - size * (1 - node.Pivot().y);
    node.SetAnchoredPosition(position);
}

void ArrangeTree(RectTransform& node, Axis axis, bool isPlaced)
{
    ++rebuildCount;
    // A placed node already has its size from the parent's group. Otherwise it must be fitted
    // before its own group arranges, which reads that size as its room.
    if (!isPlaced && RuleOf(node, axis) == SizeRule::Fit)
        node.SetSize(axis, NaturalSize(node, axis));

    auto* group = EnabledOn<LayoutGroup>(node);
    if (group)
        group->Arrange(axis);
    for (const Handle<Transform>& child : node.Children()) {
        if (auto* rect = child.As<RectTransform>().Get(); rect && rect->IsActiveSelf())
            ArrangeTree(*rect, axis, group && !IsIgnored(*rect));
    }
}

void OnPreferredSizeChanged(Graphic& graphic)
{
    // Without a LayoutElement the node counts as Fixed, and its content has no say in its size.
    if (graphic.GetComponent<LayoutElement>())
        Arrangement::MarkDirty(graphic);
}

const FrameHook rebuildHook(FramePhase::Layout, &Arrangement::Settle);
[[maybe_unused]] const bool isListening = (Graphic::SetPreferredSizeListener(&OnPreferredSizeChanged), true);
const ShutdownHook resetArrangement([] { dirtyRoots.clear(); });

} // namespace

Vector2 AnchorOf(Alignment alignment)
{
    const int index = ToInt(alignment);
    // Relies on the enum's order, three to a row from the top: Right is 5, which gives column 2
    // and row 1, and so (1, 0.5).
    return {static_cast<float>(index % 3) / 2, 1 - static_cast<float>(index / 3) / 2};
}

float LayoutElement::Limit(Axis axis, float size) const
{
    const auto [least, most] =
        axis == Axis::Horizontal ? std::pair(minWidth, maxWidth) : std::pair(minHeight, maxHeight);
    // The minimum is applied last and wins over a smaller maximum: limits of 50 and 30 give 50.
    return std::max(least, most > 0 ? std::min(size, most) : size);
}

void LayoutElement::OnFieldsChanged()
{
    Arrangement::MarkDirty(*this);
}

void LayoutGroup::SetSpacing(float spacing)
{
    gap = spacing;
    OnFieldsChanged();
}

void LayoutGroup::SetPadding(Padding value)
{
    padding = value;
    OnFieldsChanged();
}

void LayoutGroup::SetAlignment(Alignment value)
{
    align = value;
    OnFieldsChanged();
}

void LayoutGroup::OnFieldsChanged()
{
    Arrangement::MarkDirty(*this);
}

std::vector<RectTransform*> LayoutGroup::Members() const
{
    std::vector<RectTransform*> members;
    for (Transform* child : GetTransform()->ChildrenView()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        // Asks only for the child's own switch, so that a group below an inactive node can still
        // be arranged by RebuildNow.
        if (rect && rect->IsActiveSelf() && !IsIgnored(*rect))
            members.push_back(rect);
    }
    return members;
}

float LayoutGroup::Room(Axis axis) const
{
    return GetRectTransform()->Size()[Index(axis)] - padding.Along(axis);
}

float LayoutGroup::AlignedStart(Axis axis, float size) const
{
    // AnchorOf counts from the bottom and this from the top, so y is turned round. In a width of
    // 200 with 10 of padding on each side, a centred 60 starts at 10 + (180 - 60) * 0.5 = 70.
    const float fraction = axis == Axis::Horizontal ? AnchorOf(align).x : 1 - AnchorOf(align).y;
    return padding.Leading(axis) + (Room(axis) - size) * fraction;
}

float LinearGroup::Measure(Axis axis) const
{
    const std::vector<RectTransform*> members = Members();
    // The test for empty comes first because size() is unsigned, and 0 - 1 would wrap to a huge
    // number.
    float size = axis == mainAxis && !members.empty() ? gap * static_cast<float>(members.size() - 1) : 0;
    for (const RectTransform* member : members)
        size = axis == mainAxis ? size + NaturalSize(*member, axis) : std::max(size, NaturalSize(*member, axis));
    return size + padding.Along(axis);
}

void LinearGroup::Arrange(Axis axis)
{
    if (axis == mainAxis)
        ArrangeAlong();
    else
        ArrangeAcross(axis);
}

void LinearGroup::ArrangeAlong()
{
    const std::vector<RectTransform*> members = Members();
    const auto fillerOf = [&](const RectTransform* member) {
        return RuleOf(*member, mainAxis) == SizeRule::Fill ? EnabledOn<LayoutElement>(*member) : nullptr;
    };

    std::vector<float> sizes;
    // Starts one gap short, since the loop adds a gap for each member and there is one fewer
    // between them.
    float used = -gap;
    float totalShares = 0;
    for (const RectTransform* member : members) {
        const LayoutElement* filler = fillerOf(member);
        used += gap + sizes.emplace_back(filler ? 0 : NaturalSize(*member, mainAxis));
        totalShares += filler ? filler->share : 0;
    }

    // With room for 300, a gap of 10, a fixed 100 and fillers of shares 1 and 2, 120 is used and
    // 180 / 3 = 60 is left per share, so they get 60 and 120. What a filler's maximum cuts off is
    // not shared out again, but goes to the alignment.
    const float roomPerShare = totalShares > 0 ? std::max(0.0f, Room(mainAxis) - used) / totalShares : 0;
    for (size_t i = 0; i < members.size(); ++i) {
        if (const LayoutElement* filler = fillerOf(members[i]))
            used += sizes[i] = filler->Limit(mainAxis, roomPerShare * filler->share);
    }

    float start = AlignedStart(mainAxis, used);
    for (size_t i = 0; i < members.size(); ++i) {
        Place(*members[i], mainAxis, start, sizes[i]);
        start += sizes[i] + gap;
    }
}

void LinearGroup::ArrangeAcross(Axis axis)
{
    for (RectTransform* member : Members()) {
        const float size = RuleOf(*member, axis) == SizeRule::Fill
                               ? EnabledOn<LayoutElement>(*member)->Limit(axis, Room(axis))
                               : NaturalSize(*member, axis);
        Place(*member, axis, AlignedStart(axis, size), size);
    }
}

void GridGroup::SetCellSize(Vector2 size)
{
    cell = size;
    OnFieldsChanged();
}

void GridGroup::SetColumns(int count)
{
    columns = count;
    OnFieldsChanged();
}

int GridGroup::ColumnCount() const
{
    constexpr float Tolerance = 0.01f;
    if (columns > 0)
        return columns;
    // The last column needs no gap, so one is added to the room: 320 with cells of 100 and a gap
    // of 10 gives 330 / 110 = 3. The tolerance keeps a rounding error from losing a column.
    return std::max(1, static_cast<int>((Room(Axis::Horizontal) + gap + Tolerance) / std::max(cell.x + gap, 1.0f)));
}

float GridGroup::Measure(Axis axis) const
{
    const int count = static_cast<int>(Members().size());
    // Rows are rounded up: 7 members in 3 columns give (7 + 2) / 3 = 3.
    const int cells =
        axis == Axis::Horizontal ? std::min(count, ColumnCount()) : (count + ColumnCount() - 1) / ColumnCount();
    return std::max(0.0f, static_cast<float>(cells) * (cell[Index(axis)] + gap) - gap) + padding.Along(axis);
}

void GridGroup::Arrange(Axis axis)
{
    const float size = cell[Index(axis)];
    // The block is aligned as a whole, so a last row that is not full still begins at the first
    // column.
    const float start = AlignedStart(axis, Measure(axis) - padding.Along(axis));
    const int columnCount = ColumnCount();
    int place = 0;
    for (RectTransform* member : Members()) {
        const int line = axis == Axis::Horizontal ? place % columnCount : place / columnCount;
        Place(*member, axis, start + static_cast<float>(line) * (size + gap), size);
        ++place;
    }
}

void Arrangement::MarkDirty(const SceneMember& member)
{
    Handle<RectTransform> root = member.GetRectTransform();
    if (isRebuilding || !root || member.GetObject()->IsTemplate())
        return;
    // A group's size and the places of its members may depend on this node, so the climb goes on
    // for as long as a group places the root.
    while (const LayoutGroup* group = GroupPlacing(*root))
        root = group->GetRectTransform();

    // A root is arranged with all that is in it.
    for (const Handle<RectTransform>& other : dirtyRoots) {
        if (other && root->IsChildOf(other))
            return;
    }
    dirtyRoots.push_back(root);
}

void Arrangement::Settle()
{
    // Whoever hears of a change of size may change another.
    constexpr int MostRounds = 4;
    // Marks made by listeners land in the emptied list and are taken up by the next round. The
    // limit stops nodes that keep changing each other; what is left waits for the next call.
    for (int round = 0; round < MostRounds && !isRebuilding && !dirtyRoots.empty(); ++round) {
        for (const Handle<RectTransform>& root : std::exchange(dirtyRoots, {})) {
            if (root && root->IsActiveInHierarchy())
                RunGuarded("Arranging", [&] { RebuildNow(root); });
        }
    }
}

void Arrangement::RebuildNow(Handle<RectTransform> node)
{
    const bool wasRebuilding = std::exchange(isRebuilding, true);
    // The deleter runs even for a null pointer, so the flag is restored when arranging throws. The
    // earlier value is kept for a call made within another rebuild.
    const std::shared_ptr<void> restore(nullptr, [=](void*) { isRebuilding = wasRebuilding; });
    const Vector2 sizeBefore = node->Size();
    ArrangeTree(*node, Axis::Horizontal, false);
    ArrangeTree(*node, Axis::Vertical, false);

    // Cleared ahead of the guard, because MarkDirty would otherwise ignore the call below, and the
    // parent's group would not learn of the new size.
    isRebuilding = wasRebuilding;
    if (node->Size() != sizeBefore && GroupPlacing(*node))
        MarkDirty(*node);
}

float Arrangement::PreferredSize(const RectTransform& node, Axis axis)
{
    if (const auto* group = EnabledOn<LayoutGroup>(node))
        return group->Measure(axis);
    if (auto* graphic = EnabledOn<Graphic>(node))
        return axis == Axis::Horizontal ? graphic->PreferredWidth() : graphic->PreferredHeight();
    return 0;
}

uint64_t Arrangement::RebuildCount()
{
    return rebuildCount;
}

REGISTER_COMPONENT(LayoutElement);
REGISTER_COMPONENT_AS(RowGroup, "Row");
REGISTER_COMPONENT_AS(ColumnGroup, "Column");
REGISTER_COMPONENT_AS(GridGroup, "Grid");

} // namespace Orvel
