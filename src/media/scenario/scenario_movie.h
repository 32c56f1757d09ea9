#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CanvasGroup;
class MovieController;
struct MovieInfo;

/// The full-screen movie of a "PlayMovie" row. It shows itself once the movie really plays, and says when it is over.
class ScenarioMovie final : public Component {
public:
    bool IsMoviePlaying() const { return isMoviePlaying; }

    void PlayMovie(const std::string& path);
    void PlayMovie();
    void Pause();
    void Resume();
    void DisposePlayer();
    /// Stops it and publishes `EndMovieMessage`.
    void SendFinish();
    void DoAlphaFade(bool isShow, std::function<void(bool)> onCompleted = {});
    void InitFaderAlpha();
    void UpdateMovieInfo(const MovieInfo& /*info*/) {}

    void OnWake() override { InitFaderAlpha(); }
    void OnUpdate() override;

private:
    Routine DelayFadePlay();

    Handle<MovieController> movieController;
    Handle<CanvasGroup> fader;
    float fadeDuration = 0.3f;
    FIELDS(movieController, fader, fadeDuration)

    bool isFading = false;
    bool isDone = false;
    bool isMoviePlaying = false;
};

} // namespace Orvel
