#pragma once

#include <string>

/// Where the measuring and replay tools keep their files on the shared drive, and the pages they lead to. Each is a
/// key of the configuration file with no built-in value: empty when it is not given.
namespace Orvel::Drive::Settings {

/// "devtools.drive_profiler_folder": the profiler captures' folder, ending in "/".
std::string ProfilerFolder();
/// "devtools.drive_chart_folder": the performance charts' folder.
std::string ChartFolder();
/// "devtools.drive_replay_folder": the replay records' folder.
std::string ReplayFolder();
/// "devtools.drive_folder_page": the address of the drive folder's page in a browser.
std::string FolderPage();
/// "devtools.chart_loader": the address of the charting script that a chart page loads.
std::string ChartLoader();

} // namespace Orvel::Drive::Settings
