#pragma once

#include "base/json/json_value.h"
#include "tools/content/models/mesh.h"

#include <glm/gtc/quaternion.hpp>

namespace Orvel::Figures {

/// A binary glTF file being put together: nodes, skinned meshes with blend shapes, materials with pictures, and
/// animation clips. Its space is glTF's own: right-handed, y up, metres, a figure facing +z.
class GltfScene {
public:
    struct Node {
        std::string name;
        int parent = -1;
        glm::vec3 translation{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
        /// What the importer turns into components; null for none.
        JsonValue extras;
        int mesh = -1;
        /// Joints by node index; empty for a mesh that is not skinned.
        std::vector<int> joints;
    };

    struct Material {
        std::string name;
        glm::vec4 colour{1};
        /// Image indices, -1 for none.
        int picture = -1;
        int glowPicture = -1;
        glm::vec3 glow{0};
        float roughness = 0.85f;
        bool blended = false;
        bool doubleSided = false;
        JsonValue extras;
    };

    /// Linear keys of one property of one node. Rotations are (x, y, z, w), translations leave w out.
    struct Channel {
        int node = 0;
        bool rotation = true;
        std::vector<float> times;
        std::vector<glm::vec4> values;
    };

    struct Animation {
        std::string name;
        std::vector<Channel> channels;
    };

    int AddNode(Node node);
    /// The first node so named, or -1.
    int FindNode(std::string_view name) const;
    /// Where the node is in the file's space, by the translations and rotations of its ancestors.
    glm::mat4 WorldMatrix(int node) const;

    int AddMesh(std::string name, Mesh mesh);
    int AddMaterial(Material material);
    /// A PNG.
    int AddPicture(std::string name, std::string png);
    void AddAnimation(Animation animation);

    /// The whole file. Throws `ContentError` when the writer fails.
    std::string WriteBinary() const;

    const std::vector<Node>& Nodes() const { return nodes; }
    std::vector<Node>& Nodes() { return nodes; }

private:
    std::vector<Node> nodes;
    std::vector<std::pair<std::string, Mesh>> meshes;
    std::vector<Material> materials;
    std::vector<std::pair<std::string, std::string>> pictures;
    std::vector<Animation> animations;
};

} // namespace Orvel::Figures
