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

/// Of a side of `side` pixels, decoded at `eighths` of it.
int Scaled(unsigned side, int eighths)
{
    return static_cast<int>((static_cast<int64_t>(side) * eighths + 7) / 8);
}

/// Of the eighths of a side that libjpeg can decode at, the fewest that still cover `drawnAt` on both sides.
int EighthsFor(unsigned width, unsigned height, PictureSize drawnAt)
{
    if (drawnAt.width <= 0 || drawnAt.height <= 0)
        return 8;
    const auto covers = [](unsigned side, int eighths, int drawn) { return Scaled(side, eighths) >= drawn; };
    int eighths = 1;
    while (eighths < 8 && !(covers(width, eighths, drawnAt.width) && covers(height, eighths, drawnAt.height)))
        ++eighths;
    return eighths;
}

/// Each pixel the mean of those it covers, weighted by their opacity so that clear ones lend no colour to an edge.
Picture Shrink(const Picture& from, int width, int height)
{
    Picture to(width, height);
    const double stepX = static_cast<double>(from.Width()) / width;
    const double stepY = static_cast<double>(from.Height()) / height;
    for (int y = 0; y < height; ++y) {
        const int top = static_cast<int>(y * stepY);
        const int bottom = std::max(top + 1, std::min(from.Height(), static_cast<int>((y + 1) * stepY)));
        for (int x = 0; x < width; ++x) {
            const int left = static_cast<int>(x * stepX);
            const int right = std::max(left + 1, std::min(from.Width(), static_cast<int>((x + 1) * stepX)));
            uint64_t r = 0, g = 0, b = 0, a = 0, count = 0;
            for (int v = top; v < bottom; ++v) {
                for (int u = left; u < right; ++u) {
                    const Pixel pixel = from.At(u, v);
                    r += pixel.r * pixel.a;
                    g += pixel.g * pixel.a;
                    b += pixel.b * pixel.a;
                    a += pixel.a;
                    ++count;
                }
            }
            if (a > 0)
                to.At(x, y) = {static_cast<uint8_t>((r + a / 2) / a), static_cast<uint8_t>((g + a / 2) / a),
                               static_cast<uint8_t>((b + a / 2) / a), static_cast<uint8_t>((a + count / 2) / count)};
        }
    }
    return to;
}

std::optional<Picture> DecodePng(std::string_view bytes, PictureSize drawnAt)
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
    const int eighths = EighthsFor(image.width, image.height, drawnAt);
    if (eighths == 8)
        return picture;
    return Shrink(picture, Scaled(static_cast<unsigned>(picture.Width()), eighths),
                  Scaled(static_cast<unsigned>(picture.Height()), eighths));
}

std::optional<PictureSize> PngSize(std::string_view bytes)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    png_image_free(&image);
    if (!IsSizeAllowed(image.width, image.height))
        return std::nullopt;
    return PictureSize{static_cast<int>(image.width), static_cast<int>(image.height)};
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

Picture ReadJpeg(jpeg_decompress_struct& decoder, std::string_view bytes, PictureSize drawnAt)
{
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&decoder, TRUE);
    if (!IsSizeAllowed(decoder.image_width, decoder.image_height))
        throw std::runtime_error("A JPEG too large");
    // libjpeg leaves out what a smaller picture needs not, and never holds the whole one.
    decoder.scale_num = static_cast<unsigned>(EighthsFor(decoder.image_width, decoder.image_height, drawnAt));
    decoder.scale_denom = 8;
    decoder.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&decoder);
    Picture picture(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height));
    for (int y = 0; y < picture.Height(); ++y) {
        JSAMPROW row = &picture.At(0, y).r;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    return picture;
}

std::optional<Picture> DecodeJpeg(std::string_view bytes, PictureSize drawnAt)
{
    jpeg_error_mgr errors;
    jpeg_decompress_struct decoder{.err = ThrowingErrors(errors)};
    jpeg_create_decompress(&decoder);
    std::optional<Picture> picture;
    try {
        picture = ReadJpeg(decoder, bytes, drawnAt);
    } catch (const std::exception&) {
        // The caller hears of it by getting no picture.
    }
    jpeg_destroy_decompress(&decoder);
    return picture;
}

std::optional<PictureSize> JpegSize(std::string_view bytes)
{
    jpeg_error_mgr errors;
    jpeg_decompress_struct decoder{.err = ThrowingErrors(errors)};
    jpeg_create_decompress(&decoder);
    std::optional<PictureSize> size;
    try {
        jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&decoder, TRUE);
        if (IsSizeAllowed(decoder.image_width, decoder.image_height))
            size = PictureSize{static_cast<int>(decoder.image_width), static_cast<int>(decoder.image_height)};
    } catch (const std::exception&) {
        // As with a damaged file's pixels.
    }
    jpeg_destroy_decompress(&decoder);
    return size;
}

} // namespace

Picture::Picture(int width, int height, Pixel fill) : width(width), height(height)
{
    if (!IsSizeAllowed(static_cast<unsigned>(width), static_cast<unsigned>(height)))
        throw std::invalid_argument(fmt::format("A picture cannot be {} by {}", width, height));
    pixels.assign(static_cast<size_t>(width) * height, fill);
}

std::optional<Picture> Picture::Decode(std::string_view bytes, PictureSize drawnAt)
{
    const bool isJpeg = bytes.starts_with("\xFF\xD8");
    return isJpeg ? DecodeJpeg(bytes, drawnAt) : DecodePng(bytes, drawnAt);
}

std::optional<PictureSize> Picture::SizeOf(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xD8") ? JpegSize(bytes) : PngSize(bytes);
}

PictureSize Picture::DecodedSize(PictureSize whole, PictureSize drawnAt)
{
    // libjpeg rounds its eighths up as `Scaled` does.
    const auto width = static_cast<unsigned>(whole.width), height = static_cast<unsigned>(whole.height);
    const int eighths = EighthsFor(width, height, drawnAt);
    return {Scaled(width, eighths), Scaled(height, eighths)};
}

std::string Picture::EncodePng() const
{
    // Row by row from the pixels, and what is written is appended as it comes: an opaque picture's alpha is dropped
    // on the way, and there is no copy of the pixels or buffer of the largest size that the file could take.
    std::string bytes;
    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, nullptr,
        [](png_structp, png_const_charp message) {
            throw std::runtime_error(fmt::format("Could not encode a PNG: {}", message));
        },
        nullptr);
    if (!png)
        throw std::runtime_error("Could not encode a PNG: out of memory");
    png_infop info = png_create_info_struct(png);
    try {
        if (!info)
            throw std::runtime_error("Could not encode a PNG: out of memory");
        png_set_write_fn(
            png, &bytes,
            [](png_structp png, png_bytep data, size_t size) {
                static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
            },
            nullptr);
        const bool isOpaque = IsOpaque();
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     isOpaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Quick to write, for pictures that are written once and read a few times: each row less the one above it, at
        // the fastest compression, writes a screen as quickly as no filter at a slower one, and a sixth smaller. Left
        // to choose a filter for each row, libpng would try them all on each.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_level(png, 1);
        png_write_info(png, info);
        if (isOpaque)
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        for (int y = 0; y < height; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(pixels.data() + static_cast<size_t>(y) * width));
        png_write_end(png, nullptr);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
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
