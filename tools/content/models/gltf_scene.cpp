/*
 * Collects nodes, meshes, materials, pictures and animations by index, then writes them as one
 * binary glTF through tinygltf. The Add methods only store their argument, and the returned
 * indices are how the pieces refer to one another. WriteBinary does the conversion: Packer appends
 * every array to a single buffer and hands back view or accessor indices, and WriteMesh turns a
 * mesh into primitives that use them. Parents must be added before their children, because a child
 * is linked to a parent node that has already been written.
 */
#include "tools/content/models/gltf_scene.h"

#include "tools/content/content_error.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace Orvel::Figures {
namespace {

// Converts recursively, so nested arrays and objects keep their shape. Every number becomes a
// double, and a null ends as an empty value.
tinygltf::Value ToValue(const JsonValue& json)
{
    if (json.IsBool())
        return tinygltf::Value(json.Bool());
    if (json.IsNumber())
        return tinygltf::Value(json.Double());
    if (json.IsString())
        return tinygltf::Value(json.String());
    if (json.IsArray()) {
        tinygltf::Value::Array items;
        for (const JsonValue& item : json.Items())
            items.push_back(ToValue(item));
        return tinygltf::Value(std::move(items));
    }
    if (json.IsObject()) {
        tinygltf::Value::Object members;
        for (const auto& [key, value] : json.Members())
            members.emplace(key, ToValue(value));
        return tinygltf::Value(std::move(members));
    }
    return {};
}

/// Lays typed arrays out in the one buffer of the file.
class Packer {
public:
    // Adds the buffer that View always writes to as number 0, so the model must have no buffers
    // yet. The model is held by reference and must outlive the packer.
    explicit Packer(tinygltf::Model& model) : model(model) { model.buffers.emplace_back(); }

    // Appends the raw bytes of `items` and returns the index of their new view. A `target` of 0 is
    // for data that is neither vertices nor indices.
    template <class T>
    int View(const std::vector<T>& items, int target)
    {
        auto& bytes = model.buffers[0].data;
        // Rounds the start up to a multiple of 4, so 6 bytes of earlier data become 8. glTF wants
        // accessor data aligned to its component size, and 4 suits the floats, 32-bit and 16-bit
        // integers packed here, even after a picture of odd length.
        bytes.resize((bytes.size() + 3) / 4 * 4);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes.size();
        view.byteLength = items.size() * sizeof(T);
        view.target = target;
        bytes.resize(bytes.size() + view.byteLength);
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!items.empty())
            std::memcpy(bytes.data() + view.byteOffset, items.data(), view.byteLength);
        model.bufferViews.push_back(view);
        return static_cast<int>(model.bufferViews.size() - 1);
    }

    /// `width` numbers of `component` type make one item.
    template <class T>
    int Accessor(const std::vector<T>& numbers, int component, int type, int width, int target, bool bounds)
    {
        tinygltf::Accessor accessor;
        accessor.bufferView = View(numbers, target);
        accessor.componentType = component;
        accessor.type = type;
        // Counts items, not numbers: 12 floats of width 3 are 4 positions.
        accessor.count = numbers.size() / static_cast<size_t>(width);
        if (bounds && accessor.count > 0) {
            // The limits start reversed, so the first item replaces them on each axis.
            accessor.minValues.assign(static_cast<size_t>(width), std::numeric_limits<double>::max());
            accessor.maxValues.assign(static_cast<size_t>(width), std::numeric_limits<double>::lowest());
            for (size_t index = 0; index < numbers.size(); ++index) {
                // Items lie one after another, so with width 3 the numbers 0, 3, 6 and so on are
                // all x.
                const size_t axis = index % static_cast<size_t>(width);
                accessor.minValues[axis] = std::min<double>(accessor.minValues[axis], numbers[index]);
                accessor.maxValues[axis] = std::max<double>(accessor.maxValues[axis], numbers[index]);
            }
        }
        model.accessors.push_back(accessor);
        return static_cast<int>(model.accessors.size() - 1);
    }

    // The defaults suit data that is not a vertex attribute, such as inverse bind matrices and
    // animation values.
    int Floats(const std::vector<float>& numbers, int type, int width, bool bounds = false, int target = 0)
    {
        return Accessor(numbers, TINYGLTF_COMPONENT_TYPE_FLOAT, type, width, target, bounds);
    }

private:
    tinygltf::Model& model;
};

// Copies the first `width` components of each vector, so the packed data is tight whatever the
// vector type's own layout. The vectors need at least `width` components.
template <class Vector>
std::vector<float> Flatten(const std::vector<Vector>& vectors, int width)
{
    std::vector<float> numbers;
    numbers.reserve(vectors.size() * static_cast<size_t>(width));
    for (const Vector& vector : vectors) {
        for (int axis = 0; axis < width; ++axis)
            numbers.push_back(vector[axis]);
    }
    return numbers;
}

// `jointSlots` is indexed by scene node and gives that node's place in the skin's joint list; it
// is read only when `skinned` is true.
tinygltf::Mesh WriteMesh(Packer& packer, const std::string& name, const Mesh& mesh, bool skinned,
                         const std::vector<int>& jointSlots)
{
    tinygltf::Mesh out;
    out.name = name;
    // These accessors are made once and shared by every primitive below. Only positions get
    // bounds, which glTF requires for them.
    std::map<std::string, int> attributes{
        {"POSITION",
         packer.Floats(Flatten(mesh.positions, 3), TINYGLTF_TYPE_VEC3, 3, true, TINYGLTF_TARGET_ARRAY_BUFFER)},
        {"NORMAL", packer.Floats(Flatten(mesh.normals, 3), TINYGLTF_TYPE_VEC3, 3, false, TINYGLTF_TARGET_ARRAY_BUFFER)},
        {"TEXCOORD_0", packer.Floats(Flatten(mesh.uvs, 2), TINYGLTF_TYPE_VEC2, 2, false, TINYGLTF_TARGET_ARRAY_BUFFER)},
    };
    if (skinned) {
        std::vector<uint16_t> joints;
        std::vector<float> weights;
        for (const Influence& influence : mesh.influences) {
            for (size_t slot = 0; slot < 4; ++slot) {
                const int bone = influence.bones[slot];
                const bool used = influence.weights[slot] > 0;
                // Influences name scene nodes, while glTF wants positions in the skin's list: with
                // joints {5, 8}, bone 8 is written as 1. A slot without weight gets joint 0 and
                // its bone is not looked up.
                joints.push_back(static_cast<uint16_t>(used ? jointSlots.at(static_cast<size_t>(bone)) : 0));
                weights.push_back(influence.weights[slot]);
            }
        }
        attributes["JOINTS_0"] = packer.Accessor(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, 4,
                                                 TINYGLTF_TARGET_ARRAY_BUFFER, false);
        attributes["WEIGHTS_0"] = packer.Floats(weights, TINYGLTF_TYPE_VEC4, 4, false, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    std::vector<std::map<std::string, int>> targets;
    tinygltf::Value::Array names;
    for (const Mesh::Shape& shape : mesh.shapes) {
        std::vector<glm::vec3> offsets = shape.offsets;
        // A morph target must have as many entries as the base mesh, so a shape that gives only
        // the leading offsets is filled up with vertices that do not move.
        offsets.resize(mesh.positions.size(), glm::vec3(0));
        targets.push_back({{"POSITION", packer.Floats(Flatten(offsets, 3), TINYGLTF_TYPE_VEC3, 3, true)}});
        names.emplace_back(shape.name);
        // Weights start at 0, so the mesh rests in its base form. Names, weights and targets are
        // added together and so share one order.
        out.weights.push_back(0);
    }
    // glTF has no field for the names of morph targets; `targetNames` in the mesh extras is the
    // usual convention for them.
    if (!names.empty())
        out.extras = tinygltf::Value(tinygltf::Value::Object{{"targetNames", tinygltf::Value(names)}});
    // Parts with the same material are joined into one primitive: materials 2, 0, 2 give two
    // primitives, for 0 and then 2. The indices all point into the same vertex arrays, so they can
    // be joined without an offset.
    std::map<int, std::vector<uint32_t>> byMaterial;
    for (const Mesh::Part& part : mesh.parts)
        byMaterial[part.material].insert(byMaterial[part.material].end(), part.indices.begin(), part.indices.end());
    for (const auto& [material, indices] : byMaterial) {
        tinygltf::Primitive primitive;
        primitive.attributes = attributes;
        // Every primitive of a glTF mesh must have the same number of morph targets, so each one
        // gets the full list.
        primitive.targets = targets;
        primitive.material = material;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.indices = packer.Accessor(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, 1,
                                            TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER, false);
        out.primitives.push_back(std::move(primitive));
    }
    return out;
}

} // namespace

// The index returned is also the node's index in the written file, since WriteBinary keeps the
// order.
int GltfScene::AddNode(Node node)
{
    nodes.push_back(std::move(node));
    return static_cast<int>(nodes.size() - 1);
}

// Gives the first match when names repeat, and -1 when there is none.
int GltfScene::FindNode(std::string_view name) const
{
    const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const Node& node) { return node.name == name; });
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

// Climbs from the node to its root, putting each parent's matrix on the left. A negative `node`
// gives the identity.
glm::mat4 GltfScene::WorldMatrix(int node) const
{
    glm::mat4 matrix(1);
    for (int at = node; at >= 0; at = nodes[static_cast<size_t>(at)].parent) {
        const Node& each = nodes[static_cast<size_t>(at)];
        // Applied to a point, this scales first, then rotates, then translates, which is the order
        // glTF sets for a node.
        const glm::mat4 local =
            glm::scale(glm::translate(glm::mat4(1), each.translation) * glm::mat4_cast(each.rotation), each.scale);
        matrix = local * matrix;
    }
    return matrix;
}

// The index is for a node's `mesh`. Meshes are written through the nodes that use them, so one
// that no node names does not reach the file, and one named by two nodes is written twice.
int GltfScene::AddMesh(std::string name, Mesh mesh)
{
    meshes.emplace_back(std::move(name), std::move(mesh));
    return static_cast<int>(meshes.size() - 1);
}

int GltfScene::AddMaterial(Material material)
{
    materials.push_back(std::move(material));
    return static_cast<int>(materials.size() - 1);
}

// `png` holds the encoded bytes, which are embedded unchanged. The index serves as a material's
// `picture` or `glowPicture`.
int GltfScene::AddPicture(std::string name, std::string png)
{
    pictures.emplace_back(std::move(name), std::move(png));
    return static_cast<int>(pictures.size() - 1);
}

void GltfScene::AddAnimation(Animation animation)
{
    animations.push_back(std::move(animation));
}

std::string GltfScene::WriteBinary() const
{
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Prism Encore content builder";
    Packer packer(model);

    // Each picture makes one image and one texture in step, so a picture index is also a valid
    // texture index.
    for (const auto& [name, png] : pictures) {
        tinygltf::Image image;
        image.name = name;
        image.mimeType = "image/png";
        image.bufferView = packer.View(std::vector<char>(png.begin(), png.end()), 0);
        model.images.push_back(std::move(image));
        tinygltf::Texture texture;
        texture.source = static_cast<int>(model.images.size() - 1);
        // All textures share the single sampler added after this loop.
        texture.sampler = 0;
        model.textures.push_back(texture);
    }
    if (!pictures.empty()) {
        tinygltf::Sampler sampler;
        sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
        sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
        sampler.wrapS = TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        sampler.wrapT = TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        model.samplers.push_back(sampler);
    }

    for (const Material& material : materials) {
        tinygltf::Material out;
        out.name = material.name;
        out.pbrMetallicRoughness.baseColorFactor = {material.colour.r, material.colour.g, material.colour.b,
                                                    material.colour.a};
        out.pbrMetallicRoughness.baseColorTexture.index = material.picture;
        // Written explicitly because glTF takes a missing metallic factor as 1, fully metal.
        out.pbrMetallicRoughness.metallicFactor = 0;
        out.pbrMetallicRoughness.roughnessFactor = material.roughness;
        out.emissiveTexture.index = material.glowPicture;
        out.emissiveFactor = {material.glow.r, material.glow.g, material.glow.b};
        out.alphaMode = material.blended ? "BLEND" : "OPAQUE";
        out.doubleSided = material.doubleSided;
        out.extras = ToValue(material.extras);
        model.materials.push_back(std::move(out));
    }

    tinygltf::Scene scene;
    for (size_t index = 0; index < nodes.size(); ++index) {
        const Node& node = nodes[index];
        tinygltf::Node out;
        out.name = node.name;
        // Translation, rotation and scale are left out when they equal glTF's defaults, which
        // keeps the file smaller without changing the pose.
        if (node.translation != glm::vec3(0))
            out.translation = {node.translation.x, node.translation.y, node.translation.z};
        // The glm constructor takes w first, so this is the identity; glTF stores x, y, z, w,
        // hence the order below.
        if (node.rotation != glm::quat(1, 0, 0, 0))
            out.rotation = {node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w};
        if (node.scale != glm::vec3(1))
            out.scale = {node.scale.x, node.scale.y, node.scale.z};
        out.extras = ToValue(node.extras);
        if (node.mesh >= 0) {
            const auto& [name, mesh] = meshes.at(static_cast<size_t>(node.mesh));
            // The inverse of `node.joints`, from node index to slot. Other nodes stay at 0, the
            // first joint, so every bone that carries weight in the mesh must be listed in
            // `joints`.
            std::vector<int> slots(nodes.size(), 0);
            for (size_t slot = 0; slot < node.joints.size(); ++slot)
                slots[static_cast<size_t>(node.joints[slot])] = static_cast<int>(slot);
            model.meshes.push_back(WriteMesh(packer, name, mesh, !node.joints.empty(), slots));
            out.mesh = static_cast<int>(model.meshes.size() - 1);
        }
        if (!node.joints.empty()) {
            tinygltf::Skin skin;
            skin.name = node.name;
            skin.joints = node.joints;
            std::vector<float> inverses;
            for (const int joint : node.joints) {
                // Cancels the joint's rest pose: a joint standing at y = 0.84 gets a shift of
                // -0.84. Skinned vertices are therefore expected in scene space, and at rest they
                // stay where they are.
                const glm::mat4 inverse = glm::inverse(WorldMatrix(joint));
                // Both glm and glTF store matrices by column, so the 16 floats are copied in
                // order.
                inverses.insert(inverses.end(), glm::value_ptr(inverse), glm::value_ptr(inverse) + 16);
            }
            skin.inverseBindMatrices = packer.Floats(inverses, TINYGLTF_TYPE_MAT4, 16);
            model.skins.push_back(std::move(skin));
            out.skin = static_cast<int>(model.skins.size() - 1);
        }
        model.nodes.push_back(std::move(out));
        // Only nodes without a parent are listed in the scene; the others are reached through
        // `children`. The parent must already be in `model.nodes`, and `at` throws for one that
        // comes later.
        if (node.parent < 0)
            scene.nodes.push_back(static_cast<int>(index));
        else
            model.nodes.at(static_cast<size_t>(node.parent)).children.push_back(static_cast<int>(index));
    }
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    for (const Animation& animation : animations) {
        tinygltf::Animation out;
        out.name = animation.name;
        for (const Channel& channel : animation.channels) {
            tinygltf::AnimationSampler sampler;
            // glTF requires bounds on key times, from which a player can learn the length.
            sampler.input = packer.Floats(channel.times, TINYGLTF_TYPE_SCALAR, 1, true);
            // Rotations use all four components, in glTF's x, y, z, w order; translations use the
            // first three and ignore the last.
            const int width = channel.rotation ? 4 : 3;
            std::vector<float> values;
            for (const glm::vec4& value : channel.values) {
                for (int axis = 0; axis < width; ++axis)
                    values.push_back(value[axis]);
            }
            sampler.output = packer.Floats(values, channel.rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, width);
            sampler.interpolation = "LINEAR";
            out.samplers.push_back(sampler);
            tinygltf::AnimationChannel target;
            // Sampler indices count within their own animation, not across the file.
            target.sampler = static_cast<int>(out.samplers.size() - 1);
            target.target_node = channel.node;
            target.target_path = channel.rotation ? "rotation" : "translation";
            out.channels.push_back(target);
        }
        model.animations.push_back(std::move(out));
    }

    // Pads the end as well, since View pads only before new data and the chunks of a binary glTF
    // must be multiples of 4 bytes long.
    model.buffers[0].data.resize((model.buffers[0].data.size() + 3) / 4 * 4);
    // glTF does not allow a buffer of zero length, so a scene with no packed data goes without
    // one.
    if (model.buffers[0].data.empty())
        model.buffers.clear();
    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    // The two flags turn pretty printing off and the binary form on.
    if (!writer.WriteGltfSceneToStream(&model, stream, false, true))
        throw ContentError("the glTF writer failed");
    return stream.str();
}

} // namespace Orvel::Figures
