#pragma once

#include "base/colour.h"
#include "base/json/fields.h"
#include "engine/render/material.h"
#include "engine/scene/geometry.h"

#include <functional>

namespace Orvel {

struct MaterialFloat {
    std::string name;
    float value = 0;
    FIELDS(name, value)
};

struct MaterialColor {
    std::string name;
    Color value = Color::White();
    FIELDS(name, value)
};

struct MaterialVector {
    std::string name;
    Vector4 value{0};
    FIELDS(name, value)
};

/// A texture property, by the content path of its picture.
struct MaterialTexture {
    std::string name;
    std::string path;
    FIELDS(name, path)
};

/// A material as content describes it, in a data asset or a costume's file: its shader, values and keywords.
struct MaterialSettings {
    std::string name;
    std::string shader;
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;
    std::vector<MaterialVector> vectors;
    std::vector<MaterialTexture> textures;
    std::vector<std::string> keywords;
    /// Unset keeps the shader's own.
    std::optional<int32_t> renderQueue;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;
    FIELDS(name, shader, floats, colors, vectors, textures, keywords, renderQueue, blend, cull, depthWrite)

    /// Throws when there is no shader of that name. `textureAt` turns a path into a texture, or empty when it has
    /// none, which draws as white.
    Ref<Material> Build(const std::function<Ref<Texture>(std::string_view path)>& textureAt) const;
};

} // namespace Orvel
