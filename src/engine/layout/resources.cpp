#include "base/io/files.h"
#include "engine/layout/asset_source.h"
#include "engine/layout/markup.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"

#include <mutex>

namespace Orvel {
namespace {

/// Parsed layout files, by their full path. A markup is never changed once parsed, so this outlives the engine: a
/// client started again in the same process parses only the files whose text has changed since.
class ParsedFiles {
public:
    Ref<const Markup> Get(const std::filesystem::path& path, const std::string& shownPath)
    {
        std::string text = ReadFile(path);
        const std::lock_guard lock(mutex);
        Parsed& parsed = files[path];
        if (!parsed.root || parsed.text != text) {
            Ref<const Markup> root = New<Markup>(Markup::Parse(text, shownPath));
            parsed = {std::move(text), std::move(root)};
        }
        return parsed.root;
    }

private:
    struct Parsed {
        std::string text;
        Ref<const Markup> root;
    };

    std::mutex mutex;
    std::map<std::filesystem::path, Parsed> files;
};

ParsedFiles parsedFiles;

class DirectorySource final : public AssetSource {
public:
    DirectorySource() = default;

    explicit DirectorySource(std::filesystem::path root) : directory(std::move(root))
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
            if (entry.path().extension() != ".xml")
                continue;
            const std::string file = entry.path().lexically_relative(directory);
            const auto [other, isNew] = layouts.try_emplace(entry.path().stem(), LayoutFile{file});
            if (!isNew)
                throw LayoutError(fmt::format("{}: there is a layout of that name at {}", file, other->second.path));
        }
    }

    Ref<const Markup> FindLayout(std::string_view name) override
    {
        const auto found = layouts.find(name);
        if (found == layouts.end())
            return nullptr;
        LayoutFile& file = found->second;
        if (!file.root)
            file.root = parsedFiles.Get(directory / file.path, file.path);
        return file.root;
    }

    Ref<Texture> FindTexture(std::string_view path) override
    {
        WeakRef<Texture>& shared = textures[std::string(path)];
        if (Ref<Texture> texture = shared.Lock())
            return texture;

        for (const char* extension : {".png", ".jpg"}) {
            if (const auto bytes = FindFile(std::string(path) + extension)) {
                const auto texture = Texture::Decode(*bytes);
                if (texture)
                    texture->name = path;
                shared = texture;
                return texture;
            }
        }
        return nullptr;
    }

    std::optional<std::string> FindFile(std::string_view path) override
    {
        const auto file = FindFilePath(path);
        return file ? std::optional(ReadFile(*file)) : std::nullopt;
    }

    std::optional<std::filesystem::path> FindFilePath(std::string_view path) const
    {
        const auto file = directory.empty() ? std::nullopt : JoinInside(directory, path);
        // A name that the file system refuses, too long for it say, names no file of the content.
        std::error_code refused;
        return file && std::filesystem::is_regular_file(*file, refused) ? file : std::nullopt;
    }

    std::vector<std::string> LayoutNames() const
    {
        std::vector<std::string> names;
        for (const auto& [name, file] : layouts)
            names.push_back(name);
        return names;
    }

    int ForgetUnusedTextures()
    {
        return static_cast<int>(std::erase_if(textures, [](const auto& entry) { return !entry.second.Lock(); }));
    }

private:
    struct LayoutFile {
        std::string path;
        Ref<const Markup> root;
    };

    std::filesystem::path directory;
    std::map<std::string, LayoutFile, std::less<>> layouts;
    std::unordered_map<std::string, WeakRef<Texture>> textures;
};

DirectorySource builtIn;
const ShutdownHook resetResources([] { builtIn = {}; });

} // namespace

void Resources::SetDirectory(const std::filesystem::path& directory)
{
    builtIn = DirectorySource(directory);
}

AssetSource& Resources::Source()
{
    return builtIn;
}

int Resources::ForgetUnusedTextures()
{
    return builtIn.ForgetUnusedTextures();
}

std::optional<std::filesystem::path> Resources::FindFilePath(std::string_view path)
{
    return builtIn.FindFilePath(path);
}

std::vector<std::string> Resources::LayoutNames()
{
    return builtIn.LayoutNames();
}

} // namespace Orvel
