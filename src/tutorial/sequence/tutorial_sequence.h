#pragma once

#include <string>

#include "base/json/fields.h"
#include "engine/routine/routine.h"
#include "masterdata/tables/guides/tutorials.h"

namespace Orvel {

enum class TutorialEventType : int32_t;

/// A start condition may have come true.
struct TriggerCheckConditionsMessage {};

/// Abandons the sequence that is playing.
struct TutorialSequenceCancelMessage {};

/// Asks the manager to block taps, or to free them.
struct SetTapBlockMessage {
    bool IsEnable = false;
};

/// Tells the manager on which screen a sequence's step runs, or, empty, that none runs: while the player finds her
/// way to the next step's screen, or goes elsewhere from the step's own, the back key is hers, as her taps are.
struct TutorialStepScreenMessage {
    std::string ViewName;
};

/// Something that must hold for a sequence to start.
class BaseCondition : public Shared {
public:
    void Initialize(TutorialAfterSignupType tutorialType);
    virtual bool IsMeetCondition() = 0;
    virtual void Cleanup() {}

    TutorialAfterSignupType TutorialType{};

protected:
    /// The place to subscribe to whatever can change the answer.
    virtual void Initialize() {}
    static void PublishTriggerCheckConditionsMessage();
};

/// One step of a sequence.
class BaseEvent : public Shared {
public:
    virtual TutorialEventType EventType() const = 0;
    virtual void OnStart(TutorialAfterSignupType /*tutorialType*/) {}
    virtual Routine OnDoing() = 0;
    /// Also comes when the sequence is cleaned up, whether or not the event has run.
    virtual void OnEnd() {}

    /// Unless empty, the event waits until this view is on top; and a sequence that starts there begins with it.
    const std::string& StartPointViewName() const { return startPointViewName; }
    void SetStartPointViewName(std::string name) { startPointViewName = std::move(name); }

protected:
    static void SetTapBlock(bool isEnable);

private:
    std::string startPointViewName;
    FIELDS(startPointViewName)
};

/// Events that play one after another.
class TutorialEventList : public Shared {
public:
    const std::vector<Ref<BaseEvent>>& Events() const { return events; }
    void AddEvent(Ref<BaseEvent> event) { events.push_back(std::move(event)); }

    Routine PlayEvents(TutorialAfterSignupType tutorialType, int eventIndex);
    /// The screen is busy.
    static bool IsWaiting();

protected:
    /// Until that view, or any if the name is empty, is on top and at rest. Taps are blocked while it is busy.
    static Routine WaitForScreen(std::string viewName);

private:
    std::vector<Ref<BaseEvent>> events;
};

/// The tutorial of one feature.
class TutorialSequence : public TutorialEventList {
public:
    const std::vector<Ref<BaseCondition>>& Conditions() const { return conditions; }
    void AddCondition(Ref<BaseCondition> condition) { conditions.push_back(std::move(condition)); }

    void Initilize();
    /// False too outside the tutorial's period.
    bool IsMeetAllCondition() const;
    Routine PlayEvents();
    bool IsPlaying() const { return isPlaying; }
    void CleanupConditions();
    void Cleanup();

    TutorialAfterSignupType tutorialType{};
    /// The higher plays first.
    int priority = 0;
    /// It does not start while the rank-up or the produce results are showing or due.
    bool isNeedToWaitWhileShowing = true;
    bool isCloseGlobalMenu = true;
    /// The conditions and the events are read apart, since each is of its own kind.
    FIELDS(tutorialType, priority, isNeedToWaitWhileShowing, isCloseGlobalMenu)

private:
    std::vector<Ref<BaseCondition>> conditions;
    Row<TutorialAfterSignupData> tutorial;
    bool isPlaying = false;
};

/// Every sequence that the content has.
///
/// It is JSON: `{"models": [...]}`, each sequence with its own fields and the lists `conditions` and `events`, whose
/// elements name their `kind` (a `ConditionType` or a `TutorialEventType`) beside their parameters. A `PlayEventList`
/// holds its `eventList` as `{"events": [...]}`.
struct TutorialSequenceList {
    std::vector<Ref<TutorialSequence>> models;

    /// Throws `JsonError` for text that is not such a list, or that names a kind or a parameter that there is not.
    static Ref<TutorialSequenceList> Decode(std::string_view bytes);
};

} // namespace Orvel
