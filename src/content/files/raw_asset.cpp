#include "content/files/raw_asset.h"

#include "base/io/files.h"
#include "base/log.h"
#include "content/index/disk_cache.h"
#include "content/index/indexer.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/render/texture.h"
#include "engine/services/workers.h"

namespace Orvel::RawAsset {
namespace {

using OptionalText = std::optional<std::string>;

RoutineOf<OptionalText> Task(std::string path)
{
    co_await Indexer::Ready();
    const FileInfo file = GetFileInfo(path);
    if (file.DevicePath.empty()) {
        LogError("RawAsset does NOT exist. path={}", path);
        co_return std::nullopt;
    }
    if (!file.Exists)
        co_await Indexer::Download(path, AssetType::RawAsset);
    co_return file.DevicePath;
}

RoutineOf<OptionalText> FetchToLoad(std::string path)
{
    const OptionalText file = co_await Task(path);
    if (!file)
        LogWarning("file:{0} is NOT in RawAssets Index.", path);
    co_return file;
}

Ref<Texture> ReadTexture(const std::string& path, const std::string& file, PictureSize drawnAt)
{
    try {
        if (Ref<Texture> texture = Texture::Decode(ReadFile(file), {.hasMipmaps = false, .drawnAt = drawnAt}))
            return texture;
        throw std::runtime_error("It is not a picture");
    } catch (const std::runtime_error& error) {
        LogWarning("file:{0} error:{1}", path, error.what());
        return nullptr;
    }
}

RoutineOf<Ref<Texture>> LoadTextureTask(std::string path, PictureSize drawnAt)
{
    const auto texture = New<Ref<Texture>>();
    // A file of the listed size whose bytes are damaged is no picture: it is deleted and fetched again, once.
    for (int attempt = 0; attempt < 2 && !*texture; ++attempt) {
        const OptionalText file = co_await FetchToLoad(path);
        if (!file)
            co_return nullptr;
        co_await RunOnWorker([texture, path, file, drawnAt] { *texture = ReadTexture(path, *file, drawnAt); });
        if (!*texture && DiskCache::Exists(*file))
            DiskCache::DeleteFile(*file);
    }
    co_return *texture;
}

RoutineOf<OptionalText> LoadTextTask(std::string path)
{
    const OptionalText file = co_await FetchToLoad(path);
    if (!file)
        co_return std::nullopt;
    const OptionalText text = ReadFileIfExists(*file);
    if (!text)
        LogError("file not exists:{}", *file);
    co_return text;
}

} // namespace

std::string RawAssetsDlcBasePath()
{
    return ContentPaths::RawsDataPath() + "/";
}

std::string ToDeviceDataPath(std::string_view name)
{
    return ContentPaths::ToDeviceDataPath(AssetType::RawAsset, name);
}

std::string ToLocalPath(std::string_view name)
{
    return ContentPaths::ToLocalPath(AssetType::RawAsset, name);
}

std::string GetRealPath(const std::string& path)
{
    if (!Indexer::IsReady())
        throw std::runtime_error("Indexer is NOT readied.");
    return GetFileInfo(path).DevicePath;
}

FileInfo GetFileInfo(const std::string& path)
{
    const std::optional<FileEntry> entry = Indexer::GetRawAssetEntry(path);
    if (!entry)
        return {};
    const std::string file = ToDeviceDataPath(entry->Name);
    return {DiskCache::Exists(file, entry->OriginalSize), entry->OriginalSize, file};
}

std::vector<FileEntry> GetFileEntries(std::string_view prefix)
{
    return Indexer::GetRawAssetEntries(prefix);
}

Ref<TextOperation> DownloadIfNeeded(std::string path, Owner owner, TextOperation::Callback done)
{
    return CoroutineRunner::Run(Task(std::move(path)), owner, std::move(done));
}

Routine DownloadAcbAndAwbIfNeeded(std::string path)
{
    const Ref<TextOperation> cueSheet = DownloadIfNeeded(path + ".acb");
    const Ref<TextOperation> waveBank = DownloadIfNeeded(path + ".awb");
    co_await cueSheet;
    co_await waveBank;
}

Ref<Operation<Ref<Texture>>> LoadTexture2DAsync(std::string path, PictureSize drawnAt, Owner owner,
                                                Operation<Ref<Texture>>::Callback done)
{
    return CoroutineRunner::Run(LoadTextureTask(std::move(path), drawnAt), owner, std::move(done));
}

Ref<TextOperation> LoadTextAsync(std::string path, Owner owner, TextOperation::Callback done)
{
    return CoroutineRunner::Run(LoadTextTask(std::move(path)), owner, std::move(done));
}

float Progress()
{
    if (!Downloader::IsRunning())
        return 1;
    int64_t written = 0;
    int64_t length = 0;
    for (const auto& [path, download] : Downloader::All()) {
        written += download->Progress;
        length += download->FileLength;
    }
    return length == 0 ? 0 : static_cast<float>(written) / static_cast<float>(length);
}

void ClearRawFiles(const std::vector<std::string>& realPaths)
{
    for (const std::string& path : realPaths) {
        std::error_code error;
        if (DiskCache::Exists(path) && !std::filesystem::remove(path, error))
            LogWarning("File.Delete.Failed. {}", path);
    }
}

} // namespace Orvel::RawAsset
