#include "tests/support/directories.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace Orvel {
namespace {

/// Where temporary directories are made: in memory where there is room, unless TMPDIR says otherwise. Each case's
/// data directory takes the boot's downloads, is flushed to disk at every stored setting and is removed again, and on
/// a disk that other programs keep busy each of those waits for it, a case for as long as a second.
std::filesystem::path TemporaryRoot()
{
    // A memory file system that a container keeps small would fill up with the cases that run at once.
    constexpr uint64_t NeededBytes = uint64_t{4} << 30;
    static const std::filesystem::path root = [] {
        const std::filesystem::path memory = "/dev/shm";
        struct statvfs space{};
        if (!getenv("TMPDIR") && statvfs(memory.c_str(), &space) == 0 &&
            uint64_t{space.f_bavail} * space.f_frsize >= NeededBytes && access(memory.c_str(), W_OK) == 0)
            return memory;
        return std::filesystem::temp_directory_path();
    }();
    return root;
}

} // namespace

std::filesystem::path BuildDirectory()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::filesystem::path SourceDirectory()
{
    return BuildDirectory().parent_path().parent_path();
}

std::filesystem::path ScreensDirectory()
{
    return BuildDirectory().parent_path() / "screens";
}

TemporaryDirectory::TemporaryDirectory()
{
    std::string pattern = TemporaryRoot() / "orvel-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    path = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace Orvel
