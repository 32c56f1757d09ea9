/*
 * Builds small glTF documents in memory, decodes them and checks what comes out: node trees,
 * meshes, materials and motions in a space whose Z is mirrored, or a FormatError for bytes that
 * make no sense. The bytes come from ModelWriter, as its ready sample or filled in by a test, pass
 * through ModelAsset::Decode, and where scene objects matter go on through Instantiate. Accessors
 * and meshes are named by number, so the order in which a test adds them to the writer matters.
 * The drawing tests go one step further and read pixels of a rendered frame.
 */
#include "base/text/format.h"
#include "content/bundles/asset_kinds.h"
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
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "tests/engine/model/model_writer.h"
#include "tests/engine/render/world_test.h"
#include "tests/support/engine_test.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace Orvel {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// glTF's point in our space.
Vector3 Mirrored(glm::vec3 point)
{
    // Negating one axis turns a right-handed space into a left-handed one: (2, 1, 1) becomes (2,
    // 1, -1).
    return {point.x, point.y, -point.z};
}

Vector3 Near(Vector3 v)
{
    // Rounds to three decimals, so that EXPECT_EQ can compare vectors whose last bits differ after
    // trigonometry.
    return glm::round(v * 1000.0f) / 1000.0f;
}

class ModelAssetTest : public EngineTest {
protected:
    // Decodes anew at each call, so copies that are to share their mesh must be instantiated from
    // one returned asset.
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
    // A quarter turn about Y takes (0, 1, 2) to (2, 1, 0), and the root's offset makes it (2, 1,
    // 1); the arm is then expected at (2, 1, -1).
    const glm::vec3 armInGltf = root * glm::vec4(0, 1, 2, 1);
    EXPECT_EQ(Near(arm->Position()), Near(Mirrored(armInGltf)));
    const glm::vec3 pointInGltf = root * glm::vec4(0.3f, 0.2f, 0.1f, 1);
    // Mirroring a point and then applying the parent's transform must equal applying glTF's
    // transform and then mirroring. Here both ways give (0.1, 0.2, -0.7).
    EXPECT_EQ(Near(arm->Parent()->TransformPoint(Mirrored({0.3f, 0.2f, 0.1f}))), Near(Mirrored(pointInGltf)))
        << "rotations are mirrored with the positions";

    const Handle<SkinnedMeshRenderer> body = model->GetTransform()->Find("Body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(body);
    const Mesh& mesh = *body->mesh;
    EXPECT_EQ(mesh.positions[2], Vector3(0, 1, -1));
    EXPECT_EQ(mesh.uv0[2], Vector2(0, 0.75f)) << "v counts from the bottom";
    // Mirroring an axis reverses the winding, so the last two corners of a triangle change places.
    EXPECT_EQ(mesh.indices.ToVector(), (std::vector<uint32_t>{0, 2, 1})) << "a glTF front, turned clockwise";
    EXPECT_EQ(mesh.weights[2], glm::u16vec4(65535, 0, 0, 0)) << "weights are made to add up to one";
    EXPECT_EQ(mesh.BlendShapeIndex("slender"), 0);
    EXPECT_EQ(mesh.blendShapes[0].positionDeltas[0], Vector3(0, 0, -1));
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight("slender"), 50);
    ASSERT_EQ(body->bones.size(), 2u);
    EXPECT_EQ(body->bones[1], arm);
    // Column 3 of a glm matrix is its translation. It undoes the arm's mirrored offset (0, 1, -2),
    // hence (0, -1, 2).
    EXPECT_EQ(Near(Vector3(body->bindPoses[1][3])), Vector3(0, -1, 2));

    const Material& material = *body->SharedMaterial();
    EXPECT_EQ(material.GetShader().Name(), StockShaders::Face);
    EXPECT_TRUE(material.GetTexture("_MainTex"));
    EXPECT_FLOAT_EQ(material.GetColor("_Color").a, 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_TintPower"), 0.25f);
    // Compares addresses: the tint mask has to be the very texture object of the main picture, not
    // an equal second one.
    EXPECT_EQ(material.GetTexture("_TintMask").Get(), material.GetTexture("_MainTex").Get());

    EXPECT_TRUE(arm->GetComponent<SpringBoneCollider>());
    EXPECT_EQ(arm->GetComponent<ModelExtras>()->json, R"({"springCollider":{"radius":0.2}})");
    // The component is not put on every node: Body has none.
    EXPECT_FALSE(model->GetTransform()->Find("Body")->GetComponent<ModelExtras>());
    const Handle<TriggerVolume> trigger = model->GetTransform()->Find("Hand")->GetComponent<TriggerVolume>();
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->shape, TriggerVolume::Shape::Box);
    EXPECT_EQ(Near(trigger->size), Vector3(0.1f, 0.2f, 0.3f));
    const Handle<SpringBoneChain> chain = trigger->GetComponent<SpringBoneChain>();
    ASSERT_TRUE(chain);
    EXPECT_FLOAT_EQ(chain->damping, 0.4f);
    EXPECT_FLOAT_EQ(chain->inertia, 1);
    // Compares with a freshly made chain rather than a number, so the test still holds when the
    // default changes.
    EXPECT_FLOAT_EQ(chain->elasticity, SpringBoneChain().elasticity) << "what the extras leave out keeps its default";
}

TEST_F(ModelAssetTest, ItsMotionsPlayInOurSpace)
{
    const Ref<ModelAsset> asset = Sample();
    const Handle<EngineObject> model = asset->Instantiate();
    const Handle<Animator> animator = model->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    const Handle<Transform> arm = model->GetTransform()->Find("Root/Arm");

    // Poses the model at a given time directly, without running frames.
    animator->Sample("wave", 0.5f);
    const glm::quat half = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    const Quaternion turned = arm->LocalRotation();
    // Mirroring Z negates the x and y of a quaternion and keeps its z and w. A quaternion and its
    // negative are the same rotation, so the absolute value of the dot product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(glm::vec4(turned.x, turned.y, turned.z, turned.w),
                                  glm::vec4(-half.x, -half.y, half.z, half.w))),
                1, 1e-5);
    EXPECT_EQ(arm->LocalPosition(), Vector3(0, 1, 0)) << "a stepped key holds until the next";
    animator->Sample("wave", 1);
    EXPECT_EQ(arm->LocalPosition(), Vector3(0, 1, -5));
    EXPECT_FLOAT_EQ(model->GetTransform()->Find("Body")->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0),
                    100);
}

TEST(SkinWeights, SixteenBitsEachAddUpToOneWhateverTheyRoundTo)
{
    // Weights are scaled by their sum before rounding: three equal ones get 65535 / 3 = 21845
    // each. Where rounding misses the total, the largest takes up the difference, as in 65535 - 3
    // * 6554 = 45873. With nothing above zero to scale, the first joint gets the whole weight.
    const struct {
        Vector4 given;
        glm::u16vec4 kept;
    } cases[] = {
        {{0.5f, 0, 0, 0}, {65535, 0, 0, 0}},
        {{1, 1, 1, 0}, {21845, 21845, 21845, 0}},
        // 6553.5 + 13107 + 19660.5 + 26214 rounds to one too many: the largest gives it back.
        {{0.1f, 0.2f, 0.3f, 0.4f}, {6554, 13107, 19661, 26213}},
        {{0.7f, 0.1f, 0.1f, 0.1f}, {45873, 6554, 6554, 6554}},
        {{0, 0, 0, 0}, {65535, 0, 0, 0}},
        {{-1, 0, 0, 0}, {65535, 0, 0, 0}},
    };
    for (const auto& [given, kept] : cases) {
        const glm::u16vec4 packed = Mesh::PackWeights(given);
        EXPECT_EQ(packed, kept) << given.x << " " << given.y << " " << given.z << " " << given.w;
        // The 16-bit parts are promoted to int before they are added, so a total of 65536 would
        // show up as such instead of wrapping to 0.
        EXPECT_EQ(packed.x + packed.y + packed.z + packed.w, 65535);
    }
}

TEST_F(ModelAssetTest, CopiesShareWhatTheAssetLoadedAndKeepTheirOwnBones)
{
    const Ref<ModelAsset> asset = Sample();
    const Handle<EngineObject> first = asset->Instantiate();
    const Handle<EngineObject> second = asset->Instantiate();
    const auto bodyOf = [](const Handle<EngineObject>& model) {
        return model->GetTransform()->Find("Body")->GetComponent<SkinnedMeshRenderer>();
    };
    // Equal addresses mean that the copies hold one mesh between them, not two with the same
    // content.
    EXPECT_EQ(bodyOf(first)->mesh.Get(), bodyOf(second)->mesh.Get());
    EXPECT_EQ(bodyOf(first)->SharedMaterial().Get(), bodyOf(second)->SharedMaterial().Get());
    EXPECT_EQ(first->GetComponent<Animator>()->Clips()[0].Get(), second->GetComponent<Animator>()->Clips()[0].Get());
    // Bones are looked up in the copy itself; were they shared too, the second body would follow
    // the first one's skeleton.
    EXPECT_EQ(bodyOf(second)->bones[1], second->GetTransform()->Find("Root/Arm"));
    EXPECT_EQ(asset->Meshes().size(), 1u);
    EXPECT_EQ(asset->Textures().size(), 1u);
    // What they share lives as long as the asset: its lists hold no room to grow.
    const Mesh& mesh = *asset->Meshes()[0];
    // A vector's capacity is at least its size, so equality here means that no spare room is left.
    // The normals and weights are measured against the positions, as these lists run parallel, one
    // entry to a vertex.
    EXPECT_THAT((std::vector{mesh.positions.capacity(), mesh.normals.capacity(), mesh.weights.capacity()}),
                testing::Each(mesh.positions.size()));
    EXPECT_EQ(mesh.indices.HeldBytes(), mesh.indices.size() * mesh.indices.CornerBytes());
}

TEST_F(ModelAssetTest, PartsThatNameTheSameAccessorsShareTheirVertices)
{
    // Two parts of one square, each a triangle of its material, as an exporter writes them: over the same vertex
    // lists and blend shape, or, for the last part, over lists of its own.
    ModelWriter writer;
    writer.gltf.nodes.emplace_back().mesh = 0;
    writer.gltf.scenes[0].nodes = {0};
    // Accessors 0, 1 and 2 are the shared positions, texture coordinates and shape deltas added
    // below. They must be added before the first call of this lambda, which itself adds an
    // accessor for the indices.
    const auto part = [&](const std::vector<uint32_t>& corners) {
        tinygltf::Primitive primitive;
        primitive.attributes["POSITION"] = 0;
        primitive.attributes["TEXCOORD_0"] = 1;
        primitive.targets.push_back({{"POSITION", 2}});
        primitive.indices = writer.Integers(corners);
        return primitive;
    };
    writer.Accessor({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3);
    writer.Accessor({0, 0, 1, 0, 1, 1, 0, 1}, TINYGLTF_TYPE_VEC2);
    // Three zeros leave a vertex where it is; here vertex 2 alone moves, by (1, 0, 0).
    writer.Accessor({0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, TINYGLTF_TYPE_VEC3);
    // Starts as a part over the shared lists, then has its attributes and its target replaced by
    // new accessors. Its values repeat the first three vertices, so it is the accessor numbers
    // that tell it apart, not the content.
    tinygltf::Primitive own = part({0, 1, 2});
    own.attributes["POSITION"] = writer.Accessor({0, 0, 0, 1, 0, 0, 1, 1, 0}, TINYGLTF_TYPE_VEC3);
    own.attributes["TEXCOORD_0"] = writer.Accessor({0, 0, 1, 0, 1, 1}, TINYGLTF_TYPE_VEC2);
    own.targets = {{{"POSITION", writer.Accessor({0, 0, 0, 0, 0, 0, 0, 0, 1}, TINYGLTF_TYPE_VEC3)}}};
    writer.gltf.meshes.emplace_back().primitives = {part({0, 1, 2}), part({0, 2, 3}), own};

    const Ref<ModelAsset> asset = ModelAsset::Decode(writer.Glb(), "Square");
    const Mesh& mesh = *asset->Meshes()[0];
    // Without sharing there would be 4 + 4 + 3 = 11 vertices.
    EXPECT_EQ(mesh.positions.size(), 7u) << "the shared four once, and the last part's three";
    EXPECT_EQ(mesh.uv0.size(), 7u);
    ASSERT_EQ(mesh.blendShapes.size(), 1u);
    // Only the two vertices that the shape moves keep a delta.
    EXPECT_EQ(mesh.blendShapes[0].vertices, (std::vector<uint32_t>{2, 6}));
    // Each corner turned round, as glTF's front is our back; the last part's vertices follow the shared ones.
    EXPECT_EQ(mesh.indices.ToVector(), (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 4, 6, 5}));
    ASSERT_EQ(mesh.SubMeshCount(), 3);
    // Counts corners, not triangles: the second part begins after the three corners of the first.
    EXPECT_EQ(mesh.GetSubMesh(1).firstIndex, 3u);
    EXPECT_EQ(mesh.positions[3], Vector3(0, 1, 0));
    // The file's (0, 1) becomes (0, 1 - 1).
    EXPECT_EQ(mesh.uv0[3], Vector2(0, 0)) << "v counts from the bottom";
    // Runs parallel to the list of moved vertices: the first delta belongs to vertex 2, the second
    // to vertex 6, whose (0, 0, 1) in the file is mirrored.
    EXPECT_EQ(mesh.blendShapes[0].positionDeltas, (std::vector<Vector3>{{1, 0, 0}, {0, 0, -1}}));
}

TEST_F(ModelAssetTest, ADamagedFileIsAnErrorThatNamesIt)
{
    const std::string good = ModelWriter::Sample();
    ModelWriter pastItsBuffer;
    pastItsBuffer.gltf.nodes.emplace_back().mesh = 0;
    pastItsBuffer.gltf.scenes[0].nodes = {0};
    tinygltf::Primitive primitive;
    primitive.attributes["POSITION"] = pastItsBuffer.Accessor({0, 0, 0}, TINYGLTF_TYPE_VEC3);
    // The buffer holds one position of 12 bytes, while the accessor now claims 1000 of them.
    pastItsBuffer.gltf.accessors[0].count = 1000;
    pastItsBuffer.gltf.meshes.push_back({});
    pastItsBuffer.gltf.meshes[0].primitives = {primitive};

    // The sample, with its buffer said to be shorter than the views in it: its picture lies past the end.
    std::string pictureOutside = ModelWriter::Sample();
    // The text searched for is 25 characters long, so this is where the number starts. It relies
    // on the writer putting byteLength first in the buffer's object, without spaces.
    const size_t length = pictureOutside.find("\"buffers\":[{\"byteLength\":") + 25;
    const size_t digits = pictureOutside.find_first_not_of("0123456789", length) - length;
    // Keeps the number of digits, 4321 becoming 1000 for example, so that the length of the JSON
    // chunk still agrees with its header.
    pictureOutside.replace(length, digits, "1" + std::string(digits - 1, '0'));

    // Cut short, with a header that says so: the last chunk claims more than is left.
    std::string chunkPastTheEnd = good.substr(0, good.size() - 8);
    const auto shortened = static_cast<uint32_t>(chunkPastTheEnd.size());
    // A binary glTF file starts with three 32-bit fields: magic, version and, at byte 8, the total
    // length. With that made to agree, it is left to the chunk's own length to give the damage
    // away.
    std::memcpy(chunkPastTheEnd.data() + 8, &shortened, sizeof(shortened));

    const std::pair<std::string, std::string> files[] = {
        {"", "empty"},
        {good.substr(0, 10), "a few bytes"},
        {good.substr(0, good.size() / 2), "half"},
        {good.substr(0, good.size() - 8), "all but its end"},
        {"glTF" + std::string(60, 'x'), "garbage after the magic"},
        {pastItsBuffer.Glb(), "an accessor past its buffer"},
        {pictureOutside, "a picture past its buffer"},
        {chunkPastTheEnd, "a chunk past the end"},
    };
    // Another type of exception fails the test as well, and the label tells which file it was.
    for (const auto& [bytes, what] : files)
        EXPECT_THROW(ModelAsset::Decode(bytes, "Broken"), FormatError) << what;
}

TEST_F(ModelAssetTest, AccessorsWithoutABufferViewAreZerosWithinWhatAModelMayTake)
{
    // Parts whose positions are all zeros, each some 48 MB once read.
    const auto parts = [](int count, size_t vertices) {
        ModelWriter writer;
        writer.gltf.nodes.emplace_back().mesh = 0;
        writer.gltf.scenes[0].nodes = {0};
        writer.gltf.meshes.push_back({});
        for (int part = 0; part < count; ++part) {
            tinygltf::Primitive& primitive = writer.gltf.meshes[0].primitives.emplace_back();
            // The size before the new accessor is added is the number that it will get.
            primitive.attributes["POSITION"] = static_cast<int>(writer.gltf.accessors.size());
            tinygltf::Accessor& positions = writer.gltf.accessors.emplace_back();
            positions.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
            positions.type = TINYGLTF_TYPE_VEC3;
            positions.count = vertices;
            // Must come after the positions are filled in: it adds an accessor to the same vector,
            // which may move the elements and leave the reference above dangling.
            primitive.indices = writer.Integers({0, 0, 0});
        }
        return writer.Glb();
    };
    EXPECT_NO_THROW(ModelAsset::Decode(parts(2, 3), "Zeros"));
    // A position takes 12 bytes, so 1 << 22 of them are 48 MB, within the limit alone; the third
    // part brings the sum to 144 MB. No bytes stand behind these counts, so the file itself stays
    // small.
    EXPECT_THAT([&] { ModelAsset::Decode(parts(12, size_t{1} << 22), "Huge"); },
                ThrowsMessage<FormatError>(HasSubstr("its accessors would take more than 128 MB")));
}

TEST_F(ModelAssetTest, IndicesAreWholeNumbersCheckedAgainstTheVertices)
{
    // The caller writes the indices through the writer it is handed, so that they land in the same
    // document, as integers or as floats.
    const auto triangle = [](const std::function<int(ModelWriter&)>& indices) {
        ModelWriter writer;
        writer.gltf.nodes.emplace_back().mesh = 0;
        writer.gltf.scenes[0].nodes = {0};
        tinygltf::Primitive primitive;
        primitive.attributes["POSITION"] = writer.Accessor({0, 0, 0, 1, 0, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3);
        primitive.indices = indices(writer);
        writer.gltf.meshes.push_back({});
        writer.gltf.meshes[0].primitives = {primitive};
        return writer.Glb();
    };

    EXPECT_NO_THROW(ModelAsset::Decode(triangle([](ModelWriter& w) { return w.Integers({0, 1, 2}); }), "Good"));
    // As a float, the largest index was once taken for 0.
    for (const uint32_t far : {3u, 16'777'217u, 0xFFFF'FFFFu}) {
        // 3 is the first index past three vertices. 16777217 is 2^24 + 1, which a float cannot
        // hold, and 0xFFFFFFFF would round up to 2^32, past the range of 32 bits.
        EXPECT_THROW(ModelAsset::Decode(triangle([&](ModelWriter& w) { return w.Integers({0, 1, far}); }), "Far"),
                     FormatError)
            << far;
    }
    // The values would be valid indices; it is their component type that is refused.
    const auto floats = triangle([](ModelWriter& w) { return w.Accessor({0, 1, 2}, TINYGLTF_TYPE_SCALAR); });
    EXPECT_THAT([&] { ModelAsset::Decode(floats, "Floats"); },
                ThrowsMessage<FormatError>(HasSubstr("holds indices that are not unsigned integers")));
}

TEST_F(ModelAssetTest, JointsStoredAsFloatsMustBeIndicesOfTheSkin)
{
    const auto skinned = [](float joint) {
        ModelWriter writer;
        writer.gltf.nodes.emplace_back().mesh = 0;
        writer.gltf.nodes[0].skin = 0;
        writer.gltf.scenes[0].nodes = {0};
        // The skin has a single joint, the mesh's own node, so 0 is the one index that is in
        // range.
        writer.gltf.skins.emplace_back().joints = {0};
        tinygltf::Primitive primitive;
        primitive.attributes["POSITION"] = writer.Accessor({0, 0, 0, 1, 0, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3);
        // The given number is the first joint of the third vertex, which follows it with its full
        // weight; the other entries are 0.
        primitive.attributes["JOINTS_0"] =
            writer.Accessor({0, 0, 0, 0, 0, 0, 0, 0, joint, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
        primitive.attributes["WEIGHTS_0"] = writer.Accessor({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
        writer.gltf.meshes.push_back({});
        writer.gltf.meshes[0].primitives = {primitive};
        return writer.Glb();
    };

    EXPECT_NO_THROW(ModelAsset::Decode(skinned(0), "Good"));
    // A whole number, but one past the end of the skin's list, so it gets a different message from
    // the values below.
    EXPECT_THAT([&] { ModelAsset::Decode(skinned(1), "Beyond"); },
                ThrowsMessage<FormatError>(HasSubstr("names a joint that its skin lacks")));
    for (const float joint : {-16384.0f, 1e10f, std::numeric_limits<float>::quiet_NaN()}) {
        // Negative, huge and not a number: converting such a float to an unsigned integer is
        // undefined in C++, so it has to be refused before the conversion.
        EXPECT_THAT([&] { ModelAsset::Decode(skinned(joint), "NoIndex"); },
                    ThrowsMessage<FormatError>(HasSubstr("that is no joint's index")))
            << joint;
    }
}

TEST_F(ModelAssetTest, BytesDamagedAnywhereGiveAModelOrAFormatErrorAndNothingWorse)
{
    const std::string good = ModelWriter::Sample();
    // The fixed seed gives the same damage in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        // Overwrites one to four bytes. The 12-byte file header is spared, so that the damage
        // reaches the chunks instead of being turned away at the magic or the total length.
        for (uint32_t flips = 1 + random() % 4; flips > 0; --flips)
            bytes[12 + random() % (bytes.size() - 12)] = static_cast<char>(random() % 256);
        try {
            // Instantiates as well, because damage that decodes without complaint could still
            // break the building of objects. An exception other than FormatError escapes and fails
            // the test.
            ModelAsset::Decode(bytes, "Damaged")->Instantiate();
        } catch (const FormatError&) {
        }
    }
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
    // The loader returns a pointer without its type. Casting a null one gives null, so a refused
    // file is caught by the check that follows.
    const auto model = std::static_pointer_cast<ModelAsset>(AssetKindOf<ModelAsset>().decode(glb, neighbours));
    ASSERT_TRUE(model);
    // The name is the last part of the path, without its folders.
    EXPECT_EQ(model->Name(), "mini");
    const auto prefab = AssetKindOf<EngineObject>().decode(glb, neighbours);
    ASSERT_TRUE(prefab);
    // What this kind returns points to a Handle, not to the object itself, so the cast has to name
    // the Handle.
    const Handle<EngineObject> root = *std::static_pointer_cast<Handle<EngineObject>>(prefab);
    EXPECT_TRUE(root->IsTemplate());
    EXPECT_TRUE(root->GetTransform()->Find("Root/Arm"));

    ModelWriter solo;
    // The node has no mesh, so nothing needs a buffer.
    solo.gltf.buffers.clear();
    solo.gltf.nodes.emplace_back().name = "Costume";
    solo.gltf.scenes[0].nodes = {0};
    EXPECT_EQ(ModelAsset::Decode(solo.Glb())->Template()->Name(), "Costume") << "one root node is the model's root";

    // The same model bytes under another extension: the kind is chosen by extension, not by
    // content.
    const AssetFile picture{.path = "Models/Costumes/mini", .extension = ".png", .bytes = bytes};
    EXPECT_FALSE(AssetKindOf<ModelAsset>().decode(picture, neighbours));
}

/// A model seen by a camera at (0, 0, -5) that looks along +Z.
class ModelDrawTest : public WorldTest {
protected:
    /// A card one unit in front of the camera's target: a mesh of `corners`, counter-clockwise seen from +Z, glTF's
    /// front, with the writer's first material.
    static void AddCard(ModelWriter& writer, const std::vector<float>& corners, const std::vector<float>& uv = {})
    {
        tinygltf::Node node;
        node.name = "Card";
        // The mesh is added at the end of this method, so the number holds for a writer that has
        // no meshes yet.
        node.mesh = 0;
        // Mirrored, this is (0, 0, -1), between the camera and the origin.
        node.translation = {0, 0, 1};
        writer.gltf.nodes = {node};
        writer.gltf.scenes[0].nodes = {0};
        tinygltf::Primitive primitive;
        primitive.attributes["POSITION"] = writer.Accessor(corners, TINYGLTF_TYPE_VEC3);
        if (!uv.empty())
            primitive.attributes["TEXCOORD_0"] = writer.Accessor(uv, TINYGLTF_TYPE_VEC2);
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        // The caller has to put the material into the writer before encoding it.
        primitive.material = 0;
        writer.gltf.meshes.emplace_back().primitives = {primitive};
    }
};

TEST_F(ModelDrawTest, ATriangleFacingTheFrontInGltfFacesTheCameraHere)
{
    ModelWriter writer;
    AddCard(writer, {-1, -1, 0, 1, -1, 0, -1, 1, 0});
    tinygltf::Material material;
    material.name = "unlit_card";
    material.pbrMetallicRoughness.baseColorFactor = {1, 0, 0, 1};
    writer.gltf.materials = {material};

    const Handle<EngineObject> card = ModelAsset::Decode(writer.Glb(), "Card")->Instantiate();
    EXPECT_EQ(card->GetTransform()->Position(), Vector3(0, 0, -1));
    Draw();
    // The triangle's long edge runs through the middle of the view, so the pixel is taken four
    // steps towards its right-angled corner, clear of the edge.
    const Color seen = At(Size / 2 - 4, Size / 2 - 4);
    EXPECT_GT(seen.r, 0.5f);
    EXPECT_LT(seen.b, 0.5f) << "the camera sees the background through the triangle's back";
}

TEST_F(ModelDrawTest, ItsPicturesKeepTheirFilesNotTheirPixelsOnceTheGpuHasThem)
{
    ModelWriter writer;
    // Two triangles that cover the middle of the picture.
    AddCard(writer, {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0}, {0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0});
    // At four bytes a pixel this is 65536 bytes, while a PNG of one flat colour is far smaller.
    // That gap lets the test tell a kept file from kept pixels.
    const Picture green(128, 128, {0, 255, 0, 255});
    tinygltf::Texture texture;
    texture.source = writer.Image(green.EncodePng());
    writer.gltf.textures = {texture};
    tinygltf::Material material;
    material.name = "unlit_card";
    material.pbrMetallicRoughness.baseColorTexture.index = 0;
    writer.gltf.materials = {material};

    const Ref<ModelAsset> asset = ModelAsset::Decode(writer.Glb(), "Card");
    const Handle<EngineObject> card = asset->Instantiate();
    ASSERT_EQ(asset->Textures().size(), 1u);
    // Refers into the asset, which therefore has to outlive the checks below.
    const Texture& picture = *asset->Textures()[0];
    const size_t pixels = green.Pixels().size_bytes();
    EXPECT_GE(picture.KeptBytes(), pixels) << "decoded, it holds its pixels until the GPU has them";

    // What a still without a window drew is let go at the end of its frame, as a picture's copy that is not drawn.
    Draw();
    Texture::ReleaseUndrawn(GpuObject::KeepNone);
    EXPECT_LT(picture.KeptBytes(), pixels / 10) << "its pixels stay beside its file, for as long as the model lives";
    // Asked for its pixels, the texture still gives all of them, though it no longer keeps them.
    EXPECT_EQ(picture.ReadPixels().Pixels().size_bytes(), pixels);

    // Drawn again, it is sent from its file.
    Draw();
    // The two triangles share the diagonal through the centre, so the card covers this pixel.
    // Green here shows that the picture came back whole after its release.
    const Color seen = Centre();
    EXPECT_GT(seen.g, 0.9f);
    EXPECT_LT(seen.r, 0.1f);
}

} // namespace
} // namespace Orvel
