/*
 * Steps through a script's events with one shared flag, isWaiting: Play sets it, hands the event
 * to its handler and resumes once something clears it. Views and messages go out at once and the
 * flag is cleared later, by NextTutorialEvent, by a tap on the current guide or when the message
 * has been read. Steps, pauses that run out and the guide focus events clear it themselves.
 * Initialize must run before Play, since it subscribes to the screen's signal and to the guide
 * taps.
 */
#include "tutorial/battle/tutorial_event_sequence.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "common/dialogs/tips/text_dialog_properties.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/guides/tutorials.h"
#include "media/scenario/scenario_properties.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/guide/tutorial_guide_taps.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::TutorialBattles {
namespace {

/// A member's exact name, or its number.
template <class E>
std::optional<E> ParseMember(const std::string& value, std::string_view label)
{
    // Empty when the text fits no member. The dialog, tips, adv and message handlers then return
    // with isWaiting still true, so Play stays on that event until another signal clears it;
    // SetStep clears it either way.
    const auto member = ParseEnum<E>(value);
    if (!member)
        LogWarning("{} : invalid value {}", label, value);
    return member;
}

} // namespace

REGISTER_COMPONENT(TutorialEventSequence);

void TutorialEventSequence::Initialize(MessageBroker& screenBroker)
{
    broker = &screenBroker;
    broker->Receive<NextTutorialEvent>().Subscribe(this, [this] { isWaiting = false; });
    ComponentLocator::Get<TutorialGuideTaps>()
        ->OnTapped()
        .Where([this](const std::string& id) { return id == currentGuideId; })
        .Subscribe(this, [this] {
            HideGuide();
            isWaiting = false;
        });
}

Routine TutorialEventSequence::Play(TutorialEventList eventList)
{
    // The list is the coroutine's own copy, which keeps the event valid across the suspensions
    // below.
    for (const TutorialEvent& event : eventList.Events()) {
        // Set before the handler runs, because SetStep and the guide focus events clear it within
        // the call; set afterwards, it would undo that and the list would stop here.
        isWaiting = true;
        if (event.EventType() == TutorialEventType::Wait)
            co_await WaitEvent(event.Value());
        else
            Dispatch(event);
        co_await WaitWhile([this] { return isWaiting; });
    }
}

void TutorialEventSequence::Dispatch(const TutorialEvent& event)
{
    switch (event.EventType()) {
    case TutorialEventType::Dialog: DialogEvent(event.Value()); break;
    case TutorialEventType::Tips: TipsEvent(event.Value()); break;
    case TutorialEventType::Adv: AdvEvent(event.Value()); break;
    case TutorialEventType::Guide: FocusGuide(event.Value()); break;
    case TutorialEventType::Exit: exited.Publish(); break;
    case TutorialEventType::SetStep: SetStep(event.Value()); break;
    case TutorialEventType::Message: MessageEvent(event.Value()); break;
    // The highlight stays while the list goes on. A tap on it during a later event still matches
    // currentGuideId and so lets that event go on as well.
    case TutorialEventType::GuideFocusStart:
        FocusGuide(event.Value());
        isWaiting = false;
        break;
    case TutorialEventType::GuideFocusEnd:
        HideGuide();
        isWaiting = false;
        break;
    case TutorialEventType::Wait: break;
    }
    // Any other type does nothing, and the player goes on with the next view that closes.
}

void TutorialEventSequence::DialogEvent(const std::string& value)
{
    const auto type = ParseMember<TutorialDialogType>(value, "DialogEvent");
    if (!type)
        return;
    const auto properties = New<TutorialTextDialogProperties>();
    properties->SetDialogType(*type);
    ViewDirector::Current().Push(ViewNames::TutorialTextDialog, properties);
}

void TutorialEventSequence::TipsEvent(const std::string& value)
{
    const auto type = ParseMember<TutorialTipsType>(value, "TipsEvent");
    if (!type)
        return;
    const auto properties = New<TutorialTipsDialogProperties>();
    properties->SetTipsType(*type);
    ViewDirector::Current().Push(ViewNames::TutorialTipsDialog, properties);
}

void TutorialEventSequence::AdvEvent(const std::string& value)
{
    const auto type = ParseMember<TutorialAdvType>(value, "AdvEvent");
    if (!type)
        return;
    const auto properties = New<ScenarioProperties>();
    properties->SetFileName(ResourcePath(*type));
    // Her scenes call her by the name that she gave.
    properties->SetIsTutorial(true);
    ViewDirector::Current().Push(ViewNames::ScenarioPop, properties);
}

Routine TutorialEventSequence::WaitEvent(std::string value)
{
    const std::optional<float> seconds = TryParseUtils::TryParseToFloat(value);
    if (!seconds) {
        LogWarning("WaitEvent : invalid value {}", value);
        co_return;
    }
    // The script's pauses are the player's seconds: on a device too slow for the frame step's limit the game clock
    // falls behind, and a live's result would otherwise stand several times as long as its script says.
    WaitRealSeconds pause(*seconds);
    // A value of "1.5" holds for 1.5 real seconds. Hurry cuts a running pause short, and a pause
    // that starts after it ends at once.
    co_await WaitWhile([&] { return !isHurried && pause.KeepWaiting(); });
    isWaiting = false;
}

void TutorialEventSequence::SetStep(const std::string& value)
{
    if (const auto step = ParseMember<TutorialStepType>(value, "TutorialStepType")) {
        const Handle<TutorialManager> manager = TutorialManager::Instance();
        if (*step == TutorialStepType::ProduceBossChallengeResult)
            manager->SendPassingPointLog(TutorialLogPassingPointType::ProduceBossChallenge);
        manager->SetStep(*step);
    }
    isWaiting = false;
}

void TutorialEventSequence::MessageEvent(const std::string& value)
{
    const auto type = ParseMember<TutorialMessageType>(value, "MessageEvent");
    if (!type)
        return;
    const int id = ToInt(*type);
    // A subscription left from an earlier message could otherwise clear isWaiting while this one
    // is still unread.
    messageRead.Dispose();
    // Subscribed before the window is asked for, so that an answer given during Publish is not
    // missed.
    messageRead = Broker::Receive<TutorialMessageReadMessage>()
                      .Where([id](const TutorialMessageReadMessage& read) { return read.MessageId == id; })
                      .Subscribe(this, [this] {
                          // One read lets one event go on: left in place, the subscription would
                          // also answer a later read with the same id.
                          messageRead.Dispose();
                          isWaiting = false;
                      });
    Broker::Publish(ShowTutorialMessageWindowMessage{id});
}

void TutorialEventSequence::FocusGuide(const std::string& id)
{
    // Stored before the message goes out, so that a tap that follows at once passes the filter in
    // Initialize.
    currentGuideId = id;
    Broker::Publish(FocusTutorialGuideMessage{id});
}

void TutorialEventSequence::HideGuide()
{
    currentGuideId.clear();
    Broker::Publish(HideTutorialGuideMessage{});
}

} // namespace Orvel::TutorialBattles
