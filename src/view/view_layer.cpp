/*
 * Turns the messages that a layer and its view send while coming and going into the hooks that
 * screens override. `SetView` or `OnEnable` starts the listening, `Listen` ties each message to a
 * handler, and the handlers call the hooks in a fixed order, with taps blocked from the start of a
 * movement until its animation has finished. Flags on the object keep the first-time hooks from
 * repeating, and the shared `IsBlockResume` silences the resume handlers.
 */
#include "view/view_layer.h"

#include "base/log.h"
#include "core/objects/component_locator.h"
#include "engine/input/screen.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/back_button_messages.h"
#include "messages/transition_messages.h"
#include "view/loaders/sprite_atlas_loader.h"
#include "view/overlays/tap_blocker.h"

namespace Orvel {
namespace {

const ShutdownHook resetViewLayer([] { ViewLayer::IsBlockResume = false; });

bool IsResumeBlocked(std::string_view step)
{
    if (ViewLayer::IsBlockResume)
        LogInfo("IsBlock: {}\n", step);
    return ViewLayer::IsBlockResume;
}

/// A screen with nothing to do but be left, by the back key or by a button that calls `PopView`.
class PlainViewLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            if (GetView()->IsTopView())
                PopView();
        });
    }
};

/// The screen of "TemplateView", which logs each step of its life. A new screen can start as a copy of it.
class TemplateViewLayer final : public ViewLayer {
    void OnLayerEnter() override { LogInfo("OnLayerEnter: {0}", ObjectName()); }
    void OnLayerAppearOnce() override { LogInfo("OnLayerAppearOnce: {0}", ObjectName()); }
    void OnLayerAppear() override { LogInfo("OnLayerAppear: {0}", ObjectName()); }
    void OnLayerPause() override { LogInfo("OnLayerPause: {0}", ObjectName()); }
    void OnLayerExit() override { LogInfo("OnLayerExit: {0}", ObjectName()); }
    void OnLayerDisappear() override { LogInfo("OnLayerDisappear: {0}", ObjectName()); }
    void OnLayerResume() override { LogInfo("OnLayerResume: {0}", ObjectName()); }
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&) override
    {
        LogInfo("OnLayerResumeFrom: {0}, {1}", ObjectName(), viewName);
    }
    void OnRefreshRequested() override { LogInfo("OnRefreshRequested: {0}", ObjectName()); }
};

} // namespace

void ViewLayer::SetView(Ref<View> value)
{
    view = std::move(value);
    // `OnEnable` does nothing while there is no view, so a layer enabled earlier has to catch up
    // here. The qualified call skips a subclass's override, which has already run.
    if (IsActiveAndEnabled())
        ViewLayer::OnEnable();
}

Ref<Properties> ViewLayer::ViewProperties() const
{
    if (!view)
        LogWarning("The View is null.");
    return view ? view->Properties : nullptr;
}

Handle<Canvas> ViewLayer::CanvasPanel() const
{
    return GetLayer() ? GetLayer()->CanvasPanel() : nullptr;
}

Handle<CanvasGroup> ViewLayer::CanvasPanelGroup() const
{
    return GetLayer() ? GetLayer()->CanvasPanelGroup() : nullptr;
}

Vector2 ViewLayer::ReferenceResolution() const
{
    return GetLayer() ? GetLayer()->RectSize() : Vector2(1);
}

float ViewLayer::ScreenPixelPerUIPixel() const
{
    // Uses heights only: a reference height of 1920 on a screen 960 pixels high gives 2.
    return ReferenceResolution().y / Screen::Size().y;
}

void ViewLayer::BlockTouch()
{
    if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>(); blocker && !view->Is(ViewType::Resident))
        blocker->Block(this);
}

void ViewLayer::UnblockTouch()
{
    if (const auto blocker = ComponentLocator::GetOrNull<TapBlocker>())
        blocker->Unblock(this);
}

bool ViewLayer::HasLoaded()
{
    const auto atlases = ComponentLocator::GetOrNull<SpriteAtlasLoader>();
    return !atlases || !atlases->HasLoading();
}

void ViewLayer::OnEnable()
{
    if (!view)
        return;
    Listen();
    // Comes after `Listen`, so the layer already hears its messages when the screen sets itself
    // up. Disabling and enabling again renews the subscriptions but does not repeat
    // `InitializeOnce`.
    if (!std::exchange(isInitializedOnce, true))
        InitializeOnce();
}

template <class Message>
void ViewLayer::OnOwn(std::function<void()> handler)
{
    Broker::Receive<Message>().Subscribe(subscriptions, [this, handler](const ILayerMessage& message) {
        // The broker delivers such messages from every layer, so those of other layers are dropped
        // here.
        if (message.Publisher == GetLayer())
            handler();
    });
}

void ViewLayer::Listen()
{
    // Makes the method repeatable: without it a second `OnEnable` would leave two subscriptions
    // and run each hook twice.
    subscriptions.DropAll();
    OnOwn<LayerEnter>([this] {
        BlockTouch();
        OnLayerEnter();
        Appear();
    });
    OnOwn<LayerResume>([this] { HandleResume(); });
    // The tap blocker lets go of these two by itself, when the layer is hidden or destroyed.
    OnOwn<LayerExit>([this] {
        BlockTouch();
        OnLayerExit();
        OnLayerDisappear();
    });
    OnOwn<LayerPause>([this] {
        BlockTouch();
        OnLayerPause();
        OnLayerDisappear();
    });
    // These two skip `OnOwn` because their handlers need the message itself, and a transition is
    // not sent by this layer.
    Broker::Receive<LayerResumeFrom>().Subscribe(subscriptions, std::bind_front(&ViewLayer::HandleResumeFrom, this));
    Broker::Receive<TransitionEnter>().Subscribe(subscriptions, std::bind_front(&ViewLayer::HandleTransition, this));

    OnOwn<FinishEnterAnimation>([this] {
        UnblockTouch();
        OnFinishEnterAnimation();
        OnFinishAppearAnimation();
    });
    OnOwn<FinishResumeAnimation>([this] { HandleFinishResume(); });
}

void ViewLayer::Appear()
{
    if (!std::exchange(isAppearOnce, true))
        OnLayerAppearOnce();
    OnLayerAppear();
}

void ViewLayer::HandleResume()
{
    if (IsResumeBlocked("OnLayerResumeImpl"))
        return;
    BlockTouch();
    OnLayerResume();
    // Has to be read before `Appear`, which sets `isAppearOnce`. A later resume makes it false
    // again.
    isRestored = !isAppearOnce && view->IsRestore;
    if (isRestored)
        OnLayerRestore();
    Appear();
}

void ViewLayer::PopOwnView(Ref<Properties> result)
{
    // A resident view is beside the stack: what its layers pop is the top view.
    if (!view || view->Is(ViewType::Resident))
        return Director().Pop(std::move(result));
    // Set before the pop, so that being uncovered on the way out no longer reaches
    // `OnLayerResumeFrom`.
    isLeaving = true;
    Director().PopOwn(view, std::move(result));
}

void ViewLayer::HandleResumeFrom(const LayerResumeFrom& message)
{
    if (message.Publisher != GetLayer() || message.View->Name() == view->Name())
        return;
    // A layer uncovered only in passing, with its view not on top, is not given the result.
    if (isLeaving || IsResumeBlocked("OnLayerResumeFromImpl") || !view->IsTopView())
        return;

    OnLayerResumeFrom(message.View->Name(), message.Properties);
    if (message.View->IsRefreshingTheViewUnder())
        OnRefreshRequested();
    // Kept for `HandleFinishResume`, which runs when the animation ends and passes the same name
    // and result on.
    currentResumeFromName = message.View->Name();
    currentResumeFromProperties = message.Properties;
    Broker::Publish(OnLayerResumeWithPropertiesMessage{currentResumeFromName, message.Properties});
}

void ViewLayer::HandleFinishResume()
{
    // Stands before the check, so that taps come back even when the resume hooks are held back.
    UnblockTouch();
    if (IsResumeBlocked("OnFinishResumeAnimationImpl"))
        return;
    OnFinishResumeAnimation();
    OnFinishResumeAnimationFrom(currentResumeFromName, currentResumeFromProperties);
    OnFinishAppearAnimation();
}

void ViewLayer::HandleTransition(const TransitionEnter& message)
{
    // A resident view is not told of its own transition. `message.View` may be empty, so it is
    // tested before its name is read.
    if (!view->Is(ViewType::Resident) || (message.View && message.View->Name() == view->Name()))
        return;
    OnLayerTransitionEnterName(message.ToView ? message.ToView->Name() : "");
}

void ViewLayerOffsetCanvas::OnWake()
{
    const auto follow = [this](const ILayerMessage& message) {
        // Reads the layer's order anew at each entering or resuming, as it may have changed: 100
        // with an offset of 5 gives 105.
        if (message.Publisher == viewLayer->GetLayer())
            canvas->SetSortingOrder(viewLayer->CanvasPanel()->SortingOrder() + offset);
    };
    Broker::Receive<LayerEnter>().Subscribe(this, follow);
    Broker::Receive<LayerResume>().Subscribe(this, follow);
}

REGISTER_COMPONENT(ViewLayer);
REGISTER_METHOD(ViewLayer, PopView);
REGISTER_COMPONENT(PlainViewLayer);
REGISTER_COMPONENT(TemplateViewLayer);
REGISTER_COMPONENT(ViewLayerOffsetCanvas);

} // namespace Orvel
