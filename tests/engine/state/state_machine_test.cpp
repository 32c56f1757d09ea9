/*
 * Drives a state machine through states that note enter, update and exit in a shared journal,
 * whose order shows when a change is made. Entering takes an Update of its own, so four Updates
 * give five notes.
 */
#include "engine/state/state_machine.h"

namespace Orvel {
namespace {

using Journal = std::vector<std::string>;

enum class Cue { Next, Refused, Unknown };

template <char Name>
struct Act : StateMachine<Journal>::State {
    void Enter() override { Note(" enter"); }
    void Update() override { Note(" update"); }
    void Exit() override { Note(" exit"); }
    // True refuses the event, even though a transition to C is registered for it.
    bool GuardEvent(int32_t eventId) override { return Cue(eventId) == Cue::Refused; }

    void Note(const std::string& hook) { GetContext()->push_back(Name + hook); }
};

TEST(StateMachineTest, ATransitionIsRecordedAtOnceAndMadeByTheNextUpdate)
{
    StateMachine<Journal> machine(New<Journal>());
    machine.AddTransition<Act<'A'>, Act<'B'>>(Cue::Next);
    machine.AddTransition<Act<'A'>, Act<'C'>>(Cue::Refused);
    machine.SetStartState<Act<'A'>>();
    // No state is entered before the first Update, so even Next is turned away.
    EXPECT_FALSE(machine.SendEvent(Cue::Next));
    machine.Update();
    machine.Update();

    EXPECT_FALSE(machine.SendEvent(Cue::Unknown));
    EXPECT_FALSE(machine.SendEvent(Cue::Refused));
    EXPECT_TRUE(machine.SendEvent(Cue::Next));
    // The accepted Next is still waiting, so a second is not taken.
    EXPECT_FALSE(machine.SendEvent(Cue::Next));
    EXPECT_TRUE(machine.IsCurrentState<Act<'A'>>());
    machine.Update();
    machine.Update();

    EXPECT_THAT(*machine.GetContext(), testing::ElementsAre("A enter", "A update", "A exit", "B enter", "B update"));
}

} // namespace
} // namespace Orvel
