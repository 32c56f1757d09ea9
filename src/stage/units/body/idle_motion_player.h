#pragma once

#include "engine/scene/component.h"
#include "masterdata/table.h"
#include "messages/timeline_messages.h"

#include <deque>
#include <functional>
#include <map>

namespace Orvel {

class Avatar;
class IAvatarOutGameMotionData;
class TimelineDirector;
class TimelineLoader;

/// One idle motion: the model's timeline and the costume's, played together.
class IdleMotionReference final : public Component {
public:
    void Play();
    void Stop();
    void Clear();
    void SetData(int loopCount, bool isDefault, bool ignoreRandomPlay);
    void SetStopAction(std::function<void()> action) { stopAction = std::move(action); }
    void OnStop();

    Handle<TimelineDirector> IdleMotionTimeline() const { return idleMotionTimeline; }
    Handle<TimelineDirector> CostumeMotionTimeline() const { return costumeMotionTimeline; }
    /// Measures the idle timeline, whose reaction track ends where the motion may be let go.
    void Measure();
    void SetDirectors(Handle<TimelineDirector> idle, Handle<TimelineDirector> costume);

    /// Seconds: the end of the last clip of the reaction track.
    double IdleMotionEndTime = 0;
    /// Repetitions before it is let go; 0 lets it go at once.
    int LoopCount = 0;
    bool IsDefault = false;
    bool IsIgnoreRandomPlay = false;

    void OnWake() override;
    void OnDestroy() override;

private:
    Handle<TimelineDirector> idleMotionTimeline;
    Handle<TimelineDirector> costumeMotionTimeline;
    FIELDS(idleMotionTimeline, costumeMotionTimeline)

    std::function<void()> stopAction;
    Subscription stopped;
};

/// Keeps a member moving while she is shown in a screen: a connect motion that leaves room for a voice line, then an
/// idle motion picked at random and repeated its number of times, then the connect motion again, for as long as it
/// plays.
class IdleMotionPlayer final : public Component {
public:
    using Motions = Rows<IAvatarOutGameMotionData>;

    /// With the avatar's own motions. `onFinish` comes when every timeline has loaded.
    void Setup(Handle<Avatar> avatar, std::function<void()> onFinish);
    void Setup(Handle<Avatar> avatar, Motions motions, std::function<void()> onFinish);
    /// The cycle, or only the named motion.
    void Play(bool isAutoPlay, const std::string& motionName = {});
    /// Once, then back to the cycle.
    void EnqueueManualMotion(const std::string& motionName);
    void Stop();
    void Clear();

    bool CanVoicePlay = false;
    /// Set by the owner while a voice line plays, which holds the connect motion.
    bool IsVoicePlaying = false;

    Handle<IdleMotionReference> CurrentMotion() const { return currentMotion; }
    Handle<IdleMotionReference> ConnectMotion() const { return connectMotion; }
    const std::map<std::string, Handle<IdleMotionReference>>& PlayMotions() const { return playMotions; }
    static Handle<Orvel::TimelineLoader> TimelineLoader();

    void OnWake() override;
    void OnDestroy() override;

private:
    void CloneTimelineDirector(const Motions& motions);
    void Create(Handle<Avatar> avatar, const Motions& motions);
    Routine LoadIdleMotionTask(Handle<Avatar> avatar, std::string name);
    Routine LoadCostumeMotionTask(Handle<Avatar> avatar, std::string name);
    /// Waits until the loader has called back, whether or not the timeline came.
    Routine LoadMotionTimeline(Handle<Avatar> avatar, std::string name, std::string path, bool isCostume);
    void OnCompleteLoadAll(const Motions& motions);
    Handle<IdleMotionReference> MakeReference(const std::string& name);

    void EnqueueAutoPlayQueue();
    void DequeueAutoPlayQueue();
    void PlayConnectMotion();
    void WaitPlayMotion();
    void StopConnectMotion();
    void PlayIdleMotion();
    void CountIdleMotionLoop();
    void ReEnqueueAutoPlayQueue();
    void PlayManualMotion(const std::string& motionName);
    void ReceiveTimeMachineCountMessage();
    /// Lets the current motion leave its loop; its end runs the next step.
    void ReleaseCurrentMotion();

    OptionalHandle<IdleMotionReference> templateTimelineDirector;
    FIELDS(templateTimelineDirector)

    std::map<std::string, Handle<IdleMotionReference>> playMotions;
    Lifetime compositeDisposable;
    std::deque<std::function<void()>> autoPlayQueue;
    TimeMachineExitMessage timeMachineExitMessage{true};
    Lifetime idleMotionDisposable;
    Handle<IdleMotionReference> defaultMotion;
    Handle<IdleMotionReference> currentMotion;
    Handle<IdleMotionReference> connectMotion;
    std::vector<Handle<IdleMotionReference>> currentPlayMotions;
    std::vector<Handle<IdleMotionReference>> manualPlayMotions;
    bool isReceiveCountIdleMotionLoop = false;
    std::function<void()> onFinish;
    std::string connectMotionTimelineName;
    Subscription countSubscription;
    /// The template made when the content gave none.
    Handle<EngineObject> ownTemplate;
};

} // namespace Orvel
