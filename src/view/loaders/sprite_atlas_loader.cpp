/*
 * Loads sprite atlases by tag when the engine asks for them and hands each result to the engine's
 * receiver. Built-in atlases are tried first; other tags are looked up in a path list that is
 * loaded on first need and shared by later requests. A tag stays marked as loading until the
 * engine registers its atlas or the load comes back empty.
 */
#include "view/loaders/sprite_atlas_loader.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "content/index/content_paths.h"
#include "core/tasks/task_queue.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "masterdata/resource_paths.h"

namespace Orvel {
namespace {

constexpr std::array BuiltInFilePaths{
    "Built-in/SpriteAtlases/Common/CommonUIAtlas/CommonUIAtlas",
    "Built-in/SpriteAtlases/EquipmentThumbnailEffects/EquipmentThumbnailEffects/EquipmentThumbnailEffects",
};

Ref<SpriteAtlasPaths> pathsAssets;
/// The one loader that hears the engine.
Handle<SpriteAtlasLoader> listener;
const ShutdownHook resetSpriteAtlasLoader(&SpriteAtlasLoader::ClearCache);

RoutineOf<Ref<SpriteAtlas>> LoadAtlas(std::string tag)
{
    for (const char* path : BuiltInFilePaths) {
        if (ContentPaths::FileNameOf(path) == tag)
            co_return co_await AssetBundleSpawner::LoadFromResource<SpriteAtlas>(path);
    }

    // Built-in atlases have returned by now, so just those from bundles wait for important tasks.
    co_await WaitWhile([] { return TaskQueue::Instance()->HasTasks(TaskAttributes::Important); });
    if (!pathsAssets) {
        const auto list =
            AssetBundleSpawner::LoadAsync<SpriteAtlasPaths>(ResourcePaths::Get(PathType::SpriteAtlasPaths));
        co_await list;
        pathsAssets = list->Result;
    }
    // A list that failed to load leaves the cache null, so the next request tries again.
    if (!pathsAssets)
        co_return nullptr;

    const std::string path = GetOrDefault(pathsAssets->PathDict, tag);
    if (path.empty()) {
        LogError("Undefined path {}.spriteAtlas. \nPlease execute the MenuItem/Vekk/Tools/SpriteAtlasTool", tag);
        co_return nullptr;
    }
    const auto atlas = AssetBundleSpawner::LoadAsync<SpriteAtlas>(path);
    co_await atlas;
    co_return atlas->Result;
}

} // namespace

REGISTER_COMPONENT(SpriteAtlasLoader);

void SpriteAtlasPaths::OnAfterDeserialize()
{
    PathDict.clear();
    // `emplace` leaves an existing key alone, so of a/Icons and b/Icons the first listed is kept.
    for (const std::string& path : paths)
        PathDict.emplace(ContentPaths::FileNameOf(path), path);
}

void SpriteAtlasLoader::ClearCache()
{
    pathsAssets = nullptr;
}

void SpriteAtlasLoader::OnWake()
{
    // A second loader does not subscribe, or each request would be answered twice.
    if (listener)
        return;
    listener = this;
    AtlasBinding::OnRequested().Subscribe(this, [this](const std::string& tag, const AtlasBinding::Receiver& receiver) {
        OnAtlasRequested(tag, receiver);
    });
    AtlasBinding::OnRegistered().Subscribe(this, [this](const Ref<SpriteAtlas>& atlas) { EndLoading(atlas->name); });
}

void SpriteAtlasLoader::OnAtlasRequested(const std::string& tag, const AtlasBinding::Receiver& receiver)
{
    LogInfo("OnAtlasRequested: {}\n", tag);
    // A tag that is already loading is not loaded again, and the receiver of the repeated request
    // is not kept.
    if (!loadingTags.insert(tag).second)
        return LogInfo("OnAtlasRequested: {} loading...", tag);
    // Set before the routine runs, so that a load that ends at once can still clear it.
    hasLoading = true;
    CoroutineRunner::Run(Load(tag, receiver));
}

void SpriteAtlasLoader::EndLoading(const std::string& tag)
{
    hasLoading = false;
    loadingTags.erase(tag);
}

// The tag and receiver are taken by value because the routine can outlive the call that started
// it.
Routine SpriteAtlasLoader::Load(std::string tag, AtlasBinding::Receiver receiver)
{
    const auto load = CoroutineRunner::Run(LoadAtlas(tag));
    co_await load;
    // Success does not end the loading here: the subscription to `OnRegistered` does, under the
    // atlas's own name.
    if (load->Result)
        receiver(load->Result);
    else
        EndLoading(tag);
}

} // namespace Orvel
