#include "app/boot/app_tasks_supervisor.h"
#include "app/boot/bootstrap_director.h"
#include "app/boot/startup_tasks.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "content/files/scrambled_asset.h"
#include "content/index/indexer.h"
#include "core/reports/crash_report_handler.h"
#include "core/settings/launch_information.h"
#include "core/system/device_checker.h"
#include "core/tasks/task_queue.h"
#include "engine/services/config_file.h"
#include "masterdata/download_requirements.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/resource_paths.h"
#include "network/network_supervisor.h"
#include "sound/sound_manager_extensions.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

const ConfigKey<std::string> PackStamp("master_data.stamp");

/// A pack on the device that cannot be read is deleted and fetched again once before the player is told.
constexpr int PackAttempts = 2;

void OnErrorMasterData(const std::string& error)
{
    const auto dialog = New<CommonDialogProperties>();
    dialog->SetTitle("ERROR MasterData");
    dialog->SetMessage(fmt::format("Failed to read MasterData.\n\n{}", error));
    dialog->SetAlertButton("Exit");
    // It is the only way on, and in a reboot the curtain is down.
    dialog->SetIsDisableBgButton(true);
    dialog->SetSortingLayerName(std::string(AppTasksSupervisor::DialogSortingLayer));
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, dialog)
        .OnResult(Forever, [](const PopCommonDialogProperties& answer) {
            if (answer.ClickButtonType() == ViewButtonType::Alert)
                BootstrapDirector::ResetApplication();
        });
}

Routine LoadMasterData()
{
    const std::string path = MasterDataHelper::PackedAllDataPath();
    std::string failure;
    for (int attempt = 0; attempt < PackAttempts; ++attempt) {
        try {
            co_await ScrambledAsset::DownloadTask(
                path, [](const std::string& file) { LogInfo("DL MasterDataPath:\n{}", file); });
            const std::string pack = ScrambledAsset::ReadBytesWithResolvePath(path);
            MasterDataManager::Instance().SetBinaryHash(PackStamp.Get());
            MasterDataHelper::LoadTablesAll({reinterpret_cast<const uint8_t*>(pack.data()), pack.size()});
            co_return;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!Indexer::IsReady() || !ScrambledAsset::ExistsEntry(path))
            break;
        // Whatever is wrong with it, the restart that the dialog offers is to fetch it afresh too.
        LogWarning("The master data pack could not be read, and is set aside: {}", failure);
        ScrambledAsset::DeleteFile(path);
    }
    OnErrorMasterData(failure);
}

Routine LoadDlc()
{
    Downloader::InitializePerformance(DeviceChecker::IsHighSpec(), Downloader::HighSpecMaxParallels);
    for (const auto& entry : ToDownloadInfoList(Table<DlcRequiredData>().All(), DlcRequiredTimingType::Boot))
        Indexer::Download(*entry);
    co_await WaitWhile(Downloader::IsRunning);
}

void AnnounceContentVersion()
{
    const std::string version = LaunchInformation::IndexVersion.value_or("");
    if (!version.empty() && Environment::Current.UsingLaunchFileOrApiMode)
        NetworkSupervisor::SetCustomHeader("X-VEKK-DLC-VER", version);
    if (!Indexer::Version().empty())
        ComponentLocator::Get<CrashReportHandler>()->AddAttribute("IndexVersion", Indexer::Version());
}

void LoadSounds()
{
    const Handle<SoundManager> sound = ComponentLocator::Get<SoundManager>();
    SetDlcBasePath(sound);
    sound->LoadAcf(ResourcePaths::Get(PathType::SoundAcf));
    sound->LoadSE(ResourcePaths::Get(PathType::SoundSe));
}

} // namespace

void DlcInitializeTask::Execute()
{
    TaskQueue::Instance()->StartRoutine(Task());
}

Routine DlcInitializeTask::Task()
{
    co_await Indexer::Ready();
    co_await LoadMasterData();
    // After a failed reload, the tables of the last boot are still there to go on with.
    if (!MasterDataHelper::IsLoaded())
        co_return;
    co_await LoadDlc();
    AnnounceContentVersion();
    LoadSounds();
    // Sound effects whose file was damaged have been set aside by their load: fetched again, they are loaded once more.
    if (!ComponentLocator::Get<SoundManager>()->GetSENames()) {
        co_await LoadDlc();
        LoadSounds();
    }
    isDone = true;
}

} // namespace Orvel
