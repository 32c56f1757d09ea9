/*
 * Gives one figure for a batch of downloads by summing the bytes of every downloader seen since
 * the last Clear.
 */
#include "common/downloads/download_progress.h"

#include "content/download/downloader.h"

namespace Orvel {

float DownloadProgress::Sample()
{
    for (const auto& [path, downloader] : Downloader::All())
        downloaders.try_emplace(downloader.Get(), downloader);

    int64_t received = 0;
    int64_t total = 0;
    for (const auto& [key, downloader] : downloaders) {
        received += downloader->Progress;
        total += downloader->FileLength;
    }
    // With 30 of 100 bytes and 100 of 100, the result is 130 / 200 = 0.65. While the total is 0
    // there is nothing to divide by, and the answer is 0.
    return total > 0 ? std::min(1.0f, static_cast<float>(received) / static_cast<float>(total)) : 0;
}

} // namespace Orvel
