#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class ParticleSystem;

/// Waves the audience's glow sticks: a phase that their material reads, at real-time speed however fast the game runs.
class CyalumeController final : public Component {
public:
    static constexpr float WaveTimeMax = 6.28f;
    static constexpr std::string_view WaveTimeId = "_WaveTime";

    float WaveTime() const { return time; }

    void OnUpdate() override;

private:
    OptionalHandle<ParticleSystem> particleSystemRenderer;
    float waveSpeed = 1;
    FIELDS(particleSystemRenderer, waveSpeed)

    float time = 0;
};

} // namespace Orvel
