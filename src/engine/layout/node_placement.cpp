/*
 * Gathers placement attributes and then applies them to a node's transform. `Read` may be called
 * many times before `ApplyTo`: a later value replaces an earlier one, while fields of
 * `LayoutElement` pile up as text and are set in that order. What was never given stays empty
 * where its default depends on the node, its parent or another attribute, and is settled only in
 * `LengthOn` and `PlaceRect`.
 */
#include "engine/layout/node_placement.h"

#include "engine/layout/asset_source.h"
#include "engine/layout/values.h"
#include "engine/ui/graphics/text.h"

namespace Orvel {
namespace {

template <class T>
T Parsed(std::string_view text)
{
    T value{};
    LayoutValues::Parse(text, TypeOf<T>(), &value, Resources::Source());
    return value;
}

// The name must be a field of `LayoutElement`, since the result of `FindField` is dereferenced
// unchecked. `Read` looks it up before it stores a name.
void SetField(LayoutElement& element, std::string_view name, std::string_view text)
{
    const Field& field = *FindField(FieldsOf(element), name);
    LayoutValues::Parse(text, *field.type, field.In(&element), Resources::Source());
}

} // namespace

bool NodePlacement::Read(std::string_view attribute, std::string_view text)
{
    const bool isOneWord = text.find(' ') == std::string_view::npos;
    if (attribute == "w" || attribute == "h") {
        // Index 0 is the width and 1 the height, matching the x and y of the vectors in
        // `PlaceRect`.
        lengths[attribute == "h"] = ParseLength(text);
    } else if (attribute == "size") {
        // One word serves both axes: "fill" fills both ways, while "100 fit" is 100 wide and fits
        // its height.
        lengths[0] = ParseLength(text.substr(0, text.find(' ')));
        lengths[1] = ParseLength(isOneWord ? text : text.substr(text.find(' ') + 1));
    } else if (attribute == "x" || attribute == "y" || attribute == "z") {
        position[attribute[0] - 'x'] = LayoutValues::ParseNumber(text);
    } else if (attribute == "at") {
        at = Parsed<Alignment>(text);
    } else if (attribute == "pivot") {
        pivot = Parsed<Vector2>(text);
    } else if (attribute == "anchors") {
        anchors = Parsed<Vector4>(text);
    } else if (attribute == "margin") {
        margin = Parsed<Padding>(text);
    } else if (attribute == "rotation") {
        // A single number turns the node about z, the axis that faces the screen: "90" becomes (0,
        // 0, 90).
        rotation = isOneWord ? Vector3(0, 0, LayoutValues::ParseNumber(text)) : Parsed<Vector3>(text);
    } else if (attribute == "scale") {
        scale = Parsed<Vector3>(text);
    } else if (LayoutElement trial; FindField(FieldsOf(trial), attribute)) {
        // The trial element is thrown away. Setting it parses the text while the attribute is
        // being read, and the text is kept to be parsed again onto the real element.
        SetField(trial, attribute, text);
        elementFields.emplace_back(attribute, text);
    } else {
        return false;
    }
    return true;
}

NodePlacement::Length NodePlacement::ParseLength(std::string_view text)
{
    if (text == "fit" || text == "fill")
        return {text == "fit" ? SizeRule::Fit : SizeRule::Fill};
    return {SizeRule::Fixed, LayoutValues::ParseNumber(text)};
}

// Left unsaid, a node fills its parent. Only one whose content has a size of its own fits that instead, and only where
// it has been given a place: at an anchor, or in a group. Even so a column, and whatever is in one, spreads sideways.
NodePlacement::Length NodePlacement::LengthOn(Axis axis, const EngineObject& node, const LayoutGroup* group) const
{
    if (const auto& length = lengths[axis == Axis::Vertical])
        return *length;

    const bool hasContent = node.GetComponent<LayoutGroup>() || node.GetComponent<Text>();
    // This matters only inside a group, where `at` is not consulted. A text in a column fills its
    // width and fits its height; with no group, `at` alone decides whether it fits.
    const bool spreads =
        axis == Axis::Horizontal && (dynamic_cast<const ColumnGroup*>(group) || node.GetComponent<ColumnGroup>());
    return {hasContent && (group ? !spreads : at.has_value()) ? SizeRule::Fit : SizeRule::Fill};
}

void NodePlacement::ApplyTo(EngineObject& node) const
{
    Transform& transform = *node.GetTransform();
    // This sets all three coordinates; `PlaceRect` then works out an anchored position from x and
    // y alone. A node without a `RectTransform` takes nothing but these three values.
    transform.SetLocalPosition(position);
    transform.SetLocalEulerAngles(rotation);
    transform.SetLocalScale(scale);
    if (const Handle<RectTransform> rect = node.GetRectTransform())
        PlaceRect(*rect);
}

void NodePlacement::PlaceRect(RectTransform& rect) const
{
    EngineObject& node = *rect.GetObject();
    const Handle<Transform> parent = rect.Parent();
    const bool isIgnored = std::count(elementFields.begin(), elementFields.end(),
                                      std::pair<std::string, std::string>("ignoreLayout", "true"));
    // A node that ignores the layout is placed as if its parent had no group, so `at` counts for
    // it again.
    const LayoutGroup* group = parent && !isIgnored ? parent->GetComponent<LayoutGroup>().Get() : nullptr;
    const Length wanted[] = {LengthOn(Axis::Horizontal, node, group), LengthOn(Axis::Vertical, node, group)};

    const Vector2 anchor = AnchorOf(at.value_or(Alignment::Center));
    const Vector2 lowMargin(margin.left, margin.bottom);
    const Vector2 highMargin(margin.right, margin.top);
    // Without a pivot, a node is held by the same relative point as its anchor, so one anchored in
    // a corner has that corner of its own there.
    const Vector2 ownPivot = pivot.value_or(anchor);
    Vector2 anchorMin, anchorMax, size, offset;
    for (int i = 0; i < 2; ++i) {
        const bool fills = wanted[i].rule == SizeRule::Fill;
        // Given anchors are ordered min x, min y, max x, max y, and override both the stretch of a
        // filling axis and the point from `at`.
        anchorMin[i] = anchors ? (*anchors)[i] : fills ? 0 : anchor[i];
        anchorMax[i] = anchors ? (*anchors)[i + 2] : fills ? 1 : anchor[i];
        // A filling axis is sized relative to its anchors, so the margins come off: 10 and 30 give
        // -40. A fitting axis has 0 here.
        size[i] = fills ? -lowMargin[i] - highMargin[i] : wanted[i].size;
        const float towardsHigh = fills ? ownPivot[i] : anchor[i];
        // The margins are weighed by where the node is held. Filling with margins 10 and 30 and
        // pivot 0.5 gives 10 * 0.5 - 30 * 0.5 = -10; a fixed node anchored at 1 moves by the high
        // margin alone, -30.
        offset[i] = position[i] + lowMargin[i] * (1 - towardsHigh) - highMargin[i] * towardsHigh;
    }
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(ownPivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);

    // A root may come to stand in a row or a column.
    const bool fits = wanted[0].rule == SizeRule::Fit || wanted[1].rule == SizeRule::Fit;
    // Without a group, a fitting axis or fields of its own, a node under a parent needs no
    // `LayoutElement`, so none is added.
    if (!group && !fits && parent && elementFields.empty())
        return;
    LayoutElement& element = *node.GetOrAddComponent<LayoutElement>();
    element.widthRule = wanted[0].rule;
    element.heightRule = wanted[1].rule;
    for (const auto& [name, text] : elementFields)
        SetField(element, name, text);
}

} // namespace Orvel
