#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class ParticleEmission;

/// Lets some particle emitters, on canvases or in 3D, emit only while it is enabled: `SetEnabled(false)` has their
/// particles die out.
class EmissionSwitch : public Component {
public:
    void OnWake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void OnDisable() override { Apply(); }

private:
    void Apply() const;

    std::vector<Handle<ParticleEmission>> particles;
    FIELDS(particles)
};

} // namespace Orvel
