/*
 * Builds a hand-held or worn accessory from a text recipe and returns it as a binary glTF scene.
 * The recipe's shape decides which tubes and grids go into a single mesh, which then hangs from
 * one root node. The recipe may set both colours, and each has a default.
 */
#include "tools/content/content_error.h"
#include "tools/content/models/figure_parts.h"

#include <cmath>
#include <numbers>

namespace Orvel::Figures {
namespace {

/// A round tube along y between two heights, its radius given along the way.
void AddRod(Mesh& mesh, int material, glm::vec3 base, float length, const std::function<float(float)>& radius,
            int steps = 8)
{
    std::vector<Ring> rings;
    for (int step = 0; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        // A radius of zero at both ends closes the tube to a point, so `radius` is asked only for
        // heights strictly between them.
        const float r = step == 0 || step == steps ? 0 : radius(t);
        rings.push_back({base + glm::vec3(0, length * t, 0), {1, 0, 0}, {0, 0, 1}, r, r, Influence::Of(0), t});
    }
    AddTube(mesh, material, rings, 14);
}

} // namespace

std::string MakeAccessory(const std::string& text)
{
    const Recipe recipe(text);
    const std::string& shape = recipe.Text("shape");
    GltfScene scene;
    // The mesh calls below refer to materials by the order they are added in: 0 is the body and 1
    // the glow.
    scene.AddMaterial({.name = "body", .colour = Colour(recipe.Text("colour", "#3A3550")), .roughness = 0.4f});
    scene.AddMaterial({.name = "glow",
                       .colour = Colour(recipe.Text("glow", "#FFFFFF")),
                       .glow = glm::vec3(Colour(recipe.Text("glow", "#FFFFFF"))),
                       .roughness = 0.3f,
                       .extras = JsonValue::Object{{"shader", "Stage/Unlit"}}});
    Mesh mesh;
    // Made to be held in a fist at the origin, pointing up, or worn at the face's point for it.
    if (shape == "microphone") {
        // The handle runs from -0.07 to 0.09 and the head starts at 0.08, so they overlap and
        // leave no gap.
        AddRod(mesh, 0, {0, -0.07f, 0}, 0.16f, [](float t) { return 0.012f + 0.006f * t; });
        // The root of the sine makes the head round: it is widest halfway, at 0.03, and narrows to
        // both ends.
        AddRod(mesh, 1, {0, 0.08f, 0}, 0.06f, [](float t) { return 0.03f * std::sqrt(std::sin(Pi * t)); }, 10);
    } else if (shape == "glow_stick") {
        AddRod(mesh, 0, {0, -0.06f, 0}, 0.08f, [](float) { return 0.011f; });
        AddRod(mesh, 1, {0, 0.02f, 0}, 0.2f, [](float t) { return 0.009f * (t > 0.9f ? std::sqrt((1 - t) * 10) : 1); });
    } else if (shape == "headset") {
        // It hangs from the face's point for it, so the head's centre lies below that point.
        const glm::vec3 centre = HeadCentre - HeadsetPoint;
        // `u` sweeps the band over the head, through 1.15 half turns, or 103.5 degrees to each
        // side of the top. `v` goes across its width of 0.012.
        mesh.AddGrid(0, 24, 3, false, [&](float u, float v) {
            const float angle = Pi * (u - 0.5f) * 1.15f;
            const float r = HeadSize.x * 1.17f + 0.004f * v;
            return SurfacePoint{
                centre + glm::vec3(r * std::sin(angle), 0.02f + r * 1.05f * std::cos(angle), -0.01f + 0.012f * v),
                {u, v},
                Influence::Of(0)};
        });
        std::vector<Ring> arm;
        for (int step = 0; step <= 8; ++step) {
            const float t = static_cast<float>(step) / 8;
            const float r = step == 0 || step == 8 ? 0 : 0.003f;
            // The arm runs mostly along z, so its rings lie in the plane of x and y, unlike those
            // of `AddRod`. Along its way it drops by 0.05 and comes in by 0.02.
            arm.push_back({centre + glm::vec3(HeadSize.x * 1.1f - 0.02f * t, -0.02f - 0.05f * t, 0.02f + 0.07f * t),
                           {0, 1, 0},
                           {1, 0, 0},
                           r,
                           r,
                           Influence::Of(0),
                           t});
        }
        AddTube(mesh, 0, arm, 8);
    } else {
        throw ContentError(fmt::format("there is no accessory shape {}", shape));
    }
    const int root = scene.AddNode({.name = "Accessory"});
    // The mesh is moved into the scene here, so nothing may be added to it afterwards.
    scene.AddNode({.name = "geoAccessory", .parent = root, .mesh = scene.AddMesh("geoAccessory", std::move(mesh))});
    return scene.WriteBinary();
}

} // namespace Orvel::Figures
