#include "engine/render/texture.h"

#include "base/text/text.h"
#include "engine/input/window.h"
#include "engine/scene/engine.h"
#include "engine/services/memory.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace Orvel {
namespace {

constexpr int Opaque = 255;

/// GL counts rows from the bottom, and a picture from the top.
void CopyUpsideDown(const Pixel* from, Pixel* to, glm::ivec2 size)
{
    const auto width = static_cast<size_t>(size.x);
    for (int y = 0; y < size.y; ++y)
        std::memcpy(to + y * width, from + (size.y - 1 - y) * width, width * sizeof(Pixel));
}

void TurnUpsideDown(std::span<Pixel> pixels, glm::ivec2 size)
{
    const auto width = static_cast<size_t>(size.x);
    for (int top = 0, bottom = size.y - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(&pixels[top * width], &pixels[top * width] + width, &pixels[bottom * width]);
}

void MultiplyByAlpha(std::span<Pixel> pixels)
{
    for (Pixel *pixel = pixels.data(), *end = pixel + pixels.size(); pixel != end; ++pixel) {
        const int alpha = pixel->a;
        if (alpha == Opaque)
            continue;
        pixel->r = static_cast<uint8_t>((pixel->r * alpha + Opaque / 2) / Opaque);
        pixel->g = static_cast<uint8_t>((pixel->g * alpha + Opaque / 2) / Opaque);
        pixel->b = static_cast<uint8_t>((pixel->b * alpha + Opaque / 2) / Opaque);
    }
}

void DivideByAlpha(std::span<Pixel> pixels)
{
    for (Pixel *pixel = pixels.data(), *end = pixel + pixels.size(); pixel != end; ++pixel) {
        const int alpha = pixel->a;
        if (alpha == Opaque || alpha == 0)
            continue;
        for (uint8_t* channel : {&pixel->r, &pixel->g, &pixel->b})
            *channel = static_cast<uint8_t>(std::min(*channel * Opaque / alpha, Opaque));
    }
}

glm::ivec2 AllowedSize(int width, int height)
{
    return {std::clamp(width, 1, Picture::MaxSide), std::clamp(height, 1, Picture::MaxSide)};
}

/// A floating-point target can be read only as such.
void ReadFloatPixels(uint8_t* bytes, glm::ivec2 size)
{
    std::vector<float> channels(static_cast<size_t>(size.x) * size.y * 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_FLOAT, channels.data());
    for (const float channel : channels)
        *bytes++ = static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * Opaque));
}

/// The plain textures that the GPU holds, which can be filled again from what they keep, and the decoded ones that
/// still hold their pixels. A texture may be decoded and die on any thread.
struct Watched {
    std::mutex mutex;
    std::unordered_set<const Texture*> textures;
};

/// Never destroyed: static textures die in no particular order.
Watched& TheWatched()
{
    static Watched& watched = *new Watched;
    return watched;
}

/// Counts frames across the engine's restarts, as the GPU copies outlive them. A worker reads it when it decodes.
std::atomic<int64_t> textureFrame = 0;

const FrameHook releaseUndrawn(FramePhase::EndOfFrame, [] {
    if (++textureFrame % GpuObject::FramesBetweenLooks() == 0)
        Texture::ReleaseUndrawn();
});

} // namespace

Texture::Texture(Picture picture, TextureOptions options) : options(options), isLetGoUndrawn(true)
{
    SetPixels(std::move(picture));
}

Texture::~Texture()
{
    if (isWatched) {
        const std::lock_guard lock(TheWatched().mutex);
        TheWatched().textures.erase(this);
    }
}

void Texture::ReleaseUndrawn(int keptFrames)
{
    Watched& watched = TheWatched();
    size_t released = 0;
    {
        const std::lock_guard lock(watched.mutex);
        released = std::erase_if(watched.textures, [keptFrames](const Texture* texture) {
            if (textureFrame - texture->drawnInFrame <= keptFrames)
                return false;
            texture->object.Release();
            texture->needsUpload = true;
            // One that was decoded and never drawn still holds its pixels, some ten times its file: a screen deep in
            // the stack, or a cell out of sight, would hold them for as long as it lives.
            if (!texture->file.empty())
                texture->picture = {};
            texture->isWatched = false;
            return true;
        });
    }
    // Without a window the next drawing, which hands GL what was let go of, may be minutes away.
    if (released > 0) {
        GpuObject::DeleteReleased();
        Memory::ReturnFreePagesOnMainThreadSoon();
    }
}

TextureHoldings Texture::Held()
{
    TextureHoldings held;
    const std::lock_guard lock(TheWatched().mutex);
    for (const Texture* texture : TheWatched().textures) {
        ++held.pictures;
        held.keptBytes += texture->KeptBytes();
        if (texture->IsOnGpu()) {
            ++held.onGpu;
            held.gpuBytes += static_cast<size_t>(texture->Width()) * texture->Height() * sizeof(Pixel);
        }
    }
    return held;
}

Ref<Texture> Texture::Decode(std::string_view bytes, TextureOptions options)
{
    std::optional<Picture> picture = Picture::Decode(bytes, options.drawnAt);
    if (!picture)
        return nullptr;
    return Decoded(std::move(*picture), std::string(bytes), options);
}

Ref<Texture> Texture::Decoded(Picture picture, std::string file, TextureOptions options)
{
    const auto texture = New<Texture>(std::move(picture), options);
    texture->file = std::move(file);
    // Counted as drawn now, so that its pixels go the way of an undrawn copy if nothing draws it.
    texture->drawnInFrame = textureFrame;
    texture->Watch();
    return texture;
}

const Ref<Texture>& Texture::White()
{
    static const Ref<Texture> white = New<Texture>(Picture(1, 1, {Opaque, Opaque, Opaque, Opaque}));
    return white;
}

void Texture::SetRepeats(bool repeats)
{
    options.repeats = repeats;
    needsSampling = true;
}

Picture Texture::ReadPixels() const
{
    if (!picture.Pixels().empty() || file.empty())
        return picture;
    return Picture::Decode(file, options.drawnAt).value_or(Picture());
}

void Texture::SetPixels(Picture value)
{
    file.clear();
    picture = std::move(value);
    const glm::ivec2 before = size;
    size = {picture.Width(), picture.Height()};
    isOpaque = picture.IsOpaque();
    needsUpload = true;
    needsSampling = needsSampling || (before == glm::ivec2(1)) != (size == glm::ivec2(1));
}

void Texture::Bind(int unit) const
{
    drawnInFrame = textureFrame;
    const bool isNew = object.Create();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, object.Name());
    if (std::exchange(needsSampling, false) || isNew) {
        const GLint wrap = options.repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Blending two levels would double the cost of every sample on a software renderer. A picture of one texel,
        // as an untextured material draws with, has none to blend: sampled nearest, it costs that renderer a fraction.
        const bool isOneTexel = size == glm::ivec2(1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        isOneTexel           ? GL_NEAREST
                        : options.hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST
                                             : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, isOneTexel ? GL_NEAREST : GL_LINEAR);
    }
    if (std::exchange(needsUpload, false) || isNew)
        Upload(isNew);
}

void Texture::Watch() const
{
    // A target keeps what was drawn into it, and a glyph atlas what it was sent row by row, its own way.
    if (!isLetGoUndrawn || isWatched)
        return;
    const std::lock_guard lock(TheWatched().mutex);
    TheWatched().textures.insert(this);
    isWatched = true;
}

size_t Texture::KeptBytes() const
{
    return picture.Pixels().size_bytes() + file.size();
}

void Texture::Upload(bool) const
{
    Watch();
    if (!file.empty()) {
        // The file gives the pixels back, so they are turned in place and let go.
        Picture texels = picture.Pixels().empty() ? ReadPixels() : std::exchange(picture, {});
        TurnUpsideDown(texels.Pixels(), size);
        return Fill(texels.Pixels());
    }
    const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(picture.Pixels().size_bytes());
    const std::span texels(reinterpret_cast<Pixel*>(buffer.get()), picture.Pixels().size());
    CopyUpsideDown(picture.Pixels().data(), texels.data(), size);
    Fill(texels);
}

void Texture::Fill(std::span<Pixel> texels) const
{
    if (texels.empty())
        return;
    if (!isOpaque)
        MultiplyByAlpha(texels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    if (options.hasMipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
}

AlphaTexture::AlphaTexture(int width, int height)
    : Texture(AllowedSize(width, height), {.hasMipmaps = false}), texels(static_cast<size_t>(size.x) * size.y)
{
}

std::span<uint8_t> AlphaTexture::EditRow(int y)
{
    uint8_t* row = &texels.at(static_cast<size_t>(y) * size.x);
    firstEdited = lastEdited < 0 ? y : std::min(firstEdited, y);
    lastEdited = std::max(lastEdited, y);
    needsUpload = true;
    return {row, static_cast<size_t>(size.x)};
}

Picture AlphaTexture::ReadPixels() const
{
    Picture result(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x)
            result.At(x, size.y - 1 - y) = {Opaque, Opaque, Opaque, At(x, y)};
    }
    return result;
}

void AlphaTexture::Upload(bool isNew) const
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (isNew) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    } else if (lastEdited >= 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstEdited, size.x, lastEdited - firstEdited + 1, GL_RED,
                        GL_UNSIGNED_BYTE, &texels[static_cast<size_t>(firstEdited) * size.x]);
    }
    lastEdited = -1;
}

RenderTexture::RenderTexture(int width, int height, bool hasDepth, TargetFormat format)
    : Texture(AllowedSize(width, height), {.hasMipmaps = false}), hasDepth(hasDepth), format(format)
{
}

bool RenderTexture::Supports(ColorFormat color)
{
    if (color == ColorFormat::Rgba8)
        return true;
    Window::RequireContext();
    const std::string_view extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return ContainsText(extensions, "GL_EXT_color_buffer_float") &&
           (color == ColorFormat::Rgba16Float || ContainsText(extensions, "GL_OES_texture_float_linear"));
}

void RenderTexture::Resize(int width, int height)
{
    if (std::exchange(size, AllowedSize(width, height)) != size)
        needsUpload = true;
}

void RenderTexture::BindAsTarget() const
{
    if (allocatedSize != size || !object.Exists())
        Texture::Bind(0);
    needsUpload = sampledFramebuffer.Exists();
    glBindFramebuffer(GL_FRAMEBUFFER, (needsUpload ? sampledFramebuffer : framebuffer).Name());
    glViewport(0, 0, size.x, size.y);
}

void RenderTexture::Bind(int unit) const
{
    // A texture that nothing has drawn into yet shows its cleared texels, as one of a single clear texel does: a
    // camera's texture that a still shows while the camera stands still (the stage behind the PvP top, 1920 by
    // 1080 with two samples) took some 110 MB of a software renderer's memory to show nothing.
    static const Ref<Texture> cleared = New<Texture>(Picture(1, 1, Pixel{}), TextureOptions{.hasMipmaps = false});
    if (standIn)
        standIn->Bind(unit);
    else if (!object.Exists())
        cleared->Bind(unit);
    else
        Texture::Bind(unit);
}

Picture RenderTexture::ReadPixels() const
{
    BindAsTarget();
    if (needsUpload) {
        Texture::Bind(0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    }
    // Turned over in place: a screen's picture is some 8 MB, and a second one would cost as much again to fill.
    Picture result(size.x, size.y);
    if (format.color == ColorFormat::Rgba8)
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, result.Pixels().data());
    else
        ReadFloatPixels(reinterpret_cast<uint8_t*>(result.Pixels().data()), size);
    TurnUpsideDown(result.Pixels(), size);
    DivideByAlpha(result.Pixels());
    return result;
}

void RenderTexture::Upload(bool isNew) const
{
    // This may come in the middle of drawing elsewhere, when the texture is shown.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const bool wasScissoring = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);

    if (std::exchange(allocatedSize, size) != size || isNew)
        Allocate();
    if (sampledFramebuffer.Exists())
        ResolveSamples();

    if (wasScissoring)
        glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void RenderTexture::Allocate() const
{
    const GLenum storage = format.color == ColorFormat::Rgba8         ? GL_RGBA8
                           : format.color == ColorFormat::Rgba16Float ? GL_RGBA16F
                                                                      : GL_RGBA32F;
    const GLenum channel = format.color == ColorFormat::Rgba8 ? GL_UNSIGNED_BYTE : GL_FLOAT;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(storage), size.x, size.y, 0, GL_RGBA, channel, nullptr);
    framebuffer.Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, object.Name(), 0);

    GLint mostSamples = 0;
    if (format.samples > 1)
        glGetInternalformativ(GL_RENDERBUFFER, storage, GL_SAMPLES, 1, &mostSamples);
    const int samples = mostSamples > 1 ? std::min(format.samples, mostSamples) : 0;
    const auto attach = [&](GpuObject& buffer, GLenum bufferStorage, GLenum attachment) {
        buffer.Create();
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, bufferStorage, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    };
    if (samples > 0) {
        sampledFramebuffer.Create();
        glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer.Name());
        attach(sampledColors, storage, GL_COLOR_ATTACHMENT0);
    }
    if (hasDepth)
        attach(depthBuffer, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void RenderTexture::ResolveSamples() const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampledFramebuffer.Name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer.Name());
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

} // namespace Orvel
