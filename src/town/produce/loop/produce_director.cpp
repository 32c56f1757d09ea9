/*
 * Builds a loop of three states, from Start to Action to Result and back, and steps it once a
 * frame. `Setup` replaces the machine together with its shared context. Focus changes reach the
 * running state through the director's own broker, while the application-wide request switch is
 * mirrored in a flag that the states poll.
 */
#include "town/produce/loop/produce_director.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/application_messages.h"
#include "town/produce/loop/produce_states.h"
#include "town/produce/produce_screen_messages.h"

namespace Orvel {

ProduceDirector::ProduceDirector() = default;
ProduceDirector::~ProduceDirector() = default;

void ProduceDirector::OnWake()
{
    // When the locator answers another instance, this one destroys its object before it has
    // subscribed to anything.
    if (ComponentLocator::GetOrNull<ProduceDirector>() != Handle<ProduceDirector>(this))
        return Destroy(GetObject());

    GetObject()->KeepAcrossScenes();
    Orvel::Broker::Receive<ToggleRegularlyApiRequest>().Subscribe(
        this, [this](const ToggleRegularlyApiRequest& message) { IsStopApiRequest = message.IsPause; });
}

void ProduceDirector::Setup(const Battle::BattleSetting& battleSetting)
{
    Clear();
    fsm = std::make_shared<StateMachine<Produce::StateContext>>(New<Produce::StateContext>(*this, battleSetting));
    fsm->AddTransition<Produce::StartState, Produce::ActionState>(Produce::StateEventId::Action);
    fsm->AddTransition<Produce::ActionState, Produce::ResultState>(Produce::StateEventId::Result);
    fsm->AddTransition<Produce::ResultState, Produce::StartState>(Produce::StateEventId::Start);
    fsm->SetStartState<Produce::StartState>();
}

void ProduceDirector::Clear()
{
    // With neither a layer nor the active flag set, this makes the current state drop its
    // subscriptions, so it must go out before the machine is released.
    Broker.Publish(ProduceActive{});
    fsm.reset();
}

Produce::StateEventId ProduceDirector::LastStateEventId() const
{
    return fsm ? fsm->GetContext()->LastStateEventId : Produce::StateEventId::Start;
}

Ref<Produce::StateContext> ProduceDirector::Context() const
{
    return fsm ? fsm->GetContext() : nullptr;
}

void ProduceDirector::OnUpdate()
{
    // The local copy keeps the machine alive for the whole step, even if something in it calls
    // `Clear` or `Setup`.
    if (const auto running = fsm)
        running->Update();
}

void ProduceDirector::OnAppFocus(bool hasFocus)
{
    LogInfo("OnApplicationFocus: {0}\n", hasFocus);
    Broker.Publish(ProducePause{.IsPause = !hasFocus});
}

void ProduceDirector::OnAppPause(bool paused)
{
    LogInfo("OnApplicationPause: {0}\n", paused);
}

REGISTER_COMPONENT(ProduceDirector);

} // namespace Orvel
