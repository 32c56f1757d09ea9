#include "engine/animation/spring_bone.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/structure_version.h"
#include "engine/scene/transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Orvel {

/// The tip of one bone, as the simulation moves it, and what the bone does with it.
struct SpringBoneChain::Particle {
    Vector3 position{0};
    Vector3 previous{0};
    /// Where the tip sits in the bone's own space.
    Vector3 tailLocal{0};
    float damping = 0;
    float elasticity = 0;
    float inertia = 0;
    /// The bone's rotation before the chain turned it, and the rotation that the chain gave it: a bone that still shows
    /// the latter was not animated since.
    Quaternion base;
    Quaternion written;
    bool hasWritten = false;
};

namespace {

constexpr float StepSeconds = 1.0f / 60;
constexpr int MaxStepsAFrame = 3;
constexpr float Tiny = 1e-6f;

std::vector<SpringBoneChain*>& LiveChains()
{
    static std::vector<SpringBoneChain*> chains;
    return chains;
}

const ShutdownHook forgetChains([] { LiveChains().clear(); });

float LargestOf(Vector3 scale)
{
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

Vector3 ClosestOnSegment(Vector3 point, Vector3 from, Vector3 to)
{
    const Vector3 along = to - from;
    const float lengthSquared = glm::dot(along, along);
    if (lengthSquared < Tiny)
        return from;
    return from + along * Clamp01(glm::dot(point - from, along) / lengthSquared);
}

/// A collider as it stands in the world: a segment, which is a point for a sphere, and a radius.
struct PlacedCollider {
    Vector3 from{0};
    Vector3 to{0};
    bool isCapsule = false;
    float radius = 0;
    /// Of a capsule: the middle of its segment, and half the segment's length.
    Vector3 middle{0};
    float halfLength = 0;
};

PlacedCollider Place(const SpringBoneCollider& collider, const Transform& node)
{
    const Vector3 centre = node.TransformPoint(collider.center);
    const float scale = LargestOf(node.LossyScale());
    PlacedCollider placed{centre, centre, collider.shape == SpringBoneCollider::Shape::Capsule,
                          collider.radius * scale};
    if (placed.isCapsule) {
        const Vector3 half = node.Rotation() * Vector3(0, collider.height * 0.5f, 0) * scale;
        placed.from = centre - half;
        placed.to = centre + half;
        placed.middle = centre;
        placed.halfLength = glm::length(half);
    }
    return placed;
}

bool PushOutOf(const PlacedCollider& collider, Vector3& point, float pointRadius)
{
    const float reach = collider.radius + pointRadius;
    if (collider.isCapsule) {
        // A point that is further from the middle than half the segment and the reach is clear of every point of it,
        // which spares finding the nearest. The margin is far wider than what rounding can move either distance by.
        const Vector3 fromMiddle = point - collider.middle;
        const float bound = collider.halfLength + reach;
        if (glm::dot(fromMiddle, fromMiddle) > bound * bound * (1 + 1e-4f))
            return false;
    }
    const Vector3 nearest = collider.isCapsule ? ClosestOnSegment(point, collider.from, collider.to) : collider.from;
    const Vector3 away = point - nearest;
    // Most tips are clear of most colliders, which squares alone tell.
    const float distanceSquared = glm::dot(away, away);
    if (distanceSquared >= reach * reach)
        return false;
    const float distance = std::sqrt(distanceSquared);
    point = nearest + (distance > Tiny ? away / distance : Vector3(0, 1, 0)) * reach;
    return true;
}

/// A node and all below it, depth first.
void AppendSubtree(const Transform& node, std::vector<const Transform*>& nodes)
{
    nodes.push_back(&node);
    for (const Transform* child : node.ChildrenView())
        AppendSubtree(*child, nodes);
}

/// Kept from one chain to the next, so that sorting colliders allocates nothing.
std::vector<const Transform*>& BelowChain()
{
    thread_local std::vector<const Transform*> nodes;
    return nodes;
}

} // namespace

/// One of the chain's colliders, in order, as it was found while the hierarchy stood. One that hangs below the chain's
/// root moves with its bones and is placed again for each; any other stands still while the chain moves, and is placed
/// once a frame.
struct SpringBoneChain::ChainCollider {
    /// Of the handle in `colliders`.
    const void* identity;
    /// Null when the collider is gone or asleep.
    const SpringBoneCollider* collider;
    /// The collider's, and whether it hangs from the chain's bones, as they stood while the structure stood. Null
    /// when the collider is gone.
    const Transform* node;
    bool hangsFromChain;
    /// It is awake and hangs from the chain.
    bool movesWithChain;
    PlacedCollider placed;
};

/// One of the chain's bones and its parent, as they stood while the hierarchy's structure stood: a bone can go, or
/// change its parent, only with that. Null from the first bone that is gone.
struct SpringBoneChain::Link {
    Transform* bone;
    Transform* parent;
};

REGISTER_COMPONENT(SpringBoneCollider);
REGISTER_COMPONENT(SpringBoneChain);

bool SpringBoneCollider::PushOut(Vector3& point, float pointRadius) const
{
    return PushOutOf(Place(*this, *GetTransform()), point, pointRadius);
}

SpringBoneChain::SpringBoneChain() = default;
SpringBoneChain::~SpringBoneChain() = default;

void SpringBoneChain::OnWake()
{
    LiveChains().push_back(this);
    Collect();
}

void SpringBoneChain::OnEnable()
{
    ResetMotion();
}

void SpringBoneChain::OnDestroy()
{
    std::erase(LiveChains(), this);
}

std::span<const Handle<Transform>> SpringBoneChain::Bones() const
{
    return bones;
}

void SpringBoneChain::Collect()
{
    bones.clear();
    for (Handle<Transform> bone = GetTransform(); bone; bone = bone->ChildCount() > 0 ? bone->Child(0) : nullptr)
        bones.push_back(bone);
    particles.assign(bones.size(), {});
    for (size_t index = 0; index < bones.size(); ++index) {
        const Transform& bone = *bones[index];
        if (index + 1 < bones.size()) {
            particles[index].tailLocal = bones[index + 1]->LocalPosition();
        } else {
            // The tip of the last bone carries on the line from its parent, as far again.
            particles[index].tailLocal = bone.LocalRotation().Inverse() * bone.LocalPosition();
        }
    }
    linkedIn = ~uint64_t{0};
    UpdateParameters();
    ResetMotion();
}

void SpringBoneChain::UpdateParameters()
{
    const size_t count = particles.size();
    for (size_t index = 0; index < count; ++index) {
        const double along = count > 1 ? static_cast<double>(index) / static_cast<double>(count - 1) : 0.0;
        Particle& particle = particles[index];
        particle.damping = Clamp01(damping * dampingDistrib.Evaluate(along));
        particle.elasticity = Clamp01(elasticity * elasticityDistrib.Evaluate(along));
        particle.inertia = Clamp01(inertia * inertiaDistrib.Evaluate(along));
    }
}

void SpringBoneChain::ResetMotion()
{
    needsReset = true;
}

void SpringBoneChain::LinkBones()
{
    links.clear();
    for (const Handle<Transform>& bone : bones)
        links.push_back({bone.Get(), bone ? bone->Parent().Get() : nullptr});
}

void SpringBoneChain::Simulate(float deltaSeconds)
{
    // The bones are followed once while the hierarchy's structure stands, rather than through their handles at every
    // frame: what is shown, hidden or enabled elsewhere leaves them as they are.
    if (const uint64_t version = StructureVersion(); linkedIn != version || links.size() != bones.size()) {
        LinkBones();
        linkedIn = version;
    }
    if (links.empty() || !links.front().bone)
        return;
    pendingSeconds += deltaSeconds;
    int steps = static_cast<int>(pendingSeconds / StepSeconds);
    pendingSeconds -= static_cast<float>(steps) * StepSeconds;
    if (steps > MaxStepsAFrame) {
        steps = MaxStepsAFrame;
        pendingSeconds = 0;
    }

    const Vector3 rootNow = links.front().bone->Position();
    const Vector3 rootMoved = needsReset ? Vector3(0) : rootNow - lastRootPosition;
    lastRootPosition = rootNow;
    const Vector3 rootStep = steps > 0 ? rootMoved / static_cast<float>(steps) : Vector3(0);

    if (steps > 0) {
        SortColliders();
        for (ChainCollider& collider : chainColliders) {
            if (collider.collider && !collider.movesWithChain)
                collider.placed = Place(*collider.collider, *collider.node);
        }
    }
    const std::span<ChainCollider> sorted = steps > 0 ? std::span(chainColliders) : std::span<ChainCollider>();

    // The rotation in the world of the bone before, which is the parent of the next as the chain was collected.
    std::optional<Quaternion> rotationBefore;
    for (size_t index = 0; index < links.size(); ++index) {
        if (!links[index].bone)
            return;
        Transform& bone = *links[index].bone;
        Particle& particle = particles[index];
        const Quaternion local = bone.LocalRotation();
        particle.base = particle.hasWritten && local == particle.written ? particle.base : local;
        bone.SetLocalRotation(particle.base);

        const Transform* parent = links[index].parent;
        const bool followsBefore = rotationBefore && index > 0 && parent == links[index - 1].bone;
        const std::optional<Quaternion> parentRotation =
            !parent ? std::nullopt : std::optional(followsBefore ? *rotationBefore : parent->Rotation());
        const auto rotationOf = [&](Quaternion rotation) {
            return parentRotation ? *parentRotation * rotation : rotation;
        };
        // Whichever way the bone ends, the next one starts from it.
        const auto passOn = [&] { rotationBefore = rotationOf(bone.LocalRotation()); };

        // The head, the tip at rest and the scale follow from the parent's world and the bone's place in it. The
        // bone's own world, which its turn below makes stale at once, is then worked out only when its child asks.
        const auto inParent = [&](Vector3 point) { return parent ? parent->TransformPoint(point) : point; };
        const Vector3 scale = parent ? parent->LossyScale() * bone.LocalScale() : bone.LocalScale();
        const Vector3 head = inParent(bone.LocalPosition());
        const Vector3 rest = inParent(bone.LocalPosition() + particle.base * (bone.LocalScale() * particle.tailLocal));
        const float length = glm::length(rest - head);
        if (length < Tiny) {
            passOn();
            continue;
        }
        if (needsReset)
            particle.position = particle.previous = rest;

        const float tipRadius = radius * LargestOf(scale);
        // Nothing moves while this bone takes its steps.
        for (ChainCollider& collider : sorted) {
            if (collider.movesWithChain)
                collider.placed = Place(*collider.collider, *collider.node);
        }
        for (int step = 0; step < steps; ++step) {
            const Vector3 now = particle.position;
            const Vector3 carried = rootStep * particle.inertia;
            const Vector3 velocity = (now - particle.previous) * (1 - particle.damping);
            Vector3 next = now + carried + velocity + gravity * (StepSeconds * StepSeconds);
            next += (rest - next) * particle.elasticity;
            particle.previous = now + carried;
            for (const ChainCollider& collider : sorted) {
                if (collider.collider)
                    PushOutOf(collider.placed, next, tipRadius);
            }
            const Vector3 out = next - head;
            const float outLength = glm::length(out);
            particle.position = outLength > Tiny ? head + out * (length / outLength) : rest;
        }

        // As `SetRotation` would, with the parent's rotation found once.
        const Quaternion turned =
            Quaternion::FromTo(rest - head, particle.position - head) * rotationOf(bone.LocalRotation());
        bone.SetLocalRotation(parentRotation ? parentRotation->Inverse() * turned : turned);
        particle.written = bone.LocalRotation();
        passOn();
        particle.hasWritten = true;
    }
    needsReset = false;
}

void SpringBoneChain::SortColliders()
{
    // Whether a collider is awake changes with the hierarchy; where it hangs, only with the hierarchy's structure; the
    // list, only by its handles.
    const uint64_t version = HierarchyVersion();
    const bool isListSame =
        std::ranges::equal(colliders, chainColliders, {}, &AnyHandle::Identity, &ChainCollider::identity);
    if (sortedIn == version && isListSame)
        return;
    sortedIn = version;
    const uint64_t structure = StructureVersion();
    const bool isPlaceSame = isListSame && placedIn == structure;
    placedIn = structure;
    if (!isListSame)
        chainColliders.assign(colliders.size(), {});
    // What hangs from the bones is found by walking down from them, which is a few nodes, rather than up from every
    // collider to the root.
    std::vector<const Transform*>& below = BelowChain();
    if (!isPlaceSame) {
        below.clear();
        for (const Handle<Transform>& bone : bones) {
            if (bone && std::ranges::find(below, bone.Get()) == below.end())
                AppendSubtree(*bone, below);
        }
    }
    for (size_t index = 0; index < colliders.size(); ++index) {
        const SpringBoneCollider* collider = colliders[index].Get();
        ChainCollider& sorted = chainColliders[index];
        sorted.identity = colliders[index].Identity();
        // A collider that is gone, or has moved, has changed the structure.
        if (!isPlaceSame) {
            sorted.node = collider ? collider->GetTransform().Get() : nullptr;
            sorted.hangsFromChain = sorted.node && std::ranges::find(below, sorted.node) != below.end();
        }
        const bool isAwake = collider && collider->IsActiveAndEnabled();
        sorted.collider = isAwake ? collider : nullptr;
        sorted.movesWithChain = isAwake && sorted.hangsFromChain;
    }
}

void SpringBoneChain::SimulateAll(float deltaSeconds)
{
    std::vector<SpringBoneChain*>& chains = LiveChains();
    for (size_t index = 0; index < chains.size(); ++index) {
        SpringBoneChain& chain = *chains[index];
        if (chain.IsActiveAndEnabled())
            RunGuarded("Swinging spring bones", [&] { chain.Simulate(deltaSeconds); });
    }
}

} // namespace Orvel
