#pragma once

#include "engine/render/texture.h"

/// Render textures that are needed for a while. One that nobody holds is handed out again, or soon freed.
namespace Orvel::RenderTexturePool {

/// How many frames a texture that nobody holds waits to be handed out again before it is freed, while frames are
/// drawn.
constexpr int IdleFrames = 60;
/// How long it waits now. Without a window only stills draw, and a still's targets (some 20 MB of a 3D screen's on a
/// software renderer, for a blurred backdrop of a quarter of the screen's size) serve only the stills of the same
/// opening, as its programs and uploads do: they go with them (`GpuObject::FramesKeptUnused`).
int IdleFramesNow();

/// Frees at once the textures that nobody holds: a still without a window that no other drawing came near shares its
/// targets with none (`Renderer`).
void FreeUnheld();

/// It may still show what was last drawn into it. One that only copies and effects' passes draw into needs no depth
/// buffer, which would take as many bytes again as an eight-bit colour (`hasDepth`, as for `RenderTexture`).
Ref<RenderTexture> Take(int width, int height, TargetFormat format = {}, bool hasDepth = true);

/// What the pool keeps: the textures lent out and those waiting to be handed out again or freed, and the bytes of
/// their colours, samples and depth as they were asked for.
struct Holdings {
    int count = 0;
    int lent = 0;
    /// Those of them that have a depth buffer.
    int withDepth = 0;
    int64_t bytes = 0;
};
Holdings Held();

} // namespace Orvel::RenderTexturePool
