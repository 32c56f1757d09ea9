/*
 * Keeps triangle meshes as lists on the CPU, sends them to OpenGL ES buffers when a drawing needs
 * them, and lets those buffers go once no frame has bound them for a while. A drawing calls Bind,
 * which validates the lists, makes and fills the GL objects and points the attributes, and then
 * DrawSubMesh, which relies on the vertex array that Bind left bound. Two sets of watched objects
 * under one mutex, together with a frame counter, link the drawings to the release at the end of a
 * frame. The rest stores indices, blend shapes and skin weights in fewer bytes and builds a few
 * simple shapes.
 */
#include "engine/render/mesh/mesh.h"

#include "base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/services/memory.h"

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>

#include <cstddef>
#include <mutex>
#include <new>
#include <numbers>
#include <unordered_set>

namespace Orvel {
namespace {

// An empty list stands for an attribute that the mesh does not have, so it passes; 3 normals for 4
// vertices throw.
template <class T>
void CheckLength(const std::vector<T>& list, size_t count, std::string_view what)
{
    if (!list.empty() && list.size() != count)
        throw std::invalid_argument(fmt::format("A mesh has {} {} for {} vertices", list.size(), what, count));
}

void Append(std::vector<std::byte>& bytes, const void* data, size_t size)
{
    const auto* begin = static_cast<const std::byte*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
}

template <class T>
void AppendList(std::vector<std::byte>& bytes, const std::vector<T>& list)
{
    // An empty list adds no bytes, so the list after it starts at the very offset that this one
    // was given.
    if (!list.empty())
        Append(bytes, list.data(), list.size() * sizeof(T));
}

/// How a list is stored: floats, or sixteen bits each as whole numbers or as fractions of 65535.
enum class Stored { Floats, Integers, Fractions };

// Reads from whatever buffer is bound to GL_ARRAY_BUFFER at the call, as GL records that buffer
// with the pointer. The stride of 0 means that the values of one list lie back to back.
void EnableAttribute(Mesh::Attribute attribute, int components, size_t offset, Stored stored)
{
    glEnableVertexAttribArray(attribute);
    // With a buffer bound, GL takes this argument as a byte offset into the buffer, not as an
    // address.
    const auto* pointer = reinterpret_cast<const void*>(offset);
    // The joints are the one list of integers, the weights the one of fractions.
    if (stored == Stored::Integers)
        glVertexAttribIPointer(attribute, components, GL_UNSIGNED_SHORT, 0, pointer);
    else if (stored == Stored::Fractions)
        glVertexAttribPointer(attribute, components, GL_UNSIGNED_SHORT, GL_TRUE, 0, pointer);
    else
        glVertexAttribPointer(attribute, components, GL_FLOAT, GL_FALSE, 0, pointer);
}

/// The meshes and morphed vertices that the GPU holds. A mesh may be imported, and die, on any thread.
struct Watched {
    // Guards both sets, as a destructor may run on another thread while the main thread binds or
    // releases.
    std::mutex mutex;
    // Plain pointers that own nothing: each object takes itself out in its destructor.
    std::unordered_set<const Mesh*> meshes;
    std::unordered_set<const MorphedVertices*> morphs;
};

/// Never destroyed: static meshes die in no particular order. Made in place, so that the first frame that looks for
/// unbound copies allocates nothing where no mesh was ever drawn.
Watched& TheWatched()
{
    // The static reference is set up once, on the first call, and a reference has no destructor to
    // run at exit, so the object in the storage stays usable for meshes that die late.
    alignas(Watched) static std::byte storage[sizeof(Watched)];
    static Watched& watched = *new (storage) Watched;
    return watched;
}

/// A set keeps the buckets of the most that it ever held: the thousands of meshes of one crowded stage would stay with
/// the session, some 0.5 MB. Given back once far fewer are left.
template <class Set>
void GiveBackBuckets(Set& set)
{
    // With 1024 buckets, 100 entries left make it shrink (1024 > 800), while 128 do not (1024 >
    // 1024 is false). The factor of eight keeps a set that is still well filled from being
    // rehashed again and again.
    constexpr size_t LeastBucketsGivenBack = 1024;
    if (set.bucket_count() >= LeastBucketsGivenBack && set.bucket_count() > 8 * set.size())
        set.rehash(0);
}

/// Counts frames across the engine's restarts, as the GPU copies outlive them.
int64_t meshFrame = 0;

// Each frame is counted, but the sets are walked only once in several frames, so a copy may
// outstay its limit by up to that interval.
const FrameHook releaseUnbound(FramePhase::EndOfFrame, [] {
    if (++meshFrame % GpuObject::FramesBetweenLooks() == 0)
        Mesh::ReleaseUnbound();
});

} // namespace

// A mesh that is not watched dies without taking the lock. ReleaseUnbound clears the flag as its
// last touch of a mesh, so a false read here means that it is done with this one; if it drops the
// mesh while this waits for the lock, the erase finds nothing and does nothing.
Mesh::~Mesh()
{
    if (isWatched) {
        const std::lock_guard lock(TheWatched().mutex);
        TheWatched().meshes.erase(this);
    }
}

MorphedVertices::~MorphedVertices()
{
    if (isWatched) {
        const std::lock_guard lock(TheWatched().mutex);
        TheWatched().morphs.erase(this);
    }
}

// To be called for each drawing, even when the contents are unchanged, since the frame noted here
// is what keeps ReleaseUnbound from taking the buffer.
bool MorphedVertices::Use() const
{
    const bool isNew = buffer.Create();
    usedInFrame = meshFrame;
    // The flag spares the lock on later calls; ReleaseUnbound clears it, so that the next use
    // enters the copy again.
    if (!isWatched) {
        const std::lock_guard lock(TheWatched().mutex);
        TheWatched().morphs.insert(this);
        isWatched = true;
    }
    return isNew;
}

std::vector<float>& MorphedVertices::Staging()
{
    static std::vector<float> staging;
    return staging;
}

size_t MorphedVertices::StagingBytes()
{
    // Capacity rather than size, as the room to grow takes memory too.
    return Staging().capacity() * sizeof(float);
}

// Morphed copies go first, while the meshes that were bound with them are still in the set and can
// be told to point back at their own buffers.
void Mesh::ReleaseUnbound(int keptFrames)
{
    Watched& watched = TheWatched();
    size_t released = 0;
    {
        // Held through both walks, so that a mesh dying on another thread waits in its destructor
        // until no pointer to it is in use here.
        const std::lock_guard lock(watched.mutex);
        released = std::erase_if(watched.morphs, [keptFrames](const MorphedVertices* morph) {
            // With 60 frames kept, at frame 200 a copy last used in frame 140 stays and one last
            // used in frame 139 goes.
            if (meshFrame - morph->usedInFrame <= keptFrames)
                return false;
            // A mesh bound with it is drawn with it, and so was left unbound as long; it reads its own buffer again.
            for (const Mesh* mesh : TheWatched().meshes) {
                // Bind compares the address of the buffer object, which stays the same when that
                // object is filled again under a new GL name. Without the new upload it would find
                // no change and leave the vertex array pointing at the old buffer.
                if (mesh->boundMorph == &morph->buffer)
                    mesh->needsUpload = true;
            }
            morph->buffer.Release();
            morph->isWatched = false;
            return true;
        });
        released += std::erase_if(watched.meshes, [keptFrames](const Mesh* mesh) {
            if (meshFrame - mesh->boundInFrame <= keptFrames)
                return false;
            // The lists on the CPU stay, so the next Bind can make the three objects again and
            // fill them.
            mesh->vertexArray.Release();
            mesh->vertexBuffer.Release();
            mesh->indexBuffer.Release();
            mesh->needsUpload = true;
            mesh->boundMorph = nullptr;
            mesh->isWatched = false;
            return true;
        });
        // Still under the lock, since a rehash moves the entries that other threads may want to
        // erase.
        GiveBackBuckets(watched.meshes);
        GiveBackBuckets(watched.morphs);
        // Renderers morph on the main thread, as this runs, and each has its copy watched before it fills the list.
        if (watched.morphs.empty() && MorphedVertices::StagingBytes() > 0) {
            // Swapping with an empty vector frees the memory, which clear would keep as capacity.
            std::vector<float>().swap(MorphedVertices::Staging());
            // Counted as a release, so that the freed pages are handed back below even if no
            // buffer went.
            ++released;
        }
    }
    // Without a window the next drawing, which hands GL what was let go of, may be minutes away.
    if (released > 0) {
        // Runs after the lock is let go, so threads that destroy meshes do not wait for GL.
        GpuObject::DeleteReleased();
        Memory::ReturnFreePagesOnMainThreadSoon();
    }
}

// Counts buckets rather than entries, as buckets can stay allocated after their entries have gone.
size_t Mesh::WatchedBuckets()
{
    const std::lock_guard lock(TheWatched().mutex);
    return TheWatched().meshes.bucket_count() + TheWatched().morphs.bucket_count();
}

// Just one of the two vectors holds the corners at a time, and isWide says which. The corner 65535
// still fits in sixteen bits; 65536 moves the list over to the wide one, where it stays until
// clear.
void IndexList::push_back(uint32_t corner)
{
    if (!isWide && corner > UINT16_MAX) {
        // Copies what is there before the new corner is added, so the order is kept. Room reserved
        // in the narrow vector does not carry over.
        wide.assign(narrow.begin(), narrow.end());
        std::vector<uint16_t>().swap(narrow);
        isWide = true;
    }
    if (isWide)
        wide.push_back(corner);
    else
        narrow.push_back(static_cast<uint16_t>(corner));
}

// Goes through push_back, so the list may widen midway through the corners given.
void IndexList::Append(std::initializer_list<uint32_t> corners)
{
    for (const uint32_t corner : corners)
        push_back(corner);
}

void IndexList::clear()
{
    // The narrow vector keeps its room for the next filling, while the wide one gives its memory
    // back, as the list starts over at sixteen bits.
    narrow.clear();
    std::vector<uint32_t>().swap(wide);
    isWide = false;
}

std::vector<uint32_t> IndexList::ToVector() const
{
    std::vector<uint32_t> corners(size());
    for (size_t at = 0; at < corners.size(); ++at)
        corners[at] = (*this)[at];
    return corners;
}

// Turns a shape with one delta for each vertex into a list of moved vertices with their deltas, if
// that is smaller. A shape that already lists its vertices is only trimmed, so calling this again
// changes no delta.
void BlendShape::KeepMovedVerticesOnly()
{
    positionDeltas.shrink_to_fit();
    normalDeltas.shrink_to_fit();
    if (!vertices.empty())
        return;
    const bool hasNormals = !normalDeltas.empty();
    const auto moves = [&](size_t vertex) {
        // A vertex counts as moved if its normal alone turns, and the comparison is exact, so even
        // a tiny delta is kept.
        return positionDeltas[vertex] != Vector3(0) || (hasNormals && normalDeltas[vertex] != Vector3(0));
    };
    size_t moved = 0;
    for (size_t vertex = 0; vertex < positionDeltas.size(); ++vertex)
        moved += moves(vertex) ? 1 : 0;
    // A shape that moves most of its vertices is smaller whole.
    const size_t deltaBytes = sizeof(Vector3) * (hasNormals ? 2 : 1);
    // Each kept vertex costs four bytes more for its number. With normals that is 28 bytes against
    // 24, so of 1000 vertices 857 moved ones are packed (23,996 bytes against 24,000) and 858 stay
    // whole. Without normals it is 16 against 12, and 750 of 1000 stay whole.
    if (moved > 0 && moved * (deltaBytes + sizeof(uint32_t)) >= positionDeltas.size() * deltaBytes)
        return;
    std::vector<Vector3> positions, normals;
    vertices.reserve(moved);
    positions.reserve(moved);
    normals.reserve(hasNormals ? moved : 0);
    for (size_t vertex = 0; vertex < positionDeltas.size(); ++vertex) {
        if (!moves(vertex))
            continue;
        // Walking the vertices upwards gives the strictly increasing order that Validate asks for.
        vertices.push_back(static_cast<uint32_t>(vertex));
        positions.push_back(positionDeltas[vertex]);
        if (hasNormals)
            normals.push_back(normalDeltas[vertex]);
    }
    // A shape that moves nothing keeps no deltas, as one made without any.
    positionDeltas = std::move(positions);
    // Without normals this list is empty and stays so. If nothing moved, all three lists are
    // empty, which Validate accepts as a whole shape without deltas.
    normalDeltas = std::move(normals);
}

// A mesh without parts answers its whole index list for any index. Otherwise an index out of range
// throws, a negative one too, as the cast makes it huge.
SubMesh Mesh::GetSubMesh(int index) const
{
    if (subMeshes.empty())
        return {0, static_cast<uint32_t>(indices.size())};
    return subMeshes.at(static_cast<size_t>(index));
}

// Compares the names in order, so of two shapes with the same name the first is found.
int Mesh::BlendShapeIndex(std::string_view shapeName) const
{
    for (size_t index = 0; index < blendShapes.size(); ++index) {
        if (blendShapes[index].name == shapeName)
            return static_cast<int>(index);
    }
    return -1;
}

// Divides by the sum, rounds to 65535ths and then corrects one weight, so that the four add up to
// exactly 65535 however the rounding fell.
glm::u16vec4 Mesh::PackWeights(Vector4 weights)
{
    constexpr float Whole = 65535;
    const float sum = weights.x + weights.y + weights.z + weights.w;
    // Written as a negation so that a sum that is not a number lands here too, along with zero and
    // negative sums.
    if (!(sum > 0))
        return {65535, 0, 0, 0};
    glm::u16vec4 packed(0);
    int given = 0;
    int largest = 0;
    // Weights (1, 1, 0, 0) each give 32767.5, which rounds to 32768, so 65536 are given out. The
    // first of equals counts as the largest and takes the difference of -1, which leaves (32767,
    // 32768, 0, 0).
    for (int joint = 0; joint < JointsPerVertex; ++joint) {
        // The clamp matters when a weight is negative: (2, -1, 0, 0) adds up to 1, and its shares
        // of 2 and -1 become 1 and 0.
        packed[joint] = static_cast<uint16_t>(std::lround(std::clamp(weights[joint] / sum, 0.0f, 1.0f) * Whole));
        given += packed[joint];
        largest = packed[joint] > packed[largest] ? joint : largest;
    }
    // What rounding took or added goes to the largest, so that a vertex follows its joints wholly.
    packed[largest] = static_cast<uint16_t>(packed[largest] + (65535 - given));
    return packed;
}

// Takes in the positions as they lie in the list, without blend shapes or bones. The bounds are
// not sent to the GPU, so this asks for no new upload.
void Mesh::RecalculateBounds()
{
    bounds = Bounds::Around(positions);
}

// Adds each triangle's cross product to its three corners and then normalizes. The product is
// twice as long as the triangle's area, so large triangles weigh more in a shared corner.
void Mesh::RecalculateNormals()
{
    normals.assign(positions.size(), Vector3(0));
    // The condition leaves out one or two corners at the end that make no whole triangle.
    for (size_t index = 0; index + 2 < indices.size(); index += 3) {
        const uint32_t a = indices[index], b = indices[index + 1], c = indices[index + 2];
        // Clockwise from the front, in a left-handed space, makes this point out of the front.
        const Vector3 face = glm::cross(positions.at(b) - positions.at(a), positions.at(c) - positions.at(a));
        // The checked reads above have thrown for a corner past the positions, and the normals are
        // just as many, so these need no check. The corners (0,0,0), (0,1,0), (1,1,0) give
        // (0,0,-1), towards a viewer on the -Z side.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // A vertex in no triangle, or one whose faces cancel out, has a sum of zero, which cannot be
    // normalized; it points up instead.
    for (Vector3& normal : normals)
        normal = glm::length(normal) > 0 ? glm::normalize(normal) : Vector3(0, 1, 0);
    MarkChanged();
}

// Stops at the first rule that is broken. Later code leans on these checks: UpdateMorph indexes
// the lists unchecked, and GL is handed the indices as they are.
void Mesh::Validate() const
{
    const size_t count = positions.size();
    CheckLength(normals, count, "normals");
    CheckLength(tangents, count, "tangents");
    CheckLength(uv0, count, "first texture coordinates");
    CheckLength(uv1, count, "second texture coordinates");
    CheckLength(colors, count, "colours");
    CheckLength(joints, count, "joint sets");
    CheckLength(weights, count, "weight sets");
    for (const BlendShape& shape : blendShapes) {
        // A shape that lists its vertices needs one delta for each of those, any other one for
        // each vertex of the mesh.
        const size_t moved = shape.vertices.empty() ? count : shape.vertices.size();
        CheckLength(shape.positionDeltas, moved, "position deltas in " + shape.name);
        CheckLength(shape.normalDeltas, moved, "normal deltas in " + shape.name);
        for (size_t at = 0; at < shape.vertices.size(); ++at) {
            // Strictly increasing also rules out duplicates, which would add a delta to a vertex
            // twice: {2, 5, 5} throws at its third entry.
            if (shape.vertices[at] >= count || (at > 0 && shape.vertices[at] <= shape.vertices[at - 1]))
                throw std::out_of_range(fmt::format("The shape \"{}\" moves vertex {} of {} out of order", shape.name,
                                                    shape.vertices[at], count));
        }
    }
    if (indices.size() % 3 != 0)
        throw std::invalid_argument(
            fmt::format("The mesh \"{}\" has {} indices, not whole triangles", name, indices.size()));
    for (size_t corner = 0; corner < indices.size(); ++corner) {
        if (const uint32_t index = indices[corner]; index >= count)
            throw std::out_of_range(fmt::format("The mesh \"{}\" points at vertex {} of {}", name, index, count));
    }
    for (const SubMesh& part : subMeshes) {
        // Widened before adding, so that where size_t has 64 bits a large firstIndex and count
        // cannot wrap around to a small sum and pass.
        if (static_cast<size_t>(part.firstIndex) + part.indexCount > indices.size())
            throw std::out_of_range(fmt::format("A part of the mesh \"{}\" runs past its indices", name));
    }
}

// Puts the vertex lists one after another into one buffer and notes where each begins. Bind has
// made the three GL objects and found the lists intact before this runs.
void Mesh::Upload() const
{
    const size_t count = positions.size();
    std::vector<std::byte> bytes;
    AppendList(bytes, positions);
    AppendList(bytes, normals);
    // Four vertices with positions, normals and uv0 put the normals at byte 48 and both the
    // tangents and uv0 at 96, as there are no tangents; the buffer ends at 128.
    const size_t tangentsAt = bytes.size();
    AppendList(bytes, tangents);
    const size_t uv0At = bytes.size();
    AppendList(bytes, uv0);
    const size_t uv1At = bytes.size();
    AppendList(bytes, uv1);
    const size_t colorsAt = bytes.size();
    AppendList(bytes, colors);
    const size_t jointsAt = bytes.size();
    AppendList(bytes, joints);
    const size_t weightsAt = bytes.size();
    AppendList(bytes, weights);

    // Bound first, because the element buffer and the attribute pointers set below are recorded in
    // the vertex array that is bound at the time.
    glBindVertexArray(vertexArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * indices.CornerBytes()),
                 indices.data(), GL_STATIC_DRAW);

    // A missing attribute reads the current value, which `Bind` sets, as it is not part of the array's state.
    const auto attribute = [](Attribute location, bool present, int components, size_t offset,
                              Stored stored = Stored::Floats) {
        // The else branch matters for a mesh uploaded again after it lost a list: its vertex array
        // would otherwise go on reading the old attribute.
        if (present)
            EnableAttribute(location, components, offset, stored);
        else
            glDisableVertexAttribArray(location);
    };
    attribute(Position, true, 3, 0);
    attribute(Normal, !normals.empty(), 3, count * sizeof(Vector3));
    attribute(Tangent, !tangents.empty(), 4, tangentsAt);
    attribute(Uv0, !uv0.empty(), 2, uv0At);
    attribute(Uv1, !uv1.empty(), 2, uv1At);
    attribute(Colour, !colors.empty(), 4, colorsAt);
    // Joints and weights are turned on together or not at all, as one without the other cannot
    // place a vertex.
    attribute(Joints, IsSkinned(), 4, jointsAt, Stored::Integers);
    attribute(Weights, IsSkinned(), 4, weightsAt, Stored::Fractions);
    // The pointers now lead to the mesh's own buffer, so a Bind with a morphed copy sees a
    // difference and points them there.
    boundMorph = nullptr;
    needsUpload = false;
}

// Checks only while an upload is pending, so a mesh already on the GPU costs nothing here. A
// broken one keeps both flags set, which skips the check and the log line until MarkChanged clears
// isBroken.
bool Mesh::IsIntact() const
{
    if (needsUpload && !isBroken) {
        try {
            Validate();
        } catch (const std::exception& error) {
            LogError("The mesh \"{}\" is not drawn: {}", name, error.what());
            isBroken = true;
        }
    }
    return !isBroken;
}

bool Mesh::Bind(const GpuObject* morphed) const
{
    if (!IsIntact())
        return false;
    // All three are made together, and lost together with the context.
    const bool isNew = vertexArray.Create();
    vertexBuffer.Create();
    indexBuffer.Create();
    // A newly made buffer is empty even if the lists have not changed since the last upload.
    needsUpload = needsUpload || isNew;
    if (needsUpload)
        Upload();
    // Noted at each bind, since ReleaseUnbound measures the age of the GPU copies from it.
    boundInFrame = meshFrame;
    if (!isWatched) {
        const std::lock_guard lock(TheWatched().mutex);
        TheWatched().meshes.insert(this);
        isWatched = true;
    }
    // Bound here as well, since Upload, which also binds it, runs only when something has to be
    // sent.
    glBindVertexArray(vertexArray.Name());
    // The vertex array remembers its pointers, so they are set again only when the source of
    // positions and normals changes.
    if (morphed != boundMorph) {
        // Positions and normals come from the morphed copy, interleaved, or from the mesh's own buffer.
        if (morphed) {
            glBindBuffer(GL_ARRAY_BUFFER, morphed->Name());
            // Six floats make a stride of 24 bytes: the position at 0, the normal at 12.
            glVertexAttribPointer(Position, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
            glVertexAttribPointer(Normal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                                  reinterpret_cast<const void*>(3 * sizeof(float)));
            // Needed for a mesh without normals, whose upload turned the attribute off, while the
            // morphed copy does carry them.
            glEnableVertexAttribArray(Normal);
        } else {
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Name());
            glVertexAttribPointer(Position, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
            // Brings the normals back to the state that Upload leaves.
            if (normals.empty()) {
                glDisableVertexAttribArray(Normal);
            } else {
                glVertexAttribPointer(Normal, 3, GL_FLOAT, GL_FALSE, 0,
                                      reinterpret_cast<const void*>(positions.size() * sizeof(Vector3)));
            }
        }
        boundMorph = morphed;
    }
    // What a missing attribute reads.
    glVertexAttrib4f(Colour, 1, 1, 1, 1);
    // Current values belong to the context rather than to the vertex array, so they are set at
    // each bind. This normal is the one that UpdateMorph writes for a mesh without normals.
    if (normals.empty() && !morphed)
        glVertexAttrib4f(Normal, 0, 0, -1, 0);
    glVertexAttrib4f(Tangent, 1, 0, 0, 1);
    return true;
}

// Draws from the vertex array that is bound, so a Bind that answered true has to come first.
void Mesh::DrawSubMesh(int index) const
{
    const SubMesh part = GetSubMesh(index);
    if (part.indexCount == 0)
        return;
    // The offset is in bytes: a part that starts at index 6 begins at byte 12 in a sixteen-bit
    // list and at byte 24 in a wide one.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount),
                   indices.CornerBytes() == sizeof(uint16_t) ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(part.firstIndex * indices.CornerBytes()));
    Renderer::CountDrawCall();
}

namespace Meshes {

// The corners run lower left, upper left, upper right, lower right, which is clockwise for a
// viewer on the -Z side.
Ref<Mesh> Quad(Vector2 size)
{
    Ref<Mesh> mesh = New<Mesh>();
    mesh->name = "Quad";
    const Vector2 half = size * 0.5f;
    mesh->positions = {{-half.x, -half.y, 0}, {-half.x, half.y, 0}, {half.x, half.y, 0}, {half.x, -half.y, 0}};
    mesh->normals.assign(4, {0, 0, -1});
    mesh->uv0 = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

// A grid in the XZ plane that faces up. Two divisions give 9 vertices and 4 squares, so 24
// indices.
Ref<Mesh> Plane(int divisions)
{
    // At least one, as the texture coordinates divide by it.
    divisions = std::max(divisions, 1);
    Ref<Mesh> mesh = New<Mesh>();
    mesh->name = "Plane";
    const int side = divisions + 1;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            const Vector2 uv(static_cast<float>(x) / divisions, static_cast<float>(z) / divisions);
            mesh->positions.emplace_back(uv.x - 0.5f, 0, uv.y - 0.5f);
            mesh->normals.emplace_back(0, 1, 0);
            mesh->uv0.push_back(uv);
        }
    }
    for (int z = 0; z < divisions; ++z) {
        for (int x = 0; x < divisions; ++x) {
            // Vertices were added row by row: with 3 to a side, column 1 of row 2 is vertex 7.
            const auto at = [side](int column, int row) { return static_cast<uint32_t>(row * side + column); };
            mesh->indices.Append({at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

// Each face has four vertices of its own, as a corner shared by three faces could hold just one
// normal: 24 vertices and 36 indices.
Ref<Mesh> Cube()
{
    Ref<Mesh> mesh = New<Mesh>();
    mesh->name = "Cube";
    const Vector3 normals[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const Vector3 normal : normals) {
        // Two axes across the face as someone looking at it sees them, so that the corners below wind clockwise.
        const Vector3 up = std::abs(normal.y) > 0.5f ? Vector3(0, 0, -normal.y) : Vector3(0, 1, 0);
        // For the face (0,0,-1) with up (0,1,0) this gives (1,0,0), the right-hand side of a
        // viewer who looks along +Z.
        const Vector3 right = glm::cross(normal, up);
        const auto first = static_cast<uint32_t>(mesh->positions.size());
        for (const Vector2 corner : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
            mesh->positions.push_back((normal + right * corner.x + up * corner.y) * 0.5f);
            mesh->normals.push_back(normal);
            mesh->uv0.push_back((corner + 1.0f) * 0.5f);
        }
        mesh->indices.Append({first, first + 1, first + 2, first, first + 2, first + 3});
    }
    mesh->RecalculateBounds();
    return mesh;
}

// Rows of vertices from the bottom pole to the top one. Sixteen segments give 9 bands, so 10 rows
// of 17 vertices.
Ref<Mesh> Sphere(int segments)
{
    segments = std::max(segments, 3);
    Ref<Mesh> mesh = New<Mesh>();
    mesh->name = "Sphere";
    const int rings = segments / 2 + 1;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / rings;
        // The last step lies on the first one's place but has u = 1 instead of 0, so that the
        // texture does not run backwards across the last strip.
        for (int step = 0; step <= segments; ++step) {
            const float around = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / segments;
            const Vector3 normal(std::sin(polar) * std::cos(around), -std::cos(polar),
                                 std::sin(polar) * std::sin(around));
            mesh->positions.push_back(normal * 0.5f);
            mesh->normals.push_back(normal);
            mesh->uv0.emplace_back(static_cast<float>(step) / segments, static_cast<float>(ring) / rings);
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t ring = 0; ring < static_cast<uint32_t>(rings); ++ring) {
        for (uint32_t step = 0; step < static_cast<uint32_t>(segments); ++step) {
            // The vertex b lies straight above a, one row further. At each pole a whole row falls
            // on one point, so one of the two triangles of each square there has practically no
            // area.
            const uint32_t a = ring * row + step, b = a + row;
            mesh->indices.Append({a, b, b + 1, a, b + 1, a + 1});
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace Meshes

} // namespace Orvel
