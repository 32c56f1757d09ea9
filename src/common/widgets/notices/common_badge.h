#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Orvel {

class Graphic;

/// The dot that says that something is new. It pulses for as long as it is shown.
class CommonBadge final : public Component {
public:
    void Play();
    void Stop() { sequence.Kill(); }

    void OnEnable() override { Play(); }
    void OnDisable() override { Stop(); }

private:
    Handle<Graphic> effect;
    /// How far the effect grows, in how many seconds, and the pause that follows.
    float scale = 2;
    float duration = 1;
    float interval = 0.5f;
    FIELDS(effect, scale, duration, interval)

    Sequence sequence;
};

} // namespace Orvel
