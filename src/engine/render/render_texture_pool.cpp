/*
 * Lends render textures and keeps them for reuse, with the reference count as the only record of a
 * loan: borrowers return a texture by dropping their references. Take looks for a free match
 * before it creates one, and a hook at the end of each frame ages the free ones and deletes those
 * idle for too long.
 */
#include "engine/render/render_texture_pool.h"

#include "engine/render/renderer.h"
#include "engine/scene/engine.h"

namespace Orvel::RenderTexturePool {
namespace {

struct Entry {
    Ref<RenderTexture> texture;
    int idleFrames = 0;

    // The one remaining reference is the pool's own.
    bool IsFree() const { return texture.UseCount() == 1; }
};

std::vector<Entry> entries;
const ShutdownHook resetRenderTexturePool([] { entries.clear(); });

// Idle counts start at 0, so a limit of -1 frees every texture that nobody holds. A lent texture
// stays whatever the limit.
void FreeWaitingLongerThan(int frames)
{
    // Without a window the next drawing, which hands GL what was let go of, may be minutes away.
    if (std::erase_if(entries, [frames](const Entry& entry) { return entry.IsFree() && entry.idleFrames > frames; }) >
        0)
        GpuObject::DeleteReleased();
}

const FrameHook sweepHook(FramePhase::EndOfFrame, [] {
    for (Entry& entry : entries)
        entry.idleFrames = entry.IsFree() ? entry.idleFrames + 1 : 0;
    FreeWaitingLongerThan(IdleFramesNow());
});

int64_t BytesOf(const RenderTexture& texture)
{
    const TargetFormat& format = texture.Format();
    // An Rgba8 texture with depth takes 4 + 4 = 8 bytes a pixel. At 4 samples it counts the
    // samples and one resolved colour: 4 * 5 + 4 * 4 = 36.
    const int64_t texel = format.color == ColorFormat::Rgba8 ? 4 : format.color == ColorFormat::Rgba16Float ? 8 : 16;
    const int64_t samples = std::max(format.samples, 1);
    const int64_t colours = format.samples > 1 ? texel * (1 + samples) : texel;
    // The depth buffer holds its stencil beside it.
    const int64_t depth = texture.HasDepth() ? 4 * samples : 0;
    return static_cast<int64_t>(texture.Width()) * texture.Height() * (colours + depth);
}

} // namespace

int IdleFramesNow()
{
    return Renderer::DrawsFrames() ? IdleFrames : GpuObject::FramesKeptForStills;
}

void FreeUnheld()
{
    FreeWaitingLongerThan(-1);
}

Holdings Held()
{
    Holdings held;
    for (const Entry& entry : entries) {
        ++held.count;
        held.lent += entry.IsFree() ? 0 : 1;
        held.withDepth += entry.texture->HasDepth() ? 1 : 0;
        held.bytes += BytesOf(*entry.texture);
    }
    return held;
}

// Size, format and depth must match exactly. A reused texture is not cleared here, so the borrower
// must clear it or draw over all of it.
Ref<RenderTexture> Take(int width, int height, TargetFormat format, bool hasDepth)
{
    for (Entry& entry : entries) {
        const RenderTexture& texture = *entry.texture;
        if (entry.IsFree() && texture.Width() == width && texture.Height() == height && texture.Format() == format &&
            texture.HasDepth() == hasDepth) {
            entry.idleFrames = 0;
            return entry.texture;
        }
    }
    entries.push_back({New<RenderTexture>(width, height, hasDepth, format)});
    return entries.back().texture;
}

} // namespace Orvel::RenderTexturePool
