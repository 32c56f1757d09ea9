#pragma once

#include "engine/timeline/behaviours.h"

namespace Orvel {

class StageScreenRenderMovie;

/// Plays a movie on a stage's big screen while it lasts. The clip binder gives it the screen by name.
class PlayMovieClip final : public Clip {
public:
    std::string moviePath;
    int64_t startFrame = 0;
    ObjectReference stageScreenRenderMovie;
    FIELDS(moviePath, startFrame, stageScreenRenderMovie)

    void SetExposedName(std::string name) { stageScreenRenderMovie.name = std::move(name); }

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector& director) override;
};

class PlayMovieTrack final : public Track {
public:
    Ref<TrackMixer> CreateMixer(TimelineDirector& director) override;
};

} // namespace Orvel
