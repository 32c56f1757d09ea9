#pragma once

#include "base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "masterdata/tables/guides/tutorial_types.h"

namespace Orvel {
class JsonValue;
}

namespace Orvel::Development::Aging::Sequence {

NAMED_ENUM(EventType, Replay, Wait, NextSequence, BranchNextSequenceWithTransitionCondition, RandomTap,
           ProceedTutorialMovie, WaitTutorialStep);

class BaseEvent;

/// A script for unattended play: events run one after another.
///
/// It is kept as JSON among the built-in files, under "devtools/aging/<name>.json": an object whose "events" each name
/// their kind as "type", with their own fields beside it. A sequence that another names is read when it is asked for. A
/// replay record that an event plays lies beside them, under the name that the event gives.
struct AgingSequence : Shared {
    std::string name;
    std::vector<Ref<BaseEvent>> events;

    const std::vector<Ref<BaseEvent>>& Events() const { return events; }
    void AddEvent(Ref<BaseEvent> event) { events.push_back(std::move(event)); }

    /// Nothing, with the reason logged, when there is no such file or it is not a sequence.
    static Ref<AgingSequence> Load(std::string_view name);
    static Ref<AgingSequence> FromJson(std::string_view name, const JsonValue& json);
};

class BaseEvent : public Shared {
public:
    /// When set, the event waits for the top view to have this name before it starts.
    std::string startPointViewName;
    const std::string& StartPointViewName() const { return startPointViewName; }

    virtual Sequence::EventType EventType() const = 0;
    /// Run to its end by the player.
    virtual Routine OnDoing() = 0;
    virtual void OnStart() {}
    /// After the routine, and at the player's `Stop` whether the event has started or not.
    virtual void OnEnd() {}
};

/// Play this one when the current list is used up.
struct NextSequenceMessage {
    Ref<AgingSequence> NextSequence;
};

/// An event failed: stop after it.
struct ErrorSequenceMessage {};

/// Plays sequences, and those that they chain.
class AgingSequencePlayer : public Component {
public:
    void Play(Ref<AgingSequence> sequence);
    void Stop();
    bool IsPlaying() const { return playEventRunner.IsRunning(); }

    void OnWake() override;

private:
    Routine PlayEvents();

    std::vector<Ref<BaseEvent>> playEvents;
    RoutineHandle playEventRunner;
    Ref<AgingSequence> nextSequence;
    bool isError = false;
};

/// Plays the first-run tutorial by itself: resets the application, waits for the title, and plays its sequence.
class BeforeSignupTutorialAutoPlayer : public Component {
public:
    /// The name of the sequence file that it plays.
    static constexpr std::string_view SequenceName = "BeforeSignupTutorial";

    void Play();
    void Stop();

    void OnWake() override;
    void OnUpdate() override;

private:
    /// The application has come back to the title, with nothing left to do.
    static bool IsEndPreparation();
    Routine Prepare();
    void OnChangeAutoPlaying(bool isPlaying);

    Handle<AgingSequencePlayer> agingSequencePlayer;
    Ref<AgingSequence> agingSequence;
    OptionalHandle<EngineObject> goPlaying;
    FIELDS(goPlaying)

    RoutineHandle prepareRunner;
    bool wasPlaying = false;
};

} // namespace Orvel::Development::Aging::Sequence
