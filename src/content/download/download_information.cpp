/*
 * Names a listed file and tells whether a list's files are all on the device.
 */
#include "content/download/download_information.h"

#include "base/containers/collections.h"

namespace Orvel {

std::string DownloadInformation::FileName() const
{
    return std::filesystem::path(OriginalPath).stem();
}

bool HasAsset(const DownloadList& entries)
{
    const auto isPresent = [](const Ref<DownloadInformation>& entry) {
        // A path that cannot be examined counts as absent instead of throwing.
        std::error_code ignored;
        return !entry->ReferencePath.empty() && std::filesystem::is_regular_file(entry->DeviceDataPath, ignored);
    };
    return !entries.empty() && All(entries, isPresent);
}

} // namespace Orvel
