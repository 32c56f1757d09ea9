#include "tools/content/content_error.h"
#include "tools/content/models/figure_parts.h"

#include <cmath>
#include <numbers>

namespace Orvel::Figures {
namespace {

/// The materials of a stage, by what they dress.
enum StagePaint { Boards, Hall, Metal, Lamp, Glass, Leaf, Petal, Bezel, StagePaintCount };

/// The six faces of a box, each facing out.
void AddBox(Mesh& mesh, int material, glm::vec3 low, glm::vec3 high)
{
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {0.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            mesh.AddGrid(material, 2, 2, false, [&](float a, float b) {
                glm::vec3 point;
                point[axis] = side > 0 ? high[axis] : low[axis];
                point[u] = low[u] + (high[u] - low[u]) * a;
                point[v] = low[v] + (high[v] - low[v]) * b;
                return SurfacePoint{point, {a, 1 - b}, Influence::Of(0)};
            });
            glm::vec3 out(0);
            out[axis] = side > 0 ? 1.0f : -1.0f;
            mesh.FaceLastGrid(out);
        }
    }
}

/// A round bar from one point to another.
void AddBar(Mesh& mesh, int material, glm::vec3 from, glm::vec3 to, float radius)
{
    const glm::vec3 along = glm::normalize(to - from);
    const glm::vec3 side =
        glm::normalize(glm::cross(along, std::abs(along.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0)));
    const glm::vec3 up = glm::cross(side, along);
    std::vector<Ring> rings;
    for (const float t : {0.0f, 0.0f, 1.0f, 1.0f}) {
        const bool end = rings.empty() || rings.size() == 3;
        rings.push_back({from + (to - from) * t, side, up, end ? 0 : radius, end ? 0 : radius, Influence::Of(0), t});
    }
    AddTube(mesh, material, rings, 10);
}

void AddBall(Mesh& mesh, int material, glm::vec3 centre, float radius)
{
    mesh.AddGrid(material, 12, 7, true, [&](float u, float v) {
        const float around = 2 * Pi * u, latitude = Pi * (v - 0.5f);
        return SurfacePoint{centre + radius * glm::vec3(std::cos(latitude) * std::sin(around), std::sin(latitude),
                                                        std::cos(latitude) * std::cos(around)),
                            {u, v},
                            Influence::Of(0)};
    });
}

/// A flat rectangle facing `normal`, with its picture's u along `across` and v down `down`.
void AddPanel(Mesh& mesh, int material, glm::vec3 centre, glm::vec3 across, glm::vec3 down, glm::vec3 normal)
{
    mesh.AddGrid(material, 2, 2, false, [&](float u, float v) {
        return SurfacePoint{centre + across * (u - 0.5f) + down * (0.5f - v), {u, 1 - v}, Influence::Of(0)};
    });
    mesh.FaceLastGrid(normal);
}

class StageBuilder {
public:
    StageBuilder(GltfScene& scene, int root) : scene(scene), root(root) {}

    void Add(const std::string& name, Mesh mesh, glm::vec3 at = glm::vec3(0))
    {
        scene.AddNode({.name = name, .parent = root, .translation = at, .mesh = scene.AddMesh(name, std::move(mesh))});
    }

    GltfScene& scene;
    int root;
};

void AddMaterials(GltfScene& scene, const Recipe& recipe)
{
    const auto lit = [](std::string name, std::string_view colour, float roughness = 0.8f) {
        return GltfScene::Material{.name = std::move(name),
                                   .colour = Colour(colour),
                                   .roughness = roughness,
                                   .extras = JsonValue::Object{{"shader", "Stage/Lit"}}};
    };
    scene.AddMaterial(lit("boards", recipe.Text("boards", "#2A2640"), 0.35f));
    scene.AddMaterial(lit("hall", recipe.Text("hall", "#17142A")));
    scene.AddMaterial(lit("metal", "#5A5870", 0.4f));
    const glm::vec4 lamp = Colour(recipe.Text("lamp", "#FFF2D8"));
    scene.AddMaterial({.name = "lamp",
                       .colour = lamp,
                       .glow = glm::vec3(lamp) * 2.0f,
                       .roughness = 0.3f,
                       .extras = JsonValue::Object{{"shader", "Stage/Lit"}}});
    const glm::vec4 glass = Colour(recipe.Text("glass", "#7FD8FF"), 0.35f);
    scene.AddMaterial({.name = "glass",
                       .colour = glass,
                       .glow = glm::vec3(glass) * 0.6f,
                       .blended = true,
                       .doubleSided = true,
                       .extras = JsonValue::Object{{"shader", "Stage/Lit"}}});
    scene.AddMaterial(lit("leaf", "#4E9A5A"));
    scene.AddMaterial(lit("petal", recipe.Text("petal", "#FF9FC8")));
    // Darker than the hall, so that the rim under the screen, at the dancers' heads, is no pale band in a close-up.
    scene.AddMaterial(lit("bezel", "#0C0A16", 0.6f));
}

} // namespace

std::string MakeStage(const std::string& text)
{
    const Recipe recipe(text);
    const std::string& name = recipe.Text("name");
    const bool garden = recipe.Text("style") == "garden";
    GltfScene scene;
    AddMaterials(scene, recipe);
    StageBuilder stage(scene, scene.AddNode({.name = name}));

    // The dancers' platform: its top is the floor at 0, its front towards the crowd at +z, 10 m by 6.
    Mesh platform;
    AddBox(platform, Boards, {-5, -0.8f, -3}, {5, 0, 3});
    // A trim of unlit metal marks its front edge: a lit strip there would run as a bright line across the whole
    // picture under the dancers' feet.
    AddBox(platform, Metal, {-5, -0.05f, 3}, {5, 0.0f, 3.04f});
    stage.Add("Stage", std::move(platform));

    Mesh floor;
    AddPanel(floor, Hall, {0, -0.8f, 0}, {40, 0, 0}, {0, 0, -34}, {0, 1, 0});
    stage.Add("Floor", std::move(floor));
    Mesh crowd;
    AddPanel(crowd, Hall, {0, -0.79f, 9}, {16, 0, 0}, {0, 0, -10}, {0, 1, 0});
    stage.Add("Crowd", std::move(crowd));

    // The frame of the big screen behind them. The screen itself stands in the stage's scene, which gives it the
    // stage's movie and the live picture: 8 m by 4.5, centred 3.4 m up and 4.6 m behind the middle of the stage.
    Mesh frame;
    AddBox(frame, Bezel, {-4.2f, 1.0f, -4.8f}, {4.2f, 5.8f, -4.65f});
    stage.Add("ScreenFrame", std::move(frame));

    // The rig over the stage, and the lamps that hang from it.
    Mesh truss;
    for (const float x : {-5.6f, 5.6f}) {
        AddBar(truss, Metal, {x, -0.8f, 2.4f}, {x, 6.4f, 2.4f}, 0.09f);
        AddBar(truss, Metal, {x, -0.8f, -3.6f}, {x, 6.4f, -3.6f}, 0.09f);
        AddBar(truss, Metal, {x, 6.4f, 2.4f}, {x, 6.4f, -3.6f}, 0.07f);
    }
    AddBar(truss, Metal, {-5.6f, 6.4f, 2.4f}, {5.6f, 6.4f, 2.4f}, 0.08f);
    AddBar(truss, Metal, {-5.6f, 6.4f, -3.6f}, {5.6f, 6.4f, -3.6f}, 0.08f);
    stage.Add("Truss", std::move(truss));
    for (int fixture = 0; fixture < 8; ++fixture) {
        const float x = -4.55f + 1.3f * static_cast<float>(fixture);
        Mesh lamp;
        AddBox(lamp, Metal, {-0.16f, -0.3f, -0.16f}, {0.16f, 0.0f, 0.16f});
        AddBall(lamp, Lamp, {0, -0.3f, 0.05f}, 0.12f);
        stage.Add(fmt::format("Fixture_{}", fixture + 1), std::move(lamp), {x, 6.3f, 2.4f});
    }

    if (garden) {
        // An arch of leaves over the stage, with flowers along it.
        Mesh arch, flowers;
        for (int step = 0; step < 24; ++step) {
            const float a = Pi * static_cast<float>(step) / 24, b = Pi * static_cast<float>(step + 1) / 24;
            const auto at = [](float angle) {
                return glm::vec3(-5.2f * std::cos(angle), -0.8f + 6.6f * std::sin(angle), -3.2f);
            };
            AddBar(arch, Leaf, at(a), at(b), 0.22f);
            AddBall(flowers, Petal, at(a) + glm::vec3(0, 0, 0.25f),
                    0.16f + 0.05f * std::sin(static_cast<float>(step) * 2.3f));
        }
        stage.Add("Arch", std::move(arch));
        stage.Add("Flowers", std::move(flowers));
        // Hedges round the garden, and trees behind them.
        Mesh hedges, trees;
        for (int bush = 0; bush < 26; ++bush) {
            const float x = -13 + static_cast<float>(bush);
            const float size = 0.6f + 0.2f * std::sin(static_cast<float>(bush) * 1.7f);
            AddBall(hedges, Leaf, {x, -0.8f + size * 0.7f, -6.5f + 0.3f * std::sin(static_cast<float>(bush))}, size);
        }
        for (int tree = 0; tree < 7; ++tree) {
            const float x = -12 + 4 * static_cast<float>(tree) + std::sin(static_cast<float>(tree) * 2.1f);
            const float height = 4.5f + 1.2f * std::sin(static_cast<float>(tree) * 1.3f);
            AddBar(trees, Boards, {x, -0.8f, -9}, {x, height, -9}, 0.18f);
            AddBall(trees, Leaf, {x, height + 0.6f, -9}, 1.6f);
            AddBall(trees, Leaf, {x + 0.9f, height - 0.2f, -8.6f}, 1.1f);
        }
        stage.Add("Hedges", std::move(hedges));
        stage.Add("Trees", std::move(trees));
    } else {
        // The hall's back wall, hung with panes of coloured glass like the facets of a prism.
        Mesh hall;
        AddPanel(hall, Hall, {0, 4, -6}, {30, 0, 0}, {0, -10, 0}, {0, 0, 1});
        stage.Add("Wall", std::move(hall));
        Mesh prisms;
        for (int pane = 0; pane < 10; ++pane) {
            const float x = -6.75f + 1.5f * static_cast<float>(pane) + (pane >= 5 ? 3.0f : 0.0f) - 1.5f;
            // Each ends above the foot of the screen's frame: below it, the edge of a pane would show as a stray
            // strip of glass at the dancers' heads.
            AddPanel(prisms, Glass, {x, 3.5f + 0.45f * std::sin(static_cast<float>(pane)), -5.5f}, {1.1f, 0, 0.3f},
                     {0, -3.8f, 0}, {0, 0, 1});
        }
        stage.Add("Prisms", std::move(prisms));
    }
    return scene.WriteBinary();
}

std::string MakeGlowStick(const std::string& text)
{
    const Recipe recipe(text);
    GltfScene scene;
    const glm::vec4 glow = Colour(recipe.Text("glow", "#FFFFFF"));
    scene.AddMaterial({.name = "glow",
                       .colour = glow,
                       .glow = glm::vec3(glow) * 2.0f,
                       .extras = JsonValue::Object{{"shader", "Stage/GlowStick"}}});
    scene.AddMaterial(
        {.name = "grip", .colour = Colour("#2A2840"), .extras = JsonValue::Object{{"shader", "Stage/Lit"}}});
    Mesh stick;
    AddBar(stick, 1, {0, 0, 0}, {0, 0.1f, 0}, 0.014f);
    AddBar(stick, 0, {0, 0.1f, 0}, {0, 0.32f, 0}, 0.011f);
    const int root = scene.AddNode({.name = "GlowStick"});
    scene.AddNode({.name = "geoGlowStick", .parent = root, .mesh = scene.AddMesh("geoGlowStick", std::move(stick))});
    return scene.WriteBinary();
}

} // namespace Orvel::Figures
