#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

#include <array>

namespace Orvel {

/// What stays as it is when an object is given another parent.
enum class Keep { Local, World };

/// An object's place in space and in the hierarchy. Every object has exactly one.
class Transform : public Component {
public:
    Handle<Transform> Parent() const { return parent; }
    /// Makes this the last child, or with an empty parent a root of its scene. Throws if that would make a cycle.
    void SetParent(Handle<Transform> newParent, Keep keep = Keep::Local);
    Handle<Transform> Root();
    /// Also true of `ancestor` itself.
    bool IsChildOf(Handle<Transform> ancestor) const;

    int32_t ChildCount() const { return static_cast<int32_t>(children.size()); }
    /// Throws when out of range.
    Handle<Transform> Child(int32_t index) const;
    /// A copy, so the hierarchy may change while it is walked.
    std::vector<Handle<Transform>> Children() const;
    /// The list itself, for walks that change nothing, such as drawing.
    std::span<Transform* const> ChildrenView() const { return children; }
    /// A descendant by names joined with '/', active or not. Empty when there is none.
    Handle<Transform> Find(std::string_view path);

    int32_t SiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// The product of the scales up to the root, which is exact unless a rotation lies between uneven ones.
    Vector3 LossyScale() const;

    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    void LookAt(Vector3 target, Vector3 up = {0, 1, 0});

    Matrix4 LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const;
    /// An axis that is scaled to nothing gives zero.
    Vector3 InverseTransformPoint(Vector3 world) const;

    void OnFieldsChanged() override;

protected:
    /// Called after `SetLocalPosition`, and when the parent or the parent's rectangle is another.
    virtual void OnMoved() {}
    virtual void FitToParent() {}
    void StoreLocalPosition(Vector3 position);

private:
    friend class RectTransform;
    friend struct SceneGraph;

    void InvalidateWorld();
    void UpdateWorld() const;

    Vector3 localPosition{0};
    Quaternion localRotation;
    Vector3 localScale{1};
    FIELDS(localPosition, localRotation, localScale)

    Transform* parent = nullptr;
    std::vector<Transform*> children;

    /// The three axes and the origin, with the rotation and the scale that went into them. When they are stale, so
    /// are every descendant's.
    mutable Vector3 world[4] = {};
    mutable Quaternion worldRotation;
    mutable Vector3 worldScale{1};
    mutable bool worldIsStale = true;
};

NAMED_ENUM(Axis, Horizontal, Vertical);

/// A rectangle placed by anchors in its parent's rectangle. Anchors and pivot are fractions from the lower left corner.
/// A new one is 100 by 100 and centred.
class RectTransform : public Transform {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, anchorMax); }
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(anchorMin, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);

    /// Of the pivot, from its counterpart between the anchors.
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    /// How much larger the rectangle is than the space between its anchors.
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 delta);

    /// Of the lower left corner from the lower anchor, and of the upper right from the upper.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);
    /// Covers the parent exactly.
    void Stretch();

    /// In local space, where the pivot is the origin.
    const Rect& GetRect() const { return rect; }
    Vector2 Size() const { return rect.Size(); }
    /// Whatever the anchors are.
    void SetSize(Vector2 size);
    void SetSize(Axis axis, float size);

    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners() const;

    void OnFieldsChanged() override;

private:
    void OnMoved() override;
    void FitToParent() override;
    /// The space between the anchors, in the parent's local space.
    Rect AnchorRect() const;

    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 anchoredPosition{0};
    Vector2 sizeDelta{100};
    FIELDS_WITH_BASE(Transform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)

    Rect rect{-50, -50, 100, 100};
};

} // namespace Orvel
