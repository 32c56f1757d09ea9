/*
 * Builds tweens from values set in a layout and plays them. The fade, move and scale kinds supply
 * only the tween itself, and `PlayAnimation` adds the timing they share. One class passes its
 * calls on to a list of other tweens, and another colours an image, by direct call or by id.
 */
#include "view/animation/tween_animations.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"

namespace Orvel {

void BaseTweenAnimation::PlayAnimation()
{
    // The old tween goes before the new one is made, since making it shows the starting state,
    // which a tween still running would overwrite.
    Kill();
    tween = CreateTween();
    tween.SetDelay(delay).SetEase(ease).SetLoops(loops).OnComplete([this] { onComplete.Invoke(); });
    tween.SetTimeMode(ignoreTimeScale ? TimeMode::Real : TimeMode::Scaled);
}

Tween FadeTweenAnimation::CreateTween()
{
    // The graphic wins when both targets are set.
    if (graphic)
        return Tweens::Fade(this, graphic, to, duration).From(from);
    if (canvasGroup)
        return Tweens::Fade(this, canvasGroup, to, duration).From(from);
    LogError("Set a target");
    return {};
}

Tween MoveTweenAnimation::CreateTween()
{
    return Tweens::AnchoredMove(this, GetRectTransform(), to, duration).From(from);
}

Tween ScaleTweenAnimation::CreateTween()
{
    return Tweens::Scale(this, GetTransform(), to, duration).From(from);
}

bool UITweenRelationAnimation::IsPlaying() const
{
    // One target still playing is enough; an empty list is never playing.
    return Any(tagetAnimations, &TweenAnimation::IsPlaying);
}

// Play, stop and skip differ only in the method called, so they share this loop and reach the
// targets in list order.
void UITweenRelationAnimation::ForEachTarget(void (TweenAnimation::*action)())
{
    for (const Handle<TweenAnimation>& animation : tagetAnimations)
        std::invoke(action, animation);
}

void ColorTweenWrapper::OnWake()
{
    // Shows the starting colour before any tween has been asked for.
    image->SetColor(fromColor);
}

void ColorTweenWrapper::TweenColor(Color from, Color to)
{
    // `from` and `to` come from the caller because playing backwards is the same tween with the
    // two colours swapped.
    Tweens::Colorize(this, image, to, duration)
        .From(from)
        .SetTimeMode(ignoreTimeScale ? TimeMode::Real : TimeMode::Scaled)
        .SetDelay(delay)
        .SetEase(ease)
        .SetLoops(loops, loopType)
        .SetId(id);
}

void ColorTweenWrapper::RestartById(std::string_view wanted)
{
    // Several wrappers can hear one event, and those with another id ignore it.
    if (wanted == id)
        Restart();
}

void ColorTweenWrapper::PlayBackwardsById(std::string_view wanted)
{
    if (wanted == id)
        PlayBackwards();
}

REGISTER_COMPONENT(FadeTweenAnimation);
REGISTER_COMPONENT(MoveTweenAnimation);
REGISTER_COMPONENT(ScaleTweenAnimation);
REGISTER_COMPONENT(UITweenRelationAnimation);
REGISTER_COMPONENT(ColorTweenWrapper);
REGISTER_METHOD(BaseTweenAnimation, PlayAnimation);
REGISTER_METHOD(ColorTweenWrapper, Restart);
REGISTER_METHOD(ColorTweenWrapper, PlayBackwards);
REGISTER_METHOD(ColorTweenWrapper, RestartById);
REGISTER_METHOD(ColorTweenWrapper, PlayBackwardsById);

} // namespace Orvel
