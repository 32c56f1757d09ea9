#include "base/io/files.h"
#include "base/text/heap_bytes.h"
#include "engine/layout/asset_source.h"
#include "engine/layout/markup.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace Orvel {
namespace {

/// Parsed layout files, by their full path. A markup is never changed once parsed, so this outlives the engine: a
/// client started again in the same process parses only the files whose text has changed since.
///
/// A long session opens most of the game's screens, and so reads most of its files: only the most recently asked for
/// are kept, up to `Resources::MaxParsedBytes`, the newest whatever its size. A markup that something else still holds
/// (a kept expansion, a screen's source) lives on with it, and is found again while it does.
class ParsedFiles {
public:
    Ref<const Markup> Get(const std::filesystem::path& path, const std::string& shownPath)
    {
        std::string text = ReadFile(path);
        const std::lock_guard lock(mutex);
        Parsed& parsed = files[path];
        if (!parsed.root || parsed.text != text) {
            Ref<const Markup> root = New<Markup>(Markup::Parse(text, shownPath));
            bytes -= parsed.bytes;
            parsed = {std::move(text), std::move(root)};
            parsed.bytes = HeapBytes(parsed.text) + sizeof(Markup) + parsed.root->HeapBytes();
            bytes += parsed.bytes;
        }
        parsed.lastUse = ++uses;
        Ref<const Markup> root = parsed.root;
        ForgetLeastRecent();
        return root;
    }

    Resources::ParsedHoldings Held()
    {
        const std::lock_guard lock(mutex);
        return {.files = static_cast<int>(files.size()), .bytes = bytes};
    }

private:
    struct Parsed {
        std::string text;
        Ref<const Markup> root;
        uint64_t lastUse = 0;
        size_t bytes = 0;
    };

    void ForgetLeastRecent()
    {
        while (bytes > Resources::MaxParsedBytes && files.size() > 1) {
            const auto oldest =
                std::ranges::min_element(files, {}, [](const auto& entry) { return entry.second.lastUse; });
            bytes -= oldest->second.bytes;
            files.erase(oldest);
        }
    }

    std::mutex mutex;
    std::map<std::filesystem::path, Parsed> files;
    size_t bytes = 0;
    uint64_t uses = 0;
};

ParsedFiles parsedFiles;

/// The paths of a directory's layouts by their names, as a walk of the whole tree found them.
using LayoutPaths = std::map<std::string, std::string, std::less<>>;

/// The last walk of a directory, which a client started again in the same process takes instead of walking it again
/// while no folder in it has changed: a file that is added, removed or renamed changes the time of its folder, and a
/// folder that is added or removed that of the folder above it. A file's own changes are the parsed files' to see. A
/// folder that changed just before the walk may change again within the same tick of the file system's clock, so such
/// a walk is not kept.
class KeptWalk {
public:
    std::shared_ptr<const LayoutPaths> Walk(const std::filesystem::path& directory)
    {
        if (kept && kept->directory == directory && IsUnchanged(*kept))
            return kept->layouts;

        using Clock = std::filesystem::file_time_type::clock;
        const auto start = Clock::now();
        Walked walk{directory, {{directory, std::filesystem::last_write_time(directory)}}, nullptr};
        auto layouts = std::make_shared<LayoutPaths>();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
            if (entry.is_directory()) {
                walk.folders.emplace_back(entry.path(), entry.last_write_time());
                continue;
            }
            if (entry.path().extension() != ".xml")
                continue;
            std::string file = entry.path().lexically_relative(directory);
            const auto [other, isNew] = layouts->try_emplace(entry.path().stem(), file);
            if (!isNew)
                throw LayoutError(fmt::format("{}: there is a layout of that name at {}", file, other->second));
        }
        walk.layouts = std::move(layouts);

        const bool isSettled = std::ranges::all_of(
            walk.folders, [&](const auto& folder) { return folder.second < start - RacyChangeSeconds; });
        kept = isSettled ? std::optional(walk) : std::nullopt;
        return walk.layouts;
    }

private:
    /// More than a tick of any file system's clock.
    static constexpr std::chrono::seconds RacyChangeSeconds{1};

    struct Walked {
        std::filesystem::path directory;
        std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>> folders;
        std::shared_ptr<const LayoutPaths> layouts;
    };

    static bool IsUnchanged(const Walked& walk)
    {
        return std::ranges::all_of(walk.folders, [](const auto& folder) {
            std::error_code gone;
            return std::filesystem::last_write_time(folder.first, gone) == folder.second && !gone;
        });
    }

    std::optional<Walked> kept;
};

KeptWalk keptWalk;

class DirectorySource final : public AssetSource {
public:
    DirectorySource() = default;

    explicit DirectorySource(std::filesystem::path root) : directory(std::move(root)), layouts(keptWalk.Walk(directory))
    {
    }

    Ref<const Markup> FindLayout(std::string_view name) override
    {
        const auto found = layouts->find(name);
        if (found == layouts->end())
            return nullptr;
        WeakRef<const Markup>& shared = roots[found->first];
        if (Ref<const Markup> root = shared.Lock())
            return root;
        Ref<const Markup> root = parsedFiles.Get(directory / found->second, found->second);
        shared = root;
        return root;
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
        for (const auto& [name, file] : *layouts)
            names.push_back(name);
        return names;
    }

    int ForgetUnusedTextures()
    {
        return static_cast<int>(std::erase_if(textures, [](const auto& entry) { return !entry.second.Lock(); }));
    }

private:
    std::filesystem::path directory;
    std::shared_ptr<const LayoutPaths> layouts = std::make_shared<LayoutPaths>();
    /// Those of the layouts that have been asked for, for as long as the parsed files or anything else keeps them.
    std::map<std::string_view, WeakRef<const Markup>> roots;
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

Resources::ParsedHoldings Resources::ParsedHeld()
{
    return parsedFiles.Held();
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
