/*
 * Plays short lists of tutorial events and checks what each event does and what lets the next one
 * run, then checks how the script model that holds such lists is parsed and when its entries are
 * due. Next() releases a waiting event through the fixture's own broker, Click() does so by
 * reporting a guide tap, and a message line is released by a read message on the global Broker.
 * Focus and hide messages are logged in `guides` in the order they arrive.
 */
#include "common/dialogs/tips/text_dialog_properties.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "core/logging/log_module.h"
#include "core/objects/component_locator.h"
#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "engine/reactive/broker.h"
#include "engine/scene/time.h"
#include "engine/services/config_file.h"
#include "tests/support/expected_errors.h"
#include "tests/support/view_test.h"
#include "tools/standin/servers.h"
#include "tutorial/battle/tutorial_event_sequence.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/guide/tutorial_guide_taps.h"

#include <cmath>

namespace Orvel::TutorialBattles {
namespace {

using enum TutorialEventType;

class TutorialEventSequenceTest : public ViewTest {
public:
    TutorialEventSequenceTest()
    {
        for (const auto& [key, value] : StandIn::ClientSettings({}))
            ConfigFile::Set(key, value);
        ConfigurationBuilder builder;
        Environment::AddEnvironments(builder);
        AppService::Initialize(builder, "production");
        LogModule::LogModuleScheduler::Initialize(
            LogModule::LogModuleConfig("game", "production", "store", [] { return "device"; }, [] { return ""; }));
        sequence->Initialize(broker);
        Broker::Receive<FocusTutorialGuideMessage>().Subscribe(
            this, [this](const FocusTutorialGuideMessage& focus) { guides.push_back("focus " + focus.Id); });
        Broker::Receive<HideTutorialGuideMessage>().Subscribe(this, [this] { guides.push_back("hide"); });
    }

    // The routine runs at once up to its first wait. Lists whose events never wait are therefore
    // finished when this returns, which several tests check without stepping a frame.
    RoutineHandle Play(std::vector<TutorialEvent> events)
    {
        return RunRoutine(this, sequence->Play(TutorialEventList{std::move(events)}));
    }

    void Next()
    {
        // Published on the broker handed to the sequence, not on the global one. The two steps
        // give the waiting routine frames in which to wake and carry on.
        broker.Publish(NextTutorialEvent{});
        Step(2);
    }

    void Click(const std::string& id)
    {
        guideTaps->Report(id);
        Step(2);
    }

    Handle<TutorialGuideTaps> guideTaps = ComponentLocator::Create<TutorialGuideTaps>();
    MessageBroker broker;
    // Spawned as a member initializer, so it already exists when the constructor body hands it the
    // broker declared above.
    Handle<TutorialEventSequence> sequence = Spawn<TutorialEventSequence>();
    std::vector<std::string> guides;
};

TEST_F(TutorialEventSequenceTest, AnEmptyListEndsAtOnce)
{
    EXPECT_FALSE(Play({}).IsRunning());
}

TEST_F(TutorialEventSequenceTest, EachPopUpHoldsTheNextEventUntilTheViewAboveHasGone)
{
    // Values may be names or numbers: the tips value "2" resolves to TutorialTipsType::Produce.
    // The closing SetStep serves as a marker, since the step changes only once both pop-ups have
    // let go.
    const auto play = Play({{Dialog, "DemoProduce"}, {Tips, "2"}, {SetStep, "DemoProduce"}});
    Settle();
    const Ref<View> dialog = Director().TopView();
    EXPECT_EQ(dialog->Name(), ViewNames::TutorialTextDialog);
    EXPECT_EQ(dialog->Properties.As<TutorialTextDialogProperties>()->DialogType(), TutorialDialogType::DemoProduce);

    Director().Pop();
    Settle();
    EXPECT_NE(Director().TopView(), dialog);
    EXPECT_TRUE(play.IsRunning()) << "the screen has not said that its return animation is over";

    // Declared before Next(), because opening the tips is what logs the failed page load.
    const ExpectedErrors noPages("load failed: Tutorial/Tips/");
    Next();
    Settle();
    const Ref<View> tips = Director().TopView();
    EXPECT_EQ(tips->Name(), ViewNames::TutorialTipsDialog);
    EXPECT_EQ(tips->Properties.As<TutorialTipsDialogProperties>()->TipsType(), TutorialTipsType::Produce);
    EXPECT_NE(TutorialManager::Instance()->CurrentStep(), TutorialStepType::DemoProduce);

    // The tips view has not been popped here, while popping the dialog earlier did not release its
    // event. It is the signal that moves the sequence on.
    Next();
    EXPECT_EQ(TutorialManager::Instance()->CurrentStep(), TutorialStepType::DemoProduce);
    EXPECT_FALSE(play.IsRunning());
}

TEST_F(TutorialEventSequenceTest, AHighlightIsReleasedByItsOwnTapAndStaysUntilThen)
{
    // GuideFocusStart does not hold the sequence: the list ends while the highlight stays. A tap
    // on another guide leaves it alone, and only a tap on its own id clears it.
    EXPECT_FALSE(Play({{GuideFocusStart, "scheduleGuide"}}).IsRunning());
    Click("challengeGuide");
    EXPECT_EQ(sequence->CurrentGuideId(), "scheduleGuide");
    Click("scheduleGuide");
    EXPECT_EQ(sequence->CurrentGuideId(), "");

    const auto waited = Play({{Guide, "challengeGuide"}});
    Next();
    EXPECT_FALSE(waited.IsRunning());
    EXPECT_EQ(sequence->CurrentGuideId(), "challengeGuide") << "the next-event signal releases, but leaves the guide";

    // The tap both releases the Guide event and hides the highlight, and GuideFocusEnd then hides
    // once more, which accounts for the two hides at the end of the log. The two focus entries
    // before them have no hide between, since Next() left the first highlight standing.
    const auto tapped = Play({{Guide, "challengeGuide"}, {GuideFocusEnd, ""}});
    Click("challengeGuide");
    EXPECT_FALSE(tapped.IsRunning());
    EXPECT_EQ(guides, (std::vector<std::string>{"focus scheduleGuide", "hide", "focus challengeGuide",
                                                "focus challengeGuide", "hide", "hide"}));
}

// A wait lasts its seconds of real time, also where frames come slower than the frame step's limit and the game
// clock falls behind.
TEST_F(TutorialEventSequenceTest, AWaitLastsItsSecondsAndABadOneWaitsForTheNextView)
{
    // With this limit a frame of 0.1 seconds advances the game clock by only a thirtieth. After
    // 1.5 real seconds it would show about 0.5, so a wait counted on it would last three times too
    // long.
    Time::SetMaximumDelta(1 / 30.0f);
    for (const double frame : {FrameSeconds, 0.1}) {
        SCOPED_TRACE(frame);
        const auto play = Play({{Wait, " 1.5 "}});
        const auto stepFor = [&](double seconds) {
            // Rounded because a quotient such as 1.4 / 0.1 can come out just under 14, and
            // truncating it would lose a frame.
            for (int i = 0; i < static_cast<int>(std::round(seconds / frame)); ++i)
                Engine::Step(frame);
        };
        stepFor(1.4);
        EXPECT_TRUE(play.IsRunning());
        stepFor(0.2);
        EXPECT_FALSE(play.IsRunning());
    }

    // Text that is not a number gives no duration, so five seconds pass without effect and only
    // the next-event signal ends the wait.
    const auto bad = Play({{Wait, "soon"}});
    Advance(5);
    EXPECT_TRUE(bad.IsRunning());
    Next();
    EXPECT_FALSE(bad.IsRunning());
}

TEST_F(TutorialEventSequenceTest, AStepIsSetByNameOrNumberAndABadOneIsPassedOver)
{
    const Handle<TutorialManager> tutorial = TutorialManager::Instance();
    // The rows share one manager, so their order matters: "200" moves the step to DemoProduce, and
    // the two rows after it expect to find it still there.
    for (const auto& [value, expected] : std::vector<std::pair<std::string, TutorialStepType>>{
             {"ProduceBossChallengeResult", TutorialStepType::ProduceBossChallengeResult},
             {"200", TutorialStepType::DemoProduce},
             {"demoProduce", TutorialStepType::DemoProduce},
             {"", TutorialStepType::DemoProduce},
         }) {
        EXPECT_FALSE(Play({{SetStep, value}}).IsRunning()) << value;
        EXPECT_EQ(tutorial->CurrentStep(), expected) << value;
    }
}

TEST_F(TutorialEventSequenceTest, AMessageLineWaitsForItsWindowAndAnExitGoesToTheScreen)
{
    std::vector<ShowTutorialMessageWindowMessage> lines;
    Broker::Receive<ShowTutorialMessageWindowMessage>().Subscribe(
        this, [&](const ShowTutorialMessageWindowMessage& line) { lines.push_back(line); });
    int exits = 0;
    sequence->OnExit().Subscribe(this, [&] { ++exits; });

    const auto play = Play({{Message, "ProduceStart1"}, {Exit, ""}});
    ASSERT_EQ(lines.size(), 1u);
    // The script names the line, and the window message carries the id found for that name, here
    // 14.
    EXPECT_EQ(lines[0].MessageId, 14);
    Step(3);
    EXPECT_EQ(exits, 0);

    // The window answers with the id of the line it showed. Until then the Exit event behind it
    // does not run, as the three steps above confirm.
    Broker::Publish(TutorialMessageReadMessage{lines[0].MessageId});
    Step(2);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(play.IsRunning()) << "the screen goes away instead";

    // Neither event shows a line, so the count stays at 1, and a single Next() is not enough to
    // finish the pair.
    const auto unknown = Play({{static_cast<TutorialEventType>(12), "x"}, {Message, "Nobody"}});
    Next();
    EXPECT_TRUE(unknown.IsRunning());
    EXPECT_EQ(lines.size(), 1u);
}

TEST(TutorialModel, ReadsTheScriptAndTakesAMissingListAsEmpty)
{
    // Scripts store event types as numbers, 3 for Guide and 5 for Exit, so renumbering the enum
    // would change what existing scripts do. The endActionEventList key is left out on purpose to
    // cover the missing list.
    const auto model = TutorialModel::CreateFromJson(R"({
        "turnActionEvents": [{"turn": 2, "actionCount": 1, "isDeadEnemy": true,
                              "eventList": {"events": [{"eventType": 3, "value": "scheduleGuide"}]}}],
        "endResultEventList": {"events": [{"eventType": 5, "value": ""}]}})");

    ASSERT_EQ(model->TurnActionEvents().size(), 1u);
    const TutorialModel::TurnActionEvent& entry = model->TurnActionEvents()[0];
    EXPECT_EQ(std::tuple(entry.Turn(), entry.ActionCount(), entry.IsDeadEnemy()), std::tuple(2, 1, true));
    EXPECT_EQ(entry.EventList().Events()[0].EventType(), Guide);
    EXPECT_EQ(entry.EventList().Events()[0].Value(), "scheduleGuide");
    EXPECT_TRUE(model->EndActionEventList().Events().empty());
    EXPECT_EQ(model->EndResultEventList().Events()[0].EventType(), Exit);
}

TEST(TutorialModel, AnEntryIsDueFromItsTurnAndCountAndWhenAskedOnlyOnceARivalIsDown)
{
    const TutorialModel::TurnActionEvent entry{.turn = 2, .actionCount = 1};
    const TutorialModel::TurnActionEvent afterAFall{.turn = 1, .actionCount = 0, .isDeadEnemy = true};
    struct Case {
        // A reference, so both entries must outlive the table of cases, as the two locals above
        // do.
        const TutorialModel::TurnActionEvent& entry;
        int turn, actions;
        bool isEnemyDown, isDue;
    };
    // The turn has to be reached before the count matters: five actions in turn 1 do not make an
    // entry for turn 2 due. An entry that asks for a fallen rival is not due in turn 3 without
    // one, yet is due at once in turn 1 with one.
    for (const auto& [which, turn, actions, isEnemyDown, isDue] : std::vector<Case>{
             {entry, 1, 5, false, false}, // at the second turn's marker, whose turn has not begun
             {entry, 2, 0, false, false},
             {entry, 2, 1, false, true},
             {entry, 3, 4, false, true},
             {afterAFall, 3, 2, false, false},
             {afterAFall, 1, 0, true, true},
         }) {
        EXPECT_EQ(which.IsDue(turn, actions, isEnemyDown), isDue) << turn << " " << actions << " " << isEnemyDown;
    }
}

} // namespace
} // namespace Orvel::TutorialBattles
