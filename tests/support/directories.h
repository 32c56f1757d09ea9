#pragma once

#include <filesystem>

namespace Orvel {

/// Where the running program was built. The sample content is in its "content" folder.
std::filesystem::path BuildDirectory();

/// The root of the source tree.
std::filesystem::path SourceDirectory();

/// Where tests leave pictures for people to look at: "build/screens".
std::filesystem::path ScreensDirectory();

/// A new empty directory, removed with all that it holds when this goes. It is in memory where there is room for it.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

private:
    std::filesystem::path path;
};

/// A folder for the stand-in to keep its players in, for a fixture that takes this as its first base: made before the
/// fixture's servers and removed after they end, as their day's thread and their last save write into it until then.
/// A folder removed under them loses a save that is on its way, and is made again by the next.
struct KeptStateFolder {
    const TemporaryDirectory folder;
};

} // namespace Orvel
