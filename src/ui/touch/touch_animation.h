#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

#include <deque>

namespace Orvel {

class ParticleEmitter;

/// Shows the effect of a tap that nobody made.
struct TouchScreen {
    Vector3 TouchScreenPosition{0};
};

namespace TouchUtil {

/// Of the first finger. Nothing when none touches.
std::optional<TouchPhase> GetTouch();
/// Zero when none touches.
Vector3 GetTouchPosition();

/// The input's multi-touch switch: while it is off, a finger that comes down beside another is ignored.
void EnableMultiTouch();
void DisableMultiTouch();

} // namespace TouchUtil

/// The burst under one tap.
class TouchEffect : public Component {
public:
    /// Takes the place of the last call, whose `onComplete` then never comes.
    void Play(std::function<void()> onComplete);

private:
    float playSeconds = 1;
    std::vector<Handle<ParticleEmitter>> particles;
    FIELDS(playSeconds, particles)

    Subscription endTimer;
};

/// The trail behind a dragging finger.
class SwipeAnimation : public Component {
public:
    void OnWake() override;
    void OnUpdate() override;

private:
    std::vector<Handle<ParticleEmitter>> Particles;
    FIELDS(Particles)
};

/// Answers every tap with a burst, above all else, until its scene ends.
class TouchAnimation : public Component {
public:
    static Handle<TouchAnimation> Create();

    void OnStart() override;
    void OnUpdate() override;

private:
    void PlayAt(Vector2 screenPoint);
    Handle<TouchEffect> TakeEffect();

    int maxPlayEffectCount = 5;
    FIELDS(maxPlayEffectCount)

    /// Oldest first.
    std::deque<Handle<TouchEffect>> playTouchEffectList;
    std::deque<Handle<TouchEffect>> poolTouchEffectList;
};

} // namespace Orvel
