#pragma once

#include "engine/reactive/event.h"
#include "engine/timeline/timeline_asset.h"

namespace Orvel {

class TimelineGraph;

NAMED_ENUM(DirectorWrapMode, Hold, Loop, None);
NAMED_ENUM(DirectorUpdateMode, GameTime, UnscaledGameTime, Manual);

/// How the time came to be another, if not by playing.
enum class Jump {
    None,
    /// Somebody set it, or the timeline started over.
    Sought,
    /// One of the timeline's own tracks moved it, as to repeat a section.
    Steered,
};

/// A timeline together with the objects that it is played on.
struct BoundTimeline {
    struct Reference {
        std::string name;
        std::vector<Handle<SceneMember>> objects;
        FIELDS(name, objects)
    };

    struct TrackBinding {
        Ref<Track> track;
        Handle<SceneMember> object;
        FIELDS(track, object)
    };

    Ref<TimelineAsset> asset;
    std::vector<Reference> references;
    std::vector<TrackBinding> bindings;
    FIELDS(asset, references, bindings)
};

/// Plays a timeline. Its graph, which is a mixer for each track and a behaviour for each clip, lasts from the first
/// `Play` or `Evaluate` until `Stop`. Every operation may be called from inside an evaluation.
class TimelineDirector : public Component {
public:
    const Ref<TimelineAsset>& Asset() const { return timeline.asset; }
    /// Discards the graph. The time and the state stay.
    void SetAsset(Ref<TimelineAsset> asset);

    /// Goes on from the present time. The nodes first change later in this frame.
    void Play();
    void Pause();
    /// Discards the graph and returns to the initial time. Raises `OnStopped` if it had been played.
    void Stop();
    /// Still true while it holds at the end.
    bool IsPlaying() const { return isPlaying; }
    /// One of its own tracks has taken it back, since it was last stopped or set, to play a section again: a loop or a
    /// random choice, which goes on until it is told to end.
    bool IsRepeating() const { return isRepeating; }

    double Time() const { return time.value_or(initialTime); }
    /// Jumps, without visiting what lies between.
    void SetTime(double seconds);
    /// The jump of a track that steers its own timeline. It does not count as starting over.
    void JumpTo(double seconds);
    /// Zero without a timeline.
    double Duration() const;

    /// Applies the present time now, playing or not.
    void Evaluate();
    /// Plays on for that long, visiting every clip on the way. Does nothing unless it is playing.
    void Advance(double seconds);
    /// Starts afresh with new behaviours, at the same time and in the same state.
    void RebuildGraph();

    /// What a track works on: what it was bound to, or else what its target refers to.
    std::vector<Handle<SceneMember>> BindingsOf(const Track& track) const;
    void SetBinding(const Ref<Track>& track, Handle<SceneMember> object);

    /// What a name was set to, or else the node of that name under the director. Empty when there is neither.
    Handle<SceneMember> Resolve(const ObjectReference& reference) const;
    /// Every object that a name stands for: a target may name several ids.
    std::vector<Handle<SceneMember>> ResolveAll(const std::string& name) const;
    /// Clips see the change when the graph is next built.
    void SetReference(const std::string& name, Handle<SceneMember> object);

    const Event<>& OnPlayed() const { return onPlayed; }
    const Event<>& OnPaused() const { return onPaused; }
    const Event<>& OnStopped() const { return onStopped; }

    void OnEnable() override;
    void OnDisable() override;

    DirectorWrapMode wrapMode = DirectorWrapMode::None;
    DirectorUpdateMode updateMode = DirectorUpdateMode::GameTime;
    /// Plays each time that its object is shown.
    bool playOnAwake = false;
    double initialTime = 0;
    /// Not negative.
    double speed = 1;

    void OnDestroy() override { ticking.DropAll(); }

private:
    void MoveTo(double seconds, Jump how);
    void BuildGraph();
    void DiscardGraph();
    void EvaluateOnce();
    /// Moves on towards the next start or end of a clip, and answers what is left of `seconds`.
    double StepForward(double seconds);
    void Tick();

    BoundTimeline timeline;
    Event<> onPlayed;
    Event<> onPaused;
    Event<> onStopped;
    FIELDS(timeline, wrapMode, updateMode, playOnAwake, initialTime, speed, onPlayed, onPaused, onStopped)

    Ref<TimelineGraph> graph;
    /// Absent at the initial time.
    std::optional<double> time;
    bool isPlaying = false;
    /// Played, and not stopped since.
    bool isStarted = false;
    bool isRepeating = false;
    bool isEvaluating = false;
    /// The present time has yet to be applied.
    bool isStale = true;
    /// How it got to the present time, until that is applied.
    Jump jump = Jump::None;
    int32_t frameStarted = 0;
    /// Holds its place in the frame while it plays.
    Lifetime ticking;
};

} // namespace Orvel
