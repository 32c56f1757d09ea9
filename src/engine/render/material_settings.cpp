/*
 * Builds a live material from its description in content: the shader's defaults come first, then
 * the listed values replace or add to them, then keywords and draw state follow.
 */
#include "engine/render/material_settings.h"

namespace Orvel {

Ref<Material> MaterialSettings::Build(const std::function<Ref<Texture>(std::string_view path)>& textureAt) const
{
    Ref<Material> material = New<Material>(shader);
    // Otherwise it keeps the shader's name, given by the constructor.
    if (!name.empty())
        material->name = name;
    for (const MaterialFloat& value : floats)
        material->SetFloat(value.name, value.value);
    for (const MaterialColor& value : colors)
        material->SetColor(value.name, value.value);
    for (const MaterialVector& value : vectors)
        material->SetVector(value.name, value.value);
    // An empty path never reaches `textureAt`.
    for (const MaterialTexture& value : textures)
        material->SetTexture(value.name, value.path.empty() ? Ref<Texture>() : textureAt(value.path));
    material->SetKeywords(keywords);
    // A queue that is set wins, even for a blended material. Otherwise blending moves it to
    // `Transparent`, to be drawn after the opaque ones.
    if (renderQueue)
        material->renderQueue = *renderQueue;
    else if (blend != BlendMode::Opaque)
        material->renderQueue = RenderQueue::Transparent;
    material->blend = blend;
    material->cull = cull;
    material->depthWrite = depthWrite;
    return material;
}

} // namespace Orvel
