#pragma once

#include "devtools/replay/replay_record.h"
#include "engine/reactive/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "ui/touch/touch_animation.h"

namespace Orvel {
class Layer;
class View;
} // namespace Orvel

namespace Orvel::Development::Aging::Replay {

/// While recording, logs every click of the buttons, push buttons and toggles of every view into its record.
class ReplayRecorder : public Component {
public:
    bool IsRecordEnable() const { return isRecordEnable; }
    void SetIsRecordEnable(bool value);
    const Ref<Replay::ReplayRecord>& ReplayRecord() const { return replayRecord; }

    void OnWake() override;
    void OnDestroy() override;

private:
    struct Hearing;

    Routine SubscribeNextFrame(Ref<View> view, Handle<Layer> layer);
    void SubscribeEventToView(const View& view);
    void SubscribeEventToLayer(const std::string& viewName, const Layer& layer);
    static void SubscribeEvent(Hearing& hearing, Handle<EngineObject> root);
    void AddLog(const Hearing& hearing, const Component& control, ReplayEventType type);
    /// Ends what the recording hears.
    void DropHearings();

    OptionalHandle<EngineObject> goRecordingMark;
    FIELDS(goRecordingMark)

    Ref<Replay::ReplayRecord> replayRecord = New<Replay::ReplayRecord>();
    /// The routines of the recording in progress, which subscribe a layer a frame after it has come in.
    Lifetime disposableCollection;
    /// The layers that the recording in progress hears. Each is kept by its layer, and goes with it.
    std::vector<std::weak_ptr<Hearing>> hearings;
    bool isRecordEnable = false;
    /// Real seconds since start-up, at the last entry.
    double timer = 0;
};

/// Plays a record back: waits the logged delays, finds each control again by its names and raises the same event on it.
class ReplayPlayer : public Component {
public:
    static constexpr int MaxRetryCount = 5;

    /// Refused, with an error logged, unless the top view is the record's start view and the record has an entry.
    bool Play(Ref<Replay::ReplayRecord> record);
    /// With no `OnFinished`.
    void Stop() { runner.Stop(); }
    bool IsPlaying() const { return runner.IsRunning(); }
    /// Raised when a playback ends by itself: true when it gave up on a control that was not there.
    Event<bool>& OnFinished() { return onFinished; }

    bool IsRepeat = false;

    void OnWake() override;

private:
    Routine Run();
    bool ExecuteEventLog(const ReplayEventLog& log);
    template <class T>
    Handle<T> GetEventComponent(const ReplayEventLog& log) const;

    Event<bool> onFinished;
    FIELDS(onFinished)

    Ref<Replay::ReplayRecord> replayRecord;
    RoutineHandle runner;
    TouchScreen touchScreenMessage;
};

} // namespace Orvel::Development::Aging::Replay
