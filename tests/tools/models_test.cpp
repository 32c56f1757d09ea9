#include "base/io/files.h"
#include "base/json/json_value.h"
#include "base/text/text.h"
#include "tests/support/directories.h"
#include "tools/content/content_error.h"
#include "tools/content/generator.h"
#include "tools/content/models/figure_parts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <set>

namespace Orvel {
namespace {

using testing::IsSupersetOf;

/// Every song of the sample game loops after 32 seconds, as its row in the master data says.
constexpr float SongSeconds = 32;

const std::vector<std::string> SkeletonBones{
    "Root",       "Hips",          "Spine",         "Chest",      "Neck",       "Head",       "Shoulder_L",
    "UpperArm_L", "LowerArm_L",    "Hand_L",        "Shoulder_R", "UpperArm_R", "LowerArm_R", "Hand_R",
    "UpperLeg_L", "LowerLeg_L",    "Foot_L",        "UpperLeg_R", "LowerLeg_R", "Foot_R",     "Toe_L",
    "Toe_R",      "Attach_Hand_L", "Attach_Hand_R", "Attach_Head"};

/// The sample cast's recipes, planned as the content build plans them, and made on request.
class CastModels : public testing::Test {
public:
    static void SetUpTestSuite() { sources = new SourceTree(SourceDirectory() / "assets"); }
    static void TearDownTestSuite()
    {
        delete sources;
        sources = nullptr;
    }

    static std::vector<Product> Plan(const SourceTree& tree, const std::string& path)
    {
        Source source(tree, path);
        return Generator::All().at(".models")->plan(source);
    }

    static std::string Make(const std::string& path)
    {
        for (const Product& product : Plan(*sources, "art/models/cast.models")) {
            if (product.path == path)
                return product.make(product.recipe);
        }
        ADD_FAILURE() << "nothing makes " << path;
        return {};
    }

    static tinygltf::Model Read(const std::string& bytes)
    {
        tinygltf::TinyGLTF loader;
        tinygltf::Model model;
        std::string error, warning;
        const bool read =
            loader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<unsigned>(bytes.size()));
        EXPECT_TRUE(read) << error;
        return model;
    }

    static inline SourceTree* sources = nullptr;
};

template <class T>
std::vector<T> Values(const tinygltf::Model& model, int accessorIndex)
{
    const tinygltf::Accessor& accessor = model.accessors.at(static_cast<size_t>(accessorIndex));
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<size_t>(accessor.bufferView));
    const size_t width = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)));
    std::vector<T> values(accessor.count * width);
    std::memcpy(values.data(), model.buffers[0].data.data() + view.byteOffset + accessor.byteOffset,
                values.size() * sizeof(T));
    return values;
}

/// The index of the first of a model's nodes, materials... of that name, or -1.
template <class T>
int IndexNamed(const std::vector<T>& list, std::string_view name)
{
    for (size_t index = 0; index < list.size(); ++index) {
        if (list[index].name == name)
            return static_cast<int>(index);
    }
    return -1;
}

int NodeNamed(const tinygltf::Model& model, std::string_view name)
{
    return IndexNamed(model.nodes, name);
}

std::vector<std::string> NodeNames(const tinygltf::Model& model)
{
    std::vector<std::string> names;
    for (const tinygltf::Node& node : model.nodes)
        names.push_back(node.name);
    return names;
}

std::vector<std::string> ShapeNames(const tinygltf::Model& model, std::string_view node)
{
    const tinygltf::Mesh& mesh =
        model.meshes.at(static_cast<size_t>(model.nodes.at(static_cast<size_t>(NodeNamed(model, node))).mesh));
    std::vector<std::string> names;
    const tinygltf::Value& list = mesh.extras.Get("targetNames");
    for (size_t index = 0; index < list.ArrayLen(); ++index)
        names.push_back(list.Get(static_cast<int>(index)).Get<std::string>());
    return names;
}

/// The joints' weights of every vertex of a skinned node sum to 1 and name joints of its skin; gives the lowest and
/// highest point.
std::pair<float, float> CheckSkin(const tinygltf::Model& model, std::string_view node)
{
    const tinygltf::Node& skinned = model.nodes.at(static_cast<size_t>(NodeNamed(model, node)));
    EXPECT_GE(skinned.skin, 0) << node;
    const size_t joints = model.skins.at(static_cast<size_t>(skinned.skin)).joints.size();
    float low = 1e9f, high = -1e9f;
    for (const tinygltf::Primitive& primitive : model.meshes.at(static_cast<size_t>(skinned.mesh)).primitives) {
        const auto weights = Values<float>(model, primitive.attributes.at("WEIGHTS_0"));
        const auto indices = Values<uint16_t>(model, primitive.attributes.at("JOINTS_0"));
        for (size_t vertex = 0; vertex < weights.size() / 4; ++vertex) {
            const float sum =
                weights[vertex * 4] + weights[vertex * 4 + 1] + weights[vertex * 4 + 2] + weights[vertex * 4 + 3];
            EXPECT_NEAR(sum, 1, 1e-4) << node << " vertex " << vertex;
            for (size_t slot = 0; slot < 4; ++slot)
                EXPECT_LT(indices[vertex * 4 + slot], joints);
            if (::testing::Test::HasFailure())
                return {low, high};
        }
        const auto positions = Values<float>(model, primitive.attributes.at("POSITION"));
        for (size_t index = 1; index < positions.size(); index += 3) {
            low = std::min(low, positions[index]);
            high = std::max(high, positions[index]);
        }
    }
    return {low, high};
}

TEST_F(CastModels, CostumesStandOnTheSharedSkeletonAndDanceEverySong)
{
    struct Case {
        std::string cut;
        bool hasSkirt;
    };
    for (const Case& cut : {Case{"mini", true}, Case{"pants", false}}) {
        SCOPED_TRACE(cut.cut);
        const tinygltf::Model model = Read(Make("bundles/Models/Costumes/" + cut.cut + ".glb"));
        EXPECT_THAT(NodeNames(model), IsSupersetOf(SkeletonBones));
        EXPECT_THAT(NodeNames(model),
                    IsSupersetOf({"Body", "SpringCollider_Head", "SpringCollider_LowerLeg_R", "IkGoal_L", "IkArea_R"}));
        EXPECT_EQ(NodeNamed(model, "Skirt_1_1") >= 0, cut.hasSkirt);
        EXPECT_EQ(NodeNamed(model, "Skirt_8_3") >= 0, cut.hasSkirt);
        EXPECT_EQ(model.nodes[0].name, "Costume");
        EXPECT_TRUE(model.nodes[0].extras.Has("costumeBoneType"));

        // She stands on the floor, about 1.4 m tall before her height correction, and the toes are at floor level.
        const auto [low, high] = CheckSkin(model, "Body");
        EXPECT_NEAR(low, 0, 0.02);
        EXPECT_NEAR(high, 1.35, 0.05);
        EXPECT_THAT(ShapeNames(model, "Body"), testing::ElementsAre("slender"));

        std::set<std::string> clips;
        for (const tinygltf::Animation& animation : model.animations) {
            clips.insert(animation.name);
            for (const tinygltf::AnimationChannel& channel : animation.channels) {
                const tinygltf::AnimationSampler& sampler = animation.samplers.at(static_cast<size_t>(channel.sampler));
                const std::vector<float> times = Values<float>(model, sampler.input);
                ASSERT_TRUE(std::is_sorted(times.begin(), times.end())) << animation.name;
                if (animation.name.ends_with("_0") || animation.name.ends_with("_5")) {
                    EXPECT_FLOAT_EQ(times.back(), SongSeconds) << animation.name;
                    // A dance ends as it begins, so that the loop of the song shows no seam.
                    const std::vector<float> values = Values<float>(model, sampler.output);
                    const size_t width = channel.target_path == "rotation" ? 4 : 3;
                    float gap = 0;
                    for (size_t axis = 0; axis < width; ++axis)
                        gap = std::max(
                            gap, std::abs(std::abs(values[axis]) - std::abs(values[values.size() - width + axis])));
                    EXPECT_LT(gap, 1e-3) << animation.name << " "
                                         << model.nodes.at(static_cast<size_t>(channel.target_node)).name;
                }
            }
        }
        for (const std::string song : {"first_light", "midnight_parade", "petal_steps"}) {
            for (int position = 0; position < 6; ++position)
                EXPECT_TRUE(clips.contains(song + "_" + std::to_string(position))) << song << position;
        }
        EXPECT_THAT(clips, IsSupersetOf({"idle", "greeting", "guild_raid"}));
    }
}

/// Where each node stands at rest in the model's space; the models' bones have no rotation at rest.
std::vector<glm::vec3> RestPlaces(const tinygltf::Model& model)
{
    std::vector<int> parents(model.nodes.size(), -1);
    for (size_t index = 0; index < model.nodes.size(); ++index) {
        for (const int child : model.nodes[index].children)
            parents.at(static_cast<size_t>(child)) = static_cast<int>(index);
    }
    std::vector<glm::vec3> places(model.nodes.size(), glm::vec3(0));
    for (size_t index = 0; index < model.nodes.size(); ++index) {
        for (int node = static_cast<int>(index); node >= 0; node = parents[static_cast<size_t>(node)]) {
            const std::vector<double>& move = model.nodes[static_cast<size_t>(node)].translation;
            if (move.size() == 3)
                places[index] += glm::vec3(move[0], move[1], move[2]);
        }
    }
    return places;
}

/// The primitives of a skinned node's mesh that wear the material of that name, and the vertices' data of each.
struct Primitive {
    std::vector<float> positions, weights;
    std::vector<uint16_t> bones;
    const tinygltf::Primitive* primitive = nullptr;
};

std::vector<Primitive> PrimitivesOf(const tinygltf::Model& model, const tinygltf::Node& node, std::string_view material)
{
    std::vector<Primitive> primitives;
    for (const tinygltf::Primitive& primitive : model.meshes.at(static_cast<size_t>(node.mesh)).primitives) {
        if (primitive.material == IndexNamed(model.materials, material))
            primitives.push_back({Values<float>(model, primitive.attributes.at("POSITION")),
                                  Values<float>(model, primitive.attributes.at("WEIGHTS_0")),
                                  Values<uint16_t>(model, primitive.attributes.at("JOINTS_0")), &primitive});
    }
    return primitives;
}

/// A costume's hands at rest: the side, the hand's bone, where the wrist is, and the way down the arm to it.
struct RestingHand {
    std::string side;
    int node;
    glm::vec3 wrist, down;
};

std::vector<RestingHand> RestingHands(const tinygltf::Model& model)
{
    const std::vector<glm::vec3> places = RestPlaces(model);
    std::vector<RestingHand> hands;
    for (const std::string side : {"_L", "_R"}) {
        const int hand = NodeNamed(model, "Hand" + side);
        const glm::vec3 wrist = places.at(static_cast<size_t>(hand));
        const glm::vec3 arm = places.at(static_cast<size_t>(NodeNamed(model, "UpperArm" + side)));
        hands.push_back({side, hand, wrist, glm::normalize(wrist - arm)});
    }
    return hands;
}

// A hand reads as a hand at the close camera: across the middle of her fingers, four of them stand side by side with
// room between, where a mitten or a paddle is one piece there.
TEST_F(CastModels, EachHandHasFourFingersAcrossItsMiddle)
{
    const tinygltf::Model model = Read(Make("bundles/Models/Costumes/mini.glb"));
    const tinygltf::Node& body = model.nodes.at(static_cast<size_t>(NodeNamed(model, "Body")));
    const std::vector<int>& joints = model.skins.at(static_cast<size_t>(body.skin)).joints;
    for (const auto& [side, hand, wrist, down] : RestingHands(model)) {
        SCOPED_TRACE(side);
        // What the hand's triangles cut of the plane halfway along her fingers, as spans across the palm.
        constexpr float Middle = 0.052f;
        std::vector<std::pair<float, float>> spans;
        for (const auto& [positions, weights, bones, primitive] : PrimitivesOf(model, body, "skin")) {
            const auto onHand = [&](uint32_t vertex) {
                return joints.at(bones[vertex * 4]) == hand && weights[vertex * 4] > 0.99f;
            };
            const auto at = [&](uint32_t vertex) {
                return glm::vec3(positions[vertex * 3], positions[vertex * 3 + 1], positions[vertex * 3 + 2]);
            };
            const std::vector<uint32_t> indices = Values<uint32_t>(model, primitive->indices);
            for (size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
                std::vector<float> cut;
                for (size_t edge = 0; edge < 3; ++edge) {
                    const uint32_t a = indices[corner + edge], b = indices[corner + (edge + 1) % 3];
                    const float from = glm::dot(at(a) - wrist, down) - Middle;
                    const float to = glm::dot(at(b) - wrist, down) - Middle;
                    if (onHand(a) && onHand(b) && (from < 0) != (to < 0))
                        cut.push_back(glm::mix(at(a), at(b), from / (from - to)).z);
                }
                if (cut.size() == 2)
                    spans.emplace_back(std::min(cut[0], cut[1]), std::max(cut[0], cut[1]));
            }
        }
        ASSERT_FALSE(spans.empty());
        std::sort(spans.begin(), spans.end());
        int pieces = 1;
        float reach = spans.front().second;
        for (const auto& [from, to] : spans) {
            pieces += from > reach;
            reach = std::max(reach, to);
        }
        EXPECT_EQ(pieces, 4) << "across " << spans.front().first << " to " << reach;
    }
}

// The back of the hand runs on into the fingers: it is no more than a little thicker across the knuckles than the
// fingers are where they leave it, so that no ledge there catches the light as a line across the hand.
TEST_F(CastModels, TheBackOfTheHandRunsOnIntoTheFingersWithoutALedge)
{
    const tinygltf::Model model = Read(Make("bundles/Models/Costumes/mini.glb"));
    const tinygltf::Node& body = model.nodes.at(static_cast<size_t>(NodeNamed(model, "Body")));
    const std::vector<int>& joints = model.skins.at(static_cast<size_t>(body.skin)).joints;
    for (const auto& [side, hand, wrist, down] : RestingHands(model)) {
        SCOPED_TRACE(side);
        // The hand's thickness, from the palm to its back, where the plane that far along the hand cuts it.
        const auto thickness = [&](float along) {
            float least = 1, most = -1;
            for (const auto& [positions, weights, bones, primitive] : PrimitivesOf(model, body, "skin")) {
                const auto at = [&](uint32_t vertex) {
                    return glm::vec3(positions[vertex * 3], positions[vertex * 3 + 1], positions[vertex * 3 + 2]);
                };
                const std::vector<uint32_t> indices = Values<uint32_t>(model, primitive->indices);
                for (size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
                    for (size_t edge = 0; edge < 3; ++edge) {
                        const uint32_t a = indices[corner + edge], b = indices[corner + (edge + 1) % 3];
                        if (joints.at(bones[a * 4]) != hand || joints.at(bones[b * 4]) != hand)
                            continue;
                        const float from = glm::dot(at(a) - wrist, down) - along;
                        const float to = glm::dot(at(b) - wrist, down) - along;
                        if ((from < 0) == (to < 0))
                            continue;
                        const glm::vec3 cut = glm::mix(at(a), at(b), from / (from - to));
                        // Across the middle two fingers, clear of the thumb.
                        if (std::abs(cut.z - wrist.z) > 0.012f)
                            continue;
                        const float x = cut.x;
                        least = std::min(least, x);
                        most = std::max(most, x);
                    }
                }
            }
            return most - least;
        };
        const float knuckles = thickness(0.034f), fingers = thickness(0.046f);
        ASSERT_GT(fingers, 0.005f);
        EXPECT_LT((knuckles - fingers) / 2, 0.0025f) << "knuckles " << knuckles << ", fingers " << fingers;
    }
}

// A skirt swung out on its springs keeps a round hem: where each chain of its bones holds it, the hem turns smoothly,
// where a straight share between the chains bent it there as at the corner of a panel.
TEST_F(CastModels, ASkirtSwungOutOnItsChainsKeepsARoundHem)
{
    const tinygltf::Model model = Read(Make("bundles/Models/Costumes/mini.glb"));
    const std::vector<glm::vec3> places = RestPlaces(model);
    const tinygltf::Node& body = model.nodes.at(static_cast<size_t>(NodeNamed(model, "Body")));
    const std::vector<int>& joints = model.skins.at(static_cast<size_t>(body.skin)).joints;
    // Each chain turns out by 30 degrees about its root, the links with it.
    const auto swing = [&](int node, glm::vec3 point) {
        const std::string& name = model.nodes.at(static_cast<size_t>(node)).name;
        if (!name.starts_with("Skirt_"))
            return point;
        const int chain = std::stoi(name.substr(6));
        const glm::vec3 root = places.at(static_cast<size_t>(NodeNamed(model, fmt::format("Skirt_{}_1", chain))));
        const glm::vec3 out = glm::normalize(glm::vec3(root.x, 0, root.z));
        const glm::vec3 axis = glm::cross(out, glm::vec3(0, 1, 0));
        const glm::vec3 offset = point - root;
        const float angle = glm::radians(30.0f);
        return root + offset * std::cos(angle) + glm::cross(axis, offset) * std::sin(angle) +
               axis * glm::dot(axis, offset) * (1 - std::cos(angle));
    };
    // The hem, round from the seam, at rest and swung, and how it is lit.
    std::vector<std::tuple<float, float, float>> hem;
    std::vector<std::pair<float, glm::vec3>> normals;
    for (const auto& [positions, weights, bones, primitive] : PrimitivesOf(model, body, "bottom")) {
        const auto uvs = Values<float>(model, primitive->attributes.at("TEXCOORD_0"));
        const auto lit = Values<float>(model, primitive->attributes.at("NORMAL"));
        std::set<uint32_t> used;
        for (const uint32_t index : Values<uint32_t>(model, primitive->indices))
            used.insert(index);
        for (const uint32_t vertex : used) {
            if (uvs[vertex * 2 + 1] < 0.999f || uvs[vertex * 2] > 0.999f)
                continue;
            normals.emplace_back(uvs[vertex * 2], glm::vec3(lit[vertex * 3], lit[vertex * 3 + 1], lit[vertex * 3 + 2]));
            const glm::vec3 rest(positions[vertex * 3], positions[vertex * 3 + 1], positions[vertex * 3 + 2]);
            glm::vec3 swung(0);
            for (size_t slot = 0; slot < 4; ++slot)
                swung += weights[vertex * 4 + slot] * swing(joints.at(bones[vertex * 4 + slot]), rest);
            const auto radius = [](glm::vec3 point) { return glm::length(glm::vec2(point.x, point.z)); };
            hem.emplace_back(uvs[vertex * 2], radius(rest), radius(swung));
        }
    }
    std::sort(hem.begin(), hem.end());
    ASSERT_EQ(hem.size(), 96u);
    // How much the swing bends the hem's outline at each point: the change of the second difference of its radius.
    const auto bend = [&](size_t index) {
        const auto& [u0, rest0, swung0] = hem[(index + hem.size() - 1) % hem.size()];
        const auto& [u1, rest1, swung1] = hem[index];
        const auto& [u2, rest2, swung2] = hem[(index + 1) % hem.size()];
        return std::abs((swung0 - 2 * swung1 + swung2) - (rest0 - 2 * rest1 + rest2));
    };
    int chains = 0;
    while (NodeNamed(model, fmt::format("Skirt_{}_1", chains + 1)) >= 0)
        ++chains;
    ASSERT_GT(chains, 0);
    float widening = 0, sharpest = 0;
    for (size_t index = 0; index < hem.size(); ++index) {
        widening += (std::get<2>(hem[index]) - std::get<1>(hem[index])) / static_cast<float>(hem.size());
        const float place = std::get<0>(hem[index]) * static_cast<float>(chains);
        if (std::abs(place - std::round(place)) < 1e-3f)
            sharpest = std::max(sharpest, bend(index));
    }
    EXPECT_GT(widening, 0.05f) << "the swing widens the hem";
    EXPECT_LT(sharpest, 0.02f * widening) << "widened by " << widening;

    // Its light turns round it evenly, and not from fold to fold, where each light's edge would break into diamonds.
    std::sort(normals.begin(), normals.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    float steepest = 0;
    for (size_t index = 0; index < normals.size(); ++index) {
        const glm::vec3 next = normals[(index + 1) % normals.size()].second;
        steepest = std::max(steepest, glm::degrees(std::acos(std::min(1.0f, glm::dot(normals[index].second, next)))));
    }
    EXPECT_LT(steepest, 20) << "degrees from one point to the next";
}

// A face has a nose that stands out of it, on which the light turns, where a flat face has only a dot.
TEST_F(CastModels, AFacesNoseStandsOutOfIt)
{
    const tinygltf::Model model = Read(Make("bundles/Models/Faces/1.glb"));
    const auto positionsOf = [&](std::string_view node) {
        std::vector<glm::vec3> points;
        const tinygltf::Node& found = model.nodes.at(static_cast<size_t>(NodeNamed(model, std::string(node))));
        for (const tinygltf::Primitive& primitive : model.meshes.at(static_cast<size_t>(found.mesh)).primitives) {
            const std::vector<float> values = Values<float>(model, primitive.attributes.at("POSITION"));
            for (size_t index = 0; index + 2 < values.size(); index += 3)
                points.emplace_back(values[index], values[index + 1], values[index + 2]);
        }
        return points;
    };
    // A face looks along +Z in its own model.
    // How far forward the face comes between those heights, within that distance of the middle and beyond it.
    const auto reach = [&](float within, float beyond) {
        float most = -1;
        for (const glm::vec3& point : positionsOf("geoBase"))
            if (point.y > 0.055f && point.y < 0.075f && std::abs(point.x) <= within && std::abs(point.x) >= beyond)
                most = std::max(most, point.z);
        return most;
    };
    const float nose = reach(0.003f, 0), cheeks = reach(0.016f, 0.012f);
    ASSERT_GT(cheeks, 0);
    EXPECT_GT(nose - cheeks, 0.003f) << "nose " << nose << ", beside it " << cheeks;
}

// For the wide shots a face has marks of its nose's end and its closed mouth, between its nose and its chin, blended
// and drawn only from afar, so that a close-up shows the face as it is.
TEST_F(CastModels, AFacesMarksForAfarLieUnderItsNoseAndOnItsMouthAndDrawOnlyFromAfar)
{
    const tinygltf::Model model = Read(Make("bundles/Models/Faces/1.glb"));
    const tinygltf::Node& marks = model.nodes.at(static_cast<size_t>(NodeNamed(model, "geoFar")));
    for (const tinygltf::Primitive& primitive : model.meshes.at(static_cast<size_t>(marks.mesh)).primitives) {
        const tinygltf::Material& material = model.materials.at(static_cast<size_t>(primitive.material));
        EXPECT_EQ(material.alphaMode, "BLEND");
        EXPECT_EQ(material.extras.Get("properties").Get("_FarOnly").GetNumberAsDouble(), 1);
        const std::vector<float> values = Values<float>(model, primitive.attributes.at("POSITION"));
        ASSERT_FALSE(values.empty());
        for (size_t index = 0; index + 2 < values.size(); index += 3) {
            EXPECT_LT(std::abs(values[index]), 0.01f) << "across the middle of the face";
            EXPECT_GT(values[index + 1], 0.03f) << "above the chin";
            EXPECT_LT(values[index + 1], 0.057f) << "below the nose's end";
        }
    }
}

TEST_F(CastModels, FacesBlendEveryShapeThatTheirExpressionsName)
{
    const tinygltf::Model model = Read(Make("bundles/Models/Faces/1.glb"));
    EXPECT_THAT(NodeNames(model), IsSupersetOf({"Face", "geoBase", "geoEyeL", "geoEyeR", "Attach_Headset"}));
    const std::map<std::string, std::vector<std::string>> meshes{
        {"geoUpper", {"eye_close", "eye_smile", "eye_half", "eye_wide", "eye_sad", "eye_angry"}},
        {"geoEyebrow", {"brow_up", "brow_sad", "brow_angry"}},
        {"geoLower",
         {"mouth_a", "mouth_i", "mouth_o", "mouth_shout_a", "mouth_shout_i", "mouth_shout_o", "mouth_smile"}},
    };
    for (const auto& [node, shapes] : meshes) {
        EXPECT_THAT(ShapeNames(model, node), IsSupersetOf(shapes)) << node;
    }
    // Blinking shuts both eyes alike: with the lids closed every triangle of the upper face still faces out, on the
    // left as on the right.
    {
        const tinygltf::Mesh& upper = model.meshes.at(
            static_cast<size_t>(model.nodes.at(static_cast<size_t>(NodeNamed(model, "geoUpper"))).mesh));
        const std::vector<std::string> shapes = ShapeNames(model, "geoUpper");
        const size_t close = static_cast<size_t>(std::find(shapes.begin(), shapes.end(), "eye_close") - shapes.begin());
        for (const tinygltf::Primitive& primitive : upper.primitives) {
            std::vector<float> positions = Values<float>(model, primitive.attributes.at("POSITION"));
            const std::vector<float> offsets = Values<float>(model, primitive.targets.at(close).at("POSITION"));
            for (size_t index = 0; index < positions.size(); ++index)
                positions[index] += offsets[index];
            const std::vector<uint32_t> indices = Values<uint32_t>(model, primitive.indices);
            std::map<bool, int> backwards;
            for (size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
                const auto at = [&](size_t k) {
                    const size_t vertex = indices[corner + k] * 3;
                    return glm::vec3(positions[vertex], positions[vertex + 1], positions[vertex + 2]);
                };
                const glm::vec3 normal = glm::cross(at(1) - at(0), at(2) - at(0));
                if (glm::length(normal) > 1e-10f && normal.z < 0)
                    ++backwards[at(0).x > 0];
            }
            EXPECT_EQ(backwards[true], 0) << "left eye";
            EXPECT_EQ(backwards[false], 0) << "right eye";
        }
    }

    // The eyes' pupils and highlights are pictures of their own, which the eye controller moves.
    const tinygltf::Mesh& eye =
        model.meshes.at(static_cast<size_t>(model.nodes.at(static_cast<size_t>(NodeNamed(model, "geoEyeL"))).mesh));
    const tinygltf::Value& extras = model.materials.at(static_cast<size_t>(eye.primitives.at(0).material)).extras;
    EXPECT_EQ(extras.Get("shader").Get<std::string>(), "Stage/Eye");
    EXPECT_TRUE(extras.Get("textures").Has("_PupilTex"));
    EXPECT_TRUE(extras.Get("textures").Has("_HilightTex"));

    // Every expression weighs every shape of each mesh, once, and the lip-sync vowels are all there.
    const JsonValue parameters = JsonValue::Parse(Make("bundles/Models/Faces/1_facial.json"));
    EXPECT_EQ(parameters["upperBlinkBlendShapeName"].String(), "eye_close");
    std::set<std::string> ids;
    const std::map<std::string, std::string> lists{{"eyebrowBlendShapeParameters", "geoEyebrow"},
                                                   {"upperBlendShapeParameters", "geoUpper"},
                                                   {"lowerBlendShapeParameters", "geoLower"}};
    for (const JsonValue& expression : parameters["parameters"].Items()) {
        ids.insert(expression["id"].String());
        for (const auto& [list, node] : lists) {
            std::vector<std::string> named;
            for (const JsonValue& entry : expression[list].Items())
                named.push_back(entry["blendShapeName"].String());
            EXPECT_EQ(named, ShapeNames(model, node)) << expression["id"].String() << " " << list;
        }
    }
    EXPECT_THAT(ids, IsSupersetOf({"Default", "Smile", "Joy", "LipSync_A", "LipSync_I", "LipSync_U", "LipSync_E",
                                   "LipSync_O", "LipSync_N", "LipSync_shoutA", "LipSync_shoutO", "LipSync_shoutI",
                                   "Miss005_half_eye", "Serious005_half_eye"}));
}

TEST_F(CastModels, AHeadsetHungFromTheFacesPointForItRestsOnTheHair)
{
    const tinygltf::Model face = Read(Make("bundles/Models/Faces/1.glb"));
    const std::vector<double>& at = face.nodes.at(static_cast<size_t>(NodeNamed(face, "Attach_Headset"))).translation;
    ASSERT_EQ(at.size(), 3u);
    const tinygltf::Model headset = Read(Make("bundles/Models/Accessories/headset.glb"));
    const tinygltf::Node& band = headset.nodes.at(static_cast<size_t>(NodeNamed(headset, "geoAccessory")));
    float top = -1e9f;
    for (const tinygltf::Primitive& primitive : headset.meshes.at(static_cast<size_t>(band.mesh)).primitives) {
        const auto positions = Values<float>(headset, primitive.attributes.at("POSITION"));
        for (size_t index = 1; index < positions.size(); index += 3)
            top = std::max(top, positions[index]);
    }
    // In the head's space, the band's crown lies on the hair over the top of the scalp, not a hand's width above it.
    const float scalpTop = Figures::HeadCentre.y + 0.006f + Figures::HeadSize.y * 1.1f;
    EXPECT_NEAR(static_cast<float>(at[1]) + top, scalpTop, 0.02f);
}

TEST_F(CastModels, HairSwingsOnNumberedChainsFromItsRoot)
{
    for (const std::string path : {"bundles/Models/Hair/hair_3.glb", "bundles/Models/Hair/hair_1_stage.glb"}) {
        SCOPED_TRACE(path);
        const tinygltf::Model model = Read(Make(path));
        CheckSkin(model, "geoHair");
        std::map<int, int> parents;
        for (size_t index = 0; index < model.nodes.size(); ++index) {
            for (const int child : model.nodes[index].children)
                parents[child] = static_cast<int>(index);
        }
        std::map<std::string, int> links;
        for (const tinygltf::Node& node : model.nodes) {
            const std::vector<std::string> parts = Split(node.name, '_');
            if (parts.size() != 3 || parts[0] != "Hair")
                continue;
            // Numbered from 1 at the root, which carries the chain's springs, each link under the one before.
            const int link = std::stoi(parts[2]);
            EXPECT_EQ(link, ++links[parts[1]]) << node.name;
            EXPECT_EQ(node.extras.Has("springChain"), link == 1) << node.name;
            const std::string& parent =
                model.nodes.at(static_cast<size_t>(parents.at(NodeNamed(model, node.name)))).name;
            EXPECT_EQ(parent, link == 1 ? "Hair_Root" : fmt::format("Hair_{}_{}", parts[1], link - 1)) << node.name;
        }
        EXPECT_GE(links.size(), 3u);
    }
}

TEST_F(CastModels, EveryMembersHairIsMadeWithoutATwistOrAFoldInItsStrands)
{
    // Every style, everyday and on stage, where the longest is tied up: the tails below their ties run straight out
    // from the head, where a strand's way out turns over, and short hair ends above the nape.
    for (int member = 1; member <= 12; ++member) {
        for (const std::string_view suffix : {"", "_stage"}) {
            const std::string path = fmt::format("bundles/Models/Hair/hair_{}{}.glb", member, suffix);
            EXPECT_NO_THROW(CheckSkin(Read(Make(path)), "geoHair")) << path;
        }
    }

    // A tube whose second ring is turned over would pinch shut between the two.
    Figures::Mesh mesh;
    const Figures::Ring ring{.centre = {0, 0, 0}, .side = {1, 0, 0}, .up = {0, 0, 1}, .sideRadius = 1, .upRadius = 1};
    Figures::Ring below = ring;
    below.centre = {0, -1, 0};
    EXPECT_NO_THROW(Figures::AddTube(mesh, 0, {ring, below}, 6));
    below.side = -below.side;
    below.up = -below.up;
    EXPECT_THROW(Figures::AddTube(mesh, 0, {ring, below}, 6), ContentError);

    // Nor does one that goes down and comes back up, as short hair would from the nape to its end.
    below = ring;
    below.centre = {0, -1, 0};
    Figures::Ring back = ring;
    back.centre = {0, -0.5f, -0.2f};
    EXPECT_THROW(Figures::AddTube(mesh, 0, {ring, below, back}, 6), ContentError);
}

TEST_F(CastModels, SongsMouthEveryPositionWithoutAFrameThatLeavesItOpen)
{
    const std::string table = Make("bundles/Motions/LipSync/Songs/first_light.lipsync");
    std::map<int, int> frames;
    int position = -1, last = -1;
    for (const std::string& line : Split(table, '\n', SplitOptions::RemoveEmptyEntries)) {
        if (line.starts_with("//"))
            continue;
        if (line.starts_with('[')) {
            position = std::stoi(line.substr(1));
            last = -1;
            continue;
        }
        const std::vector<std::string> fields = Split(line, ',');
        ASSERT_EQ(fields.size(), 11u) << line;
        const int ms = std::stoi(fields[1]);
        EXPECT_GT(ms, last) << line;
        EXPECT_LT(ms, SongSeconds * 1000);
        last = ms;
        float vowels = 0;
        for (size_t field = 5; field <= 9; ++field)
            vowels += std::stof(fields[field]);
        EXPECT_GT(vowels, 0) << line;
        ++frames[position];
    }
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_GT(frames[0], 300);
    EXPECT_EQ(frames[0], frames[5]);
}

TEST_F(CastModels, StagesHaveTheNodesThatTheirScenesName)
{
    for (const auto& [stage, own] :
         std::vector<std::pair<std::string, std::string>>{{"PrismHall", "Prisms"}, {"SkyGarden", "Arch"}}) {
        SCOPED_TRACE(stage);
        std::vector<Product> products = Plan(*sources, "art/models/stages.models");
        const auto product = std::find_if(products.begin(), products.end(), [&](const Product& each) {
            return each.path == "bundles/Stages/Models/" + stage + ".glb";
        });
        ASSERT_NE(product, products.end());
        const tinygltf::Model model = Read(product->make(product->recipe));
        EXPECT_EQ(model.nodes[0].name, stage);
        EXPECT_THAT(NodeNames(model), IsSupersetOf(std::vector<std::string>{"Stage", "Floor", "Crowd", "ScreenFrame",
                                                                            "Truss", "Fixture_1", "Fixture_8", own}));
        // The screen is the stage scene's, where its movie and the live picture can reach it.
        EXPECT_EQ(NodeNamed(model, "Screen"), -1);
    }
}

/// The painted colour of one cloth of a costume material setting.
std::string ClothColour(const std::string& settings, std::string_view cloth)
{
    const size_t at = settings.find(fmt::format(R"(<costumeMaterials name="{}")", cloth));
    const std::string_view key = R"(name="_Color" value=")";
    const size_t value = at == std::string::npos ? at : settings.find(key, at);
    return value == std::string::npos ? "" : settings.substr(value + key.size(), 7);
}

TEST_F(CastModels, MembersWearTheColoursOfTheirPortraits)
{
    struct Case {
        std::string settings;
        std::string_view cloth;
        std::string colour;
    };
    // Aoi (blue, a cardigan over a navy skirt, unit 1), Hinata (orange, a parka, unit 1), Rin (indigo, unit 2),
    // Mio (teal, unit 3), as the drawing of their portraits mixes their rows.
    const std::vector<Case> cases{
        {"everyday_1", "top", "#C2E3FC"}, {"everyday_1", "bottom", "#39497E"}, {"everyday_1", "accent", "#3FA9F5"},
        {"everyday_2", "top", "#FF9F43"}, {"everyday_2", "bottom", "#6C96CC"}, {"everyday_4", "top", "#4E8A78"},
        {"stage_2", "top", "#FF9F43"},    {"stage_2", "bottom", "#FFB269"},    {"stage_2", "accent", "#FFDC6B"},
        {"stage_5", "top", "#453C86"},    {"stage_5", "accent", "#5B5FC7"},    {"stage_9", "bottom", "#74DFCF"},
        {"stage_9", "skin", "#FFEBDF"},   {"uniform", "top", "#3D4B7D"},
    };
    for (const auto& [settings, cloth, colour] : cases)
        EXPECT_EQ(ClothColour(Make(fmt::format("bundles/Models/Materials/{}.xml", settings)), cloth), colour)
            << settings << " " << cloth;

    TemporaryDirectory folder;
    ReplaceFile(folder / "art/cast.models", "materials bundles/Models/Materials/x.xml outfit=kimono colour=#FFFFFF\n");
    const std::vector<Product> products = Plan(SourceTree(folder.Path()), "art/cast.models");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_THROW(products[0].make(products[0].recipe), ContentError) << "no portrait wears a kimono";
}

TEST_F(CastModels, RecipesThatCannotBeMadeAreFaultsOfTheirLine)
{
    TemporaryDirectory folder;
    const std::vector<std::pair<std::string, std::string>> cases{
        {"cloak bundles/Models/x.glb", "there is no kind of model cloak"},
        {"costume bundles/Models/x.png cut=mini", "a costume is a bundles/....glb file"},
        {"lipsync bundles/Motions/x.lipsync song=nothing", "no dance line names that song"},
        {"for art/none.rows: face bundles/Models/Faces/{id}.glb", "art/none.rows"},
    };
    for (const auto& [line, fault] : cases) {
        ReplaceFile(folder / "art/cast.models", "# A cast.\n" + line + "\n");
        const SourceTree tree(folder.Path());
        try {
            Plan(tree, "art/cast.models");
            ADD_FAILURE() << line << " was planned";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(fault)) << line;
        }
    }
    // A made model that goes wrong says so too: a costume of a cut that does not exist.
    ReplaceFile(folder / "art/cast.models", "costume bundles/Models/x.glb cut=poncho\n");
    const std::vector<Product> products = Plan(SourceTree(folder.Path()), "art/cast.models");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_THROW(products[0].make(products[0].recipe), ContentError);
}

} // namespace
} // namespace Orvel
