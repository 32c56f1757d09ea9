#pragma once

#include "base/ref.h"

#include <string>
#include <string_view>

namespace Orvel {

class ModelAsset;

/// Reads a binary glTF file into a model asset, turning its right-handed space into ours by mirroring Z.
struct GltfImport {
    static Ref<ModelAsset> Decode(std::string_view bytes, std::string name);
};

} // namespace Orvel
