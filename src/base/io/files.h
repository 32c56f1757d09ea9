#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Failures throw `std::filesystem::filesystem_error`, which names the path. Bytes travel as `std::string`.

namespace Orvel {

enum class FileAccess { Everyone, OwnerOnly };

std::string ReadFile(const std::filesystem::path& path);

/// Nothing when there is no such file. Other failures still throw.
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& path);

/// Whenever the process or the machine stops, the path holds either all of its old content or all of the new. Like
/// `AppendToFile`, it makes any missing directories.
void ReplaceFile(const std::filesystem::path& path, std::string_view content, FileAccess access = FileAccess::Everyone);

void AppendToFile(const std::filesystem::path& path, std::string_view content,
                  FileAccess access = FileAccess::Everyone);

/// The path of a name from outside, such as an entry of a server's index, under `directory`. Nothing when the name is
/// empty or absolute, or has a ".." step, a backslash or a control character.
std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& directory, std::string_view name);

} // namespace Orvel
