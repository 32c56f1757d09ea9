/*
 * Simulates particles in the emitter's local space and draws them as quads. On each update of a
 * live emitter, FollowMovement accounts for the emitter's own motion, then Advance ages, moves and
 * removes particles and emits new ones. BuildMesh stamps one shared prototype for each particle.
 * Emission by time and by distance both add to `owed`, whose fraction carries over between frames.
 */
#include "engine/ui/graphics/particles.h"

#include "base/numbers/numeric.h"
#include "base/numbers/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/text/font.h"
#include "engine/ui/graphics/placement.h"
#include "engine/ui/graphics/shape.h"

namespace Orvel {
namespace {

constexpr float PrewarmStep = 0.1f;

float Draw(Vector2 range)
{
    return Random::Range(range.x, range.y);
}

} // namespace

REGISTER_COMPONENT(ParticleEmitter);
REGISTER_METHOD(ParticleEmitter, Play);
REGISTER_METHOD(ParticleEmitter, Stop);

ParticleEmitter::ParticleEmitter()
{
    // Lets GraphicsAt pass over the particles to what lies beneath them.
    raycastTarget = false;
}

void ParticleEmitter::Play()
{
    // An idle emitter does not follow its transform, so the last position may be stale. Following
    // before the reset catches up, and whatever that adds to `owed` is wiped below.
    FollowMovement();
    isEmitting = true;
    elapsed = 0;
    owed = 0;
    Emit(burst);
    // The upper lifetime is long enough to run, as anything born earlier would be dead by now.
    for (float time = 0; prewarm && loop && time < lifetime.y; time += PrewarmStep)
        Advance(PrewarmStep);
}

void ParticleEmitter::Clear()
{
    particles.clear();
    SetMeshDirty();
}

void ParticleEmitter::Emit(int32_t count)
{
    // Advance has already taken these from `owed`, so births missed while emission is off are
    // dropped, not saved up.
    if (!isEmissionEnabled)
        return;
    const Rect area = LocalRect();
    for (; count > 0 && ParticleCount() < maxParticles; --count) {
        // Sine goes to x and cosine to y, so 0 points up and 90 to the right.
        const float heading = Draw(direction) * RadiansPerDegree;
        const bool spins = spin != Vector2(0, 0);
        particles.push_back({
            .position = area.Min() + area.Size() * Vector2(Random::Value(), Random::Value()),
            .velocity = Vector2(std::sin(heading), std::cos(heading)) * Draw(speed),
            .age = 0,
            .lifetime = Draw(lifetime),
            .size = Draw(startSize),
            .angle = spins ? Draw({0, 360}) : 0,
            .spin = Draw(spin),
            .color = colors.empty() ? Color::White() : colors[Random::Range(0, static_cast<int32_t>(colors.size()))],
        });
    }
    SetMeshDirty();
}

void ParticleEmitter::OnEnable()
{
    Graphic::OnEnable();
    if (playOnEnable)
        Play();
}

void ParticleEmitter::OnDisable()
{
    Graphic::OnDisable();
    Stop();
    Clear();
}

void ParticleEmitter::OnUpdate()
{
    if (!IsAlive())
        return;
    FollowMovement();
    // The cap keeps one long frame from flinging the particles far.
    Advance(unscaledTime ? std::min(Time::UnscaledDelta(), Time::MaximumDelta()) : Time::Delta());
}

void ParticleEmitter::BuildMesh(UiMesh& mesh, float pixelsPerUnit)
{
    const UiMesh prototype = Prototype(pixelsPerUnit);
    for (const Particle& particle : particles) {
        const float life = InverseLerp(0, particle.lifetime, particle.age);
        // A fade of 0 would divide by zero, hence the tests. With `fadeOut` at 0.5, a life of 0.75
        // leaves half the alpha.
        const float appeared = fadeIn > 0 ? Clamp01(life / fadeIn) : 1;
        const float left = fadeOut > 0 ? Clamp01((1 - life) / fadeOut) : 1;
        const Color shade =
            color * particle.color * colorOverLifetime.Evaluate(life) * Color::White().WithAlpha(appeared * left);
        const float angle = particle.angle * RadiansPerDegree;
        const Vector2 right = Vector2(std::cos(angle), std::sin(angle)) * particle.size * Lerp(1, endScale, life);
        // The second axis is the first after a quarter turn, so the prototype is turned and scaled
        // but not skewed.
        const Placement placement{particle.position, right, {-right.y, right.x}};
        for (const UiQuad& quad : prototype) {
            mesh.push_back(quad);
            for (UiVertex& corner : mesh.back().corners) {
                corner.position = placement.Map(corner.position);
                corner.color = shade;
            }
        }
    }
}

UiMesh ParticleEmitter::Prototype(float pixelsPerUnit) const
{
    if (sprite) {
        // The longer side becomes one unit: 64 by 32 gives halves of 0.5 and 0.25.
        const Vector2 half = sprite->Size() / std::max(sprite->Size().x, sprite->Size().y) / 2.0f;
        return {UiQuad::FromRect(Rect::FromCorners(-half, half), Color::White(), sprite->texture, sprite->UvRect())};
    }
    if (const auto glyph = Font::FindIcon(icon)) {
        constexpr float SizeStep = 16;
        // Rounding up to steps of 16, from 16 to 256, limits how many glyph sizes are requested. A
        // size of 20 at 2 pixels a unit is 40, which becomes 48.
        const float pixels = Clamp(std::ceil(startSize.y * pixelsPerUnit / SizeStep), 1, SizeStep) * SizeStep;
        const GlyphImage& image = Font::Icons().Image(*glyph, {.size = pixels});
        return {UiQuad::FromRect(Rect::FromCorners(image.min / pixels - 0.5f, image.max / pixels - 0.5f),
                                 Color::White(), image.page, Rect::FromCorners(image.uvMin, image.uvMax))};
    }
    // Made at a size to which a shape's margin is suited, then shrunk.
    constexpr float Side = 24;
    UiMesh dot;
    // RadiiFor cuts the radius to half the side, which makes the square a circle.
    ShapeStyle{.radius = Side, .softness = softness * Side}.AddTo(dot, Grow({}, Side / 2), Color::White());
    for (UiQuad& quad : dot) {
        for (UiVertex& corner : quad.corners)
            corner.position /= Side;
    }
    return dot;
}

void ParticleEmitter::Advance(float seconds)
{
    for (Particle& particle : particles) {
        particle.age += seconds;
        // The exponential makes drag independent of the step: two steps of 0.05 damp as much as
        // one of 0.1.
        particle.velocity = (particle.velocity + gravity * seconds) * std::exp(-drag * seconds);
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    // Removal comes before emission, so the freed places count toward `maxParticles` in the same
    // step.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    SetMeshDirty();
    if (!isEmitting)
        return;

    owed += rate * seconds;
    // At a rate of 10, a step of 0.16 seconds earns 1.6: one particle is born and 0.6 waits.
    const int32_t due = FloorToInt(owed);
    owed -= static_cast<float>(due);
    Emit(due);
    elapsed += seconds;
    if (elapsed >= duration) {
        // The overshoot is kept, so 1.02 in a loop of 1 goes on from 0.02. The lower bound keeps a
        // duration of 0 from being the divisor.
        elapsed = Repeat(elapsed, std::max(duration, PrewarmStep));
        isEmitting = loop;
        Emit(loop ? burst : 0);
    }
}

void ParticleEmitter::FollowMovement()
{
    // What neither emits by the distance it goes nor leaves its particles where they were has nothing to follow, and
    // asks nothing of its transform.
    if (ratePerUnit == 0 && !worldSpace) {
        lastPosition.reset();
        return;
    }
    const Handle<Transform> transform = GetTransform();
    const Vector3 position = transform->Position();
    // What stands where it stood has not moved, however it turned; and asking the transform would walk to the root.
    if (!lastPosition || position == *lastPosition) {
        lastPosition = position;
        return;
    }
    // The old place seen from the new one: a move of 10 to the right gives (-10, 0) when nothing
    // is turned or scaled.
    const Vector2 whereItWas = transform->InverseTransformPoint(std::exchange(*lastPosition, position));
    if (isEmitting)
        owed += std::hypot(whereItWas.x, whereItWas.y) * ratePerUnit;
    if (!worldSpace)
        return;
    // This makes up for movement alone; turning or scaling the emitter still carries its particles
    // along.
    for (Particle& particle : particles)
        particle.position += whereItWas;
}

} // namespace Orvel
