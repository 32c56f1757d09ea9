#include "tests/devtools/dev_tools_flow.h"

#include "base/containers/collections.h"
#include "base/text/text.h"
#include "core/objects/component_locator.h"
#include "devtools/debug/custom_set_list.h"
#include "devtools/debug/debug_book.h"
#include "devtools/debug/debug_panel.h"
#include "devtools/paths/development_path.h"
#include "devtools/profiling/fps_meter.h"
#include "devtools/random_play/random_click_publisher.h"
#include "devtools/replay/replay_drive_manager.h"
#include "devtools/replay/replay_manager.h"
#include "devtools/report/post_slack_dialog.h"
#include "engine/input/input.h"
#include "engine/reactive/broker.h"
#include "engine/scene/engine.h"
#include "engine/services/config_file.h"
#include "engine/services/platform.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/units/avatar.h"
#include "network/apis/events/battle_response.h"
#include "network/entities/player/player_set_list_entity.h"
#include "stage/graphics/graphics_settings.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "view/overlays/tap_blocker.h"
#include "view/view.h"
#include "view/view_director.h"

#include <gmock/gmock.h>

namespace Orvel::Development {
namespace {

using DebugMenu::DebugPanel;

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
        const ExpectedErrors twice("Two with the same Name cannot be registered");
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
        const ExpectedErrors missing("No Page named NoSuchPage");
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

TEST_F(DevToolsFlow, ThePlayWindowClicksAtRandomWhileSwitchedOnAndOpensTheFixturesEventResult)
{
    OpenArmedPanel();
    game.Tap("randomClickToggle");
    const auto clicks = FindComponent<Aging::RandomClickPublisher>();
    ASSERT_TRUE(clicks);
    EXPECT_TRUE(clicks->IsPlaying());
    game.Tap("randomClickToggle");
    EXPECT_FALSE(clicks->IsPlaying());

    game.Tap("eventResultButton").UntilView(ViewNames::TownGameEventLiveResultLayer);
    EXPECT_TRUE(game.Find("buttonOpen")->IsActiveSelf()) << "the menu makes way for the screen";

    // Each fixture of the list opens the result of its own battle: the raid lost, the ranking event, the area event
    // and the guild event.
    // The ranking preset's score reward is a medal that the sample's table does not have.
    const ExpectedErrors unknownMedal = ExpectedErrors::Perhaps("has no Id[101001]");
    const struct {
        std::string_view fixture;
        RaidType raidType;
        bool isWin;
    } fixtures[] = {{"Raid lost", RaidType::event_raid, false},
                    {"Ranking event won", RaidType::ranking_event, true},
                    {"Area event", RaidType{}, true},
                    {"Guild event", RaidType::guild_event, true}};
    for (const auto& [fixture, raidType, isWin] : fixtures) {
        SCOPED_TRACE(fixture);
        // The result leads on by its own taps; the case sets it aside.
        ViewDirector::Current().Pop();
        game.Settle();
        ASSERT_NE(game.TopView(), ViewNames::TownGameEventLiveResultLayer);
        game.Tap("buttonOpen").Tap("fixtureDropdown").Tap(std::string(fixture));
        game.Tap("eventResultButton").UntilView(ViewNames::TownGameEventLiveResultLayer);
        const auto shown = PropertiesAs<GameEventLiveResultProperties>(ViewDirector::Current().TopView()->Properties);
        ASSERT_TRUE(shown && shown->BattleResponse);
        const auto event = shown->BattleResponse.As<IGameEventResponse>();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->RaidType(), raidType) << "the area event's answer has the fixture's event, which is none";
        EXPECT_EQ(shown->BattleResponse->BattleResult()->battle_log->IsWin(), isWin);
    }
}

// The development copies' switch rewrites the chosen avatar's paths, and every other kind's, until it goes off.
TEST_F(DevToolsFlow, TheDevelopmentCopiesSwitchRewritesTheChosenAvatarsPaths)
{
    namespace Paths = DevelopmentPath::DevelopmentPathUtility;
    OpenArmedPanel();
    const std::string avatar = ComponentLocator::Get<DebugMenu::DebugAvatarSelector>()->Current();
    const std::string costume = fmt::format("DlcAssets/Units/{}/costume.prefab", avatar);
    EXPECT_EQ(game.TextOf("pathText"), costume);
    game.Tap("developmentToggle");
    EXPECT_EQ(game.TextOf("pathText"), fmt::format("DlcAssets/Units/_develop/{}/costume.prefab", avatar));
    EXPECT_EQ(Paths::ReplaceBgmPath("Sounds/BGM/song.acb"), "Sounds/BGM/_develop/song.acb");
    game.Tap("developmentToggle");
    EXPECT_EQ(game.TextOf("pathText"), costume);
    EXPECT_EQ(Paths::ReplaceBgmPath("Sounds/BGM/song.acb"), "Sounds/BGM/song.acb");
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
    game.Tap("menu").Tap("archive").UntilView(ViewNames::TownArchive);
    while (game.TopView() != ViewNames::TownHome)
        game.Back();

    PressF12();
    game.Tap("buttonOpen").Tap("saveRecordingButton");
    EXPECT_FALSE(replay->ReplayRecorder()->IsRecordEnable()) << "saving ends the recording";
    EXPECT_TRUE(game.Shows("Recording"));
    game.Type("fileNameInputField", "walk").Type("memoInputField", "to the archive").Tap("saveButton");
    EXPECT_TRUE(game.Shows("Saved"));
    ASSERT_TRUE(ReplayRecordFileUtility::Load("walk"));
    EXPECT_GE(ReplayRecordFileUtility::Load("walk")->Logs.size(), 2u);
    game.Tap("closeButton");

    game.Tap("buttonOpen").Tap("playerButton");
    EXPECT_TRUE(game.Shows("Replays"));
    game.Tap("fileSelectDropdown").Tap("walk").Tap("playButton");
    EXPECT_TRUE(game.Shows("Replay started"));
    game.UntilView(ViewNames::TownArchive).Until([&] { return !replay->ReplayPlayer()->IsPlaying(); }, "the end");
    EXPECT_TRUE(game.Shows("Replay finished"));
    game.Tap("closeButton");
    while (game.TopView() != ViewNames::TownHome)
        game.Back();

    game.Tap("buttonOpen").Tap("playerButton").Tap("repeatToggle").Tap("playButton");
    EXPECT_TRUE(replay->ReplayPlayer()->IsRepeat);
    game.Tap("stopButton");
    EXPECT_TRUE(game.Shows("Replay stopped"));
    EXPECT_FALSE(replay->ReplayPlayer()->IsPlaying());
    game.Tap("closeButton");
    while (game.TopView() != ViewNames::TownHome)
        game.Back();

    game.Tap("buttonOpen").Tap("deleteRecordButton");
    EXPECT_TRUE(game.Shows("Delete a file"));
    game.Tap("fileSelectDropdown").Tap("walk").Hold("deleteButton", 2.5);
    EXPECT_TRUE(ReplayRecordFileUtility::FullPath("walk") && exists(*ReplayRecordFileUtility::FullPath("walk")));
    game.Hold("deleteButton", 3.1);
    EXPECT_TRUE(game.Shows("Deleted"));
    EXPECT_FALSE(exists(*ReplayRecordFileUtility::FullPath("walk")));
}

} // namespace
} // namespace Orvel::Development
