#pragma once

#include "engine/scene/handle.h"
#include "stage/timeline/timeline_bindings.h"

#include <string>

namespace Orvel {

class StageOverrideSetting;
class TimelineAsset;
class TimelineDirector;

NAMED_ENUM(StageTimelineDirectorBindTargetType, Main, Sub);

/// The stage's timeline is there: the stage offers its objects to it.
struct StageTimelineObjectBindStartMessage {};

/// Objects that the stage's directors of one kind are to bind.
struct StageTimelineDirectorBindMessage {
    Orvel::Bindings Bindings;
    StageTimelineDirectorBindTargetType BindTargetType{};
};

/// A dancer's motion for the director of her position, with her parts that its tracks are to bind on that director.
struct StageAvatarTimelineDirectorSetMessage {
    int32_t PositionIndex = 0;
    Ref<TimelineAsset> Timeline;
    std::vector<BindInfo> Binds;
};

/// As `StageAvatarTimelineDirectorSetMessage`, for the director of her costume's motion.
struct StageCostumeTimelineDirectorSetMessage {
    int32_t PositionIndex = 0;
    Ref<TimelineAsset> Timeline;
    std::vector<BindInfo> Binds;
};

/// The sub stage's timeline, for the stage's director of the sub stage.
struct StageSubTimelineSetToMainMessage {
    Ref<TimelineAsset> Timeline;
};

/// The sub stage's timeline is set: the sub stage offers its objects to it.
struct StageSubTimelineObjectBindStartMessage {};

/// Starts the stage's timeline, which from then on follows that music channel. -1 keeps the channel that it followed.
struct PlayTimelineMessage {
    int32_t BgmChannel = -1;
};

/// Stops the stage's timeline where it is.
struct StopTimelineMessage {};

/// Holds the stage's timeline until the next play.
struct PauseTimelineMessage {};

struct SeekTimelineMessage {
    float Time = 0;
};

/// A stage's screen shows this movie.
struct StageScreenMovieMessage {
    std::string MoviePath;
};

/// A stage's screen shows the live picture of the stage.
struct StageScreenRenderTextureMessage {};

/// A setting of the stage for one song has started, and every piece of the stage applies its share.
struct StageCustomSettingMessage {
    Handle<StageOverrideSetting> StageCustomSetting;
};

} // namespace Orvel
