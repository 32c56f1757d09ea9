/*
 * Keeps a transform's local position, rotation and scale, and works out its world values when they
 * are asked for. Setters mark the transform and its descendants stale; `UpdateWorld` brings it and
 * its ancestors up to date. A stale transform thus has no fresh descendant, and both walks rely on
 * that to stop early. `RectTransform` adds a layout on top: `FitToParent` derives local position
 * and rect from anchors, pivot, anchored position and size delta, and passes a changed rect on to
 * the children.
 */
#include "engine/scene/transform.h"

#include "engine/scene/scene_graph.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace Orvel {
namespace {

/// As `Quaternion::operator*` turns a point, inline: every stale world in every walk up a hierarchy turns three.
Vector3 Turned(Quaternion rotation, Vector3 point)
{
    return glm::quat(rotation.w, rotation.x, rotation.y, rotation.z) * point;
}

} // namespace

void Transform::SetParent(Handle<Transform> newParent, Keep keep)
{
    EngineObject& object = SceneGraph::HostOf(*this);
    // With no new parent, the object becomes a root of the scene it is in.
    SceneGraph::Move(object, newParent.Get(), object.scene, keep);
}

Handle<Transform> Transform::Root()
{
    return parent ? parent->Root() : this;
}

bool Transform::IsChildOf(Handle<Transform> ancestor) const
{
    // Starts at the transform itself, so it counts as its own child. `Move` relies on this.
    const Transform* link = this;
    while (link && link != ancestor.Get())
        link = link->parent;
    return link != nullptr;
}

Handle<Transform> Transform::Child(int32_t index) const
{
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range(fmt::format("'{}' has no child {}", ObjectName(), index));
    return children[index];
}

std::vector<Handle<Transform>> Transform::Children() const
{
    return {children.begin(), children.end()};
}

Handle<Transform> Transform::Find(std::string_view path)
{
    if (path.empty())
        return this;
    const size_t slash = path.find('/');
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (Transform* child : children) {
        if (child->ObjectName() != path.substr(0, slash))
            continue;
        // Names may repeat among siblings. For "A/B", an A without a B is passed over and the next
        // A is tried.
        if (const auto found = child->Find(rest))
            return found;
    }
    return nullptr;
}

int32_t Transform::SiblingIndex() const
{
    const auto& siblings = SceneGraph::SiblingsOf(*this);
    return static_cast<int32_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int32_t index)
{
    // A destroyed object may have left its list, and the clamp below needs at least one entry.
    if (IsDestroyed())
        return;
    auto& siblings = SceneGraph::SiblingsOf(*this);
    index = std::clamp(index, 0, static_cast<int32_t>(siblings.size()) - 1);
    if (siblings[index] == this)
        return;
    std::erase(siblings, this);
    // The index is the final place. Moving a to 2 in [a, b, c] leaves [b, c] after the erase, and
    // then gives [b, c, a].
    siblings.insert(siblings.begin() + index, this);
    SceneGraph::Reordered(parent);
}

void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling()
{
    // Relies on the clamp in `SetSiblingIndex`.
    SetSiblingIndex(std::numeric_limits<int32_t>::max());
}

// Leaves out `OnMoved`, so `FitToParent` can store a position it derived without the anchored
// position being worked out again from it.
void Transform::StoreLocalPosition(Vector3 position)
{
    localPosition = position;
    InvalidateWorld();
}

void Transform::SetLocalPosition(Vector3 position)
{
    StoreLocalPosition(position);
    OnMoved();
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    localRotation = rotation;
    InvalidateWorld();
}

void Transform::SetLocalScale(Vector3 scale)
{
    localScale = scale;
    InvalidateWorld();
}

void Transform::OnFieldsChanged()
{
    InvalidateWorld();
}

void Transform::InvalidateWorld()
{
    // If this one was stale already, so are its descendants, and a run of setters costs one walk.
    if (std::exchange(worldIsStale, true))
        return;
    for (Transform* child : children)
        child->InvalidateWorld();
}

void Transform::UpdateWorld() const
{
    if (!std::exchange(worldIsStale, false))
        return;
    const bool isUpright = localRotation == Quaternion();
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 scaled(0);
        scaled[axis] = localScale[axis];
        // The first three columns are the local axes, scaled and then turned; the fourth is the
        // position. Without a rotation the turn can be skipped.
        world[axis] = isUpright ? scaled : Turned(localRotation, scaled);
    }
    world[3] = localPosition;
    worldRotation = localRotation;
    worldScale = localScale;
    if (!parent)
        return;

    // The parent must be fresh before its columns are read, and a fresh transform must not have a
    // stale ancestor.
    parent->UpdateWorld();
    const Vector3* outer = parent->world;
    // The position goes through the parent's axes as well, and the parent's own position is added
    // after. A local (1, 0, 0) under an unturned parent at (10, 0, 0) with scale 2 becomes (2, 0,
    // 0), then (12, 0, 0).
    for (Vector3& column : world)
        column = outer[0] * column.x + outer[1] * column.y + outer[2] * column.z;
    world[3] += outer[3];
    worldRotation = parent->worldRotation * localRotation;
    // Multiplied axis by axis without regard to rotation, so under a turned and unevenly scaled
    // parent it is an approximation.
    worldScale = parent->worldScale * localScale;
}

Vector3 Transform::Position() const
{
    UpdateWorld();
    return world[3];
}

void Transform::SetPosition(Vector3 position)
{
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const
{
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(Quaternion rotation)
{
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const
{
    UpdateWorld();
    return worldScale;
}

void Transform::LookAt(Vector3 target, Vector3 up)
{
    // A target at the transform's own position gives no direction to look in, so the rotation
    // stays.
    if (target != Position())
        SetRotation(Quaternion::LookRotation(target - Position(), up));
}

Matrix4 Transform::LocalToWorld() const
{
    UpdateWorld();
    return {Vector4(world[0], 0), Vector4(world[1], 0), Vector4(world[2], 0), Vector4(world[3], 1)};
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    UpdateWorld();
    return world[0] * local.x + world[1] * local.y + world[2] * local.z + world[3];
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const
{
    // Undoes the outermost parent first, then position, rotation and scale, the reverse of how
    // they were applied. With a parent at (10, 0, 0) of scale 2, (12, 0, 0) becomes (1, 0, 0) in
    // the parent's space. A flattened axis gives 0 instead of a division by zero.
    if (parent)
        point = parent->InverseTransformPoint(point);
    point = localRotation.Inverse() * (point - localPosition);
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = localScale[axis] == 0 ? 0 : point[axis] / localScale[axis];
    return point;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    anchorMin = min;
    anchorMax = max;
    FitToParent();
}

void RectTransform::SetPivot(Vector2 value)
{
    pivot = value;
    FitToParent();
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    anchoredPosition = position;
    FitToParent();
}

void RectTransform::SetSizeDelta(Vector2 delta)
{
    sizeDelta = delta;
    FitToParent();
}

Vector2 RectTransform::OffsetMin() const
{
    // With an anchored position of 10, a size delta of 100 and a pivot of 0.5, the offsets are -40
    // and 60. `SetOffsets` does the sum backwards.
    return anchoredPosition - sizeDelta * pivot;
}

Vector2 RectTransform::OffsetMax() const
{
    return OffsetMin() + sizeDelta;
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max)
{
    sizeDelta = max - min;
    anchoredPosition = min + sizeDelta * pivot;
    FitToParent();
}

void RectTransform::Stretch()
{
    // Stored directly, so that the layout is fitted once, by `SetOffsets`.
    anchorMin = Vector2(0);
    anchorMax = Vector2(1);
    SetOffsets(Vector2(0), Vector2(0));
}

void RectTransform::SetSize(Vector2 size)
{
    // The delta is what the size has beyond the anchors' area: a width of 600 between anchors 800
    // apart gives -200.
    SetSizeDelta(size - AnchorRect().Size());
}

void RectTransform::SetSize(Axis axis, float size)
{
    const int index = static_cast<int>(axis);
    sizeDelta[index] = size - AnchorRect().Size()[index];
    FitToParent();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const
{
    const Vector2 min = rect.Min();
    const Vector2 max = rect.Max();
    return {TransformPoint({min, 0}), TransformPoint({min.x, max.y, 0}), TransformPoint({max, 0}),
            TransformPoint({max.x, min.y, 0})};
}

void RectTransform::OnFieldsChanged()
{
    // Needed besides the fit, which marks the world stale only for a new position and would miss a
    // new rotation or scale.
    InvalidateWorld();
    FitToParent();
}

Rect RectTransform::AnchorRect() const
{
    const auto* outer = dynamic_cast<const RectTransform*>(parent);
    // Without a rect for a parent the anchors have no area, so the size delta is the size itself.
    if (!outer)
        return {};
    const Rect& area = outer->rect;
    return Rect::FromCorners(area.Min() + area.Size() * anchorMin, area.Min() + area.Size() * anchorMax);
}

void RectTransform::OnMoved()
{
    const Rect anchors = AnchorRect();
    // Solves the position formula in `FitToParent` for the anchored position, so the next fit
    // leaves the object where it was put.
    anchoredPosition = Vector2(localPosition) - (anchors.Min() + anchors.Size() * pivot);
}

void RectTransform::FitToParent()
{
    const Rect anchors = AnchorRect();
    // In a parent whose rect runs from -400 to 400, anchors 0 to 1, a pivot of 0.5 and an anchored
    // 10 give -400 + 400 + 10 = 10. Depth is not part of the layout and is kept.
    const Vector3 position(anchors.Min() + anchors.Size() * pivot + anchoredPosition, localPosition.z);
    if (position != localPosition)
        StoreLocalPosition(position);

    const Vector2 size = anchors.Size() + sizeDelta;
    const Rect fitted{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    // Children are laid out against this rect in local space, so a mere move does not concern them
    // and the walk ends here.
    if (std::exchange(rect, fitted) == fitted)
        return;
    // A copy, because the rect hooks of the children may change the hierarchy. This object's own
    // hooks run after its children have been fitted.
    for (Transform* child : std::vector(children))
        child->FitToParent();
    SceneGraph::Notify(SceneGraph::HostOf(*this), &Component::OnRectChanged);
}

} // namespace Orvel
