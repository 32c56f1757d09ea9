#pragma once

#include "view/view_layer.h"

namespace Orvel {

class CommonMoviePlayer;
class CommonPushButton;

/// What the tutorial's movie screens share: a movie on the whole screen with the music held down while it plays, and
/// a skip button that asks first.
class TutorialMoviePlayerLayerBase : public ViewLayer {
protected:
    void InitializeOnce() override;
    void OnLayerExit() override;

    void PlayMovie(const std::string& path, std::function<void()> onComplete, bool isFitWidth);
    void HideMoviePlayer();
    static void SetBgmVolumeOn(bool isOn);
    /// Pauses the movie, and asks whether to skip it.
    void OnClickSkip();
    /// The player has said yes to skipping.
    virtual void OnSkip() = 0;

    Handle<CommonMoviePlayer> moviePlayer;
    Handle<CommonPushButton> skipButton;
    FIELDS(moviePlayer, skipButton)
};

/// A tutorial movie screen whose arguments are a `T`.
template <class T>
using TutorialBaseMoviePlayerLayer = ViewLayerOf<T, TutorialMoviePlayerLayerBase>;

} // namespace Orvel
