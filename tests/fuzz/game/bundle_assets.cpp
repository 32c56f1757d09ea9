#include "base/json/json.h"
#include "base/text/format.h"
#include "content/bundles/asset_kinds.h"
#include "engine/layout/asset_source.h"
#include "engine/layout/markup.h"
#include "engine/model/model_asset.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_asset.h"
#include "tests/fuzz/fuzz_target.h"

namespace Orvel {
namespace {

/// Each kind of asset that bundles hold, as the spawner decodes it, and the extension that it is known by.
struct Decoder {
    AssetKind kind;
    std::string_view extension;
};

const std::vector<Decoder>& Decoders()
{
    static const std::vector<Decoder> decoders{
        {AssetKindOf<Texture>(), ".png"},       {AssetKindOf<Sprite>(), ".jpg"},
        {AssetKindOf<SpriteAtlas>(), ".atlas"}, {AssetKindOf<TextAsset>(), ".txt"},
        {AssetKindOf<EngineObject>(), ".xml"},  {AssetKindOf<EngineObject>(), ".glb"},
        {AssetKindOf<TimelineAsset>(), ".xml"}, {AssetKindOf<ModelAsset>(), ".glb"},
    };
    return decoders;
}

} // namespace
} // namespace Orvel

// One asset from a bundle, through the decoder of its kind; the first byte picks the kind. Decoding runs in the load's
// routine, and a damaged asset is one of the errors that the formats define.
FUZZ_TARGET({
    .name = "bundle_assets",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            if (bytes.empty())
                return;
            const Decoder& decoder = Decoders()[static_cast<unsigned char>(bytes.front()) % Decoders().size()];
            const AssetFile file{"Fuzz/Asset", std::string(decoder.extension), bytes.substr(1)};
            Tolerating<FormatError, LayoutError, JsonError>([&] {
                const std::shared_ptr<void> asset = decoder.kind.decode(file, Resources::Source());
                if (asset && *decoder.kind.id == typeid(EngineObject))
                    DestroyImmediate(*static_cast<Handle<EngineObject>*>(asset.get()));
            });
            Engine::Step(0);
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            using namespace Orvel;
            // The kinds in the order of `Decoders`.
            const std::pair<char, std::string_view> kinds[] = {
                {0, ".png"}, {1, ".jpg"}, {2, ".atlas"}, {3, ".txt"}, {4, ".xml"}, {6, "/timelines/"}, {7, ".glb"}};
            for (const auto& [kind, part] : kinds)
                seeds.AddBundled(part, 25, std::string_view(&kind, 1));
        },
    .setUp = [] { Orvel::Resources::SetDirectory(Orvel::ContentDirectory() / "builtin"); },
});
