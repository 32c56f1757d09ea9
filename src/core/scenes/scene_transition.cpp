/*
 * Runs scene switches in phases, passing through a loading scene. A switch is queued as a task;
 * executing it hands the loader to the transition component, whose two coroutines bring up the
 * loading scene and then the target. Between steps they call the loader's hooks and poll it for
 * readiness. One flag marks a switch in progress: it refuses a second one and tells the task when
 * it is done. Loaders can also be made by scene name through a table of factories.
 */
#include "core/scenes/scene_transition.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "core/tasks/task_queue.h"
#include "engine/scene/scene.h"
#include "engine/services/memory.h"

#include <map>

namespace Orvel {
namespace {

using ILoader = SceneTransition::ILoader;

/// A phase that throws is logged and passed, since a switch that never ended would keep even a reboot out.
void Enter(ILoader& loader, void (ILoader::*phase)())
{
    RunGuarded(fmt::format("Switching to the scene {}", loader.SceneName()), [&] { (loader.*phase)(); });
}

Ref<SceneOperation> LoadHeldBack(std::string name)
{
    const Ref<SceneOperation> load = Scenes::LoadAsync(std::move(name));
    // The scene loads in the background but isn't activated until `Activate` lifts this.
    load->AllowActivation = false;
    return load;
}

Routine Activate(Ref<SceneOperation> load)
{
    load->AllowActivation = true;
    co_await load;
    LogInfo("\nOnSceneLoaded: {}\n", Scenes::Active()->Name());
}

} // namespace

void SceneTransition::OnWake()
{
    GetObject()->KeepAcrossScenes();
}

void SceneTransition::LoadAsync(Ref<ILoader> next)
{
    if (isLoading)
        return LogWarning("SceneTransition.LoadAsync isLoading.");
    isLoading = true;
    loader = std::move(next);
    StartRoutine(ShowLoadingScene());
}

bool SceneTransition::IsCurrentLoading()
{
    const Handle<SceneTransition> transition = ComponentLocator::GetOrNull<SceneTransition>();
    if (!transition || !transition->CalledLoadOnce())
        return false;
    return transition->isLoading || Scenes::Active()->Name() == transition->loader->LoadingScene();
}

Routine SceneTransition::ShowLoadingScene()
{
    Enter(*loader, &ILoader::OnStarted);
    co_await NextFrame();
    const Ref<SceneOperation> load = LoadHeldBack(loader->LoadingScene());
    // The loading scene loads meanwhile, and appears once both are finished. A loader that never
    // answers true here leaves `isLoading` set, and later switches are refused.
    co_await WaitUntil([this] { return loader->HasPrepared(); });
    co_await Activate(load);
    Enter(*loader, &ILoader::OnLoadingSceneLoaded);
    co_await NextFrame();
    co_await LoadNextScene();
}

Routine SceneTransition::LoadNextScene()
{
    Enter(*loader, &ILoader::OnPreloadStart);
    co_await WaitUntil([this] { return loader->HasPreloaded(); });

    const Ref<SceneOperation> load = LoadHeldBack(loader->SceneName());
    Enter(*loader, &ILoader::OnLoadStart);
    co_await WaitUntil([this] { return loader->HasLoaded(); });
    co_await Activate(load);

    Enter(*loader, &ILoader::OnPostloadStart);
    co_await WaitUntil([this] { return loader->HasPostloaded(); });
    // Cleared before `OnFinished`, as `LoadAsync` would otherwise refuse a switch started from
    // there.
    isLoading = false;
    Memory::ReturnFreePagesSoon();
    // It may start the next switch, and so lose its place here.
    const Ref<ILoader> finished = loader;
    Enter(*finished, &ILoader::OnFinished);
}

SceneTransitionTask::SceneTransitionTask(Ref<ILoader> loader, std::function<void()> onSuccess)
    : loader(std::move(loader)), onSuccess(std::move(onSuccess))
{
}

bool SceneTransitionTask::IsDone()
{
    // Without `isExecuted`, a task not yet run would count as done while nothing is loading.
    return isExecuted && !ComponentLocator::Get<SceneTransition>()->IsLoading();
}

void SceneTransitionTask::Execute()
{
    ComponentLocator::Get<SceneTransition>()->LoadAsync(loader);
    isExecuted = true;
}

void SceneTransitionTask::OnSuccess()
{
    if (onSuccess)
        onSuccess();
}

Ref<SceneTransitionTask> QueueSceneSwitch(Ref<ILoader> loader, std::function<void()> onSuccess)
{
    return AddToTaskQueue(New<SceneTransitionTask>(std::move(loader), std::move(onSuccess)));
}

namespace {

std::map<std::string, SceneLoaderFactory, std::less<>>& SceneLoaderFactories()
{
    static std::map<std::string, SceneLoaderFactory, std::less<>> factories;
    return factories;
}

} // namespace

void RegisterSceneLoader(std::string_view sceneName, SceneLoaderFactory factory)
{
    // A second registration for a name replaces the first.
    SceneLoaderFactories().insert_or_assign(std::string(sceneName), std::move(factory));
}

Ref<SceneTransitionTask> QueueSceneSwitchTo(std::string_view sceneName, std::function<void()> onSuccess)
{
    const auto found = SceneLoaderFactories().find(sceneName);
    if (found == SceneLoaderFactories().end())
        throw std::logic_error(fmt::format("No loader is registered for the scene {}", sceneName));
    // The factory runs when the switch is queued, not when its turn comes.
    return QueueSceneSwitch(found->second(), std::move(onSuccess));
}

} // namespace Orvel
