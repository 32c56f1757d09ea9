#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {

class Image;
class Text;
class TweenAnimation;
class UILocalizationText;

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
