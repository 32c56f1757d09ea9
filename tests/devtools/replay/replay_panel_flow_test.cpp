/*
 * Works the replay panel through its controls, which are found by object name, against a walk that
 * the fixture records before each test. The recorder holds that walk in memory, so a test first
 * saves it as "walk", by the panel or straight through ReplayRecordFileUtility, before choosing or
 * playing the file. The panel is opened in a mode, or by a published GoPlayer, and the results are
 * read from the texts on show, the panel's state and the files on disk.
 */
#include "devtools/replay/replay_manager.h"
#include "engine/reactive/broker.h"
#include "tests/support/game_flow.h"

namespace Orvel::Development::Aging::Replay {
namespace {

/// A walk from the home to the archive, recorded and then worked through the panel.
class ReplayPanelFlow : public GameFlow {
public:
    ReplayPanelFlow()
    {
        game.StartInTown();
        panel = ReplayManager::Instance();
        panel->ReplayRecorder()->SetIsRecordEnable(true);
        game.Tap("menu").Tap("archive");
        game.UntilView(ViewNames::TownArchive);
        // Recording ends before the way back, so the record starts at the home and stops at the
        // archive.
        panel->ReplayRecorder()->SetIsRecordEnable(false);
        BackHome();
    }

    // Does nothing at the home. The loop has no limit of its own, so the home must lie beneath the
    // current view.
    void BackHome()
    {
        while (game.TopView() != ViewNames::TownHome)
            game.Back();
    }

    void Choose(std::string_view file) { game.Tap("fileSelectDropdown").Tap(file); }

    static bool IsSaved(std::string_view file)
    {
        return std::filesystem::exists(ReplayRecordFileUtility::SavePath() / fmt::format("{}.json", file));
    }

    Handle<ReplayManager> panel;
};

TEST_F(ReplayPanelFlow, ItSavesTheRecordingAndPlaysRepeatsAndStopsIt)
{
    ReplayManager::Open(ReplayManager::Mode::Recording);
    EXPECT_TRUE(game.Shows("Recording"));
    EXPECT_TRUE(game.Shows(ViewNames::TownHome)) << "the recording's start view";
    game.Type("fileNameInputField", "walk").Type("memoInputField", "to the archive").Tap("saveButton");
    EXPECT_TRUE(game.Shows("Saved"));
    EXPECT_TRUE(IsSaved("walk"));
    game.Tap("closeButton");
    EXPECT_FALSE(panel->IsVisibleUI());

    ReplayManager::Open(ReplayManager::Mode::Player);
    Choose("walk");
    EXPECT_TRUE(game.Shows("to the archive"));
    SavePicture("ReplayManager");
    game.Tap("playButton");
    EXPECT_TRUE(game.Shows("Replay started"));
    EXPECT_TRUE(game.FindOrNull("stopButton")) << "the stop button takes the play button's place";
    // The archive rising shows that the replay repeated the walk; only then is its end worth
    // waiting for.
    game.UntilView(ViewNames::TownArchive).Until([this] { return !panel->ReplayPlayer()->IsPlaying(); }, "the end");
    EXPECT_TRUE(game.Shows("Replay finished"));
    EXPECT_TRUE(game.FindOrNull("playButton"));

    // Copied under another name with another memo.
    game.Type("fileNameInputField", "walk2").Type("memoInputField", "again").Tap("saveButton");
    EXPECT_EQ(ReplayRecordFileUtility::Load("walk2")->Memo, "again");
    game.Tap("closeButton");
    // The replay has left the game at the archive, while the recording starts from the home.
    BackHome();

    ReplayManager::Open(ReplayManager::Mode::Player);
    game.Tap("repeatToggle").Tap("playButton");
    EXPECT_TRUE(panel->ReplayPlayer()->IsRepeat);
    // With repeat on, the replay is ended by the button instead of being waited for.
    game.Tap("stopButton");
    EXPECT_TRUE(game.Shows("Replay stopped"));
    EXPECT_FALSE(panel->ReplayPlayer()->IsPlaying());
}

TEST_F(ReplayPanelFlow, AFileGoesOnlyAfterItsButtonIsHeldForThreeSeconds)
{
    ReplayRecordFileUtility::Save("walk", *panel->ReplayRecorder()->ReplayRecord());
    ReplayManager::Open(ReplayManager::Mode::DeleteFile);
    EXPECT_TRUE(game.Shows("Delete a file"));
    // 3.5 s is long enough to delete, so only the missing choice can keep the file.
    game.Hold("deleteButton", 3.5);
    EXPECT_TRUE(IsSaved("walk")) << "with the empty entry chosen, holding does nothing";

    Choose("walk");
    game.Hold("deleteButton", 2.5);
    EXPECT_TRUE(IsSaved("walk"));
    SavePicture("ReplayManagerDelete");
    // 2.5 s falls short of the three seconds and 3.1 s just passes them.
    game.Hold("deleteButton", 3.1);
    EXPECT_FALSE(IsSaved("walk"));
    EXPECT_TRUE(game.Shows("Deleted"));
}

TEST_F(ReplayPanelFlow, GoPlayerOpensThePlayerOnAFileOrOnNothingWhenItIsMissing)
{
    ReplayRecordFileUtility::Save("walk", *panel->ReplayRecorder()->ReplayRecord());
    // The folder is dropped from the name, so this finds the "walk" saved above.
    Broker::Publish(GoPlayer{"shared/walk.json"});
    game.Settle();
    EXPECT_TRUE(game.Shows("Replays"));
    ASSERT_TRUE(panel->Record());
    EXPECT_EQ(panel->Record()->StartViewName, ViewNames::TownHome);

    // No such file was saved; the record loaded before must go, not linger.
    Broker::Publish(GoPlayer{"elsewhere"});
    game.Settle();
    EXPECT_FALSE(panel->Record());
}

} // namespace
} // namespace Orvel::Development::Aging::Replay
