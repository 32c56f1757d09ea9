#pragma once

#include "content/download/download_information.h"

/// Where content lies on the server and on the device. A local path is a device path without the data directory.
namespace Orvel::ContentPaths {

/// The platform and the language: "android-ja".
std::string TargetName();

/// Relative to the server, and to the data directory. The prefixes end with a slash.
std::string BaseDirectory();
std::string IndexPrefix();
std::string BundlePrefix();
std::string RawAssetPrefix();
std::string ScrambledAssetPrefix();

/// The data directory, and a slash.
std::string DataRootPrefix();
std::string DataPrefixPath();
std::string IndexDataPath();
std::string AssetBundleDataPath();
std::string RawsDataPath();
std::string ScrambledDataPath();

/// These take the file name of a `Bundle`, a `RawAsset` or a `ScrambledAsset`. The server keeps each kind in one
/// directory; on the device, a bundle or a raw file "a_b_c" goes into "a/b".
std::string ToDownloadPath(AssetType type, std::string_view name);
std::string ToLocalPath(AssetType type, std::string_view name);
/// Makes the two directories of a split name.
std::string ToDeviceDataPath(AssetType type, std::string_view name);

/// Whether a name from outside, and the directories that it splits into, stay where they are put.
bool IsPlainName(std::string_view name);

/// Adds and removes the leading "DlcAssets/" of an asset's path.
std::string WithSourcePrefix(std::string_view path);
std::string WithoutSourcePrefix(std::string_view path);

/// What an asset is called inside its bundle.
std::string NameInBundle(std::string_view assetPath);

std::string WithoutExtension(std::string_view path);
/// With its dot. Empty when there is none.
std::string_view ExtensionOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);

} // namespace Orvel::ContentPaths
