#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Orvel {

struct ContentIndex;

/// The upkeep of the downloaded files. Any thread may call it.
namespace DiskCache {

/// Whether there is a file, and not a directory, at the path.
bool Exists(const std::string& path);
/// Whether there is a file at the path of the size that the index lists for it. A size below 1 is one that the index
/// does not know, which a file of any size has: a file cut short, or one that was never written through, is missing.
bool Exists(const std::string& path, int64_t listedSize);

/// Deletes the file if there is one. A failure is logged as a warning.
void DeleteFile(const std::string& path);

/// Deletes what it can. Throws when something is left.
void DeleteDlcDirectory(const std::filesystem::path& targetDirectory);

/// Deletes the files under `dataPath` that the index does not list, but for those that end in `exceptExtension`.
void CleanTask(const ContentIndex& index, const std::string& exceptExtension, const std::filesystem::path& dataPath);

} // namespace DiskCache

} // namespace Orvel
