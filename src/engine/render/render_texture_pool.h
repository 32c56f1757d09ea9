#pragma once

#include "engine/render/texture.h"

/// Render textures that are needed for a while. One that nobody holds is handed out again, or soon freed.
namespace Orvel::RenderTexturePool {

/// How many frames a texture that nobody holds waits to be handed out again before it is freed.
constexpr int IdleFrames = 60;

/// It has a depth buffer, and may still show what was last drawn into it.
Ref<RenderTexture> Take(int width, int height, TargetFormat format = {});

/// What the pool keeps: the textures lent out and those waiting to be handed out again or freed, and the bytes of
/// their colours, samples and depth as they were asked for.
struct Holdings {
    int count = 0;
    int lent = 0;
    int64_t bytes = 0;
};
Holdings Held();

} // namespace Orvel::RenderTexturePool
