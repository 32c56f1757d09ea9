/*
 * Finds the regular file that a request's path names, its leading slash dropped before joining.
 */
#include "tools/standin/served_files.h"

#include "base/io/files.h"
#include "base/text/text.h"

namespace Orvel::StandIn {

std::optional<std::filesystem::path> FileInside(const std::filesystem::path& directory, std::string_view path)
{
    const std::optional<std::filesystem::path> file = JoinInside(directory, TrimStart(path, "/"));
    std::error_code error;
    // With the error code, a failed lookup counts as no file and does not throw.
    return file && std::filesystem::is_regular_file(*file, error) ? file : std::nullopt;
}

} // namespace Orvel::StandIn
