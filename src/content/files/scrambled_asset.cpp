#include "content/files/scrambled_asset.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "content/index/disk_cache.h"
#include "content/index/indexer.h"
#include "core/settings/cryption.h"
#include "core/tasks/coroutine_runner.h"

namespace Orvel::ScrambledAsset {
namespace {

FileEntry EntryOf(const std::string& path)
{
    if (!ExistsEntry(path))
        throw std::runtime_error("ScrambledAsset does NOT exist. path=" + path);
    return *Indexer::GetScrambledAssetEntry(path);
}

std::string DevicePath(const FileEntry& entry)
{
    return ContentPaths::ToDeviceDataPath(AssetType::ScrambledAsset, entry.Name);
}

/// Listed, and whole on the device.
bool IsOnDevice(const FileEntry& entry)
{
    return DiskCache::Exists(DevicePath(entry), entry.OriginalSize);
}

RoutineOf<bool> DownloadAllTask(std::string prefix)
{
    co_await Indexer::Ready();
    const Ref<Downloader> group = Indexer::Download(Select(Indexer::GetScrambledAssetEntries(prefix), &FileEntry::Path),
                                                    AssetType::ScrambledAsset);
    co_await group;
    co_return group->IsDone;
}

} // namespace

bool ExistsEntry(const std::string& path)
{
    if (!Indexer::IsReady())
        throw std::runtime_error("Indexer is NOT ready.");
    return Indexer::GetScrambledAssetEntry(path).has_value();
}

bool ExistsFile(const std::string& path)
{
    return ExistsEntry(path) && IsOnDevice(*Indexer::GetScrambledAssetEntry(path));
}

std::string ReadBytesWithResolvePath(const std::string& path)
{
    const FileEntry entry = EntryOf(path);
    if (!IsOnDevice(entry))
        throw std::runtime_error("ScrambledAsset did NOT download. path=" + path);
    return Cryption().Decrypt(ReadFile(DevicePath(entry)));
}

void DeleteFile(const std::string& path)
{
    if (const std::optional<FileEntry> entry = Indexer::GetScrambledAssetEntry(path))
        DiskCache::DeleteFile(DevicePath(*entry));
}

Routine DownloadTask(std::string path, Callback onLoad)
{
    co_await Indexer::Ready();
    const std::string file = DevicePath(EntryOf(path));
    co_await Indexer::Download(path, AssetType::ScrambledAsset);
    if (onLoad)
        onLoad(file);
}

RoutineHandle DownloadAsync(std::string path)
{
    return CoroutineRunner::Run(DownloadTask(std::move(path)));
}

RoutineHandle ReadBytesAsync(std::string path, Owner owner, Callback onLoad)
{
    const auto decipher = [onLoad = std::move(onLoad)](const std::string& file) {
        onLoad(Cryption().Decrypt(ReadFile(file)));
    };
    return CoroutineRunner::Run(DownloadTask(std::move(path), owner.Guard(decipher)));
}

Ref<Operation<bool>> DownloadAll(std::string prefix, Owner owner, std::function<void()> done)
{
    return CoroutineRunner::Run<bool>(DownloadAllTask(std::move(prefix)), owner, [done = std::move(done)](bool) {
        if (done)
            done();
    });
}

} // namespace Orvel::ScrambledAsset
