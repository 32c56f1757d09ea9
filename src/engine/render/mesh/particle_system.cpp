/*
 * Simulates particles on the CPU and draws them as one batch of quads. Each update goes through
 * `Advance`, which ages and moves the living, drops the expired and asks `Emit` for as many
 * newborns as are due. `WorldBounds` and `Draw` only read the list that those two keep. Positions
 * in it are in the world or in the object's own space according to `worldSpace`, so `Emit`,
 * `WorldBounds` and `Draw` must agree on which, and switching it while particles live makes them
 * jump.
 */
#include "engine/render/mesh/particle_system.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/stock_shaders.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <numbers>

namespace Orvel {
namespace {

/// Centre (3), corner (2), size and phase (2), colour (4), for each of six corners of a particle.
constexpr int FloatsPerVertex = 11;
constexpr int VerticesPerParticle = 6;
// Two triangles that share the diagonal from (0, 0) to (1, 1).
constexpr Vector2 Corners[VerticesPerParticle] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};

/// A step of a small generator, from 0 to 1: particles need variety, not quality.
float NextRandom(uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

float Between(uint32_t& seed, Vector2 range)
{
    return range.x + (range.y - range.x) * NextRandom(seed);
}

} // namespace

REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Play()
{
    isEmitting = true;
    elapsed = 0;
    // The burst is owed rather than emitted here, so it comes out with the next `Advance`.
    // Assigning also drops a fraction left from an earlier run.
    owed = static_cast<float>(burst);
    if (prewarm && loop)
        Advance(duration);
}

void ParticleSystem::Clear()
{
    particles.clear();
}

// Works whether or not the system is emitting. At `maxParticles` the rest of `count` is dropped,
// not kept for later.
void ParticleSystem::Emit(int32_t count)
{
    const Matrix4 world = GetTransform()->LocalToWorld();
    const Vector3 up = glm::normalize(Vector3(world[1]));
    for (int32_t index = 0; index < count && std::ssize(particles) < maxParticles; ++index) {
        Particle particle{};
        const Vector3 offset = (Vector3(NextRandom(seed), NextRandom(seed), NextRandom(seed)) - 0.5f) * shapeSize;
        particle.position = worldSpace ? Vector3(world * Vector4(offset, 1)) : offset;
        // Within a cone about the object's up direction.
        const float tilt = spread * RadiansPerDegree * NextRandom(seed);
        const float around = 2 * std::numbers::pi_v<float> * NextRandom(seed);
        // The cross product of nearly parallel vectors is close to zero and cannot be normalized,
        // so an `up` close to vertical is crossed with X instead of Y.
        const Vector3 side = glm::normalize(glm::abs(up.y) < 0.99f ? glm::cross(up, Vector3(0, 1, 0))
                                                                   : glm::cross(up, Vector3(1, 0, 0)));
        const Vector3 other = glm::cross(up, side);
        // `up`, `side` and `other` are perpendicular unit vectors, so this has length 1 and the
        // speed below is the true one.
        const Vector3 direction =
            up * std::cos(tilt) + (side * std::cos(around) + other * std::sin(around)) * std::sin(tilt);
        particle.velocity = direction * Between(seed, speed);
        // `Draw` applies the object's matrix to local particles, so its rotation and scale are
        // taken out first: at a scale of 2, a speed of 1 is stored as 0.5.
        if (!worldSpace)
            particle.velocity = glm::inverse(glm::mat3(world)) * particle.velocity;
        // `Draw` divides by the lifetime, so it must not be zero.
        particle.lifetime = std::max(Between(seed, lifetime), 0.001f);
        particle.size = Between(seed, startSize);
        particle.phase = 2 * std::numbers::pi_v<float> * NextRandom(seed);
        particle.color =
            colors.empty() ? Color::White()
                           : colors[std::min(static_cast<size_t>(NextRandom(seed) * colors.size()), colors.size() - 1)];
        particles.push_back(particle);
    }
}

void ParticleSystem::OnWake()
{
    Ref<Material> material = SharedMaterial();
    if (!material) {
        material = New<Material>(StockShaders::Particle);
        SetSharedMaterial(material);
    } else if (const std::string& shader = material->GetShader().Name();
               material->blend != BlendMode::Opaque ||
               (shader != StockShaders::Particle && shader != StockShaders::GlowStick)) {
        // A material that already blends, or has another shader, keeps its settings.
        return;
    }
    // Light added to what is behind it, as a particle shader's own material, or one that a layout names by its shader
    // alone, draws: after the opaque, leaving the depth as it was.
    material->blend = BlendMode::Additive;
    material->renderQueue = RenderQueue::Transparent;
    material->depthWrite = false;
}

void ParticleSystem::OnEnable()
{
    Renderer3D::OnEnable();
    if (playOnEnable)
        Play();
}

void ParticleSystem::OnUpdate()
{
    Advance(Time::Delta());
}

void ParticleSystem::Advance(float seconds)
{
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    // Before emitting, so that the dead make room under `maxParticles`, and `Draw` meets no age
    // past its lifetime.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!isEmitting)
        return;
    elapsed += seconds;
    // While emission is off the debt is cleared, so no backlog pours out when it comes back on;
    // `elapsed` still runs.
    if (isEmissionEnabled)
        owed += rate * seconds;
    else
        owed = 0;
    // Only whole particles are born and the fraction carries over: at a rate of 10, a step of 0.25
    // s owes 2.5, so 2 are born and 0.5 waits.
    const auto due = static_cast<int32_t>(owed);
    owed -= static_cast<float>(due);
    Emit(due);
    if (elapsed >= duration) {
        if (loop) {
            // Keeps the overshoot, so loops do not drift: 5.02 with a duration of 5 goes on from
            // 0.02. The minimum avoids a remainder by zero.
            elapsed = std::fmod(elapsed, std::max(duration, 0.001f));
            if (isEmissionEnabled)
                Emit(burst);
        } else {
            isEmitting = false;
        }
    }
}

Bounds ParticleSystem::WorldBounds() const
{
    const Matrix4 world = GetTransform()->LocalToWorld();
    // Starting from the box at the object gives a system without particles bounds too.
    Bounds bounds{Vector3(world[3]), shapeSize * 0.5f};
    for (const Particle& particle : particles)
        bounds.Encapsulate(worldSpace ? particle.position : Vector3(world * Vector4(particle.position, 1)));
    bounds.extents += Vector3(startSize.y);
    return bounds;
}

std::string_view ParticleSystem::Defines() const
{
    return {};
}

void ParticleSystem::Draw(const DrawContext& context, int /*slot*/) const
{
    if (particles.empty())
        return;
    const Matrix4 world = worldSpace ? Matrix4(1) : GetTransform()->LocalToWorld();
    vertices.resize(particles.size() * VerticesPerParticle * FloatsPerVertex);
    float* out = vertices.data();
    for (const Particle& particle : particles) {
        const float life = particle.age / particle.lifetime;
        // Fades are fractions of a life, not seconds: with `fadeIn` 0.1 a particle at 0.05 of its
        // life is half opaque, and with `fadeOut` 0.5 so is one at 0.75. Zero turns a fade off and
        // avoids the division.
        const float appear = fadeIn > 0 ? std::min(life / fadeIn, 1.0f) : 1.0f;
        const float vanish = fadeOut > 0 ? std::min((1 - life) / fadeOut, 1.0f) : 1.0f;
        const float size = particle.size * (1 + (endScale - 1) * life);
        const Vector3 centre(world * Vector4(particle.position, 1));
        const Color color = particle.color.WithAlpha(particle.color.a * appear * vanish);
        // All six vertices carry the same centre and differ only in the corner, which leaves
        // spreading the quad to the shader.
        for (const Vector2 corner : Corners) {
            const float vertex[FloatsPerVertex] = {centre.x,       centre.y, centre.z, corner.x, corner.y, size,
                                                   particle.phase, color.r,  color.g,  color.b,  color.a};
            out = std::copy(std::begin(vertex), std::end(vertex), out);
        }
    }
    vertexArray.Create();
    vertexBuffer.Create();
    glBindVertexArray(vertexArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    // `first` counts floats, and these offsets must follow the order in `vertex`. The buffer has
    // to be bound by now, since each pointer call records the one that is.
    const auto attribute = [](Mesh::Attribute location, int components, int first) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, FloatsPerVertex * sizeof(float),
                              reinterpret_cast<const void*>(first * sizeof(float)));
    };
    attribute(Mesh::Position, 3, 0);
    attribute(Mesh::Uv0, 2, 3);
    attribute(Mesh::Uv1, 2, 5);
    attribute(Mesh::Colour, 4, 7);
    context.program.Set("_Swing", swing);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particles.size() * VerticesPerParticle));
    Renderer::CountDrawCall();
}

} // namespace Orvel
