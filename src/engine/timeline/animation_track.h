#pragma once

#include "engine/animation/animator.h"
#include "engine/timeline/curve.h"
#include "engine/timeline/timeline_asset.h"

namespace Orvel {

/// Keyframes for any number of properties of a track's target, and of its descendants.
class AnimationClip final : public Clip {
public:
    struct PropertyCurve {
        /// From the target, which itself has an empty one.
        std::string path;
        std::string property;
        Curve curve;
    };

    std::vector<PropertyCurve> curves;
    /// Repeats the keys until the clip ends.
    bool loop = false;
    /// How much later it plays on each further target.
    double stagger = 0;
    /// A motion of the target's `Animator`, played from the clip's start: one of a model's own clips.
    std::string motion;
    FIELDS(loop, stagger, motion)

    /// Until the last key.
    double KeysDuration() const;

    void ReadRest(const Markup& rest) override;
    std::optional<double> NaturalDuration() const override;
};

class AnimationTrack final : public Track {
public:
    /// Added to the target's own `position`.
    Vector3 positionOffset{0};
    FIELDS(positionOffset)

    BindingType ExpectedBinding() const override { return BindingType::Animator; }
    Ref<TrackMixer> CreateMixer(TimelineDirector& director) override;
    void CheckTarget(EngineObject& object) const override;
};

} // namespace Orvel
