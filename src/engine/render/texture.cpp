#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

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

} // namespace

Texture::Texture(Picture picture, TextureOptions options) : options(options)
{
    SetPixels(std::move(picture));
}

Ref<Texture> Texture::Decode(std::string_view bytes, TextureOptions options)
{
    std::optional<Picture> picture = Picture::Decode(bytes);
    return picture ? New<Texture>(std::move(*picture), options) : nullptr;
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

void Texture::SetPixels(Picture value)
{
    picture = std::move(value);
    size = {picture.Width(), picture.Height()};
    isOpaque = picture.IsOpaque();
    needsUpload = true;
}

void Texture::Bind(int unit) const
{
    const bool isNew = object.Create();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, object.Name());
    if (std::exchange(needsSampling, false) || isNew) {
        const GLint wrap = options.repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Blending two levels would double the cost of every sample on a software renderer.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        options.hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    }
    if (std::exchange(needsUpload, false) || isNew)
        Upload(isNew);
}

void Texture::Upload(bool) const
{
    if (picture.Pixels().empty())
        return;
    const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(picture.Pixels().size_bytes());
    const std::span texels(reinterpret_cast<Pixel*>(buffer.get()), picture.Pixels().size());
    CopyUpsideDown(picture.Pixels().data(), texels.data(), size);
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

RenderTexture::RenderTexture(int width, int height, bool hasDepth)
    : Texture(AllowedSize(width, height), {.hasMipmaps = false}), hasDepth(hasDepth)
{
}

void RenderTexture::Resize(int width, int height)
{
    if (std::exchange(size, AllowedSize(width, height)) != size)
        needsUpload = true;
}

void RenderTexture::BindAsTarget() const
{
    if (needsUpload || !object.Exists())
        Bind(0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    glViewport(0, 0, size.x, size.y);
}

Picture RenderTexture::ReadPixels() const
{
    BindAsTarget();
    Picture texels(size.x, size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, texels.Pixels().data());
    Picture result(size.x, size.y);
    CopyUpsideDown(texels.Pixels().data(), result.Pixels().data(), size);
    DivideByAlpha(result.Pixels());
    return result;
}

void RenderTexture::Upload(bool) const
{
    // This may come in the middle of drawing elsewhere, when the texture is shown before anything has drawn into it.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const bool wasScissoring = glIsEnabled(GL_SCISSOR_TEST);

    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    framebuffer.Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, object.Name(), 0);
    if (hasDepth) {
        depthBuffer.Create();
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer.Name());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer.Name());
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (wasScissoring)
        glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

} // namespace Orvel
