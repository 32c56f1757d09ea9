#include "engine/render/render_texture_pool.h"

#include "engine/scene/engine.h"

namespace Orvel::RenderTexturePool {
namespace {

constexpr int MaxIdleFrames = 60;

struct Entry {
    Ref<RenderTexture> texture;
    int idleFrames = 0;

    bool IsFree() const { return texture.Pointer().use_count() == 1; }
};

std::vector<Entry> entries;
const ShutdownHook resetRenderTexturePool([] { entries.clear(); });

const FrameHook sweepHook(FramePhase::EndOfFrame, [] {
    for (Entry& entry : entries)
        entry.idleFrames = entry.IsFree() ? entry.idleFrames + 1 : 0;
    std::erase_if(entries, [](const Entry& entry) { return entry.idleFrames > MaxIdleFrames; });
});

} // namespace

Ref<RenderTexture> Take(int width, int height, TargetFormat format)
{
    for (Entry& entry : entries) {
        const RenderTexture& texture = *entry.texture;
        if (entry.IsFree() && texture.Width() == width && texture.Height() == height && texture.Format() == format) {
            entry.idleFrames = 0;
            return entry.texture;
        }
    }
    entries.push_back({New<RenderTexture>(width, height, true, format)});
    return entries.back().texture;
}

} // namespace Orvel::RenderTexturePool
