/*
 * Turns touches, and taps announced by a `TouchScreen` message, into particle effects. Two
 * components work side by side: one moves a single set of emitters with the first finger, and the
 * other puts a burst at each tap. Bursts go round between a list of those playing and a pool of
 * those that have ended, so a layout is created only when the list to take from is empty. The end
 * of a burst is told by a timer, not by its particles.
 */
#include "ui/touch/touch_animation.h"

#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/ui/graphics/particles.h"

namespace Orvel {
namespace {

// On a canvas that covers the screen, world positions are screen pixels.
void MoveTo(const Component& effect, Vector2 screenPoint)
{
    effect.GetTransform()->SetPosition(Vector3(screenPoint, 0));
}

} // namespace

std::optional<TouchPhase> TouchUtil::GetTouch()
{
    const std::optional<Touch> touch = Input::FirstTouch();
    return touch ? std::optional(touch->phase) : std::nullopt;
}

Vector3 TouchUtil::GetTouchPosition()
{
    const std::optional<Touch> touch = Input::FirstTouch();
    return touch ? Vector3(touch->position, 0) : Vector3(0);
}

void TouchUtil::EnableMultiTouch()
{
    Input::SetMultiTouchEnabled(true);
}

void TouchUtil::DisableMultiTouch()
{
    Input::SetMultiTouchEnabled(false);
}

void TouchEffect::Play(std::function<void()> onComplete)
{
    for (const Handle<ParticleEmitter>& emitter : particles)
        emitter->Play();
    // A burst that is taken over while it plays still has its timer running. Left alone, that
    // would hide the new burst early and put it in the pool while it is in use.
    endTimer.Dispose();
    // The scale is read once, here: with `playSeconds` 1 and a scale of 2, the delay is 2.
    endTimer = RunAfter(this, playSeconds * Time::Scale(), std::move(onComplete));
}

void SwipeAnimation::OnWake()
{
    Broker::Receive<TouchScreen>().Subscribe(
        this, [this](const TouchScreen& message) { MoveTo(*this, message.TouchScreenPosition); });
}

void SwipeAnimation::OnUpdate()
{
    const std::optional<TouchPhase> phase = TouchUtil::GetTouch();
    // With no finger down `phase` is empty and equals no phase, so the trail stays where it was.
    // The move comes before the emitters start, so that the trail begins under the finger.
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved)
        MoveTo(*this, TouchUtil::GetTouchPosition());

    for (const Handle<ParticleEmitter>& emitter : Particles) {
        if (phase == TouchPhase::Began)
            emitter->Play();
        else if (phase == TouchPhase::Ended)
            emitter->Stop();
    }
}

Handle<TouchAnimation> TouchAnimation::Create()
{
    return Layouts::Create("TouchAnimation")->GetComponent<TouchAnimation>();
}

void TouchAnimation::OnStart()
{
    Broker::Receive<TouchScreen>().Subscribe(
        this, [this](const TouchScreen& message) { PlayAt(message.TouchScreenPosition); });
}

void TouchAnimation::OnUpdate()
{
    // Only the first moment of a touch counts, so a finger held down gives one burst.
    if (TouchUtil::GetTouch() == TouchPhase::Began)
        PlayAt(Input::PointerPosition());
}

void TouchAnimation::PlayAt(Vector2 screenPoint)
{
    const Handle<TouchEffect> effect = TakeEffect();
    MoveTo(*effect, screenPoint);
    effect->SetActive(true);
    playTouchEffectList.push_back(effect);
    effect->Play([this, effect] {
        effect->SetActive(false);
        // Erased by value, not from the front: a takeover may have changed the order since this
        // burst began.
        std::erase(playTouchEffectList, effect);
        poolTouchEffectList.push_back(effect);
    });
}

Handle<TouchEffect> TouchAnimation::TakeEffect()
{
    // With the limit at 5 and 4 playing, the pool is asked, and a new effect made if it is empty.
    // With 5 playing, the front of the playing list, its oldest, is taken instead.
    auto& source = std::ssize(playTouchEffectList) < maxPlayEffectCount ? poolTouchEffectList : playTouchEffectList;
    if (source.empty())
        return Layouts::Create("TouchEffect", GetTransform())->GetComponent<TouchEffect>();

    const Handle<TouchEffect> effect = source.front();
    // It must leave its list here, because `PlayAt` adds it at the back of the playing list. One
    // taken over thus becomes the newest and is listed once.
    source.pop_front();
    // One that is taken over starts afresh.
    effect->SetActive(false);
    return effect;
}

REGISTER_COMPONENT(TouchEffect);
REGISTER_COMPONENT(SwipeAnimation);
REGISTER_COMPONENT(TouchAnimation);

} // namespace Orvel
