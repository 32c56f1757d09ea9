#pragma once

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace Orvel {

/// The workings that objects, transforms, scenes and the frame loop share. Nothing outside this folder includes it.
///
/// Any hook may change anything, so what calls one walks a copy. That is safe because the memory of a destroyed object
/// stays until `FinishFrame`.
struct SceneGraph {
    enum UpdateHook { Update, LateUpdate };

    static EngineObject& MakeTemplate(std::string name, TransformKind kind);
    static Component& Attach(EngineObject& object, const ComponentType& type);
    static Scene* MakeScene(std::string name);

    /// Puts the object last under `parent` or, with none, among the roots of `scene`. With neither it is a template.
    static void Move(EngineObject& object, Transform* parent, Scene* scene, Keep keep);
    /// Every root is in the scene before the first one wakes.
    static void Populate(Scene& scene, std::span<const Handle<EngineObject>> roots);
    static std::vector<Transform*>& SiblingsOf(const Transform& transform);

    static void SetActive(EngineObject& object, bool active);
    static void SetEnabled(Component& component, bool enabled);
    /// Calls whichever of the wake, enable and disable hooks the component is due.
    static void Settle(Component& component);

    static void Notify(EngineObject& object, void (Component::*hook)());
    static void NotifyAll(const std::function<void(Component&)>& hook);
    static void ChildrenChanged(Transform* parent);
    /// The children of `parent`, or the roots of a scene, are in another order.
    static void Reordered(Transform* parent);

    static void RunStarts();
    static void RunUpdates(UpdateHook hook);

    static SceneMember* Clone(const SceneMember& original, Transform* parent, Keep keep);

    static void DestroyLater(SceneMember& target);
    static void DestroyNow(SceneMember& target);
    static void DestroyScene(Scene& scene);
    /// Destroys what was marked, and frees what was destroyed.
    static void FinishFrame();
    static void DestroyEverything();

    static uint64_t Version();
    static uint64_t StructureVersion();
    /// The loaded scenes, then the persistent one.
    static std::vector<Scene*> AllScenes();
    static void CloseScenes();

    /// Parents first.
    static std::vector<EngineObject*> Subtree(EngineObject& root);
    static EngineObject& HostOf(const SceneMember& member);

private:
    static void Relink(EngineObject& object, Transform* parent, Scene* scene);
    static void Unlink(EngineObject& object);
    static void FlagActive(EngineObject& object, std::vector<EngineObject*>& changed);
    static void RefreshActive(std::span<EngineObject* const> roots);
    static void SetListed(Component& component, UpdateHook hook, bool listed);
    static bool Retire(Component& component);
    static void DestroyComponent(Component& component);
    static void DestroyObject(EngineObject& object);
    static EngineObject& CopyTree(const EngineObject& original, std::unordered_map<const Object*, Object*>& copies);
};

} // namespace Orvel
