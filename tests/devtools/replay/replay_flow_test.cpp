/*
 * Records taps in a running game, plays them back through a ReplayPlayer, and compares the outcome
 * by API requests, top view and the end the player reports. The fixture puts recorder and player
 * on one object in the persistent scene, and tests either record live or build a ReplayRecord by
 * hand. A record names its start view, and playback is refused unless that view is on top, so each
 * test first brings the game to the right place.
 */
#include "common/widgets/buttons/common_push_button.h"
#include "devtools/replay/replay_recorder.h"
#include "engine/layout/layouts.h"
#include "engine/scene/scene.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/archive/archive_properties.h"

#include <sanitizer/allocator_interface.h>

namespace Orvel::Development::Aging::Replay {
namespace {

/// A recorder and a player that outlive the town's scenes.
class ReplayFlow : public GameFlow {
public:
    /// On the fourth member.
    void OpenArchive()
    {
        const auto onYuzu = New<TownArchiveProperties>();
        onYuzu->SetCharacterId(4);
        onYuzu->IsFocusOnAnyBadge = false;
        game.Open(ViewNames::TownArchive, onYuzu);
        AddTools();
    }

    // Call this again after a relaunch, as the first test does, to get a fresh recorder and
    // player. The object is moved to the persistent scene so that changes of town scene do not
    // take it along.
    void AddTools()
    {
        const Handle<EngineObject> tools = EngineObject::Create("Replay");
        tools->MoveToScene(Scenes::Persistent());
        recorder = tools->AddComponent<ReplayRecorder>();
        player = tools->AddComponent<ReplayPlayer>();
        player->OnFinished().Subscribe(player, [this](bool isError) { finished = isError; });
    }

    std::string ArchiveLayer() const { return ViewDirector::Current().TopView()->Layers().at(0)->ObjectName(); }

    /// Plays until the end is told.
    void PlayToTheEnd(Ref<ReplayRecord> record)
    {
        // A failed assertion returns from this helper alone; the calling test goes on, with
        // finished still empty.
        ASSERT_TRUE(player->Play(record));
        game.Until([this] { return finished.has_value(); }, "the playback to end", 60);
    }

    // Keeps the order and the repeats of the requests, so comparing two lists also catches a
    // request sent twice or too early. Paths outside /api/ are left out of the comparison.
    std::vector<std::string> ApiPaths() const
    {
        std::vector<std::string> paths;
        for (const std::string& path : server.RequestedPaths()) {
            if (path.starts_with("/api/"))
                paths.push_back(path);
        }
        return paths;
    }

    Handle<ReplayRecorder> recorder;
    Handle<ReplayPlayer> player;
    // Empty until the player tells its end, then true for an error and false for a normal end.
    // Comparing it with false therefore also proves that an end was told.
    std::optional<bool> finished;
};

TEST_F(ReplayFlow, ASessionRecordedSavedAndPlayedAfterARelaunchMakesTheSameRequests)
{
    game.StartInTown();
    AddTools();
    recorder->SetIsRecordEnable(true);
    // Drops what starting the town requested, so that the list holds only what the taps caused.
    // The same is done before playback.
    server.ClearRequests();
    game.Tap("menu").Tap("archive");
    game.UntilView(ViewNames::TownArchive).Tap("leftButton").Tap("desideButton");
    game.UntilView(ViewNames::TownArchiveMember).Tap("profileButton");
    recorder->SetIsRecordEnable(false);
    const std::vector<std::string> requests = ApiPaths();
    EXPECT_FALSE(requests.empty()) << "the archive asks for its index";
    const Ref<ReplayRecord> record = recorder->ReplayRecord();
    EXPECT_EQ(record->StartViewName, ViewNames::TownHome);
    ASSERT_FALSE(record->Logs.empty());
    EXPECT_EQ(record->Logs.back().ObjectName, "profileButton");
    EXPECT_EQ(record->Logs.back().Type, ReplayEventType::ButtonClickUp);
    ReplayRecordFileUtility::Save("archive", *record);

    game.Launch().StartInTown();
    AddTools();
    server.ClearRequests();
    PlayToTheEnd(ReplayRecordFileUtility::Load("archive"));
    EXPECT_EQ(finished, false);
    // The end of playback is told by the player, not by the game, so what the last press set going
    // gets time to finish before the requests are compared.
    game.Settle();
    EXPECT_EQ(ApiPaths(), requests);
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveMember);
    EXPECT_TRUE(game.Shows("Blood type"));
}

TEST_F(ReplayFlow, AControlThatStaysMissingEndsItAfterSixTriesAndARecordItCannotStartIsRefused)
{
    OpenArchive();
    const auto record = New<ReplayRecord>();
    record->RecordStart(ViewNames::TownArchive);
    {
        const ExpectedErrors empty("[Aging] A replay needs at least one log");
        EXPECT_FALSE(player->Play(record));
    }
    record->AddLog(ViewNames::TownArchive, ArchiveLayer(), "nowhereButton", {}, ReplayEventType::ButtonClickUp, 0);
    {
        const ExpectedErrors elsewhere("[Aging] This replay must start with TownHome as the TopView");
        // The start view is changed on a copy, because the record itself is played further down
        // and must still start from the archive.
        const Ref<ReplayRecord> fromHome = Clone(*record);
        fromHome->StartViewName = "TownHome";
        EXPECT_FALSE(player->Play(fromHome));
    }

    int tries = 0;
    // Counts the player's complaints about the missing button, one for each failed try, since the
    // end alone would not show how many tries were made.
    const LogListener misses([&](LogSeverity, std::string_view message) {
        tries += message.find("has no EngineObject named nowhereButton") != std::string_view::npos;
    });
    const ExpectedErrors gaveUp("[Aging] Too many retries, so the replay ends\nnowhereButton : ButtonClickUp");
    PlayToTheEnd(record);
    EXPECT_EQ(finished, true);
    EXPECT_EQ(tries, 6);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ReplayFlow, ARepeatedRecordOfQuickInputsLeavesEachPassAFrame)
{
    OpenArchive();
    const auto record = New<ReplayRecord>();
    record->RecordStart(ViewNames::TownArchive);
    // One quick input makes a pass that can be over at once. If the next pass began in the same
    // frame, a repeating playback would never hand the frame back, and the steps below would not
    // return.
    record->AddLog(ViewNames::TownArchive, ArchiveLayer(), "leftButton", {}, ReplayEventType::ButtonClickCancel, 0);
    player->IsRepeat = true;
    ASSERT_TRUE(player->Play(record));
    game.Step(5);
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    game.Step();
    EXPECT_FALSE(player->IsPlaying());
    // This asks whether the optional is empty, not whether it holds false.
    EXPECT_FALSE(finished) << "a stop tells no end";
}

TEST_F(ReplayFlow, APlayedClickFlipsAButtonThatTogglesItselfBeforeItsClickUp)
{
    OpenArchive();
    const Handle<Layer> layer = ViewDirector::Current().TopView()->Layers().at(0);
    const auto toggle = Layouts::Create("PushCheckbox", layer->GetTransform())->GetComponent<CommonPushButton>();
    // A log finds its control by view, layer and object name, so the added button needs a name of
    // its own within the archive's layer.
    toggle->GetObject()->SetName("ownToggle");
    ASSERT_TRUE(toggle->IsToggleUpdateButtonState());
    // The state is read inside the click-up handler, so it shows whether the flip came first. Two
    // clicks on a button that starts off must read true and then false; a flip after the event
    // would give false and then true.
    std::vector<bool> onAtClickUp;
    toggle->OnClickUp().Subscribe(toggle, [&] { onAtClickUp.push_back(toggle->IsOn()); });

    const auto record = New<ReplayRecord>();
    record->RecordStart(ViewNames::TownArchive);
    record->AddLog(ViewNames::TownArchive, ArchiveLayer(), "ownToggle", toggle->GetTransform()->Position(),
                   ReplayEventType::ButtonClickUp, 0);
    record->AddLog(ViewNames::TownArchive, ArchiveLayer(), "ownToggle", toggle->GetTransform()->Position(),
                   ReplayEventType::ButtonClickUp, 0);
    PlayToTheEnd(record);
    EXPECT_EQ(finished, false);
    EXPECT_EQ(onAtClickUp, (std::vector<bool>{true, false}));
}

#if __has_feature(address_sanitizer)
// A recording of an hour hears hundreds of views come and go. What it made to hear one goes with that view: left with
// the recorder, those small blocks lay scattered through pages that the heap could then not give back.
TEST_F(ReplayFlow, WhatARecordingMadeToHearAViewGoesWithTheView)
{
    game.StartInTown();
    // Held by the recorder alone, which it lets go of when it goes.
    const auto heldByTheRecorder = [&] {
        // Measures by release: the bytes allocated before the recorder is destroyed, less those
        // allocated after. Destruction has to be immediate, or the memory would still be counted
        // at the second reading. The casts to signed keep a negative difference from wrapping
        // round.
        const size_t before = __sanitizer_get_current_allocated_bytes();
        recorder->SetIsRecordEnable(false);
        DestroyImmediate(recorder->GetObject());
        return static_cast<int64_t>(before) - static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
    };
    const auto afterVisits = [&](int visits) {
        const Handle<EngineObject> tools = EngineObject::Create("Recorder");
        tools->MoveToScene(Scenes::Persistent());
        recorder = tools->AddComponent<ReplayRecorder>();
        recorder->SetIsRecordEnable(true);
        // Each visit opens the archive and waits for the home again, so that its view has gone
        // before the next one or the measurement.
        for (int visit = 0; visit < visits; ++visit) {
            const auto onYuzu = New<TownArchiveProperties>();
            onYuzu->SetCharacterId(4);
            onYuzu->IsFocusOnAnyBadge = false;
            game.Open(ViewNames::TownArchive, onYuzu).Back().UntilView(ViewNames::TownHome);
        }
        return heldByTheRecorder();
    };
    // The first visit warms what the archive keeps of its own.
    afterVisits(1);
    const int64_t once = afterVisits(1);
    const int64_t often = afterVisits(21);
    // Subtracting the single visit cancels what any recorder holds regardless of visits, leaving
    // only what grows with them. The allowance absorbs small differences.
    EXPECT_LT(often - once, 1024) << "eight more visits left " << often - once << " bytes with the recorder";
}
#endif

} // namespace
} // namespace Orvel::Development::Aging::Replay
