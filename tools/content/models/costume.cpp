#include "base/text/text.h"
#include "tools/content/content_error.h"
#include "tools/content/drawings/expression.h"
#include "tools/content/models/choreography.h"
#include "tools/content/models/figure_parts.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

namespace Orvel::Figures {
namespace {

constexpr int SkirtChains = 8;
constexpr int SkirtLinks = 3;

/// The materials of a costume's body, in the order of its parts; a costume material setting lists them so.
enum Cloth { Skin, Top, Bottom, Legwear, Shoes, Accent, ClothCount };
constexpr std::array ClothNames{"skin", "top", "bottom", "legwear", "shoes", "accent"};

/// The cuts of the costumes, which set their rig of secondary bones.
struct Cut {
    std::string_view name;
    std::string_view boneType;
    /// Of the skirt: where its hem is above the floor and how far it stands out there. No skirt without a length.
    float hem = 0;
    float flare = 0;
    /// How far the skirt swells out below the waist before it falls.
    float swell = 0;
};

constexpr std::array Cuts{
    Cut{"mini", "Mini", 0.6f, 0.2f, 0.02f},
    Cut{"long", "Long", 0.09f, 0.27f, 0.01f},
    Cut{"panier", "Panier", 0.56f, 0.27f, 0.055f},
    Cut{"pants", "Pants"},
};

/// From 0 to 1 as `t` goes from 0 to 1, setting out and arriving with no speed and no change of it.
float Ease(float t)
{
    return t * t * t * (t * (6 * t - 15) + 10);
}

const Cut& FindCut(std::string_view name)
{
    return FindByName(Cuts, name, "cut");
}

class CostumeBuilder {
public:
    CostumeBuilder(const Recipe& recipe, const std::map<std::string, int, std::less<>>& bones)
        : recipe(recipe), cut(FindCut(recipe.Text("cut"))), bones(bones)
    {
    }

    Mesh Build()
    {
        AddTorso();
        for (const float side : {1.0f, -1.0f}) {
            AddArm(side);
            AddLeg(side);
        }
        if (cut.hem > 0)
            AddSkirt();
        AddTrim();
        return std::move(mesh);
    }

private:
    int BoneNode(std::string_view name) const { return bones.at(std::string(name)); }

    /// How the body is weighted at a height of the trunk.
    Influence TrunkAt(float y) const
    {
        if (y < 0.9f)
            return Influence::Between(BoneNode("Hips"), BoneNode("Spine"), Smooth(0.86f, 0.98f, y));
        if (y < 1.1f)
            return Influence::Between(BoneNode("Spine"), BoneNode("Chest"), Smooth(0.98f, 1.1f, y));
        if (y < 1.28f)
            return Influence::Between(BoneNode("Chest"), BoneNode("Neck"), Smooth(1.2f, 1.26f, y));
        return Influence::Between(BoneNode("Neck"), BoneNode("Head"), Smooth(1.29f, 1.32f, y));
    }

    void AddTorso()
    {
        // Height, half width, half depth and how far forward: the trunk of a slight girl, hips to chin.
        struct Row {
            float y, width, depth, forward;
        };
        constexpr std::array Profile{
            Row{0.735f, 0.0f, 0.0f, 0.0f},       Row{0.745f, 0.075f, 0.06f, 0.0f},
            Row{0.77f, 0.125f, 0.09f, 0.0f},     Row{0.81f, 0.14f, 0.1f, 0.0f},
            Row{0.87f, 0.128f, 0.092f, 0.0f},    Row{0.94f, 0.104f, 0.08f, 0.004f},
            Row{1.0f, 0.108f, 0.082f, 0.006f},   Row{1.06f, 0.12f, 0.09f, 0.016f},
            Row{1.1f, 0.124f, 0.092f, 0.018f},   Row{1.14f, 0.125f, 0.085f, 0.008f},
            Row{1.18f, 0.128f, 0.076f, -0.004f}, Row{1.205f, 0.11f, 0.066f, -0.008f},
            Row{1.225f, 0.06f, 0.048f, -0.008f}, Row{1.245f, 0.036f, 0.034f, -0.006f},
            Row{1.3f, 0.033f, 0.032f, -0.002f},  Row{1.34f, 0.03f, 0.03f, 0.0f},
            Row{1.345f, 0.0f, 0.0f, 0.0f},
        };
        const float neckline = recipe.Number("neckline", 1.2f);
        const float waist = 0.9f;
        std::vector<Ring> skin, top, bottom;
        for (const Row& row : Profile) {
            const Ring ring{{0, row.y, row.forward - 0.008f},
                            {1, 0, 0},
                            {0, 0, 1},
                            row.width,
                            row.depth,
                            TrunkAt(row.y),
                            1 - row.y / 1.4f};
            // Each cloth overlaps the next by a row so that no gap opens between them.
            if (row.y >= neckline - 0.03f)
                skin.push_back(ring);
            if (row.y <= neckline + 0.005f && row.y >= waist - 0.05f)
                top.push_back(ring);
            if (row.y <= waist + 0.01f)
                bottom.push_back(ring);
        }
        for (auto* part : {&bottom, &top, &skin}) {
            if (part->size() < 2)
                continue;
            const int material = part == &skin ? Skin : part == &top ? Top : Bottom;
            AddTube(mesh, material, *part, 28);
            // A slender body is narrower at the bust and hips.
            mesh.DeformLastGrid("slender", [](const glm::vec3& position, glm::vec2) {
                const float bust = Smooth(0.98f, 1.08f, position.y) * (1 - Smooth(1.14f, 1.2f, position.y));
                const float hips = Smooth(0.74f, 0.8f, position.y) * (1 - Smooth(0.86f, 0.94f, position.y));
                glm::vec3 slimmer = position;
                slimmer.x *= 1 - 0.08f * hips;
                slimmer.z = position.z - std::max(0.0f, position.z) * 0.14f * bust;
                return slimmer;
            });
        }
    }

    void AddArm(float side)
    {
        const std::string s = side > 0 ? "_L" : "_R";
        const glm::vec3 shoulder = BonePosition("UpperArm" + s);
        const glm::vec3 elbow = BonePosition("LowerArm" + s);
        const glm::vec3 wrist = BonePosition("Hand" + s);
        const glm::vec3 down = glm::normalize(wrist - shoulder);
        const glm::vec3 across = glm::normalize(glm::cross(down, glm::vec3(0, 0, 1)));
        const float sleeve = recipe.Number("sleeve", 0.4f);
        const int upper = BoneNode("UpperArm" + s), lower = BoneNode("LowerArm" + s), hand = BoneNode("Hand" + s);
        const int chest = BoneNode("Chest");
        const float length = glm::distance(shoulder, wrist);
        const float elbowAt = glm::distance(shoulder, elbow) / length;

        std::vector<Ring> skin, cloth;
        constexpr int Steps = 12;
        for (int step = 0; step <= Steps; ++step) {
            const float t = static_cast<float>(step) / Steps;
            const float radius =
                0.037f - 0.013f * t + 0.004f * std::sin(Pi * std::min(1.0f, t / elbowAt)) * (t < elbowAt);
            Influence influence = Influence::Between(upper, lower, Smooth(elbowAt - 0.08f, elbowAt + 0.08f, t));
            influence = influence.With(chest, 0.5f * (1 - Smooth(0.0f, 0.12f, t)));
            influence = influence.With(hand, Smooth(0.9f, 1.0f, t) * 0.6f);
            const Ring ring{
                shoulder + down * (t * length - 0.015f), across, {0, 0, 1}, radius, radius * 0.95f, influence, t};
            if (t <= sleeve + 0.05f) {
                Ring loose = ring;
                const float flare = 1.12f + 0.12f * Smooth(sleeve - 0.15f, sleeve, t);
                loose.sideRadius *= flare;
                loose.upRadius *= flare;
                cloth.push_back(loose);
            }
            if (t >= sleeve - 0.05f)
                skin.push_back(ring);
        }
        if (!cloth.empty()) {
            std::vector<Ring> start = RoundEnd(cloth.front(), -down, 0.035f);
            std::reverse(start.begin(), start.end());
            cloth.insert(cloth.begin(), start.begin(), start.end());
            AddTube(mesh, Top, cloth, 16);
        }
        if (skin.size() >= 2)
            AddTube(mesh, Skin, skin, 16);

        AddHand(side, wrist, down, across);
    }

    /// A relaxed hand at the end of the arm, its palm towards her thigh: a palm, four fingers that curl a little
    /// towards it, the middle one longest, and a thumb on the side that faces forward.
    void AddHand(float side, glm::vec3 wrist, glm::vec3 down, glm::vec3 across)
    {
        const int hand = BoneNode(side > 0 ? "Hand_L" : "Hand_R");
        const glm::vec3 forward(0, 0, 1);
        // Towards her palm: the fingers curl that way.
        const glm::vec3 inward = across * side;
        constexpr float PalmLength = 0.05f;
        constexpr float PalmWidth = 0.023f;

        // The palm, from inside the end of the arm so that no gap opens at the wrist, widening to the knuckles.
        std::vector<Ring> palm;
        const glm::vec3 base = wrist - down * 0.014f;
        constexpr int PalmSteps = 5;
        for (int step = 0; step <= PalmSteps; ++step) {
            const float t = static_cast<float>(step) / PalmSteps;
            const float width = PalmWidth * (0.74f + 0.26f * Smooth(0.0f, 0.6f, t));
            // Thinning over the knuckles to the fingers' own thickness, so that the back of the hand runs on into
            // them without a step.
            const float thickness = 0.0105f - 0.002f * t - 0.0032f * Smooth(0.55f, 1.0f, t);
            palm.push_back({base + down * (PalmLength * t), forward, inward, width, thickness, Influence::Of(hand), t});
        }
        // A short, flat end, inside the roots of the fingers.
        const std::vector<Ring> knuckles = RoundEnd(palm.back(), down, 0.005f, 3);
        palm.insert(palm.end(), knuckles.begin(), knuckles.end());
        AddTube(mesh, Skin, palm, 16);

        // Index to little finger, from the thumb's side: where each stands across the knuckles, how long it is and
        // how far it fans out. A hair apart, so that they read as four.
        struct Finger {
            float across, length, radius, fan;
        };
        constexpr std::array Fingers{
            Finger{0.0168f, 0.037f, 0.005f, 0.05f},
            Finger{0.0057f, 0.041f, 0.0052f, 0.0f},
            Finger{-0.0057f, 0.038f, 0.005f, -0.05f},
            Finger{-0.0168f, 0.03f, 0.0044f, -0.11f},
        };
        const glm::vec3 knuckleLine = base + down * (PalmLength - 0.004f);
        for (const Finger& finger : Fingers) {
            glm::vec3 along = glm::normalize(down + forward * finger.fan);
            glm::vec3 at = knuckleLine + forward * finger.across - along * 0.006f;
            std::vector<Ring> rings;
            // Three joints, each bent a little further towards the palm.
            constexpr std::array Bends{0.0f, 0.2f, 0.32f, 0.3f};
            constexpr std::array Shares{0.16f, 0.38f, 0.26f, 0.2f};
            const float length = finger.length + 0.006f;
            for (size_t joint = 0; joint < Bends.size(); ++joint) {
                const float bend = Bends[joint];
                along = glm::normalize(along * std::cos(bend) + inward * std::sin(bend));
                const float taper = 1 - 0.16f * static_cast<float>(joint) / (Bends.size() - 1);
                const glm::vec3 up = glm::normalize(glm::cross(along, forward));
                // The root, in the palm, is as thick as the palm's end.
                const float flat = joint == 0 ? 1.0f : 0.86f;
                rings.push_back({at, forward, up, finger.radius * taper, finger.radius * taper * flat,
                                 Influence::Of(hand), static_cast<float>(joint) / Bends.size()});
                at += along * (length * Shares[joint]);
            }
            const glm::vec3 up = glm::normalize(glm::cross(along, forward));
            Ring last{at, forward, up, finger.radius * 0.82f, finger.radius * 0.7f, Influence::Of(hand), 1};
            rings.push_back(last);
            const std::vector<Ring> tip = RoundEnd(last, along, finger.radius * 0.8f, 3);
            rings.insert(rings.end(), tip.begin(), tip.end());
            AddTube(mesh, Skin, rings, 8);
        }

        // The thumb, from the heel of the palm, forward and down, its tip turned in towards the fingers.
        const glm::vec3 thumbFrom = base + down * 0.016f + forward * 0.012f + inward * 0.002f;
        const glm::vec3 thumbOut = glm::normalize(down * 0.75f + forward * 0.6f);
        glm::vec3 thumbAlong = thumbOut;
        std::vector<Ring> thumb;
        glm::vec3 at = thumbFrom;
        constexpr std::array ThumbBends{0.0f, 0.22f, 0.3f};
        constexpr std::array ThumbShares{0.42f, 0.32f, 0.26f};
        constexpr float ThumbLength = 0.04f;
        for (size_t joint = 0; joint < ThumbBends.size(); ++joint) {
            thumbAlong = glm::normalize(thumbAlong * std::cos(ThumbBends[joint]) +
                                        (down * 0.6f + inward * 0.4f) * std::sin(ThumbBends[joint]));
            const glm::vec3 thumbSide = glm::normalize(glm::cross(thumbAlong, inward));
            const float radius = 0.0082f - 0.0016f * static_cast<float>(joint);
            thumb.push_back({at, thumbSide, inward, radius, radius * 0.85f, Influence::Of(hand),
                             static_cast<float>(joint) / ThumbBends.size()});
            at += thumbAlong * (ThumbLength * ThumbShares[joint]);
        }
        const glm::vec3 thumbSide = glm::normalize(glm::cross(thumbAlong, inward));
        thumb.push_back({at, thumbSide, inward, 0.0058f, 0.005f, Influence::Of(hand), 1});
        std::vector<Ring> thumbStart = RoundEnd(thumb.front(), -thumbOut, 0.006f, 2);
        std::reverse(thumbStart.begin(), thumbStart.end());
        thumb.insert(thumb.begin(), thumbStart.begin(), thumbStart.end());
        const std::vector<Ring> thumbTip = RoundEnd(thumb.back(), thumbAlong, 0.005f, 3);
        thumb.insert(thumb.end(), thumbTip.begin(), thumbTip.end());
        AddTube(mesh, Skin, thumb, 10);
    }

    void AddLeg(float side)
    {
        const std::string s = side > 0 ? "_L" : "_R";
        const glm::vec3 hip = BonePosition("UpperLeg" + s);
        const glm::vec3 knee = BonePosition("LowerLeg" + s);
        const glm::vec3 ankle = BonePosition("Foot" + s);
        const int upper = BoneNode("UpperLeg" + s), lower = BoneNode("LowerLeg" + s), foot = BoneNode("Foot" + s);
        const int hips = BoneNode("Hips");
        const float hose = cut.name == "pants" ? 1.0f : recipe.Number("hose", 0.2f);

        std::vector<Ring> skin, legwear;
        constexpr int Steps = 16;
        for (int step = 0; step <= Steps; ++step) {
            const float t = static_cast<float>(step) / Steps;
            const glm::vec3 centre = t < 0.5f ? hip + (knee - hip) * (t * 2) : knee + (ankle - knee) * (t * 2 - 1);
            // Thigh, a narrow knee, a soft calf and a slim ankle.
            const float radius = 0.066f - 0.028f * Smooth(0.0f, 0.5f, t) +
                                 0.008f * std::exp(-std::pow((t - 0.66f) / 0.1f, 2)) - 0.014f * Smooth(0.7f, 1.0f, t);
            Influence influence = Influence::Between(upper, lower, Smooth(0.44f, 0.56f, t));
            influence = influence.With(hips, 0.5f * (1 - Smooth(0.0f, 0.15f, t)));
            influence = influence.With(foot, Smooth(0.93f, 1.0f, t));
            const Ring ring{centre + glm::vec3(0, 0.04f * (1 - Smooth(0.0f, 0.1f, t)), 0),
                            {1, 0, 0},
                            {0, 0, 1},
                            radius,
                            radius * 1.02f,
                            influence,
                            t};
            const float fromAnkle = 1 - t;
            if (fromAnkle <= hose + 0.04f) {
                Ring covered = ring;
                const float loose = cut.name == "pants" ? 1.12f + 0.12f * t : 1.04f;
                covered.sideRadius *= loose;
                covered.upRadius *= loose;
                legwear.push_back(covered);
            }
            if (fromAnkle >= hose - 0.04f)
                skin.push_back(ring);
        }
        if (skin.size() >= 2)
            AddTube(mesh, Skin, skin, 16);
        if (legwear.size() >= 2)
            AddTube(mesh, cut.name == "pants" ? Bottom : Legwear, legwear, 16);

        // A rounded shoe from heel to toe.
        const int toe = BoneNode("Toe" + s);
        std::vector<Ring> shoe;
        constexpr int ShoeSteps = 8;
        for (int step = 0; step <= ShoeSteps; ++step) {
            const float t = static_cast<float>(step) / ShoeSteps;
            const float round = std::sqrt(std::max(0.0f, std::sin(Pi * t)));
            shoe.push_back({{ankle.x, 0.035f + 0.012f * (1 - t), -0.06f + 0.2f * t},
                            {1, 0, 0},
                            {0, 1, 0},
                            0.036f * round,
                            0.036f * round * (1.1f - 0.4f * t),
                            Influence::Between(foot, toe, Smooth(0.5f, 0.9f, t)),
                            t});
        }
        AddTube(mesh, Shoes, shoe, 16);
    }

    /// Chains of bones down the skirt, evenly round it, that the springs swing.
    std::vector<std::array<int, SkirtLinks>> chains;

    glm::vec3 SkirtPoint(float angle, float down) const
    {
        const float top = 0.92f, length = top - cut.hem;
        const float y = top - length * down;
        // A round swell that eases in below the waist and out towards the hem, so that the skirt widens all the way
        // down: one that ended in the middle pinched it there, and bent its outline and its light in a ring.
        constexpr float Fullest = 0.3125f;
        const float swell = cut.swell * (down < Fullest ? std::pow(std::sin(Pi / 2 * down / Fullest), 2.0f)
                                                        : 1 - Smooth(Fullest, 1.0f, down));
        const float radius = 0.112f + (cut.flare - 0.112f) * std::pow(down, 0.8f) + swell;
        return {radius * std::sin(angle) * 1.08f, y, radius * std::cos(angle) * 0.86f - 0.008f};
    }

    void AddSkirt()
    {
        for (int chain = 0; chain < SkirtChains; ++chain) {
            const float angle = 2 * Pi * static_cast<float>(chain) / SkirtChains;
            std::array<int, SkirtLinks> links{};
            for (int link = 0; link < SkirtLinks; ++link) {
                const glm::vec3 at = SkirtPoint(angle, 0.45f * static_cast<float>(link)) * glm::vec3(0.8f, 1, 0.8f);
                const std::string name = fmt::format("Skirt_{}_{}", chain + 1, link + 1);
                links[static_cast<size_t>(link)] = static_cast<int>(skirtBones.size());
                skirtBones.push_back({name, link == 0 ? "Hips" : fmt::format("Skirt_{}_{}", chain + 1, link), at});
            }
            chains.push_back(links);
        }

        // Six steps round each fold of the hem, so that its waves are round and not facets.
        const auto surface = [&](float folds) {
            return [&, folds](float u, float v) {
                const float angle = 2 * Pi * u;
                const float place = u * SkirtChains;
                const int first = static_cast<int>(std::floor(place)) % SkirtChains;
                const int second = (first + 1) % SkirtChains;
                // Eased from one bone to the next, so that the cloth turns smoothly at each chain and each link as
                // they swing, where a straight share between them bent it there as at the corner of a panel.
                const float across = Ease(place - std::floor(place));
                const float along = std::min(v / 0.45f, static_cast<float>(SkirtLinks - 1) + 0.999f);
                const int link = std::min(static_cast<int>(along), SkirtLinks - 1);
                const int next = std::min(link + 1, SkirtLinks - 1);
                const float t = Ease(along - static_cast<float>(link));
                const auto bone = [&](int chain, int at) {
                    return skirtBoneBase + chains[static_cast<size_t>(chain)][static_cast<size_t>(at)];
                };
                Influence influence = Influence::Of(bone(first, link));
                influence = influence.With(bone(first, next), next == link ? 0 : t * (1 - across));
                influence = influence.With(bone(second, link), across * (next == link ? 1 : 1 - t));
                influence = influence.With(bone(second, next), next == link ? 0 : across * t);
                // Folds: the hem waves a little.
                glm::vec3 position = SkirtPoint(angle, v);
                const float fold = 1 + folds * 0.05f * v * std::sin(angle * 16);
                position.x *= fold;
                position.z *= fold;
                return SurfacePoint{position, {u, v}, influence};
            };
        };
        mesh.AddGrid(Bottom, 96, 14, true, surface(1));
        // Lit as though it hung without folds, and a little as its folds turn: each stage light's edge between lit
        // and shaded then runs round the skirt in one soft line, where across the folds it broke into diamonds.
        mesh.SoftenLastGrid(0.25f, surface(0));
        mesh.DeformLastGrid("slender", [](const glm::vec3& position, glm::vec2 grid) {
            return position * glm::vec3(1 - 0.05f * (1 - grid.y), 1, 1 - 0.05f * (1 - grid.y));
        });
        // A layer of petticoat under it, so that nothing is seen through from below.
        mesh.AddGrid(Legwear, 48, 4, true, [&](float u, float v) {
            glm::vec3 position = SkirtPoint(-2 * Pi * u, 0.2f + 0.75f * v) * glm::vec3(0.88f, 1, 0.88f);
            position.y += 0.01f;
            return SurfacePoint{position, {u, v}, Influence::Of(BoneNode("Hips"))};
        });
    }

    void AddTrim()
    {
        // A bow at the collar.
        const int chest = BoneNode("Chest");
        for (const float side : {1.0f, -1.0f}) {
            std::vector<Ring> loop;
            constexpr int Steps = 6;
            for (int step = 0; step <= Steps; ++step) {
                const float t = static_cast<float>(step) / Steps;
                const float size = 0.022f * std::sqrt(std::max(0.0f, std::sin(Pi * t)));
                loop.push_back({{side * (0.004f + 0.045f * t), 1.17f - 0.01f * t, 0.083f},
                                {0, 1, 0},
                                {0, 0, 1},
                                size * (0.6f + 0.6f * t),
                                0.006f,
                                Influence::Of(chest),
                                t});
            }
            AddTube(mesh, Accent, loop, 10);
        }
        std::vector<Ring> knot{
            {{0, 1.17f, 0.085f}, {1, 0, 0}, {0, 1, 0}, 0, 0, Influence::Of(chest), 0},
            {{0, 1.17f, 0.088f}, {1, 0, 0}, {0, 1, 0}, 0.011f, 0.011f, Influence::Of(chest), 0.5f},
            {{0, 1.17f, 0.094f}, {1, 0, 0}, {0, 1, 0}, 0.0f, 0.0f, Influence::Of(chest), 1},
        };
        AddTube(mesh, Accent, knot, 10);
        // A band at the waist.
        if (cut.hem > 0) {
            std::vector<Ring> band;
            for (const float y : {0.89f, 0.905f, 0.925f, 0.94f}) {
                const float out = y > 0.9f && y < 0.93f ? 0.006f : 0.0f;
                band.push_back({{0, y, -0.006f}, {1, 0, 0}, {0, 0, 1}, 0.112f + out, 0.086f + out, TrunkAt(y), y});
            }
            AddTube(mesh, Accent, band, 28);
        }
    }

public:
    /// The chain bones of the skirt, in the order the mesh's weights count them from `skirtBoneBase`.
    std::vector<Bone> skirtBones;
    int skirtBoneBase = 0;

private:
    const Recipe& recipe;
    const Cut& cut;
    const std::map<std::string, int, std::less<>>& bones;
    Mesh mesh;
};

constexpr std::array DefaultCloth{"#FFEBDF", "#F4F1FA", "#39497E", "#FFF8FB", "#3A2458", "#F2C14E"};

std::string ClothColour(const Recipe& recipe, int cloth)
{
    return recipe.Text(ClothNames[static_cast<size_t>(cloth)], DefaultCloth[static_cast<size_t>(cloth)]);
}

/// The side of a cloth away from the light.
std::string ShadeOf(const std::string& colour, int cloth)
{
    return Mix(colour, cloth == Skin ? "#C98478" : "#3A2458", cloth == Skin ? 0.3f : 0.28f);
}

GltfScene::Material ClothMaterial(const Recipe& recipe, Cloth cloth)
{
    const std::string colour = ClothColour(recipe, cloth);
    GltfScene::Material material{.name = ClothNames[static_cast<size_t>(cloth)], .colour = Colour(colour)};
    material.roughness = cloth == Skin ? 0.7f : 0.85f;
    material.doubleSided = cloth == Bottom || cloth == Legwear;
    const glm::vec4 shade = Colour(ShadeOf(colour, cloth));
    material.extras = JsonValue::Object{
        {"shader", "Stage/Body"},
        {"properties", ShadeProperty(shade)},
    };
    return material;
}

JsonValue Volume(std::string_view kind, float radius, float height, glm::vec3 centre)
{
    return JsonValue::Object{
        {std::string(kind), JsonValue::Object{{"radius", radius},
                                              {"height", height},
                                              {"center", JsonValue::Array{centre.x, centre.y, centre.z}}}}};
}

/// What the springs of hair and skirt bump into, and where the hands find their rest at the waist.
void AddBodyVolumes(GltfScene& scene, const std::map<std::string, int, std::less<>>& bones)
{
    struct Collider {
        const char* bone;
        float radius, height;
        glm::vec3 centre;
    };
    // The head's ball is no wider than the head: the locks that lie along her cheeks would start inside a larger one,
    // which throws them out from her face.
    for (const Collider collider :
         {Collider{"Head", 0.094f, 0, {0, 0.112f, 0.008f}}, Collider{"Neck", 0.045f, 0.08f, {0, 0.03f, 0}},
          Collider{"Chest", 0.11f, 0.1f, {0, 0.06f, 0.01f}}, Collider{"UpperLeg_L", 0.07f, 0.3f, {0, -0.18f, 0}},
          Collider{"UpperLeg_R", 0.07f, 0.3f, {0, -0.18f, 0}}, Collider{"LowerLeg_L", 0.05f, 0.3f, {0, -0.18f, 0}},
          Collider{"LowerLeg_R", 0.05f, 0.3f, {0, -0.18f, 0}}}) {
        scene.AddNode({.name = fmt::format("SpringCollider_{}", collider.bone),
                       .parent = bones.at(collider.bone),
                       .extras = Volume("springCollider", collider.radius, collider.height, collider.centre)});
    }
    for (const float side : {1.0f, -1.0f}) {
        const std::string s = side > 0 ? "_L" : "_R";
        const glm::vec3 rest{side * 0.14f, 0.06f, 0.03f};
        scene.AddNode({.name = "IkGoal" + s, .parent = bones.at("Hips"), .translation = rest});
        scene.AddNode({.name = "IkArea" + s,
                       .parent = bones.at("Hips"),
                       .translation = rest,
                       .extras = Volume("trigger", 0.09f, 0, glm::vec3(0))});
        scene.Nodes()[static_cast<size_t>(bones.at("Hand" + s))].extras = Volume("trigger", 0.04f, 0, glm::vec3(0));
    }
}

} // namespace

std::string MakeCostume(const std::string& text)
{
    const Recipe recipe(text);
    GltfScene scene;
    const Cut& cut = FindCut(recipe.Text("cut"));
    const int root =
        scene.AddNode({.name = "Costume", .extras = JsonValue::Object{{"costumeBoneType", std::string(cut.boneType)}}});
    std::map<std::string, int, std::less<>> bones = AddBones(scene, SharedSkeleton(), root);
    // What a hand holds stands up out of the fist, which at rest points it forward.
    for (const char* hand : {"Attach_Hand_L", "Attach_Hand_R"})
        scene.Nodes()[static_cast<size_t>(bones.at(hand))].rotation =
            glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));

    CostumeBuilder builder(recipe, bones);
    // The skirt's bones are only known once it is laid out; the builder counts them after the skeleton's.
    std::vector<int> joints;
    for (const Bone& bone : SharedSkeleton())
        joints.push_back(bones.at(bone.name));
    builder.skirtBoneBase = static_cast<int>(scene.Nodes().size());
    Mesh body = builder.Build();
    const auto skirt = AddBones(scene, builder.skirtBones, bones.at("Hips"), BonePosition("Hips"));
    for (const Bone& bone : builder.skirtBones)
        joints.push_back(skirt.at(bone.name));

    for (const Bone& bone : builder.skirtBones) {
        if (bone.parent == "Hips")
            scene.Nodes()[static_cast<size_t>(skirt.at(bone.name))].extras = SpringChain(0.4f, 0.2f, 0.3f, 0.02f);
    }
    AddBodyVolumes(scene, bones);

    for (int cloth = 0; cloth < ClothCount; ++cloth)
        scene.AddMaterial(ClothMaterial(recipe, static_cast<Cloth>(cloth)));
    scene.AddNode({.name = "Body", .parent = root, .mesh = scene.AddMesh("Body", std::move(body)), .joints = joints});

    // The costume's root plays every dance and motion of the shared skeleton.
    std::vector<DanceSong> songs;
    for (const std::string& song : Split(recipe.Text("dances", ""), ',', SplitOptions::RemoveEmptyEntries))
        songs.push_back(DanceSong::Parse(song));
    for (GltfScene::Animation& clip : Choreograph(songs, bones))
        scene.AddAnimation(std::move(clip));
    return scene.WriteBinary();
}

namespace {

/// The outfits of her portraits, each cloth as their drawing paints it from her row: her `colour`, her `skirt`, her
/// hair's `shadow`. Empty: the costume's default.
struct Outfit {
    std::string_view name;
    std::array<std::string_view, ClothCount> cloth;
};

constexpr std::array Outfits{
    // A pale cardigan over a white blouse, a bow of her colour, seams and shoes of it deep in plum.
    Outfit{"cardigan",
           {"", "{lighten(colour, 0.68)}", "{skirt}", "#FFF8FB", "{mix(colour, #3A2458, 0.68)}", "{colour}"}},
    // A pinafore of the skirt's cloth, belted in her colour.
    Outfit{"pinafore", {"", "{skirt}", "{skirt}", "#FFF8FB", "{mix(colour, #3A2458, 0.68)}", "{colour}"}},
    // A parka of her colour with pale cuffs.
    Outfit{"parka", {"", "{colour}", "{skirt}", "#FFF8FB", "{mix(colour, #3A2458, 0.68)}", "{lighten(colour, 0.55)}"}},
    // White and gold about a bodice and a satin skirt of her colour.
    Outfit{"daybreak", {"", "{colour}", "{lighten(colour, 0.2)}", "#FFF8FB", "#FFCE52", "#FFDC6B"}},
    // An indigo coat over satin that deepens towards her hair's shadow, belted in her colour.
    Outfit{"nocturne", {"", "#453C86", "{mix(colour, shadow, 0.2)}", "{lighten(colour, 0.68)}", "#1E1740", "{colour}"}},
    // Petals of her colour that lighten towards their tips, and a pink sash.
    Outfit{"bloom", {"", "{lighten(colour, 0.25)}", "{lighten(colour, 0.31)}", "#FFF8FB", "{colour}", "#FF9CC2"}},
};

/// On stage she wears her unit's dress, as her portraits do.
constexpr std::string_view StageOutfit = "{pick(unit, 'daybreak', 'nocturne', 'bloom')}";

/// The colour of a cloth: the recipe's own, else as the portraits' `outfit` that it names paints it, else the default.
std::string CostumeColour(const Recipe& recipe, int cloth)
{
    if (recipe.Has(ClothNames[static_cast<size_t>(cloth)]) || !recipe.Has("outfit"))
        return ClothColour(recipe, cloth);
    const Scope member{.variables = recipe.Values()};
    const std::string& outfit = recipe.Text("outfit");
    const std::string name = outfit == "stage" ? Expression::Substitute(StageOutfit, member) : outfit;
    const std::string_view paint = FindByName(Outfits, name, "outfit").cloth[static_cast<size_t>(cloth)];
    return paint.empty() ? ClothColour(recipe, cloth) : Expression::Substitute(paint, member);
}

} // namespace

std::string MakeMaterials(const std::string& text)
{
    const Recipe recipe(text);
    std::string xml = "<costumeMaterialSetting>\n";
    for (int cloth = 0; cloth < ClothCount; ++cloth) {
        const std::string colour = CostumeColour(recipe, cloth);
        xml += fmt::format(R"(  <costumeMaterials name="{}" shader="Stage/Body"{}>
    <colors name="_Color" value="{}"/>
    <colors name="_ShadeColor" value="{}"/>
  </costumeMaterials>
)",
                           ClothNames[static_cast<size_t>(cloth)],
                           cloth == Bottom || cloth == Legwear ? R"( cull="Off")" : "", colour, ShadeOf(colour, cloth));
    }
    return xml + "</costumeMaterialSetting>\n";
}

} // namespace Orvel::Figures
