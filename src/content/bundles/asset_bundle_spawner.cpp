/*
 * Loads assets, templates and scenes from bundles, fetching the bundle files that are missing
 * first. A load resolves its path in the index, opens the bundles it depends on through a shared
 * table with use counts, and decodes the asset unless an equal one is kept. Assets are kept with
 * their bundle, while templates have a table of their own and outlive it. A per-frame task drops
 * what has been unused long enough. Paths that the index does not know are loaded from the
 * built-in resources.
 */
#include "content/bundles/asset_bundle_spawner.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/log.h"
#include "base/text/format.h"
#include "content/bundles/asset_bundle.h"
#include "content/bundles/bundled_source.h"
#include "content/index/disk_cache.h"
#include "content/index/indexer.h"
#include "core/objects/prefab_spawner.h"
#include "engine/layout/asset_source.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/handle_count.h"
#include "engine/scene/scene.h"
#include "engine/services/workers.h"

namespace Orvel {

/// Holds a note in a scene, for whoever inspects it.
class AssetBundleDebugLog final : public Component {
    std::string log;
    FIELDS(log)
};

REGISTER_COMPONENT(AssetBundleDebugLog);

void SceneDependentBundle::Dispose()
{
    // The list is emptied before the counts go down, so a second call finds nothing to release.
    // Retained bundles are skipped because `GetCache` does not count their uses either.
    for (const Ref<AssetBundleCache>& cache : std::exchange(caches, {})) {
        if (!cache->RetainMemory)
            --cache->UsingCount;
    }
}

namespace AssetBundleSpawner {
namespace {

using AnyAsset = std::shared_ptr<void>;
using Caches = std::vector<Ref<AssetBundleCache>>;
/// An asset's load holds its bundles in the same way as a scene.
using BundleUses = SceneDependentBundle;

// Tried in this order, beginning with the path exactly as given.
constexpr std::array BuiltInExtensions{"", ".png", ".jpg", ".atlas", ".xml", ".json", ".txt", ".bytes"};

/// An asset that is being decoded, by the key of what it is decoded into.
struct Decoding {
    bool isOver = false;
};

/// A template outlives its bundle, and is found here until nobody has held it for `TemplateRemovalSeconds`. Those who
/// use one hold a handle to it, so it is unused while it has no handles but its own parts' and the one kept here.
struct KeptTemplate {
    AnyAsset asset;
    // The number of handles at the time the template was kept. More than that means that someone
    // is using it.
    int32_t ownHandles = 0;
    float unusedSeconds = 0;

    // The reference points into the object that `asset` owns, so it holds for as long as this
    // entry does.
    const Handle<EngineObject>& Root() const { return *std::static_pointer_cast<Handle<EngineObject>>(asset); }
    bool IsUnused() const { return !Root() || HandleCount(*Root()) <= ownHandles; }
};

struct State {
    // By bundle name without extension, and including bundles that are still being opened.
    std::map<std::string, Ref<AssetBundleCache>> caches;
    std::map<std::string, Ref<Decoding>> decoding;
    RoutineHandle removeTask;
    // Weak, so that a preparation ends with whoever holds it. One scene may have been prepared
    // several times, hence the multimap.
    std::multimap<std::string, WeakRef<BundleUses>> preparedScenes;
    std::map<std::string, KeptTemplate> templates;
    int unusedReleases = 0;
};

State state;
const ShutdownHook resetAssetBundleSpawner([] { state = {}; });

// A bundle that is still being opened has no `Bundle` yet and does not count as unused, even with
// no users left.
bool IsUnused(const AssetBundleCache& cache)
{
    return !cache.RetainMemory && cache.UsingCount < 1 && cache.Bundle;
}

/// Destroys the templates that `isDue` picks among the unused.
template <class IsDue>
void ReleaseTemplates(IsDue isDue)
{
    for (auto entry = state.templates.begin(); entry != state.templates.end();) {
        KeptTemplate& kept = entry->second;
        if (!kept.IsUnused())
            kept.unusedSeconds = 0;
        // `isDue` is asked about unused templates alone. That matters because the one from
        // `RemoveTask` adds the frame's time to the template whenever it is called.
        if (!kept.IsUnused() || !isDue(kept)) {
            ++entry;
            continue;
        }
        Destroy(kept.Root());
        entry = state.templates.erase(entry);
    }
}

/// Keeps a template that has just been built, unless another load has built it meanwhile, and gives the one kept.
AnyAsset KeepTemplate(const std::string& key, const AnyAsset& built, const AnyAsset& keptMeanwhile)
{
    const Handle<EngineObject>& root = *std::static_pointer_cast<Handle<EngineObject>>(built);
    // Two loads can build the same template at once. The later one is destroyed here, as no table
    // would hold it.
    if (keptMeanwhile) {
        Destroy(root);
        return keptMeanwhile;
    }
    // The count is taken right after the build, as the baseline for `IsUnused`: if it is 3, a
    // fourth handle marks the template as used. Assigning replaces an entry whose object has been
    // destroyed, which `found` reports as absent.
    state.templates.insert_or_assign(key, KeptTemplate{.asset = built, .ownHandles = HandleCount(*root)});
    return built;
}

// Runs once a frame while there is anything to watch, and ends when both tables are empty. Whoever
// adds an entry therefore calls `DelayRemove`.
Routine RemoveTask()
{
    while (!state.caches.empty() || !state.templates.empty()) {
        std::erase_if(state.caches, [](const auto& entry) {
            AssetBundleCache& cache = *entry.second;
            // The timer grows just while the bundle is unused, as `&&` stops before the addition
            // otherwise. `GetCache` sets it back to zero on a new use.
            return IsUnused(cache) && (cache.RemoveTimer += Time::Delta()) > RemovalSeconds;
        });
        ReleaseTemplates(
            [](KeptTemplate& kept) { return (kept.unusedSeconds += Time::Delta()) > TemplateRemovalSeconds; });
        co_await NextFrame();
    }
}

void DelayRemove()
{
    // A second task would add the frame's time twice and halve the waiting time.
    if (!state.removeTask.IsRunning())
        state.removeTask = CoroutineRunner::Run(RemoveTask());
}

void Forget(const Ref<AssetBundleCache>& cache)
{
    // The name may by now belong to a newer entry, opened after this one was forgotten. That one
    // must stay.
    if (GetOrDefault(state.caches, cache->Name) == cache)
        state.caches.erase(cache->Name);
}

// Runs on a worker and reports a failure as null, which leaves the entry's `Bundle` empty for
// `OpenBundles` to notice.
Ref<const AssetBundle> OpenFile(const std::string& path)
{
    try {
        return New<AssetBundle>(std::filesystem::path(path));
    } catch (const FormatError& error) {
        LogError("{0}\npath: {1}", error.what(), path);
        DiskCache::DeleteFile(path); // So that the next load fetches it again.
        return nullptr;
    } catch (const std::filesystem::filesystem_error& error) {
        // Gone since it was found, as when the cache is cleared: the load fails as that of a missing bundle does, and
        // the next fetches it again.
        if (error.code() != std::errc::no_such_file_or_directory)
            LogError("{0}\npath: {1}", error.what(), path);
        else
            LogWarning("The bundle has gone since it was found: {}", path);
        return nullptr;
    }
}

Ref<AssetBundleCache> GetCache(const std::string& bundleName)
{
    const std::string name = ContentPaths::WithoutExtension(bundleName);
    // The entry may still be opening. Callers share its request and have to wait for it before
    // they use `Bundle`.
    if (const Ref<AssetBundleCache> cache = GetOrDefault(state.caches, name)) {
        if (!cache->RetainMemory) {
            ++cache->UsingCount;
            cache->RemoveTimer = 0;
        }
        return cache;
    }

    // Entered in the table before the file is opened, so that a load arriving meanwhile joins this
    // one. The new entry's `UsingCount` of 1 stands for the present caller.
    const auto cache = state.caches[name] = New<AssetBundleCache>();
    cache->Name = name;
    cache->RetainMemory = RetainBundle::IsRetain(name);
    // The worker writes to this holder and not to the shared entry, which gets the bundle when the
    // request completes.
    const auto opened = New<Ref<const AssetBundle>>();
    cache->Request = RunOnWorker(
        [opened, path = ContentPaths::ToDeviceDataPath(AssetType::Bundle, bundleName)] { *opened = OpenFile(path); });
    // The weak reference lets an entry that was dropped meanwhile go, rather than keeping it for
    // the sake of this callback.
    cache->Request->OnCompleted(Forever, [opened, entry = WeakRef<AssetBundleCache>(cache)] {
        const Ref<AssetBundleCache> cache = entry.Lock();
        // A failed opening is taken out of the table, so that the next load tries the file again
        // instead of finding an empty entry.
        if (cache && !(cache->Bundle = *opened))
            Forget(cache);
    });
    return cache;
}

std::vector<std::string> MissingOf(const std::vector<std::string>& bundleNames)
{
    return Where(bundleNames, [](const std::string& name) { return !ExistsBundleFile(name); });
}

/// Empty when one of the bundles cannot be opened.
RoutineOf<Ref<BundleUses>> OpenBundles(std::string path, bool isScene)
{
    const std::vector<std::string> names = Indexer::GetDependencies(path, isScene);
    // Just the files that are not on disk are fetched, and the load waits for them before it opens
    // anything. A failed download ends it with an exception.
    if (const std::vector<std::string> missing = MissingOf(names); !missing.empty()) {
        const Ref<Downloader> group = Indexer::Download(missing, AssetType::Bundle);
        co_await group;
        if (group->IsError)
            throw std::runtime_error("download error\n");
    }

    // All the bundles are counted as used before the first wait, so none can be removed while
    // another is still opening.
    const auto uses = New<BundleUses>(Select(names, GetCache));
    DelayRemove();
    for (const Ref<AssetBundleCache>& cache : uses->Caches())
        co_await cache->Request;
    // One bundle that failed makes the whole load fail. A path without dependencies gives null as
    // well, so callers may rely on `front()`.
    const bool areOpen = All(uses->Caches(), [](const Ref<AssetBundleCache>& cache) { return bool(cache->Bundle); });
    co_return areOpen && !names.empty() ? uses : nullptr;
}

BundledSource NeighboursOf(std::string_view assetPath, const Caches& caches)
{
    // The list is captured by value, which keeps the bundles alive for as long as the source can
    // be asked. They are searched in the order of the dependencies, and the first that has the
    // name wins.
    return BundledSource(ContentPaths::WithoutSourcePrefix(assetPath),
                         [caches](const std::string& path) -> std::optional<std::string> {
                             const std::string name = ContentPaths::NameInBundle(path);
                             for (const Ref<AssetBundleCache>& cache : caches) {
                                 if (const std::optional<std::string_view> bytes = cache->Bundle->Find(name)) {
                                     // The copy is what the decoding reads.
                                     std::string copy(*bytes);
                                     cache->Bundle->LetGoOf(*bytes);
                                     return copy;
                                 }
                             }
                             return std::nullopt;
                         });
}

/// Notes a decoding for as long as it runs, and ends it however the routine that runs it ends, even with its owner, so
/// that nothing waits for it in vain.
class DecodingNote {
public:
    explicit DecodingNote(std::string key) : key(std::move(key))
    {
        // `this->key` is needed, since the parameter of the same name has been moved from.
        state.decoding.insert_or_assign(this->key, decoding);
    }
    DecodingNote(const DecodingNote&) = delete;
    DecodingNote& operator=(const DecodingNote&) = delete;
    ~DecodingNote()
    {
        // Those who wait hold the `Decoding` itself, so they see this even after the table has
        // lost the entry.
        decoding->isOver = true;
        // Another load may have put its own note under the same key, and that one must not be
        // erased.
        if (const auto noted = state.decoding.find(key); noted != state.decoding.end() && noted->second == decoding)
            state.decoding.erase(noted);
    }

private:
    std::string key;
    Ref<Decoding> decoding = New<Decoding>();
};

/// `storage` keeps the file's bytes alive.
RoutineOf<AnyAsset> Decode(AssetKind kind, AssetFile file, std::shared_ptr<const void> storage, Caches caches)
{
    // Such kinds are decoded in place and can read neighbouring files from the bundles. The others
    // go to a worker with the general resources as their source.
    if (kind.needsMainThread) {
        BundledSource neighbours = NeighboursOf(file.path, caches);
        co_return kind.decode(file, neighbours);
    }
    // Shared with the worker, so that it has somewhere to write even if this routine has ended by
    // then. `storage` is captured for the same reason: `file` refers to bytes it does not own.
    const auto asset = New<AnyAsset>();
    co_await RunOnWorker([asset, kind, file, storage] { *asset = kind.decode(file, Resources::Source()); });
    co_return *asset;
}

/// What a picture's key tells of the size that it is decoded at, empty for the whole picture. The loads of one file
/// that it is decoded alike for share one picture: the whole one serves all the rectangles that no smaller covers.
std::string DecodedSizeKey(std::string_view bytes, PictureSize drawnAt)
{
    if (drawnAt == PictureSize())
        return {};
    // When the size cannot be read from the bytes, the requested size itself has to tell the
    // pictures apart.
    const std::optional<PictureSize> whole = Picture::SizeOf(bytes);
    if (!whole)
        return fmt::format(" {}x{}", drawnAt.width, drawnAt.height);
    // Keyed by the result rather than the request: if requests for 100x80 and 120x90 were both
    // decoded at 128x96, both would end in " 128x96" and share one picture.
    const PictureSize decoded = Picture::DecodedSize(*whole, drawnAt);
    return decoded == *whole ? std::string() : fmt::format(" {}x{}", decoded.width, decoded.height);
}

RoutineOf<AnyAsset> LoadFromAssetBundleDirectory(std::string assetPath, AssetKind kind, PictureSize drawnAt = {})
{
    // Held until the routine ends, so the bundles stay in use through the decoding.
    const Ref<BundleUses> uses = co_await OpenBundles(assetPath, false);
    if (!uses)
        co_return nullptr;
    // The first dependency is taken as the bundle that contains the asset itself. The others
    // supply what it refers to.
    const Ref<AssetBundleCache> own = uses->Caches().front();
    const std::optional<std::string> name = own->Bundle->SuggestAssetName(assetPath);
    if (!name)
        co_return nullptr;

    const bool isTemplate = *kind.id == typeid(EngineObject);
    // The type is part of the key because one file can be loaded as different kinds of object. The
    // bytes are certain to be found, as `name` has just come from this bundle.
    const std::string key = fmt::format("{} {} {}{}", own->Name, *name, kind.id->name(),
                                        DecodedSizeKey(*own->Bundle->Find(*name), drawnAt));
    // Templates are looked up in their own table, since their bundle's entry may have been
    // replaced in the meantime. One whose object was destroyed counts as not found.
    const auto found = [&key, &own, isTemplate] {
        if (!isTemplate)
            return GetOrDefault(own->loaded, key);
        const auto kept = state.templates.find(key);
        return kept == state.templates.end() || !kept->second.Root() ? nullptr : kept->second.asset;
    };
    // Two pictures of one screen often show the same file: the second waits for the first's decoding.
    if (const Ref<Decoding> other = GetOrDefault(state.decoding, key); other && !found())
        co_await WaitUntil([other] { return other->isOver; });
    // Asked again after the wait. If the other decoding failed there is still nothing, and this
    // load does the work itself.
    AnyAsset asset = found();
    if (!asset) {
        const AssetFile file{ContentPaths::WithoutSourcePrefix(assetPath),
                             std::string(ContentPaths::ExtensionOf(*name)), *own->Bundle->Find(*name), drawnAt};
        // Stays in scope until the result has been stored below. If it ended sooner, the waiting
        // loads would wake, find nothing and decode the file once more.
        const DecodingNote note(key);
        asset = co_await Decode(kind, file, own->Bundle.Pointer(), uses->Caches());
        // What was decoded keeps what it needs of the bytes: a model its meshes, a picture its file.
        own->Bundle->LetGoOf(file.bytes);
        // If another load has stored the same key during the decoding, its object is the one
        // returned, so that both callers share it.
        if (asset && !isTemplate)
            asset = own->loaded.try_emplace(key, asset).first->second;
        else if (asset) {
            // `found` is called after the decoding, to see a template that another load has kept
            // in the meantime.
            asset = KeepTemplate(key, asset, found());
            // The removal task may have run out while this was being built, and the new template
            // needs it.
            DelayRemove();
        }
    }

    // After an atlas its bundles leave the table at once, so a later load opens them afresh. Those
    // who still hold the entries can go on using them.
    if (*kind.id == *AssetKindOf<SpriteAtlas>().id) {
        for (const Ref<AssetBundleCache>& cache : uses->Caches())
            Forget(cache);
    }
    co_return asset;
}

std::vector<Handle<EngineObject>> BuildScene(const std::string& name)
{
    // Takes the first preparation that somebody still holds. With none, the scene is built from
    // the layout of that name.
    for (auto [prepared, end] = state.preparedScenes.equal_range(name); prepared != end; ++prepared) {
        const Ref<BundleUses> uses = prepared->second.Lock();
        if (!uses || uses->Caches().empty())
            continue;
        const std::optional<AssetFile> file = uses->Caches().front()->Bundle->FindScene(name);
        // Once a bundle has been prepared, a missing scene is an error and does not fall back to
        // the layout.
        if (!file)
            throw std::runtime_error(fmt::format("The scene {} is not in its bundle", name));
        BundledSource neighbours = NeighboursOf(file->path, uses->Caches());
        return {Layouts::Build(Markup::Parse(file->bytes, name + file->extension), name, neighbours)};
    }
    return {Layouts::Build(name)};
}

RoutineOf<Ref<SceneDependentBundle>> PrepareSceneTask(std::string sceneName)
{
    const std::string name = NormalizePath(sceneName, true);
    co_await Indexer::Ready();
    // A scene that the index does not know gets an empty holder and no entry, so `BuildScene` uses
    // its layout.
    if (!Indexer::Contains(name, true))
        co_return New<SceneDependentBundle>();

    const Ref<BundleUses> uses = co_await OpenBundles(name, true);
    // Clears out the preparations that nobody holds any longer, which would otherwise pile up with
    // each visit to a scene. If the opening failed, `uses` is null and its entry is passed over by
    // `BuildScene`.
    std::erase_if(state.preparedScenes, [](const auto& prepared) { return !prepared.second.Lock(); });
    state.preparedScenes.emplace(name, uses);
    Scenes::SetSource(&BuildScene);
    co_return uses;
}

Handle<EngineObject> InstantiateAt(Handle<EngineObject> prefab, SpawnOptions options)
{
    // A local position takes precedence over `position` and `rotation`, but needs a parent to be
    // converted. Without one it is ignored.
    if (options.localPosition && options.parent) {
        options.position = options.parent->TransformPoint(*options.localPosition);
        options.rotation = options.parent->Rotation() * options.localRotation.value_or(Quaternion());
    }
    if (!options.position && !options.rotation)
        return Instantiate(prefab, options.parent);

    // It is placed while still a template, so that it wakes where it belongs.
    const Handle<EngineObject> holder = EngineObject::CreateTemplate("Spawning");
    const Handle<EngineObject> instance = Instantiate(prefab, holder->GetTransform());
    instance->GetTransform()->SetPosition(options.position.value_or(Vector3(0)));
    instance->GetTransform()->SetRotation(options.rotation.value_or(Quaternion()));
    // Keeping the world placement would adjust the local scale to the new parent: a scale of 1
    // would become 0.5 under a parent of scale 2. So it is noted here and put back after the move.
    const Vector3 scale = instance->GetTransform()->LocalScale();
    if (options.parent)
        instance->GetTransform()->SetParent(options.parent, Keep::World);
    else
        instance->MoveToScene(Scenes::Active());
    instance->GetTransform()->SetLocalScale(scale);
    // The instance has left the holder by now, so it is not destroyed along with it.
    DestroyImmediate(holder);
    return instance;
}

RoutineOf<Handle<EngineObject>> SpawnTask(std::string prefabPath, SpawnOptions options,
                                          std::shared_ptr<const Subscription> ownerAlive)
{
    // Noted before the wait, because a parent destroyed meanwhile leaves an empty handle that
    // looks as if none had been given.
    const bool hasParent = static_cast<bool>(options.parent);
    const std::string sceneName = Scenes::Active()->Name();

    const Handle<EngineObject> prefab = co_await Detail::LoadAs<EngineObject>(std::move(prefabPath));
    if (!prefab) {
        co_await NextFrame();
        throw Operation<>::Cancel;
    }
    // The owner is checked first, so `can` is not called once the owner has gone. A refusal gives
    // a null handle, whereas the other failures cancel the operation.
    if (options.can && (!ownerAlive->IsActive() || !options.can()))
        co_return nullptr;
    // With a parent, the parent has to be there still. Without one, the active scene must have the
    // same name as when the spawn was asked for.
    if (hasParent ? !options.parent : Scenes::Active()->Name() != sceneName)
        throw Operation<>::Cancel;
    co_return InstantiateAt(prefab, std::move(options));
}

RoutineOf<std::vector<std::string>> DownloadDependenciesTask(std::string assetPath, bool isScene)
{
    co_await Indexer::Ready();
    if (!Indexer::Contains(assetPath, isScene))
        LogInfo("does not contain {}", assetPath);
    const std::vector<std::string> names = Indexer::GetDependencies(assetPath, isScene);
    co_await Indexer::Download(MissingOf(names), AssetType::Bundle);
    // Checked again after the download, so the result lists what is still absent. An empty list
    // means that all of it is there.
    co_return MissingOf(names);
}

/// Templates come from the bundles, unless a test has given a loader of its own.
const bool isTemplateLoaderGiven = [] {
    // Registered during static initialization, before any load can ask for a template.
    PrefabSpawner::SetContentTemplateLoader(
        [](const std::string& path) { return AssetBundleSpawner::LoadAsync<EngineObject>(path); });
    return true;
}();

} // namespace

RoutineOf<AnyAsset> Detail::LoadBuiltIn(std::string path, AssetKind kind)
{
    if (*kind.id == typeid(EngineObject)) {
        const std::string name = ContentPaths::WithoutExtension(ContentPaths::FileNameOf(path));
        // Checked first, so that a missing layout gives null and `Layouts::Template` is not called
        // for it.
        const bool isThere = static_cast<bool>(Resources::Source().FindLayout(name));
        co_return isThere ? std::make_shared<Handle<EngineObject>>(Layouts::Template(name)) : nullptr;
    }
    for (const char* extension : BuiltInExtensions) {
        // For "ui/icon" this tries "ui/icon", then "ui/icon.png", "ui/icon.jpg" and so on.
        const std::string whole = path + extension;
        std::optional<std::string> found = Resources::Source().FindFile(whole);
        if (!found)
            continue;
        // Owned by a shared pointer, because `file` refers to these bytes while a worker may be
        // decoding them.
        const auto bytes = std::make_shared<std::string>(std::move(*found));
        const AssetFile file{ContentPaths::WithoutExtension(whole), std::string(ContentPaths::ExtensionOf(whole)),
                             *bytes};
        // A file that exists but does not decode as this kind is passed over, and the next
        // extension gets its turn.
        if (const AnyAsset asset = co_await Decode(kind, file, bytes, {}))
            co_return asset;
    }
    co_return nullptr;
}

RoutineOf<AnyAsset> Detail::LoadAsyncTask(std::string origPath, AssetKind kind)
{
    co_return co_await LoadPictureTask(std::move(origPath), kind, {});
}

RoutineOf<AnyAsset> Detail::LoadPictureTask(std::string origPath, AssetKind kind, PictureSize drawnAt)
{
    const std::string path = NormalizePath(origPath, false);
    co_await Indexer::Ready();
    // Once the index knows the path, the bundle's answer is final: a null from there does not lead
    // to the built-in resources.
    if (Indexer::Contains(path, false))
        co_return co_await LoadFromAssetBundleDirectory(path, kind, drawnAt);

    // The built-in lookup gets the path as the caller wrote it, not the normalized one.
    const AnyAsset asset = co_await LoadBuiltIn(origPath, kind);
    if (!asset)
        LogError("load failed: {}\n", origPath);
    co_return asset;
}

namespace {

RoutineOf<Ref<Texture>> LoadTextureAt(std::string path, PictureSize drawnAt)
{
    co_return std::static_pointer_cast<Texture>(
        co_await Detail::LoadPictureTask(std::move(path), AssetKindOf<Texture>(), drawnAt));
}

} // namespace

Ref<Operation<Ref<Texture>>> LoadTextureAsync(std::string assetPath, PictureSize drawnAt)
{
    // Thrown from the call itself, not through the operation, so the caller's own stack shows
    // where the empty path came from.
    if (assetPath.empty())
        throw std::invalid_argument("assetPath is null");
    return CoroutineRunner::Run(LoadTextureAt(std::move(assetPath), drawnAt));
}

Ref<Operation<Ref<SceneDependentBundle>>> PrepareSceneAsync(std::string sceneName, Owner owner,
                                                            Operation<Ref<SceneDependentBundle>>::Callback done)
{
    return CoroutineRunner::Run(PrepareSceneTask(std::move(sceneName)), owner, std::move(done));
}

Ref<Operation<Handle<EngineObject>>> SpawnAsync(std::string prefabPath, SpawnOptions options, Owner owner,
                                                Operation<Handle<EngineObject>>::Callback done)
{
    if (prefabPath.empty())
        throw std::invalid_argument("prefabPath is null");
    // The watch lets the routine ask, after its waits, whether the owner is still there.
    return CoroutineRunner::Run(SpawnTask(std::move(prefabPath), std::move(options), owner.Watch()), owner,
                                std::move(done));
}

Ref<Operation<std::vector<std::string>>> DownloadDependencies(std::string assetPath, bool isScene)
{
    return CoroutineRunner::Run(DownloadDependenciesTask(std::move(assetPath), isScene));
}

bool ExistsBundleFile(std::string_view bundleName)
{
    const std::string name(bundleName);
    return DiskCache::Exists(ContentPaths::ToDeviceDataPath(AssetType::Bundle, name), Indexer::GetBundleSize(name));
}

std::string NormalizePath(std::string_view path, bool isScene)
{
    // Scenes are known by file name alone, while other assets keep their directories and get the
    // source prefix.
    return ContentPaths::WithoutExtension(isScene ? std::string(ContentPaths::FileNameOf(path))
                                                  : ContentPaths::WithSourcePrefix(path));
}

Ref<const AssetBundleCache> FindCache(const std::string& bundleName)
{
    // Looking does not count as a use, so neither the count nor the timer changes.
    return GetOrDefault(state.caches, ContentPaths::WithoutExtension(bundleName));
}

void ClearBundleCache()
{
    for (const auto& [name, cache] : state.caches) {
        // Brings the timer to the limit but leaves the removal to the task's next pass. A load
        // that takes the bundle before then resets the timer and keeps it.
        if (IsUnused(*cache))
            cache->RemoveTimer += RemovalSeconds;
    }
}

int UnloadUnusedAssets()
{
    // Closes unused bundles at once, whatever their timers say. The returned number covers
    // bundles, not templates.
    const auto closed = std::erase_if(state.caches, [](const auto& entry) { return IsUnused(*entry.second); });
    ReleaseTemplates([](const KeptTemplate&) { return true; });
    Resources::ForgetUnusedTextures();
    // Goes up with each call, even one that released nothing.
    ++state.unusedReleases;
    return static_cast<int>(closed);
}

int UnusedAssetReleases()
{
    return state.unusedReleases;
}

Holdings Held()
{
    Holdings held{.bundles = static_cast<int>(state.caches.size()),
                  .templates = static_cast<int>(state.templates.size())};
    for (const auto& [name, cache] : state.caches)
        held.assets += static_cast<int>(cache->loaded.size());
    return held;
}

void ForceClearBundleCacheImmediate(bool freeLoaded)
{
    // Empties the table regardless of use counts. Those who hold an entry keep its bundle, while
    // the next load opens the file anew.
    for (const auto& [name, cache] : std::exchange(state.caches, {}))
        LogInfo("Unload immediate:{}", name);
    if (!freeLoaded)
        return;
    // Unlike `ReleaseTemplates`, this destroys templates that are still in use as well.
    for (const auto& [key, kept] : std::exchange(state.templates, {}))
        Destroy(kept.Root());
}

} // namespace AssetBundleSpawner

} // namespace Orvel
