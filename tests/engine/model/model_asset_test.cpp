#include "base/format.h"
#include "content/asset_kinds.h"
#include "engine/animation/animator.h"
#include "engine/animation/spring_bone.h"
#include "engine/animation/trigger_volume.h"
#include "engine/layout/asset_source.h"
#include "engine/model/model_asset.h"
#include "engine/model/model_extras.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/picture.h"
#include "engine/render/stock_shaders.h"
#include "engine/scene/transform.h"
#include "tests/support/engine_test.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <tiny_gltf.h>

#include <sstream>

namespace Orvel {
namespace {

/// A small glTF model written in memory: a root bone turned a quarter about Y, an arm bone, a skinned triangle with
/// one blend shape, a textured material, and a motion.
class ModelWriter {
public:
    ModelWriter()
    {
        gltf.asset.version = "2.0";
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
        view.byteOffset = data.size();
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type));
        for (const float value : values) {
            if (componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
                unsigned char bytes[4];
                std::memcpy(bytes, &value, 4);
                data.insert(data.end(), bytes, bytes + 4);
            } else {
                const auto index = static_cast<uint16_t>(value);
                data.insert(data.end(),
                            {static_cast<unsigned char>(index & 0xff), static_cast<unsigned char>(index >> 8)});
            }
        }
        while (data.size() % 4 != 0)
            data.push_back(0);
        view.byteLength = data.size() - view.byteOffset;
        gltf.bufferViews.push_back(view);

        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(gltf.bufferViews.size()) - 1;
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = values.size() / static_cast<size_t>(components);
        gltf.accessors.push_back(accessor);
        return static_cast<int>(gltf.accessors.size()) - 1;
    }

    int Image(const std::string& bytes)
    {
        std::vector<unsigned char>& data = gltf.buffers[0].data;
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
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
        root.rotation = {quarter.x, quarter.y, quarter.z, quarter.w};
        root.children = {1};
        tinygltf::Node arm;
        arm.name = "Arm";
        arm.translation = {0, 1, 2};
        arm.extras = tinygltf::Value(tinygltf::Value::Object{
            {"springCollider", tinygltf::Value(tinygltf::Value::Object{{"radius", tinygltf::Value(0.2)}})}});
        tinygltf::Node body;
        body.name = "Body";
        body.mesh = 0;
        body.skin = 0;
        body.weights = {0.5};
        tinygltf::Node hand;
        hand.name = "Hand";
        hand.extras = tinygltf::Value(tinygltf::Value::Object{
            {"trigger", tinygltf::Value(tinygltf::Value::Object{
                            {"size", tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(0.1), tinygltf::Value(0.2),
                                                                            tinygltf::Value(0.3)})}})}});
        gltf.nodes = {root, arm, body, hand};
        gltf.scenes[0].nodes = {0, 2, 3};

        tinygltf::Primitive triangle;
        triangle.attributes["POSITION"] = writer.Accessor({0, 0, 0, 1, 0, 0, 0, 1, 1}, TINYGLTF_TYPE_VEC3);
        triangle.attributes["TEXCOORD_0"] = writer.Accessor({0, 0, 1, 0, 0, 0.25f}, TINYGLTF_TYPE_VEC2);
        triangle.attributes["JOINTS_0"] = writer.Accessor({0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, TINYGLTF_TYPE_VEC4,
                                                          TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        triangle.attributes["WEIGHTS_0"] =
            writer.Accessor({0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
        triangle.indices = writer.Accessor({0, 1, 2}, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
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
        glm::mat4 armInverse = glm::translate(glm::mat4(1), glm::vec3(0, -1, -2));
        std::vector<float> binds(16, 0);
        for (int i = 0; i < 4; ++i)
            binds[static_cast<size_t>(i * 5)] = 1;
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
        const int times = writer.Accessor({0, 1}, TINYGLTF_TYPE_SCALAR);
        const glm::quat tilt = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
        const auto sampler = [&](int output, const char* interpolation) {
            tinygltf::AnimationSampler made;
            made.input = times;
            made.output = output;
            made.interpolation = interpolation;
            wave.samplers.push_back(made);
        };
        sampler(writer.Accessor({0, 0, 0, 1, tilt.x, tilt.y, tilt.z, tilt.w}, TINYGLTF_TYPE_VEC4), "LINEAR");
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
        gltf.animations = {wave};

        return writer.Glb();
    }

    std::string Glb()
    {
        tinygltf::TinyGLTF saver;
        std::ostringstream out;
        saver.WriteGltfSceneToStream(&gltf, out, false, true);
        return out.str();
    }

    tinygltf::Model gltf;
};

/// glTF's point in our space.
Vector3 Mirrored(glm::vec3 point)
{
    return {point.x, point.y, -point.z};
}

Vector3 Near(Vector3 v)
{
    return glm::round(v * 1000.0f) / 1000.0f;
}

class ModelAssetTest : public EngineTest {
protected:
    static Ref<ModelAsset> Sample() { return ModelAsset::Decode(ModelWriter::Sample(), "Sample"); }
};

TEST_F(ModelAssetTest, BuildsTheNodeTreeInOurSpace)
{
    const Ref<ModelAsset> asset = Sample();
    const Handle<EngineObject> model = asset->Instantiate();
    EXPECT_EQ(model->Name(), "Sample");
    const Handle<Transform> arm = model->GetTransform()->Find("Root/Arm");
    ASSERT_TRUE(arm);

    // The arm stands where glTF's right-handed transforms put it, with Z mirrored.
    const glm::mat4 root = glm::translate(glm::mat4(1), glm::vec3(0, 0, 1)) *
                           glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 armInGltf = root * glm::vec4(0, 1, 2, 1);
    EXPECT_EQ(Near(arm->Position()), Near(Mirrored(armInGltf)));
    const glm::vec3 pointInGltf = root * glm::vec4(0.3f, 0.2f, 0.1f, 1);
    EXPECT_EQ(Near(arm->Parent()->TransformPoint(Mirrored({0.3f, 0.2f, 0.1f}))), Near(Mirrored(pointInGltf)))
        << "rotations are mirrored with the positions";

    const Handle<SkinnedMeshRenderer> body = model->GetTransform()->Find("Body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    const Mesh& mesh = *body->mesh;
    EXPECT_EQ(mesh.positions[2], Vector3(0, 1, -1));
    EXPECT_EQ(mesh.uv0[2], Vector2(0, 0.75f)) << "v counts from the bottom";
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.weights[2], Vector4(1, 0, 0, 0)) << "weights are made to add up to one";
    EXPECT_EQ(mesh.BlendShapeIndex("slender"), 0);
    EXPECT_EQ(mesh.blendShapes[0].positionDeltas[0], Vector3(0, 0, -1));
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight("slender"), 50);
    ASSERT_EQ(body->bones.size(), 2u);
    EXPECT_EQ(body->bones[1], arm);
    EXPECT_EQ(Near(Vector3(body->bindPoses[1][3])), Vector3(0, -1, 2));

    const Material& material = *body->SharedMaterial();
    EXPECT_EQ(material.GetShader().Name(), StockShaders::Face);
    EXPECT_TRUE(material.GetTexture("_MainTex"));
    EXPECT_FLOAT_EQ(material.GetColor("_Color").a, 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_TintPower"), 0.25f);
    EXPECT_EQ(material.GetTexture("_TintMask").Get(), material.GetTexture("_MainTex").Get());

    EXPECT_TRUE(arm->GetComponent<SpringBoneCollider>());
    EXPECT_EQ(arm->GetComponent<ModelExtras>()->json, R"({"springCollider":{"radius":0.2}})");
    EXPECT_FALSE(model->GetTransform()->Find("Body")->GetComponent<ModelExtras>());
    const Handle<TriggerVolume> trigger = model->GetTransform()->Find("Hand")->GetComponent<TriggerVolume>();
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->shape, TriggerVolume::Shape::Box);
    EXPECT_EQ(Near(trigger->size), Vector3(0.1f, 0.2f, 0.3f));
}

TEST_F(ModelAssetTest, ItsMotionsPlayInOurSpace)
{
    const Ref<ModelAsset> asset = Sample();
    const Handle<EngineObject> model = asset->Instantiate();
    const Handle<Animator> animator = model->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    const Handle<Transform> arm = model->GetTransform()->Find("Root/Arm");

    animator->Sample("wave", 0.5f);
    const glm::quat half = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    const Quaternion turned = arm->LocalRotation();
    EXPECT_NEAR(std::abs(glm::dot(glm::vec4(turned.x, turned.y, turned.z, turned.w),
                                  glm::vec4(-half.x, -half.y, half.z, half.w))),
                1, 1e-5);
    EXPECT_EQ(arm->LocalPosition(), Vector3(0, 1, 0)) << "a stepped key holds until the next";
    animator->Sample("wave", 1);
    EXPECT_EQ(arm->LocalPosition(), Vector3(0, 1, -5));
    EXPECT_FLOAT_EQ(model->GetTransform()->Find("Body")->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0),
                    100);
}

TEST_F(ModelAssetTest, CopiesShareWhatTheAssetLoadedAndKeepTheirOwnBones)
{
    const Ref<ModelAsset> asset = Sample();
    const Handle<EngineObject> first = asset->Instantiate();
    const Handle<EngineObject> second = asset->Instantiate();
    const auto bodyOf = [](const Handle<EngineObject>& model) {
        return model->GetTransform()->Find("Body")->GetComponent<SkinnedMeshRenderer>();
    };
    EXPECT_EQ(bodyOf(first)->mesh.Get(), bodyOf(second)->mesh.Get());
    EXPECT_EQ(bodyOf(first)->SharedMaterial().Get(), bodyOf(second)->SharedMaterial().Get());
    EXPECT_EQ(first->GetComponent<Animator>()->Clips()[0].Get(), second->GetComponent<Animator>()->Clips()[0].Get());
    EXPECT_EQ(bodyOf(second)->bones[1], second->GetTransform()->Find("Root/Arm"));
    EXPECT_EQ(asset->Meshes().size(), 1u);
    EXPECT_EQ(asset->Textures().size(), 1u);
}

TEST_F(ModelAssetTest, ADamagedFileIsAnErrorThatNamesIt)
{
    const std::string good = ModelWriter::Sample();
    ModelWriter pastItsBuffer;
    pastItsBuffer.gltf.nodes.emplace_back().mesh = 0;
    pastItsBuffer.gltf.scenes[0].nodes = {0};
    tinygltf::Primitive primitive;
    primitive.attributes["POSITION"] = pastItsBuffer.Accessor({0, 0, 0}, TINYGLTF_TYPE_VEC3);
    pastItsBuffer.gltf.accessors[0].count = 1000;
    pastItsBuffer.gltf.meshes.push_back({});
    pastItsBuffer.gltf.meshes[0].primitives = {primitive};

    const std::pair<std::string, std::string> files[] = {
        {"", "empty"},
        {good.substr(0, 10), "a few bytes"},
        {good.substr(0, good.size() / 2), "half"},
        {good.substr(0, good.size() - 8), "all but its end"},
        {"glTF" + std::string(60, 'x'), "garbage after the magic"},
        {pastItsBuffer.Glb(), "an accessor past its buffer"},
    };
    for (const auto& [bytes, what] : files)
        EXPECT_THROW(ModelAsset::Decode(bytes, "Broken"), FormatError) << what;
}

TEST_F(ModelAssetTest, TheContentLoaderGivesAModelOrItsTemplate)
{
    const std::string bytes = ModelWriter::Sample();
    /// Models name no other files.
    struct NoNeighbours final : AssetSource {
        Ref<const Markup> FindLayout(std::string_view) override { return nullptr; }
        Ref<Texture> FindTexture(std::string_view) override { return nullptr; }
        std::optional<std::string> FindFile(std::string_view) override { return std::nullopt; }
    } neighbours;
    const AssetFile glb{.path = "Models/Costumes/mini", .extension = ".glb", .bytes = bytes};
    const auto model = std::static_pointer_cast<ModelAsset>(AssetKindOf<ModelAsset>().decode(glb, neighbours));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Name(), "mini");
    const auto prefab = AssetKindOf<EngineObject>().decode(glb, neighbours);
    ASSERT_TRUE(prefab);
    const Handle<EngineObject> root = *std::static_pointer_cast<Handle<EngineObject>>(prefab);
    EXPECT_TRUE(root->IsTemplate());
    EXPECT_TRUE(root->GetTransform()->Find("Root/Arm"));

    ModelWriter solo;
    solo.gltf.buffers.clear();
    solo.gltf.nodes.emplace_back().name = "Costume";
    solo.gltf.scenes[0].nodes = {0};
    EXPECT_EQ(ModelAsset::Decode(solo.Glb())->Template()->Name(), "Costume") << "one root node is the model's root";

    const AssetFile picture{.path = "Models/Costumes/mini", .extension = ".png", .bytes = bytes};
    EXPECT_FALSE(AssetKindOf<ModelAsset>().decode(picture, neighbours));
}

} // namespace
} // namespace Orvel
