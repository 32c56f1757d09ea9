#pragma once

namespace Orvel {

/// What gives birth to particles, on a canvas or in 3D. Turning it off lets the particles alive die out, and it
/// carries on running, so that turning it on again continues where it was.
class ParticleEmission {
public:
    virtual ~ParticleEmission() = default;

    virtual void SetEmissionEnabled(bool value) = 0;
    virtual bool IsEmissionEnabled() const = 0;
};

} // namespace Orvel
