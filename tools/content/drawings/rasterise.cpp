/*
 * Plugs drawings into the content build as the generator for ".svg" and turns SVG text into
 * picture files. Planning stamps the drawing out and keeps each stamp's SVG as a recipe; the
 * pixels come later, when a product's make function runs. PNG and JPEG share Draw and differ in
 * how they encode its surface.
 */
#include "engine/render/picture.h"
#include "tools/content/content_error.h"
#include "tools/content/drawings/drawing.h"
#include "tools/content/generator.h"

#include <librsvg/rsvg.h>

namespace Orvel {
namespace {

// Not part of a recipe, so pictures already in the cache keep their old quality until the version
// of the generator below is raised.
constexpr int JpegQuality = 90;

// Frees a C library's object on each way out, including a throw.
template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* object) { Release(object); })>;

using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;

// Takes over the error, which must not be null, and frees it once the exception has been made.
[[noreturn]] void Fail(GError* error)
{
    const Owned<GError, g_error_free> owned(error);
    throw ContentError(error->message);
}

// Cairo hands the PNG over in pieces, and file is the string that Rasterise passes along.
cairo_status_t AppendBytes(void* file, const unsigned char* bytes, unsigned count)
{
    static_cast<std::string*>(file)->append(reinterpret_cast<const char*>(bytes), count);
    return CAIRO_STATUS_SUCCESS;
}

Surface Draw(const std::string& svg)
{
    GError* error = nullptr;
    const Owned<RsvgHandle, g_object_unref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle)
        Fail(error);

    // The size is checked before the casts below, which cut fractions off: a width of 10.7 gives
    // 10 pixels, and 0.5 would give none.
    RsvgRectangle viewport{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &viewport.width, &viewport.height) ||
        std::min(viewport.width, viewport.height) < 1 || std::max(viewport.width, viewport.height) > Picture::MaxSide)
        throw ContentError(fmt::format("a picture's sides must be from 1 to {} pixels", Picture::MaxSide));

    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(viewport.width),
                                               static_cast<int>(viewport.height)));
    const Owned<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error))
        Fail(error);
    // Cairo asks for this before the surface's memory is read directly, as RasteriseAsJpeg does.
    cairo_surface_flush(surface.get());
    return surface;
}

std::string RasteriseAsJpeg(const std::string& svg)
{
    const Surface surface = Draw(svg);
    Picture picture(cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_height(surface.get()));
    // A surface of whole words has no padding between its rows.
    const auto* argb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface.get()));
    for (Pixel& pixel : picture.Pixels()) {
        const uint32_t word = *argb++;
        // Cairo's ARGB32 is a native-endian word whose colours are already multiplied by alpha.
        // Dropping the alpha leaves the picture as if over black: half-transparent white,
        // 0x80808080, becomes grey 128.
        pixel = {static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word), 255};
    }
    return picture.EncodeJpeg(JpegQuality);
}

const Generator drawings(".svg", 1, [](Source& source) {
    std::vector<Product> products;
    for (Stamp& stamp : StampDrawing(source))
        products.push_back(
            {stamp.path, std::move(stamp.svg), stamp.path.ends_with(".jpg") ? RasteriseAsJpeg : Rasterise});
    return products;
});

} // namespace

std::string Rasterise(const std::string& svg)
{
    const Surface surface = Draw(svg);
    std::string png;
    if (const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), &AppendBytes, &png))
        throw ContentError(cairo_status_to_string(status));
    return png;
}

} // namespace Orvel
