#include "base/text/format.h"
#include "engine/model/model_asset.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "tests/engine/model/model_writer.h"
#include "tests/fuzz/fuzz_target.h"

#include <cstring>

// A binary glTF model from a bundle, decoded and made into objects as a stage does. A damaged one is a `FormatError`.
FUZZ_TARGET({
    .name = "gltf",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            Tolerating<FormatError>([&] { DestroyImmediate(ModelAsset::Decode(bytes, "Fuzz")->Instantiate()); });
            Engine::Step(0);
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            using namespace Orvel;
            seeds.AddBundled(".glb", 30);
            seeds.Add(ModelWriter::Sample());
            // A triangle whose last index is the largest that 32 bits hold, which was once read as 0.
            ModelWriter writer;
            writer.gltf.nodes.emplace_back().mesh = 0;
            writer.gltf.scenes[0].nodes = {0};
            tinygltf::Primitive primitive;
            primitive.attributes["POSITION"] = writer.Accessor({0, 0, 0, 1, 0, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3);
            primitive.indices = writer.Integers({0, 1, 0xFFFF'FFFF});
            writer.gltf.meshes.push_back({});
            writer.gltf.meshes[0].primitives = {primitive};
            seeds.Add(writer.Glb());
            // A picture whose buffer view reaches past its buffer, which was once decoded all the same.
            // The sample, with its buffer said to be shorter than the views in it: its picture lies past the end.
            std::string pictureOutside = ModelWriter::Sample();
            const size_t length = pictureOutside.find("\"buffers\":[{\"byteLength\":") + 25;
            const size_t digits = pictureOutside.find_first_not_of("0123456789", length) - length;
            pictureOutside.replace(length, digits, "1" + std::string(digits - 1, '0'));
            seeds.Add(pictureOutside);
            // Cut short, with a header that says so: the last chunk claims more than is left.
            std::string chunkPastTheEnd = ModelWriter::Sample();
            chunkPastTheEnd.resize(chunkPastTheEnd.size() - 8);
            const auto shortened = static_cast<uint32_t>(chunkPastTheEnd.size());
            std::memcpy(chunkPastTheEnd.data() + 8, &shortened, sizeof(shortened));
            seeds.Add(chunkPastTheEnd);
            // Parts that share positions with no buffer view, each read as 2^24 zeros: once some gigabytes in all.
            ModelWriter zeros;
            zeros.gltf.nodes.emplace_back().mesh = 0;
            zeros.gltf.scenes[0].nodes = {0};
            tinygltf::Accessor& nothing = zeros.gltf.accessors.emplace_back();
            nothing.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
            nothing.type = TINYGLTF_TYPE_VEC3;
            nothing.count = size_t{1} << 24;
            const int triangle = zeros.Integers({0, 0, 0});
            zeros.gltf.meshes.emplace_back().primitives.resize(12);
            for (tinygltf::Primitive& part : zeros.gltf.meshes[0].primitives) {
                part.attributes["POSITION"] = 0;
                part.indices = triangle;
            }
            seeds.Add(zeros.Glb());
        },
});
