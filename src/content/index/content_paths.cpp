#include "content/index/content_paths.h"

#include "base/text/text.h"
#include "content/index/configuration.h"
#include "engine/services/application.h"

namespace Orvel::ContentPaths {
namespace {

namespace Names = AssetBundleWarehouse::Configuration;

std::string SourcePrefix()
{
    return fmt::format("{}/", Names::AssetBundleSourceName);
}

std::string Prefix(std::string_view directory)
{
    return fmt::format("{}/{}/", BaseDirectory(), directory);
}

std::string DataPath(std::string_view directory)
{
    return fmt::format("{}/{}", DataPrefixPath(), directory);
}

std::string PrefixOf(AssetType type)
{
    switch (type) {
    case AssetType::Bundle: return BundlePrefix();
    case AssetType::RawAsset: return RawAssetPrefix();
    case AssetType::ScrambledAsset: return ScrambledAssetPrefix();
    default: throw std::invalid_argument("invalid type");
    }
}

/// "a/b/" for "a_b_c", and nothing for a name of fewer parts.
std::string NestedDirectories(std::string_view name)
{
    const size_t first = name.find('_');
    const size_t second = first == std::string_view::npos ? first : name.find('_', first + 1);
    if (second == std::string_view::npos)
        return {};
    return fmt::format("{}/{}/", name.substr(0, first), name.substr(first + 1, second - first - 1));
}

} // namespace

std::string TargetName()
{
    return fmt::format("{}-{}", Names::BundleTargets::Current, Names::BundleTargetLanguage::Current);
}

std::string BaseDirectory()
{
    return SourcePrefix() + TargetName();
}

std::string IndexPrefix()
{
    return Prefix(Names::IndexDirectory);
}

std::string BundlePrefix()
{
    return Prefix(Names::ShelvesDirectory);
}

std::string RawAssetPrefix()
{
    return Prefix(Names::RawsDirectory);
}

std::string ScrambledAssetPrefix()
{
    return Prefix(Names::ScramblesDirectory);
}

std::string DataRootPrefix()
{
    return Application::DataDirectory().string() + "/";
}

std::string DataPrefixPath()
{
    return DataRootPrefix() + BaseDirectory();
}

std::string IndexDataPath()
{
    return DataPath(Names::IndexDirectory);
}

std::string AssetBundleDataPath()
{
    return DataPath(Names::ShelvesDirectory);
}

std::string RawsDataPath()
{
    return DataPath(Names::RawsDirectory);
}

std::string ScrambledDataPath()
{
    return DataPath(Names::ScramblesDirectory);
}

std::string ToDownloadPath(AssetType type, std::string_view name)
{
    return PrefixOf(type).append(name);
}

std::string ToLocalPath(AssetType type, std::string_view name)
{
    return PrefixOf(type).append(type == AssetType::ScrambledAsset ? "" : NestedDirectories(name)).append(name);
}

std::string ToDeviceDataPath(AssetType type, std::string_view name)
{
    std::string path = DataRootPrefix() + ToLocalPath(type, name);
    if (type != AssetType::ScrambledAsset && !NestedDirectories(name).empty()) {
        std::error_code ignored; // The download that needs them reports it.
        std::filesystem::create_directories(path.substr(0, path.size() - name.size()), ignored);
    }
    return path;
}

bool IsPlainName(std::string_view name)
{
    const auto isForbidden = [](unsigned char c) { return c == '/' || c == '\\' || std::iscntrl(c); };
    const std::string steps = fmt::format("/{}{}/", NestedDirectories(name), name);
    return !name.empty() && std::none_of(name.begin(), name.end(), isForbidden) && !ContainsText(steps, "/../") &&
           !ContainsText(steps, "/./");
}

std::string WithSourcePrefix(std::string_view path)
{
    return SourcePrefix() + WithoutSourcePrefix(path);
}

std::string WithoutSourcePrefix(std::string_view path)
{
    const std::string prefix = SourcePrefix();
    return std::string(path.starts_with(prefix) ? path.substr(prefix.size()) : path);
}

std::string NameInBundle(std::string_view assetPath)
{
    return ToLower(fmt::format("{}/{}", Names::ResourcePath, WithSourcePrefix(assetPath)));
}

std::string WithoutExtension(std::string_view path)
{
    return std::string(path.substr(0, path.size() - ExtensionOf(path).size()));
}

std::string_view ExtensionOf(std::string_view path)
{
    const std::string_view name = FileNameOf(path);
    return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view FileNameOf(std::string_view path)
{
    return path.substr(path.rfind('/') + 1);
}

} // namespace Orvel::ContentPaths
