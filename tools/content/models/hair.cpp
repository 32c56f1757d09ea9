/*
 * Turns a text recipe into a binary glTF of a head of hair: one skinned mesh, three materials and
 * chains of bones that let the longer strands swing. `MakeHair` reads the recipe and lays down the
 * materials, then a builder fills a single mesh part by part while adding bones to the same scene.
 * A lock is described by a path over `t`, 0 at its root and 1 at its tip, and where it swings the
 * same path places both its bones and its surface, so the two agree. The joint list grows during
 * the build, so the mesh's node is added after it.
 */
#include "tools/content/content_error.h"
#include "tools/content/drawings/drawing.h"
#include "tools/content/models/figure_parts.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

namespace Orvel::Figures {
namespace {

// Bones in one chain, at `t` of 0, 1/3, 2/3 and 1. `Chain::At` blends two neighbouring bones, so
// this must stay at 2 or more.
constexpr int ChainLinks = 4;

// These values go into the mesh as material numbers. `MakeHair` adds its materials in this same
// order, and the two must be changed together.
enum HairMaterial { HairPaint, AccentPaint, TrinketPaint };

/// What `members.rows` says of her hair.
struct HairLook {
    // `style` is looked up in `BackStyles`. `fringe` and `sides` are merely compared with the
    // words the builder knows, and another word gives the plain shape.
    std::string style, fringe, sides;
    // Ties up the longest styles and adds the bow above the ear.
    bool stage = false;
    // A name from `Trinkets`, or empty for none.
    std::string trinket;
};

/// What each member wears in her hair, as her portrait shows it: its kind, its colour, and where it is in the
/// portrait's drawing (x to her left, y down from the crown, her chin at 524).
struct Trinket {
    std::string_view name;
    // Picks the branch in `AddTrinket` that shapes it; several names may share a kind, as daisy,
    // lilac and clover share the flower.
    std::string_view kind;
    std::string_view colour;
    float x = 0, y = 0;
};

// A negative x lies to her right. The beret and the glasses are placed from the head itself, so
// their positions here do not move them. A new kind needs its own branch in `AddTrinket`.
constexpr std::array Trinkets{
    Trinket{"pins", "pins", "#FFFFFF", 136, 258},      Trinket{"daisy", "flower", "#FFF3A8", -150, 172},
    Trinket{"ribbons", "bows", "#FFF4F8", 156, 164},   Trinket{"star", "star", "#FF8A3C", -122, 246},
    Trinket{"crossed", "pins", "#C9CBFF", 140, 258},   Trinket{"lilac", "flower", "#F6E8FF", 148, 250},
    Trinket{"moon", "moon", "#FFDC6B", 130, 246},      Trinket{"bow", "bow", "#43386B", 84, 100},
    Trinket{"glasses", "glasses", "#B0566A", 74, 372}, Trinket{"beads", "beads", "#FFE9C4", -134, 270},
    Trinket{"clover", "flower", "#F2FFE0", 122, 252},  Trinket{"beret", "beret", "#4F62B8", 40, 110},
};

/// The portrait's drawing is this many metres to a unit at the head.
constexpr float PortraitScale = 0.000554f;

/// How long the hair falls at the back of each style, as a height in the head's space, and how it lies.
struct BackStyle {
    std::string_view name;
    // Metres above the chin, negative below it: -0.44 ends 44 cm under the chin. For a tied style
    // this is the hair left on the head; the tail's own end is given in `AddTails`.
    float end;
    // At least 2, since `AddBack` spreads the strands by dividing by one less than this.
    int strands;
    // How far the strand sways sideways, in metres; 0 hangs straight.
    float wave;
    /// How far the ends stand out from the head.
    float flare;
};

// The ends are also tested against limits. Below 0 the strands get bones and swing, as for layered
// at -0.2, while a bob at 0.02 stays fixed to the head. Below -0.3, which is straight, sleek and
// wavy, the hair is tied up on stage. Moving an end across a limit changes more than its length.
constexpr std::array BackStyles{
    BackStyle{"straight", -0.44f, 9, 0, 0.02f},    BackStyle{"sleek", -0.34f, 9, 0, 0.0f},
    BackStyle{"wavy", -0.4f, 9, 0.012f, 0.04f},    BackStyle{"layered", -0.2f, 9, 0.004f, 0.03f},
    BackStyle{"bob", 0.02f, 9, 0, 0.035f},         BackStyle{"pixie", 0.07f, 9, 0, 0.01f},
    BackStyle{"ponytail", 0.05f, 7, 0, 0.0f},      BackStyle{"sidetail", -0.04f, 9, 0, 0.01f},
    BackStyle{"twintail", 0.03f, 7, 0, 0.0f},      BackStyle{"braid", 0.05f, 7, 0, 0.0f},
    BackStyle{"halfup", -0.24f, 9, 0.006f, 0.02f}, BackStyle{"buns", 0.04f, 7, 0, 0.0f},
};

const BackStyle& FindBack(std::string_view style)
{
    return FindByName(BackStyles, style, "hair style");
}

/// The skull under the hair, a little larger than the head.
glm::vec3 Scalp(float around, float latitude, float lift = 0)
{
    // `around` is 0 at the face (+z) and grows towards her left (+x), with Pi at the back.
    // `latitude` is 0 at the widest level and Pi / 2 at the crown.
    const glm::vec3 point{std::cos(latitude) * std::sin(around), std::sin(latitude),
                          std::cos(latitude) * std::cos(around)};
    // `lift` is added to the three radii in metres, after the scaling, so it does not grow with
    // the head.
    return HeadCentre + glm::vec3(0, 0.006f, -0.004f) + point * (HeadSize * glm::vec3(1.1f, 1.1f, 1.1f) + lift);
}

/// Where the scalp meets the neck at the back.
constexpr float NapeLatitude = -0.75f;

/// The latitude of the scalp at a height.
float ScalpLatitude(float height)
{
    // The inverse of the height that `Scalp` gives without lift: the height over the widest level,
    // divided by the upright radius, is the sine of the latitude. The clamp keeps heights beyond
    // the crown or the base from making `asin` return NaN.
    return std::asin(std::clamp((height - Scalp(0, 0).y) / (Scalp(0, Pi / 2).y - Scalp(0, 0).y), -1.0f, 1.0f));
}

// Builds the hair once for one look. It adds bones to a scene it does not own, which must outlive
// it, and gathers the surface in its own mesh until `Build` hands that over.
class HairBuilder {
public:
    HairBuilder(GltfScene& scene, HairLook look, int root) : scene(scene), look(std::move(look))
    {
        // The root has no translation of its own, so points in the head's space can serve directly
        // as positions under it. `AddChain` counts on this for its first bone.
        hairRoot = scene.AddNode({.name = "Hair_Root", .parent = root});
        joints.push_back(hairRoot);
    }

    // Call it once, as the mesh is moved out at the end. `joints` stays behind for the caller and
    // is complete when this returns.
    Mesh Build()
    {
        AddCap();
        AddFringe();
        AddSides();
        AddBack();
        AddTails();
        if (look.stage)
            AddOrnament();
        // An empty name is no entry of the table, so it must not reach the lookup. A trinket and
        // the stage bow can be worn together.
        if (!look.trinket.empty())
            AddTrinket(FindByName(Trinkets, look.trinket, "trinket"));
        return std::move(mesh);
    }

    // Node indices of the bones that may move the mesh, the root first and then the chains in the
    // order they were made. A bone that a surface point refers to has to be listed here.
    std::vector<int> joints;

private:
    void AddCap()
    {
        mesh.AddGrid(HairPaint, 36, 14, true, [&](float u, float v) {
            // Shifted by half a turn so that `u` of 0.5 is the face and the seam, where 0 meets 1,
            // falls at the back.
            const float around = 2 * Pi * (u - 0.5f);
            // 1 at the face and 0 at the back, with the power keeping the rise near the face. The
            // hairline is then at 0.42 in front and -0.8 behind; at the side, 0.5 to the power 1.5
            // is 0.354, which gives about -0.37.
            const float front = std::pow((1 + std::cos(around)) / 2, 1.5f);
            const float hairline = -0.8f + (0.42f + 0.8f) * front;
            // Columns start at their own hairline and meet at the crown when `v` is 1.
            const float latitude = hairline + (Pi / 2 - hairline) * v;
            // The cap uses the top 0.32 of the picture, crown uppermost. The sheen at 0.17
            // therefore lands a little under halfway up from the hairline, at `v` of about 0.47.
            return SurfacePoint{Scalp(around, latitude), {0.5f, 0.32f * (1 - v)}, Influence::Of(hairRoot)};
        });
        // Acts on the grid just added, so it has to come before the next `AddGrid`.
        mesh.FaceLastGrid({0, 1, 0});
        // Underneath, so that no face shows through the back of the head from below.
        mesh.AddGrid(HairPaint, 16, 3, false, [&](float u, float v) {
            // From 108 to 252 degrees, the same stretch of the back that `AddBack` covers with
            // strands.
            const float around = Pi * (0.6f + 0.8f * u);
            // Drawn in by 4 mm and narrowed by 3 % to sit inside the cap, and coloured from near
            // the dark end of the picture.
            return SurfacePoint{Scalp(around, -0.8f + 0.4f * v, -0.004f) * glm::vec3(0.97f, 1, 0.97f),
                                {0.5f, 0.9f},
                                Influence::Of(hairRoot)};
        });
    }

    /// A chain of bones down a strand, with the mesh's influence at a point `t` of the way.
    struct Chain {
        // Node indices from root to tip. A chain left at its zeros stands for a strand without
        // bones, and `At` must not be asked of it.
        std::array<int, ChainLinks> bones{};
        Influence At(float t) const
        {
            // With four bones, `t` of 0.5 gives 1.5: halfway between the second and the third. At
            // `t` of 1 the link is held at 2 and the fraction becomes 1, so the tip follows the
            // last bone and the index stays in range.
            const float along = std::clamp(t, 0.0f, 1.0f) * (ChainLinks - 1);
            const int link = std::min(static_cast<int>(along), ChainLinks - 2);
            return Influence::Between(bones[static_cast<size_t>(link)], bones[static_cast<size_t>(link + 1)],
                                      along - static_cast<float>(link));
        }
    };

    /// Bones at even steps down a path, the first hung from the hair's root.
    Chain AddChain(const std::string& name, const std::function<glm::vec3(float)>& path)
    {
        Chain chain;
        glm::vec3 above(0);
        int parent = hairRoot;
        for (int link = 0; link < ChainLinks; ++link) {
            const glm::vec3 at = path(static_cast<float>(link) / (ChainLinks - 1));
            // A node's translation is relative to its parent, so the previous bone's position is
            // taken off. This suffices because the bones are made without rotation or scale.
            parent = scene.AddNode(
                {.name = fmt::format("Hair_{}_{}", name, link + 1), .parent = parent, .translation = at - above});
            chain.bones[static_cast<size_t>(link)] = parent;
            // The spring settings go on the first bone alone, through the extras that the importer
            // turns into components. The node is looked up by index, as the vector may have moved
            // while growing.
            if (link == 0)
                scene.Nodes()[static_cast<size_t>(parent)].extras = SpringChain(0.3f, 0.12f, 0.4f, 0.014f);
            joints.push_back(parent);
            above = at;
        }
        return chain;
    }

    /// A flat strand down a path, `width` across and `thick` through, facing away from `inside`.
    void AddStrand(const std::function<glm::vec3(float)>& path, const std::function<float(float)>& width, float thick,
                   glm::vec3 inside, const std::function<Influence(float)>& influence, int steps = 10,
                   bool blunt = false)
    {
        std::vector<Ring> rings;
        for (int step = 0; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            const glm::vec3 at = path(t);
            // The direction is measured between points 0.02 of the way to either side, and from
            // one side at the ends. The path must keep moving there: two equal points would
            // normalise to NaN.
            const glm::vec3 along = glm::normalize(path(std::min(1.0f, t + 0.02f)) - path(std::max(0.0f, t - 0.02f)));
            // The way out from `inside`, less its part along the strand, so that the ring stands
            // square to the path.
            glm::vec3 out = at - inside;
            out -= along * glm::dot(out, along);
            // Where a strand runs straight out from `inside`, as a tail does below its tie, the way out turns over
            // from one ring to the next; the tube would twist shut there. Each ring keeps the facing of the last.
            if (!rings.empty() && glm::dot(out, rings.back().up) < 0)
                out = -out;
            // A way out too short to normalise takes the facing of the ring before. The first ring
            // has none to take, so `inside` must not lie in line with the strand's start.
            out = rings.empty() || glm::length(out) > 1e-6f ? glm::normalize(out) : rings.back().up;
            const glm::vec3 side = glm::normalize(glm::cross(along, out));
            const float w = width(t);
            // `w` is a radius, so the strand spans twice the width it is given. The thickness
            // shrinks with it, to keep a narrow tip from being deeper than a strand: 0.0015 across
            // allows 0.0019 through. The picture is read from 0.28, just past the sheen, to 0.98
            // at the tip.
            rings.push_back({at, side, out, w, std::min(thick, w * 0.6f + 0.001f), influence(t), 0.28f + 0.7f * t});
        }
        // One more ring in the same place, shrunk to a point, closes the tube with a flat end.
        if (blunt) {
            Ring end = rings.back();
            end.sideRadius = 0;
            end.upRadius = 0;
            rings.push_back(end);
        }
        AddTube(mesh, HairPaint, rings, 6);
    }

    void AddFringe()
    {
        // A sheet under the locks, so that the forehead shows only at their tips.
        const float sheetEnd = look.fringe == "parted" ? 0.2f : 0.168f;
        // From latitude 1 down to the sheet's end, 6 mm off the head and about 63 degrees to
        // either side.
        mesh.AddGrid(HairPaint, 24, 6, false, [&](float u, float v) {
            const float around = (u - 0.5f) * 2.2f;
            // Lifts the edge by 3 cm in the middle, fading quickly: 0.25 radians to the side about
            // 1.1 cm is left.
            const float parting = look.fringe == "parted" ? 0.03f * std::exp(-std::pow(around / 0.25f, 2.0f)) : 0;
            // Turns a height into a latitude on the head; the clamp keeps `asin` within its range
            // for a head of another size.
            const float end = std::asin(std::clamp((sheetEnd + parting - HeadCentre.y) / HeadSize.y, -0.9f, 0.9f));
            const float latitude = 1.0f + (end - 1.0f) * v;
            const glm::vec3 at = HeadPoint(around, latitude);
            return SurfacePoint{
                at + glm::normalize(at - HeadCentre) * 0.006f, {0.5f, 0.3f + 0.2f * v}, Influence::Of(hairRoot)};
        });
        mesh.FaceLastGrid({0, 0.3f, 1});
        constexpr int Locks = 11;
        const bool parted = look.fringe == "parted";
        const bool blunt = look.fringe == "blunt";
        for (int lock = 0; lock < Locks; ++lock) {
            // From -1 at her right to 1 at her left; lock 5 is the middle, at 0.
            const float across = static_cast<float>(lock) / (Locks - 1) * 2 - 1;
            float around = across * 0.95f;
            // Swept locks lean the same way, towards her left. Parted ones lean away from the
            // middle, the outermost by 0.32 radians and the middle one not at all.
            float shift = look.fringe == "swept" ? 0.28f : parted ? across * 0.32f : 0;
            // A blunt fringe ends at one height. Otherwise the sine makes the tips uneven by up to
            // 14 mm, the same way on each run, and a parting lifts the middle: lock 5 ends at
            // 0.148 - 0.0123 + 0.025, about 0.161.
            const float tip = blunt ? 0.152f
                                    : 0.148f - 0.014f * std::abs(std::sin(static_cast<float>(lock) * 2.1f)) +
                                          (parted ? 0.025f * (1 - std::abs(across)) : 0);
            const float tipLatitude = std::asin(std::clamp((tip - HeadCentre.y) / HeadSize.y, -0.9f, 0.9f));
            // The lean grows with the square of `t`, so a lock leaves the scalp straight and bends
            // towards its tip, while it sinks from 12 mm off the head to 5 mm.
            const auto path = [=](float t) {
                const float latitude = 0.95f + (tipLatitude - 0.95f) * t;
                const float turn = around + shift * t * t;
                return HeadPoint(turn, latitude) +
                       glm::normalize(HeadPoint(turn, latitude) - HeadCentre) * (0.012f - 0.007f * t);
            };
            const float width = 0.03f * (1 - 0.2f * std::abs(across));
            // The fringe follows the root bone throughout and does not swing. A blunt lock keeps
            // 85 % of its width to the end, another narrows to 1.5 mm.
            AddStrand(
                path,
                [=](float t) { return blunt ? width * (1 - 0.15f * t) : width * (1 - std::pow(t, 1.6f)) + 0.0015f; },
                0.005f, HeadCentre, [&](float) { return Influence::Of(hairRoot); }, 8, blunt);
        }
    }

    void AddSides()
    {
        // Heights from the chin, as for the back. A word other than these two ends at 0.02;
        // "blunt" is among them and differs by its flat tip.
        const float end = look.sides == "long" ? -0.16f : look.sides == "curl" ? -0.06f : 0.02f;
        for (const float side : {1.0f, -1.0f}) {
            const float around = side * 1.42f;
            const glm::vec3 top = HeadPoint(around, 0.45f) + glm::vec3(side * 0.012f, 0, 0.004f);
            const glm::vec3 cheek = HeadPoint(around - side * 0.2f, -0.35f) + glm::vec3(side * 0.018f, 0, 0.01f);
            const float curl = look.sides == "curl" ? 1.0f : 0.0f;
            // The first half runs from above the ear to the cheek, the second drops to `end`.
            const auto path = [=](float t) {
                glm::vec3 at =
                    t < 0.5f ? top + (cheek - top) * (t * 2)
                             : cheek + glm::vec3(side * 0.01f, (end - cheek.y) * (t * 2 - 1), 0.01f * (t * 2 - 1));
                // Turns the last 30 % outwards, by 25 mm at the tip.
                at.x += side * curl * 0.025f * Smooth(0.7f, 1.0f, t);
                return at;
            };
            const Chain chain = AddChain(side > 0 ? "SideL" : "SideR", path);
            // The root bone holds the top fully and lets go by 0.35 of the way, so the strand
            // stays on the head while its lower part swings.
            AddStrand(
                path, [=](float t) { return 0.014f * (1 - 0.75f * std::pow(t, 2.0f)) + 0.002f; }, 0.006f,
                HeadCentre + glm::vec3(0, -0.05f, 0),
                [=, this](float t) { return chain.At(t).With(hairRoot, 1 - Smooth(0.0f, 0.35f, t)); }, 12,
                look.sides == "blunt");
        }
    }

    void AddBack()
    {
        // A copy, because the stage may put another style in its place. `look.style` keeps the
        // recipe's word, which `AddTails` reads.
        BackStyle back = FindBack(look.style);
        // On stage the longest hair is tied up, off the collar of a gown.
        if (look.stage && back.end < -0.3f)
            back = FindBack("halfup");
        // Hair that ends above the nape lies on the head all the way; falling from the nape and back up to its end,
        // it would fold over against the head there.
        const bool lies = back.end > Scalp(Pi, NapeLatitude).y - 0.03f;
        // Strands fan over the back from her left to her right. Sines of the strand's number vary
        // the lengths by up to 3 cm, so the edge is uneven yet the same on each run.
        for (int strand = 0; strand < back.strands; ++strand) {
            const float across = static_cast<float>(strand) / static_cast<float>(back.strands - 1);
            const float around = Pi * (0.6f + 0.8f * across);
            const glm::vec3 start = Scalp(around, 0.1f, 0.004f);
            const glm::vec3 nape = Scalp(around, NapeLatitude, 0.006f) * glm::vec3(1.04f, 1, 1);
            const float end = back.end + 0.03f * std::sin(static_cast<float>(strand) * 1.7f);
            // Where the tip hangs when the hair falls free. Flare both widens the fan and pushes
            // it back: wavy, at 0.04, spreads 1.32 times as wide.
            const glm::vec3 fall{0.115f * std::sin(around) * (1 + back.flare * 8), end,
                                 -0.12f + 0.02f * (1 - std::abs(std::cos(around))) - back.flare};
            // Used for hair that lies on the head. It goes no lower than the nape and at least
            // down to latitude -0.2, however short the style.
            const float endLatitude = std::clamp(ScalpLatitude(end), NapeLatitude, -0.2f);
            const float flare = back.flare;
            const float wave = back.wave;
            const float phase = static_cast<float>(strand);
            const auto path = [=](float t) {
                glm::vec3 at;
                if (lies) {
                    // Down the scalp to its length, the tips standing out by the style's flare.
                    const float latitude = 0.1f + (endLatitude - 0.1f) * t;
                    at = Scalp(around, latitude, 0.004f + (0.002f + flare) * Smooth(0.5f, 1.0f, t)) *
                         glm::vec3(1 + 0.04f * t, 1, 1);
                } else {
                    // The first 30 % goes down the scalp to the nape and the rest eases to the
                    // hanging end. Both halves give the nape at 0.3, so the strand has no break.
                    at = t < 0.3f ? start + (nape - start) * (t / 0.3f)
                                  : nape + (fall - nape) * Smooth(0.0f, 1.0f, (t - 0.3f) / 0.7f);
                    // From 6 cm below the chin the hair is kept at least 10 cm behind the middle
                    // of the head, so that it does not swing forward through the neck.
                    if (t >= 0.3f && at.y < -0.06f && at.z > -0.1f)
                        at.z = -0.1f - 0.02f * (t - 0.3f);
                }
                // 14 radians make a little over two waves down the strand. The phase sets
                // neighbours a radian apart, so they do not wave in step.
                at.x += wave * std::sin(t * 14 + phase);
                return at;
            };
            // Decided by the style's own end and not by the strand's varied one, so that the
            // strands of a style either all swing or all keep still.
            const bool swings = back.end < 0.0f;
            const Chain chain = swings ? AddChain(fmt::format("Back{}", strand + 1), path) : Chain{};
            // Narrower towards the sides, where a strand is seen edge on beside the face.
            const float width =
                Pi * 0.8f * 0.125f / static_cast<float>(back.strands) * 1.5f * (0.7f + 0.3f * std::sin(Pi * across));
            AddStrand(
                path, [=](float t) { return width * (1 - 0.75f * std::pow(t, 3.0f)) + 0.002f; }, 0.01f,
                HeadCentre + glm::vec3(0, -0.1f, 0.02f),
                [=, this](float t) {
                    // Held by the root for longer than the side strands, because this one still
                    // lies against the scalp until the nape at 0.3. Without a chain the root takes
                    // the whole strand.
                    return swings ? chain.At(t).With(hairRoot, 1 - Smooth(0.15f, 0.4f, t)) : Influence::Of(hairRoot);
                },
                14);
        }
    }

    /// A lock gathered at `tie` that falls to `end`, with a bow or a band where it is tied.
    void AddTail(const std::string& name, glm::vec3 tie, glm::vec3 out, float end, float thick, bool braided)
    {
        // Swells 6 cm out from the tie by `t` of 0.4, then falls ever faster: halfway along, 0.6 *
        // 0.25 + 0.4 * 0.5 gives 35 % of the drop. The upward part of `out` adds to the height, so
        // a ponytail with an end of -0.3 stops at about -0.273.
        const auto path = [=](float t) {
            glm::vec3 at = tie + out * (0.06f * std::sin(Pi * 0.5f * std::min(1.0f, t * 2.5f)));
            at.y += (end - tie.y) * t * t * 0.6f + (end - tie.y) * 0.4f * t;
            at += out * 0.03f * t;
            return at;
        };
        const Chain chain = AddChain(name, path);
        // No share goes to the root here, since the first bone sits at the tie and the whole tail
        // swings from it.
        AddStrand(
            path,
            [=](float t) {
                // Pinched to 60 % at the tie, full by 0.15 of the way, then thinning to a fifth of
                // `thick` at the tip.
                const float taper = thick * (1.1f - 0.9f * std::pow(t, 1.5f)) * (0.6f + 0.4f * Smooth(0.0f, 0.15f, t));
                // The sine's absolute value makes about eight bulges down the braid, between 0.8
                // and 1.05 of the plain width.
                return braided ? taper * (0.8f + 0.25f * std::abs(std::sin(t * 26))) : taper;
            },
            thick * 0.9f, tie - out * 0.2f + glm::vec3(0, 0.3f, 0), [=](float t) { return chain.At(t); }, 20);
        // Covers the gathered start. It follows the root and not the tail, so the tie stays put
        // while the hair swings.
        AddBall(tie, 0.018f, AccentPaint, hairRoot);
    }

    // Adds what is tied up, by the recipe's own style. Loose styles get nothing, save for a knot
    // when the stage ties them.
    void AddTails()
    {
        if (look.style == "ponytail")
            AddTail("Tail", {0, 0.215f, -0.12f}, {0, 0.3f, -1}, -0.3f, 0.036f, false);
        if (look.style == "sidetail")
            AddTail("TailL", {0.1f, 0.18f, -0.06f}, glm::normalize(glm::vec3(1, 0.2f, -0.4f)), -0.24f, 0.032f, false);
        if (look.style == "twintail") {
            AddTail("TailL", {0.095f, 0.2f, -0.05f}, glm::normalize(glm::vec3(1, 0.3f, -0.3f)), -0.36f, 0.032f, false);
            AddTail("TailR", {-0.095f, 0.2f, -0.05f}, glm::normalize(glm::vec3(-1, 0.3f, -0.3f)), -0.36f, 0.032f,
                    false);
        }
        if (look.style == "braid")
            AddTail("Braid", {0, 0.06f, -0.115f}, {0, -0.2f, -1}, -0.34f, 0.028f, true);
        // The second test repeats the one in `AddBack` that swaps in "halfup", and must keep the
        // same limit, or the hair would be tied without its knot. On stage, sleek at -0.34 gets
        // one and layered at -0.2 does not.
        if (look.style == "halfup" || (look.stage && FindBack(look.style).end < -0.3f))
            AddBall({0, 0.17f, -0.12f}, 0.03f, HairPaint, hairRoot);
        if (look.style == "buns") {
            for (const float side : {1.0f, -1.0f})
                AddBall({side * 0.075f, 0.22f, -0.03f}, 0.046f, HairPaint, hairRoot);
        }
    }

    void AddOrnament()
    {
        // A bow of her colour above the left ear.
        const glm::vec3 at{0.085f, 0.2f, 0.02f};
        // One loop towards the front and one towards the back, both starting at the middle of the
        // bow.
        for (const float side : {1.0f, -1.0f}) {
            std::vector<Ring> loop;
            for (int step = 0; step <= 6; ++step) {
                const float t = static_cast<float>(step) / 6;
                // Zero at both ends, which closes the loop. The sine of a rounded Pi can fall just
                // below zero, and without the `max` its root would be NaN.
                const float size = 0.02f * std::sqrt(std::max(0.0f, std::sin(Pi * t)));
                loop.push_back({at + glm::vec3(0.01f, 0, 0) + glm::vec3(0, 0, side * 0.04f * t),
                                {0, 1, 0},
                                {1, 0, 0},
                                size * (0.6f + 0.6f * t),
                                0.006f,
                                Influence::Of(hairRoot),
                                t});
            }
            AddTube(mesh, AccentPaint, loop, 10);
        }
        AddBall(at + glm::vec3(0.012f, 0, 0), 0.012f, AccentPaint, hairRoot);
    }

    /// The place on her hair of a point of the portrait, a little out from it.
    static glm::vec3 OnHair(float x, float y, float lift)
    {
        // A y of 246 lies 278 units above the chin, which is 0.154 m.
        const float height = (524 - y) * PortraitScale;
        // The sine's inverse stays on the front half of the head, and the clamp stops about 72
        // degrees to either side.
        const float around = std::asin(std::clamp(x * PortraitScale / (HeadSize.x * 1.1f), -0.95f, 0.95f));
        const float latitude = std::asin(std::clamp((height - HeadCentre.y) / (HeadSize.y * 1.1f), -0.95f, 0.95f));
        return Scalp(around, latitude, lift);
    }

    void AddTrinket(const Trinket& trinket)
    {
        const glm::vec3 at = OnHair(trinket.x, trinket.y, 0.012f);
        // Away from the head at the trinket's place; flowers, stars and moons are laid out square
        // to it.
        const glm::vec3 out = glm::normalize(at - HeadCentre);
        if (trinket.kind == "flower" || trinket.kind == "star") {
            // Petals round a heart; a star has five points, flatter.
            const int petals = 5;
            const glm::vec3 side = glm::normalize(glm::cross(out, glm::vec3(0, 1, 0)));
            const glm::vec3 up = glm::cross(side, out);
            // Five balls 72 degrees apart. A star's are smaller and further out, and its heart has
            // its own colour where a flower's takes the accent.
            for (int petal = 0; petal < petals; ++petal) {
                const float angle = 2 * Pi * static_cast<float>(petal) / petals;
                const float reach = trinket.kind == "star" ? 0.014f : 0.01f;
                AddBall(at + (side * std::cos(angle) + up * std::sin(angle)) * reach,
                        trinket.kind == "star" ? 0.0055f : 0.0075f, TrinketPaint, hairRoot);
            }
            AddBall(at + out * 0.002f, trinket.kind == "star" ? 0.009f : 0.006f,
                    trinket.kind == "star" ? TrinketPaint : AccentPaint, hairRoot);
        } else if (trinket.kind == "bow" || trinket.kind == "bows") {
            // "bows" puts a second one at the mirrored x, "bow" has just the one.
            for (const float mirror : trinket.kind == "bows" ? std::vector<float>{1, -1} : std::vector<float>{1}) {
                const glm::vec3 place = OnHair(trinket.x * mirror, trinket.y, 0.014f);
                const glm::vec3 side =
                    glm::normalize(glm::cross(glm::normalize(place - HeadCentre), glm::vec3(0, 0, 1)));
                // The wings reach 16 mm from centres 17 mm out, and the ball between them covers
                // the gap.
                for (const float wing : {1.0f, -1.0f})
                    AddEllipsoid(place + side * wing * 0.017f, {0.016f, 0.011f, 0.006f}, side, TrinketPaint);
                AddBall(place, 0.007f, TrinketPaint, hairRoot);
            }
        } else if (trinket.kind == "pins") {
            // Two parallel pins, sloping down towards her left. The offset is in metres and is
            // divided back into drawing units: 0.01 is about 18 of them.
            for (const float offset : {-0.01f, 0.01f}) {
                const glm::vec3 from = OnHair(trinket.x - 30, trinket.y - 10 + offset / PortraitScale, 0.008f);
                const glm::vec3 to = OnHair(trinket.x + 30, trinket.y + 20 + offset / PortraitScale, 0.008f);
                AddRod(from, to, 0.0025f);
            }
        } else if (trinket.kind == "moon") {
            const glm::vec3 side = glm::normalize(glm::cross(out, glm::vec3(0, 1, 0)));
            const glm::vec3 up = glm::cross(side, out);
            // Seven balls along an arc from 36 to 144 degrees, 7.5 mm in the middle and 4.5 mm at
            // the horns, which makes a crescent.
            for (int step = 0; step < 7; ++step) {
                const float angle = Pi * (0.2f + 0.6f * static_cast<float>(step) / 6);
                AddBall(at + (side * std::cos(angle) + up * std::sin(angle) - up * 0.4f) * 0.016f,
                        0.0045f + 0.003f * std::sin(Pi * static_cast<float>(step) / 6), TrinketPaint, hairRoot);
            }
        } else if (trinket.kind == "beads") {
            AddBall(at, 0.006f, TrinketPaint, hairRoot);
            AddBall(OnHair(trinket.x - 14, trinket.y + 18, 0.01f), 0.005f, TrinketPaint, hairRoot);
        } else if (trinket.kind == "beret") {
            // A soft cap tipped to her left, with a stalk on top.
            const glm::vec3 crown = HeadCentre + glm::vec3(0.025f, HeadSize.y * 1.04f, -0.01f);
            AddEllipsoid(crown, {0.125f, 0.03f, 0.12f}, glm::normalize(glm::vec3(1, -0.25f, 0)), TrinketPaint);
            AddBall(crown + glm::vec3(0.01f, 0.032f, 0), 0.007f, TrinketPaint, hairRoot);
        } else if (trinket.kind == "glasses") {
            // Round rims before her eyes, and a bridge between them.
            for (const float side : {1.0f, -1.0f}) {
                const glm::vec3 centre =
                    HeadPoint(side * 0.42f, std::asin((0.09f - HeadCentre.y) / HeadSize.y)) + glm::vec3(0, 0, 0.014f);
                std::vector<Ring> rim;
                // The last ring falls on the first, after a full turn, and so closes the rim.
                for (int step = 0; step <= 24; ++step) {
                    const float angle = 2 * Pi * static_cast<float>(step) / 24;
                    rim.push_back({centre + glm::vec3(0.026f * std::cos(angle), 0.021f * std::sin(angle), 0),
                                   {0, 0, 1},
                                   {std::cos(angle), std::sin(angle), 0},
                                   0.0016f,
                                   0.0016f,
                                   Influence::Of(hairRoot),
                                   static_cast<float>(step) / 24});
                }
                AddTube(mesh, TrinketPaint, rim, 6);
            }
            AddRod(HeadPoint(0.17f, std::asin((0.095f - HeadCentre.y) / HeadSize.y)) + glm::vec3(0, 0, 0.016f),
                   HeadPoint(-0.17f, std::asin((0.095f - HeadCentre.y) / HeadSize.y)) + glm::vec3(0, 0, 0.016f),
                   0.0015f);
        } else {
            // Reached when the table holds a kind that has no branch above.
            ThrowUnknown("kind of trinket", trinket.kind);
        }
    }

    void AddRod(glm::vec3 from, glm::vec3 to, float radius)
    {
        const glm::vec3 along = glm::normalize(to - from);
        // The rod must have some length and must not run straight along z, or one of these would
        // normalise a zero vector.
        const glm::vec3 side = glm::normalize(glm::cross(along, glm::vec3(0, 0, 1)));
        const glm::vec3 up = glm::cross(side, along);
        std::vector<Ring> rings;
        // Both ends come twice, first or last with no radius, so that the rod is closed by flat
        // caps.
        for (const float t : {0.0f, 0.0f, 1.0f, 1.0f}) {
            const bool end = rings.empty() || rings.size() == 3;
            rings.push_back(
                {from + (to - from) * t, side, up, end ? 0 : radius, end ? 0 : radius, Influence::Of(hairRoot), t});
        }
        AddTube(mesh, TrinketPaint, rings, 8);
    }

    /// A ball stretched by `size`, its first axis along `side`.
    void AddEllipsoid(glm::vec3 centre, glm::vec3 size, glm::vec3 side, int material)
    {
        // A helper that is not parallel to `side`, since their cross product would vanish. `side`
        // must be of unit length; `size` holds half lengths along `side`, the height and the
        // depth.
        const glm::vec3 up = std::abs(side.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 depth = glm::normalize(glm::cross(side, up));
        const glm::vec3 height = glm::cross(depth, side);
        mesh.AddGrid(material, 12, 8, true, [&](float u, float v) {
            const float around = 2 * Pi * u, latitude = Pi * (v - 0.5f);
            const glm::vec3 at = centre + side * size.x * std::cos(latitude) * std::sin(around) +
                                 height * size.y * std::sin(latitude) +
                                 depth * size.z * std::cos(latitude) * std::cos(around);
            return SurfacePoint{at, {0.5f, 0.2f + 0.6f * v}, Influence::Of(hairRoot)};
        });
    }

    // `bone` is a node index and has to be among `joints`.
    void AddBall(glm::vec3 centre, float radius, int material, int bone)
    {
        mesh.AddGrid(material, 12, 8, true, [&](float u, float v) {
            const float around = 2 * Pi * u, latitude = Pi * (v - 0.5f);
            const glm::vec3 at = centre + radius * glm::vec3(std::cos(latitude) * std::sin(around), std::sin(latitude),
                                                             std::cos(latitude) * std::cos(around));
            return SurfacePoint{at, {0.5f, 0.2f + 0.6f * v}, Influence::Of(bone)};
        });
    }

    GltfScene& scene;
    HairLook look;
    // Node index of the bone that carries whatever does not swing.
    int hairRoot = 0;
    Mesh mesh;
};

/// Down the hair: darker at the roots, a sheen near the crown, and the shadow's colour at the tips.
std::string HairPicture(const std::string& hair, const std::string& shadow, const std::string& colour)
{
    // The colour changes from top to bottom alone, so the surfaces can use 0.5 across throughout.
    // The sheen is a narrow band about 0.17, back to the plain hair colour by 0.22, before the
    // strands begin to read at 0.28.
    return Rasterise(fmt::format(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="128">
  <defs><linearGradient id="h" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="{0}"/><stop offset="0.12" stop-color="{1}"/><stop offset="0.17" stop-color="{2}"/>
    <stop offset="0.22" stop-color="{1}"/><stop offset="0.6" stop-color="{1}"/><stop offset="1" stop-color="{3}"/>
  </linearGradient></defs><rect width="8" height="128" fill="url(#h)"/></svg>)svg",
                                 Mix(hair, shadow, 0.35f), hair, Mix(Mix(hair, colour, 0.4f), "#FFFFFF", 0.5f),
                                 Mix(hair, shadow, 0.5f)));
}

} // namespace

std::string MakeHair(const std::string& text)
{
    const Recipe recipe(text);
    const glm::vec4 shade = Colour(Mix(recipe.Text("hair"), recipe.Text("shadow"), 0.45f));
    GltfScene scene;
    const int picture =
        scene.AddPicture("hair", HairPicture(recipe.Text("hair"), recipe.Text("shadow"), recipe.Text("colour")));
    // First of three materials whose order must match `HairMaterial`. Both sides are drawn, as
    // sheets and thin strands may be seen from behind.
    scene.AddMaterial({.name = "hair",
                       .picture = picture,
                       .roughness = 0.55f,
                       .doubleSided = true,
                       .extras = JsonValue::Object{{"shader", "Stage/Body"}, {"properties", ShadeProperty(shade)}}});
    scene.AddMaterial({.name = "accent",
                       .colour = Colour(recipe.Text("colour")),
                       .roughness = 0.6f,
                       .extras = JsonValue::Object{{"shader", "Stage/Body"}}});
    const std::string trinket = recipe.Text("trinket", "");
    // Added even without a trinket, in white, so that the number of materials and their order do
    // not depend on the recipe.
    scene.AddMaterial({.name = "trinket",
                       .colour = Colour(trinket.empty() ? std::string("#FFFFFF")
                                                        : std::string(FindByName(Trinkets, trinket, "trinket").colour)),
                       .roughness = 0.5f,
                       .extras = JsonValue::Object{{"shader", "Stage/Body"}}});
    const int root = scene.AddNode({.name = "Hair"});
    // "stage" counts by being present; its value is not read here.
    HairBuilder builder(
        scene, {recipe.Text("style"), recipe.Text("fringe"), recipe.Text("sides"), recipe.Has("stage"), trinket}, root);
    // Has to come before the node below, which copies `builder.joints`: until the build has run,
    // that list holds the root alone.
    Mesh mesh = builder.Build();
    scene.AddNode({.name = "geoHair",
                   .parent = root,
                   .mesh = scene.AddMesh("geoHair", std::move(mesh)),
                   .joints = builder.joints});
    return scene.WriteBinary();
}

} // namespace Orvel::Figures
