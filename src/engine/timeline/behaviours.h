#pragma once

#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"

/// Gives a kind of clip its element, and says what kind of track it goes on: `REGISTER_CLIP("fog", FogClip, FogTrack);`
#define REGISTER_CLIP(tag, ClipType, TrackType)                                                                        \
    [[maybe_unused]] static const bool ORVEL_UNIQUE_NAME(clipRegistered, __COUNTER__) =                                \
        ::Orvel::ClipKind::Add(tag, ::Orvel::ClipKind::Of<ClipType, TrackType>())

namespace Orvel {

/// What one clip does while one director plays it. What it owns ends with the graph.
class ClipBehaviour : public Lifetime, public Shared {
public:
    /// None of these can be asked in the constructor.
    TimelineDirector& Director() const { return *director; }
    const Clip& GetClip() const { return *clip; }

    /// From the clip's start, and so negative before it.
    double Time() const { return time; }
    double Duration() const { return clip->duration; }
    /// From 0 to 1.
    float Progress() const;
    /// 0 outside the clip, and 1 inside it except while it blends in or out.
    float Weight() const { return weight; }
    bool IsActive() const { return weight > 0; }

    virtual void OnGraphStart() {}
    /// The playhead has come into the clip.
    virtual void OnEnter() {}
    /// After `OnEnter`, and again when the director goes on after a pause.
    virtual void OnPlay() {}
    /// At each evaluation inside the clip.
    virtual void OnFrame() {}
    /// The clip has been left, or the director has paused or stopped inside it. `IsActive` is true only after a pause.
    virtual void OnPause() {}
    /// Every clip hears this, before anything else of that evaluation.
    virtual void OnJump(Jump /*how*/, bool /*wentBack*/) {}

private:
    friend class TimelineGraph;

    Handle<TimelineDirector> director;
    Ref<Clip> clip;
    double time = 0;
    float weight = 0;
    bool isInside = false;
    bool isRunning = false;
};

/// What one track does while one director plays it. What it owns ends with the graph.
class TrackMixer : public Lifetime, public Shared {
public:
    /// None of these can be asked in the constructor.
    TimelineDirector& Director() const { return *director; }
    const Track& GetTrack() const { return *track; }
    /// The time that is being evaluated. The director's may already be another.
    double Time() const { return time; }
    /// One for each clip, in order.
    const std::vector<Ref<ClipBehaviour>>& Inputs() const { return inputs; }

    /// Any of them may have been destroyed.
    const std::vector<Handle<SceneMember>>& Bindings() const { return bindings; }
    /// The `T` on the first of them, or empty.
    template <class T>
    Handle<T> Bound() const
    {
        return !bindings.empty() && bindings.front() ? bindings.front()->GetComponent<T>() : nullptr;
    }

    /// Before `OnGraphStart`, and whenever the track is bound to something else.
    virtual void OnBind() {}
    virtual void OnGraphStart() {}
    /// At each evaluation, after the clips' own hooks.
    virtual void OnFrame() {}
    virtual void OnGraphStop() {}

private:
    friend class TimelineGraph;

    Handle<TimelineDirector> director;
    Ref<Track> track;
    std::vector<Ref<ClipBehaviour>> inputs;
    std::vector<Handle<SceneMember>> bindings;
    double time = 0;
};

/// The mixer of a track whose clips all make a `Behaviour`.
template <class Behaviour>
class MixerOf : public TrackMixer {
public:
    template <class Action>
    void ForEachInput(Action action) const
    {
        for (const Ref<ClipBehaviour>& input : Inputs())
            action(dynamic_cast<Behaviour&>(*input));
    }
};

/// A track that does nothing but make a `Mixer`.
template <class Mixer, BindingType Expected = BindingType::None>
class TrackOf : public Track {
public:
    BindingType ExpectedBinding() const override { return Expected; }
    Ref<TrackMixer> CreateMixer(TimelineDirector&) override { return New<Mixer>(); }
};

/// How to make and fill in the clips of one kind, and their tracks.
struct ClipKind {
    Ref<Clip> (*createClip)();
    Ref<Track> (*createTrack)();
    std::span<const Field> (*clipFields)(const Clip& clip);
    std::span<const Field> (*trackFields)(const Track& track);
    const std::type_info* trackType;

    template <class ClipType, class TrackType>
    static ClipKind Of()
    {
        return {
            .createClip = []() -> Ref<Clip> { return New<ClipType>(); },
            .createTrack = []() -> Ref<Track> { return New<TrackType>(); },
            .clipFields = [](const Clip& clip) { return FieldsOf(static_cast<const ClipType&>(clip)); },
            .trackFields = [](const Track& track) { return FieldsOf(static_cast<const TrackType&>(track)); },
            .trackType = &typeid(TrackType),
        };
    }

    static bool Add(std::string_view tag, const ClipKind& kind);
};

} // namespace Orvel
