#include "tests/devtools/dev_tools_flow.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/text/text.h"
#include "core/objects/component_locator.h"
#include "devtools/debug/debug_panel.h"
#include "devtools/drive/drive_handler.h"
#include "devtools/drive/shared_drive.h"
#include "devtools/profiling/performance_graph.h"
#include "devtools/profiling/profiler_logger.h"
#include "devtools/replay/replay_drive_manager.h"
#include "devtools/replay/replay_manager.h"
#include "devtools/report/post_slack_dialog.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/services/config_file.h"
#include "engine/services/platform.h"
#include "engine/services/profiler.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "view/overlays/tap_blocker.h"
#include "view/view.h"
#include "view/view_director.h"

#include <gmock/gmock.h>

namespace Orvel::Development {
namespace {

/// Fails as many uploads as it is told to, and keeps what it was sent.
class FakeDrive final : public SharedDrive {
public:
    void UploadFile(std::string path, std::vector<uint8_t> bytes, Done done) override
    {
        uploads.emplace_back(std::move(path), std::string(bytes.begin(), bytes.end()));
        done(failuresLeft-- <= 0);
    }

    int failuresLeft = 0;
    std::vector<std::pair<std::string, std::string>> uploads;
};

/// Puts a drive that the test controls in the place of the tools' own.
Handle<FakeDrive> ReplaceDrive()
{
    if (const auto own = ComponentLocator::GetOrNull<Drive::GoogleDriveHandler>())
        own->GetObject()->SetActive(false);
    ComponentLocator::Clear();
    return EngineObject::Create("drive")->AddComponent<FakeDrive>();
}

TEST_F(DevToolsFlow, TheChartSamplesEverySecondAndUploadsItsPageWithAFewTries)
{
    using PerformanceMeasurement::PerformanceMeasurementGraph;
    using State = PerformanceMeasurementGraph::State;
    ConfigFile::Set("devtools.drive_chart_folder", "Tools/Charts");
    OpenArmedPanel();
    const auto drive = ReplaceDrive();
    const auto graph = ComponentLocator::Get<PerformanceMeasurementGraph>();

    game.Tap("recordButton");
    EXPECT_EQ(graph->CurrentState(), State::Recording);
    EXPECT_TRUE(game.Shows("●計測中"));
    game.Advance(2.5);
    const size_t samples = graph->Records().size();
    EXPECT_GE(samples, 3u);
    EXPECT_TRUE(graph->Records().front().TimeStamp.ends_with(" TownHome")) << graph->Records().front().TimeStamp;
    EXPECT_EQ(graph->Records().front().GcCount, 0);

    drive->failuresLeft = 1;
    game.Tap("recordButton");
    EXPECT_EQ(graph->CurrentState(), State::Uploading);
    game.Advance(1.5);
    EXPECT_EQ(graph->CurrentState(), State::Stop);
    ASSERT_EQ(drive->uploads.size(), 2u);
    const auto& [path, page] = drive->uploads.back();
    EXPECT_TRUE(path.starts_with("Tools/Charts/") && path.ends_with(".html")) << path;
    EXPECT_TRUE(ContainsText(page, fmt::format("SampleCount({})", samples)));

    // A drive that keeps failing is tried three times in all, and the chart stops.
    drive->failuresLeft = 100;
    graph->StartRecord();
    graph->StopRecord();
    {
        const ExpectedErrors gaveUp("could not be uploaded after 3 tries");
        game.Advance(3);
    }
    EXPECT_EQ(graph->CurrentState(), State::Stop);
    EXPECT_EQ(drive->uploads.size(), 5u);
}

TEST_F(DevToolsFlow, TheFolderButtonShowsTheDriveFolderPageOnceOneIsSet)
{
    OpenArmedPanel();
    game.Tap("folderPageButton");
    EXPECT_THAT(Recorded(), testing::Not(testing::HasSubstr("browser.Open")));

    ConfigFile::Set("devtools.drive_folder_page", "https://drive.invalid/folders/tools");
    game.Tap("folderPageButton");
    EXPECT_THAT(Recorded(), testing::HasSubstr("browser.Open https://drive.invalid/folders/tools\n"));
}

TEST_F(DevToolsFlow, AnArmedProfilerCapturesThreeHundredFramesOfTheNextScreenOnce)
{
    using Profiling::ProfilerLogger;
    ConfigFile::Set("devtools.drive_profiler_folder", "Tools/Profiler/");
    OpenArmedPanel();
    const auto drive = ReplaceDrive();
    const auto logger = ComponentLocator::Get<ProfilerLogger>();

    game.Tap("armButton");
    EXPECT_TRUE(game.Shows("Armed"));
    game.Tap("DevViewsShortcut");
    EXPECT_EQ(logger->CurrentState(), ProfilerLogger::State::Profiling);
    game.Back().Step(ProfilerLogger::SampleFrameCount);
    EXPECT_EQ(logger->CurrentState(), ProfilerLogger::State::Stop);
    EXPECT_FALSE(logger->IsStartProfilingOnLayerEnter);
    ASSERT_EQ(drive->uploads.size(), 1u);
    const auto& [path, capture] = drive->uploads.front();
    EXPECT_TRUE(path.starts_with("Tools/Profiler/") && path.ends_with("_ProfilerData.txt.raw")) << path;
    constexpr size_t RecordBytes = 4 + 4 + 3 * 8;
    EXPECT_TRUE(capture.starts_with(std::string_view(Profiler::CaptureMagic, 8)));
    EXPECT_EQ((capture.size() - 8) % RecordBytes, 0u);
    EXPECT_GE((capture.size() - 8) / RecordBytes, size_t{ProfilerLogger::SampleFrameCount - 1});

    // Disarmed by the capture, later screens capture nothing.
    game.Tap("buttonOpen").Tap("DevViewsShortcut");
    EXPECT_EQ(logger->CurrentState(), ProfilerLogger::State::Stop);
    game.Back();
    EXPECT_EQ(drive->uploads.size(), 1u);
}

TEST_F(DevToolsFlow, AProfilerCaptureAndAChartLandInTheDriveFolder)
{
    UseDrive();
    using PerformanceMeasurement::PerformanceMeasurementGraph;
    OpenArmedPanel();
    game.Tap("armButton").Tap("DevViewsShortcut");
    game.Back().Step(Profiling::ProfilerLogger::SampleFrameCount);
    game.Until([] { return !FilesIn(DriveFolder() / "Profiler").empty(); }, "the capture's upload");
    const std::vector<std::string> captures = FilesIn(DriveFolder() / "Profiler");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_TRUE(captures[0].ends_with("_ProfilerData.txt.raw")) << captures[0];
    EXPECT_TRUE(
        ReadFile(DriveFolder() / "Profiler" / captures[0]).starts_with(std::string_view(Profiler::CaptureMagic, 8)));

    game.Tap("buttonOpen").Tap("recordButton").Advance(2.5).Tap("recordButton");
    const auto graph = ComponentLocator::Get<PerformanceMeasurementGraph>();
    game.Until([&] { return graph->CurrentState() == PerformanceMeasurementGraph::State::Stop; }, "the chart's upload");
    const std::vector<std::string> charts = FilesIn(DriveFolder() / "Charts");
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_TRUE(charts[0].ends_with(".html")) << charts[0];
    EXPECT_TRUE(ContainsText(ReadFile(DriveFolder() / "Charts" / charts[0]), "SampleCount("));
}

TEST_F(DevToolsFlow, TheDrivePanelUploadsListsAndDownloadsRecords)
{
    UseDrive();
    namespace ReplayRecordFileUtility = Aging::Replay::ReplayRecordFileUtility;
    using Aging::Replay::GoogleDrive::ReplayRecordGoogleDriveManager;
    ReplaceFile(DriveFolder() / "Aging" / "theirs.json", R"({"Memo":"theirs","StartViewName":"TownHome","Logs":[]})");
    ReplaceFile(DriveFolder() / "Aging" / "walk.json.bak", "{}");
    ReplaceFile(DriveFolder() / "Aging" / "gone.json", "the team's copy");
    OpenArmedPanel();
    ReplayRecordFileUtility::SaveAsJson("walk", R"({"Memo":"mine","StartViewName":"TownHome","Logs":[]})");
    ReplayRecordFileUtility::SaveAsJson("gone", R"({"Memo":"gone","StartViewName":"TownHome","Logs":[]})");

    game.Tap("driveButton");
    const auto panel = ReplayRecordGoogleDriveManager::Instance();
    game.Until([&] { return panel->CanClickButton(); }, "the drive's listing");
    EXPECT_TRUE(game.Shows("Connected to the shared drive"));
    EXPECT_TRUE(game.Shows("Shared drive : Team"));
    EXPECT_THAT(panel->ListedNames(), testing::ElementsAre("gone.json", "walk.json"));
    SavePicture("ReplayRecordGoogleDriveManager");

    game.Tap("scrollView[1].button");
    game.Until([&] { return panel->CanClickButton(); }, "the upload");
    EXPECT_EQ(ReadFile(DriveFolder() / "Aging" / "walk.json"), ReplayRecordFileUtility::LoadToJson("walk"));

    // A file that went away after the listing sends nothing, rather than an empty copy.
    ReplayRecordFileUtility::DeleteFile("gone");
    {
        const ExpectedErrors unread = ExpectedErrors::Perhaps("gone");
        game.Tap("scrollView[0].button").Settle();
    }
    EXPECT_TRUE(panel->CanClickButton());
    EXPECT_EQ(ReadFile(DriveFolder() / "Aging" / "gone.json"), "the team's copy");

    game.Tap("downloadTab");
    game.Until([&] { return panel->CanClickButton(); }, "the drive folder's listing");
    EXPECT_EQ(panel->CurrentMode(), ReplayRecordGoogleDriveManager::Mode::Download);
    EXPECT_THAT(panel->ListedNames(), testing::UnorderedElementsAre("gone.json", "theirs.json", "walk.json"));
    EXPECT_TRUE(game.Shows("desktop"));
    SavePicture("ReplayRecordGoogleDriveManagerDownload");
    game.Tap("allButton");
    game.Until([&] { return panel->CanClickButton(); }, "the downloads");
    EXPECT_EQ(ReplayRecordFileUtility::Load("theirs")->Memo, "theirs");
    EXPECT_EQ(ReplayRecordFileUtility::LoadToJson("gone"), "the team's copy");

    // Back on the upload tab, a record opens in the replay panel.
    game.Tap("uploadTab");
    game.Until([&] { return panel->CanClickButton(); }, "the local listing");
    EXPECT_THAT(panel->ListedNames(), testing::ElementsAre("gone.json", "theirs.json", "walk.json"));
    game.Tap("scrollView[1].goPlayerButton").Settle();
    const auto replay = Aging::Replay::ReplayManager::Instance();
    EXPECT_TRUE(replay->IsVisibleUI());
    ASSERT_TRUE(replay->Record());
    EXPECT_EQ(replay->Record()->Memo, "theirs");
}

TEST_F(DevToolsFlow, WithoutItsDriveThePanelListsNothingAndTheDownloadTabTriesAgain)
{
    namespace ReplayRecordFileUtility = Aging::Replay::ReplayRecordFileUtility;
    using Aging::Replay::GoogleDrive::ReplayRecordGoogleDriveManager;
    UseDrive();
    remove_all(DriveFolder().parent_path());
    OpenArmedPanel();
    ReplayRecordFileUtility::SaveAsJson("walk", R"({"Memo":"mine","StartViewName":"TownHome","Logs":[]})");
    const auto panel = ReplayRecordGoogleDriveManager::Instance();
    {
        const ExpectedErrors missing("Not Found Team TeamDrive");
        game.Tap("driveButton");
        EXPECT_TRUE(game.Shows("Connecting to the shared drive"));
        EXPECT_THAT(panel->ListedNames(), testing::ElementsAre("walk.json")) << "the local files are listed";
        EXPECT_FALSE(panel->CanClickButton());

        game.Tap("downloadTab");
    }
    EXPECT_TRUE(panel->ListedNames().empty());
    EXPECT_FALSE(game.Shows("Download all")) << "nothing was listed";

    ReplaceFile(DriveFolder() / "Aging" / "theirs.json", "{}");
    game.Tap("uploadTab").Tap("downloadTab");
    game.Until([&] { return panel->CanClickButton(); }, "the drive's listing");
    EXPECT_TRUE(game.Shows("Connected to the shared drive"));
    EXPECT_THAT(panel->ListedNames(), testing::ElementsAre("theirs.json"));
}

} // namespace
} // namespace Orvel::Development
