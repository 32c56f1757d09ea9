#include "common/widgets/dialogs/loading_widgets.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

// These are shown before there are any localised texts.
constexpr std::string_view LoadingText = "    Loading";
constexpr std::string_view DownloadingText = "Downloading";

} // namespace

void LoadingScreen::OnWake()
{
    progressSlider->SetActive(false);

    sequence = Sequence(this);
    sequence.AppendCallback([this] { ShowCaption(0); });
    sequence.Append(Tweens::Fade(this, loadingText, loadingText->GetColor().a, fadeDuration).From(fadeValue));
    for (int dotCount = 1; dotCount <= MaxDotCount; ++dotCount)
        sequence.AppendCallback([this, dotCount] { ShowCaption(dotCount); }).AppendInterval(dotAnimationInterval);
    sequence.Append(Tweens::Fade(this, loadingText, fadeValue, fadeDuration));
    sequence.SetLoops(Tween::Endless).Pause();
}

void LoadingScreen::OnEnable()
{
    isDownloading = false;
    ShowCaption(0);
    sequence.Restart();
}

void LoadingScreen::OnDisable()
{
    sequence.Pause();
    progressSlider->SetActive(false);
    progressSlider->SetValue(0);
}

void LoadingScreen::OnProgress(float progress, bool isDownload)
{
    isDownloading = isDownload;
    progressSlider->SetActive(true);
    progressSlider->SetValue(progress);
}

bool LoadingScreen::HasProgress() const
{
    return progressSlider->Value() != 0;
}

void LoadingScreen::ShowCaption(int dotCount)
{
    loadingText->SetText(std::string(isDownloading ? DownloadingText : LoadingText) + std::string(dotCount, '.'));
}

void DownloadBar::UpdateProgress(float progress)
{
    progressText->SetText(FormatNumber(progress * 100, "N2") + " %");
    progressBar->SetFillAmount(progress);
}

void DownloadBar::SetDownloadState(bool isComplete)
{
    goComplete->SetActive(isComplete);
    goDownloading->SetActive(!isComplete);
    if (isComplete)
        completeTweenAnimation->Restart();
}

void BackgroundDownloadAnimation::OnWake()
{
    const Sequence sequence(this);
    sequence.AppendCallback([this] {
        for (const Handle<Text>& each : dot)
            each->SetColor(dotAnimationColor);
    });
    for (const Handle<Text>& each : dot)
        sequence.AppendInterval(dotInterval).AppendCallback([this, each] { each->SetColor(dotDefaultColor); });
    sequence.AppendInterval(dotInterval).SetLoops(Tween::Endless);
}

void BackgroundDownloadAnimation::SetProgress(float progress)
{
    progressText->Set(progress);
}

void BackgroundDownloadAnimation::SetStep(int current, int max)
{
    stepText->Format(current, max);
}

REGISTER_COMPONENT(LoadingScreen);
REGISTER_COMPONENT(DownloadBar);
REGISTER_COMPONENT(BackgroundDownloadAnimation);

} // namespace Orvel
