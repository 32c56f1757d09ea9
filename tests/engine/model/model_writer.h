/*
 * Builds a tiny glTF model in memory and returns it as GLB bytes. Data goes into one shared
 * buffer: the append methods add the bytes, describe them with a buffer view and return the index
 * of the new accessor or image. Sample stores those indices in the mesh, skin, texture and
 * animation, then serialises the model last. glTF parts refer to one another by position, so
 * reordering a list means changing the numbers that point into it.
 */
#pragma once

#include "engine/render/picture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <tiny_gltf.h>

#include <cstring>
#include <sstream>

namespace Orvel {

/// A small glTF model written in memory: a root bone turned a quarter about Y, an arm bone, a skinned triangle with
/// one blend shape, a textured material, and a motion.
class ModelWriter {
public:
    ModelWriter()
    {
        gltf.asset.version = "2.0";
        // The append methods write to buffer 0, so it has to exist before the first of them is
        // called.
        gltf.buffers.emplace_back();
        gltf.scenes.push_back({});
        gltf.defaultScene = 0;
    }

    /// Appends the floats (or bytes) and gives an accessor of them.
    int Accessor(const std::vector<float>& values, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT)
    {
        std::vector<unsigned char>& data = gltf.buffers[0].data;
        tinygltf::BufferView view;
        view.buffer = 0;
        // Taken before anything is appended. The padding after earlier data keeps it a multiple of
        // four.
        view.byteOffset = data.size();
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type));
        for (const float value : values) {
            if (componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
                // Copies the float's bytes in the machine's own order. glTF data is little-endian,
                // so this relies on a little-endian machine.
                unsigned char bytes[4];
                std::memcpy(bytes, &value, 4);
                data.insert(data.end(), bytes, bytes + 4);
            } else {
                // Any type other than float is written as two bytes, low byte first, so values
                // must be whole numbers from 0 to 65535. For example, 300 becomes 0x2c, 0x01.
                const auto index = static_cast<uint16_t>(value);
                data.insert(data.end(),
                            {static_cast<unsigned char>(index & 0xff), static_cast<unsigned char>(index >> 8)});
            }
        }
        while (data.size() % 4 != 0)
            data.push_back(0);
        // Includes the padding: three 16-bit indices take 6 bytes and give a view of 8. The count
        // below comes from the values, so readers do not take the padding for data.
        view.byteLength = data.size() - view.byteOffset;
        gltf.bufferViews.push_back(view);

        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(gltf.bufferViews.size()) - 1;
        accessor.componentType = componentType;
        accessor.type = type;
        // Nine floats of a VEC3 make 3 elements. The number of values must be a multiple of the
        // components, as a remainder is dropped here.
        accessor.count = values.size() / static_cast<size_t>(components);
        gltf.accessors.push_back(accessor);
        return static_cast<int>(gltf.accessors.size()) - 1;
    }

    /// An accessor of 32-bit unsigned integers.
    int Integers(const std::vector<uint32_t>& values)
    {
        std::vector<unsigned char>& data = gltf.buffers[0].data;
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        for (const uint32_t value : values) {
            // Low byte first whatever the machine's order: 0x01020304 is stored as 04 03 02 01.
            // Four bytes a value keep the buffer aligned without padding.
            for (int shift = 0; shift < 32; shift += 8)
                data.push_back(static_cast<unsigned char>(value >> shift));
        }
        view.byteLength = data.size() - view.byteOffset;
        gltf.bufferViews.push_back(view);

        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(gltf.bufferViews.size()) - 1;
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        accessor.type = TINYGLTF_TYPE_SCALAR;
        accessor.count = values.size();
        gltf.accessors.push_back(accessor);
        return static_cast<int>(gltf.accessors.size()) - 1;
    }

    // Embeds an already encoded PNG and returns its image index, which a texture takes as its
    // source.
    int Image(const std::string& bytes)
    {
        std::vector<unsigned char>& data = gltf.buffers[0].data;
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        // Set before the padding, unlike in Accessor, so the view ends with the last byte of the
        // PNG.
        view.byteLength = bytes.size();
        data.insert(data.end(), bytes.begin(), bytes.end());
        while (data.size() % 4 != 0)
            data.push_back(0);
        gltf.bufferViews.push_back(view);
        tinygltf::Image image;
        image.name = "skin";
        image.mimeType = "image/png";
        image.bufferView = static_cast<int>(gltf.bufferViews.size()) - 1;
        gltf.images.push_back(image);
        return static_cast<int>(gltf.images.size()) - 1;
    }

    /// The whole sample.
    static std::string Sample()
    {
        ModelWriter writer;
        tinygltf::Model& gltf = writer.gltf;

        tinygltf::Node root;
        root.name = "Root";
        root.translation = {0, 0, 1};
        const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        // glTF stores quaternions as x, y, z, w. This one is about (0, 0.707, 0, 0.707).
        root.rotation = {quarter.x, quarter.y, quarter.z, quarter.w};
        root.children = {1};
        tinygltf::Node arm;
        arm.name = "Arm";
        // Relative to the root, whose quarter turn takes (0, 1, 2) to (2, 1, 0) and whose
        // translation then puts the arm at (2, 1, 1).
        arm.translation = {0, 1, 2};
        arm.extras = tinygltf::Value(tinygltf::Value::Object{
            {"springCollider", tinygltf::Value(tinygltf::Value::Object{{"radius", tinygltf::Value(0.2)}})}});
        tinygltf::Node body;
        body.name = "Body";
        body.mesh = 0;
        body.skin = 0;
        // Weights on a node override the mesh's own, so the blend shape starts half applied.
        body.weights = {0.5};
        tinygltf::Node hand;
        hand.name = "Hand";
        hand.extras = tinygltf::Value(tinygltf::Value::Object{
            {"springChain", tinygltf::Value(tinygltf::Value::Object{{"damping", tinygltf::Value(0.4)},
                                                                    {"inertia", tinygltf::Value(1.0)}})},
            {"trigger", tinygltf::Value(tinygltf::Value::Object{
                            {"size", tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(0.1), tinygltf::Value(0.2),
                                                                            tinygltf::Value(0.3)})}})}});
        // This order gives the indices used elsewhere: root 0, arm 1, body 2, hand 3. The nodes
        // are copied here, so later changes to the locals would be lost.
        gltf.nodes = {root, arm, body, hand};
        // A scene lists only its top nodes. The arm is reached through the root's children.
        gltf.scenes[0].nodes = {0, 2, 3};

        tinygltf::Primitive triangle;
        triangle.attributes["POSITION"] = writer.Accessor({0, 0, 0, 1, 0, 0, 0, 1, 1}, TINYGLTF_TYPE_VEC3);
        triangle.attributes["TEXCOORD_0"] = writer.Accessor({0, 0, 1, 0, 0, 0.25f}, TINYGLTF_TYPE_VEC2);
        // Four joints a vertex, as positions in the skin's joint list rather than node indices.
        triangle.attributes["JOINTS_0"] = writer.Accessor({0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, TINYGLTF_TYPE_VEC4,
                                                          TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        // The first vertex is shared equally by root and arm. The last has a weight of 2 on the
        // arm, so a reader that does not normalise weights would count the arm twice.
        triangle.attributes["WEIGHTS_0"] =
            writer.Accessor({0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
        triangle.indices = writer.Accessor({0, 1, 2}, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        // Offsets from the base positions, not positions: at full weight the first vertex moves by
        // 1 along z and the others stay.
        triangle.targets.push_back({{"POSITION", writer.Accessor({0, 0, 1, 0, 0, 0, 0, 0, 0}, TINYGLTF_TYPE_VEC3)}});
        triangle.material = 0;
        triangle.mode = TINYGLTF_MODE_TRIANGLES;
        tinygltf::Mesh mesh;
        mesh.name = "BodyMesh";
        mesh.primitives = {triangle};
        mesh.extras = tinygltf::Value(tinygltf::Value::Object{
            {"targetNames", tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(std::string("slender"))})}});
        gltf.meshes = {mesh};

        tinygltf::Skin skin;
        skin.joints = {0, 1};
        // Undoes the arm's own translation only. With an identity for the root, the bind pose has
        // the root unturned at the origin, so the node pose above moves and turns the skin.
        glm::mat4 armInverse = glm::translate(glm::mat4(1), glm::vec3(0, -1, -2));
        std::vector<float> binds(16, 0);
        // Every fifth element of the first 16 lies on the diagonal, which makes the root's matrix
        // an identity.
        for (int i = 0; i < 4; ++i)
            binds[static_cast<size_t>(i * 5)] = 1;
        // Column by column, as both glm and glTF store matrices, so the translation lands in
        // elements 12 to 14. The 32 floats make two matrices, in joint order.
        for (int i = 0; i < 16; ++i)
            binds.push_back(armInverse[i / 4][i % 4]);
        skin.inverseBindMatrices = writer.Accessor(binds, TINYGLTF_TYPE_MAT4);
        gltf.skins = {skin};

        Picture picture(2, 2, {255, 0, 0, 255});
        tinygltf::Texture texture;
        texture.source = writer.Image(picture.EncodePng());
        gltf.textures = {texture};
        tinygltf::Material material;
        material.name = "face_cheeks";
        material.pbrMetallicRoughness.baseColorTexture.index = 0;
        material.pbrMetallicRoughness.baseColorFactor = {1, 1, 1, 0.5};
        material.extras = tinygltf::Value(tinygltf::Value::Object{
            {"properties", tinygltf::Value(tinygltf::Value::Object{{"_TintPower", tinygltf::Value(0.25)}})},
            {"textures", tinygltf::Value(tinygltf::Value::Object{{"_TintMask", tinygltf::Value(0)}})}});
        gltf.materials = {material};

        tinygltf::Animation wave;
        wave.name = "wave";
        // The three samplers share these two key times, so each output must hold two keys: 8
        // floats for the rotation, 6 for the translation, 2 for the single blend weight.
        const int times = writer.Accessor({0, 1}, TINYGLTF_TYPE_SCALAR);
        const glm::quat tilt = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
        // Appends in call order, which gives the sampler indices 0, 1 and 2 that the channels
        // below name.
        const auto sampler = [&](int output, const char* interpolation) {
            tinygltf::AnimationSampler made;
            made.input = times;
            made.output = output;
            made.interpolation = interpolation;
            wave.samplers.push_back(made);
        };
        sampler(writer.Accessor({0, 0, 0, 1, tilt.x, tilt.y, tilt.z, tilt.w}, TINYGLTF_TYPE_VEC4), "LINEAR");
        // STEP holds a key until the next: the arm stays at (0, 1, 0) and jumps to (0, 1, 5) at
        // time 1.
        sampler(writer.Accessor({0, 1, 0, 0, 1, 5}, TINYGLTF_TYPE_VEC3), "STEP");
        sampler(writer.Accessor({0, 1}, TINYGLTF_TYPE_SCALAR), "LINEAR");
        for (const auto& [sampler, node, path] :
             {std::tuple{0, 1, "rotation"}, std::tuple{1, 1, "translation"}, std::tuple{2, 2, "weights"}}) {
            tinygltf::AnimationChannel channel;
            channel.sampler = sampler;
            channel.target_node = node;
            channel.target_path = path;
            wave.channels.push_back(channel);
        }
        // Copies the motion, so its samplers and channels must be complete by now.
        gltf.animations = {wave};

        return writer.Glb();
    }

    std::string Glb()
    {
        tinygltf::TinyGLTF saver;
        std::ostringstream out;
        // The last two arguments turn pretty printing off and binary output on. The result can
        // contain zero bytes, so use its size rather than treating it as a C string.
        saver.WriteGltfSceneToStream(&gltf, out, false, true);
        return out.str();
    }

    tinygltf::Model gltf;
};

} // namespace Orvel
