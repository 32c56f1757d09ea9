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

} // namespace Orvel
