/*
 * Records the player's use of buttons, push buttons and toggles into a record, and plays such a
 * record back on the live views. While recording is on, each layer that comes in gets one hearing,
 * whose subscriptions turn control events into entries timed from the entry before. Playback is a
 * routine that goes through those entries in order, waits out their delays, looks up each control
 * by view, layer and object name, and raises the event on it. The two halves share no state but
 * the record format, so what one logs the other must be able to find and replay.
 */
#include "devtools/replay/replay_recorder.h"

#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/hit_test.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/scroll_settings.h"
#include "view/layer.h"
#include "view/view_director.h"
#include "view/view_messages.h"

#include <glm/geometric.hpp>

namespace Orvel::Development::Aging::Replay {
namespace {

// Needs a view director to exist, since the result of the lookup is dereferenced without a test.
ViewDirector& Director()
{
    return *ComponentLocator::Get<ViewDirector>();
}

} // namespace

/// What the recorder hears of one layer: the names that each of its entries takes, and the subscriptions to its
/// controls. The layer keeps it, so that all of it goes with the layer's view; over an hour of views coming and going,
/// nothing made for one that has gone stays behind in the heap.
struct ReplayRecorder::Hearing {
    // Bare, because the recorder drops its hearings when it is destroyed and so outlives the use
    // of this pointer.
    ReplayRecorder* recorder = nullptr;
    std::string viewName;
    std::string layerName;
    // Ends with the hearing, and takes with it the handlers that point back here.
    Lifetime subscriptions;
    /// The layer's hold on this.
    Subscription kept;
};

void ReplayRecorder::OnWake()
{
    // A recording, like a playback, goes on across scene switches.
    GetObject()->KeepAcrossScenes();
    if (goRecordingMark)
        goRecordingMark->SetActive(false);
    // Each layer of a view tells of its own animations; only that layer is subscribed, so that no control is heard
    // twice.
    Broker::Receive<FinishEnterAnimation>().Subscribe(this, [this](const FinishEnterAnimation& message) {
        // These two subscriptions last as long as the component, not as long as a recording, so
        // each message must check whether one is in progress.
        if (isRecordEnable)
            RunRoutine(disposableCollection, SubscribeNextFrame(message.View, message.Publisher));
    });
    Broker::Receive<FinishResumeAnimation>().Subscribe(this, [this](const FinishResumeAnimation& message) {
        // A resumed view without the restore mark is passed over, so this message brings its layer
        // no further hearing.
        if (isRecordEnable && message.View && message.View->IsRestore)
            RunRoutine(disposableCollection, SubscribeNextFrame(message.View, message.Publisher));
    });
}

// The layers keep the hearings and may outlive this component, so they must be made to let go
// before the recorder pointer inside them goes stale.
void ReplayRecorder::OnDestroy()
{
    DropHearings();
}

// The list is emptied first and then walked as a local, so nothing that happens during a disposal
// can disturb the loop.
void ReplayRecorder::DropHearings()
{
    // Each goes as its layer lets go of it, with the last of these.
    for (const std::weak_ptr<Hearing>& hearing : std::exchange(hearings, {})) {
        // A hearing whose layer has already gone fails to lock and is skipped. For the others the
        // local pointer keeps the hearing alive while its own member is being disposed of.
        if (const std::shared_ptr<Hearing> held = hearing.lock())
            held->kept.Dispose();
    }
}

// Switches recording on or off. Both ways clear what an earlier recording left. Switching on then
// starts the record and the clock before any layer is subscribed, because subscribing to a toggle
// writes an entry at once.
void ReplayRecorder::SetIsRecordEnable(bool value)
{
    // Switching on twice must not restart the record or subscribe the same layers a second time.
    if (value == isRecordEnable)
        return;
    isRecordEnable = value;
    if (goRecordingMark)
        goRecordingMark->SetActive(value);
    // A routine still waiting for its next frame would otherwise subscribe a layer after the
    // recording has stopped.
    disposableCollection.DropAll();
    DropHearings();
    if (!value)
        return;

    const Ref<View> top = Director().TopView();
    // With no view open the start name is empty, and the player makes the same substitution when
    // it compares.
    replayRecord->RecordStart(top ? top->Name() : std::string());
    timer = Time::RealSinceStartup();
    for (const Ref<View>& view : Director().AllViews())
        SubscribeEventToView(*view);
}

// Lets a frame pass before the layer's controls are gathered. The view or layer may go during that
// frame, so both are tested again afterwards.
Routine ReplayRecorder::SubscribeNextFrame(Ref<View> view, Handle<Layer> layer)
{
    co_await NextFrame();
    if (view && layer)
        SubscribeEventToLayer(view->Name(), *layer);
}

void ReplayRecorder::SubscribeEventToView(const View& view)
{
    for (const Handle<Layer>& layer : view.Layers()) {
        if (layer)
            SubscribeEventToLayer(view.Name(), *layer);
    }
}

// Gives one layer its hearing and subscribes the controls it has now, as well as those of scroll
// cells made later.
void ReplayRecorder::SubscribeEventToLayer(const std::string& viewName, const Layer& layer)
{
    // Clears out the hearings of layers that have gone, so the list does not grow through a long
    // recording.
    std::erase_if(hearings, [](const std::weak_ptr<Hearing>& hearing) { return hearing.expired(); });
    const auto hearing = std::make_shared<Hearing>(this, viewName, layer.ObjectName());
    // The callback does nothing: its captured pointer is what keeps the hearing alive. The hearing
    // holds this subscription in turn, a deliberate cycle that is broken when the layer goes or
    // when the subscription is disposed of.
    hearing->kept = Owner(layer).OnGone([hearing] {});
    hearings.push_back(hearing);
    SubscribeEvent(*hearing, layer.GetObject());
    for (const Handle<InfiniteGridScroll>& scroll :
         layer.GetComponentsInChildren<InfiniteGridScroll>(Inactive::Include)) {
        // A cell created after the pass above brings controls that pass could not see. The handler
        // takes a bare pointer, since a shared one held by the hearing's own subscriptions would
        // keep the hearing alive.
        scroll->Settings().OnCellCreated().Subscribe(
            hearing->subscriptions, [hearing = hearing.get()](Handle<InfiniteGridCell> cell) {
                if (cell)
                    SubscribeEvent(*hearing, cell.As<Component>()->GetObject());
            });
    }
}

// Serves both a whole layer and a single new cell. Inactive controls are included, so that one
// shown later is heard too.
void ReplayRecorder::SubscribeEvent(Hearing& hearing, Handle<EngineObject> root)
{
    // The subscriptions go with the hearing that they name, so they may hold it bare.
    Hearing* const heard = &hearing;
    const Lifetime& owner = hearing.subscriptions;
    // A push button's own object also holds the plain button that it works through: that one is the push button's
    // click, and is not logged twice.
    for (const Handle<Button>& button : root->GetComponentsInChildren<Button>(Inactive::Include)) {
        if (button->GetComponent<CommonPushButton>())
            continue;
        button->OnClick().Subscribe(
            owner, [heard, button] { heard->recorder->AddLog(*heard, *button, ReplayEventType::ButtonClick); });
    }
    // A full press gives two entries, a click-down and then a click-up, so the time the button was
    // held is kept as the second one's delay.
    for (const Handle<CommonPushButton>& button : root->GetComponentsInChildren<CommonPushButton>(Inactive::Include)) {
        const auto log = [heard, button](ReplayEventType type) {
            return [heard, button, type] { heard->recorder->AddLog(*heard, *button, type); };
        };
        button->OnClickUp().Subscribe(owner, log(ReplayEventType::ButtonClickUp));
        button->OnClickDown().Subscribe(owner, log(ReplayEventType::ButtonClickDown));
        button->OnClickCancel().Subscribe(owner, log(ReplayEventType::ButtonClickCancel));
    }
    for (const Handle<Toggle>& toggle : root->GetComponentsInChildren<Toggle>(Inactive::Include)) {
        const auto log = [heard, toggle](bool isOn) {
            if (toggle->IsActiveInHierarchy())
                heard->recorder->AddLog(*heard, *toggle, isOn ? ReplayEventType::ToggleOn : ReplayEventType::ToggleOff);
        };
        // The present state is logged straight away, so that a playback first brings the toggle to
        // the state it had when the recording met it. Inactive toggles log nothing.
        log(toggle->IsOn());
        toggle->OnValueChanged().Subscribe(owner, log);
    }
}

// Writes the time since the last entry, not the time of day. With the last entry at 10.0 and a
// click at 12.5, the entry gets 2.5 and the clock moves to 12.5.
void ReplayRecorder::AddLog(const Hearing& hearing, const Component& control, ReplayEventType type)
{
    const double now = Time::RealSinceStartup();
    // The position is taken at the moment of the event and later tells apart controls of the same
    // name. The subtraction is done in double and only the small difference is narrowed to float.
    replayRecord->AddLog(hearing.viewName, hearing.layerName, control.ObjectName(), control.GetTransform()->Position(),
                         type, static_cast<float>(now - timer));
    timer = now;
}

void ReplayPlayer::OnWake()
{
    // A playback that a scene switch ended would never tell.
    GetObject()->KeepAcrossScenes();
}

// All refusals come before the running playback is stopped, so a refused record leaves that
// playback going.
bool ReplayPlayer::Play(Ref<Replay::ReplayRecord> record)
{
    const Ref<View> top = Director().TopView();
    if (!record || (top ? top->Name() : std::string()) != record->StartViewName) {
        LogError("[Aging] This replay must start with {} as the TopView", record ? record->StartViewName : "");
        return false;
    }
    if (record->Logs.empty()) {
        LogError("[Aging] A replay needs at least one log");
        return false;
    }
    Stop();
    replayRecord = std::move(record);
    runner = StartRoutine(Run());
    return true;
}

// Plays the entries in order, and over again while repeating. The end is announced once, with true
// after giving up on an entry and false after a full run.
Routine ReplayPlayer::Run()
{
    LogInfo("[Aging] Replay started >>>");
    // Holds the record for the whole run, whatever becomes of the member.
    const Ref<Replay::ReplayRecord> record = replayRecord;
    do {
        double wait = 0;
        for (const ReplayEventLog& log : record->Logs) {
            wait += log.Timer;
            // Delays shorter than a frame are carried over instead of waited for. At a target of
            // 60 frames a second, delays of 0.01 and 0.01 play the first entry at once, then wait
            // 0.02 before the second.
            if (wait >= 1.0 / Time::TargetFrameRate()) {
                co_await WaitSeconds(wait);
                wait = 0;
            }
            // A transition is waited out only when the entry's view is on top. Otherwise the
            // retries below give the view time to appear.
            const Ref<View> top = Director().TopView();
            if (top && top->Name() == log.ViewName)
                co_await WaitWhile([] { return Director().IsTransitionRunning(); });

            // The first try is followed by up to five more, half a second apart, so a control has
            // about 2.5 seconds to turn up before the playback gives up.
            for (int retry = 0; !ExecuteEventLog(log); ++retry) {
                if (retry == MaxRetryCount) {
                    LogError("[Aging] Too many retries, so the replay ends\n{0} : {1}", log.ObjectName,
                             ToString(log.Type));
                    // Cleared before the event is raised, so that a handler sees no playback in
                    // progress and may start another.
                    runner = {};
                    onFinished.Invoke(true);
                    co_return;
                }
                co_await WaitSeconds(0.5);
                LogInfo("[Aging] Retry {0}", retry + 1);
            }
        }
        // A pass whose delays were all shorter than a frame still leaves the frame to the game before the next.
        if (IsRepeat)
            co_await NextFrame();
    } while (IsRepeat);
    LogInfo("<<< [Aging] Replay ended");
    runner = {};
    onFinished.Invoke(false);
}

// Returns false when the control was not found or the kind is unknown, which makes the caller try
// again.
bool ReplayPlayer::ExecuteEventLog(const ReplayEventLog& log)
{
    using enum ReplayEventType;
    switch (log.Type) {
    case ButtonClickDown:
    case ButtonClickUp:
    case ButtonClickCancel: {
        const Handle<CommonPushButton> button = GetEventComponent<CommonPushButton>(log);
        if (!button)
            return false;
        if (log.Type == ButtonClickDown) {
            button->OnClickDown().Invoke();
        } else if (log.Type == ButtonClickCancel) {
            button->OnClickCancel().Invoke();
        } else {
            // A real click flips a button that toggles itself before its click-up, and so does its playback.
            if (button->IsToggleUpdateButtonState())
                button->SetStateOn(!button->IsOn(), false);
            button->OnClickUp().Invoke();
        }
        return true;
    }
    case ToggleOn:
    case ToggleOff: {
        const Handle<Toggle> toggle = GetEventComponent<Toggle>(log);
        if (toggle)
            toggle->SetIsOn(log.Type == ToggleOn);
        return bool(toggle);
    }
    case ButtonClick: {
        const Handle<Button> button = GetEventComponent<Button>(log);
        if (!button)
            return false;
        button->OnClick().Invoke();
        // The click's handlers may have destroyed the button, so the handle is tested again before
        // its rectangle is read.
        if (button) {
            touchScreenMessage.TouchScreenPosition = Vector3(ScreenRect(*button->GetRectTransform()).Center(), 0);
            Broker::Publish(touchScreenMessage);
        }
        return true;
    }
    default: LogError("[Aging] Unknown EventType {0}", ToString(log.Type)); return false;
    }
}

// Narrows the search by view name, then layer name, then object name among active controls, and
// settles ties by distance. Each failure gives an empty handle, which the caller turns into a
// retry.
template <class T>
Handle<T> ReplayPlayer::GetEventComponent(const ReplayEventLog& log) const
{
    Ref<View> view;
    // There is no early exit here, so of several views with the same name the last one listed is
    // taken.
    for (const Ref<View>& candidate : Director().AllViews()) {
        if (candidate->Name() == log.ViewName)
            view = candidate;
    }
    if (!view) {
        LogWarning("[Aging] No View named {}", log.ViewName);
        return nullptr;
    }
    Handle<Layer> layer;
    for (const Handle<Layer>& candidate : view->Layers()) {
        if (candidate && candidate->ObjectName() == log.LayerName) {
            layer = candidate;
            break;
        }
    }
    if (!layer) {
        LogWarning("[Aging] View ({}) has no Layer named {}", log.ViewName, log.LayerName);
        return nullptr;
    }

    Handle<T> nearest;
    float nearestDistance = 0;
    for (const Handle<T>& control : layer->template GetComponentsInChildren<T>()) {
        if (control->ObjectName() != log.ObjectName || !control->IsActiveInHierarchy())
            continue;
        // With two buttons of one name at x 0 and x 100 and an entry at x 90, the distances are 90
        // and 10 and the second is chosen. An equal distance keeps the first found, and a lone
        // match is taken however far it lies.
        const float distance = glm::distance(control->GetTransform()->Position(), log.Position.ToVector());
        if (!nearest || distance < nearestDistance) {
            nearest = control;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        LogWarning("[Aging] View ({}), Layer ({}), has no EngineObject named {}", log.ViewName, log.LayerName,
                   log.ObjectName);
    return nearest;
}

REGISTER_COMPONENT(ReplayRecorder);
REGISTER_COMPONENT(ReplayPlayer);

} // namespace Orvel::Development::Aging::Replay
