/*
 * Loads one stage scene at a time beside the scenes already open, with an optional sub stage, and
 * unloads it on order. LoadStage starts a routine that waits for any unload, removes what an
 * interrupted load left, unloads the old stage, then loads and activates the new one. An unload
 * order does not stop that routine: it sets a flag, which the routine checks after its waits and
 * answers by unloading. The current stage's name is shared by all loaders and is empty when there
 * is none.
 */
#include "stage/stages/stage_scene_loader.h"

#include "base/log.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "core/objects/object_extensions.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/resource_paths.h"
#include "view/overlays/overlay_objects.h"

namespace Orvel {
namespace {

[[clang::no_destroy]] std::string currentStage;

} // namespace

REGISTER_COMPONENT(StageSceneLoader);

// The reference follows the shared name, which changes with loads and unloads. Copy it to keep a
// value across a wait.
const std::string& StageSceneLoader::CurrentStage()
{
    return currentStage;
}

bool StageSceneLoader::LoadStage(std::string stageSceneName, std::string subPrefabName, bool isEnableEffect,
                                 std::function<void()> completeAction)
{
    // A stage ordered away may be replaced by the next, which its caller then waits for. Another request that comes
    // while a stage loads is dropped.
    if (isLoading && !isUnloadOrder) {
        LogWarning("Stage {} was asked for while another loads, and is not loaded", stageSceneName);
        return false;
    }
    // Runs when the load ends, even if the stage could not be prepared. It does not run if an
    // unload is ordered before then. A return of true means only that the load has started.
    loadCompleteAction = std::move(completeAction);
    isLoading = true;
    isUnloadOrder = false;
    std::string subStagePath =
        subPrefabName.empty() ? std::string() : ResourcePaths::Format(PathType::SubStage, subPrefabName);
    // The stopped routine may leave a scene operation in sceneLoading, which the new one clears up
    // in DropOrphan.
    CoroutineRunner::Stop(currentEnumerator);
    currentEnumerator =
        CoroutineRunner::Run(LoadRoutine(std::move(stageSceneName), std::move(subStagePath), isEnableEffect));
    return true;
}

void StageSceneLoader::UnloadStage()
{
    // Set before the routine starts, so that a load under way sees the order. If no stage is
    // current yet, the load itself unloads what it brought.
    isUnloadOrder = true;
    unloading = CoroutineRunner::Run(UnloadRoutine(currentStage));
}

Routine StageSceneLoader::LoadRoutine(std::string stageSceneName, std::string subStagePath, bool isEnableEffect)
{
    // Old scenes go first, so two stages never stand side by side: the unload under way, then an
    // orphan, then the current stage.
    co_await unloading;
    co_await DropOrphan();
    if (!currentStage.empty())
        co_await UnloadRoutine(currentStage);

    const auto prepared = AssetBundleSpawner::PrepareSceneAsync(stageSceneName);
    co_await prepared;
    if (isUnloadOrder) {
        if (prepared->Result)
            prepared->Result->Dispose();
        // Nothing new has been loaded yet, so this mainly serves to reset isLoading.
        co_await UnloadRoutine(currentStage);
        co_return;
    }
    if (prepared->IsError) {
        LogError("Stage {} could not be prepared, and is not shown", stageSceneName);
    } else {
        // Kept in the member as well as the local, so that if this routine is stopped midway the
        // next one can find the scene.
        sceneLoading = Scenes::LoadAsync(stageSceneName, SceneLoadMode::Additive);
        const Ref<SceneOperation> operation = sceneLoading;
        if (isEnableEffect)
            co_await WaitForEffect(operation);
        co_await operation;
        sceneLoading = nullptr;
        prepared->Result->Dispose();
        if (operation->LoadedScene) {
            currentStage = stageSceneName;
            // Must come before the sub stage, which is cloned into the active scene.
            Scenes::SetActive(operation->LoadedScene);
            if (!subStagePath.empty())
                co_await LoadSubStage(subStagePath);
        }
    }
    if (isUnloadOrder) {
        co_await UnloadRoutine(currentStage);
        co_return;
    }
    isLoading = false;
    // The flag is lowered and the action taken out before the call, so the action may itself call
    // LoadStage without being refused or having its new action overwritten.
    if (const auto complete = std::exchange(loadCompleteAction, nullptr))
        complete();
}

Routine StageSceneLoader::DropOrphan()
{
    const Ref<SceneOperation> orphan = std::exchange(sceneLoading, nullptr);
    if (!orphan)
        co_return;
    // The stopped routine may have held activation back for the curtain, and then the operation
    // would never finish. It is let through, awaited and unloaded.
    orphan->AllowActivation = true;
    co_await orphan;
    if (orphan->LoadedScene)
        co_await Scenes::UnloadAsync(orphan->LoadedScene);
}

Routine StageSceneLoader::LoadSubStage(std::string path)
{
    const auto load = AssetBundleSpawner::LoadAsync<EngineObject>(path);
    co_await load;
    if (load->IsError || isUnloadOrder)
        co_return;
    // With no parent it lands in the active scene, which is the stage.
    CloneAsPrefab(load->Result, nullptr, false);
}

Routine StageSceneLoader::WaitForEffect(Ref<SceneOperation> operation)
{
    // Held back before the first wait, so that the stage does not appear until the curtain covers
    // the view.
    operation->AllowActivation = false;
    const std::string path = ResourcePaths::Get(PathType::CommonCurtainDefault);
    const auto effects = ComponentLocator::Get<CommonOverlayObjects>()->SpawnEffect(
        path, true, "FrontEffect", EffectContainer::HandleType::OneshotToggle);
    co_await WaitUntil([effects] { return !effects->ChildEffectList().empty(); });
    double duration = 0;
    for (const auto& child : effects->ChildEffectList()) {
        if (child.Path == path && child.TimelineDirector) {
            duration = child.TimelineDirector->Duration();
            break;
        }
    }
    // Waits for half the curtain's length: 3 seconds give 1.5. Below 0.2, or with no matching
    // child and so 0, the wait is 0.1, which is also half of 0.2.
    co_await WaitSeconds(duration < 0.2 ? 0.1f : static_cast<float>(duration * 0.5));
    operation->AllowActivation = true;
}

// The name is taken by value, because currentStage may change during the waits and is cleared only
// if it still holds this name. An empty name skips to the flag.
Routine StageSceneLoader::UnloadRoutine(std::string sceneName)
{
    if (!sceneName.empty()) {
        if (const Handle<Scene> scene = Scenes::Find(sceneName))
            co_await Scenes::UnloadAsync(scene);
        co_await NextFrame();
        if (currentStage == sceneName)
            currentStage.clear();
    }
    // A new LoadStage withdraws the order, so an older unload that ends later does not mark the
    // new load as finished.
    if (isUnloadOrder)
        isLoading = false;
}

void StageSceneLoader::OnDestroy()
{
    // The name outlives this component, so it has to be emptied by hand.
    currentStage.clear();
    isLoading = false;
    isUnloadOrder = false;
    CoroutineRunner::Stop(currentEnumerator);
    loadCompleteAction = nullptr;
}

} // namespace Orvel
