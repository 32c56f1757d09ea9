#pragma once

#include "base/enum.h"
#include "base/ref.h"
#include "engine/render/gpu.h"
#include "engine/render/picture.h"

#include <glm/vec2.hpp>

#include <atomic>
#include <string>

namespace Orvel {

struct TextureOptions {
    bool repeats = false;
    /// Keeps a picture smooth when it is drawn small. Not worth it for one that changes every frame.
    bool hasMipmaps = true;
    /// A decoded picture comes no larger than it needs to be for this size (see `Picture::Decode`).
    PictureSize drawnAt;
};

/// What the pictures that the GPU holds, or that still hold their decoded pixels, keep: for the measures of memory.
struct TextureHoldings {
    int pictures = 0;
    /// Of their pixels and files, besides the GPU copies.
    size_t keptBytes = 0;
    int onGpu = 0;
    /// The GPU copies' texels, without their smaller levels.
    size_t gpuBytes = 0;
};

/// A picture that can be drawn. It may be made on any thread, and reaches the GPU only when first drawn. There its
/// colours are multiplied by their alpha, and (0, 0) is its bottom-left corner. One that was decoded keeps its file
/// instead of its pixels once the GPU has them, and decodes it again if they are read or the GPU loses them.
///
/// The GPU copy of a plain texture, or of a movie's frame, that no drawing has used for `GpuObject::FramesKeptUnused`
/// frames is let go, and made again from the file or the pixels when it is next drawn: the pictures of a screen under a
/// popup's blurred backdrop, of one deep in the stack, or in a cache, cost only what they keep, and a software renderer
/// holds no second copy of them. One decoded that has gone as long undrawn, or never drawn, keeps only its file.
class Texture {
public:
    explicit Texture(Picture picture, TextureOptions options = {});
    virtual ~Texture();

    /// Empty when the bytes are neither a PNG nor a JPEG.
    static Ref<Texture> Decode(std::string_view bytes, TextureOptions options = {});
    /// A picture that was decoded from `file`, kept as one that `Decode` made: a model's pictures, decoded with the
    /// model on a worker, keep their files rather than their pixels once the GPU has them.
    static Ref<Texture> Decoded(Picture picture, std::string file, TextureOptions options = {});
    static const Ref<Texture>& White();

    int Width() const { return size.x; }
    int Height() const { return size.y; }
    glm::vec2 Size() const { return size; }
    bool IsOpaque() const { return isOpaque; }
    void SetRepeats(bool repeats);

    virtual Picture ReadPixels() const;
    /// The size may change. This is how a movie shows its frames.
    void SetPixels(Picture value);

    /// Makes this the texture of a unit, uploading whatever the GPU has not seen yet.
    virtual void Bind(int unit) const;
    /// Whether the GPU holds it now.
    bool IsOnGpu() const { return object.Exists(); }
    /// What it keeps besides a GPU copy: its pixels, the file that they were decoded from, or both.
    size_t KeptBytes() const;

    /// Lets go of the GPU copies that no drawing has used for more than `keptFrames` frames. The end of each frame
    /// calls it.
    static void ReleaseUndrawn(int keptFrames = GpuObject::FramesKeptUnused());
    static TextureHoldings Held();

    std::string name;

protected:
    Texture(glm::ivec2 size, TextureOptions options) : size(size), options(options) {}

    /// Fills the bound GL texture. `isNew` tells that it has no storage yet.
    virtual void Upload(bool isNew) const;

    glm::ivec2 size;
    TextureOptions options;
    bool isOpaque = false;
    mutable bool needsUpload = true;
    mutable GpuObject object{GpuObject::Kind::Texture};

private:
    /// Upside down, as GL takes them.
    void Fill(std::span<Pixel> texels) const;
    /// Has `ReleaseUndrawn` look at it.
    void Watch() const;

    /// Empty once uploaded, if there is a file to decode.
    mutable Picture picture;
    std::string file;
    mutable bool needsSampling = true;
    /// The frame that last drew it, and whether it is among the copies that `ReleaseUndrawn` looks at.
    mutable int64_t drawnInFrame = 0;
    mutable std::atomic<bool> isWatched = false;
    /// Whether `ReleaseUndrawn` looks at it: a picture, as a movie's frame is, that it can send again from what it
    /// keeps. What is made through the protected constructor keeps its copy on the GPU its own way.
    bool isLetGoUndrawn = false;
};

/// One byte a texel, drawn as white of that opacity. Row 0 is at the bottom.
class AlphaTexture : public Texture {
public:
    AlphaTexture(int width, int height);

    uint8_t At(int x, int y) const { return texels.at(static_cast<size_t>(y) * size.x + x); }
    /// A row to write to. Only the rows that were asked for are uploaded again.
    std::span<uint8_t> EditRow(int y);

    Picture ReadPixels() const override;

private:
    void Upload(bool isNew) const override;

    std::vector<uint8_t> texels;
    mutable int firstEdited = 0;
    mutable int lastEdited = -1;
};

NAMED_ENUM(ColorFormat, Rgba8, Rgba16Float, Rgba32Float);

struct TargetFormat {
    ColorFormat color = ColorFormat::Rgba8;
    /// To a pixel, or as many as the device has.
    int samples = 1;

    bool operator==(const TargetFormat&) const = default;
};

/// A texture to draw into. It is clear until something does.
class RenderTexture : public Texture {
public:
    /// `hasDepth` brings a stencil buffer with it, which masks need.
    RenderTexture(int width, int height, bool hasDepth = true, TargetFormat format = {});

    /// Whether the device can draw into that format.
    static bool Supports(ColorFormat color);
    const TargetFormat& Format() const { return format; }
    bool HasDepth() const { return hasDepth; }

    /// Loses the contents, unless the size stays the same.
    void Resize(int width, int height);
    /// Sends all drawing here, over the whole texture.
    void BindAsTarget() const;

    /// Until it is reset, whatever draws with this texture samples `standIn`, which has the same contents at another
    /// size: a still smaller than the screen draws a camera's texture at the still's scale.
    void SetStandIn(const RenderTexture* standIn) { this->standIn = standIn; }
    void Bind(int unit) const override;

    Picture ReadPixels() const override;

private:
    void Upload(bool isNew) const override;

    void Allocate() const;
    void ResolveSamples() const;

    bool hasDepth;
    TargetFormat format;
    mutable glm::ivec2 allocatedSize{0};
    mutable GpuObject framebuffer{GpuObject::Kind::Framebuffer};
    /// With several samples, drawing goes to these, and reaches the texture when that is next used.
    mutable GpuObject sampledFramebuffer{GpuObject::Kind::Framebuffer};
    mutable GpuObject sampledColors{GpuObject::Kind::Renderbuffer};
    mutable GpuObject depthBuffer{GpuObject::Kind::Renderbuffer};
    const RenderTexture* standIn = nullptr;
};

} // namespace Orvel
