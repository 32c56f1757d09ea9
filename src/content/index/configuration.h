#pragma once

#include <string_view>

/// The names that the content server, the device's cache and the content build agree on.
namespace Orvel::AssetBundleWarehouse::Configuration {

/// Begins the name of every asset inside a bundle.
inline constexpr std::string_view ResourcePath = "Assets/App/Resources";
inline constexpr std::string_view AssetBundleSourceName = "DlcAssets";
inline constexpr std::string_view ShelvesDirectory = "bundles";
inline constexpr std::string_view IndexDirectory = "indexes";
inline constexpr std::string_view RawsDirectory = "raws";
inline constexpr std::string_view ScramblesDirectory = "scrambles";
inline constexpr std::string_view CurrentIndexFile = "current";

namespace BundleTargets {
inline constexpr std::string_view iOS = "ios";
inline constexpr std::string_view Android = "android";
inline constexpr std::string_view Windows = "win";
inline constexpr std::string_view mac = "mac";
inline constexpr std::string_view Others = "others";
inline constexpr std::string_view Current = Android;
} // namespace BundleTargets

namespace BundleTargetLanguage {
inline constexpr std::string_view Japanese = "ja";
inline constexpr std::string_view English = "en";
inline constexpr std::string_view Default = Japanese;
inline constexpr std::string_view Current = Default;
} // namespace BundleTargetLanguage

namespace IndexKeys {
inline constexpr std::string_view Version = "version";
inline constexpr std::string_view Shelves = "shelves";
inline constexpr std::string_view Items = "items";
inline constexpr std::string_view Scenes = "scenes";
inline constexpr std::string_view ShelfSizes = "shelf_sizes";
inline constexpr std::string_view RawAssets = "raws";
inline constexpr std::string_view ScrambledAssets = "scrambles";
} // namespace IndexKeys

} // namespace Orvel::AssetBundleWarehouse::Configuration
