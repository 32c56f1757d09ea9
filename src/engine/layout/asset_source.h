#pragma once

#include "base/ref.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel {

class Texture;
struct Markup;

/// Where a layout finds the other layouts, the pictures and the files that it names.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// By the name of its file, with no folder and no extension. Empty when there is none; throws when it is malformed.
    virtual Ref<const Markup> FindLayout(std::string_view name) = 0;

    /// By its path, with no extension. Empty when there is none.
    virtual Ref<Texture> FindTexture(std::string_view path) = 0;

    /// By its whole path.
    virtual std::optional<std::string> FindFile(std::string_view path) = 0;
};

/// The content that ships with the client, and so is there before anything has been downloaded.
namespace Resources {

/// Forgets all that was read from the last one. It holds until the engine shuts down.
void SetDirectory(const std::filesystem::path& directory);

AssetSource& Source();

/// Where one of its files lies, for what is too large to be read whole. Nothing when there is no such file.
std::optional<std::filesystem::path> FindFilePath(std::string_view path);

/// The names of all its layouts.
std::vector<std::string> LayoutNames();

/// Forgets the pictures that nothing shows any longer; gives how many.
int ForgetUnusedTextures();

/// What the layout files kept parsed hold on the heap together, at most: the most recently asked for stay, the newest
/// whatever its size. The files that kept expansions read are kept with them whatever this holds, so this serves the
/// screens that were let go of and the data files: the launch's and a few screens' reach it.
constexpr size_t MaxParsedBytes = 1024 * 1024;

/// The layout files kept parsed, and what their texts and elements take on the heap.
struct ParsedHoldings {
    int files = 0;
    size_t bytes = 0;
};
ParsedHoldings ParsedHeld();

} // namespace Resources
} // namespace Orvel
