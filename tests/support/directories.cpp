#include "tests/support/directories.h"

#include <cerrno>
#include <cstdlib>

namespace Orvel {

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
    std::string pattern = std::filesystem::temp_directory_path() / "orvel-XXXXXX";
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
