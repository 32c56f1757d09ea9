#pragma once

#include "base/json/json_value.h"
#include "engine/scene/geometry.h"

#include <fmt/core.h>

#include <optional>
#include <string_view>
#include <vector>

namespace tinygltf {
struct Accessor;
class Model;
class Value;
} // namespace tinygltf

namespace Orvel::GltfFormat {

/// Throws the `FormatError` that says which model is damaged and how.
[[noreturn]] void Fail(std::string_view model, std::string_view what);

/// A point, a rotation or a matrix of glTF's right-handed space seen in ours, mirrored along Z.
Vector3 Mirror(Vector3 v);
Quaternion Mirror(Quaternion q);
Matrix4 Mirror(Matrix4 m);

/// A linear colour channel as our pictures store it (sRGB), clamped to 0..1.
float LinearToStored(double linear);

/// What a glTF file holds, read safely: every index and every byte range is checked against what is there, and what
/// all its accessors come to once read is bounded.
class Reader {
public:
    Reader(const tinygltf::Model& gltf, std::string_view modelName) : gltf(gltf), modelName(modelName) {}

    [[noreturn]] void Fail(std::string_view what) const { GltfFormat::Fail(modelName, what); }

    template <class T>
    const T& At(const std::vector<T>& list, int index, std::string_view what) const
    {
        if (index < 0 || static_cast<size_t>(index) >= list.size())
            Fail(fmt::format("{} {} does not exist", what, index));
        return list[static_cast<size_t>(index)];
    }

    /// An accessor's elements as floats, `components` to an element; normalised integers come out in 0..1 (or -1..1).
    std::vector<float> Floats(int accessorIndex, int components) const;
    /// An accessor of unsigned integers, read as integers: indices are exact, however large.
    std::vector<uint32_t> Indices(int accessorIndex) const;
    size_t Count(int accessorIndex) const;

private:
    /// The first element's bytes, checked so that `count` elements of `components` lie within the buffer.
    struct Elements {
        const unsigned char* bytes;
        size_t stride;
        int componentSize;
    };

    const tinygltf::Accessor& Checked(int accessorIndex, int components) const;
    Elements Locate(int viewIndex, size_t offset, int componentType, int components, size_t count,
                    int accessorIndex) const;
    void ReadInto(std::vector<float>& out, int viewIndex, size_t offset, int componentType, bool normalized,
                  int components, size_t count, int accessorIndex) const;
    std::vector<uint32_t> Integers(int viewIndex, size_t offset, int componentType, size_t count,
                                   int accessorIndex) const;
    /// Where a sparse accessor's replacements go, each checked to be an element that it has.
    std::vector<size_t> SparsePlaces(const tinygltf::Accessor& accessor, int accessorIndex) const;

    /// Counts what an accessor's values take, and fails when the model's would come to too much.
    void Spend(size_t elements, size_t elementBytes) const;

    const tinygltf::Model& gltf;
    std::string_view modelName;
    /// In bytes, of the accessors read so far.
    mutable size_t spent = 0;
};

/// Values that the file's `extras` give: absent where the key is missing or holds something else.
std::optional<float> NumberIn(const tinygltf::Value& object, const char* key);
/// Three or four numbers; a fourth that is missing is 1.
std::optional<Vector4> VectorIn(const tinygltf::Value& value);
/// A point in glTF's space, mirrored into ours.
std::optional<Vector3> PointIn(const tinygltf::Value& object, const char* key);
JsonValue ToJson(const tinygltf::Value& value);

} // namespace Orvel::GltfFormat
