/*
 * Plays a tutorial sequence step by step, once its period and conditions allow it. Initilize must
 * come before IsMeetAllCondition, which needs the row found there. PlayEvents waits for the views
 * to settle, picks the step to resume from and runs the steps one after another. Cleanup also
 * covers a run that stopped halfway.
 */
#include "tutorial/sequence/tutorial_sequence.h"

#include "base/containers/collections.h"
#include "core/tasks/task_queue.h"
#include "engine/reactive/broker.h"
#include "network/api_error_supervisor.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

bool IsOnTop(const std::string& viewName)
{
    const Ref<View> top = ViewDirector::Current().TopView();
    return top && top->Name() == viewName;
}

} // namespace

void BaseCondition::Initialize(TutorialAfterSignupType tutorialType)
{
    // Stored before the overload without arguments runs, so that a condition can read it there.
    TutorialType = tutorialType;
    Initialize();
}

void BaseCondition::PublishTriggerCheckConditionsMessage()
{
    Broker::Publish(TriggerCheckConditionsMessage{});
}

void BaseEvent::SetTapBlock(bool isEnable)
{
    Broker::Publish(SetTapBlockMessage{isEnable});
}

bool TutorialEventList::IsWaiting()
{
    const ViewDirector& director = ViewDirector::Current();
    return director.IsTransitionRunning() || director.AreViewsLoading() ||
           IApiErrorSupervisor::Instance()->IsHandlingError() || TaskQueue::Instance()->HasTasks();
}

// Takes the name by value, so that the coroutine owns it across its suspensions.
Routine TutorialEventList::WaitForScreen(std::string viewName)
{
    const auto isThere = [&] { return viewName.empty() || IsOnTop(viewName); };
    while (IsWaiting() || !isThere()) {
        // The player needs her taps to answer an error, and to find her way to the screen.
        Broker::Publish(SetTapBlockMessage{isThere() && !IApiErrorSupervisor::Instance()->IsHandlingError()});
        co_await NextFrame();
    }
    Broker::Publish(SetTapBlockMessage{false});
}

Routine TutorialEventList::PlayEvents(TutorialAfterSignupType tutorialType, int eventIndex)
{
    for (const Ref<BaseEvent>& event : Skip(events, eventIndex)) {
        Broker::Publish(TutorialStepScreenMessage{});
        co_await WaitForScreen(event->StartPointViewName());
        // Read after the wait, because the top view may have changed during it.
        const Ref<View> top = ViewDirector::Current().TopView();
        Broker::Publish(TutorialStepScreenMessage{top ? top->Name() : ""});
        event->OnStart(tutorialType);
        co_await event->OnDoing();
        event->OnEnd();
    }
    Broker::Publish(TutorialStepScreenMessage{});
}

void TutorialSequence::Initilize()
{
    tutorial = Table<TutorialAfterSignupData>().FirstWhere(&TutorialAfterSignupData::AfterSignupType, tutorialType);
    for (const Ref<BaseCondition>& condition : conditions)
        condition->Initialize(tutorialType);
}

bool TutorialSequence::IsMeetAllCondition() const
{
    // Without a row, or outside its period, the conditions are not asked at all.
    return tutorial && tutorial->IsWithinPeriod() &&
           All(conditions, [](const Ref<BaseCondition>& condition) { return condition->IsMeetCondition(); });
}

Routine TutorialSequence::PlayEvents()
{
    isPlaying = true;
    co_await WaitForScreen("");
    // With steps starting at Home, Deck and Deck, and Deck on top, play begins at index 1 and step
    // 0 is skipped. No match gives a negative index, which becomes 0.
    const int resumeIndex = FindIndex(Events(), [](const auto& event) { return IsOnTop(event->StartPointViewName()); });
    co_await TutorialEventList::PlayEvents(tutorialType, std::max(resumeIndex, 0));
    isPlaying = false;
}

void TutorialSequence::CleanupConditions()
{
    for (const Ref<BaseCondition>& condition : conditions)
        condition->Cleanup();
}

void TutorialSequence::Cleanup()
{
    isPlaying = false;
    CleanupConditions();
    // Reaches steps that never started or have already ended, so each OnEnd must bear being called
    // without OnStart and more than once.
    for (const Ref<BaseEvent>& event : Events())
        event->OnEnd();
}

} // namespace Orvel
