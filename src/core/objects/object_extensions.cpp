/*
 * Small free functions over scene handles that set layers down a tree, clone and destroy whole
 * objects, and do 2D placement and aiming; they keep no state.
 */
#include "core/objects/object_extensions.h"

#include "base/numbers/numeric.h"

namespace Orvel {

void SetLayerRecursively(Handle<SceneMember> object, int32_t layer)
{
    object->GetObject()->SetRenderLayer(layer);
    for (Transform* child : object->GetTransform()->ChildrenView())
        SetLayerRecursively(child, layer);
}

Handle<EngineObject> CloneAsPrefab(Handle<EngineObject> object, Handle<Transform> parent, bool worldPositionStays)
{
    return Instantiate(object, parent, worldPositionStays ? Keep::World : Keep::Local);
}

void DestroyObject(Handle<SceneMember> object)
{
    if (object)
        Destroy(object->GetObject());
}

Vector3 ToCenterPosition(Handle<RectTransform> self)
{
    const Vector2 pivot(Clamp01(self->Pivot().x), Clamp01(self->Pivot().y));
    // Size times (pivot - 0.5) is how far the pivot lies from the middle. With size 100 by 50,
    // scale 1 and pivot (0, 0) that is (-50, -25), so the result is the position plus (50, 25).
    return self->Position() - Vector3(self->Size() * (pivot - 0.5f) * Vector2(self->LossyScale()), 0);
}

void LookAt2D(Handle<Transform> self, Vector3 target, Vector2 forward)
{
    const Vector3 offset = target - self->LocalPosition();
    // A target straight above gives 90; with up as `forward`, 90 is taken off and the angle is 0.
    const float angle = std::atan2(offset.y, offset.x) * DegreesPerRadian - GetForwardDiffPoint(forward);
    self->SetRotation(Quaternion::AngleAxis(angle, {0, 0, 1}));
}

void LookAt2D(Handle<Transform> self, Handle<Transform> target, Vector2 forward)
{
    LookAt2D(self, target->LocalPosition(), forward);
}

float GetForwardDiffPoint(Vector2 forward)
{
    return forward == Vector2(0, 1) ? 90 : 0;
}

} // namespace Orvel
