/*
 * Turns the accessors of a parsed glTF model into plain arrays of floats or unsigned integers, and
 * converts loose JSON values and coordinates for the importer. Floats and Indices check an
 * accessor, charge its decoded size to a budget shared by the whole reader, read its buffer view,
 * then lay any sparse values on top. Raw bytes are reached through Locate, which proves that the
 * range lies inside its buffer before handing out a pointer. Damaged accessors end in an
 * exception, while optional JSON values of the wrong shape just come back empty.
 */
#include "engine/model/gltf_reader.h"

#include "base/text/format.h"

#include <glm/mat4x4.hpp>
#include <tiny_gltf.h>

#include <cstring>

namespace Orvel::GltfFormat {

namespace {

// Some 16 million vertices or keys: far past any model of ours, and short of what would exhaust memory.
constexpr size_t MaxElements = size_t{1} << 24;
// What the accessors of one model may come to once read, all together. An accessor without a buffer view is read as
// zeros, so a file of a few hundred bytes could otherwise ask for gigabytes, a part at a time.
constexpr size_t MaxModelBytes = size_t{128} << 20;

// Decodes one stored number. Normalized integers are scaled to 0..1 or -1..1, so an unsigned byte
// of 255 gives 1. The signed types have one value more below zero: -128 / 127 is about -1.008,
// hence the clamp to -1.
float Component(const unsigned char* at, int type, bool normalized)
{
    // Copied byte by byte because the address need not be aligned for T. The argument only selects
    // the type.
    const auto read = [at]<class T>(T) {
        T value;
        std::memcpy(&value, at, sizeof(T));
        return value;
    };
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return read(float());
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? read(uint8_t()) / 255.0f : read(uint8_t());
    case TINYGLTF_COMPONENT_TYPE_BYTE: return normalized ? std::max(read(int8_t()) / 127.0f, -1.0f) : read(int8_t());
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return normalized ? read(uint16_t()) / 65535.0f : read(uint16_t());
    case TINYGLTF_COMPONENT_TYPE_SHORT:
        return normalized ? std::max(read(int16_t()) / 32767.0f, -1.0f) : read(int16_t());
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return static_cast<float>(read(uint32_t()));
    default: return 0;
    }
}

} // namespace

void Fail(std::string_view model, std::string_view what)
{
    throw FormatError(fmt::format("The model {} is damaged: {}", model, what));
}

Vector3 Mirror(Vector3 v)
{
    return {v.x, v.y, -v.z};
}

// Mirroring Z reverses turns about X and Y but keeps those about Z, so the signs differ from the
// vector's.
Quaternion Mirror(Quaternion q)
{
    return {-q.x, -q.y, q.z, q.w};
}

/// The same matrix seen in the mirrored space: M * m * M, with M the mirror of Z.
Matrix4 Mirror(Matrix4 m)
{
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Flips entries in exactly one of row 2 and column 2. The entry in both would be
            // negated twice, so it stays; the Z translation, m[3][2], changes sign.
            if ((column == 2) != (row == 2))
                m[column][row] = -m[column][row];
        }
    }
    return m;
}

float LinearToStored(double linear)
{
    const double c = std::clamp(linear, 0.0, 1.0);
    return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

const tinygltf::Accessor& Reader::Checked(int accessorIndex, int components) const
{
    const tinygltf::Accessor& accessor = At(gltf.accessors, accessorIndex, "Accessor");
    const int found = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
    // Only the number of components is compared, so a four-part vector and a 2x2 matrix both pass
    // for 4.
    if (found != components)
        Fail(fmt::format("accessor {} has {} components where {} are needed", accessorIndex, found, components));
    // This cap also keeps the later products of count, components and size far from overflowing.
    if (accessor.count > MaxElements)
        Fail(fmt::format("accessor {} is too long", accessorIndex));
    return accessor;
}

// Returns the element numbers that sparse values replace. They are not checked for order or
// repeats; on a repeat, the later value wins in both callers.
std::vector<size_t> Reader::SparsePlaces(const tinygltf::Accessor& accessor, int accessorIndex) const
{
    const auto& sparse = accessor.sparse;
    if (sparse.count < 0 || static_cast<size_t>(sparse.count) > accessor.count)
        Fail(fmt::format("accessor {} has too many sparse values", accessorIndex));
    const std::vector<uint32_t> read =
        Integers(sparse.indices.bufferView, static_cast<size_t>(sparse.indices.byteOffset),
                 sparse.indices.componentType, static_cast<size_t>(sparse.count), accessorIndex);
    std::vector<size_t> places(read.begin(), read.end());
    // Callers write through these places unchecked, so each must be valid here. With 10 elements,
    // 9 passes and 10 fails.
    for (const size_t place : places) {
        if (place >= accessor.count)
            Fail(fmt::format("accessor {} has a sparse index past its end", accessorIndex));
    }
    return places;
}

// Must run before the memory is allocated. It charges the decoded size, not the stored one, and
// charges again when the same accessor is read twice.
void Reader::Spend(size_t elements, size_t elementBytes) const
{
    const size_t bytes = elements * elementBytes;
    // spent never exceeds the limit, so the subtraction cannot wrap. A million three-float vectors
    // take 12,000,000 bytes: eleven such reads fit, the twelfth fails.
    if (bytes > MaxModelBytes - spent)
        Fail(fmt::format("its accessors would take more than {} MB", MaxModelBytes >> 20));
    spent += bytes;
}

std::vector<float> Reader::Floats(int accessorIndex, int components) const
{
    const tinygltf::Accessor& accessor = Checked(accessorIndex, components);
    const size_t count = accessor.count;
    Spend(count, static_cast<size_t>(components) * sizeof(float));
    // The zeros are the base values when there is no buffer view, and sparse values may then fill
    // in a few of them.
    std::vector<float> values(count * static_cast<size_t>(components), 0.0f);
    if (accessor.bufferView >= 0)
        ReadInto(values, accessor.bufferView, accessor.byteOffset, accessor.componentType, accessor.normalized,
                 components, count, accessorIndex);
    if (accessor.sparse.isSparse) {
        const std::vector<size_t> places = SparsePlaces(accessor, accessorIndex);
        std::vector<float> replacements(places.size() * static_cast<size_t>(components));
        ReadInto(replacements, accessor.sparse.values.bufferView,
                 static_cast<size_t>(accessor.sparse.values.byteOffset), accessor.componentType, accessor.normalized,
                 components, places.size(), accessorIndex);
        // Places count elements, not floats: with 3 components, place 5 overwrites values[15] to
        // values[17].
        for (size_t i = 0; i < places.size(); ++i)
            std::copy_n(&replacements[i * components], components, &values[places[i] * components]);
    }
    return values;
}

// Reads whole integers instead of going through Floats, since a float cannot hold every integer
// above 16,777,216.
std::vector<uint32_t> Reader::Indices(int accessorIndex) const
{
    const tinygltf::Accessor& accessor = Checked(accessorIndex, 1);
    Spend(accessor.count, sizeof(uint32_t));
    std::vector<uint32_t> indices =
        accessor.bufferView >= 0
            ? Integers(accessor.bufferView, accessor.byteOffset, accessor.componentType, accessor.count, accessorIndex)
            : std::vector<uint32_t>(accessor.count);
    if (accessor.sparse.isSparse) {
        const std::vector<size_t> places = SparsePlaces(accessor, accessorIndex);
        const std::vector<uint32_t> replacements =
            Integers(accessor.sparse.values.bufferView, static_cast<size_t>(accessor.sparse.values.byteOffset),
                     accessor.componentType, places.size(), accessorIndex);
        for (size_t i = 0; i < places.size(); ++i)
            indices[places[i]] = replacements[i];
    }
    return indices;
}

// The declared count only: nothing is read or charged, and the length cap is not applied.
size_t Reader::Count(int accessorIndex) const
{
    return At(gltf.accessors, accessorIndex, "Accessor").count;
}

Reader::Elements Reader::Locate(int viewIndex, size_t offset, int componentType, int components, size_t count,
                                int accessorIndex) const
{
    const tinygltf::BufferView& view = At(gltf.bufferViews, viewIndex, "Buffer view");
    const tinygltf::Buffer& buffer = At(gltf.buffers, view.buffer, "Buffer");
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(componentType));
    if (size <= 0)
        Fail(fmt::format("accessor {} has an unknown component type", accessorIndex));
    const size_t element = static_cast<size_t>(size) * static_cast<size_t>(components);
    // A stride of zero means the elements are tightly packed.
    const size_t stride = view.byteStride > 0 ? view.byteStride : element;
    // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
    // stride 16 need 16 * 2 + 12 = 44. Zero is handled apart because count - 1 would wrap.
    const size_t needed = count == 0 ? 0 : stride * (count - 1) + element;
    // The order matters: each subtraction is reached only once the test before it has ruled out a
    // wrap.
    if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset ||
        offset > view.byteLength || needed > view.byteLength - offset)
        Fail(fmt::format("accessor {} reaches past its buffer", accessorIndex));
    // The pointer refers to the model's own buffer, so it holds only while that data stays in
    // place.
    return {buffer.data.data() + view.byteOffset + offset, stride, size};
}

// out must already have room for count * components floats. The stride steps over other attributes
// interleaved in the same view.
void Reader::ReadInto(std::vector<float>& out, int viewIndex, size_t offset, int componentType, bool normalized,
                      int components, size_t count, int accessorIndex) const
{
    const auto [bytes, stride, size] = Locate(viewIndex, offset, componentType, components, count, accessorIndex);
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < components; ++c)
            out[i * components + c] = Component(bytes + i * stride + c * size, componentType, normalized);
    }
}

std::vector<uint32_t> Reader::Integers(int viewIndex, size_t offset, int componentType, size_t count,
                                       int accessorIndex) const
{
    if (componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        Fail(fmt::format("accessor {} holds indices that are not unsigned integers", accessorIndex));
    const auto [bytes, stride, size] = Locate(viewIndex, offset, componentType, 1, count, accessorIndex);
    std::vector<uint32_t> values(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* at = bytes + i * stride;
        // Built from the highest byte down: the bytes 34 12 (hex) give 12, then 1234.
        uint32_t value = 0;
        // Little-endian, as glTF stores them, whatever the machine's order.
        for (int byte = size - 1; byte >= 0; --byte)
            value = value << 8 | at[byte];
        values[i] = value;
    }
    return values;
}

std::optional<float> NumberIn(const tinygltf::Value& object, const char* key)
{
    if (!object.IsObject() || !object.Has(key) || !object.Get(key).IsNumber())
        return std::nullopt;
    return static_cast<float>(object.Get(key).GetNumberAsDouble());
}

// Takes three or four numbers, with 1 as the fourth when it is left out: [1, 2, 3] gives (1, 2, 3,
// 1). One entry that is not a number rejects the whole array.
std::optional<Vector4> VectorIn(const tinygltf::Value& value)
{
    if (!value.IsArray() || value.ArrayLen() < 3 || value.ArrayLen() > 4)
        return std::nullopt;
    Vector4 result(0, 0, 0, 1);
    for (int i = 0; i < static_cast<int>(value.ArrayLen()); ++i) {
        if (!value.Get(i).IsNumber())
            return std::nullopt;
        result[i] = static_cast<float>(value.Get(i).GetNumberAsDouble());
    }
    return result;
}

// Copies the value recursively. Integers and reals both become doubles, and kinds without a case,
// such as null, become a default JsonValue.
JsonValue ToJson(const tinygltf::Value& value)
{
    switch (value.Type()) {
    case tinygltf::BOOL_TYPE: return value.Get<bool>();
    case tinygltf::INT_TYPE:
    case tinygltf::REAL_TYPE: return value.GetNumberAsDouble();
    case tinygltf::STRING_TYPE: return value.Get<std::string>();
    case tinygltf::ARRAY_TYPE: {
        JsonValue::Array items;
        for (int i = 0; i < static_cast<int>(value.ArrayLen()); ++i)
            items.push_back(ToJson(value.Get(i)));
        return items;
    }
    case tinygltf::OBJECT_TYPE: {
        JsonValue::Object members;
        for (const std::string& key : value.Keys())
            members.emplace_back(key, ToJson(value.Get(key)));
        return members;
    }
    default: return {};
    }
}

// Reads a point and mirrors it into engine space, so [1, 2, 3] gives (1, 2, -3). A fourth number
// is accepted but dropped.
std::optional<Vector3> PointIn(const tinygltf::Value& object, const char* key)
{
    if (!object.IsObject() || !object.Has(key))
        return std::nullopt;
    const std::optional<Vector4> found = VectorIn(object.Get(key));
    return found ? std::optional(Mirror(Vector3(*found))) : std::nullopt;
}

} // namespace Orvel::GltfFormat
