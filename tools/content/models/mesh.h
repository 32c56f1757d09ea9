#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Orvel::Figures {

/// Up to four bones and how much each moves a vertex. The weights sum to 1.
struct Influence {
    std::array<int, 4> bones{};
    std::array<float, 4> weights{1, 0, 0, 0};

    static Influence Of(int bone) { return {{bone, 0, 0, 0}, {1, 0, 0, 0}}; }
    /// `t` of the way from one bone to the other.
    static Influence Between(int from, int to, float t);
    /// Adds `weight` of another bone, taking it from the others in proportion, and keeps the four heaviest.
    Influence With(int bone, float weight) const;
};

/// A point of a surface before its normal is known.
struct SurfacePoint {
    glm::vec3 position{};
    glm::vec2 uv{};
    Influence influence;
};

/// Triangles that share vertices, in parts that each have a material, and the shapes that they can blend into. Built
/// in glTF's space: metres, y up, the figure facing +z.
class Mesh {
public:
    struct Part {
        int material = 0;
        std::vector<uint32_t> indices;
    };

    /// A blend shape: how far each vertex moves at its full weight.
    struct Shape {
        std::string name;
        std::vector<glm::vec3> offsets;
    };

    /// Where a surface point goes at a shape's full weight, or where it is when the shape does not move it.
    using Deform = std::function<glm::vec3(const glm::vec3& position, glm::vec2 grid)>;

    /// A grid of `columns` x `rows` points, from `at(u, v)` with u and v from 0 to 1; u runs round when `closed`, and
    /// then `at` must give the same place at u = 1 as at 0.
    /// Normals are smooth across the grid and face the way of (du x dv). A row whose points meet makes a pole.
    void AddGrid(int material, int columns, int rows, bool closed,
                 const std::function<SurfacePoint(float u, float v)>& at);

    /// Turns the grid added last round, if need be, so that it faces `direction` on the whole.
    void FaceLastGrid(glm::vec3 direction);

    /// Lights the grid added last more as though it lay on `plain`, a surface over the same grid, keeping `keep` of
    /// its own normals: its folds then show in its outline and only a little in its light.
    void SoftenLastGrid(float keep, const std::function<SurfacePoint(float u, float v)>& plain);

    /// Gives the shape a place for each vertex so far, moving those of the grid added last by `deform`.
    void DeformLastGrid(const std::string& shape, const Deform& deform);

    int ShapeIndex(const std::string& name);

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Influence> influences;
    std::vector<Part> parts;
    std::vector<Shape> shapes;

private:
    struct Grid {
        size_t first = 0;
        /// Of vertices, the seam of a closed grid counted.
        int columns = 0;
        int rows = 0;
        bool closed = false;
    };
    Grid lastGrid;
};

} // namespace Orvel::Figures
