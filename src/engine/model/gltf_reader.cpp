#include "engine/model/gltf_reader.h"

#include "base/text/format.h"

#include <glm/mat4x4.hpp>
#include <tiny_gltf.h>

#include <cstring>

namespace Orvel::GltfFormat {

namespace {

// Some 16 million vertices or keys: far past any model of ours, and short of what would exhaust memory.
constexpr size_t MaxElements = size_t{1} << 24;

float Component(const unsigned char* at, int type, bool normalized)
{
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

Quaternion Mirror(Quaternion q)
{
    return {-q.x, -q.y, q.z, q.w};
}

/// The same matrix seen in the mirrored space: M * m * M, with M the mirror of Z.
Matrix4 Mirror(Matrix4 m)
{
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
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

std::vector<float> Reader::Floats(int accessorIndex, int components) const
{
    const tinygltf::Accessor& accessor = At(gltf.accessors, accessorIndex, "Accessor");
    const int found = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
    if (found != components)
        Fail(fmt::format("accessor {} has {} components where {} are needed", accessorIndex, found, components));
    const size_t count = accessor.count;
    if (count > MaxElements)
        Fail(fmt::format("accessor {} is too long", accessorIndex));
    std::vector<float> values(count * static_cast<size_t>(components), 0.0f);
    if (accessor.bufferView >= 0)
        ReadInto(values, accessor.bufferView, accessor.byteOffset, accessor.componentType, accessor.normalized,
                 components, count, accessorIndex);
    if (accessor.sparse.isSparse) {
        const auto& sparse = accessor.sparse;
        if (sparse.count < 0 || static_cast<size_t>(sparse.count) > count)
            Fail(fmt::format("accessor {} has too many sparse values", accessorIndex));
        const size_t changed = static_cast<size_t>(sparse.count);
        std::vector<float> indices(changed);
        ReadInto(indices, sparse.indices.bufferView, static_cast<size_t>(sparse.indices.byteOffset),
                 sparse.indices.componentType, false, 1, changed, accessorIndex);
        std::vector<float> replacements(changed * static_cast<size_t>(components));
        ReadInto(replacements, sparse.values.bufferView, static_cast<size_t>(sparse.values.byteOffset),
                 accessor.componentType, accessor.normalized, components, changed, accessorIndex);
        for (size_t i = 0; i < changed; ++i) {
            const auto at = static_cast<size_t>(indices[i]);
            if (at >= count)
                Fail(fmt::format("accessor {} has a sparse index past its end", accessorIndex));
            std::copy_n(&replacements[i * components], components, &values[at * components]);
        }
    }
    return values;
}

std::vector<uint32_t> Reader::Indices(int accessorIndex) const
{
    const std::vector<float> read = Floats(accessorIndex, 1);
    std::vector<uint32_t> indices(read.size());
    for (size_t i = 0; i < read.size(); ++i)
        indices[i] = static_cast<uint32_t>(read[i]);
    return indices;
}

size_t Reader::Count(int accessorIndex) const
{
    return At(gltf.accessors, accessorIndex, "Accessor").count;
}

void Reader::ReadInto(std::vector<float>& out, int viewIndex, size_t offset, int componentType, bool normalized,
                      int components, size_t count, int accessorIndex) const
{
    const tinygltf::BufferView& view = At(gltf.bufferViews, viewIndex, "Buffer view");
    const tinygltf::Buffer& buffer = At(gltf.buffers, view.buffer, "Buffer");
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(componentType));
    if (size <= 0)
        Fail(fmt::format("accessor {} has an unknown component type", accessorIndex));
    const size_t element = static_cast<size_t>(size) * static_cast<size_t>(components);
    const size_t stride = view.byteStride > 0 ? view.byteStride : element;
    const size_t start = view.byteOffset + offset;
    const size_t needed = count == 0 ? 0 : stride * (count - 1) + element;
    if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset ||
        offset > view.byteLength || needed > view.byteLength - offset)
        Fail(fmt::format("accessor {} reaches past its buffer", accessorIndex));

    const unsigned char* bytes = buffer.data.data() + start;
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < components; ++c)
            out[i * components + c] = Component(bytes + i * stride + c * size, componentType, normalized);
    }
}

std::optional<float> NumberIn(const tinygltf::Value& object, const char* key)
{
    if (!object.IsObject() || !object.Has(key) || !object.Get(key).IsNumber())
        return std::nullopt;
    return static_cast<float>(object.Get(key).GetNumberAsDouble());
}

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

std::optional<Vector3> PointIn(const tinygltf::Value& object, const char* key)
{
    if (!object.IsObject() || !object.Has(key))
        return std::nullopt;
    const std::optional<Vector4> found = VectorIn(object.Get(key));
    return found ? std::optional(Mirror(Vector3(*found))) : std::nullopt;
}

} // namespace Orvel::GltfFormat
