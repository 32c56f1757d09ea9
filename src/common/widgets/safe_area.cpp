/*
 * Fits a rectangle to the safe area of the screen by its anchors, and optionally scales its
 * children along with it. `UpdateSafeArea` undoes the previous scaling, sets the anchors and
 * scales again, in that order. `beforeAdjustmentInfo` links the passes: shrinking fills it and
 * restoring empties it.
 */
#include "common/widgets/safe_area.h"

#include "engine/input/screen.h"
#include "engine/scene/component_registry.h"

namespace Orvel {
namespace {

// Anchors are fractions of the parent, from 0 at the left or bottom to 1 at the right or top.
constexpr float BottomOrLeft = 0;
constexpr float TopOrRight = 1;

} // namespace

Rect UISafeAreaInsets::GetSafeArea() const
{
    const Screen::Insets insets = Screen::SafeAreaInsets();
    const Vector2 screen = Screen::Size();
    // On a screen of 2000 by 1000 with insets of 100 left, 100 right and 50 bottom, this is x 100,
    // y 50, width 1800 and height 950.
    Rect area{insets.left, insets.bottom, screen.x - insets.left - insets.right, screen.y - insets.top - insets.bottom};
    if (const auto extensions = GetComponent<SafeAreaExtensions>()) {
        area.y *= extensions->RateHeight();
        area.height += (screen.y - area.height) * extensions->RateHeight();
    }
    return area;
}

void UISafeAreaInsets::UpdateSafeArea(bool isForce)
{
    const Rect area = GetSafeArea();
    if (area == lastSafeArea && !isForce)
        return;
    // Has to come before the new scaling, which starts from the current scale: a factor of 0.9
    // applied twice would leave 0.81.
    RestoreScale();
    FixAnchor(area);
    AdjustScale(area);
    lastSafeArea = area;
}

void UISafeAreaInsets::FixAnchor(const Rect& area)
{
    // An x of 100 on a width of 2000 gives an anchor of 0.05. An axis that is not fixed spans the
    // whole parent instead.
    const Vector2 min = Vector2(area.x, area.y) / Screen::Size();
    const Vector2 max = Vector2(area.x + area.width, area.y + area.height) / Screen::Size();
    GetRectTransform()->SetAnchors({fixedWidth ? min.x : BottomOrLeft, fixedHeight ? min.y : BottomOrLeft},
                                   {fixedWidth ? max.x : TopOrRight, fixedHeight ? max.y : TopOrRight});
}

void UISafeAreaInsets::AdjustScale(const Rect& area)
{
    if (!adjustedHeightScale && !adjustedWidthScale && !adjustedMinScale)
        return;

    const float byWidth = fixedWidth ? (area.width - area.x) / Screen::Size().x : 1;
    const float byHeight = fixedHeight ? (area.height - area.y) / Screen::Size().y : 1;
    // The height flag wins over the width flag. With neither, the smaller factor decides: 0.9 by
    // width against 0.95 by height scales by width.
    const bool isByWidth = !adjustedHeightScale && (adjustedWidthScale || byWidth < byHeight);
    for (const Handle<Transform>& child : GetTransform()->Children()) {
        if (const Handle<RectTransform> rect = child->GetRectTransform())
            Shrink(*rect, isByWidth ? byWidth : byHeight, isByWidth ? Axis::Horizontal : Axis::Vertical);
    }
}

void UISafeAreaInsets::Shrink(RectTransform& child, float factor, Axis by)
{
    const AdjustmentInfo before{child.LocalScale(), child.LocalPosition(), child.OffsetMin(), child.OffsetMax()};
    // Recorded before anything is changed, since `RestoreScale` puts back exactly these values.
    beforeAdjustmentInfo.emplace(child.InstanceId(), before);

    const float scale = factor * (by == Axis::Horizontal ? before.scale.x : before.scale.y);
    child.SetLocalScale({scale, scale, before.scale.z});

    // One that sits at an edge keeps to that edge, and one that spans its parent goes on spanning it.
    Vector2 shift(0);
    Vector2 stretch(0);
    // A child 200 wide at factor 0.9 loses 10 on each side, so one at the left edge moves by -10
    // and one at the right by 10. One that spans 900 is widened by 100, as 1000 times 0.9 is 900
    // again. Other anchors get neither.
    for (const int axis : {0, 1}) {
        const float min = child.AnchorMin()[axis];
        const float max = child.AnchorMax()[axis];
        const float halfLoss = child.SizeDelta()[axis] * (1 - factor) / 2;
        if (min == BottomOrLeft && max == BottomOrLeft)
            shift[axis] = -halfLoss;
        else if (min == TopOrRight && max == TopOrRight)
            shift[axis] = halfLoss;
        else if (min == BottomOrLeft && max == TopOrRight)
            stretch[axis] = (1 - factor) * child.Size()[axis] / factor;
    }
    child.SetOffsets(before.offsetMin - stretch / 2.0f, before.offsetMax + stretch / 2.0f);
    // Set after the offsets and counted from the recorded position, so the shift is not added to
    // whatever the offsets did.
    child.SetLocalPosition(before.position + Vector3(shift, 0));
}

void UISafeAreaInsets::RestoreScale()
{
    for (const Handle<Transform>& child : GetTransform()->Children()) {
        // Children without a record were not shrunk, for example those added since, and stay as
        // they are.
        const auto found = beforeAdjustmentInfo.find(child->InstanceId());
        if (found == beforeAdjustmentInfo.end())
            continue;
        const AdjustmentInfo& before = found->second;
        child->SetLocalScale(before.scale);
        child->SetLocalPosition(before.position);
        child->GetRectTransform()->SetOffsets(before.offsetMin, before.offsetMax);
    }
    // `emplace` does not overwrite, so a record left here would keep the next pass from noting a
    // child's new state.
    beforeAdjustmentInfo.clear();
}

REGISTER_COMPONENT(SafeAreaExtensions);
REGISTER_COMPONENT(UISafeAreaInsets);

} // namespace Orvel
