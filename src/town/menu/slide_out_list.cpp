/*
 * Switches a list on and off together with its blurred backdrop and its hold on the back key.
 * SetOpen acts once per change of state; while the backdrop fades in it keeps isArriving set, and
 * the close button ignores taps until a timer clears it.
 */
#include "town/menu/slide_out_list.h"

#include "common/menu/menu_wiring.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/seen_timers.h"
#include "engine/scene/transform.h"
#include "messages/global_menu_messages.h"
#include "view/screen_transition.h"

namespace Orvel {

void SlideOutList::OnWake()
{
    closeButton->IsDisableBackButton = true;
    MenuWiring::OnTap(this, closeButton->Button(), [this] {
        if (!isArriving)
            OnClickClose();
    });
    MenuWiring::TapOnBackKey(this, closeButton->Button());
    SetActive(false);
}

void SlideOutList::SetOpen(bool isOpen)
{
    // This comes before the check for a change, so opening a list that is already open still
    // raises it above its siblings.
    if (isOpen)
        GetTransform()->SetAsLastSibling();
    if (isOpen == std::exchange(isCurrentOpen, isOpen))
        return;

    SetActive(isOpen);
    isArriving = isOpen;
    // A timer left from an earlier opening could otherwise end the arrival of a quick reopening
    // too soon.
    arrival.Dispose();
    if (isOpen) {
        arrival = RunAfterSeen(this, blurFadeDuration, [this] { isArriving = false; });
        OnOpened();
        Blur();
    } else if (blurObject) {
        Destroy(blurObject->GetObject());
    }
    MenuWiring::LendBackKey(this, isOpen);
}

void SlideOutList::Blur()
{
    const auto transition = ComponentLocator::GetOrNull<CommonScreenTransition>();
    blurObject = transition ? transition->CaptureBlurScreen(GetTransform(), blurFadeDuration) : nullptr;
    if (blurObject)
        blurObject->GetTransform()->SetAsFirstSibling();
}

void SlideOutList::RestoreGlobalMenu()
{
    Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = ViewDirector::Current().IsCurrentHome()});
}

} // namespace Orvel
