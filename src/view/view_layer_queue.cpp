#include "view/view_layer_queue.h"

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"

namespace Orvel {

void BaseViewLayerQueue::OnWake()
{
    // Each layer of the uncovered view is told of the same closing.
    Broker::Receive<LayerResumeFrom>().Subscribe(this, [this](const LayerResumeFrom& message) {
        if (std::exchange(lastClosed, message.View).Lock() != message.View)
            OnLayerResumeFrom(message);
    });
}

void BaseViewLayerQueue::Enqueue(std::string_view viewName, Ref<Properties> properties)
{
    Enqueue(ViewDirector::CreateView(viewName, properties));
}

void BaseViewLayerQueue::Enqueue(Ref<View> view)
{
    if (view)
        queue.push_back(view);
}

void BaseViewLayerQueue::Dequeue()
{
    dequeueView = At(queue, 0);
    queue.pop_front();
}

void BaseViewLayerQueue::OnLateUpdate()
{
    if (dequeueView) {
        currentView = std::exchange(dequeueView, nullptr);
        ViewDirector::Current().Push(currentView);
    }
}

void BaseViewLayerQueue::OnLayerResumeFrom(const LayerResumeFrom& message)
{
    if (!Any() || message.View != currentView)
        return;
    if (currentView->Is(ViewType::Popup))
        CoroutineRunner::Run(DequeueAfterPopup());
    else
        Dequeue();
}

// The next popup's blurred background must not catch the last one still fading.
Routine BaseViewLayerQueue::DequeueAfterPopup()
{
    constexpr double PauseSeconds = 0.3;
    const Handle<TapBlocker> blocker = ComponentLocator::GetOrNull<TapBlocker>();
    if (blocker)
        blocker->Block(this);
    co_await WaitSeconds(PauseSeconds);
    if (blocker)
        blocker->Unblock(this);
    Dequeue();
}

void ViewLayerQueue::OnLayerResumeFrom(const LayerResumeFrom& message)
{
    if (Any())
        BaseViewLayerQueue::OnLayerResumeFrom(message);
    else
        DestroyImmediate(GetObject());
}

REGISTER_COMPONENT(LocalViewLayerQueue);

} // namespace Orvel
