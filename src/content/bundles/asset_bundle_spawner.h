#pragma once

#include "content/bundles/asset_kinds.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/scene/geometry.h"

namespace Orvel {

struct AssetBundleCache;

/// Holds a scene's bundles open, until it is disposed or let go of. For a built-in scene it holds nothing.
class SceneDependentBundle {
public:
    explicit SceneDependentBundle(std::vector<Ref<AssetBundleCache>> caches = {}) : caches(std::move(caches)) {}
    SceneDependentBundle(const SceneDependentBundle&) = delete;
    ~SceneDependentBundle() { Dispose(); }

    void Dispose();
    const std::vector<Ref<AssetBundleCache>>& Caches() const { return caches; }

private:
    std::vector<Ref<AssetBundleCache>> caches;
};

/// Where `SpawnAsync` puts an instance. A local position, under a parent, overrides the position and the rotation.
struct SpawnOptions {
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    Handle<Transform> parent;
    std::optional<Vector3> localPosition;
    std::optional<Quaternion> localRotation;
    /// Asked once the template is there, and only while the owner is.
    std::function<bool()> can;
};

/// Loads assets and scenes: from their bundles, which it fetches when the device lacks them, or else from the built-in
/// resources. A bundle closes ten seconds after its last use, and what was loaded from it lives on while it is held.
namespace AssetBundleSpawner {

inline constexpr float RemovalSeconds = 10;
/// A template that nobody holds goes after this long, as a mesh that nothing draws lets its buffers go; the next load
/// builds it again from its bundle.
inline constexpr float TemplateRemovalSeconds = 30;

namespace Detail {

RoutineOf<std::shared_ptr<void>> LoadAsyncTask(std::string origPath, AssetKind kind);
RoutineOf<std::shared_ptr<void>> LoadBuiltIn(std::string path, AssetKind kind);
RoutineOf<std::shared_ptr<void>> LoadPictureTask(std::string origPath, AssetKind kind, PictureSize drawnAt);

template <class T>
RoutineOf<AssetOf<T>> LoadAs(std::string assetPath, decltype(&LoadAsyncTask) load = &LoadAsyncTask)
{
    const std::shared_ptr<void> asset = co_await load(std::move(assetPath), AssetKindOf<T>());
    if constexpr (std::is_same_v<T, EngineObject>)
        co_return asset ? *std::static_pointer_cast<AssetOf<T>>(asset) : nullptr;
    else
        co_return std::static_pointer_cast<T>(asset);
}

} // namespace Detail

/// `T` is `Texture`, `Sprite`, `SpriteAtlas`, `TextAsset`, `EngineObject` for a layout's template, or another type that
/// `AssetKindOf` describes. The result is empty when the load failed. It is shared with other callers.
template <class T>
Ref<Operation<AssetOf<T>>> LoadAsync(std::string assetPath, Owner owner = Forever,
                                     typename Operation<AssetOf<T>>::Callback done = {})
{
    if (assetPath.empty())
        throw std::invalid_argument("assetPath is null");
    return CoroutineRunner::Run(Detail::LoadAs<T>(std::move(assetPath)), owner, std::move(done));
}

/// A texture decoded no larger than it needs to be to draw at `drawnAt` (see `Picture::Decode`), shared with those who
/// draw it at the same size; a built-in picture comes whole.
Ref<Operation<Ref<Texture>>> LoadTextureAsync(std::string assetPath, PictureSize drawnAt);

/// From the built-in resources alone, without waiting for the index. Empty when they have no such `T`.
template <class T>
RoutineOf<AssetOf<T>> LoadFromResource(std::string assetPath)
{
    return Detail::LoadAs<T>(std::move(assetPath), &Detail::LoadBuiltIn);
}

/// While the result is held, `Scenes::LoadAsync` can load that scene.
Ref<Operation<Ref<SceneDependentBundle>>> PrepareSceneAsync(std::string sceneName, Owner owner = Forever,
                                                            Operation<Ref<SceneDependentBundle>>::Callback done = {});

/// Instantiates a template. `done` is not called when there is none, or when the parent or the scene has gone
/// meanwhile.
Ref<Operation<Handle<EngineObject>>> SpawnAsync(std::string prefabPath, SpawnOptions options = {},
                                                Owner owner = Forever,
                                                Operation<Handle<EngineObject>>::Callback done = {});

/// Fetches the bundles without opening them. The result names those that are still missing.
Ref<Operation<std::vector<std::string>>> DownloadDependencies(std::string assetPath, bool isScene);

bool ExistsBundleFile(std::string_view bundleName);
std::string NormalizePath(std::string_view path, bool isScene);

/// The open bundle of that name, or empty.
Ref<const AssetBundleCache> FindCache(const std::string& bundleName);

/// Has the unused bundles closed in the next frame.
void ClearBundleCache();
/// Closes at once the bundles that nothing uses, destroys the templates that nobody holds and forgets the pictures that
/// nothing shows, so that a screen that loads one model after another gives their memory back. Gives the number of
/// bundles closed.
int UnloadUnusedAssets();
/// How many times `UnloadUnusedAssets` has run since start-up.
int UnusedAssetReleases();

/// What the spawner holds, for the measures of memory.
struct Holdings {
    /// Open bundles, and the assets loaded from them that they keep.
    int bundles = 0;
    int assets = 0;
    /// Templates, which outlive their bundles until nobody has held them for a while.
    int templates = 0;
};
Holdings Held();
/// Closes every bundle. With `freeLoaded` it also destroys the templates that were loaded from bundles.
void ForceClearBundleCacheImmediate(bool freeLoaded);

} // namespace AssetBundleSpawner

} // namespace Orvel
