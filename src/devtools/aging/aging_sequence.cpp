/*
 * Plays unattended runs of the application from JSON sequences, each a list of events such as a
 * replay, a wait or random tapping. The player takes each event through OnStart, OnDoing and
 * OnEnd. Events do not call the player back: they publish a message that names a next sequence or
 * reports an error, and the player acts on it between events. The last component resets the
 * application, waits for the title screen and then starts its sequence.
 */
#include "devtools/aging/aging_sequence.h"

#include "base/json/json_value.h"
#include "base/log.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/objects/component_locator.h"
#include "core/system/app_global_settings.h"
#include "core/system/server_date_time.h"
#include "core/tasks/task_queue.h"
#include "devtools/random_play/random_tap_publisher.h"
#include "devtools/replay/replay_recorder.h"
#include "engine/layout/asset_source.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/application_messages.h"
#include "view/layer.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Development::Aging::Sequence {
namespace {

ViewDirector& Director()
{
    return *ComponentLocator::Get<ViewDirector>();
}

std::string TopViewName()
{
    const Ref<View> top = Director().TopView();
    return top ? top->Name() : std::string();
}

Handle<Aging::Replay::ReplayPlayer> Player()
{
    return ComponentLocator::Get<Aging::Replay::ReplayPlayer>();
}

/// A record kept beside the sequences, by its file's name.
Ref<Aging::Replay::ReplayRecord> ReadRecord(const std::string& textAsset)
{
    const std::optional<std::string> text = Resources::Source().FindFile(fmt::format("devtools/aging/{}", textAsset));
    if (!text) {
        LogError("[Aging] No replay named {}", textAsset);
        return nullptr;
    }
    return Aging::Replay::ReplayRecord::FromJson(*text);
}

// A missing key and a value that is not a string both read as empty text, so optional fields need
// no check by the caller.
std::string TextOf(const JsonValue& json, std::string_view key)
{
    const JsonValue* value = json.Find(key);
    return value && value->IsString() ? value->String() : std::string();
}

/// Asks the replay player to play a record, and tells when it ends. A record that it refuses is an end in error, or
/// the event would wait for ever.
class ReplayWatch {
public:
    void Start(const std::string& textAsset)
    {
        isFinished = false;
        const Handle<Aging::Replay::ReplayPlayer> player = Player();
        // Stopped before the new subscription is made, so that the end of an earlier playback does
        // not reach it.
        player->Stop();
        player->IsRepeat = false;
        // Subscribed before Play, so that an end announced during that call is heard as well. The
        // callback holds a bare this, which is why the owning event disposes of the subscription
        // in OnEnd.
        subscription = player->OnFinished().Subscribe(player, [this](bool isError) { Finish(isError); });
        const Ref<Aging::Replay::ReplayRecord> record = ReadRecord(textAsset);
        if (!record || !player->Play(record))
            Finish(true);
    }
    void Dispose() { subscription.Dispose(); }
    bool IsFinished() const { return isFinished; }

private:
    void Finish(bool isError)
    {
        // Set for an error too, since OnDoing waits for this flag alone; the message is what later
        // stops the whole run.
        isFinished = true;
        if (isError)
            Broker::Publish(ErrorSequenceMessage{});
    }

    Subscription subscription;
    bool isFinished = false;
};

class Replay final : public BaseEvent {
public:
    std::string textAsset;

    Sequence::EventType EventType() const override { return EventType::Replay; }
    void OnStart() override
    {
        LogInfo("ReplayText : {0}", textAsset);
        watch.Start(textAsset);
    }
    Routine OnDoing() override
    {
        co_await WaitUntil([this] { return watch.IsFinished(); });
    }
    void OnEnd() override { watch.Dispose(); }

private:
    ReplayWatch watch;
};

class Wait final : public BaseEvent {
public:
    float timer = 0;

    Sequence::EventType EventType() const override { return EventType::Wait; }
    Routine OnDoing() override { co_await WaitSeconds(timer); }
};

/// Sequences name one another, even in a loop, so each is read only when it is asked for.
void AskForNext(const std::string& name)
{
    // A sequence that cannot be loaded becomes an error message, so the run stops after the
    // current event instead of ending as if it were complete.
    if (const Ref<AgingSequence> next = AgingSequence::Load(name))
        Broker::Publish(NextSequenceMessage{next});
    else
        Broker::Publish(ErrorSequenceMessage{});
}

// Only asks for the next sequence. The player looks at the request when its list is used up, so
// events listed after this one still run, and a later request replaces this one.
class NextSequence final : public BaseEvent {
public:
    std::string nextSequence;

    Sequence::EventType EventType() const override { return EventType::NextSequence; }
    void OnStart() override { AskForNext(nextSequence); }
    Routine OnDoing() override { co_return; }
};

class BranchNextSequenceWithTransitionCondition final : public BaseEvent {
public:
    struct BranchInfo {
        std::string triggerViewName;
        std::string nextSequence;
    };
    std::vector<BranchInfo> branchInfoList;

    Sequence::EventType EventType() const override { return EventType::BranchNextSequenceWithTransitionCondition; }
    // Looks once a frame and has no time limit: it ends only when the top view matches a branch.
    // With two branches for the same view, the earlier in the list wins.
    Routine OnDoing() override
    {
        while (true) {
            const std::string top = TopViewName();
            for (const BranchInfo& branch : branchInfoList) {
                // Without a top view the name is empty, and must not match a branch whose trigger
                // was left out and so reads as empty too.
                if (!top.empty() && branch.triggerViewName == top) {
                    AskForNext(branch.nextSequence);
                    co_return;
                }
            }
            co_await NextFrame();
        }
    }
};

class RandomTap final : public BaseEvent {
public:
    std::vector<std::string> keepTappingViews;

    Sequence::EventType EventType() const override { return EventType::RandomTap; }
    void OnStart() override { ComponentLocator::Get<RandomTapPublisher>()->Play(); }
    // Tapping goes on while there is no top view, during a transition, and on the listed views.
    // With "A" and "B" listed, reaching "C" ends the event, but only once the transition to it is
    // over.
    Routine OnDoing() override
    {
        co_await WaitWhile([this] {
            return !Director().TopView() || Director().IsTransitionRunning() ||
                   std::ranges::find(keepTappingViews, TopViewName()) != keepTappingViews.end();
        });
    }
    void OnEnd() override
    {
        // OnEnd can also come from the player's Stop, for an event that never started or when the
        // publisher no longer exists, hence the lookup that may answer null.
        if (const auto publisher = ComponentLocator::GetOrNull<RandomTapPublisher>())
            publisher->SetIsPlaying(false);
    }
};

class ProceedTutorialMovie final : public BaseEvent {
public:
    std::string movieViewName;
    std::string replayTextAsset;

    Sequence::EventType EventType() const override { return EventType::ProceedTutorialMovie; }
    void OnStart() override
    {
        // The event object belongs to the sequence and can be played again, so what an earlier run
        // found is cleared first.
        monitorObject = nullptr;
        const Ref<View> top = Director().TopView();
        if (!top || top->Name() != movieViewName)
            return;
        for (const Handle<Layer>& layer : top->Layers()) {
            // Inactive buttons are included because the button may still be hidden now; OnDoing
            // waits for it to become active. The first layer that has one decides.
            const auto buttons = layer ? layer->GetComponentsInChildren<CommonTouchNextButton>(Inactive::Include)
                                       : std::vector<Handle<CommonTouchNextButton>>();
            if (!buttons.empty()) {
                monitorObject = buttons.front()->GetObject();
                break;
            }
        }
    }
    Routine OnDoing() override
    {
        while (true) {
            // Without the expected view or a button there is nothing to wait for, and the event
            // ends without a replay. The test comes before the handle is used, and is repeated
            // each frame because the view may close while waiting.
            if (TopViewName() != movieViewName || !monitorObject)
                co_return;
            if (monitorObject->IsActiveInHierarchy())
                break;
            co_await NextFrame();
        }
        StartReplay();
        co_await WaitUntil([this] { return watch.IsFinished(); });
    }
    // Also runs when the event is cut short, so it stops a replay that is still playing and does
    // not assume that one was started.
    void OnEnd() override
    {
        watch.Dispose();
        if (const auto player = ComponentLocator::GetOrNull<Aging::Replay::ReplayPlayer>();
            player && player->IsPlaying())
            player->Stop();
    }

private:
    /// The screen's button to go on has come out.
    void StartReplay()
    {
        LogInfo("ReplayText : {0}", replayTextAsset);
        watch.Start(replayTextAsset);
    }

    Handle<EngineObject> monitorObject;
    ReplayWatch watch;
};

// Waits as long as the tutorial is on waitStep, so it ends when that step is left, not when it is
// reached. If the tutorial is on another step from the start, the event ends at once.
class WaitTutorialStep final : public BaseEvent {
public:
    TutorialStepType waitStep{};

    Sequence::EventType EventType() const override { return EventType::WaitTutorialStep; }
    Routine OnDoing() override
    {
        co_await WaitWhile([this] { return TutorialManager::Instance()->CurrentStep() == waitStep; });
    }
};

template <class T>
Ref<T> Make(const JsonValue& json)
{
    Ref<T> event = New<T>();
    event->startPointViewName = TextOf(json, "startPointViewName");
    return event;
}

// Builds one event from its "type". An unknown kind or tutorial step throws, which Load turns into
// a null sequence, so a file is never played with some of its events missing.
Ref<BaseEvent> ReadEvent(const JsonValue& json)
{
    const std::string kind = TextOf(json, "type");
    const std::optional<EventType> type = ParseEnum<EventType>(kind);
    if (!type)
        throw std::runtime_error(fmt::format("an event of the unknown kind \"{}\"", kind));
    switch (*type) {
    case EventType::Replay: {
        const auto event = Make<Replay>(json);
        event->textAsset = TextOf(json, "textAsset");
        return event;
    }
    case EventType::Wait: {
        const auto event = Make<Wait>(json);
        // Without a timer the wait is zero seconds.
        event->timer = json.Find("timer") ? static_cast<float>(json["timer"].Double()) : 0;
        return event;
    }
    case EventType::NextSequence: {
        const auto event = Make<NextSequence>(json);
        event->nextSequence = TextOf(json, "nextSequence");
        return event;
    }
    case EventType::BranchNextSequenceWithTransitionCondition: {
        const auto event = Make<BranchNextSequenceWithTransitionCondition>(json);
        for (const JsonValue& branch : json["branchInfoList"].Items())
            event->branchInfoList.push_back({TextOf(branch, "triggerViewName"), TextOf(branch, "nextSequence")});
        return event;
    }
    case EventType::RandomTap: {
        const auto event = Make<RandomTap>(json);
        // The list is optional; without it, random tapping ends on the first view that is on top
        // with no transition running.
        if (const JsonValue* views = json.Find("keepTappingViews")) {
            for (const JsonValue& view : views->Items())
                event->keepTappingViews.push_back(view.String());
        }
        return event;
    }
    case EventType::ProceedTutorialMovie: {
        const auto event = Make<ProceedTutorialMovie>(json);
        event->movieViewName = TextOf(json, "movieViewName");
        event->replayTextAsset = TextOf(json, "replayTextAsset");
        return event;
    }
    case EventType::WaitTutorialStep: {
        const auto event = Make<WaitTutorialStep>(json);
        const std::optional<TutorialStepType> step = ParseEnum<TutorialStepType>(TextOf(json, "waitStep"));
        // Thrown rather than left at the default, which would silently wait on a different step.
        if (!step)
            throw std::runtime_error(fmt::format("the unknown tutorial step \"{}\"", TextOf(json, "waitStep")));
        event->waitStep = *step;
        return event;
    }
    }
    throw std::logic_error("an event kind without a reader");
}

} // namespace

// Answers null both for a missing file and for one that cannot be read, after logging which it
// was. AskForNext and AgingSequencePlayer::Play check for that null.
Ref<AgingSequence> AgingSequence::Load(std::string_view name)
{
    const std::optional<std::string> text = Resources::Source().FindFile(fmt::format("devtools/aging/{}.json", name));
    if (!text) {
        LogError("Play AgingSequence: no sequence named {}", name);
        return nullptr;
    }
    try {
        return FromJson(name, JsonValue::Parse(*text));
    } catch (const std::exception& error) {
        LogError("Play AgingSequence: cannot read {}: {}", name, error.what());
        return nullptr;
    }
}

Ref<AgingSequence> AgingSequence::FromJson(std::string_view name, const JsonValue& json)
{
    const auto sequence = New<AgingSequence>();
    sequence->name = name;
    for (const JsonValue& event : json["events"].Items())
        sequence->AddEvent(ReadEvent(event));
    return sequence;
}

void AgingSequencePlayer::OnWake()
{
    // The messages are only noted here. PlayEvents acts on them after the running event has ended,
    // so an event can publish in the middle of its own work.
    Broker::Receive<NextSequenceMessage>().Subscribe(
        this, [this](const NextSequenceMessage& message) { nextSequence = message.NextSequence; });
    Broker::Receive<ErrorSequenceMessage>().Subscribe(this, [this] { isError = true; });
}

// Stops the run in progress first, even when the new sequence is null. The list is copied, so
// clearing it later leaves the sequence intact for another Play, though the event objects
// themselves are shared.
void AgingSequencePlayer::Play(Ref<AgingSequence> sequence)
{
    Stop();
    if (!sequence)
        return;
    LogInfo("Play AgingSequence >>> {}", sequence->name);
    playEvents = sequence->events;
    isError = false;
    playEventRunner = StartRoutine(PlayEvents());
}

void AgingSequencePlayer::Stop()
{
    if (!IsPlaying())
        return;
    // Every event in the list gets OnEnd, including those already finished and those not yet
    // started, so each OnEnd must bear being called twice or without OnStart. The list is emptied
    // before these calls.
    for (const Ref<BaseEvent>& event : std::exchange(playEvents, {}))
        event->OnEnd();
    playEventRunner.Stop();
    if (const auto player = ComponentLocator::GetOrNull<Aging::Replay::ReplayPlayer>())
        player->Stop();
}

// Walks the list by index and goes over to a requested sequence at its end. With three events, i
// reaches 3, the next sequence replaces the list and i returns to 0.
Routine AgingSequencePlayer::PlayEvents()
{
    for (size_t i = 0;; ++i) {
        // A loop and not a single test, because the next sequence may itself have no events.
        while (i >= playEvents.size()) {
            if (!nextSequence) {
                playEvents.clear();
                co_return;
            }
            LogInfo("Play NextSequence >>> {}", nextSequence->name);
            // The request is taken out as it is used, so the same sequence does not start again
            // unless it is asked for again.
            playEvents = std::exchange(nextSequence, nullptr)->events;
            i = 0;
        }
        // The list may be replaced while an event runs, so the event is held here.
        const Ref<BaseEvent> event = playEvents[i];
        LogInfo("PlayEvent[{0}] >>> {1}", i, ToString(event->EventType()));
        if (!event->StartPointViewName().empty()) {
            LogInfo("PlayEvent[{0}] : Wait StartPointView[{1}]", i, event->StartPointViewName());
            // The event is captured by value, so the condition does not depend on the list. There
            // is no time limit on reaching the view.
            co_await WaitUntil([event] { return TopViewName() == event->StartPointViewName(); });
        }
        event->OnStart();
        co_await event->OnDoing();
        event->OnEnd();
        LogInfo("<<< PlayEvent[{0}]", i);
        // Checked after OnEnd, so the failed event has been cleaned up. An error wins over a
        // requested next sequence, and the remaining events are dropped.
        if (isError) {
            playEvents.clear();
            LogError("An error happened, so the unattended run stops");
            co_return;
        }
    }
}

void BeforeSignupTutorialAutoPlayer::OnWake()
{
    agingSequencePlayer = GetObject()->GetOrAddComponent<AgingSequencePlayer>();
    // May be null if loading fails; Play hands it on and the player then starts nothing.
    agingSequence = AgingSequence::Load(SequenceName);
    if (goPlaying)
        goPlaying->SetActive(false);
}

void BeforeSignupTutorialAutoPlayer::OnUpdate()
{
    // Compares with the last known state, so the handler runs once per change, however the run was
    // started or ended.
    if (const bool isPlaying = agingSequencePlayer->IsPlaying(); isPlaying != wasPlaying) {
        wasPlaying = isPlaying;
        OnChangeAutoPlaying(isPlaying);
    }
}

void BeforeSignupTutorialAutoPlayer::OnChangeAutoPlaying(bool isPlaying)
{
    if (goPlaying)
        goPlaying->SetActive(isPlaying);
    AppGlobalSettings::NeverSleep(isPlaying);
}

void BeforeSignupTutorialAutoPlayer::Play()
{
    // Ends both a preparation under way and a running sequence, so that pressing on twice does not
    // leave two preparations side by side.
    Stop();
    prepareRunner = StartRoutine(Prepare());
}

void BeforeSignupTutorialAutoPlayer::Stop()
{
    prepareRunner.Stop();
    agingSequencePlayer->Stop();
}

// All three must hold together: the title view can already be on top while tasks or a transition
// are still going on. HasTasks does not count queues that were set aside.
bool BeforeSignupTutorialAutoPlayer::IsEndPreparation()
{
    return !TaskQueue::Instance()->HasTasks() && !Director().IsTransitionRunning() &&
           TopViewName() == ViewNames::TitleTop;
}

Routine BeforeSignupTutorialAutoPlayer::Prepare()
{
    Broker::Publish(ResetApplicationMessage{});
    // Lets a frame pass first, as an idle title screen from before the reset could otherwise
    // satisfy the condition at once.
    co_await NextFrame();
    co_await WaitUntil(&BeforeSignupTutorialAutoPlayer::IsEndPreparation);
    const Handle<TutorialManager> tutorial = TutorialManager::Instance();
    tutorial->SetStep(TutorialStepType::Start);
    // An existing name is kept. Otherwise ten digits made of month, day, hour, minute and second
    // serve as one, so runs at different times in a year get different names.
    if (tutorial->CurrentTutorialPlayerName().value_or("").empty())
        tutorial->SetCurrentTutorialPlayerName(ServerDateTime::Now().ToString("MMddHHmmss"));
    agingSequencePlayer->Play(agingSequence);
    prepareRunner = {};
}

REGISTER_COMPONENT(AgingSequencePlayer);
REGISTER_COMPONENT(BeforeSignupTutorialAutoPlayer);

} // namespace Orvel::Development::Aging::Sequence
