/*
 * Keeps one recipe and the state of its scene, and announces the start and finish of each request.
 * The factory's callback marks a new scene as loaded, while a matching recipe finishes without a
 * load. Changes of dancers wait in a queue that the update hands on one at a time, so none
 * overlaps the change before it.
 */
#include "stage/dance/dance_scene_manager.h"

#include "content/bundles/asset_bundle_spawner.h"
#include "content/bundles/resource_disposable_manager.h"
#include "core/objects/component_locator.h"
#include "core/scenes/scene_transition.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "stage/dance/dance_messages.h"
#include "stage/dance/dance_scene_factory.h"
#include "stage/units/avatar/avatar_pool.h"

namespace Orvel {

REGISTER_COMPONENT(DanceSceneManager);

void DanceSceneManager::OnWake()
{
    GetObject()->KeepAcrossScenes();
}

void DanceSceneManager::CreateDanceScene(Ref<DanceSceneCreateInfo> info)
{
    Broker::Publish(StartCreateDanceSceneMessage{});
    if (IsSkipLoad(*info)) {
        // A matching scene that is still loading has nothing to play yet, and its load is left
        // running.
        if (isLoaded)
            PlayImmediate();
        Broker::Publish(FinishCreateDanceSceneMessage{});
        return;
    }

    // Aborting forgets the current recipe, so the new one can be stored only afterwards.
    Abort();
    createInfo = info;
    danceSceneFactory->Create(info, [this](double seconds) {
        isLoaded = true;
        duration = seconds;
        Broker::Publish(FinishCreateDanceSceneMessage{});
    });
}

void DanceSceneManager::ChangeAvatars(std::vector<DanceChangeInfo> changeInfo, int battleMusicId)
{
    // Changing the recipe right away lets the next request be compared with the new dancers, even
    // while the scene still shows the old ones.
    if (createInfo) {
        for (const DanceChangeInfo& change : changeInfo)
            createInfo->ChangeAvatar(change);
    }
    pendingChanges.push_back({std::move(changeInfo), battleMusicId});
}

void DanceSceneManager::OnUpdate()
{
    if (!isLoaded || pendingChanges.empty() || danceSceneChangeAvatar->IsLoading())
        return;
    const PendingChange change = std::move(pendingChanges.front());
    pendingChanges.pop_front();
    danceSceneChangeAvatar->ChangeAvatar(change.changeInfo, change.battleMusicId);
}

void DanceSceneManager::PlayImmediate()
{
    danceSceneFactory->PrePlayOnScreen();
    danceSceneFactory->Play();
}

void DanceSceneManager::Abort()
{
    Forget();
    danceSceneFactory->Abort();
    danceSceneChangeAvatar->Abort();
    AssetBundleSpawner::ClearBundleCache();
    ResourceDisposableManager::RequestUnload();
}

void DanceSceneManager::Clear()
{
    Forget();
    danceSceneFactory->Clear();
    danceSceneChangeAvatar->Clear();
    ResourceDisposableManager::RequestUnload();
}

void DanceSceneManager::Forget()
{
    // Without a recipe `IsSkipLoad` is false, so even a request for the same scene loads it again.
    createInfo = nullptr;
    isLoaded = false;
    duration = 0;
    pendingChanges.clear();
    if (const auto pool = ComponentLocator::GetOrNull<AvatarPool>())
        pool->Clear();
}

} // namespace Orvel
