#pragma once

#include "content/bundles/asset_kinds.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace Orvel {

class AsyncOperation;
class MappedFile;

/// A bundle that has been read into memory. It never changes, so any thread may look at it.
class AssetBundle {
public:
    /// Throws `FormatError` when it is damaged.
    explicit AssetBundle(std::string bytes);
    /// The file mapped, not read, so that what a screen decodes from it leaves nothing in the heap. Throws
    /// `std::filesystem::filesystem_error` when it cannot be opened, as `ReadFile` does.
    explicit AssetBundle(const std::filesystem::path& file);
    AssetBundle(const AssetBundle&) = delete;
    ~AssetBundle();

    /// The name in this bundle of the asset at a path without extension.
    std::optional<std::string> SuggestAssetName(std::string_view sourcePath) const;

    /// By a name in this bundle.
    std::optional<std::string_view> Find(const std::string& assetName) const;
    std::optional<AssetFile> FindScene(std::string_view sceneName) const;

    /// Once an asset found here has been decoded, lets go of the memory that its bytes took, where the bundle is a
    /// mapped file: they are read from the file again if they are looked at again.
    void LetGoOf(std::string_view assetBytes) const;

private:
    void Index(std::string_view content);

    const std::string bytes;
    const std::unique_ptr<const MappedFile> mapped;
    /// By name. The names are copies, so that looking one up reads nothing of a mapped file.
    std::map<std::string, std::string_view, std::less<>> assets;
};

/// Its `UsingCount` keeps it in the spawner's table. Whoever holds the entry can use its bundle regardless.
struct AssetBundleCache {
    std::string Name;
    /// The opening of the file.
    Ref<AsyncOperation> Request;
    /// Empty until then, and when the file could not be opened.
    Ref<const AssetBundle> Bundle;
    int UsingCount = 1;
    /// For how many seconds it has been unused.
    float RemoveTimer = 0;
    bool RetainMemory = false;

    /// What has been loaded from it, by asset name and type, so that each asset is one object.
    std::map<std::string, std::shared_ptr<void>> loaded;
};

/// The bundles that stay open for good.
namespace RetainBundle {

/// Warns of a font bundle that is not among them.
bool IsRetain(std::string_view name);

} // namespace RetainBundle

} // namespace Orvel
