#pragma once

#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_asset.h"

namespace Orvel {

/// A component that follows the control clip of its object, or of an object above it.
class ITimeControl {
public:
    virtual ~ITimeControl() = default;

    virtual void OnControlTimeStart() = 0;
    /// From the clip's start.
    virtual void SetTime(double seconds) = 0;
    virtual void OnControlTimeStop() = 0;
};

/// Runs an object for as long as it lasts: shows it, and drives its director, its particles and its time controls.
class ControlClip final : public Clip {
public:
    /// With none, the clip's name serves.
    ObjectReference target;
    /// When set, what is controlled is a copy of this, made under the target for as long as the graph lasts.
    OptionalHandle<EngineObject> prefab;
    bool activate = true;
    FIELDS(target, prefab, activate)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector& director) override;
    std::vector<Ref<Clip>> Expand() override;
};

class ControlTrack : public Track {
public:
    Ref<TrackMixer> CreateMixer(TimelineDirector& director) override;
};

} // namespace Orvel
