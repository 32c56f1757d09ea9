#include "content/index/disk_cache.h"

#include "base/log.h"
#include "content/index/configuration.h"
#include "content/index/content_index.h"

#include <sys/stat.h>
#include <unistd.h>

namespace Orvel::DiskCache {
namespace {

namespace fs = std::filesystem;
namespace Names = AssetBundleWarehouse::Configuration;

using FileSet = std::unordered_set<std::string>;

/// Empty for a directory that is not there, or no longer.
std::vector<fs::directory_entry> EntriesOf(const fs::path& directory)
{
    std::error_code error;
    return {fs::directory_iterator(directory, error), fs::directory_iterator()};
}

bool IsDirectory(const fs::directory_entry& entry)
{
    std::error_code error;
    return entry.is_directory(error) && !entry.is_symlink(error);
}

void CleanDirectoryTask(const std::string& exceptExtension, const fs::path& directory, const FileSet& fileSet)
{
    for (const fs::directory_entry& entry : EntriesOf(directory)) {
        const fs::path& path = entry.path();
        if (IsDirectory(entry))
            CleanDirectoryTask(exceptExtension, path, fileSet);
        else if (path.extension() != exceptExtension && !fileSet.contains(path.filename()))
            DeleteFile(path);
    }
}

FileSet NamesOf(const ContentIndex::Files& files)
{
    FileSet names;
    for (const auto& [path, entry] : files)
        names.insert(entry.Name);
    return names;
}

} // namespace

bool Exists(const std::string& path)
{
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool Exists(const std::string& path, int64_t listedSize)
{
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
           (listedSize < 1 || status.st_size == listedSize);
}

void DeleteFile(const std::string& path)
{
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
        LogWarning("File.Delete.Failed.\n{}", path);
}

void DeleteDlcDirectory(const fs::path& targetDirectory)
{
    const std::vector<fs::directory_entry> entries = EntriesOf(targetDirectory);
    for (const fs::directory_entry& entry : entries) {
        if (!IsDirectory(entry))
            DeleteFile(entry.path());
    }
    for (const fs::directory_entry& entry : entries) {
        if (IsDirectory(entry))
            DeleteDlcDirectory(entry.path());
    }
    if (fs::is_directory(targetDirectory))
        fs::remove(targetDirectory);
}

void CleanTask(const ContentIndex& index, const std::string& exceptExtension, const fs::path& dataPath)
{
    CleanDirectoryTask(exceptExtension, dataPath / Names::IndexDirectory, {});
    CleanDirectoryTask(exceptExtension, dataPath / Names::ShelvesDirectory,
                       {index.bundles.begin(), index.bundles.end()});
    if (index.raws)
        CleanDirectoryTask(exceptExtension, dataPath / Names::RawsDirectory, NamesOf(*index.raws));
    if (index.scrambles)
        CleanDirectoryTask(exceptExtension, dataPath / Names::ScramblesDirectory, NamesOf(*index.scrambles));
}

} // namespace Orvel::DiskCache
