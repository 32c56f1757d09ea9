#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/text/text.h"
#include "common/widgets/common_text_field.h"
#include "core/objects/component_locator.h"
#include "devtools/debug/custom_set_list.h"
#include "devtools/debug/debug_book.h"
#include "devtools/debug/debug_panel.h"
#include "devtools/drive/drive_handler.h"
#include "devtools/drive/shared_drive.h"
#include "devtools/profiling/fps_meter.h"
#include "devtools/profiling/performance_graph.h"
#include "devtools/profiling/profiler_logger.h"
#include "devtools/replay/replay_drive_manager.h"
#include "devtools/replay/replay_manager.h"
#include "devtools/report/post_slack_dialog.h"
#include "engine/input/input.h"
#include "engine/reactive/broker.h"
#include "engine/render/picture.h"
#include "engine/scene/engine.h"
#include "engine/services/application.h"
#include "engine/services/config_file.h"
#include "engine/services/platform.h"
#include "engine/services/profiler.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/units/avatar.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_set_list_entity.h"
#include "stage/graphics/graphics_settings.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "view/overlays/tap_blocker.h"
#include "view/view.h"
#include "view/view_director.h"

#include <filesystem>

namespace Orvel::Development {
namespace {

using DebugMenu::DebugPanel;

class DevToolsFlow : public GameFlow {
protected:
    void PressF12() { game.Send({.kind = InputEvent::Kind::KeyDown, .key = Key::F12}).Settle(); }

    void OpenArmedPanel()
    {
        ConfigFile::Set("devtools.enabled", "true");
        game.StartInTown();
        PressF12();
        game.Tap("buttonOpen");
    }

    static Handle<DebugPage::DebugBook> Book() { return ComponentLocator::Get<DebugPage::DebugBook>(); }
    static std::string PageText() { return Book()->ShownText(); }

    static void UseChat(std::string_view token = "xoxb-kept-secret")
    {
        ConfigFile::Set("devtools.chat_host", "https://chat.invalid");
        ConfigFile::Set("devtools.chat_token", std::string(token));
        ConfigFile::Set("devtools.chat_channels", "#qa, #client");
    }
    static std::string Recorded() { return exists(Platform::RecordFile()) ? ReadFile(Platform::RecordFile()) : ""; }

    /// The tools' own handler over the desktop's drive, whose shared drive "Team" holds the folder "Dev".
    static void UseDrive()
    {
        ConfigFile::Set("devtools.drive_name", "Team");
        ConfigFile::Set("devtools.drive_folder", "Dev");
        ConfigFile::Set("devtools.drive_chart_folder", "Dev/Charts");
        ConfigFile::Set("devtools.drive_profiler_folder", "Dev/Profiler/");
        ConfigFile::Set("devtools.drive_replay_folder", "Dev/Aging");
        create_directories(DriveFolder());
    }
    static std::filesystem::path DriveFolder() { return Application::DataDirectory() / "drive" / "Team" / "Dev"; }
    static std::vector<std::string> FilesIn(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        if (exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(DevToolsFlow, F12ShowsAndHidesThePanelOnlyWhenArmed)
{
    game.StartInTown();
    PressF12();
    EXPECT_FALSE(DebugPanel::Instance());
    EXPECT_FALSE(game.FindOrNull("buttonOpen"));

    ConfigFile::Set("devtools.enabled", "true");
    PressF12();
    ASSERT_TRUE(DebugPanel::Instance());
    game.Tap("buttonOpen");
    EXPECT_TRUE(game.Shows("Time scale"));
    SavePicture("DebugPanel");

    PressF12();
    EXPECT_FALSE(DebugPanel::Instance()->IsActiveInHierarchy());
    PressF12();
    EXPECT_TRUE(DebugPanel::Instance()->IsActiveInHierarchy());
    game.Tap("buttonClose");
    EXPECT_FALSE(game.Shows("Time scale"));
}

TEST_F(DevToolsFlow, TheGraphicsWindowSetsTheLightweightModeAndTheAntiAliasing)
{
    OpenArmedPanel();
    const RenderingInterval interval = GraphicsSettings::GetRenderingInterval();
    const AntiAliasingLevel antiAliasing = GraphicsSettings::GetAntiAliasingLevel();
    const bool isHalf = GraphicsSettings::IsEvaluateTimelineHalfInterval();

    game.Tap("lightweightModeToggle");
    EXPECT_EQ(GraphicsSettings::GetRenderingInterval(), RenderingInterval::PerSecond);
    EXPECT_TRUE(GraphicsSettings::IsEvaluateTimelineHalfInterval());
    EXPECT_TRUE(game.Shows("PerSecond"));
    game.Tap("lightweightModeToggle");
    EXPECT_EQ(GraphicsSettings::GetRenderingInterval(), RenderingInterval::Every);
    EXPECT_FALSE(GraphicsSettings::IsEvaluateTimelineHalfInterval());

    game.Tap("antialiasQualitySettingDropdown").Tap("8x");
    EXPECT_EQ(GraphicsSettings::GetAntiAliasingLevel(), AntiAliasingLevel::Eight);

    const auto avatars = ComponentLocator::Get<DebugMenu::DebugAvatarSelector>();
    const SubUnitAvatarData& second = *std::next(Table<SubUnitAvatarData>().begin());
    game.Tap("dropDown").Tap(fmt::format("{}_{}", second.Id, second.Name));
    EXPECT_EQ(avatars->Current(), std::to_string(second.Id));

    game.Tap("viewToggleButton");
    EXPECT_FALSE(game.Shows("Lightweight mode"));
    game.Tap("viewToggleButton");
    EXPECT_TRUE(game.Shows("Lightweight mode"));

    GraphicsSettings::SetRenderingInterval(interval);
    GraphicsSettings::SetAntiAliasingLevel(antiAliasing);
    GraphicsSettings::SetEvaluateTimelineHalfInterval(isHalf);
}

TEST_F(DevToolsFlow, TheSetListEditsTheStageMusicAndThePlaceThatPlaysNext)
{
    OpenArmedPanel();
    const auto entity = EntityRepository::Get<PlayerSetListEntity>();
    const auto stage = *entity->GetSetList(GameMode::stage);
    ASSERT_GE(stage.size(), 2u);
    game.Tap("setListButton");
    EXPECT_TRUE(game.Shows("Stage set list"));
    EXPECT_TRUE(game.Shows(Table<BattleMusicData>().FirstOrDefault(stage[0]->music_id)->Title));

    const BattleMusicData& other = *Table<BattleMusicData>().begin();
    const auto enter = InputEvent{.kind = InputEvent::Kind::KeyDown, .key = Key::Enter};
    game.Type("inputIdField", std::to_string(other.Id)).Send(enter);
    EXPECT_TRUE(game.Shows(other.Title));
    game.Type("inputIdField", "99999").Send(enter);
    EXPECT_TRUE(game.Shows(Development::CustomMusicContent::UnknownIdText));

    game.Tap("slot2");
    EXPECT_EQ(entity->CurrentIndexProduceMusic(), 1);
    SavePicture("DebugPanelSetList");
    game.Tap("closeButton");
    EXPECT_FALSE(game.Shows("Stage set list"));
}

TEST_F(DevToolsFlow, PagesShowTasksViewsAndATransitionLogRefreshedOnlyWhileShown)
{
    OpenArmedPanel();
    const auto book = ComponentLocator::Get<DebugPage::DebugBook>();
    EXPECT_FALSE(Book()->IsPageShown());

    {
        const ExpectedErrors twice("同じNameのものは登録できません");
        book->AddPage(DebugPage::PageInfo("TaskInfo", [] { return std::string("second"); }));
    }
    game.Tap("TaskInfo");
    EXPECT_EQ(PageText(), "TaskQueue\nExecutedTask : None");
    game.Tap("DownloaderInfo");
    EXPECT_TRUE(PageText().starts_with("Downloader.IsFast = ")) << PageText();
    EXPECT_TRUE(ContainsText(PageText(), "\nWaitMilliseconds = 50\nSlowWriterBufferSize = 256KB\nDownloadingPaths..."))
        << PageText();

    game.Tap("ViewInfo.Views");
    EXPECT_TRUE(PageText().starts_with("<----- [ 0 ]----->\nTownHome [Active]\nProperties : ")) << PageText();

    game.Tap("遷移ログ");
    game.Tap("DevViewsShortcut");
    EXPECT_TRUE(PageText().starts_with("ViewEnter@DevViewsShortcut")) << PageText();
    EXPECT_TRUE(game.Shows("TestKinvid2"));

    // Hidden, the log still grows, but asks for no refresh.
    DebugPanel::Instance()->ShowPage("ViewInfo.AllViews");
    EXPECT_LT(PageText().find("DevViewsShortcut [Active]"), PageText().find("TownHome [Paused]")) << PageText();
    book->ShowPage("非表示");
    EXPECT_FALSE(Book()->IsPageShown());
    int refreshes = 0;
    const Lifetime counting;
    Broker::Receive<DebugPage::UpdateDebugPageViewText>().Subscribe(counting, [&] { ++refreshes; });
    game.Tap("closeButton");
    EXPECT_EQ(refreshes, 0);
    book->ShowPage("遷移ログ");
    EXPECT_TRUE(PageText().starts_with("ViewResume@TownHome\nViewExit@DevViewsShortcut\nViewEnter@DevViewsShortcut"))
        << PageText();
    game.Tap("buttonOpen").Tap("DevViewsShortcut");
    EXPECT_GT(refreshes, 0);
    game.Back();

    {
        const ExpectedErrors missing("NoSuchPageというPageは存在しません");
        book->ShowPage("NoSuchPage");
    }
    book->RemovePage("遷移ログ");
    EXPECT_EQ(book->CurrentPage()->Name, DebugPage::DebugBook::EmptyPageName);
    EXPECT_FALSE(Book()->IsPageShown());
}

TEST_F(DevToolsFlow, ShortcutsOpenTheirViewsAndTheTestMovieAfterItsSizeIsConfirmed)
{
    OpenArmedPanel();
    game.Tap("DevViewsShortcut");
    SavePicture("DevViewsShortcut");

    // A test screen opens as itself, and so does a name that nothing registers, which has nothing to show: back leaves
    // either.
    game.Tap("TestSound");
    EXPECT_EQ(game.TopView(), "TestSound");
    EXPECT_FALSE(game.Shows("Not available"));
    game.Back();
    EXPECT_EQ(game.TopView(), "DevViewsShortcut");
    game.Tap("TestEyelineTarget");
    EXPECT_EQ(game.TopView(), "TestEyelineTarget");
    game.Back();
    EXPECT_EQ(game.TopView(), "DevViewsShortcut");

    game.Tap("TestKinvid2");
    EXPECT_TRUE(game.Shows("動画ファイルをダウンロードします。"));
    game.Tap("キャンセル");
    EXPECT_EQ(game.TopView(), "DevViewsShortcut");

    game.Tap("TestKinvid2").Tap("OK");
    ASSERT_EQ(game.TopView(), "TestMovieCodecSample");
    const auto opened = ViewDirector::Current().TopView()->Properties;
    const std::string path = opened->Get<std::string>("MoviePath");
    EXPECT_TRUE(path.ends_with(".usm") && ContainsText(path, "h264_30fps_noaudio")) << path;
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(opened->Get<bool>("IsLoopMovie"));
    EXPECT_FALSE(ComponentLocator::Get<TapBlocker>()->IsBlocking());
    game.Back();

    // On the device now, it opens at once.
    game.Tap("TestKinvid2");
    EXPECT_EQ(game.TopView(), "TestMovieCodecSample");
    game.Back().Back();
    EXPECT_EQ(game.TopView(), "TownHome");
}

TEST_F(DevToolsFlow, TheMeterShowsATruncatedRateAndCyclesItsTexts)
{
    OpenArmedPanel();
    const auto meter = ComponentLocator::Get<FPSMeter>();
    const auto text = [&](std::string_view id) { return game.Find<Transform>("fpsMeter")->Find(id); };
    for (int i = 0; i < FPSMeter::FrameCount; ++i)
        meter->Tick(1 / 60.0f);
    const std::string line = text("fpsText")->GetComponent<Text>()->GetText();
    EXPECT_TRUE(line.starts_with("FPS: 60.0 (16.66ms)  ")) << line;

    meter->SwitchView();
    EXPECT_TRUE(game.Shows("GPU: "));
    EXPECT_FALSE(game.Shows("FPS: "));
    meter->SwitchView();
    EXPECT_TRUE(game.Shows("Env: -, WorldId: -"));
    const auto env = text("envText")->GetComponent<Text>();
    // The sum grew while the text was hidden, so the next rebuild writes it; then only once the rebuilds add up to a
    // tenth of a second, six at 60 frames a second.
    for (int i = 0; i < FPSMeter::UpdateFrequency; ++i)
        meter->Tick(1 / 60.0f);
    EXPECT_TRUE(env->GetText().starts_with("Env: ") && !game.Shows("Env: -")) << env->GetText();
    env->SetText("written before");
    for (int i = 0; i < 5 * FPSMeter::UpdateFrequency; ++i)
        meter->Tick(1 / 60.0f);
    EXPECT_EQ(env->GetText(), "written before");
    for (int i = 0; i < FPSMeter::UpdateFrequency; ++i)
        meter->Tick(1 / 60.0f);
    EXPECT_NE(env->GetText(), "written before");
    meter->SwitchView();
    EXPECT_EQ(meter->SwitchIndex(), 0);
}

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

TEST_F(DevToolsFlow, HiddenOverlaysComeBackAfterTenSecondsAway)
{
    OpenArmedPanel();
    game.Tap("hideButton");
    EXPECT_FALSE(DebugPanel::Instance()->IsActiveInHierarchy());

    Engine::SetFocused(false);
    game.Advance(9);
    Engine::SetFocused(true);
    game.Settle();
    EXPECT_FALSE(DebugPanel::Instance()->IsActiveInHierarchy());

    Engine::SetFocused(false);
    game.Advance(10.5);
    Engine::SetFocused(true);
    game.Settle();
    EXPECT_TRUE(DebugPanel::Instance()->IsActiveInHierarchy());
    EXPECT_FALSE(ComponentLocator::GetOrNull<DebugMenu::DebugUIRedisplayObserver>());
}

using Report::PostSlackDialog;

TEST_F(DevToolsFlow, AReportPostsTheScreenshotWithThePlayersDetailsAndTellsHowItWent)
{
    UseChat();
    OpenArmedPanel();
    game.Tap("reportButton");
    const auto dialog = PostSlackDialog::Instance();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(game.Shows("投稿 for Slack"));
    EXPECT_FALSE(game.Shows("Time scale")) << "the menu closes";
    EXPECT_EQ(game.Find<CommonTextField>("inputChannelField")->InputText(), "#qa");
    EXPECT_TRUE(game.Shows("screenshot_"));
    SavePicture("PostSlackDialog");

    game.Type("inputMessageField", "the button overlaps").Tap("投稿する").Advance(1);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(dialog->IsSending());
    EXPECT_TRUE(game.Shows("Slack投稿完了"));
    SavePicture("PostSlackDialogToast");

    const std::string log = Recorded();
    EXPECT_THAT(log, testing::HasSubstr("chat.Post https://chat.invalid/api/files.upload channels=#qa "
                                        "initial_comment=the button overlaps\\n```Env: "));
    EXPECT_THAT(log, testing::HasSubstr("PlayerID: " + PlayerEntity::PlayerId()));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("kept-secret")));
    // The shot is the screen as it stood.
    std::optional<std::filesystem::path> shot;
    for (const auto& entry : std::filesystem::directory_iterator(Application::DataDirectory() / "chat"))
        shot = entry.path();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->filename().string().starts_with("screenshot_")) << *shot;
    const auto picture = Picture::Decode(ReadFile(*shot));
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->Width(), 0);
}

TEST_F(DevToolsFlow, WithoutATokenOrAClientNothingIsSentAndTheFailureIsToldAtOnce)
{
    UseChat("");
    OpenArmedPanel();
    game.Tap("reportButton").Tap("投稿する").Advance(1);
    const auto dialog = PostSlackDialog::Instance();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(dialog->IsSending());
    EXPECT_TRUE(game.Shows("Slack投稿失敗"));
    EXPECT_THAT(Recorded(), testing::Not(testing::HasSubstr("chat.Post")));

    game.Advance(6);
    dialog->Open(std::nullopt, std::nullopt);
    game.Settle().Type("inputMessageField", "no client").Tap("投稿する").Advance(1);
    EXPECT_FALSE(dialog->IsSending());
    EXPECT_TRUE(game.Shows("投稿に失敗しました。"));
    EXPECT_THAT(Recorded(), testing::Not(testing::HasSubstr("chat.Post")));
}

TEST_F(DevToolsFlow, AnEmptyReportStaysOpenAndATypedChannelComesBack)
{
    UseChat();
    OpenArmedPanel();
    game.Tap("reportButton");
    const auto dialog = PostSlackDialog::Instance();
    // Nothing to send: no message, no details, no file.
    const auto preview = *TryFirst(dialog->GetComponentsInChildren<Image>(Inactive::Include),
                                   [](const auto& image) { return image->ObjectName() == "fileImage"; });
    EXPECT_TRUE(preview->IsActiveInHierarchy());
    game.Tap("userCheckBoxButton").Tap("fileCheckBoxButton");
    EXPECT_FALSE(preview->IsActiveInHierarchy());
    game.Tap("投稿する").Advance(1);
    EXPECT_TRUE(dialog->IsOpen());

    game.Tap("手入力").Type("inputChannelField", "#mine").Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Enter});
    EXPECT_EQ(StoredSettings::GetString(PostSlackDialog::ManualChannelKey), "#mine");
    game.Tap("#client");
    EXPECT_EQ(game.Find<CommonTextField>("inputChannelField")->InputText(), "#client");
    game.Tap("手入力");
    EXPECT_EQ(game.Find<CommonTextField>("inputChannelField")->InputText(), "#mine");

    game.Tap("キャンセル").Advance(1);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(game.Shows("Slack投稿"));
    EXPECT_THAT(Recorded(), testing::Not(testing::HasSubstr("chat.Post")));
}

/// Answers each post with the next of its answers, and keeps the endpoints it was sent to.
class AnsweringChat final : public ChatService {
public:
    explicit AnsweringChat(std::vector<std::string> answers) : answers(std::move(answers)) {}

    void Post(const std::string& endpoint, const ChatForm&, Owner,
              std::function<void(const std::optional<std::string>&)> done) override
    {
        endpoints.push_back(endpoint);
        done(answers.at(endpoints.size() - 1));
    }

    std::vector<std::string> answers;
    std::vector<std::string> endpoints;
};

TEST_F(DevToolsFlow, ARefusedPostFailsAndThePostedFilesNoticeOpensItsPage)
{
    UseChat();
    const auto chat = New<AnsweringChat>(std::vector<std::string>{
        R"({"ok":false,"error":"invalid_auth"})", R"({"ok":true,"file":{"permalink":"https://chat.invalid/f/7"}})"});
    OpenArmedPanel();
    Platform::Current().chat = chat;
    const auto dialog = PostSlackDialog::Instance();
    // A file that is no picture shows its name, and no preview.
    const auto open = [&] {
        dialog->Open(Report::UploadInfo{"client.log", "line 1", "text/plain"}, Report::SlackApi::FromSettings());
        game.Settle();
    };
    open();
    EXPECT_TRUE(game.Shows("client.log"));
    {
        const ExpectedErrors refused("SlackApi Error : 200, invalid_auth");
        game.Tap("投稿する").Advance(1);
    }
    EXPECT_TRUE(game.Shows("Slack投稿失敗"));
    game.Advance(6);

    open();
    game.Tap("投稿する").Advance(1);
    EXPECT_TRUE(game.Shows("Slack投稿完了"));
    game.Tap("toastButton");
    EXPECT_THAT(Recorded(), testing::HasSubstr("browser.Open https://chat.invalid/f/7"));
    EXPECT_THAT(chat->endpoints, testing::Each(testing::EndsWith("/api/files.upload")));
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

TEST_F(DevToolsFlow, TheMenuRecordsSavesPlaysRepeatsStopsAndDeletesAReplay)
{
    using Aging::Replay::ReplayManager;
    namespace ReplayRecordFileUtility = Aging::Replay::ReplayRecordFileUtility;
    OpenArmedPanel();
    game.Tap("recordToggle").Tap("buttonClose");
    const auto replay = ReplayManager::Instance();
    EXPECT_TRUE(replay->ReplayRecorder()->IsRecordEnable());
    // Out of the way of the game while it records.
    PressF12();
    game.Tap("menu").Advance(0.5).Tap("archive").UntilView(ViewNames::TownArchive);
    while (game.TopView() != ViewNames::TownHome)
        game.Back().Advance(1);

    PressF12();
    game.Tap("buttonOpen").Tap("saveRecordingButton");
    EXPECT_FALSE(replay->ReplayRecorder()->IsRecordEnable()) << "saving ends the recording";
    EXPECT_TRUE(game.Shows("レコーディング"));
    game.Type("fileNameInputField", "walk").Type("memoInputField", "to the archive").Tap("saveButton");
    EXPECT_TRUE(game.Shows("保存完了"));
    ASSERT_TRUE(ReplayRecordFileUtility::Load("walk"));
    EXPECT_GE(ReplayRecordFileUtility::Load("walk")->Logs.size(), 2u);
    game.Tap("closeButton");

    game.Tap("buttonOpen").Tap("playerButton");
    EXPECT_TRUE(game.Shows("リプレイ機能"));
    game.Tap("fileSelectDropdown").Tap("walk").Tap("playButton");
    EXPECT_TRUE(game.Shows("リプレイ開始"));
    game.UntilView(ViewNames::TownArchive).Until([&] { return !replay->ReplayPlayer()->IsPlaying(); }, "the end");
    EXPECT_TRUE(game.Shows("リプレイ終了"));
    game.Tap("closeButton");
    while (game.TopView() != ViewNames::TownHome)
        game.Back().Advance(1);

    game.Tap("buttonOpen").Tap("playerButton").Tap("repeatToggle").Tap("playButton").Advance(1);
    EXPECT_TRUE(replay->ReplayPlayer()->IsRepeat);
    game.Tap("stopButton");
    EXPECT_TRUE(game.Shows("リプレイ停止"));
    EXPECT_FALSE(replay->ReplayPlayer()->IsPlaying());
    game.Tap("closeButton");
    while (game.TopView() != ViewNames::TownHome)
        game.Back().Advance(1);

    game.Tap("buttonOpen").Tap("deleteRecordButton");
    EXPECT_TRUE(game.Shows("ファイル削除"));
    game.Tap("fileSelectDropdown").Tap("walk").Hold("deleteButton", 2.5);
    EXPECT_TRUE(ReplayRecordFileUtility::FullPath("walk") && exists(*ReplayRecordFileUtility::FullPath("walk")));
    game.Hold("deleteButton", 3.1);
    EXPECT_TRUE(game.Shows("削除完了"));
    EXPECT_FALSE(exists(*ReplayRecordFileUtility::FullPath("walk")));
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
    EXPECT_TRUE(game.Shows("GoogleDrive接続完了"));
    EXPECT_TRUE(game.Shows("共有ドライブ : Team"));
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
        game.Tap("driveButton").Advance(1);
        EXPECT_TRUE(game.Shows("GoogleDrive接続準備中"));
        EXPECT_THAT(panel->ListedNames(), testing::ElementsAre("walk.json")) << "the local files are listed";
        EXPECT_FALSE(panel->CanClickButton());

        game.Tap("downloadTab").Advance(1);
    }
    EXPECT_TRUE(panel->ListedNames().empty());
    EXPECT_FALSE(game.Shows("すべてDownload")) << "nothing was listed";

    ReplaceFile(DriveFolder() / "Aging" / "theirs.json", "{}");
    game.Tap("uploadTab").Advance(0.5).Tap("downloadTab");
    game.Until([&] { return panel->CanClickButton(); }, "the drive's listing");
    EXPECT_TRUE(game.Shows("GoogleDrive接続完了"));
    EXPECT_THAT(panel->ListedNames(), testing::ElementsAre("theirs.json"));
}

} // namespace
} // namespace Orvel::Development
