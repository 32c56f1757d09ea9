#pragma once

#include "engine/scene/component.h"
#include "engine/timeline/curve.h"

namespace Orvel {

class Transform;

/// A sphere, or a capsule along its node's local Y, that spring-bone chains stay out of.
class SpringBoneCollider : public Component {
public:
    NESTED_ENUM(Shape, Sphere, Capsule);

    Shape shape = Shape::Sphere;
    /// Metres, in the node's own scale.
    float radius = 0.05f;
    /// Of a capsule: the distance between the centres of its two end spheres, along local Y.
    float height = 0;
    /// The centre, in the node's own space.
    Vector3 center{0};
    FIELDS(shape, radius, height, center)

    /// Pushes a sphere of that radius out of the collider, in world space. Answers whether it had to.
    bool PushOut(Vector3& point, float pointRadius) const;

    void OnEnable() override;
    void OnDisable() override;
};

/// Swings a chain of bones (hair, a skirt panel) from its node down the first child of each, after the animation.
///
/// Each of damping, elasticity and inertia lies in 0..1 and is multiplied, at each bone, by its curve over the chain
/// (time 0 at the root, 1 at the tip). Damping takes away velocity; elasticity pulls each bone back to its animated
/// direction; inertia is how much of the root's own movement the bones follow at once. With all three at 1 the chain is
/// rigid: it shows the animated pose and ignores the root's movement.
class SpringBoneChain : public Component {
public:
    SpringBoneChain();
    ~SpringBoneChain() override;

    float damping = 0.1f;
    float elasticity = 0.05f;
    float inertia = 0.3f;
    Curve dampingDistrib = Curve::Parse("0: 1, 1: 1");
    Curve elasticityDistrib = Curve::Parse("0: 1, 1: 1");
    Curve inertiaDistrib = Curve::Parse("0: 1, 1: 1");
    /// Of each bone's tip, for colliders.
    float radius = 0.02f;
    /// World acceleration, metres a second squared.
    Vector3 gravity{0};
    /// Others may add to it; destroyed colliders are passed over.
    std::vector<Handle<SpringBoneCollider>> colliders;
    FIELDS(damping, elasticity, inertia, dampingDistrib, elasticityDistrib, inertiaDistrib, radius, gravity, colliders)

    /// Takes changed parameters from the fields, at once.
    void UpdateParameters();
    /// Forgets the motion: the bones start again from their animated pose.
    void ResetMotion();
    /// The bones that it moves, from the root.
    std::span<const Handle<Transform>> Bones() const;

    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Every enabled chain steps; once a frame, after the head has been aimed.
    static void SimulateAll(float deltaSeconds);

    struct Particle;
    struct ChainCollider;
    struct PlacedCollider;
    struct Link;
    struct ShapeNode;

private:
    void Collect();
    void LinkBones();
    /// Follows the bones again if the structure has changed them or what hangs below them.
    void FollowStructure();
    void SortColliders();
    /// Every bone still hangs from the one before.
    bool IsOneBranch() const;
    void Simulate(float deltaSeconds);

    std::vector<Handle<Transform>> bones;
    /// One for each of `bones`. Whether they still stand so was last asked in that version of the structure.
    std::vector<Link> links;
    uint64_t linkedIn = ~uint64_t{0};
    /// The root's subtree as the bones were followed, depth first; and how many times it has changed.
    std::vector<ShapeNode> shape;
    uint64_t reshaped = 0;
    std::vector<Particle> particles;
    /// One for each of `colliders`, the count of the colliders' changes when they were sorted, and `reshaped` when it
    /// was found which hang from the bones.
    std::vector<ChainCollider> chainColliders;
    uint64_t sortedIn = ~uint64_t{0};
    uint64_t placedIn = ~uint64_t{0};
    /// The awake ones among them as they stand in this frame, and the colliders that they come from; kept from frame to
    /// frame so that a frame allocates nothing.
    std::vector<PlacedCollider> standing;
    std::vector<const ChainCollider*> standingFrom;
    Vector3 lastRootPosition{0};
    Quaternion lastRootRotation;
    float pendingSeconds = 0;
    bool needsReset = true;
};

} // namespace Orvel
