/*
 * Shows and hides a text by its alpha, and runs its tween only while it is shown.
 */
#include "ui/widgets/touch_screen_marker.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"

namespace Orvel {

void TouchScreenMarker::Show()
{
    text->SetAlpha(ShowAlpha);
    tweener->Restart();
}

void TouchScreenMarker::Hide()
{
    text->SetAlpha(HideAlpha);
    tweener->Pause();
}

void TouchScreenMarker::OnEnable()
{
    // The alpha is the one record of whether the marker is shown. The exact comparison holds
    // because `Hide` writes this same constant.
    if (text->GetColor().a != HideAlpha)
        tweener->Restart();
}

void TouchScreenMarker::OnDisable()
{
    tweener->Pause();
}

REGISTER_COMPONENT(TouchScreenMarker);
REGISTER_METHOD(TouchScreenMarker, Show);
REGISTER_METHOD(TouchScreenMarker, Hide);

} // namespace Orvel
