/*
 * Carries a download from the choice of its entries to the usage report that follows it. One of
 * the two setters must choose a mode before `StartDownload`, which runs a routine that queues the
 * allowed entries and saves the paths to report. From then on `OnUpdate` watches the downloader
 * each time it is called, and once that is idle the report is queued. The finish hook runs only
 * after the report step has called back.
 */
#include "media/download/download_base_layer.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/downloads/dlc_utility.h"
#include "content/index/indexer.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/app_global_settings.h"
#include "engine/storage/stored_settings_json.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance.h"

namespace Orvel {

using StoredSettingsKeys::CurrentDownloadRawAssetPathList;

void CommonDownloadBaseLayer::InitializeDownloadInfomation(LoadMode mode)
{
    loadMode = mode;
    const Ref<DownloadProperties> arguments = GetProperties();
    const Rows<DlcRequiredData> rows = Table<DlcRequiredData>().All();
    // Other modes leave the list untouched; `All` does not read it, as `Wanted` asks the indexer
    // instead.
    if (mode == LoadMode::MultiRequired)
        downloadInfomation =
            ToDownloadInfoListConcat(rows, arguments->RequiredTimingType(), arguments->DownloadInfomation());
    else if (mode == LoadMode::Required)
        downloadInfomation = ToDownloadInfoList(rows, arguments->RequiredTimingType());
}

void CommonDownloadBaseLayer::SetDownloadInfomation(LoadMode mode, DownloadList entries)
{
    loadMode = mode;
    downloadInfomation = std::move(entries);
}

DownloadList CommonDownloadBaseLayer::Wanted() const
{
    // In `All` mode the list is fetched anew on each call, so the total size can differ from one
    // call to the next.
    return loadMode == LoadMode::All ? Indexer::GetNotExistDownloadInfoList() : downloadInfomation;
}

int64_t CommonDownloadBaseLayer::GetTotalSize() const
{
    return GetTotalSizeInBytes(Wanted());
}

void CommonDownloadBaseLayer::StartDownload()
{
    if (loadMode == LoadMode::None)
        LogWarning("The DownloadLayer is not set up.");
    else
        StartRoutine(Download());
}

Routine CommonDownloadBaseLayer::OnPrepareDownload()
{
    co_await NextFrame();
}

Routine CommonDownloadBaseLayer::Download()
{
    co_await OnPrepareDownload();
    // `FinishDownload` switches this off again.
    AppGlobalSettings::NeverSleep(true);

    // Expired music is taken out before queueing, so it is neither downloaded nor reported.
    const Rows<ExpireBgmData> expired = JasracUtility::GetExpireBgm();
    const DownloadList allowed =
        Where(Wanted(), [&](const auto& entry) { return !JasracUtility::IsExpire(expired, *entry); });
    for (const Ref<DownloadInformation>& entry : allowed)
        Indexer::Download(*entry);
    if (loadMode != LoadMode::All)
        co_await NextFrame();

    RememberForReport(allowed);
    // Set only after everything is queued and remembered. `OnUpdate` can run while this routine
    // waits, and with an earlier `Started` it could find the downloader idle and finish too soon.
    loadState = LoadState::Started;
    OnStartDownload();
}

// The list is saved at once, so that the report is still made if the application ends first.
void CommonDownloadBaseLayer::RememberForReport(const DownloadList& started)
{
    std::vector<std::string> paths;
    for (const Ref<DownloadInformation>& entry : started) {
        if (entry->Type == AssetType::RawAsset && JasracUtility::IsCountTarget(entry->OriginalPath))
            paths.push_back(entry->DownloadPath);
    }
    // Paths still stored from a run that ended before its report are merged in. With a stored and
    // a and b new, the list becomes a and b, without a repeat.
    currentDownloadPathList =
        Union(paths, StoredSettingsJson::GetPrefsList<std::string>(CurrentDownloadRawAssetPathList));
    StoredSettingsJson::SetPrefsList(CurrentDownloadRawAssetPathList, currentDownloadPathList);
    StoredSettings::Save();
}

void CommonDownloadBaseLayer::OnUpdate()
{
    if (loadState != LoadState::Started)
        return;
    if (Downloader::IsRunning())
        OnRenderUpdate();
    else
        FinishDownload();
}

void CommonDownloadBaseLayer::FinishDownload()
{
    AppGlobalSettings::NeverSleep(false);
    // Set before the request goes out, so that later updates return early and do not queue a
    // second report.
    loadState = LoadState::Finish;

    // Names are compared without their folders, so two paths that end in the same file name are
    // reported once.
    JasracCountRequest request;
    request.resource_ids = Distinct(Select(
        currentDownloadPathList, [](const std::string& path) { return std::string(ContentPaths::FileNameOf(path)); }));
    // Worked out before the call because the request is moved there, and C++ does not fix the
    // order in which arguments are evaluated.
    const bool hasNames = !request.resource_ids.empty();
    QueueRequestIf(hasNames, std::move(request), this, [this] { FinishJasracCount(); });
}

void CommonDownloadBaseLayer::FinishJasracCount()
{
    // The stored list is dropped only here. If the application ends earlier, the paths remain for
    // `RememberForReport` to pick up at the next download.
    StoredSettings::DeleteKey(CurrentDownloadRawAssetPathList);
    StoredSettings::Save();
    OnFinishDownload();
}

} // namespace Orvel
