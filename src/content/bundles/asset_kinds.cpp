/*
 * Turns stored files into engine objects, with one decoder for each asset type and an
 * `AssetKindOf` specialisation that pairs it with its type. A decoder looks at the extension
 * first, so a null result means a file of another kind, while damaged pictures end in an
 * exception. The result travels as `shared_ptr<void>`, and `LoadAs` casts it back without a check,
 * so the object behind the pointer must match the type named by `id`.
 */
#include "content/bundles/asset_kinds.h"

#include "base/json/json.h"
#include "content/bundles/bundle_format.h"
#include "content/index/content_paths.h"
#include "engine/layout/layout_tree.h"
#include "engine/layout/layouts.h"
#include "engine/model/model_asset.h"
#include "engine/render/sprite.h"
#include "engine/timeline/timeline_director.h"

namespace Orvel {
namespace {

using AnyAsset = std::shared_ptr<void>;

bool IsPicture(const AssetFile& file)
{
    return file.extension == ".png" || file.extension == ".jpg";
}

FormatError DamagedPicture(std::string_view name)
{
    return FormatError(fmt::format("The picture {} is damaged.", name));
}

Picture DecodePicture(std::string_view bytes, std::string_view name)
{
    std::optional<Picture> picture = Picture::Decode(bytes);
    if (!picture)
        throw DamagedPicture(name);
    return std::move(*picture);
}

Ref<Texture> DecodeTexture(const AssetFile& file)
{
    // This check comes before decoding, so that a file which is no picture gives null and only a
    // real picture that fails to decode throws.
    if (!IsPicture(file))
        return nullptr;
    const Ref<Texture> texture = Texture::Decode(file.bytes, {.drawnAt = file.drawnAt});
    if (!texture)
        throw DamagedPicture(file.path);
    texture->name = ContentPaths::FileNameOf(file.path);
    return texture;
}

AnyAsset DecodeSprite(const AssetFile& file, AssetSource&)
{
    const Ref<Texture> texture = DecodeTexture(file);
    return texture ? std::make_shared<Sprite>(texture) : nullptr;
}

AnyAsset DecodeAtlas(const AssetFile& file, AssetSource&)
{
    if (file.extension != ".atlas")
        return nullptr;
    std::map<std::string, Picture> pictures;
    // The names are views into the atlas's bytes, so the map keeps its own copies as keys. When a
    // name occurs twice, `emplace` keeps the first picture.
    for (const auto& [name, bytes] : BundleFormat::Read(file.bytes))
        pictures.emplace(name, DecodePicture(bytes, name));
    const Ref<SpriteAtlas> atlas = SpriteAtlas::Pack(pictures);
    atlas->name = ContentPaths::FileNameOf(file.path);
    return atlas.Pointer();
}

AnyAsset DecodeText(const AssetFile& file, AssetSource&)
{
    // Whatever is neither a picture nor an atlas counts as text, including ".json", ".xml" and
    // ".glb" files, so one file may load both as text and as a richer type.
    if (IsPicture(file) || file.extension == ".atlas")
        return nullptr;
    return std::make_shared<TextAsset>(std::string(file.bytes));
}

Markup ParseMarkup(const AssetFile& file)
{
    // The path is stored without its extension, so the two are joined to name the source:
    // "ui/shop" and ".xml" give "ui/shop.xml".
    return Markup::Parse(file.bytes, file.path + file.extension);
}

Ref<ModelAsset> DecodeModel(const AssetFile& file)
{
    return file.extension == ".glb" ? ModelAsset::Decode(file.bytes, std::string(ContentPaths::FileNameOf(file.path)))
                                    : nullptr;
}

AnyAsset DecodeTemplate(const AssetFile& file, AssetSource& neighbours)
{
    // The pointer holds a `Handle<EngineObject>` and not the object itself, because `LoadAs` reads
    // a handle out of it. Both returns must keep to that.
    if (const Ref<ModelAsset> model = DecodeModel(file))
        return std::make_shared<Handle<EngineObject>>(model->TakeTemplate());
    if (file.extension != ".xml")
        return nullptr;
    const Markup root = ParseMarkup(file);
    if (!root.IsNode())
        return nullptr;
    return std::make_shared<Handle<EngineObject>>(
        Layouts::Build(root, ContentPaths::FileNameOf(file.path), neighbours));
}

AnyAsset DecodeTimeline(const AssetFile& file, AssetSource& neighbours)
{
    if (file.extension != ".xml")
        return nullptr;
    const Markup root = ParseMarkup(file);
    if (root.tag != "timeline")
        return nullptr;
    BoundTimeline timeline;
    // The record is only needed while reading: its asset gets a name and is handed out, and the
    // rest ends with this call.
    ReadRecord(root, TypeOf<BoundTimeline>(), &timeline, neighbours);
    timeline.asset->name = ContentPaths::FileNameOf(file.path);
    return timeline.asset.Pointer();
}

} // namespace

bool Detail::ReadRecordAsset(const AssetFile& file, const ValueType& type, void* record, AssetSource& neighbours)
{
    if (file.extension == ".json")
        ReadJson(file.bytes, type, record);
    else if (file.extension == ".xml")
        ReadRecord(ParseMarkup(file), type, record, neighbours);
    else
        return false;
    return true;
}

template <>
AssetKind AssetKindOf<Texture>()
{
    return {&typeid(Texture),
            [](const AssetFile& file, AssetSource&) -> AnyAsset { return DecodeTexture(file).Pointer(); }};
}

template <>
AssetKind AssetKindOf<Sprite>()
{
    return {&typeid(Sprite), &DecodeSprite};
}

template <>
AssetKind AssetKindOf<SpriteAtlas>()
{
    return {&typeid(SpriteAtlas), &DecodeAtlas};
}

template <>
AssetKind AssetKindOf<TextAsset>()
{
    return {&typeid(TextAsset), &DecodeText};
}

template <>
AssetKind AssetKindOf<EngineObject>()
{
    // The last value keeps this on the main thread, which `DecodeTemplate` needs because it passes
    // `neighbours` on to `Layouts::Build`.
    return {&typeid(EngineObject), &DecodeTemplate, true};
}

template <>
AssetKind AssetKindOf<TimelineAsset>()
{
    return {&typeid(TimelineAsset), &DecodeTimeline, true};
}

template <>
AssetKind AssetKindOf<ModelAsset>()
{
    return {&typeid(ModelAsset),
            [](const AssetFile& file, AssetSource&) -> AnyAsset { return DecodeModel(file).Pointer(); }};
}

} // namespace Orvel
