#pragma once

#include "engine/layout/asset_source.h"

#include <functional>
#include <map>

namespace Orvel {

/// What a layout in a bundle can name. Pictures and files go by their asset paths, and so do other layouts unless they
/// lie in its own folder. What the bundles lack is looked for in the built-in resources.
class BundledSource final : public AssetSource {
public:
    /// Gives the bytes of the asset at a path with its extension.
    using Finder = std::function<std::optional<std::string>(const std::string& path)>;

    BundledSource(std::string_view layoutPath, Finder find, AssetSource& builtIn = Resources::Source());

    Ref<const Markup> FindLayout(std::string_view name) override;
    Ref<Texture> FindTexture(std::string_view path) override;
    std::optional<std::string> FindFile(std::string_view path) override;

private:
    std::string folder;
    Finder find;
    AssetSource& builtIn;
    std::map<std::string, Ref<const Markup>> layouts;
    std::map<std::string, Ref<Texture>> textures;
};

} // namespace Orvel
