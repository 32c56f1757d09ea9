#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Orvel {

class Image;
class Slider;
class Text;
class TweenAnimation;
class UILocalizationText;

/// The picture of the busy indicator: a blinking caption whose dots count up, with a bar while content downloads.
class LoadingScreen : public Component {
public:
    static constexpr int MaxDotCount = 3;

    /// From 0 to 1.
    void OnProgress(float progress, bool isDownload);
    bool HasProgress() const;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCaption(int dotCount);

    Handle<Text> loadingText;
    float dotAnimationInterval = 0.5f;
    float fadeDuration = 0.7f;
    float fadeValue = 0.3f;
    Handle<Slider> progressSlider;
    FIELDS(loadingText, dotAnimationInterval, fadeDuration, fadeValue, progressSlider)

    Sequence sequence;
    bool isDownloading = false;
};

/// The progress bar of the download screens.
class DownloadBar : public Component {
public:
    /// From 0 to 1.
    void UpdateProgress(float progress);
    void SetDownloadState(bool isComplete);

private:
    Handle<Image> progressBar;
    Handle<Text> progressText;
    Handle<EngineObject> goComplete;
    Handle<EngineObject> goDownloading;
    Handle<TweenAnimation> completeTweenAnimation;
    FIELDS(progressBar, progressText, goComplete, goDownloading, completeTweenAnimation)
};

/// The small sign that content is downloading behind the tutorial.
class BackgroundDownloadAnimation : public Component {
public:
    /// From 0 to 1.
    void SetProgress(float progress);
    void SetStep(int current, int max);

    void OnWake() override;

private:
    Handle<UILocalizationText> progressText;
    std::vector<Handle<Text>> dot;
    Color dotDefaultColor;
    Color dotAnimationColor;
    float dotInterval = 0.3f;
    Handle<UILocalizationText> stepText;
    FIELDS(progressText, dot, dotDefaultColor, dotAnimationColor, dotInterval, stepText)
};

} // namespace Orvel
