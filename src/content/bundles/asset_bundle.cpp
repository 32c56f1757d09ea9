/*
 * Indexes the files inside a bundle by name and hands out views of their bytes, whether the bundle
 * is held in a string or mapped from disk. Both constructors fill the same map, which the lookups
 * then search without copying any content. The views stay valid no longer than the bundle itself.
 */
#include "content/bundles/asset_bundle.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/log.h"
#include "base/text/text.h"
#include "content/bundles/bundle_format.h"
#include "content/index/content_paths.h"

namespace Orvel {
namespace {

constexpr std::array<std::string_view, 5> RetainMemoryBundleNames{
    "fonts_fonts_fot-kafutechnostd", "fonts_fonts_fot-skippron", "fonts_fonts_futuraptlight", "fonts_fonts_perpetua",
    "fonts_fonts_titlefuturaptbooksdf"};

} // namespace

AssetBundle::AssetBundle(std::string content) : bytes(std::move(content))
{
    // The views must point into the member, which lives as long as the index, and not into the
    // parameter, which has been moved from.
    Index(bytes);
}

AssetBundle::AssetBundle(const std::filesystem::path& file) : mapped(std::make_unique<const MappedFile>(file))
{
    Index(mapped->Bytes());
    // The index read a name and a length before each file, which touched a page of each: they are read from the file
    // again when a screen decodes that file, and no lookup needs them, as the names are the index's own.
    mapped->LetGo(mapped->Bytes());
}

// Defined here because `MappedFile` is merely declared in the header, and destroying the pointer
// needs the whole type.
AssetBundle::~AssetBundle() = default;

void AssetBundle::Index(std::string_view content)
{
    // If a name occurs twice, `emplace` keeps the first.
    for (const BundleFormat::File& file : BundleFormat::Read(content))
        assets.emplace(std::string(file.name), file.bytes);
}

void AssetBundle::LetGoOf(std::string_view assetBytes) const
{
    if (mapped)
        mapped->LetGo(assetBytes);
}

std::optional<std::string> AssetBundle::SuggestAssetName(std::string_view sourcePath) const
{
    const std::string stem = ContentPaths::NameInBundle(sourcePath);
    // The map is sorted, so names that begin with the stem stand together. The first need not be
    // the right one: for "ui/icon", "ui/icon-big.png" sorts before "ui/icon.png", hence the exact
    // comparison inside.
    for (auto asset = assets.lower_bound(stem); asset != assets.end() && asset->first.starts_with(stem); ++asset) {
        if (ContentPaths::WithoutExtension(asset->first) == stem)
            return std::string(asset->first);
    }
    return std::nullopt;
}

std::optional<std::string_view> AssetBundle::Find(const std::string& assetName) const
{
    const auto found = assets.find(assetName);
    return found == assets.end() ? std::nullopt : std::optional(found->second);
}

std::optional<AssetFile> AssetBundle::FindScene(std::string_view sceneName) const
{
    // The slash makes the whole file name count: "battle" does not find "prebattle.scene".
    const std::string ending = fmt::format("/{}.scene", ToLower(sceneName));
    const std::string prefix = ContentPaths::NameInBundle("");
    for (const auto& [name, content] : assets) {
        if (name.starts_with(prefix) && name.ends_with(ending))
            return AssetFile{ContentPaths::WithoutExtension(name.substr(prefix.size())), ".scene", content};
    }
    return std::nullopt;
}

bool RetainBundle::IsRetain(std::string_view name)
{
    // A listed name may be just a part of the bundle's name.
    if (Any(RetainMemoryBundleNames, [&](std::string_view retained) { return ContainsText(name, retained); }))
        return true;
    if (name.starts_with("fonts_"))
        LogWarning("{} is a font bundle but RetainMemoryBundleNames does not name it", name);
    return false;
}

} // namespace Orvel
