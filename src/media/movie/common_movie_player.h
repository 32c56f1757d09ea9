#pragma once

#include "engine/ui/arrangement.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonBadge;
class CommonPushButton;
class MoviePlayer;
class MoviePlayerSlider;
class TweenAnimation;
class UILocalizationText;
class UITextureLoader;

/// Pauses or resumes the movie players that are on the screen.
struct PauseMoviePlayerMessage {
    bool IsPause = false;
};

/// A movie with a play button, a seek bar and its times. The controls fade out a while after the last touch.
class CommonMoviePlayer final : public Component {
public:
    /// They last until the next `Play`. The last three are told whether it is paused.
    struct Callbacks {
        std::function<void()> onComplete;
        std::function<void()> onPlay;
        std::function<void(bool)> onPauseOrResume;
        std::function<void(bool)> onPlayForSeek;
        std::function<void(bool)> onStopForSeek;
    };

    void Play(const std::string& path, bool isLoop, Callbacks newCallbacks = {});
    bool IsPlaying() const;
    int LoopCount() const;
    Handle<MoviePlayer> Player() const { return moviePlayer; }

    bool IsPause() const { return isPause; }
    void SetIsPause(bool value);
    /// Pauses or resumes the movie alone: `IsPause` and the button stay as they are.
    void SetPauseAndFadeOut(bool pause);
    void SetPlayForSeek(float seekPointSeconds);

    /// Hides or shows the controls, with `isInitialize` at once.
    void FadeOut(bool isFadeOut, bool isInitialize);
    /// Starts the countdown to their fading afresh, unless it is paused.
    void OnAutoFadeOut();
    void OnAutoFadeOutKill() { autoFadeOutDelay.Dispose(); }

    void SetAspectRatio(float x, float y);
    void SetFitWidth(bool value);
    /// Without the seek bar and its times, the bar keeps only its play button and hugs it at its left end, clear of
    /// what stands in the screen's other bottom corner (the busy sign).
    void SetTimelineActive(bool isActive);
    /// The bar of the controls, which spans the foot of the movie while it has the seek bar.
    Handle<RectTransform> ControlBar() const { return controlBar; }

    /// The controls are hidden, or on their way.
    bool IsFadeOut = false;

    void OnWake() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void OnPauseOrResume();
    void OnStopForSeek();
    void OnDrag();
    void OnPlayForSeek();
    void OnPlay();
    void OnComplete();
    void FitPicture();

    Handle<MoviePlayer> moviePlayer;
    Handle<RectTransform> controlBar;
    Handle<EngineObject> goTimeline;
    /// On while it is paused.
    Handle<CommonPushButton> playButton;
    /// Their formats take minutes and seconds.
    Handle<UILocalizationText> currentTime;
    Handle<UILocalizationText> totalTime;
    Handle<MoviePlayerSlider> slider;
    /// Played forward, they hide the controls.
    std::vector<Handle<TweenAnimation>> fadeAnimations;
    float waitDuration = 3;
    Vector2 aspectRatio{16, 9};
    FIELDS(moviePlayer, controlBar, goTimeline, playButton, currentTime, totalTime, slider, fadeAnimations,
           waitDuration, aspectRatio)

    Callbacks callbacks;
    Subscription autoFadeOutDelay;
    bool isPause = false;
    /// The movie has played to its end and stands there, prepared again from its beginning.
    bool isAtEnd = false;
    bool isFitWidth = false;
    /// Where the bar stood while it spanned the foot: its anchors, pivot, position and size.
    std::optional<std::array<Vector2, 5>> spanningBar;
    Padding spanningPadding;
};

/// The parts of a movie's cell, which its list fills.
class MovieThumbnail : public InfiniteGridCell {
public:
    Handle<CommonPushButton> PlayButton() const { return playButton; }
    Handle<CommonBadge> Badge() const { return badge; }
    Handle<EngineObject> PlayIconObject() const { return playIconObject; }
    Handle<UITextureLoader> Thumbnail() const { return thumbnail; }
    /// Stands in for a picture that is not ready.
    Handle<EngineObject> NowPrintingThumbnailObject() const { return nowPrintingThumbnailObject; }
    Handle<UILocalizationText> TitleText() const { return titleText; }

protected:
    Handle<CommonPushButton> playButton;
    Handle<CommonBadge> badge;
    Handle<EngineObject> playIconObject;
    Handle<UITextureLoader> thumbnail;
    Handle<EngineObject> nowPrintingThumbnailObject;
    Handle<UILocalizationText> titleText;
    FIELDS(playButton, badge, playIconObject, thumbnail, nowPrintingThumbnailObject, titleText)
};

} // namespace Orvel
