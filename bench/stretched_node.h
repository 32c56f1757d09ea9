#pragma once

#include "engine/scene/engine_object.h"

namespace Orvel {

/// A new node under `parent` that spans the part of it between two anchors, with a component of that type.
template <class T>
Handle<T> AddStretched(Handle<SceneMember> parent, Vector2 min, Vector2 max)
{
    const Handle<EngineObject> object = EngineObject::CreateRect("Node", parent->GetTransform());
    object->GetRectTransform()->SetAnchors(min, max);
    object->GetRectTransform()->SetOffsets({0, 0}, {0, 0});
    return object->AddComponent<T>();
}

} // namespace Orvel
