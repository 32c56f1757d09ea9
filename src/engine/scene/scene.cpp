/*
 * Keeps the loaded scenes, the active one and the persistent one, and carries out loads and
 * unloads asked for in earlier frames. A request becomes a closure in a queue; a hook in the
 * loading phase later takes it out, runs it and completes its operation. A load gets template
 * objects from the source, makes the scene, unloads the others if it is to stand alone, and has
 * `SceneGraph` move the templates in and wake them. Scenes are held here as raw pointers, whose
 * memory `SceneGraph` frees.
 */
#include "engine/scene/scene.h"

#include "base/log.h"
#include "engine/scene/scene_graph.h"

namespace Orvel {
namespace {

constexpr float HeldProgress = 0.9f;

struct PendingOperation {
    Ref<SceneOperation> operation;
    std::function<void(SceneOperation&)> work;
    int32_t frameAsked;
};

struct SceneState {
    SceneSource source;
    std::vector<Scene*> loaded;
    Scene* persistent = nullptr;
    Scene* active = nullptr;
    std::vector<PendingOperation> pending;
    Event<Handle<Scene>, SceneLoadMode> onLoaded;
};

SceneState& State()
{
    [[clang::no_destroy]] static SceneState state;
    return state;
}

void Unload(Scene& scene)
{
    SceneState& state = State();
    // Off the list before the destroy hooks run, so that a hook asking for the loaded scenes or
    // the active one is not given the scene that is going.
    std::erase(state.loaded, &scene);
    if (state.active == &scene)
        state.active = nullptr;
    SceneGraph::DestroyScene(scene);
}

Handle<Scene> Load(const std::string& name, SceneLoadMode mode)
{
    SceneState& state = State();
    if (!state.source)
        throw std::logic_error("There is no source of scenes");
    // Asked before anything changes: if the source throws, the loaded scenes stay as they were.
    const auto roots = state.source(name);

    // The starting scene is made on demand, and must not be mistaken for an additive one.
    Scenes::Active();
    // A copy, since `Unload` erases from the list, and taken before `Create` adds the new scene to
    // it.
    const auto others = state.loaded;
    const Handle<Scene> scene = Scenes::Create(name);
    if (mode == SceneLoadMode::Single) {
        // Set before the old scenes go, so that `Active` called from their hooks answers the new
        // scene and not one about to be unloaded.
        state.active = scene.Get();
        for (Scene* other : others)
            Unload(*other);
    }
    SceneGraph::Populate(*scene, roots);
    state.onLoaded.Invoke(scene, mode);
    return scene;
}

Ref<SceneOperation> Schedule(std::function<void(SceneOperation&)> work)
{
    const auto operation = New<SceneOperation>();
    State().pending.push_back({operation, std::move(work), Time::FrameCount()});
    return operation;
}

void FinishOperations()
{
    auto& pending = State().pending;
    // Requests are queued in frame order, so the first one from this frame ends the walk. Held
    // ones are stepped over, and later ones may finish before them.
    for (size_t i = 0; i < pending.size() && pending[i].frameAsked < Time::FrameCount();) {
        if (!pending[i].operation->AllowActivation) {
            pending[i++].operation->SetProgress(HeldProgress);
            continue;
        }
        // Taken out before it runs, because the work may schedule more and so move the queue's
        // elements. `i` stays put, as the next request slides into its place.
        const PendingOperation due = std::move(pending[i]);
        pending.erase(pending.begin() + static_cast<ptrdiff_t>(i));
        due.work(*due.operation);
        due.operation->Complete();
    }
}

const FrameHook finishOperations(FramePhase::Loading, &FinishOperations);

const ShutdownHook forgetSource([] {
    State().pending.clear();
    State().source = nullptr;
});

} // namespace

std::vector<Handle<EngineObject>> Scene::RootObjects() const
{
    std::vector<Handle<EngineObject>> objects;
    for (const Transform* root : roots)
        objects.push_back(root->GetObject());
    return objects;
}

std::vector<Scene*> SceneGraph::AllScenes()
{
    auto scenes = State().loaded;
    if (State().persistent)
        scenes.push_back(State().persistent);
    return scenes;
}

void SceneGraph::CloseScenes()
{
    SceneState& state = State();
    while (!state.loaded.empty())
        Unload(*state.loaded.back());
    if (state.persistent) {
        DestroyScene(*state.persistent);
        state.persistent = nullptr;
    }
}

void Scenes::SetSource(SceneSource source)
{
    State().source = std::move(source);
}

Ref<SceneOperation> Scenes::LoadAsync(std::string name, SceneLoadMode mode)
{
    return Schedule([name = std::move(name), mode](SceneOperation& operation) {
        RunGuarded(fmt::format("Loading the scene '{}'", name), [&] { operation.LoadedScene = Load(name, mode); });
    });
}

Ref<SceneOperation> Scenes::UnloadAsync(Handle<Scene> scene)
{
    return Schedule([scene](SceneOperation&) {
        if (scene && scene != State().persistent)
            Unload(*scene);
    });
}

Handle<Scene> Scenes::Create(std::string name)
{
    return State().loaded.emplace_back(SceneGraph::MakeScene(std::move(name)));
}

Handle<Scene> Scenes::Active()
{
    SceneState& state = State();
    // Falls back on the oldest loaded scene, and makes a nameless one if there is none.
    if (!state.active)
        state.active = state.loaded.empty() ? Create("").Get() : state.loaded.front();
    return state.active;
}

void Scenes::SetActive(Handle<Scene> scene)
{
    const auto& loaded = State().loaded;
    // The persistent scene is not in this list, so it is refused too.
    if (std::find(loaded.begin(), loaded.end(), scene.Get()) == loaded.end())
        throw std::invalid_argument("Only a loaded scene can be the active one");
    State().active = scene.Get();
}

std::vector<Handle<Scene>> Scenes::Loaded()
{
    return {State().loaded.begin(), State().loaded.end()};
}

Handle<Scene> Scenes::Find(std::string_view name)
{
    for (Scene* scene : State().loaded) {
        if (scene->Name() == name)
            return scene;
    }
    return nullptr;
}

Handle<Scene> Scenes::Persistent()
{
    if (!State().persistent)
        State().persistent = SceneGraph::MakeScene("Persistent");
    return State().persistent;
}

Event<Handle<Scene>, SceneLoadMode>& Scenes::OnLoaded()
{
    return State().onLoaded;
}

} // namespace Orvel
