/*
 * Supplies the building blocks for skinned figures: a shared rest skeleton, tubes made from
 * cross-sections, colour helpers and the parsed settings of a recipe. Bone positions are kept in
 * one common space, and AddBones turns them into the parent-relative translations that a GltfScene
 * stores. A tube is a list of rings in order along its length, which AddTube checks and turns into
 * a grid; RoundEnd makes the rings that close an end. Missing settings and folded tubes raise
 * ContentError, while asking for an unknown bone is a logic_error.
 */
#include "tools/content/models/figure_parts.h"

#include "base/text/text.h"
#include "tools/content/content_error.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

namespace Orvel::Figures {
namespace {

/// Arms hang this far out from the body, in degrees, so that the mesh under the arms stays clear.
constexpr float ArmSpread = 14;

// Positions are absolute, not relative to the parent. Every parent is listed before its children,
// an order that AddBones depends on.
std::vector<Bone> MakeSkeleton()
{
    const float spread = ArmSpread * std::numbers::pi_v<float> / 180;
    // At 14 degrees this is about (0.242, -0.970, 0), a unit vector, so the factors used with it
    // below are real bone lengths. The left elbow lands at x = 0.125 + 0.235 * 0.242 = 0.182 and y
    // = 1.2 - 0.235 * 0.970 = 0.972.
    const glm::vec3 down{std::sin(spread), -std::cos(spread), 0};
    std::vector<Bone> bones{
        {"Root", "", {0, 0, 0}},
        {"Hips", "Root", {0, 0.84f, 0}},
        {"Spine", "Hips", {0, 0.95f, -0.005f}},
        {"Chest", "Spine", {0, 1.07f, -0.01f}},
        {"Neck", "Chest", {0, 1.235f, -0.012f}},
        {"Head", "Neck", {0, 1.31f, -0.005f}},
        {"Attach_Head", "Head", {0, 1.31f, -0.005f}},
    };
    for (const float side : {1.0f, -1.0f}) {
        const std::string s = side > 0 ? "_L" : "_R";
        // Only x changes sign, so `_L` bones stand at positive x and `_R` bones are their exact
        // reflection.
        const glm::vec3 mirror{side, 1, 1};
        const glm::vec3 upperArm = glm::vec3(0.125f, 1.2f, -0.012f) * mirror;
        const glm::vec3 lowerArm = upperArm + 0.235f * down * mirror;
        const glm::vec3 hand = lowerArm + 0.215f * down * mirror;
        bones.insert(bones.end(),
                     {
                         {"Shoulder" + s, "Chest", glm::vec3(0.03f, 1.195f, -0.012f) * mirror},
                         {"UpperArm" + s, "Shoulder" + s, upperArm},
                         {"LowerArm" + s, "UpperArm" + s, lowerArm},
                         {"Hand" + s, "LowerArm" + s, hand},
                         {"Attach_Hand" + s, "Hand" + s, hand + 0.06f * down * mirror + glm::vec3(0, 0, 0.012f)},
                     });
    }
    for (const float side : {1.0f, -1.0f}) {
        const std::string s = side > 0 ? "_L" : "_R";
        const glm::vec3 mirror{side, 1, 1};
        bones.insert(bones.end(), {
                                      {"UpperLeg" + s, "Hips", glm::vec3(0.075f, 0.8f, 0) * mirror},
                                      {"LowerLeg" + s, "UpperLeg" + s, glm::vec3(0.078f, 0.44f, 0.008f) * mirror},
                                      {"Foot" + s, "LowerLeg" + s, glm::vec3(0.08f, 0.075f, -0.012f) * mirror},
                                      {"Toe" + s, "Foot" + s, glm::vec3(0.08f, 0.0f, 0.1f) * mirror},
                                  });
    }
    return bones;
}

// Decodes one sRGB channel in 0 to 1 to linear light: a straight piece near black, a power curve
// above it. A mid grey of 128 / 255 becomes about 0.216.
float ToLinear(float channel)
{
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// Gives the channels as written, still sRGB encoded, in 0 to 1: `#FF8000` becomes (1, 0.502, 0).
// Colour linearises them afterwards, whereas Mix uses them as they are.
glm::vec3 ReadHex(std::string_view hex)
{
    if (hex.size() != 7 || hex[0] != '#')
        throw ContentError(fmt::format("{} is not a colour #RRGGBB", hex));
    glm::vec3 colour;
    for (int channel = 0; channel < 3; ++channel)
        colour[channel] = static_cast<float>(std::stoi(std::string(hex.substr(1 + 2 * channel, 2)), nullptr, 16)) / 255;
    return colour;
}

} // namespace

const std::vector<Bone>& SharedSkeleton()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<Bone> bones = MakeSkeleton();
    return bones;
}

glm::vec3 BonePosition(std::string_view name)
{
    for (const Bone& bone : SharedSkeleton()) {
        if (bone.name == name)
            return bone.position;
    }
    throw std::logic_error(fmt::format("No bone {}", name));
}

// The returned map holds scene node indices, which are what skin joints refer to.
std::map<std::string, int, std::less<>> AddBones(GltfScene& scene, const std::vector<Bone>& bones, int parent,
                                                 glm::vec3 parentPosition)
{
    std::map<std::string, int, std::less<>> nodes;
    std::map<std::string, glm::vec3, std::less<>> positions;
    for (const Bone& bone : bones) {
        // Only bones already added are found here, so a child listed before its parent would hang
        // from `parent` instead.
        const auto above = nodes.find(bone.parent);
        const int parentNode = above == nodes.end() ? parent : above->second;
        const glm::vec3 origin = above == nodes.end() ? parentPosition : positions.at(bone.parent);
        // Without rest rotations, a plain difference of positions is the local translation: Spine
        // at y = 0.95 under Hips at 0.84 gets 0.11.
        nodes[bone.name] =
            scene.AddNode({.name = bone.name, .parent = parentNode, .translation = bone.position - origin});
        positions[bone.name] = bone.position;
    }
    return nodes;
}

void AddTube(Mesh& mesh, int material, const std::vector<Ring>& rings, int around)
{
    // A ring turned half round from the one before it joins each point to the far side of the tube, which pinches it
    // shut between them and bends the normals there along it, where they catch the light as a pale band.
    for (size_t index = 1; index < rings.size(); ++index) {
        const Ring& last = rings[index - 1];
        const Ring& ring = rings[index];
        // A ring without radius is a single point, whose axes cannot twist the tube, so closed
        // ends skip the test below.
        const bool round = last.sideRadius > 0 && last.upRadius > 0 && ring.sideRadius > 0 && ring.upRadius > 0;
        if (round && glm::dot(last.side, ring.side) < 0 && glm::dot(last.up, ring.up) < 0)
            throw ContentError(fmt::format("a tube turns over between its rings {} and {}", index - 1, index));
        // One that turns back on its way folds over itself at the turn, where its inside shows.
        if (index >= 2 && glm::dot(last.centre - rings[index - 2].centre, ring.centre - last.centre) < 0)
            throw ContentError(fmt::format("a tube turns back at its ring {}", index - 1));
    }
    // Going round the other way turns the faces out.
    const glm::vec3 travel = rings.back().centre - rings.front().centre;
    // One direction is chosen for the whole tube from its first ring and its overall travel. With
    // side +X, up +Z and travel +Y, the cross product is +Z, the dot product is 1 and the angle
    // runs backwards.
    const float turn = glm::dot(glm::cross(rings.front().side, travel), rings.front().up) > 0 ? -1.0f : 1.0f;
    mesh.AddGrid(material, around, static_cast<int>(rings.size()), true, [&](float u, float v) {
        // Recovers the ring from the grid's v: with 5 rings, 0.5 gives 2. Rounding keeps a
        // slightly low float from picking the ring before.
        const Ring& ring = rings[static_cast<size_t>(std::lround(v * static_cast<float>(rings.size() - 1)))];
        const float angle = turn * 2 * std::numbers::pi_v<float> * u;
        const glm::vec3 position =
            ring.centre + ring.side * ring.sideRadius * std::cos(angle) + ring.up * ring.upRadius * std::sin(angle);
        // The picture coordinate comes from the ring, so rings can be spaced unevenly along the
        // tube without stretching its colours evenly.
        return SurfacePoint{position, {u, ring.v}, ring.influence};
    });
}

// The starting ring is not repeated in the result, so the new rings go straight after it. With 3
// steps the centres lie at 0.5, 0.866 and 1 of `length`, and the radii shrink to 0.866, 0.5 and 0
// of the original.
std::vector<Ring> RoundEnd(const Ring& ring, glm::vec3 direction, float length, int steps)
{
    std::vector<Ring> rings;
    for (int step = 1; step <= steps; ++step) {
        const float angle = std::numbers::pi_v<float> / 2 * static_cast<float>(step) / static_cast<float>(steps);
        Ring next = ring;
        next.centre = ring.centre + direction * length * std::sin(angle);
        // The float cosine of a quarter turn is not exactly 0, so the last radii are set outright;
        // AddTube tells a closed ring by that.
        next.sideRadius = step == steps ? 0 : ring.sideRadius * std::cos(angle);
        next.upRadius = step == steps ? 0 : ring.upRadius * std::cos(angle);
        rings.push_back(next);
    }
    return rings;
}

// The edges must differ, as their distance is the divisor. Smooth(0, 1, 0.25) gives 0.0625 * 2.5 =
// 0.156, and swapped edges give a falling curve.
float Smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Being an ordinary function, it keeps the formatting and the error type out of the header, where
// the FindByName template ends by calling it.
void ThrowUnknown(std::string_view what, std::string_view name)
{
    throw ContentError(fmt::format("there is no {} {}", what, name));
}

JsonValue SpringChain(float damping, float elasticity, float inertia, float radius)
{
    return JsonValue::Object{{"springChain", JsonValue::Object{{"damping", damping},
                                                               {"elasticity", elasticity},
                                                               {"inertia", inertia},
                                                               {"radius", radius}}}};
}

// The shade's own alpha is dropped and 1 is written in its place.
JsonValue ShadeProperty(glm::vec4 shade)
{
    return JsonValue::Object{{"_ShadeColor", JsonValue::Array{shade.r, shade.g, shade.b, 1}}};
}

// Alpha is coverage, not light, so it passes through without conversion.
glm::vec4 Colour(std::string_view hex, float alpha)
{
    const glm::vec3 colour = ReadHex(hex);
    return {ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b), alpha};
}

// Blends the encoded channels without linearising them. Black and white at 0.5 give 127.5, which
// rounds to 128 and so `#808080`. Keep `t` within 0 to 1, so that each channel still fits two
// digits.
std::string Mix(std::string_view a, std::string_view b, float t)
{
    const glm::vec3 mixed = ReadHex(a) + (ReadHex(b) - ReadHex(a)) * t;
    return fmt::format("#{:02X}{:02X}{:02X}", std::lround(mixed.r * 255), std::lround(mixed.g * 255),
                       std::lround(mixed.b * 255));
}

// A bare word is a flag stored as "1", so `wide length=3` gives wide=1 and length=3. Only the
// first equals sign splits, so a value may contain more of them, and a repeated key keeps its last
// value.
Recipe::Recipe(std::string_view text)
{
    for (const std::string& word : Split(std::string(text), ' ', SplitOptions::RemoveEmptyEntries)) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos)
            values[word] = "1";
        else
            values[word.substr(0, equals)] = word.substr(equals + 1);
    }
}

const std::string& Recipe::Text(std::string_view key) const
{
    const auto found = values.find(key);
    if (found == values.end())
        throw ContentError(fmt::format("the model needs {}=", key));
    return found->second;
}

// Returns a copy, since `otherwise` is only a view and there may be no stored string to refer to.
std::string Recipe::Text(std::string_view key, std::string_view otherwise) const
{
    const auto found = values.find(key);
    return found == values.end() ? std::string(otherwise) : found->second;
}

float Recipe::Number(std::string_view key, float otherwise) const
{
    const auto found = values.find(key);
    return found == values.end() ? otherwise : std::stof(found->second);
}

bool Recipe::Has(std::string_view key) const
{
    return values.contains(key);
}

} // namespace Orvel::Figures
