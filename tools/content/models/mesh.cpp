/*
 * Builds grids of vertices with smooth normals and bone weights, and then turns, relights or bends
 * the newest one. AddGrid appends to positions, uvs, influences and normals in step, so that one
 * index names the same vertex in all four; it opens a part for the triangles and notes the grid in
 * lastGrid. The methods for the last grid work from that note, so they must run before the next
 * AddGrid. Influences are made apart from the mesh, and reach it through the surface points that
 * the caller returns.
 */
#include "tools/content/models/mesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <numeric>

namespace Orvel::Figures {
namespace {

// Points of a row nearer than this to its first point count as one place.
constexpr float Pole = 1e-5f;

} // namespace

Influence Influence::Between(int from, int to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return Of(from).With(to, t);
}

// With A 0.6 and B 0.4, adding C at 0.5 gives C 0.5, A 0.3, B 0.2; adding A at 0.5 gives A 0.8, B
// 0.2.
Influence Influence::With(int bone, float weight) const
{
    weight = std::clamp(weight, 0.0f, 1.0f);
    std::vector<std::pair<int, float>> all;
    // Slots of no weight are left out: unused ones name bone 0, and would crowd out real bones.
    for (size_t index = 0; index < bones.size(); ++index) {
        if (weights[index] > 0 && bones[index] != bone)
            all.emplace_back(bones[index], weights[index] * (1 - weight));
    }
    // A bone that is already there keeps its reduced share and is merged into the new entry, so it
    // never takes two slots.
    float kept = 0;
    for (size_t index = 0; index < bones.size(); ++index) {
        if (bones[index] == bone)
            kept += weights[index] * (1 - weight);
    }
    all.emplace_back(bone, weight + kept);
    // Heaviest first, keeping the order of equals; there are at most five.
    for (size_t index = 1; index < all.size(); ++index) {
        for (size_t at = index; at > 0 && all[at].second > all[at - 1].second; --at)
            std::swap(all[at], all[at - 1]);
    }
    // A fifth bone is dropped, and the rest are scaled back to a sum of 1. Four bones of 0.25 with
    // a new one at 0.5 become 0.5 and four of 0.125; without the last the sum is 0.875, and the
    // new bone ends at about 0.57.
    all.resize(std::min<size_t>(all.size(), 4));
    const float sum = std::accumulate(all.begin(), all.end(), 0.0f,
                                      [](float total, const auto& entry) { return total + entry.second; });
    Influence result{{0, 0, 0, 0}, {0, 0, 0, 0}};
    for (size_t index = 0; index < all.size(); ++index) {
        result.bones[index] = all[index].first;
        result.weights[index] = all[index].second / sum;
    }
    return result;
}

// Needs at least two rows, and two columns when open, since u and v divide by one less than the
// count.
void Mesh::AddGrid(int material, int columns, int rows, bool closed,
                   const std::function<SurfacePoint(float u, float v)>& at)
{
    const int across = closed ? columns + 1 : columns;
    const size_t first = positions.size();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < across; ++column) {
            // The seam of a closed grid is asked for at u = 1, which is where u = 0 is, but the picture may differ.
            const float u = closed ? static_cast<float>(column) / columns : static_cast<float>(column) / (columns - 1);
            const SurfacePoint point = at(u, static_cast<float>(row) / (rows - 1));
            positions.push_back(point.position);
            uvs.push_back(point.uv);
            influences.push_back(point.influence);
        }
    }

    // Points that coincide share a normal: the seam of a closed grid, and each pole.
    std::vector<int> slot(static_cast<size_t>(across * rows));
    // Each vertex gets the slot where its normal is summed: its own, the row's first at a pole, or
    // column 0 at the seam. With 8 closed columns a row has 9 vertices, and the last of row 2
    // (index 26) sums into slot 18.
    std::vector<bool> isPole(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const glm::vec3 start = positions[first + static_cast<size_t>(row * across)];
        isPole[row] = std::all_of(positions.begin() + static_cast<long>(first) + row * across,
                                  positions.begin() + static_cast<long>(first) + (row + 1) * across,
                                  [&](const glm::vec3& point) { return glm::distance(point, start) < Pole; });
        for (int column = 0; column < across; ++column) {
            const int own = isPole[row] ? 0 : (closed ? column % columns : column);
            slot[static_cast<size_t>(row * across + column)] = row * across + own;
        }
    }
    std::vector<glm::vec3> sums(slot.size(), glm::vec3(0));
    Part& part = parts.emplace_back(Part{material, {}});
    const auto vertex = [&](int row, int column) { return row * across + column; };
    const auto corner = [&](int index) { return positions[first + static_cast<size_t>(index)]; };
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < across; ++column) {
            // The quad is cut along a-c. With 9 vertices to a row, the first quad is 0, 1, 10, 9.
            const int a = vertex(row, column), b = vertex(row, column + 1);
            const int c = vertex(row + 1, column + 1), d = vertex(row + 1, column);
            for (const auto& [p, q, r] : {std::array{a, b, c}, std::array{a, c, d}}) {
                // Left at its full length, twice the triangle's area, so that larger triangles
                // count for more in the shared normal.
                const glm::vec3 normal = glm::cross(corner(q) - corner(p), corner(r) - corner(p));
                // At a pole two corners of a quad meet, and one of its triangles has no area: it
                // adds neither light nor indices.
                if (glm::length(normal) < 1e-12f)
                    continue;
                for (const int index : {p, q, r})
                    sums[slot[index]] += normal;
                // The winding follows (du x dv), as the normals do.
                part.indices.insert(part.indices.end(),
                                    {static_cast<uint32_t>(first + p), static_cast<uint32_t>(first + q),
                                     static_cast<uint32_t>(first + r)});
            }
        }
    }
    for (size_t index = 0; index < slot.size(); ++index) {
        const glm::vec3 sum = sums[slot[index]];
        // A vertex that no triangle reached points up, as normalizing zero would give no usable
        // number.
        normals.push_back(glm::length(sum) > 0 ? glm::normalize(sum) : glm::vec3(0, 1, 0));
    }
    lastGrid = {first, across, rows, closed};
}

// A `keep` of 1 leaves the grid's own normals, 0 takes those of `plain`. Those follow the winding
// of `plain` itself, so blend before FaceLastGrid turns the grid, or the two may pull opposite
// ways.
void Mesh::SoftenLastGrid(float keep, const std::function<SurfacePoint(float u, float v)>& plain)
{
    Mesh surface;
    // AddGrid adds the seam column again, so it is taken off here to make the vertices match one
    // for one.
    surface.AddGrid(0, lastGrid.closed ? lastGrid.columns - 1 : lastGrid.columns, lastGrid.rows, lastGrid.closed,
                    plain);
    for (size_t index = 0; index < surface.normals.size(); ++index) {
        glm::vec3& normal = normals[lastGrid.first + index];
        normal = glm::normalize(surface.normals[index] + (normal - surface.normals[index]) * keep);
    }
}

void Mesh::FaceLastGrid(glm::vec3 direction)
{
    const size_t end = lastGrid.first + static_cast<size_t>(lastGrid.columns * lastGrid.rows);
    glm::vec3 sum(0);
    for (size_t index = lastGrid.first; index < end; ++index)
        sum += normals[index];
    if (glm::dot(sum, direction) >= 0)
        return;
    for (size_t index = lastGrid.first; index < end; ++index)
        normals[index] = -normals[index];
    // AddGrid opens one part for each grid, so the last part holds just this grid's triangles.
    // Swapping two corners, 0, 1, 10 to 0, 10, 1, turns the winding along with the normals.
    std::vector<uint32_t>& indices = parts.back().indices;
    for (size_t index = 0; index + 2 < indices.size(); index += 3)
        std::swap(indices[index + 1], indices[index + 2]);
}

// Offsets add up when a shape is deformed again, and `deform` is given the unmoved position each
// time. On a closed grid it must move u = 0 and u = 1 alike, or the seam opens.
void Mesh::DeformLastGrid(const std::string& shape, const Deform& deform)
{
    Shape& target = shapes[static_cast<size_t>(ShapeIndex(shape))];
    target.offsets.resize(positions.size(), glm::vec3(0));
    for (int row = 0; row < lastGrid.rows; ++row) {
        for (int column = 0; column < lastGrid.columns; ++column) {
            const size_t index = lastGrid.first + static_cast<size_t>(row * lastGrid.columns + column);
            const glm::vec2 grid{static_cast<float>(column) / std::max(1, lastGrid.columns - 1),
                                 static_cast<float>(row) / std::max(1, lastGrid.rows - 1)};
            target.offsets[index] += deform(positions[index], grid) - positions[index];
        }
    }
}

// Adds the shape when the name is new, still without offsets. It gives an index because adding a
// shape may move the others in memory.
int Mesh::ShapeIndex(const std::string& name)
{
    const auto found =
        std::find_if(shapes.begin(), shapes.end(), [&](const Shape& shape) { return shape.name == name; });
    if (found != shapes.end())
        return static_cast<int>(found - shapes.begin());
    shapes.push_back({name, {}});
    return static_cast<int>(shapes.size() - 1);
}

} // namespace Orvel::Figures
