#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Orvel {

/// What a build has made, by path: each one's key in the cache.
using Products = std::map<std::string, std::string, std::less<>>;

/// Files by the hash of what they are made from. Any number of builds and threads may share one, and it may be deleted
/// between builds.
class ProductCache {
public:
    explicit ProductCache(const std::filesystem::path& directory);

    /// "orvel/content" in the user's cache directory.
    static std::filesystem::path UsualDirectory();

    bool Has(const std::string& key) const;
    std::string Read(const std::string& key) const;
    size_t SizeOf(const std::string& key) const;
    void Store(const std::string& key, std::string_view bytes) const;

private:
    std::string prefix;
};

} // namespace Orvel
