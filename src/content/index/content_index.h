#pragma once

#include "base/containers/ordered_map.h"
#include "content/index/file_entry.h"

namespace Orvel {

/// What one version of the content holds. It never changes once read, so any thread may look at it.
struct ContentIndex {
    /// An asset or a scene. Bundles go by their place in `bundles`.
    struct Item {
        /// Negative when it is in none.
        int bundle = -1;
        std::vector<int> dependencies;
        std::string extension;
    };

    using Items = OrderedMap<std::string, Item>;
    /// By logical path.
    using Files = OrderedMap<std::string, FileEntry>;

    /// Throws `JsonError` when a required table is missing, a bundle number is out of range, or a file's name would
    /// lead out of its directory.
    static ContentIndex FromObject(const JsonValue& object);

    std::string version;
    std::vector<std::string> bundles;
    /// By bundle name. Empty when the index has no sizes.
    std::unordered_map<std::string, int> bundleSizes;
    Items assets;
    Items scenes;
    std::optional<Files> raws;
    std::optional<Files> scrambles;
};

} // namespace Orvel
