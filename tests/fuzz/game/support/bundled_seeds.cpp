/*
 * Gathers fuzz seeds from asset bundles: it finds the bundle files below the content folder,
 * unpacks them, and adds the contained files whose names hold a given text, each behind a given
 * prefix.
 */
#include "base/io/files.h"
#include "content/bundles/bundle_format.h"
#include "tests/fuzz/fuzz_target.h"

namespace Orvel {

void Seeds::AddBundled(std::string_view part, size_t limit, std::string_view prefix)
{
    std::vector<std::filesystem::path> bundles;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "DlcAssets")) {
        if (entry.is_regular_file() && entry.path().parent_path().filename() == "bundles")
            bundles.push_back(entry.path());
    }
    // Directory iteration has no set order, so the sort decides which files fill the limit and
    // keeps the choice the same from run to run.
    std::sort(bundles.begin(), bundles.end());
    size_t added = 0;
    for (const std::filesystem::path& path : bundles) {
        const std::string bytes = ReadFile(path);
        for (const BundleFormat::File& file : BundleFormat::Read(bytes)) {
            if (added < limit && file.name.find(part) != std::string_view::npos && file.bytes.size() <= (1 << 20)) {
                Add(std::string(prefix) + std::string(file.bytes));
                ++added;
            }
        }
    }
}

} // namespace Orvel
