#pragma once

#include "engine/scene/engine_object.h"

namespace Orvel {

void SetLayerRecursively(Handle<SceneMember> object, int32_t layer);
Handle<EngineObject> CloneAsPrefab(Handle<EngineObject> object, Handle<Transform> parent, bool worldPositionStays);
/// The whole object, even when given one of its components, at the end of the frame.
void DestroyObject(Handle<SceneMember> object);

/// Where the middle of the rectangle is in the world, taking no account of rotation.
Vector3 ToCenterPosition(Handle<RectTransform> self);

/// Turns `self` about Z so that its `forward` side faces a point in its parent's space.
void LookAt2D(Handle<Transform> self, Vector3 target, Vector2 forward);
void LookAt2D(Handle<Transform> self, Handle<Transform> target, Vector2 forward);
/// The angle of `forward`. Anything but up counts as right.
float GetForwardDiffPoint(Vector2 forward);

} // namespace Orvel
