/*
 * Animates a loading caption and shows a progress bar beneath the same switch between loading and
 * downloading. One endless tween sequence is built on waking, restarted on each enable and paused
 * on disable. Its callbacks read the download flag as they run, so a change made by `OnProgress`
 * appears at the next caption step.
 */
#include "view/overlays/loading_screen.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/text.h"

#include <array>

namespace Orvel {
namespace {

// These are shown before there are any localised texts, one for each count of dots.
constexpr std::array<std::string_view, LoadingScreen::MaxDotCount + 1> LoadingText = {
    "    Loading", "    Loading.", "    Loading..", "    Loading..."};
constexpr std::array<std::string_view, LoadingScreen::MaxDotCount + 1> DownloadingText = {
    "Downloading", "Downloading.", "Downloading..", "Downloading..."};

} // namespace

void LoadingScreen::OnWake()
{
    progressSlider->SetActive(false);

    sequence = Sequence(this);
    sequence.AppendCallback([this] { ShowCaption(0); });
    // The text's alpha as laid out is read here, once, as the level to fade up to; each loop
    // starts from `fadeValue` and ends there.
    sequence.Append(Tweens::Fade(this, loadingText, loadingText->GetColor().a, fadeDuration).From(fadeValue));
    for (int dotCount = 1; dotCount <= MaxDotCount; ++dotCount)
        sequence.AppendCallback([this, dotCount] { ShowCaption(dotCount); }).AppendInterval(dotAnimationInterval);
    sequence.Append(Tweens::Fade(this, loadingText, fadeValue, fadeDuration));
    // Paused until `OnEnable` restarts it.
    sequence.SetLoops(Tween::Endless).Pause();
}

void LoadingScreen::OnEnable()
{
    // Cleared before the caption is set, so that a showing after a download does not open with the
    // old wording.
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
    // A reported progress of 0 shows the slider but still counts as none here.
    return progressSlider->Value() != 0;
}

void LoadingScreen::ClearProgress()
{
    isDownloading = false;
    progressSlider->SetActive(false);
    progressSlider->SetValue(0);
}

void LoadingScreen::ShowCaption(int dotCount)
{
    loadingText->SetText(std::string(At(isDownloading ? DownloadingText : LoadingText, dotCount)));
}

REGISTER_COMPONENT(LoadingScreen);

} // namespace Orvel
