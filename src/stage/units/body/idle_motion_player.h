#pragma once

#include "engine/scene/component.h"
#include "masterdata/table.h"
#include "messages/timeline_messages.h"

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
    void OnStop();
    /// How many times its idle timeline has ended.
    int Stops() const { return stops; }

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

    int stops = 0;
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

    /// The connect motion, with room for a voice line, then a motion drawn at random, let go after its loops, for as
    /// long as it plays. `first`, when given, plays before it, and is let go at once or after its loops.
    void StartCycle(Handle<IdleMotionReference> first, bool afterItsLoops);
    Routine Cycle(Handle<IdleMotionReference> first, bool afterItsLoops);
    /// Lets the motion leave its loop, and waits for its end.
    Routine Release(Handle<IdleMotionReference> motion);
    /// Lets it go once its section has repeated its number of times.
    Routine ReleaseAfterItsLoops(Handle<IdleMotionReference> motion);
    void PlayIdleMotion();
    void StopMotions();

    OptionalHandle<IdleMotionReference> templateTimelineDirector;
    FIELDS(templateTimelineDirector)

    std::map<std::string, Handle<IdleMotionReference>> playMotions;
    Lifetime compositeDisposable;
    TimeMachineExitMessage timeMachineExitMessage{true};
    Lifetime idleMotionDisposable;
    Handle<IdleMotionReference> defaultMotion;
    Handle<IdleMotionReference> currentMotion;
    Handle<IdleMotionReference> connectMotion;
    std::vector<Handle<IdleMotionReference>> currentPlayMotions;
    std::vector<Handle<IdleMotionReference>> manualPlayMotions;
    std::function<void()> onFinish;
    std::string connectMotionTimelineName;
    /// The template made when the content gave none.
    Handle<EngineObject> ownTemplate;
};

} // namespace Orvel
