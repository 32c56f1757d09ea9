#pragma once

#include "engine/scene/component.h"
#include "stage/dance/dance_scene_info.h"

namespace Orvel {

class TimelineDirector;

/// Builds and starts the scene of a recipe, for the `DanceSceneManager`.
// TODO(stage): build the stage scene, its timeline and the dancers in place of the backdrop.
class DanceSceneFactory final : public Component {
public:
    using FinishCallback = std::function<void(double duration)>;

    /// `onFinish` follows each start of the scene. An unknown song or stage is logged, and builds nothing.
    void Create(Ref<DanceSceneCreateInfo> info, FinishCallback onFinish);
    /// Starts the song, unless the recipe's caller has, and the stage's screen.
    void PrePlayOnScreen();
    void Play();
    void Abort() { Clear(); }
    void Clear();

private:
    Routine Build();

    Handle<TimelineDirector> backdropPrototype;
    FIELDS(backdropPrototype)

    Ref<DanceSceneCreateInfo> danceSceneCreateInfo;
    FinishCallback finishCallback;
    Handle<TimelineDirector> backdrop;
    RoutineHandle building;
};

/// Swaps dancers in the running scene, for the `DanceSceneManager`.
// TODO(stage): load the arriving dancers and put them in their positions. The backdrop has no dancers to swap.
class DanceSceneChangeAvatar final : public Component {
public:
    void ChangeAvatar(const std::vector<DanceChangeInfo>& /*changeInfo*/, int /*battleMusicId*/) {}
    bool IsLoading() const { return false; }
    void Abort() {}
    void Clear() {}
};

} // namespace Orvel
