#pragma once

#include "content/download/downloader.h"
#include "content/index/content_paths.h"
#include "content/index/file_entry.h"

namespace Orvel {

/// Finds out which version of the content to use, and where it is served.
class IIndexVersionResolver {
public:
    /// The version that means only what is built into the application.
    static constexpr std::string_view Local = "local";

    virtual ~IIndexVersionResolver() = default;

    /// Nothing while it is unresolved.
    virtual std::optional<std::string> Version() const = 0;
    /// Ends with a slash.
    virtual std::string HostingURL() const = 0;
    virtual Routine Resolve() = 0;
    /// Has the next `Resolve` start over.
    virtual void ResetStart() = 0;
};

/// The index of the content, and the downloads that it calls for. Until one has been loaded every lookup finds nothing.
///
/// Where a path may stand for several files, one that ends in "*" stands for all that begin so. The device has a file
/// only when it has the size that the index lists: one cut short is missing, and fetched again.
namespace Indexer {

using ContentPaths::AssetBundleDataPath;
using ContentPaths::DataPrefixPath;
using ContentPaths::IndexDataPath;
using ContentPaths::RawsDataPath;
using ContentPaths::ScrambledDataPath;
using ContentPaths::TargetName;

/// Ends once the index of the resolved version is loaded, however many attempts that takes.
Routine Ready();
bool IsReady();

/// Without one, `Ready` makes the class of `REGISTER_TYPE(IIndexVersionResolver, IndexVersionResolver)`.
void SetResolver(Ref<IIndexVersionResolver> resolver);
/// The next `Ready` resolves the version anew. The tables stay until then.
void ClearResolver();

const std::string& Version();
const std::string& BaseURL();

/// The key under which the index lists an asset or a scene.
std::string Normalized(std::string_view path, bool isScene);
bool Contains(std::string_view path, bool isScene);
/// Bundle names, its own first.
std::vector<std::string> GetDependencies(std::string_view path, bool isScene);
/// The name of the bundle that holds the asset.
std::optional<std::string> GetAssetName(std::string_view path);

/// 0 when unknown.
int GetBundleSize(const std::string& bundle);
/// The size of its own bundle, as listed. -1 with no index, and 0 when unknown.
int GetAssetSize(std::string_view path);
int GetSceneSize(std::string_view path);

std::vector<std::string> GetAllAssetNames();
std::vector<std::string> GetScenes();
/// The paths of the assets with that extension, such as ".png".
std::vector<std::string> GetAssets(std::string_view extension);

std::optional<FileEntry> GetRawAssetEntry(const std::string& path);
std::optional<FileEntry> GetScrambledAssetEntry(const std::string& path);
/// Those whose path begins with the prefix, or is itself a beginning of the prefix.
std::vector<FileEntry> GetRawAssetEntries(std::string_view prefix);
std::vector<FileEntry> GetScrambledAssetEntries(std::string_view prefix);

/// What the path needs and the device lacks. Throws `std::invalid_argument` for a bundle's name with a wildcard.
DownloadList GetDownloadInfoList(const std::string& path, AssetType type);
/// All that the device lacks: bundles, then raw files, then enciphered ones.
DownloadList GetNotExistDownloadInfoList();
std::vector<std::string> GetNotExistBundleNames();
/// Removes the entries whose file has come meanwhile.
void UpdateDownloadInfoList(DownloadList& list);
/// The bundles of each matching asset in turn, whether the device has them or not.
DownloadList GetBundleDownloadInformation(const std::string& path);

Ref<Downloader> Download(const DownloadInformation& info);
/// These give one group over what the device lacks.
Ref<Downloader> Download(const std::string& path, AssetType type);
Ref<Downloader> Download(const std::vector<std::string>& paths, AssetType type);

/// Deletes all that was downloaded, but for the index in use. Throws when a directory cannot be emptied.
void ClearDownloadCacheAll();
void ClearDownloadFileCache(const std::string& targetFilePath);
/// Deletes a directory below that of the raw files.
void ClearDlcRawDirectory(std::string_view dlcRawUnderPath);

} // namespace Indexer

} // namespace Orvel
