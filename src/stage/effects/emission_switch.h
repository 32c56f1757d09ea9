#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class ParticleEmitter;

/// Lets some particle emitters emit only while it is enabled: `SetEnabled(false)` has their particles die out.
class EmissionSwitch : public Component {
public:
    void OnWake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void OnDisable() override { Apply(); }

private:
    void Apply() const;

    std::vector<Handle<ParticleEmitter>> particles;
    FIELDS(particles)
};

} // namespace Orvel
