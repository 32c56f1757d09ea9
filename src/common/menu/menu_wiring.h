#pragma once

#include "base/time/date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component.h"
#include "engine/scene/engine_object.h"

namespace Orvel {

class CanvasGroup;
class CommonPushButton;

/// What the parts of the global menu have in common.
namespace MenuWiring {

void OnTap(Owner owner, const Handle<CommonPushButton>& button, std::function<void()> action);
void PushOnTap(Owner owner, const Handle<CommonPushButton>& button, std::string_view viewName);

/// Has the back key act as a tap on the button whenever it is lent to the publisher (`LendBackKey`). Once, as the
/// publisher wakes.
void TapOnBackKey(const Handle<Component>& publisher, const Handle<CommonPushButton>& button);
/// While `isOpen`, the back key goes to the publisher when it is in front of the top view.
void LendBackKey(const Handle<Component>& publisher, bool isOpen);

void SetUsable(CanvasGroup& group, bool isUsable);

bool IsTopView(std::string_view viewName);
bool IsOnStack(std::string_view viewName);

/// Calls back at that moment of the server's clock.
Subscription RunAt(Owner owner, DateTimeOffset moment, std::function<void()> callback);

/// Hides the badge, and from then on shows it as the messages say.
template <class Message>
void BindBadge(Owner owner, const Handle<EngineObject>& badge)
{
    badge->SetActive(false);
    Broker::Receive<Message>().Subscribe(owner,
                                         [badge](const Message& message) { badge->SetActive(message.IsEnabled); });
}

/// Runs the action on a message of any of these types.
template <class... Messages>
void OnAny(Owner owner, const std::function<void()>& action)
{
    (Broker::Receive<Messages>().Subscribe(owner, [action] { action(); }), ...);
}

} // namespace MenuWiring

} // namespace Orvel
