#pragma once

#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/particle_emission.h"

namespace Orvel {

/// Throws out camera-facing quads in 3D: glow sticks, sparks, confetti. Its material reads `_MainTex` and each
/// particle's colour; the glow-stick shader also reads `_WaveTime`. Each pair of numbers is a range to draw from.
class ParticleSystem : public Renderer3D, public ParticleEmission {
public:
    /// Starts emitting from the beginning. Particles alive stay.
    void Play();
    /// Stops emitting and lets the particles die out.
    void Stop() { isEmitting = false; }
    void Clear();
    void Emit(int32_t count);
    /// While it is off the system runs on, but no particle is born.
    void SetEmissionEnabled(bool value) override { isEmissionEnabled = value; }
    bool IsEmissionEnabled() const override { return isEmissionEnabled; }
    bool IsEmitting() const { return isEmitting; }
    bool IsAlive() const { return isEmitting || !particles.empty(); }
    int32_t ParticleCount() const { return static_cast<int32_t>(particles.size()); }

    Bounds WorldBounds() const override;
    void Draw(const DrawContext& context, int slot) const override;
    int SlotCount() const override { return 1; }
    std::string_view Defines() const override;

    /// Without a material of its own it draws additively with the particle shader, as it does with a material of the
    /// particle or glow-stick shader that sets no blending.
    void OnWake() override;
    void OnEnable() override;
    void OnUpdate() override;

    bool playOnEnable = true;
    bool loop = true;
    bool prewarm = false;
    float duration = 5;
    /// Particles a second.
    float rate = 10;
    int32_t burst = 0;
    int32_t maxParticles = 500;
    /// Particles are born anywhere in this box around the object.
    Vector3 shapeSize{0};
    /// Leaves the particles behind when the object moves.
    bool worldSpace = true;
    Vector2 lifetime{2, 2};
    /// In metres.
    Vector2 startSize{0.1f, 0.1f};
    float endScale = 1;
    /// Along the object's +Y, spread by `spread` degrees.
    Vector2 speed{1, 2};
    float spread = 30;
    Vector3 gravity{0};
    std::vector<Color> colors;
    float fadeIn = 0.1f;
    float fadeOut = 0.5f;
    /// Each particle swings about its base by this many degrees, with a phase of its own: glow sticks.
    float swing = 0;
    FIELDS_WITH_BASE(Renderer3D, playOnEnable, loop, prewarm, duration, rate, burst, maxParticles, shapeSize,
                     worldSpace, lifetime, startSize, endScale, speed, spread, gravity, colors, fadeIn, fadeOut, swing)

private:
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size, phase;
        Color color;
    };

    void Advance(float seconds);

    std::vector<Particle> particles;
    bool isEmitting = false;
    bool isEmissionEnabled = true;
    float elapsed = 0;
    float owed = 0;
    uint32_t seed = 1;
    mutable std::vector<float> vertices;
    mutable GpuObject vertexArray{GpuObject::Kind::VertexArray};
    mutable GpuObject vertexBuffer{GpuObject::Kind::Buffer};
};

} // namespace Orvel
