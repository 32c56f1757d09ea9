#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Orvel {

class Slider;
class Text;

/// The picture of the busy indicator: a blinking caption whose dots count up, with a bar while content downloads.
class LoadingScreen : public Component {
public:
    static constexpr int MaxDotCount = 3;

    /// From 0 to 1.
    void OnProgress(float progress, bool isDownload);
    bool HasProgress() const;
    /// Back to the caption alone, as at the start.
    void ClearProgress();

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

} // namespace Orvel
