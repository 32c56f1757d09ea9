#pragma once

#include "engine/animation/spring_bone.h"
#include "engine/animation/trigger_volume.h"
#include "engine/scene/geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvel {

/// One node of an imported model, as it becomes an engine object: already in our space.
struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vector3 position{0};
    Quaternion rotation;
    Vector3 scale{1};

    /// Into the asset's meshes, or -1.
    int mesh = -1;
    /// One for each sub-mesh, into the asset's materials.
    std::vector<int> materials;
    /// Of a skinned mesh: its bones, as nodes, and where each stood when the mesh was bound.
    std::vector<int> bones;
    std::vector<Matrix4> bindPoses;
    bool isSkinned = false;
    /// 0..100, one for each blend shape of the mesh.
    std::vector<float> blendShapeWeights;

    /// What the node's extras ask for.
    struct Collider {
        SpringBoneCollider::Shape shape = SpringBoneCollider::Shape::Sphere;
        float radius = 0.05f;
        float height = 0;
        Vector3 center{0};
    };
    struct Trigger {
        TriggerVolume::Shape shape = TriggerVolume::Shape::Sphere;
        float radius = 0.05f;
        Vector3 size{0.1f};
        Vector3 center{0};
    };
    struct Chain {
        float damping = 0.1f;
        float elasticity = 0.05f;
        float inertia = 0.3f;
        float radius = 0.02f;
    };
    std::optional<Collider> collider;
    std::optional<Trigger> trigger;
    std::optional<Chain> chain;
    /// All of the node's extras, as JSON; empty when it has none.
    std::string extras;
};

} // namespace Orvel
