#pragma once

#include "base/enum.h"
#include "base/ref.h"

namespace Orvel {

NAMED_ENUM(AssetType, None, AssetInBundle, SceneInBundle, Bundle, RawAsset, ScrambledAsset);

/// One file to fetch from the content server.
struct DownloadInformation {
    /// The name of a bundle, or the logical path of any other file.
    std::string OriginalPath;
    /// What the caller asked for: an asset's path, a path with a wildcard, or nothing.
    std::string ReferencePath;
    std::string LocalPath;
    /// Relative to the server.
    std::string DownloadPath;
    std::string DeviceDataPath;
    AssetType Type = AssetType::None;
    /// In bytes. 0 when unknown.
    int64_t Size = 0;
    int Priority = 0;

    /// Without its folder and extension.
    std::string FileName() const;

    /// What makes two entries the same download.
    std::pair<std::string, AssetType> Identity() const { return {LocalPath, Type}; }
    bool operator==(const DownloadInformation& other) const { return Identity() == other.Identity(); }
};

using DownloadList = std::vector<Ref<DownloadInformation>>;

/// There is at least one entry, and each was asked for by path and has its file on the device.
bool HasAsset(const DownloadList& entries);

} // namespace Orvel
