/*
 * Works out which files the tutorial downloads and how many transfers may run at once, from the
 * lists and from whether the device is high-spec. `Apply` alone acts, passing a chosen
 * `Performance` on to the `Downloader`.
 */
#include "tutorial/download/tutorial_download_rules.h"

#include "base/containers/collections.h"
#include "common/tutorial/tutorial_messages.h"
#include "content/download/downloader.h"

namespace Orvel {

namespace {

/// What every device gets at the end, and once the movie has looped on a fast one.
constexpr int HighSpecParallels = 16;
constexpr int LowSpecParallels = 2;

} // namespace

DownloadList TutorialDownloadRules::JoinRequired(DlcRequiredTimingType timing, const DownloadList& minimum)
{
    // With A and B required and B and C in the minimum, the result is A, B, C.
    const DownloadList required = ToDownloadInfoList(Table<DlcRequiredData>().All(), timing);
    return Distinct(Concat(required, minimum), &DownloadInformation::Identity);
}

DownloadList TutorialDownloadRules::FullChoice(const DownloadList& minimum)
{
    const DownloadList later = ToDownloadInfoList(Table<DlcRequiredData>().All(),
                                                  {DlcRequiredTimingType::TutorialFull, DlcRequiredTimingType::All});
    return Distinct(Concat(minimum, later), &DownloadInformation::Identity);
}

TutorialLogPassingPointType TutorialDownloadRules::FinishedPoint(bool isFullDownload)
{
    return isFullDownload ? TutorialLogPassingPointType::DownloadFull : TutorialLogPassingPointType::DownloadMinimum;
}

TutorialDownloadRules::Performance TutorialDownloadRules::WhileMoviePlays(bool isHighSpec)
{
    if (isHighSpec)
        return {true, TutorialConstants::MaxParallelsDownloadInMovie};
    // The 0 is not used: `Apply` sends a slow setting to `SlowMode`, which takes no count.
    return {false, 0};
}

std::optional<TutorialDownloadRules::Performance> TutorialDownloadRules::AfterFirstLoop(bool isHighSpec)
{
    // No value means no change: such a device stays in slow mode until `AfterDownload` gives it 2.
    if (!isHighSpec)
        return std::nullopt;
    return Performance{true, HighSpecParallels};
}

TutorialDownloadRules::Performance TutorialDownloadRules::AfterDownload(bool isHighSpec)
{
    return {true, isHighSpec ? HighSpecParallels : LowSpecParallels};
}

void TutorialDownloadRules::Apply(const Performance& performance)
{
    if (performance.isFast)
        Downloader::InitializePerformance(true, performance.maxParallels);
    else
        Downloader::SlowMode();
}

} // namespace Orvel
