/*
 * Drives the displays of a running download: a bar with its percentage, and a row of dots that
 * blink while a step counter advances. The owner pushes values in, while the dots run on their own
 * from `OnWake`.
 */
#include "common/widgets/dialogs/loading_widgets.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void DownloadBar::UpdateProgress(float progress)
{
    // The text takes percent and the bar takes the fraction: 0.5 gives "50.00 %" and a half-filled
    // bar.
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
    // All dots light up together, then go back one by one. With three dots and an interval of 0.3
    // they change at 0.3, 0.6 and 0.9 seconds, and the last interval starts the next round at 1.2.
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

REGISTER_COMPONENT(DownloadBar);
REGISTER_COMPONENT(BackgroundDownloadAnimation);

} // namespace Orvel
