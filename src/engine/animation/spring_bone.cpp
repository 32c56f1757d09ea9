#include "engine/animation/spring_bone.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/structure_version.h"
#include "engine/scene/transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <unordered_map>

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
    /// The tip at rest from the head, in the parent's space, and the rotation and the scale that turned and scaled it
    /// there: a bone that is not animated keeps them from frame to frame.
    Vector3 restOffset{0};
    Quaternion restBase;
    Vector3 restScale{0};
    bool hasRestOffset = false;
};

/// A collider as it stands in the world: a segment, which is a point for a sphere, and a radius.
struct SpringBoneChain::PlacedCollider {
    Vector3 from{0};
    Vector3 to{0};
    bool isCapsule = false;
    float radius = 0;
    /// Of a capsule: the middle of its segment, and half the segment's length; the segment from its start, and that
    /// squared, which every tip that comes near it asks for.
    Vector3 middle{0};
    float halfLength = 0;
    Vector3 along{0};
    float alongSquared = 0;
};

namespace {

using PlacedCollider = SpringBoneChain::PlacedCollider;

constexpr float StepSeconds = 1.0f / 60;
constexpr int MaxStepsAFrame = 3;
constexpr float Tiny = 1e-6f;
/// How far the root may move, and (by the cosine of half the angle) turn, in one frame before it counts as a jump.
constexpr float JumpMetres = 0.75f;
constexpr float CosineOfHalfJumpTurn = 0.7071f;

std::vector<SpringBoneChain*>& LiveChains()
{
    static std::vector<SpringBoneChain*> chains;
    return chains;
}

/// Counts the chains that have woken or gone, and those whose bones, or what hangs below them, the structure has
/// changed: what hangs from any chain changes only with it.
uint64_t chainsChanged = 0;

/// Counts the colliders that have been enabled or disabled, which their objects' being shown, hidden or destroyed does
/// too: which of a chain's colliders are awake changes only with it.
uint64_t collidersChanged = 0;

const ShutdownHook forgetChains([] { LiveChains().clear(); });

float LargestOf(Vector3 scale)
{
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

/// As `Quaternion::operator*` turns a point, inline: each bone turns its tip at rest, and each capsule its axis.
Vector3 Turned(Quaternion rotation, Vector3 point)
{
    return glm::quat(rotation.w, rotation.x, rotation.y, rotation.z) * point;
}

/// As `Quaternion::FromTo`, step for step, inline, and with the length of `from` at hand.
Quaternion TurnBetween(Vector3 from, float fromLength, Vector3 to)
{
    const float toLength = glm::length(to);
    if (fromLength < Tiny || toLength < Tiny)
        return {};
    const glm::quat turn(from * (1 / fromLength), to * (1 / toLength));
    return {turn.x, turn.y, turn.z, turn.w};
}

Vector3 ClosestOnSegment(Vector3 point, const PlacedCollider& segment)
{
    if (segment.alongSquared < Tiny)
        return segment.from;
    return segment.from + segment.along * Clamp01(glm::dot(point - segment.from, segment.along) / segment.alongSquared);
}

PlacedCollider Place(const SpringBoneCollider& collider, const Transform& node)
{
    const Vector3 centre = node.TransformPoint(collider.center);
    const float scale = LargestOf(node.LossyScale());
    PlacedCollider placed{centre, centre, collider.shape == SpringBoneCollider::Shape::Capsule,
                          collider.radius * scale};
    if (placed.isCapsule) {
        const Vector3 half = Turned(node.Rotation(), Vector3(0, collider.height * 0.5f, 0)) * scale;
        placed.from = centre - half;
        placed.to = centre + half;
        placed.middle = centre;
        placed.halfLength = glm::length(half);
        placed.along = placed.to - placed.from;
        placed.alongSquared = glm::dot(placed.along, placed.along);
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
    const Vector3 nearest = collider.isCapsule ? ClosestOnSegment(point, collider) : collider.from;
    const Vector3 away = point - nearest;
    // Most tips are clear of most colliders, which squares alone tell.
    const float distanceSquared = glm::dot(away, away);
    if (distanceSquared >= reach * reach)
        return false;
    const float distance = std::sqrt(distanceSquared);
    point = nearest + (distance > Tiny ? away / distance : Vector3(0, 1, 0)) * reach;
    return true;
}

/// Where a bone stands in the world, as the hierarchy works it out from its parent's: the three axes, scaled, and the
/// origin, with the rotation and the scale that went into them. The identity stands for the world, above a root.
struct Frame {
    Vector3 axes[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    Quaternion rotation;
    Vector3 scale{1};

    static Frame Of(const Transform& node)
    {
        const Matrix4 world = node.LocalToWorld();
        return {{Vector3(world[0]), Vector3(world[1]), Vector3(world[2]), Vector3(world[3])},
                node.Rotation(),
                node.LossyScale()};
    }

    Vector3 Point(Vector3 local) const { return axes[0] * local.x + axes[1] * local.y + axes[2] * local.z + axes[3]; }

    /// A child's, whose origin is `Point` of its local position. The hierarchy turns each axis by the quaternion; a
    /// matrix made once does the same to within rounding.
    Frame Then(Vector3 origin, Quaternion q, Vector3 localScale) const
    {
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        const Vector3 turned[3] = {
            Vector3(1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)) * localScale.x,
            Vector3(2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)) * localScale.y,
            Vector3(2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)) * localScale.z,
        };
        Frame child;
        for (int axis = 0; axis < 3; ++axis)
            child.axes[axis] = axes[0] * turned[axis].x + axes[1] * turned[axis].y + axes[2] * turned[axis].z;
        child.axes[3] = origin;
        child.rotation = rotation * q;
        child.scale = scale * localScale;
        return child;
    }
};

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

/// Where each collider stands during one pass over all the chains, placed once for all the chains that share it. One
/// that hangs at or below any chain's bones may move while the chains step, and is placed again for each that asks.
class PassPlacements {
public:
    /// Once every chain has followed the structure.
    void StartPass(std::span<SpringBoneChain* const> chains)
    {
        ++pass;
        passIn = StructureVersion();
        if (chainsChanged == foundWith)
            return;
        foundWith = chainsChanged;
        ++found;
        // The first bone of a chain is its own node, and the others hang from it.
        moving.clear();
        for (const SpringBoneChain* chain : chains) {
            if (const std::span bones = chain->Bones(); !bones.empty() && bones.front())
                AppendSubtree(*bones.front(), moving);
        }
        std::ranges::sort(moving);
        // What is remembered of colliders that are gone is dropped now and then.
        if (placements.size() > MostRemembered)
            placements.clear();
    }

    /// Whether the node may hang at or below any chain's first bone. Once the structure or the chains have changed
    /// since the pass began, any may.
    bool MayHangFromAChain(const Transform& node) const
    {
        return passIn != StructureVersion() || foundWith != chainsChanged || std::ranges::binary_search(moving, &node);
    }

    PlacedCollider Of(const SpringBoneCollider& collider, const Transform& node)
    {
        Placement& placement = placements[&collider];
        // A collider made where a destroyed one was may hang elsewhere.
        if (placement.checkedIn != found || placement.node != &node) {
            placement.checkedIn = found;
            placement.node = &node;
            placement.isMoving = std::ranges::binary_search(moving, &node);
            placement.pass = 0;
        }
        if (placement.isMoving || placement.pass != pass) {
            placement.placed = Place(collider, node);
            placement.pass = pass;
        }
        return placement.placed;
    }

    void Clear()
    {
        placements.clear();
        moving.clear();
        foundWith = ~uint64_t{0};
    }

private:
    static constexpr size_t MostRemembered = 4096;

    struct Placement {
        PlacedCollider placed;
        const Transform* node = nullptr;
        uint64_t pass = 0;
        uint64_t checkedIn = ~uint64_t{0};
        bool isMoving = false;
    };

    std::unordered_map<const SpringBoneCollider*, Placement> placements;
    /// Sorted.
    std::vector<const Transform*> moving;
    uint64_t pass = 0;
    /// The structure's version when the pass began, the count of the chains' changes when `moving` was found, and how
    /// many times it was.
    uint64_t passIn = ~uint64_t{0};
    uint64_t foundWith = ~uint64_t{0};
    uint64_t found = 0;
};

PassPlacements& Placements()
{
    [[clang::no_destroy]] static PassPlacements placements;
    return placements;
}

const ShutdownHook forgetPlacements([] { Placements().Clear(); });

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
};

/// One of the chain's bones and its parent, as they stood while the hierarchy's structure stood: a bone can go, or
/// change its parent, only with that. Null from the first bone that is gone.
struct SpringBoneChain::Link {
    Transform* bone;
    Transform* parent;
};

/// A node and how many children it has: depth first from a root, these tell every node below it and where it hangs.
struct SpringBoneChain::ShapeNode {
    const Transform* node;
    size_t children;

    bool operator==(const ShapeNode&) const = default;
};

namespace {

void AppendShape(const Transform& node, std::vector<SpringBoneChain::ShapeNode>& shape)
{
    const std::span children = node.ChildrenView();
    shape.push_back({&node, children.size()});
    for (const Transform* child : children)
        AppendShape(*child, shape);
}

/// Whether the node and all below it stand as `shape` has them from `at`, which it moves past them.
bool HasShape(const Transform& node, std::span<const SpringBoneChain::ShapeNode> shape, size_t& at)
{
    const std::span children = node.ChildrenView();
    if (at == shape.size() || shape[at] != SpringBoneChain::ShapeNode{&node, children.size()})
        return false;
    ++at;
    for (const Transform* child : children) {
        if (!HasShape(*child, shape, at))
            return false;
    }
    return true;
}

} // namespace

REGISTER_COMPONENT(SpringBoneCollider);
REGISTER_COMPONENT(SpringBoneChain);

bool SpringBoneCollider::PushOut(Vector3& point, float pointRadius) const
{
    return PushOutOf(Place(*this, *GetTransform()), point, pointRadius);
}

void SpringBoneCollider::OnEnable()
{
    ++collidersChanged;
}

void SpringBoneCollider::OnDisable()
{
    ++collidersChanged;
}

SpringBoneChain::SpringBoneChain() = default;
SpringBoneChain::~SpringBoneChain() = default;

void SpringBoneChain::OnWake()
{
    LiveChains().push_back(this);
    ++chainsChanged;
    Collect();
}

void SpringBoneChain::OnEnable()
{
    ResetMotion();
}

void SpringBoneChain::OnDestroy()
{
    std::erase(LiveChains(), this);
    ++chainsChanged;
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
    shape.clear();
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
    for (const Handle<Transform>& bone : bones) {
        Transform* node = bone.Get();
        links.push_back({node, node ? node->Parent().Get() : nullptr});
    }
}

void SpringBoneChain::FollowStructure()
{
    linkedIn = StructureVersion();
    // Most changes of structure are elsewhere. While every bone hangs from the one before, the root's parent and
    // the shape of its subtree tell where each bone hangs and what hangs below them; a bone that is gone and another
    // node made where it was are told apart by its handle.
    Transform* root = bones.empty() ? nullptr : bones.front().Get();
    bool isSame = root && links.size() == bones.size() && IsOneBranch() && root->Parent().Get() == links.front().parent;
    for (size_t index = 0; isSame && index < bones.size(); ++index)
        isSame = bones[index].Get() == links[index].bone;
    size_t at = 0;
    if (isSame && HasShape(*root, shape, at) && at == shape.size())
        return;
    LinkBones();
    shape.clear();
    if (root)
        AppendShape(*root, shape);
    ++reshaped;
    ++chainsChanged;
}

void SpringBoneChain::Simulate(float deltaSeconds)
{
    // The bones are followed once while the hierarchy's structure stands, rather than through their handles at every
    // frame: what is shown, hidden or enabled elsewhere leaves them as they are. The pass has mostly asked already.
    if (linkedIn != StructureVersion())
        FollowStructure();
    if (links.empty() || !links.front().bone)
        return;
    pendingSeconds += deltaSeconds;
    const int wanted = static_cast<int>(pendingSeconds / StepSeconds);
    pendingSeconds -= static_cast<float>(wanted) * StepSeconds;
    const int steps = std::min(wanted, MaxStepsAFrame);
    if (wanted > MaxStepsAFrame)
        pendingSeconds = 0;

    // The chain works out its bones' frames down from its root's parent, as the hierarchy would, rather than asking
    // each bone for its own, which its parent's turn has just made stale.
    const Transform* rootParent = links.front().parent;
    Frame frame = rootParent ? Frame::Of(*rootParent) : Frame();
    const Vector3 rootNow = frame.Point(links.front().bone->LocalPosition());
    // A root that has jumped or turned round within a frame, as a pose that the animation cuts to, starts the bones
    // again from the animated pose: swung there, they would be left on the far side of the head, standing out.
    if (!needsReset &&
        (glm::length(rootNow - lastRootPosition) > JumpMetres ||
         std::abs(glm::dot(glm::vec4(frame.rotation.x, frame.rotation.y, frame.rotation.z, frame.rotation.w),
                           glm::vec4(lastRootRotation.x, lastRootRotation.y, lastRootRotation.z, lastRootRotation.w))) <
             CosineOfHalfJumpTurn))
        needsReset = true;
    const Vector3 rootMoved = needsReset ? Vector3(0) : rootNow - lastRootPosition;
    lastRootPosition = rootNow;
    lastRootRotation = frame.rotation;
    // Only the steps that are taken swing the bones. The root's movement over the rest of the time, in a frame too
    // short for a step or in a long one cut to a few, carries them along as they hang: swung through a few steps, the
    // whole of a long frame's movement would fling them out.
    const Vector3 rootSwings =
        wanted > 0 ? rootMoved * (static_cast<float>(steps) / static_cast<float>(wanted)) : Vector3(0);
    const Vector3 rootCarries = rootMoved - rootSwings;
    const Vector3 rootStep = steps > 0 ? rootSwings / static_cast<float>(steps) : Vector3(0);
    const Vector3 fall = gravity * (StepSeconds * StepSeconds);

    // The awake colliders, placed, side by side; a tip steps past every one of them.
    standing.clear();
    standingFrom.clear();
    bool hasMovingColliders = false;
    if (steps > 0) {
        SortColliders();
        for (const ChainCollider& collider : chainColliders) {
            if (!collider.collider)
                continue;
            standing.push_back(collider.movesWithChain ? PlacedCollider()
                                                       : Placements().Of(*collider.collider, *collider.node));
            standingFrom.push_back(&collider);
            hasMovingColliders = hasMovingColliders || collider.movesWithChain;
        }
    }

    for (size_t index = 0; index < links.size(); ++index) {
        if (!links[index].bone)
            return;
        Transform& bone = *links[index].bone;
        Particle& particle = particles[index];
        const Quaternion local = bone.LocalRotation();
        particle.base = particle.hasWritten && local == particle.written ? particle.base : local;
        // A bone that hangs elsewhere than from the one before, which only a changed hierarchy brings, starts from
        // its own parent.
        if (const Transform* parent = links[index].parent; index > 0 && parent != links[index - 1].bone)
            frame = parent ? Frame::Of(*parent) : Frame();
        const Frame& parentFrame = frame;

        // The head, the tip at rest and the scale follow from the parent's frame and the bone's place in it. Where the
        // tip rests from the head, in the parent's space, changes only when the bone is animated.
        const Vector3 localScale = bone.LocalScale();
        if (!particle.hasRestOffset || particle.restBase != particle.base || particle.restScale != localScale) {
            particle.restOffset = Turned(particle.base, localScale * particle.tailLocal);
            particle.restBase = particle.base;
            particle.restScale = localScale;
            particle.hasRestOffset = true;
        }
        const Vector3 localPosition = bone.LocalPosition();
        const Vector3 head = parentFrame.Point(localPosition);
        const Vector3 rest = parentFrame.Point(localPosition + particle.restOffset);
        const Vector3 atRest = rest - head;
        // The last bone's own frame is no one's parent.
        const bool isLast = index + 1 == links.size();
        const float lengthSquared = glm::dot(atRest, atRest);
        if (lengthSquared < Tiny * Tiny) {
            bone.SetLocalRotation(particle.base);
            if (!isLast)
                frame = parentFrame.Then(head, particle.base, localScale);
            continue;
        }
        const float length = std::sqrt(lengthSquared);
        if (needsReset)
            particle.position = particle.previous = rest;

        if (hasMovingColliders) {
            // What hangs from this bone is placed as the bone stands before it turns; nothing moves while it steps.
            bone.SetLocalRotation(particle.base);
            for (size_t slot = 0; slot < standing.size(); ++slot) {
                if (const ChainCollider& collider = *standingFrom[slot]; collider.movesWithChain)
                    standing[slot] = Place(*collider.collider, *collider.node);
            }
        }
        const float tipRadius = radius * LargestOf(parentFrame.scale * localScale);
        const Vector3 carried = rootStep * particle.inertia;
        const float keep = 1 - particle.damping;
        Vector3 now = particle.position + rootCarries;
        Vector3 previous = particle.previous + rootCarries;
        for (int step = 0; step < steps; ++step) {
            const Vector3 velocity = (now - previous) * keep;
            Vector3 next = now + carried + velocity + fall;
            next += (rest - next) * particle.elasticity;
            previous = now + carried;
            for (const PlacedCollider& collider : standing)
                PushOutOf(collider, next, tipRadius);
            const Vector3 out = next - head;
            const float outSquared = glm::dot(out, out);
            now = outSquared > Tiny * Tiny ? head + out * (length / std::sqrt(outSquared)) : rest;
        }
        particle.position = now;
        particle.previous = previous;

        // As `SetRotation` would, with the parent's rotation at hand.
        const Quaternion turned = TurnBetween(atRest, length, now - head) * (parentFrame.rotation * particle.base);
        const Quaternion written = parentFrame.rotation.Inverse() * turned;
        bone.SetLocalRotation(written);
        particle.written = written;
        particle.hasWritten = true;
        if (!isLast)
            frame = parentFrame.Then(head, written, localScale);
    }
    needsReset = false;
}

bool SpringBoneChain::IsOneBranch() const
{
    for (size_t index = 1; index < links.size(); ++index) {
        if (links[index].parent != links[index - 1].bone)
            return false;
    }
    return true;
}

void SpringBoneChain::SortColliders()
{
    // Whether a collider is awake changes only as colliders are enabled or disabled; whether it hangs from the bones,
    // only with what hangs below them; the list, only by its handles.
    const bool isListSame =
        std::ranges::equal(colliders, chainColliders, {}, &AnyHandle::Identity, &ChainCollider::identity);
    const bool isPlaceSame = isListSame && placedIn == reshaped;
    if (sortedIn == collidersChanged && isPlaceSame)
        return;
    sortedIn = collidersChanged;
    placedIn = reshaped;
    if (!isListSame)
        chainColliders.assign(colliders.size(), {});
    // What hangs from the bones is found by walking down from them, which is a few nodes, rather than up from every
    // collider to the root; and only for a collider that hangs from some chain's first bone, which few do, while every
    // bone hangs from the one before.
    std::vector<const Transform*>& below = BelowChain();
    bool isBelowFound = false;
    const auto hangsFromChain = [&](const Transform& node) {
        if (!isBelowFound && IsOneBranch() && !Placements().MayHangFromAChain(node))
            return false;
        if (!std::exchange(isBelowFound, true)) {
            below.clear();
            for (const Handle<Transform>& bone : bones) {
                if (bone && std::ranges::find(below, bone.Get()) == below.end())
                    AppendSubtree(*bone, below);
            }
        }
        return std::ranges::find(below, &node) != below.end();
    };
    for (size_t index = 0; index < colliders.size(); ++index) {
        const SpringBoneCollider* collider = colliders[index].Get();
        ChainCollider& sorted = chainColliders[index];
        sorted.identity = colliders[index].Identity();
        // A collider keeps its node while it lives.
        if (!isPlaceSame || !collider) {
            sorted.node = collider ? collider->GetTransform().Get() : nullptr;
            sorted.hangsFromChain = sorted.node && hangsFromChain(*sorted.node);
        }
        const bool isAwake = collider && collider->IsActiveAndEnabled();
        sorted.collider = isAwake ? collider : nullptr;
        sorted.movesWithChain = isAwake && sorted.hangsFromChain;
    }
}

void SpringBoneChain::SimulateAll(float deltaSeconds)
{
    std::vector<SpringBoneChain*>& chains = LiveChains();
    // Every chain, awake or not, asks whether the structure has changed its bones, since what hangs from any is found
    // again only then.
    for (SpringBoneChain* chain : chains) {
        if (chain->linkedIn != StructureVersion())
            chain->FollowStructure();
    }
    Placements().StartPass(chains);
    for (size_t index = 0; index < chains.size(); ++index) {
        SpringBoneChain& chain = *chains[index];
        if (chain.IsActiveAndEnabled())
            RunGuarded("Swinging spring bones", [&] { chain.Simulate(deltaSeconds); });
    }
}

} // namespace Orvel
