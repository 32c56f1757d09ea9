/*
 * Keeps each product as a file named by its key under one directory, with no state in memory
 * beyond that directory's path.
 */
#include "tools/content/product_cache.h"

#include "base/io/files.h"

namespace Orvel {

namespace fs = std::filesystem;

// Joining with an empty path ends the prefix in a separator, so that appending a key gives a path
// inside the directory.
ProductCache::ProductCache(const fs::path& directory) : prefix(directory / "") {}

fs::path ProductCache::UsualDirectory()
{
    // A variable that is set but empty counts as unset.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        return fs::path(cache) / "orvel/content";
    const char* home = std::getenv("HOME");
    return (home ? fs::path(home) / ".cache" : fs::temp_directory_path()) / "orvel/content";
}

bool ProductCache::Has(const std::string& key) const
{
    return fs::exists(prefix + key);
}

std::string ProductCache::Read(const std::string& key) const
{
    return ReadFile(prefix + key);
}

size_t ProductCache::SizeOf(const std::string& key) const
{
    return fs::file_size(prefix + key);
}

void ProductCache::Store(const std::string& key, std::string_view bytes) const
{
    ReplaceFile(prefix + key, bytes);
}

} // namespace Orvel
