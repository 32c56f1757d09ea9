/*
 * Shows queued notices one at a time. Publish only appends; OnUpdate takes the front notice while
 * none is showing, and Show fades out, swaps the texts and starts the timer. isShow is the gate
 * between them, closed by Show and opened by the timer.
 */
#include "devtools/report/ui_toast.h"

#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"

namespace Orvel::Report {

void UIToast::Publish(std::string title, std::string message, std::function<void()> onClick)
{
    toastQueue.push_back({std::move(title), std::move(message), std::move(onClick)});
}

void UIToast::OnWake()
{
    fader->SetAlpha(0);
    bgButton->OnClick().Subscribe(this, [this] {
        if (currentClickAction)
            currentClickAction();
    });
}

void UIToast::OnUpdate()
{
    if (toastQueue.empty() || isShow)
        return;
    ToastInfo info = std::move(toastQueue.front());
    toastQueue.pop_front();
    Show(std::move(info));
}

void UIToast::Show(ToastInfo info)
{
    isShow = true;
    disposableInterval.Dispose();
    Tweens::Fade(this, fader, 0, hideFadeDuration).OnComplete([this, info = std::move(info)] {
        // The texts change only after the fade has reached 0, so no reader sees one notice turn
        // into another.
        titleText->SetText(info.Title);
        messageText->SetText(info.Message);
        currentClickAction = info.OnClickAction;
        fader->SetAlpha(1);
        disposableInterval = RunAfter(
            this, showTimeSec,
            [this] {
                // The gate opens as the closing fade starts, not when it ends.
                isShow = false;
                Tweens::Fade(this, fader, 0, hideFadeDuration);
            },
            TimeMode::Real);
    });
}

REGISTER_COMPONENT(UIToast);

} // namespace Orvel::Report
