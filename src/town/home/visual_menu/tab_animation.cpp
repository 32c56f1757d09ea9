/*
 * Runs a tab's change between off and on as one sequence of three steps, played in the opposite
 * order when the tab goes off. Each step appends its first tween, which waits for the step before,
 * and joins the others to it. Play keeps the sequence, so that the next Play or Clear can cut it
 * short.
 */
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"

namespace Orvel {
namespace {

/// Takes a tab between its two looks: it sinks, changes its face and lights up, or the reverse.
class TabAnimation final : public Component {
public:
    void Play(bool isOn);
    void Clear() { sequence.Kill(); }

private:
    void Sink(const Sequence& steps, bool isOn);
    void ChangeFace(const Sequence& steps, bool isOn);
    void Light(const Sequence& steps, bool isOn);
    Tween Fade(const Handle<Image>& image, float alpha, float seconds);

    float duration = 0.2f;
    float distance = 2;
    Handle<Image> offBase, offShadow, onBase, onColorRect, onTriangle, onLine, labelGlow;
    FIELDS(duration, distance, offBase, offShadow, onBase, onColorRect, onTriangle, onLine, labelGlow)

    Tween sequence;
};

void TabAnimation::Play(bool isOn)
{
    // The old sequence is ended first, or two would drive the same images at once.
    Clear();
    const Sequence steps(this);
    isOn ? Sink(steps, true) : Light(steps, false);
    ChangeFace(steps, isOn);
    isOn ? Light(steps, true) : Sink(steps, false);
    sequence = steps;
}

void TabAnimation::Sink(const Sequence& steps, bool isOn)
{
    // To a place and not by a step, so that a tab does not wander when its animation is cut short.
    const auto move = [&](const Handle<Image>& image) {
        return Tweens::AnchoredMove(this, image->GetRectTransform(), Axis::Vertical, isOn ? -distance : 0, duration)
            .SetEase(Ease::OutQuad);
    };
    steps.Append(move(offBase))
        .Join(move(labelGlow))
        .Join(Fade(offShadow, isOn ? 0 : 1, duration).SetEase(Ease::OutQuad));
}

void TabAnimation::ChangeFace(const Sequence& steps, bool isOn)
{
    const float off = isOn ? 0 : 1;
    steps.Append(Fade(offBase, off, duration))
        .Join(Fade(labelGlow, off, duration))
        .Join(Fade(onBase, 1 - off, duration));
}

void TabAnimation::Light(const Sequence& steps, bool isOn)
{
    const float alpha = isOn ? 1 : 0;
    // With a duration of 0.2, going on takes 0.2 + 0.2 + 0.4 = 0.8 seconds and going off 0.6,
    // because the triangle and the line light up at half speed.
    const float seconds = isOn ? 2 * duration : duration;
    // The colour rectangle stops at half opacity when lit.
    steps.Append(Fade(onColorRect, alpha / 2, duration))
        .Join(Fade(onTriangle, alpha, seconds))
        .Join(Fade(onLine, alpha, seconds));
}

Tween TabAnimation::Fade(const Handle<Image>& image, float alpha, float seconds)
{
    return Tweens::Fade(this, image, alpha, seconds).SetEase(Ease::Linear);
}

REGISTER_COMPONENT(TabAnimation);
REGISTER_METHOD(TabAnimation, Play);

} // namespace
} // namespace Orvel
