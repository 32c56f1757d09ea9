#include "content/index/indexer.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/log.h"
#include "base/text/text.h"
#include "base/text/unsafe_string.h"
#include "content/index/configuration.h"
#include "content/index/content_index.h"
#include "content/index/disk_cache.h"
#include "core/objects/reflection_utils.h"
#include "engine/scene/engine.h"
#include "engine/services/workers.h"

namespace Orvel::Indexer {
namespace {

namespace fs = std::filesystem;

constexpr double RefusedVersionRetrySeconds = 1;

struct State {
    Ref<IIndexVersionResolver> resolver;
    std::string version;
    std::string baseUrl;
    /// Empty until one has been loaded.
    Ref<const ContentIndex> index;
    Ref<AsyncOperation> cleanerThread;
    bool isReady = false;
    bool isReadying = false;
};

State state;
const ShutdownHook resetIndexer([] { state = {}; });

/// Marks a `Ready` as under way, until it ends in whatever way.
struct Readying {
    Readying() { state.isReadying = true; }
    Readying(const Readying&) = delete;
    ~Readying() { state.isReadying = false; }
};

const ContentIndex& Index()
{
    static const ContentIndex none;
    return state.index ? *state.index : none;
}

const ContentIndex::Items& ItemsOf(bool isScene)
{
    return isScene ? Index().scenes : Index().assets;
}

const ContentIndex::Files& FilesOf(AssetType type)
{
    static const ContentIndex::Files none;
    const auto& table = type == AssetType::RawAsset ? Index().raws : Index().scrambles;
    return table ? *table : none;
}

/// The last index read, with the text that it was read from. An index never changes once read, so this outlives the
/// engine: a client started again in the same process on the same stored index reads none of it again, and an index of
/// any other text is read anew.
struct LastRead {
    std::string text;
    Ref<const ContentIndex> index;
};

LastRead lastRead;

/// Empty when the file is missing or unreadable.
Ref<const ContentIndex> LoadJson(const std::string& path)
{
    try {
        std::optional<std::string> text = ReadFileIfExists(path);
        if (!text)
            return nullptr;
        if (!lastRead.index || lastRead.text != *text) {
            Ref<const ContentIndex> index = New<ContentIndex>(ContentIndex::FromObject(JsonValue::Parse(*text)));
            lastRead = {std::move(*text), std::move(index)};
        }
        return lastRead.index;
    } catch (const std::runtime_error& error) {
        LogError("{} cant decode as json.\n{}", path, error.what());
        DiskCache::DeleteFile(path);
        return nullptr;
    }
}

void StartCleaner()
{
    if (state.cleanerThread && !state.cleanerThread->IsDone())
        return;
    state.cleanerThread = RunOnWorker([index = state.index, dataPath = DataPrefixPath()] {
        DiskCache::CleanTask(*index, Downloader::TempExtension(), dataPath);
    });
}

RoutineOf<Ref<const ContentIndex>> FetchIndex()
{
    const std::string current =
        fmt::format("{}/{}", DataPrefixPath(), AssetBundleWarehouse::Configuration::CurrentIndexFile);
    if (const auto stored = LoadJson(current); stored && stored->version == state.version)
        co_return stored;

    DiskCache::DeleteFile(current);
    const std::string fresh = IndexDataPath() + "/" + state.version;
    if (!DiskCache::Exists(fresh))
        co_await Download(ContentPaths::IndexPrefix() + state.version, AssetType::None);
    if (!DiskCache::Exists(fresh)) {
        LogWarning("downloaded json does not exist. path={0}", fresh);
        co_return nullptr;
    }

    std::error_code error;
    fs::rename(fresh, current, error);
    const Ref<const ContentIndex> index = error ? nullptr : LoadJson(current);
    if (!index)
        LogInfo("load failed");
    co_return index;
}

RoutineOf<bool> TryToReady()
{
    if (!state.resolver)
        state.resolver = ReflectionUtils::CreateInstance<IIndexVersionResolver>("IndexVersionResolver");
    const Ref<IIndexVersionResolver> resolver = state.resolver;
    if (!resolver)
        throw std::runtime_error("failed: create reolver");

    co_await resolver->Resolve();
    const std::optional<std::string> version = resolver->Version();
    if (!version) {
        LogInfo("resolve index version error. retrying...");
        co_return false;
    }
    if (*version == IIndexVersionResolver::Local)
        co_return true;
    if (!ContentPaths::IsPlainName(*version)) {
        LogError("The content version \"{}\" is not a plain file name", *version);
        co_await WaitRealSeconds(RefusedVersionRetrySeconds);
        co_return false;
    }

    state.version = *version;
    state.baseUrl = resolver->HostingURL();
    LogInfo("DLC Version:{}\n", state.version);
    const Ref<const ContentIndex> index = co_await FetchIndex();
    if (!index)
        co_return false;
    state.index = index;
    StartCleaner();
    co_return true;
}

/// The keys of a table that a path, or a path with a wildcard, stands for.
template <class Table>
std::vector<std::string> Filter(const std::string& path, const Table& table)
{
    if (!path.ends_with('*'))
        return table.ContainsKey(path) ? std::vector{path} : std::vector<std::string>();
    const std::string_view prefix(path.data(), path.size() - 1);
    std::vector<std::string> keys;
    for (const auto& [key, entry] : table) {
        if (key.starts_with(prefix))
            keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> BundlesOfMatching(const std::string& path, bool isScene)
{
    return SelectMany(Filter(path, ItemsOf(isScene)),
                      [&](const std::string& key) { return GetDependencies(key, isScene); });
}

int ListedSize(std::string_view path, bool isScene)
{
    if (!state.index)
        return -1;
    const std::vector<std::string> bundles = GetDependencies(path, isScene);
    return bundles.empty() ? 0 : GetOrDefault(Index().bundleSizes, bundles.front());
}

std::optional<FileEntry> EntryOf(AssetType type, const std::string& path)
{
    const FileEntry* entry = FilesOf(type).Find(path);
    return entry ? std::optional(*entry) : std::nullopt;
}

std::vector<FileEntry> EntriesOf(AssetType type, std::string_view prefix)
{
    // A voice asks for its banks each time it plays, so the index is walked in place and only what matches is copied.
    std::vector<FileEntry> entries;
    for (const auto& [path, entry] : FilesOf(type)) {
        if (UnsafeStringUtils::CustomStartsWith(entry.Path, prefix))
            entries.push_back(entry);
    }
    return entries;
}

Ref<DownloadInformation> Describe(AssetType type, const FileEntry& file, const std::string& referencePath)
{
    return New<DownloadInformation>(DownloadInformation{
        .OriginalPath = file.Path,
        .ReferencePath = referencePath,
        .LocalPath = ContentPaths::ToLocalPath(type, file.Name),
        .DownloadPath = ContentPaths::ToDownloadPath(type, file.Name),
        .DeviceDataPath = ContentPaths::ToDeviceDataPath(type, file.Name),
        .Type = type,
        .Size = file.OriginalSize,
    });
}

DownloadList DescribeBundles(const std::vector<std::string>& names, const std::string& referencePath)
{
    return Select(names, [&](const std::string& name) {
        return Describe(AssetType::Bundle, {name, name, GetBundleSize(name)}, referencePath);
    });
}

DownloadList DescribeFiles(AssetType type, const std::string& path, const std::string& referencePath)
{
    return Select(Filter(path, FilesOf(type)),
                  [&](const std::string& key) { return Describe(type, FilesOf(type).At(key), referencePath); });
}

DownloadList Missing(DownloadList list)
{
    UpdateDownloadInfoList(list);
    return list;
}

} // namespace

Routine Ready()
{
    co_await WaitWhile([] { return state.isReadying && !state.isReady; });
    if (state.isReady)
        co_return;

    const Readying readying;
    while (!co_await TryToReady())
        co_await NextFrame();
    state.isReady = true;
}

bool IsReady()
{
    return state.isReady;
}

void SetResolver(Ref<IIndexVersionResolver> resolver)
{
    state.resolver = std::move(resolver);
    state.isReady = false;
}

void ClearResolver()
{
    state.isReady = false;
    if (state.resolver)
        state.resolver->ResetStart();
}

const std::string& Version()
{
    return state.version;
}

const std::string& BaseURL()
{
    return state.baseUrl;
}

std::string Normalized(std::string_view path, bool isScene)
{
    return isScene ? ContentPaths::WithoutExtension(ContentPaths::FileNameOf(path))
                   : ContentPaths::WithoutSourcePrefix(path);
}

bool Contains(std::string_view path, bool isScene)
{
    return ItemsOf(isScene).ContainsKey(Normalized(path, isScene));
}

std::vector<std::string> GetDependencies(std::string_view path, bool isScene)
{
    const ContentIndex::Item* item = ItemsOf(isScene).Find(Normalized(path, isScene));
    if (!item || item->bundle < 0)
        return {};
    std::vector<std::string> names{Index().bundles[item->bundle]};
    for (const int number : item->dependencies)
        names.push_back(Index().bundles[number]);
    return names;
}

std::optional<std::string> GetAssetName(std::string_view path)
{
    return TryFirst(GetDependencies(path, false));
}

int GetBundleSize(const std::string& bundle)
{
    return std::max(GetOrDefault(Index().bundleSizes, bundle), 0);
}

int GetAssetSize(std::string_view path)
{
    return ListedSize(path, false);
}

int GetSceneSize(std::string_view path)
{
    return ListedSize(path, true);
}

std::vector<std::string> GetAllAssetNames()
{
    return Index().assets.Keys();
}

std::vector<std::string> GetScenes()
{
    return Index().scenes.Keys();
}

std::vector<std::string> GetAssets(std::string_view extension)
{
    return Where(GetAllAssetNames(),
                 [&](const std::string& path) { return Index().assets.At(path).extension == extension; });
}

std::optional<FileEntry> GetRawAssetEntry(const std::string& path)
{
    return EntryOf(AssetType::RawAsset, path);
}

std::optional<FileEntry> GetScrambledAssetEntry(const std::string& path)
{
    return EntryOf(AssetType::ScrambledAsset, path);
}

std::vector<FileEntry> GetRawAssetEntries(std::string_view prefix)
{
    return EntriesOf(AssetType::RawAsset, prefix);
}

std::vector<FileEntry> GetScrambledAssetEntries(std::string_view prefix)
{
    return EntriesOf(AssetType::ScrambledAsset, prefix);
}

DownloadList GetDownloadInfoList(const std::string& path, AssetType type)
{
    switch (type) {
    case AssetType::None: return {New<DownloadInformation>(DownloadInformation{path, path, path, path, path})};
    case AssetType::AssetInBundle:
    case AssetType::SceneInBundle:
        return Missing(DescribeBundles(Distinct(BundlesOfMatching(path, type == AssetType::SceneInBundle)), path));
    case AssetType::Bundle:
        if (ContainsText(path, "*"))
            throw std::invalid_argument(path + " contains *");
        if (!ContentPaths::IsPlainName(path))
            throw std::invalid_argument(path + " is not a plain file name");
        return state.index ? Missing(DescribeBundles({path}, path)) : DownloadList();
    case AssetType::RawAsset:
    case AssetType::ScrambledAsset: return Missing(DescribeFiles(type, path, path));
    }
    throw std::invalid_argument("invalid type");
}

DownloadList GetNotExistDownloadInfoList()
{
    const DownloadList all = Concat(DescribeBundles(Index().bundles, ""), DescribeFiles(AssetType::RawAsset, "*", ""),
                                    DescribeFiles(AssetType::ScrambledAsset, "*", ""));
    // Each type has a directory of its own, so the local path alone tells two entries apart.
    return Missing(Distinct(all, [](const Ref<DownloadInformation>& info) { return info->LocalPath; }));
}

std::vector<std::string> GetNotExistBundleNames()
{
    return Where(Index().bundles, [](const std::string& name) {
        return !DiskCache::Exists(ContentPaths::ToDeviceDataPath(AssetType::Bundle, name), GetBundleSize(name));
    });
}

void UpdateDownloadInfoList(DownloadList& list)
{
    std::erase_if(
        list, [](const Ref<DownloadInformation>& info) { return DiskCache::Exists(info->DeviceDataPath, info->Size); });
}

DownloadList GetBundleDownloadInformation(const std::string& path)
{
    return DescribeBundles(BundlesOfMatching(path, false), path);
}

Ref<Downloader> Download(const DownloadInformation& info)
{
    return Downloader::Create(state.baseUrl, info.LocalPath, info.DownloadPath, static_cast<int32_t>(info.Size),
                              info.Priority);
}

Ref<Downloader> Download(const std::string& path, AssetType type)
{
    return Downloader::Create(
        Select(GetDownloadInfoList(path, type), [](const Ref<DownloadInformation>& info) { return Download(*info); }));
}

Ref<Downloader> Download(const std::vector<std::string>& paths, AssetType type)
{
    return Downloader::Create(Select(Distinct(paths), [&](const std::string& path) { return Download(path, type); }));
}

void ClearDownloadCacheAll()
{
    for (const std::string& directory : {IndexDataPath(), AssetBundleDataPath(), RawsDataPath(), ScrambledDataPath()})
        DiskCache::DeleteDlcDirectory(directory);
}

void ClearDownloadFileCache(const std::string& targetFilePath)
{
    if (DiskCache::Exists(targetFilePath))
        fs::remove(targetFilePath);
}

void ClearDlcRawDirectory(std::string_view dlcRawUnderPath)
{
    const std::optional<fs::path> directory = JoinInside(RawsDataPath(), dlcRawUnderPath);
    if (!directory)
        throw std::invalid_argument(fmt::format("\"{}\" is not below the raw files", dlcRawUnderPath));
    DiskCache::DeleteDlcDirectory(*directory);
}

} // namespace Orvel::Indexer
