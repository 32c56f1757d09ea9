#include "base/io/files.h"
#include "base/numbers/random.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/settings/world_settings.h"
#include "core/system/server_date_time.h"
#include "core/tasks/task_queue.h"
#include "devtools/aging/aging_sequence.h"
#include "devtools/replay/replay_recorder.h"
#include "engine/reactive/broker.h"
#include "engine/scene/scene.h"
#include "messages/application_messages.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/tutorial_entry.h"
#include "tests/support/tutorial_walk.h"
#include "view/view_names.h"

#include <random>

namespace Orvel::Development::Aging {
namespace {

using enum TutorialStepType;
/// A world of the sample server in which the sample player has no character.
constexpr int Borealis = 2;
constexpr uint32_t RandomTapSeed = 62;

/// A new device in a world where the player has none: the first-run tutorial from the title to the town.
class TutorialAutoPlayFlow : public GameFlow {
public:
    static Handle<TutorialManager> Tutorial() { return TutorialManager::Instance(); }
    static TutorialStepType Step() { return Tutorial()->CurrentStep(); }

    /// A new device that has chosen the world on the title.
    void ChooseBorealis()
    {
        game.StartAtTitle().Tap("skipButton");
        game.Tap("serverChangeButton").Tap("Borealis");
        ASSERT_EQ(WorldSettings::CurrentWorldId(), Borealis);
    }

    /// Makes a persistent object with a component, as the tools' host would, so that it outlives a reset.
    template <class T>
    static Handle<T> Persistent(std::string_view name)
    {
        const Handle<EngineObject> tools = EngineObject::Create(std::string(name));
        tools->MoveToScene(Scenes::Persistent());
        return tools->AddComponent<T>();
    }

    void PlayOnUntil(const std::function<bool()>& done, std::string_view what, double limitSeconds = 120)
    {
        Orvel::PlayOnUntil(game, done, what, limitSeconds);
    }

    void ReadOn(std::string_view line) { Orvel::ReadOn(game, line); }

    void ReadStory() { ReadScenarioThrough(game); }

    /// The tutorial in the stretches that the sample sequence replays, by taps alone: the recorder hears taps on the
    /// views' controls and nothing else. Between them the battle's guide, which lies above every view, is read on.
    struct Stretch {
        const char* record;
        const char* memo;
        void (TutorialAutoPlayFlow::*walk)();
    };
    /// From the title, through the name and the centre, into the demonstration.
    void WalkTheOpening()
    {
        game.Until([&] { return static_cast<bool>(game.FindOrNull("tapScreen")); }, "the title's tap").Tap("tapScreen");
        if (game.Shows("skip the tutorial?"))
            game.Tap("No");
        game.UntilView(ViewNames::TutorialStartFlow);
        PlayOnUntil([&] { return game.Scene() == "Tutorial"; }, "the tutorial scene");
        PlayOnUntil([&] { return game.TopView() == ViewNames::TutorialInputNameDialog; }, "the name", 300);
        game.Tap("primaryButton");
        game.UntilView(ViewNames::TutorialTextDialog).Tap("Close");
        game.UntilView(ViewNames::TownHomeMenuOption).Tap("Close");
        game.UntilView(ViewNames::TutorialTipsDialog);
        game.Tap("Close").Tap("Choose her").Tap("Let's begin");
        PlayOnUntil([&] { return game.Stands(ViewNames::TutorialProduce); }, "the demonstration");
        game.UntilView(ViewNames::TutorialTextDialog, 60).Tap("Close");
    }

    /// From the demonstration's end, through the download, the fragments and both joins, to the produce.
    void WalkToTheMembers()
    {
        PlayOnUntil(
            [&] {
                if (game.TopView() == ViewNames::TutorialFullDownloadConfirmDialog)
                    game.Tap("Everything");
                if (game.FindOrNull("nextButton") && Step() == FullDownload)
                    game.Tap("nextButton");
                return !game.Stack().empty() && game.Stack().front() == ViewNames::TutorialHome;
            },
            "the tutorial's home", 300);
        game.Advance(1).Tap("Close");
        game.UntilView(ViewNames::TutorialOpenUnitAvatar);
        for (const char* next : {"nextButton", "closeButton"}) {
            game.UntilView(ViewNames::CommonGetRewardDialog, 60).Tap("Close");
            game.Until([&] { return game.FindOrNull(next) != nullptr; }, next).Tap(next);
        }
        game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
        PlayOnUntil([&] { return game.TopView() == ViewNames::TutorialHome && Step() == MemberGuide; },
                    "the member guide");
        game.Advance(1).Tap("Members").Tap("Members");
        ReadStory();
        game.Tap("memberJoin1Guide.icon2");
        game.UntilView(ViewNames::TutorialMemberUnitDialog).Tap("unitJoin1Guide.button");
        ReadStory();
        game.Tap("memberJoin2Guide.icon3");
        game.UntilView(ViewNames::TutorialMemberUnitDialog).Tap("unitJoin2Guide.button");
        ReadStory();
        game.UntilView(ViewNames::TutorialTextDialog).Tap("Close");
        game.Tap("menu").Tap("Produce");
        PlayOnUntil([&] { return game.Stands(ViewNames::TutorialProduce); }, "the produce");
    }

    /// From the produce's first tips, through the boss and the equipment, to the town.
    void WalkThroughTheProduce()
    {
        game.Tap("pager.rightButton").Tap("Close");
        game.Until([&] { return Step() == ProduceBossChallengeGuide; }, "the schedule's guide").Settle();
        game.Tap("scheduleButton");
        game.Until([&] { return Step() == ProduceBossChallenge; }, "the challenge's guide").Settle();
        game.Tap("challengeButton");
        game.UntilView(ViewNames::TutorialBattle);
        game.UntilView(ViewNames::TutorialTextDialog, 60).Tap("Close");
        game.Until([&] { return static_cast<bool>(game.FindOrNull("skipButton")); }, "the skip button")
            .Tap("skipButton");
        game.UntilView(ViewNames::TutorialTextDialog, 60).Tap("Close");
        game.UntilView(ViewNames::TutorialMember).Tap("weaponSlot");
        game.UntilView(ViewNames::TutorialMemberEquipmentChangeDialog).Tap("changeGuide.primaryButton");
        ReadStory();
        game.Tap("weaponSlot");
        game.UntilView(ViewNames::TutorialEquipmentDialog)
            .Tap("strengthenTabButton")
            .Tap("strengthenGuide.strengthenButton");
        game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
        game.UntilView(ViewNames::TownHome, 120);
    }

    /// What lies between the stretches: the battle's guide, read on.
    void ReadTheGuideAfter(size_t stretch)
    {
        if (stretch == 0) {
            for (const char* line : {"The live has begun! Your members appeal one after another.",
                                     "Your center leads the unit. Her appeal is the strongest.",
                                     "When the gauge leans your way, the audience is yours.",
                                     "That's the live! Every stage you clear brings experience and gold."})
                ReadOn(line);
            game.UntilView(ViewNames::TutorialStepMoviePlayer, 60);
        } else if (stretch == 1) {
            ReadOn("The live has begun! Your members appeal one after another.");
            game.UntilView(ViewNames::TutorialTipsDialog, 90);
        }
    }
};

TEST_F(TutorialAutoPlayFlow, TheSampleSequencePlaysANewPlayerFromTheTitleIntoTheTown)
{
    // The record's delays and retries are in the game's time, so its frames must follow from what was sent and not from
    // how fast the machine answered; and the random stretches tap the same way on every run, whatever the boot drew.
    game.isReplayable = true;
    std::mt19937 generator(RandomTapSeed);
    const struct Restore {
        GameDriver& game;
        ~Restore()
        {
            Random::SetSource({});
            game.isReplayable = false;
        }
    } restore{game};

    ChooseBorealis();
    Random::SetSource([&generator] { return std::uniform_real_distribution<double>(0, 1)(generator); });
    const auto autoPlayer = Persistent<Sequence::BeforeSignupTutorialAutoPlayer>("AutoPlay");
    const auto sequencePlayer = autoPlayer->GetComponent<Sequence::AgingSequencePlayer>();
    autoPlayer->Play();
    game.Until([&] { return sequencePlayer->IsPlaying(); }, "the title after the reset", 60);
    EXPECT_EQ(game.TopView(), ViewNames::TitleTop);
    game.Until([&] { return !sequencePlayer->IsPlaying(); }, "the sequence to end", 600);

    game.UntilView(ViewNames::TownHome, 120);
    EXPECT_EQ(game.Scene(), "Town");
    EXPECT_TRUE(Tutorial()->IsTutorialEnd());
    EXPECT_EQ(WorldSettings::CurrentWorldId(), Borealis);
    // The name that the auto-player gave her: the server's month, day and time.
    const std::string name = server.LastBody("/api/player/signup")["name"].String();
    EXPECT_THAT(name, testing::MatchesRegex("[0-9]{10}"));
}

const TutorialAutoPlayFlow::Stretch Stretches[] = {
    {"BeforeSignupTutorial-Opening.record.json", "From the title to the demonstration",
     &TutorialAutoPlayFlow::WalkTheOpening},
    {"BeforeSignupTutorial-Members.record.json", "From the demonstration's end to the produce",
     &TutorialAutoPlayFlow::WalkToTheMembers},
    {"BeforeSignupTutorial-Produce.record.json", "From the produce's tips to the town",
     &TutorialAutoPlayFlow::WalkThroughTheProduce},
};

// Writes the sample records anew from a walk of the tutorial: run it with --gtest_also_run_disabled_tests after the
// tutorial's screens have changed, and commit what it writes.
TEST_F(TutorialAutoPlayFlow, DISABLED_RecordTheWalk)
{
    ChooseBorealis();
    const auto recorder = Persistent<Replay::ReplayRecorder>("Recorder");
    // As the auto-player prepares it.
    Broker::Publish(ResetApplicationMessage{});
    game.Step();
    game.Until(
        [this] {
            return !TaskQueue::Instance()->HasTasks() && !ViewDirector::Current().IsTransitionRunning() &&
                   game.TopView() == ViewNames::TitleTop;
        },
        "the title");
    Tutorial()->SetStep(Start);
    Tutorial()->SetCurrentTutorialPlayerName(ServerDateTime::Now().ToString("MMddHHmmss"));
    for (size_t stretch = 0; stretch < std::size(Stretches); ++stretch) {
        recorder->SetIsRecordEnable(true);
        (this->*Stretches[stretch].walk)();
        recorder->SetIsRecordEnable(false);
        recorder->ReplayRecord()->Memo = Stretches[stretch].memo;
        ReplaceFile(SourceDirectory() / "assets/builtin/devtools/aging" / Stretches[stretch].record,
                    recorder->ReplayRecord()->ToJson());
        ReadTheGuideAfter(stretch);
    }
}

} // namespace
} // namespace Orvel::Development::Aging
