#include "engine/render/picture.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace Orvel {
namespace {

bool IsSizeAllowed(unsigned width, unsigned height)
{
    return width <= Picture::MaxSide && height <= Picture::MaxSide;
}

std::optional<Picture> DecodePng(std::string_view bytes)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    if (!IsSizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.Pixels().data(), 0, nullptr))
        return std::nullopt;
    return picture;
}

/// Turns libjpeg's errors into exceptions, and its warnings too: they tell of data that is missing or corrupt.
jpeg_error_mgr* ThrowingErrors(jpeg_error_mgr& errors)
{
    jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr) { throw std::runtime_error("Bad JPEG data"); };
    errors.emit_message = [](j_common_ptr codec, int level) {
        if (level < 0)
            codec->err->error_exit(codec);
    };
    return &errors;
}

Picture ReadJpeg(jpeg_decompress_struct& decoder, std::string_view bytes)
{
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&decoder, TRUE);
    Picture picture(static_cast<int>(decoder.image_width), static_cast<int>(decoder.image_height));
    decoder.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&decoder);
    for (int y = 0; y < picture.Height(); ++y) {
        JSAMPROW row = &picture.At(0, y).r;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    return picture;
}

std::optional<Picture> DecodeJpeg(std::string_view bytes)
{
    jpeg_error_mgr errors;
    jpeg_decompress_struct decoder{.err = ThrowingErrors(errors)};
    jpeg_create_decompress(&decoder);
    std::optional<Picture> picture;
    try {
        picture = ReadJpeg(decoder, bytes);
    } catch (const std::exception&) {
        // The caller hears of it by getting no picture.
    }
    jpeg_destroy_decompress(&decoder);
    return picture;
}

} // namespace

Picture::Picture(int width, int height, Pixel fill) : width(width), height(height)
{
    if (!IsSizeAllowed(static_cast<unsigned>(width), static_cast<unsigned>(height)))
        throw std::invalid_argument(fmt::format("A picture cannot be {} by {}", width, height));
    pixels.assign(static_cast<size_t>(width) * height, fill);
}

std::optional<Picture> Picture::Decode(std::string_view bytes)
{
    const bool isJpeg = bytes.starts_with("\xFF\xD8");
    return isJpeg ? DecodeJpeg(bytes) : DecodePng(bytes);
}

std::string Picture::EncodePng() const
{
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(width),
                    .height = static_cast<png_uint_32>(height),
                    .format = PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    const void* source = pixels.data();
    std::vector<uint8_t> rgb;
    if (IsOpaque()) {
        rgb.resize(pixels.size() * 3);
        uint8_t* to = rgb.data();
        for (const Pixel *from = pixels.data(), *end = from + pixels.size(); from != end; ++from) {
            *to++ = from->r;
            *to++ = from->g;
            *to++ = from->b;
        }
        image.format = PNG_FORMAT_RGB;
        source = rgb.data();
    }
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, source, 0, nullptr))
        throw std::runtime_error(fmt::format("Could not encode a PNG: {}", image.message));
    bytes.resize(size);
    return bytes;
}

std::string Picture::EncodeJpeg(int quality) const
{
    if (pixels.empty())
        throw std::runtime_error("Could not encode a JPEG: the picture is empty");
    jpeg_error_mgr errors;
    jpeg_compress_struct encoder{.err = ThrowingErrors(errors)};
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = width;
    encoder.image_height = height;
    encoder.input_components = sizeof(Pixel);
    encoder.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    for (int y = 0; y < height; ++y) {
        JSAMPROW row = const_cast<uint8_t*>(&pixels[IndexOf(0, y)].r);
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    std::string bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

bool Picture::IsOpaque() const
{
    const Pixel* first = pixels.data();
    return std::all_of(first, first + pixels.size(), [](const Pixel& pixel) { return pixel.a == 255; });
}

Pixel& Picture::At(int x, int y)
{
    return pixels[IndexOf(x, y)];
}

Pixel Picture::At(int x, int y) const
{
    return pixels[IndexOf(x, y)];
}

size_t Picture::IndexOf(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range(fmt::format("({}, {}) is outside a picture of {} by {}", x, y, width, height));
    return static_cast<size_t>(y) * width + x;
}

} // namespace Orvel
