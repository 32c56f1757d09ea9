#pragma once

#include "content/index/file_entry.h"
#include "core/tasks/operation.h"
#include "engine/render/picture.h"

namespace Orvel {

class Texture;

/// The content that is used as plain files, by logical path: movies, sound banks, banners.
namespace RawAsset {

struct FileInfo {
    bool Exists = false;
    int64_t Size = 0;
    /// Empty when the index does not list the file.
    std::string DevicePath;
};

using TextOperation = Operation<std::optional<std::string>>;

/// The directory of the raw files on the device, with a slash.
std::string RawAssetsDlcBasePath();
/// These take a `FileEntry::Name`.
std::string ToDeviceDataPath(std::string_view name);
std::string ToLocalPath(std::string_view name);

/// The device path, which is empty when the file is not listed. Throws unless the index is ready.
std::string GetRealPath(const std::string& path);
FileInfo GetFileInfo(const std::string& path);
std::vector<FileEntry> GetFileEntries(std::string_view prefix);

/// Gives the device path, even if the download failed; and nothing when the file is not listed.
Ref<TextOperation> DownloadIfNeeded(std::string path, Owner owner = Forever, TextOperation::Callback done = {});
/// Both files of a sound bank, side by side.
Routine DownloadAcbAndAwbIfNeeded(std::string path);

/// These give nothing when the file cannot be had, which is logged. A picture comes no larger than `drawnAt` needs (see
/// `Picture::Decode`).
Ref<Operation<Ref<Texture>>> LoadTexture2DAsync(std::string path, PictureSize drawnAt = {}, Owner owner = Forever,
                                                Operation<Ref<Texture>>::Callback done = {});
Ref<TextOperation> LoadTextAsync(std::string path, Owner owner = Forever, TextOperation::Callback done = {});

/// Of all downloads together, from 0 to 1. It is 1 when there are none, and 0 while their lengths are unknown.
float Progress();

/// Deletes the files at these device paths.
void ClearRawFiles(const std::vector<std::string>& realPaths);

} // namespace RawAsset

} // namespace Orvel
