#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class ClipBehaviour;
class TimelineDirector;
class Track;
class TrackMixer;
struct Markup;

/// How a clip names an object of the scene. Each director that plays the clip has its own answer.
struct ObjectReference {
    std::string name;
};

/// A span of a track, and the settings of what happens during it. Many directors may play one clip at once, so what
/// changes as it plays belongs in its behaviour.
class Clip : public Shared {
public:
    std::string displayName;
    double start = 0;
    double duration = 0;
    /// The seconds over which its weight rises from 0, and falls back.
    double blendIn = 0;
    double blendOut = 0;

    double End() const { return start + duration; }

    virtual Ref<ClipBehaviour> CreateBehaviour(TimelineDirector& director);

    /// Takes what its element has besides its times and its fields. Unless overridden, that is a fault.
    virtual void ReadRest(const Markup& rest);
    /// How long it lasts when its element does not say. With no answer, it lasts to the end of the timeline.
    virtual std::optional<double> NaturalDuration() const { return std::nullopt; }
    /// The clips that its element stands for.
    virtual std::vector<Ref<Clip>> Expand() { return {RefTo(this)}; }
};

/// What a track needs to be bound to.
enum class BindingType { None, Object, Animator, Other };

/// A row of clips, or a group of other tracks. A plain track leaves everything to its clips' behaviours.
class Track : public Shared {
public:
    std::string name;
    /// The reference that it is bound to, unless a director says otherwise.
    std::string target;
    /// Of a group, this silences all that is in it. A director sees a change when it next builds its graph.
    bool muted = false;
    std::vector<Ref<Clip>> clips;
    std::vector<Ref<Track>> children;

    virtual bool IsGroup() const { return false; }
    virtual BindingType ExpectedBinding() const { return BindingType::None; }

    /// Called before the clips make their behaviours.
    virtual Ref<TrackMixer> CreateMixer(TimelineDirector& director);
    /// Throws `std::invalid_argument` if the track could not work on that object, so that a layout fails as it loads.
    virtual void CheckTarget(EngineObject& /*target*/) const {}
};

class GroupTrack final : public Track {
public:
    bool IsGroup() const override { return true; }
};

/// What a director plays. It is shared, and may be changed.
class TimelineAsset {
public:
    std::string name;
    std::vector<Ref<Track>> rootTracks;
    std::optional<double> fixedDuration;

    /// Unless it is fixed, until the last clip that is not muted ends.
    double Duration() const;

    /// Every track that is not a group, in order, however deep.
    std::vector<Ref<Track>> OutputTracks() const;
    /// Those of them that are neither muted nor in a muted group.
    std::vector<Ref<Track>> UnmutedTracks() const;
    /// The first output track of that name, or empty.
    Ref<Track> FindTrack(std::string_view trackName) const;
};

} // namespace Orvel
