/*
 * Builds the layer instantiator at its first use, and plays tagged animations now or some frames
 * later.
 */
#include "view/ui_screen.h"

#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "view/ui_animator.h"

namespace Orvel {

LayerInstantiator& UIScreen::Layers()
{
    return layerInstantiator ? *layerInstantiator : layerInstantiator.emplace(GetTransform());
}

void UIScreen::PlayAnimation(Handle<SceneMember> parent, std::string tag, int delayFrames, bool isIncludeSkipTag)
{
    // Copies its arguments, as it may run after the call has returned; the parent may be gone by
    // then.
    const auto play = [=] {
        if (parent)
            UIAnimator::PlayAnimation(*parent, tag, isIncludeSkipTag);
    };
    if (delayFrames < 1)
        play();
    else
        RunAfterFrames(this, delayFrames, play);
}

REGISTER_COMPONENT(UIScreen);

} // namespace Orvel
