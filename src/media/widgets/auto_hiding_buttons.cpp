/*
 * Shows a group of buttons, waits, fades them out and hides them again. `Show` and `Hide` both go
 * through `Update`, which first cancels whatever the previous call left pending. `isShown` stays
 * set until the rewind after hiding is reported, so taps during the fade are ignored.
 */
#include "media/widgets/auto_hiding_buttons.h"

#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/tween_animation.h"

namespace Orvel {

REGISTER_COMPONENT(AutoHidingButtons);

void AutoHidingButtons::Show(bool held)
{
    if (isShown)
        return;
    isShown = true;
    Update(true, held);
}

void AutoHidingButtons::Hide()
{
    Update(false, false);
}

void AutoHidingButtons::OnDestroy()
{
    // The wait is owned by `showing`, which goes only with this object itself, at the end of the frame: before that,
    // it would fade the buttons that went with it.
    showing.DropAll();
}

void AutoHidingButtons::Update(bool isShowing, bool held)
{
    // Once held, each later call ends here, `Hide` included, and nothing in this class clears the
    // flag.
    if (isHeld)
        return;
    isHeld = held;
    // Without this, a wait left from an earlier showing could still start the fade.
    showing.DropAll();
    for (const Handle<TweenAnimation>& fader : faders) {
        fader->OnComplete().Clear();
        fader->OnRewind().Clear();
    }

    const bool wasShown = !isShowing || baseAnimation->IsActiveSelf();
    for (const Handle<EngineObject>& root : roots)
        root->SetActive(isShowing);
    baseAnimation->SetActive(isShowing);
    if (wasShown) {
        baseAnimation->Rewind();
        // The first fader reports for all of them; with no faders, the flag is cleared at once.
        if (!faders.empty())
            faders.front()->OnRewind().Subscribe(showing, [this] { isShown = false; });
        else
            isShown = false;
        for (const Handle<TweenAnimation>& fader : faders)
            fader->Rewind();
        return;
    }

    baseAnimation->Restart();
    if (held)
        return;
    // After 3 seconds the faders start together, and the end of the first one hides the buttons.
    RunAfter(showing, ShownSeconds, [this] {
        if (!faders.empty())
            faders.front()->OnComplete().Subscribe(showing, [this] { Update(false, false); });
        for (const Handle<TweenAnimation>& fader : faders)
            fader->Restart();
        if (faders.empty())
            Update(false, false);
    });
}

} // namespace Orvel
