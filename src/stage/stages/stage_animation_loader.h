#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class SoundManager;
class TimelineDirector;

/// Instantiates a stage's timeline for one dance, and hands the sub stage its own. Reach the one that everyone shares
/// through the `ComponentLocator`.
class StageAnimationLoader final : public Component {
public:
    using FinishCallback = std::function<void(Handle<TimelineDirector>)>;

    /// `onFinish` gets the stage timeline's director, or an empty one when there is no timeline, which is logged.
    void Load(const std::string& mainStageName, const std::string& subStageName, const std::string& animationName,
              Handle<Transform> parent, FinishCallback onFinish);
    /// Stops the load and destroys the stage timeline.
    void Cleanup();

    Handle<Transform> CurrentStageAnimation() const { return currentStageAnimation; }

    void OnDestroy() override { Cleanup(); }

private:
    Routine LoadRoutine(std::string mainPath, std::string subPath, Handle<Transform> parent, FinishCallback onFinish);

    Handle<Transform> currentStageAnimation;
    RoutineHandle currentLoadTask;
};

/// Drives a stage's timeline from the playback position of the music that it follows. The off-screen rendering camera
/// calls `OnUpdate` once a frame.
class PlayStageTimeline final : public Component {
public:
    /// The music channel that every stage timeline follows, kept from stage to stage.
    static int32_t BgmChannel();

    Handle<TimelineDirector> TimelineDirector() const { return timelineDirector; }

    /// From now on the timeline follows the music. -1 keeps the channel that it followed.
    void Play(int32_t bgmChannel);
    /// It has played its first frame since `Play`, which puts the dancers in their places.
    bool HasPlayedFirstFrame() const { return isPlay && !isFirstEvaluationFrame; }
    using Component::OnUpdate;
    /// `frameCount` runs from 0 to 999999 and starts again.
    void OnUpdate(bool isRenderered, int32_t frameCount);

    void OnWake() override;

private:
    bool IsEvaluate(bool isRenderered, int32_t frameCount) const;
    void Evaluate();

    OptionalHandle<Orvel::TimelineDirector> timelineDirector;
    FIELDS(timelineDirector)

    bool isPlay = false;
    bool isGraphRebuilded = false;
    bool isEvaluateHalfInterval = false;
    bool isFirstEvaluationFrame = false;
};

} // namespace Orvel
