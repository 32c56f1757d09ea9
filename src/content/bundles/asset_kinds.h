#pragma once

#include "base/json/fields.h"
#include "engine/render/picture.h"
#include "engine/scene/handle.h"

namespace Orvel {

class AssetSource;
class EngineObject;
class ModelAsset;
class SpriteAtlas;
class Texture;
class TimelineAsset;
struct Sprite;

/// A text, or any other bytes.
struct TextAsset {
    std::string text;
};

/// What loading a `T` gives.
template <class T>
using AssetOf = std::conditional_t<std::is_same_v<T, EngineObject>, Handle<EngineObject>, Ref<T>>;

/// An asset as it is stored.
struct AssetFile {
    /// Without its extension.
    std::string path;
    std::string extension;
    std::string_view bytes;
    /// For a texture: the size that it is drawn at, where the caller knows it.
    PictureSize drawnAt;
};

/// How files become objects of one type.
struct AssetKind {
    const std::type_info* id;
    /// Gives nothing for a file of another type, and throws for a damaged one. A template comes as its handle.
    std::shared_ptr<void> (*decode)(const AssetFile& file, AssetSource& neighbours);
    /// Otherwise `decode` runs on a worker, and must leave `neighbours` alone.
    bool needsMainThread = false;
};

namespace Detail {

/// False for a file that is neither JSON nor a data file.
bool ReadRecordAsset(const AssetFile& file, const ValueType& type, void* record, AssetSource& neighbours);

} // namespace Detail

/// Besides the types below, an asset may be of any class with a `static Ref<T> Decode(std::string_view bytes)`, which
/// runs on a worker, or any record with `FIELDS`, which is read from a ".json" or an ".xml" data file.
template <class T>
AssetKind AssetKindOf()
{
    if constexpr (requires { T::Decode(std::string_view()); }) {
        return {&typeid(T), [](const AssetFile& file, AssetSource&) -> std::shared_ptr<void> {
                    return T::Decode(file.bytes).Pointer();
                }};
    } else {
        const auto read = [](const AssetFile& file, AssetSource& neighbours) -> std::shared_ptr<void> {
            const auto record = std::make_shared<T>();
            return Detail::ReadRecordAsset(file, TypeOf<T>(), record.get(), neighbours) ? record : nullptr;
        };
        return {&typeid(T), read, true};
    }
}

template <>
AssetKind AssetKindOf<Texture>();
template <>
AssetKind AssetKindOf<Sprite>();
template <>
AssetKind AssetKindOf<SpriteAtlas>();
template <>
AssetKind AssetKindOf<TextAsset>();
template <>
AssetKind AssetKindOf<EngineObject>();
template <>
AssetKind AssetKindOf<TimelineAsset>();
/// A binary glTF file (".glb"). Loaded as an `EngineObject`, the same file gives its tree as a template.
template <>
AssetKind AssetKindOf<ModelAsset>();

} // namespace Orvel
