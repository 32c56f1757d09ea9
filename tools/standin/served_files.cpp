#include "tools/standin/served_files.h"

namespace Orvel::StandIn {

std::optional<std::filesystem::path> FileInside(const std::filesystem::path& directory, std::string_view path)
{
    const std::filesystem::path relative = std::filesystem::path(path).relative_path();
    if (path.find('\0') != path.npos || std::find(relative.begin(), relative.end(), "..") != relative.end())
        return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(directory / relative, error))
        return std::nullopt;
    return directory / relative;
}

} // namespace Orvel::StandIn
