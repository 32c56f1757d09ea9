#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <vector>

namespace Orvel {

class Scene;

enum class TransformKind { Plain, Rect };

/// A named node of a scene, which carries a transform and components. It belongs to its parent or its scene.
class EngineObject final : public SceneMember {
public:
    /// An active object under `parent`, or at the root of the active scene.
    static Handle<EngineObject> Create(std::string name, Handle<Transform> parent = {},
                                       TransformKind kind = TransformKind::Plain);
    static Handle<EngineObject> CreateRect(std::string name, Handle<Transform> parent = {});
    /// A root outside every scene, under which nothing wakes, is found or is unloaded. Build a tree there, then either
    /// `Instantiate` it any number of times, or bring it to life with `SetParent` or `MoveToScene`.
    static Handle<EngineObject> CreateTemplate(std::string name, TransformKind kind = TransformKind::Plain);

    /// The first active object of that name in the loaded scenes, or empty.
    static Handle<EngineObject> Find(std::string_view name);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    /// From 0 to 31. Cameras and lights choose what they see by a mask of these.
    int32_t RenderLayer() const { return renderLayer; }
    void SetRenderLayer(int32_t layer);

    /// Empty for a template.
    Handle<Scene> GetScene() const;
    bool IsTemplate() const { return scene == nullptr; }
    /// Makes it a root of that scene.
    void MoveToScene(Handle<Scene> target);
    /// Moves the root above it to the scene that is never unloaded.
    void KeepAcrossScenes();

    /// The transform first, then in the order added. For walks that change nothing.
    std::span<Component* const> ComponentsView() const { return components; }

private:
    friend class SceneMember;
    friend class Transform;
    friend struct SceneGraph;

    EngineObject() = default;

    std::string name;
    std::vector<Component*> components;
    Transform* transform = nullptr;
    RectTransform* rectTransform = nullptr;
    Scene* scene = nullptr;
    int32_t renderLayer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool dying = false;
};

/// The render layer of that name. "Default" is 0, and other names get their numbers as they are first asked for.
int32_t RenderLayerNamed(std::string_view name);

/// Destroys an object with its descendants, or one component, at the end of the frame. Empty and dead handles are fine.
void Destroy(Handle<SceneMember> target);
/// After that much scaled time.
void Destroy(Handle<SceneMember> target, float delaySeconds);
/// Before returning. The memory stays until the end of the frame, so a component may do this to itself.
void DestroyImmediate(Handle<SceneMember> target);

namespace Detail {
SceneMember* CloneTree(const SceneMember& original, Handle<Transform> parent, Keep keep);
}

/// Clones the whole object of `original`, with its descendants, under `parent` or into the active scene, and answers
/// the counterpart of `original`. Handles in fields that pointed inside the original point inside the clone; others
/// stay. The clone has the original's name, and has woken by the time this returns if it is active.
template <class T>
Handle<T> Instantiate(const Handle<T>& original, Handle<Transform> parent = {}, Keep keep = Keep::Local)
{
    return Handle<T>::Unchecked(Detail::CloneTree(*original, parent, keep));
}

/// Copies the first of `slots` until there are `count`, each copy beside the last slot, and answers how many there
/// were before. Lists that are kept for long make their slots as they fill them, from one that their layout holds.
template <class T>
size_t GrowFromFirst(std::vector<Handle<T>>& slots, size_t count)
{
    const size_t had = slots.size();
    while (!slots.empty() && slots.size() < count) {
        Handle<T> copy = Instantiate(slots.front(), slots.front()->GetTransform()->Parent());
        copy->GetTransform()->SetSiblingIndex(slots.back()->GetTransform()->SiblingIndex() + 1);
        slots.push_back(std::move(copy));
    }
    return had;
}

/// Destroys every slot but the first, from which `GrowFromFirst` makes them again: what such a list holds while nobody
/// sees it.
template <class T>
void ShrinkToFirst(std::vector<Handle<T>>& slots)
{
    while (slots.size() > 1) {
        Destroy(slots.back()->GetObject());
        slots.pop_back();
    }
}

/// Changes whenever an object or component is made, destroyed, moved in the hierarchy, shown, hidden, enabled or
/// disabled. What is worked out from the hierarchy alone can be kept until then.
uint64_t HierarchyVersion();

} // namespace Orvel
