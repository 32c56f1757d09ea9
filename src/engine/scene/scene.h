#pragma once

#include "engine/reactive/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/engine_object.h"

namespace Orvel {

/// A set of root objects that are loaded and unloaded together. Handles to it die when it is unloaded.
class Scene final : public Object {
public:
    const std::string& Name() const { return name; }
    std::vector<Handle<EngineObject>> RootObjects() const;
    /// For walks that change nothing.
    std::span<Transform* const> RootsView() const { return roots; }

private:
    friend struct SceneGraph;

    explicit Scene(std::string name) : name(std::move(name)) {}

    std::string name;
    std::vector<Transform*> roots;
};

enum class SceneLoadMode {
    /// Unloads every other scene and becomes the active one.
    Single,
    Additive,
};

/// A load or unload under way. It finishes on a later frame than it was asked for.
class SceneOperation : public AsyncOperation {
public:
    /// While this is false a load stays unfinished, at a progress of 0.9.
    bool AllowActivation = true;
    /// Set once a load has finished. Empty if it failed, which is logged.
    Handle<Scene> LoadedScene;
};

/// Builds the content of the named scene with `EngineObject::CreateTemplate` and answers its roots. It throws when it
/// has no such scene.
using SceneSource = std::function<std::vector<Handle<EngineObject>>(const std::string& name)>;

namespace Scenes {

/// Holds until the engine shuts down.
void SetSource(SceneSource source);

/// A scene may be loaded several times over. Loads finish in the order asked, but for those that are held.
Ref<SceneOperation> LoadAsync(std::string name, SceneLoadMode mode = SceneLoadMode::Single);
Ref<SceneOperation> UnloadAsync(Handle<Scene> scene);
/// Adds an empty scene at once.
Handle<Scene> Create(std::string name);

/// Where new objects go. There always is one: the engine starts with an empty scene that has no name.
Handle<Scene> Active();
void SetActive(Handle<Scene> scene);

/// Oldest first, without the persistent scene.
std::vector<Handle<Scene>> Loaded();
/// The oldest of that name, or empty.
Handle<Scene> Find(std::string_view name);
/// Holds the objects that are kept across loads.
Handle<Scene> Persistent();

/// Raised after the scene's objects have woken and before they start.
Event<Handle<Scene>, SceneLoadMode>& OnLoaded();

} // namespace Scenes

} // namespace Orvel
