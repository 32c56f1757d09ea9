#include "devtools/drive/drive_settings.h"

#include "engine/services/config_file.h"

namespace Orvel::Drive::Settings {
namespace {

const ConfigKey<std::string> ProfilerFolderKey("devtools.drive_profiler_folder", "");
const ConfigKey<std::string> ChartFolderKey("devtools.drive_chart_folder", "");
const ConfigKey<std::string> ReplayFolderKey("devtools.drive_replay_folder", "");
const ConfigKey<std::string> FolderPageKey("devtools.drive_folder_page", "");
const ConfigKey<std::string> ChartLoaderKey("devtools.chart_loader", "");

} // namespace

std::string ProfilerFolder()
{
    return ProfilerFolderKey.Get();
}

std::string ChartFolder()
{
    return ChartFolderKey.Get();
}

std::string ReplayFolder()
{
    return ReplayFolderKey.Get();
}

std::string FolderPage()
{
    return FolderPageKey.Get();
}

std::string ChartLoader()
{
    return ChartLoaderKey.Get();
}

} // namespace Orvel::Drive::Settings
