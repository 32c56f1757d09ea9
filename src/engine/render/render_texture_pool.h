#pragma once

#include "engine/render/texture.h"

/// Render textures that are needed for a while. One that nobody holds is handed out again, or soon freed.
namespace Orvel::RenderTexturePool {

/// It has a depth buffer, and may still show what was last drawn into it.
Ref<RenderTexture> Take(int width, int height, TargetFormat format = {});

} // namespace Orvel::RenderTexturePool
