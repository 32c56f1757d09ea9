#pragma once

#include "engine/render/particle_emission.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics/color_gradient.h"
#include "engine/ui/graphics/graphic.h"

namespace Orvel {

/// Throws out small pictures from anywhere in its rectangle: sparkles, confetti, the trail of a finger.
/// Each pair of numbers is a range from which every particle draws its own value.
class ParticleEmitter : public Graphic, public ParticleEmission {
public:
    ParticleEmitter();

    /// Starts emitting from the beginning. Particles that are alive stay.
    void Play();
    /// Stops emitting, and lets the particles die out.
    void Stop() { isEmitting = false; }
    void Clear();
    void Emit(int32_t count);
    /// While it is off the emitter runs on, but no particle is born.
    void SetEmissionEnabled(bool value) override { isEmissionEnabled = value; }
    bool IsEmissionEnabled() const override { return isEmissionEnabled; }

    bool IsEmitting() const { return isEmitting; }
    /// Emitting, or with particles still alive.
    bool IsAlive() const { return isEmitting || !particles.empty(); }
    int32_t ParticleCount() const { return static_cast<int32_t>(particles.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// A particle is this sprite, or else this icon, or else a dot blurred over `softness` of its size.
    Ref<Sprite> sprite;
    std::string icon;
    float softness = 0.5f;

    bool playOnEnable = true;
    bool loop = true;
    /// Starts a looping emitter as if it had long been running.
    bool prewarm = false;
    float duration = 1;
    /// Particles a second, at the start of each loop, and for each unit that the emitter moves.
    float rate = 10;
    int32_t burst = 0;
    float ratePerUnit = 0;
    int32_t maxParticles = 200;
    /// Leaves the particles behind when the emitter moves.
    bool worldSpace = false;
    bool unscaledTime = false;

    Vector2 lifetime{1, 1};
    Vector2 startSize{16, 32};
    /// What the size has been multiplied by at the end.
    float endScale = 1;
    Vector2 speed{50, 150};
    /// Degrees clockwise from upward.
    Vector2 direction{0, 360};
    /// Degrees a second.
    Vector2 spin{0, 0};
    Vector2 gravity{0, 0};
    /// How quickly the speed dies away.
    float drag = 0;
    /// Each particle takes one of these, if there are any, times the emitter's colour.
    std::vector<Color> colors;
    /// Tints each particle as it ages, from its birth to its end.
    ColorGradient colorOverLifetime;
    /// The parts of a life spent appearing and vanishing.
    float fadeIn = 0.1f;
    float fadeOut = 0.5f;
    FIELDS_WITH_BASE(Graphic, sprite, icon, softness, playOnEnable, loop, prewarm, duration, rate, burst, ratePerUnit,
                     maxParticles, worldSpace, unscaledTime, lifetime, startSize, endScale, speed, direction, spin,
                     gravity, drag, colors, colorOverLifetime, fadeIn, fadeOut)

private:
    struct Particle {
        Vector2 position, velocity;
        float age, lifetime, size, angle, spin;
        Color color;
    };

    void BuildMesh(UiMesh& mesh, float pixelsPerUnit) override;
    /// One particle's quads, white, around the origin and one unit across.
    UiMesh Prototype(float pixelsPerUnit) const;
    void Advance(float seconds);
    void FollowMovement();

    std::vector<Particle> particles;
    bool isEmitting = false;
    bool isEmissionEnabled = true;
    float elapsed = 0;
    /// The part of a particle that the rates have earned so far.
    float owed = 0;
    /// Where it stood when last followed; unknown while it has nothing to follow.
    std::optional<Vector3> lastPosition;
};

} // namespace Orvel
