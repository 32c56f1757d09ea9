#pragma once

#include "engine/reactive/stream.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "tutorial/battle/tutorial_model.h"

namespace Orvel {

class MessageBroker;

namespace TutorialBattles {

/// Plays the event lists of a tutorial battle's script, one event at a time, each waiting until the player has gone on.
/// The player goes on when the screen says that the view above it has gone (`NextTutorialEvent`), or as the event says.
class TutorialEventSequence final : public Component {
public:
    /// Once, with the battle screen's own broker, which outlives this.
    void Initialize(MessageBroker& broker);
    /// Ends when the last event has let the player go on.
    Routine Play(TutorialEventList eventList);
    /// The script's exit: the screen is to stop what it plays and leave.
    Stream<> OnExit() const { return exited; }

    /// Empty while no highlight is waiting for its tap.
    const std::string& CurrentGuideId() const { return currentGuideId; }
    bool IsWaiting() const { return isWaiting; }
    /// The player has asked to go on: the pause that runs ends now, and so does every later one.
    void Hurry() { isHurried = true; }
    bool IsHurried() const { return isHurried; }

    void DialogEvent(const std::string& value);
    void TipsEvent(const std::string& value);
    void AdvEvent(const std::string& value);
    Routine WaitEvent(std::string value);
    void SetStep(const std::string& value);
    void MessageEvent(const std::string& value);

private:
    void Dispatch(const TutorialEvent& event);
    void FocusGuide(const std::string& id);
    void HideGuide();

    MessageBroker* broker = nullptr;
    Subject<> exited;
    bool isWaiting = false;
    bool isHurried = false;
    std::string currentGuideId;
    /// Until the player has read the line that the message window shows for this sequence.
    Subscription messageRead;
};

} // namespace TutorialBattles
} // namespace Orvel
