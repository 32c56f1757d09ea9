/*
 * Ties a layer to the screen and to its scene. On waking it takes the screen's camera and then
 * reports itself, which is how a pending load finds it. A layer that stays in its own scene makes
 * that scene active on start and unloads it when destroyed.
 */
#include "view/layer.h"

#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/canvas.h"
#include "view/ui_screen.h"

namespace Orvel {

Handle<Canvas> Layer::CanvasPanel() const
{
    return GetComponent<Canvas>();
}

Handle<CanvasGroup> Layer::CanvasPanelGroup() const
{
    return GetComponent<CanvasGroup>();
}

Handle<CanvasScaler> Layer::GetCanvasScaler() const
{
    return GetComponent<CanvasScaler>();
}

const Ref<Properties>& Layer::GetProperties()
{
    // A layer that was handed no bag gets an empty one on first use, so the result is not null.
    if (!properties)
        properties = New<Properties>();
    return properties;
}

void Layer::OnWake()
{
    if (isAdditiveSceneLayer)
        additiveScene = GetObject()->GetScene();
    Broker::Receive<ScreenOrientationMessage>().Subscribe(this,
                                                          std::bind_front(&Layer::OnScreenOrientationMessage, this));

    if (const auto screen = ComponentLocator::GetOrNull<UIScreen>()) {
        CanvasPanel()->SetWorldCamera(screen->ScreenCamera());
        CanvasPanel()->FitToScreen();
        screen->Layers().OnLayerInstantiate(*this);
    }
}

void Layer::OnStart()
{
    if (additiveScene)
        Scenes::SetActive(additiveScene);
}

void Layer::OnDestroy()
{
    if (additiveScene)
        Scenes::UnloadAsync(additiveScene);
}

void Layer::SetRuntimeRenderModeIfNeeded()
{
    if (runtimeRenderMode == RuntimeRenderMode::WorldSpace)
        CanvasPanel()->DetachFromScreen();
}

void Layer::OnScreenOrientationMessage(const ScreenOrientationMessage& message)
{
    const Handle<CanvasScaler> scaler = GetCanvasScaler();
    if (!scaler)
        return;
    const Vector2 size = scaler->ReferenceResolution();
    // Swaps just when the shape disagrees: 1080 x 1920 becomes 1920 x 1080 on a landscape message,
    // and a second such message changes nothing.
    if (message.IsPortrait != (size.x < size.y))
        scaler->SetReferenceResolution({size.y, size.x});
}

REGISTER_COMPONENT(Layer);

} // namespace Orvel
