#include "content/bundles/bundled_source.h"

#include "base/text/text.h"
#include "engine/layout/markup.h"
#include "engine/render/texture.h"

namespace Orvel {

BundledSource::BundledSource(std::string_view layoutPath, Finder find, AssetSource& builtIn)
    : folder(layoutPath.substr(0, layoutPath.rfind('/') + 1)), find(std::move(find)), builtIn(builtIn)
{
}

Ref<const Markup> BundledSource::FindLayout(std::string_view name)
{
    const std::string path = fmt::format("{}{}.xml", ContainsText(name, "/") ? "" : folder, name);
    const auto [layout, isNew] = layouts.try_emplace(path);
    if (isNew) {
        const std::optional<std::string> text = find(path);
        layout->second = text ? New<Markup>(Markup::Parse(*text, path)) : builtIn.FindLayout(name);
    }
    return layout->second;
}

namespace {

/// The pictures that layouts in bundles show, by path and bytes, for as long as anything shows them: a template built
/// again while the copies of the last one live shares their pictures instead of decoding its own.
std::map<std::pair<std::string, size_t>, WeakRef<Texture>>& Shown()
{
    static std::map<std::pair<std::string, size_t>, WeakRef<Texture>> shown;
    return shown;
}

Ref<Texture> Decode(const std::string& path, const std::string& bytes)
{
    std::erase_if(Shown(), [](const auto& entry) { return !entry.second.Lock(); });
    WeakRef<Texture>& shown = Shown()[{path, std::hash<std::string>()(bytes)}];
    Ref<Texture> texture = shown.Lock();
    if (!texture)
        shown = texture = Texture::Decode(bytes);
    return texture;
}

} // namespace

Ref<Texture> BundledSource::FindTexture(std::string_view path)
{
    const auto [texture, isNew] = textures.try_emplace(std::string(path));
    if (isNew) {
        std::optional<std::string> bytes = find(texture->first + ".png");
        if (!bytes)
            bytes = find(texture->first + ".jpg");
        texture->second = bytes ? Decode(texture->first, *bytes) : builtIn.FindTexture(path);
    }
    return texture->second;
}

std::optional<std::string> BundledSource::FindFile(std::string_view path)
{
    const std::optional<std::string> bytes = find(std::string(path));
    return bytes ? bytes : builtIn.FindFile(path);
}

} // namespace Orvel
