#pragma once

#include "base/ref.h"
#include "engine/render/gpu.h"
#include "engine/render/mesh/bounds.h"

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec4.hpp>

#include <atomic>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvel {

/// One named shape key: what each vertex moves by at full weight (100).
struct BlendShape {
    std::string name;
    /// One for each vertex, or for each of `vertices`.
    std::vector<Vector3> positionDeltas;
    /// Empty, or as long as `positionDeltas`.
    std::vector<Vector3> normalDeltas;
    /// Empty when the deltas are one for each vertex; else the vertices that they move, in increasing order. A face's
    /// shape moves a few of its vertices: kept whole, four in ten of their deltas were zeros.
    std::vector<uint32_t> vertices;

    /// Keeps only the deltas of the vertices that the shape moves.
    void KeepMovedVerticesOnly();
    size_t HeldBytes() const
    {
        return (positionDeltas.capacity() + normalDeltas.capacity()) * sizeof(Vector3) +
               vertices.capacity() * sizeof(uint32_t);
    }
};

/// A mesh's triangle corners, sixteen bits each while every one of them is below 65,536, as nearly every face, body and
/// hair is, on the CPU and on the GPU: thirty-two bits each made them the largest of a battle's six models' lists. A
/// corner past that widens the whole list to thirty-two bits.
class IndexList {
public:
    IndexList() = default;
    IndexList(std::initializer_list<uint32_t> corners) { Append(corners); }
    IndexList& operator=(std::initializer_list<uint32_t> corners)
    {
        clear();
        Append(corners);
        return *this;
    }

    size_t size() const { return isWide ? wide.size() : narrow.size(); }
    bool empty() const { return size() == 0; }
    uint32_t operator[](size_t at) const { return isWide ? wide[at] : narrow[at]; }
    void push_back(uint32_t corner);
    void Append(std::initializer_list<uint32_t> corners);
    void reserve(size_t count) { isWide ? wide.reserve(count) : narrow.reserve(count); }
    void clear();
    void shrink_to_fit() { isWide ? wide.shrink_to_fit() : narrow.shrink_to_fit(); }
    /// The bytes the list holds, room to grow included.
    size_t HeldBytes() const { return wide.capacity() * sizeof(uint32_t) + narrow.capacity() * sizeof(uint16_t); }

    /// Two or four.
    size_t CornerBytes() const { return isWide ? sizeof(uint32_t) : sizeof(uint16_t); }
    const void* data() const { return isWide ? static_cast<const void*>(wide.data()) : narrow.data(); }
    std::vector<uint32_t> ToVector() const;

private:
    bool isWide = false;
    std::vector<uint16_t> narrow;
    std::vector<uint32_t> wide;
};

/// A range of the index list drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// A renderer's own copy on the GPU of a mesh's positions and normals, as its blend shapes move them. Let go of with
/// the meshes' copies once no drawing has used it for `GpuObject::FramesKeptUnused` frames, to be made and filled again
/// when next drawn: without a window, a still of a stage left each face's copy with the driver for as long as the stage
/// lived.
class MorphedVertices {
public:
    MorphedVertices() = default;
    MorphedVertices(const MorphedVertices&) = delete;
    MorphedVertices& operator=(const MorphedVertices&) = delete;
    ~MorphedVertices();

    /// Makes the buffer if need be, and notes it as drawn now. Answers whether it is new, and so has to be filled.
    bool Use() const;
    const GpuObject& Buffer() const { return buffer; }
    /// Whether the GPU holds it now.
    bool IsOnGpu() const { return buffer.Exists(); }

    /// Where each morph is worked out before it is sent: one list that every renderer shares, on the main thread, since
    /// the driver keeps its own copy of what it is sent (a list of each renderer's own kept a second copy of every face
    /// for as long as the battle or the stage lived). It is as long as the largest face morphed since it was made, and
    /// goes with the last watched copy: made on the first 3D screen, it stayed for the rest of the session, some 1.4 MB
    /// on the heap among what the later screens made.
    static std::vector<float>& Staging();
    /// The bytes that `Staging` holds.
    static size_t StagingBytes();

private:
    friend class Mesh;

    mutable GpuObject buffer{GpuObject::Kind::Buffer};
    mutable int64_t usedInFrame = 0;
    mutable bool isWatched = false;
};

/// Triangles with what a shader reads of each vertex. Shared by `Ref` among the renderers that draw it. Every vertex
/// list is empty or as long as `positions`; after changing any of them call `MarkChanged`.
///
/// The GPU copy of a mesh that no drawing has bound for `GpuObject::FramesKeptUnused` frames is let go, and sent again
/// from its lists when it is next drawn: a model's template, which outlives every instance of it, keeps only its lists
/// once the battle or the stage that drew them has gone, and a software renderer holds no second copy of them.
class Mesh {
public:
    /// Four joints a vertex at most, by their place in the renderer's `bones`.
    static constexpr int JointsPerVertex = 4;

    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    /// xyz along the first texture coordinate's u, w the sign of the bitangent.
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv0;
    std::vector<Vector2> uv1;
    /// Straight alpha, multiplied into the material's colour.
    std::vector<Vector4> colors;
    /// Sixteen bits each, as glTF stores them at most: a skin draws with 96 bones, and 32 bits each made them a tenth
    /// of a costume's or a hair's vertex lists, on the CPU and again on the GPU.
    std::vector<glm::u16vec4> joints;
    /// In 65535ths, each vertex's adding up to 65535 (`PackWeights`), and read by the shaders as 0..1: floats made
    /// them as large as the positions, on the CPU and again on the GPU, for a precision that nobody sees.
    std::vector<glm::u16vec4> weights;
    /// Three to a triangle, clockwise as seen from its front. Mirroring Z keeps a triangle's turn on the screen, so
    /// glTF's counter-clockwise fronts swap two corners on import.
    IndexList indices;
    /// Empty draws all of `indices` as one.
    std::vector<SubMesh> subMeshes;
    std::vector<BlendShape> blendShapes;
    /// In the mesh's own space; `RecalculateBounds` sets it from the positions.
    Bounds bounds;

    int VertexCount() const { return static_cast<int>(positions.size()); }
    /// At least one.
    int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    /// -1 when there is none of that name.
    int BlendShapeIndex(std::string_view shapeName) const;
    bool IsSkinned() const { return !joints.empty() && joints.size() == weights.size(); }
    /// A vertex's four weights, made to add up to one, as `weights` keeps them; none at all is all on the first joint.
    static glm::u16vec4 PackWeights(Vector4 weights);

    void RecalculateBounds();
    /// Smooth normals from the triangles.
    void RecalculateNormals();
    /// Throws when a vertex list has the wrong length or an index points past the vertices.
    void Validate() const;
    /// The same as a question, for drawing: a mesh that does not hold together is logged once, and answers false
    /// until `MarkChanged`.
    bool IsIntact() const;
    /// Sends the lists to the GPU again before the next draw.
    void MarkChanged()
    {
        needsUpload = true;
        isBroken = false;
    }

    /// Binds the vertex array, uploading first if need be. `morphed` replaces positions and normals (interleaved, six
    /// floats a vertex) when it is given, for blend shapes. False when the mesh is not intact.
    bool Bind(const GpuObject* morphed = nullptr) const;
    /// Draws one sub-mesh of what is bound.
    void DrawSubMesh(int index) const;
    /// Whether the GPU holds it now.
    bool IsOnGpu() const { return vertexArray.Exists(); }

    /// Lets go of the GPU copies, and the morphed vertices, that no drawing has bound for more than `keptFrames`
    /// frames. The end of each frame calls it.
    static void ReleaseUnbound(int keptFrames = GpuObject::FramesKeptUnused());
    /// The buckets of the lists of what the GPU holds, for the measures of memory.
    static size_t WatchedBuckets();

    /// Vertex attribute locations that every 3D shader declares.
    enum Attribute { Position, Normal, Tangent, Uv0, Uv1, Colour, Joints, Weights };

private:
    void Upload() const;

    mutable bool needsUpload = true;
    mutable bool isBroken = false;
    mutable const GpuObject* boundMorph = nullptr;
    mutable GpuObject vertexArray{GpuObject::Kind::VertexArray};
    mutable GpuObject vertexBuffer{GpuObject::Kind::Buffer};
    mutable GpuObject indexBuffer{GpuObject::Kind::Buffer};
    /// The frame that last bound it, and whether it is among the copies that `ReleaseUnbound` looks at.
    mutable int64_t boundInFrame = 0;
    mutable std::atomic<bool> isWatched = false;
};

/// A few meshes to start from, one unit across, around the origin.
namespace Meshes {
Ref<Mesh> Cube();
/// Facing -Z, in the XY plane, its picture upright to whoever it faces.
Ref<Mesh> Quad(Vector2 size = Vector2(1));
Ref<Mesh> Plane(int divisions = 1);
Ref<Mesh> Sphere(int segments = 16);
} // namespace Meshes

} // namespace Orvel
