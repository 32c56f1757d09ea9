/*
 * Drives one property of a node from a progress number that a tween runs from 0 to 1. `GetTween`
 * makes the tween on first use, and again once the old one is no longer active. Each step calls
 * `Show`, which turns the progress into a value and writes it to the node. The public controls
 * reach the tween animations on the same node whose id matches, so one call can move several. A
 * new tween starts paused, so nothing moves until `autoPlay` or a control starts it.
 */
#include "engine/ui/tween_animation.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"

namespace Orvel {
namespace {

// A single number fills all three coordinates: {5} gives (5, 5, 5). Otherwise `missing` fills the
// gaps: {5, 7} with 0 gives (5, 7, 0). Numbers after the third are ignored.
Vector3 AsVector(const std::vector<float>& numbers, float missing)
{
    Vector3 vector(numbers.size() == 1 ? numbers[0] : missing);
    for (size_t i = 0; i < std::min<size_t>(numbers.size(), 3); ++i)
        vector[static_cast<int>(i)] = numbers[i];
    return vector;
}

} // namespace

void TweenAnimation::OnEnable()
{
    if (autoPlay) {
        // `Show(0)` writes the start value within this call, since a delay can put off the tween's
        // first step.
        GetTween().Restart();
        Show(0);
    }
}

const Tween& TweenAnimation::GetTween()
{
    if (!tween.IsActive()) {
        tween = Tweens::Value(this, 0, 1, duration, [this](float progress) { Show(progress); });
        // Without `SetAutoKill(false)` a finished tween would be gone, and could not be rewound or
        // played backwards. The settings are read only here, so a change to the duration or ease
        // has no effect while this tween is active.
        tween.SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetAutoKill(false).Pause();
        tween.SetTimeMode(ignoreTimeScale ? TimeMode::Real : TimeMode::Scaled);
        tween.OnComplete([this] { onComplete.Invoke(); }).OnRewind([this] { onRewind.Invoke(); });
    }
    return tween;
}

void TweenAnimation::Show(float progress)
{
    EngineObject& node = *(target ? Handle<EngineObject>(target) : GetObject());
    // An absent number means full size or full opacity for these two, and no offset or angle for
    // the rest.
    const float missing = property == Property::Scale || property == Property::Fade ? 1 : 0;
    const Vector3 start = AsVector(from, missing);
    // The progress is not clamped, so an ease that overshoots carries the value past `to`: from
    // 0.8 to 1, a progress of 1.1 gives 1.02.
    const Vector3 value = start + (AsVector(to, missing) - start) * progress;

    switch (property) {
    case Property::Fade:
        if (const auto graphic = node.GetComponent<Graphic>(); graphic && !node.GetComponent<CanvasGroup>())
            return graphic->SetAlpha(value.x);
        return node.GetOrAddComponent<CanvasGroup>()->SetAlpha(value.x);
    case Property::Move: {
        RectTransform& rect = *node.GetRectTransform();
        // Only the change since the last offset is added, so the layout's own position survives:
        // at 100 with 10 shown, a value of 15 moves the node to 105.
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vector2(value) - shownOffset);
        // The node's other moves take over from this one.
        for (const Handle<TweenAnimation>& other : GetComponents<TweenAnimation>()) {
            if (other->target == target)
                other->shownOffset = value;
        }
        return;
    }
    case Property::Scale: return node.GetTransform()->SetLocalScale(value);
    case Property::Rotate:
        // `AsVector` has spread a single angle over all three axes, so X and Y are cleared here:
        // (45, 45, 45) becomes (0, 0, 45). The length of `to` decides this, not that of `from`.
        return node.GetTransform()->SetLocalEulerAngles(to.size() == 1 ? Vector3(0, 0, value.z) : value);
    case Property::Size: return node.GetRectTransform()->SetSize(value);
    case Property::Color: return node.GetComponent<Graphic>()->SetColor(Lerp(fromColor, toColor, progress));
    case Property::Fill: return node.GetComponent<Image>()->SetFillAmount(value.x);
    }
}

template <class Action>
void TweenAnimation::ForEachWithId(std::string_view id, Action action)
{
    for (const Handle<TweenAnimation>& animation : GetComponents<TweenAnimation>()) {
        if (animation && animation->tweenId == id)
            std::invoke(action, animation->GetTween());
    }
}

void TweenAnimation::Restart()
{
    RestartById(tweenId);
}

void TweenAnimation::RestartById(std::string_view id)
{
    ForEachWithId(id, &Tween::Restart);
}

void TweenAnimation::PlayForward()
{
    ForEachWithId(tweenId, &Tween::PlayForward);
}

void TweenAnimation::PlayBackwards()
{
    PlayBackwardsById(tweenId);
}

void TweenAnimation::PlayBackwardsById(std::string_view id)
{
    ForEachWithId(id, &Tween::PlayBackwards);
}

void TweenAnimation::Pause()
{
    ForEachWithId(tweenId, &Tween::Pause);
}

void TweenAnimation::Rewind()
{
    for (const Handle<TweenAnimation>& animation : GetComponents<TweenAnimation>()) {
        if (animation->tweenId == tweenId) {
            animation->GetTween().Rewind();
            // Puts the start value on the node directly, even when `GetTween` has only just made
            // the tween.
            animation->Show(0);
        }
    }
}

void TweenAnimation::Complete()
{
    ForEachWithId(tweenId, &Tween::Complete);
}

REGISTER_COMPONENT(TweenAnimation);
REGISTER_METHOD(TweenAnimation, Restart);
REGISTER_METHOD(TweenAnimation, RestartById);
REGISTER_METHOD(TweenAnimation, PlayForward);
REGISTER_METHOD(TweenAnimation, PlayBackwards);
REGISTER_METHOD(TweenAnimation, PlayBackwardsById);
REGISTER_METHOD(TweenAnimation, Rewind);

} // namespace Orvel
