#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Orvel::StandIn {

/// The file that a request's path names under `directory`. Absent when there is none, or when the path leads outside.
std::optional<std::filesystem::path> FileInside(const std::filesystem::path& directory, std::string_view path);

} // namespace Orvel::StandIn
