#include "app/boot/back_key_handler.h"

#include "base/containers/collections.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/tasks/task_queue.h"
#include "engine/input/input.h"
#include "engine/reactive/broker.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/back_button_messages.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

std::pair<int, int> DepthOf(const Canvas& canvas)
{
    return {canvas.SortingLayerValue(), canvas.SortingOrder()};
}

/// That of the first of its layers on its highest sorting layer.
std::optional<std::pair<int, int>> DepthOf(const View& view)
{
    std::optional<std::pair<int, int>> front;
    for (const Handle<Layer>& layer : view.Layers()) {
        const auto depth = DepthOf(*layer->CanvasPanel());
        if (!front || depth.first > front->first)
            front = depth;
    }
    return front;
}

/// A layer of a view that another covers, such as a panel left open under the screen that it pushed: the key is the
/// covering screen's.
bool IsUnderTheTop(const Component& publisher, const Ref<View>& top)
{
    const Handle<ViewLayer> layer = publisher.GetComponentInParent<ViewLayer>();
    const Ref<View>& view = layer ? layer->GetView() : nullptr;
    return view && view != top && !view->Is(ViewType::Resident);
}

} // namespace

void BackKeyHandler::OnWake()
{
    GetObject()->KeepAcrossScenes();
    // Only a press that the screen took holds off the next: one that came while it was busy leaves the first press
    // after it free.
    Streams::EveryUpdate()
        .Where([] { return Input::WasKeyPressed(Key::Escape); })
        .Where([this] { return !lastTakenAt || Time::Now() - *lastTakenAt >= NextSendSpanSeconds; })
        .Subscribe(this, [this] {
            if (OnBack())
                lastTakenAt = Time::Now();
        });

    const auto follow = [this](const ILayerMessage& message) {
        if (message.View && !message.View->Is(ViewType::Resident))
            currentView = message.View;
    };
    Broker::Receive<LayerEnter>().Subscribe(this, follow);
    Broker::Receive<LayerResume>().Subscribe(this, follow);
    Broker::Receive<BackButtonSuppressMessage>().Subscribe(
        this, [this](const SuppressMessage& message) { suppressors.Apply(message); });
    Broker::Receive<BackButtonScreenOverlayMessage>().Subscribe(
        this, std::bind_front(&BackKeyHandler::OnBackButtonScreenOverlay, this));
}

void BackKeyHandler::OnBackButtonScreenOverlay(const BackButtonScreenOverlayMessage& message)
{
    if (message.IsAdd) {
        screenOverlays.push_back({message.Publisher, DepthOf(*message.Canvas)});
        return;
    }
    std::erase_if(screenOverlays, [&](const ScreenOverlay& overlay) {
        return !overlay.Publisher || overlay.Publisher == message.Publisher;
    });
}

bool BackKeyHandler::OnBack()
{
    if (suppressors.IsSuppressed()) {
        ShowLocalizedToast(this, "AndroidBackKeySuppressToast");
        return true;
    }
    // A view that the index does not know has no layer to hear the key, nor ever enters: the key takes the player back.
    ViewDirector& director = ViewDirector::Current();
    if (const Ref<View> top = director.TopView(); top && top->LayerNames().empty() && !director.IsTransitionRunning()) {
        director.Pop();
        return true;
    }
    if (!IsScreenReady())
        return false;

    const std::optional<ScreenOverlay> overlay = GetScreenOverlay();
    if (!overlay)
        Broker::Publish(BackButtonMessage{});
    else
        Broker::Publish(ScreenOverlayBackMessage{overlay->Publisher});
    return true;
}

bool BackKeyHandler::IsScreenReady() const
{
    const Ref<View> view = currentView.Lock();
    const ViewDirector& director = ViewDirector::Current();
    const Handle<TapBlocker> blocker = ComponentLocator::GetOrNull<TapBlocker>();
    return view && view == director.TopView() && view->State == ViewState::Active && !director.IsTransitionRunning() &&
           !TaskQueue::Instance()->HasTasks() && !(blocker && blocker->IsBlocking());
}

std::optional<BackKeyHandler::ScreenOverlay> BackKeyHandler::GetScreenOverlay() const
{
    // On one sorting layer it is the latest that counts, whatever its order.
    std::optional<ScreenOverlay> front;
    const Ref<View> top = ViewDirector::Current().TopView();
    for (const ScreenOverlay& overlay : screenOverlays) {
        if (overlay.Publisher && !IsUnderTheTop(*overlay.Publisher, top) &&
            (!front || overlay.depth.first >= front->depth.first))
            front = overlay;
    }
    return front && front->depth >= DepthOf(*currentView.Lock()) ? front : std::nullopt;
}

} // namespace Orvel
