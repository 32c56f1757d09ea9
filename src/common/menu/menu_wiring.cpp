/*
 * Free functions that connect buttons, the back key, views and timers for the menu. The back key
 * takes two steps: `TapOnBackKey` subscribes the button once, and `LendBackKey` later publishes an
 * overlay message that names the same publisher.
 */
#include "common/menu/menu_wiring.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/back_button_messages.h"
#include "view/view.h"
#include "view/view_director.h"

namespace Orvel {

void MenuWiring::OnTap(Owner owner, const Handle<CommonPushButton>& button, std::function<void()> action)
{
    button->OnClickUp().Subscribe(owner, std::move(action));
}

void MenuWiring::PushOnTap(Owner owner, const Handle<CommonPushButton>& button, std::string_view viewName)
{
    // The name is copied because the characters behind `viewName` may be gone by the time of the
    // tap.
    OnTap(owner, button, [name = std::string(viewName)] { ViewDirector::Current().Push(name); });
}

void MenuWiring::TapOnBackKey(const Handle<Component>& publisher, const Handle<CommonPushButton>& button)
{
    BackKeyPressesFor(publisher).Subscribe(publisher, [button] {
        // Invoking the click event runs the same subscribers as a finger's tap.
        button->PlaySe();
        button->OnClickUp().Invoke();
    });
}

void MenuWiring::LendBackKey(const Handle<Component>& publisher, bool isOpen)
{
    Broker::Publish(BackButtonScreenOverlayMessage{publisher, isOpen, publisher->GetComponentInParent<Canvas>()});
}

void MenuWiring::SetUsable(CanvasGroup& group, bool isUsable)
{
    group.SetInteractable(isUsable);
    group.SetBlocksRaycasts(isUsable);
}

bool MenuWiring::IsTopView(std::string_view viewName)
{
    const Ref<View> top = ViewDirector::Current().TopView();
    // With no view on top the answer is false.
    return top && top->Name() == viewName;
}

bool MenuWiring::IsOnStack(std::string_view viewName)
{
    return Any(ViewDirector::Current().Views(), [&](const Ref<View>& view) { return view->Name() == viewName; });
}

Subscription MenuWiring::RunAt(Owner owner, DateTimeOffset moment, std::function<void()> callback)
{
    // The wait is worked out once, here; a later correction of the server's clock does not move
    // it.
    return RunAfter(owner, (moment - ServerDateTime::Now()).TotalSeconds(), std::move(callback), TimeMode::Real);
}

} // namespace Orvel
