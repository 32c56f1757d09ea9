/*
 * Turns drawings into short looping movies. The motion settings come from the drawing's own
 * markup, Studio renders the still once and paints each frame over it as a function of a phase
 * from 0 to 1, and the media writer pulls those frames one by one while encoding. The tune, if
 * there is one, is cut or padded to the length of the pictures. All frames share one surface, so
 * each must be used before the next is drawn.
 */
#include "base/numbers/numeric.h"
#include "base/numbers/random.h"
#include "base/text/text.h"
#include "tools/content/content_error.h"
#include "tools/content/drawings/drawing.h"
#include "tools/content/generator.h"
#include "tools/content/media/tune.h"

#include <cairo.h>
#include <pugixml.hpp>

#include <cmath>
#include <numbers>

namespace Orvel {
namespace {

constexpr int FramesPerSecond = 24;
constexpr double FullTurn = 2 * std::numbers::pi;

using Surface = std::unique_ptr<cairo_surface_t, decltype([](cairo_surface_t* made) { cairo_surface_destroy(made); })>;
using Context = std::unique_ptr<cairo_t, decltype([](cairo_t* made) { cairo_destroy(made); })>;
using Pattern = std::unique_ptr<cairo_pattern_t, decltype([](cairo_pattern_t* made) { cairo_pattern_destroy(made); })>;

/// The `<motion>` element of a drawing.
struct Motion {
    double seconds = 4;
    double zoom = 0;
    int lights = 0;
    int beams = 0;
    std::string tune;

    static Motion Of(const std::string& svg)
    {
        pugi::xml_document document;
        document.load_string(svg.c_str());
        const pugi::xml_node node = document.document_element().child("motion");
        // A missing attribute reads as 0, whatever the member's default. Zoom, lights and beams
        // are then off, while missing seconds are refused below.
        const Motion motion{node.attribute("seconds").as_double(), node.attribute("zoom").as_double(),
                            node.attribute("lights").as_int(), node.attribute("beams").as_int(), node.text().get()};
        // Ensures at least one frame, so that Film never divides by zero. At 24 frames a second,
        // 0.04 seconds make 0.96 of a frame and are refused.
        if (motion.seconds * FramesPerSecond < 1)
            throw ContentError("a movie needs a <motion> with its seconds");
        return motion;
    }
};

Surface ReadPng(std::string_view png)
{
    const auto read = [](void* closure, unsigned char* bytes, unsigned count) {
        auto& rest = *static_cast<std::string_view*>(closure);
        // The view is shortened as it is read, so each call goes on where the last one stopped.
        // Fewer bytes than asked for means that the data ended early.
        const size_t copied = rest.copy(reinterpret_cast<char*>(bytes), count);
        rest.remove_prefix(copied);
        return copied == count ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_READ_ERROR;
    };
    return Surface(cairo_image_surface_create_from_png_stream(read, &png));
}

/// Films a still picture: the camera breathes, spotlights sweep and motes of light rise. All of it comes round in the
/// movie's length, so that it loops with no seam.
class Studio {
public:
    // Members are initialised in the order of their declaration: the size is read from the still,
    // and the frame is made from the size. Reordering the fields would break this.
    Studio(const std::string& svg, Motion motion)
        : motion(std::move(motion)),
          still(ReadPng(Rasterise(svg))),
          width(cairo_image_surface_get_width(still.get())),
          height(cairo_image_surface_get_height(still.get())),
          frame(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height))
    {
    }

    // The footage calls back into this object, so the studio must outlive it.
    Footage Film()
    {
        const int frames = RoundToInt(motion.seconds * FramesPerSecond);
        // Four seconds make 96 frames with phases 0 to 95/96. Phase 1 is left out because it would
        // look the same as phase 0, and the loop would stutter on the double.
        return {width, height, FramesPerSecond, frames,
                [this, frames](int number) { return Draw(static_cast<double>(number) / frames); }};
    }

private:
    const uint8_t* Draw(double phase)
    {
        const Context context(cairo_create(frame.get()));
        // Comes first and covers the whole frame, which wipes out the previous picture.
        DrawStill(context.get(), phase);
        for (int beam = 0; beam < motion.beams; ++beam)
            DrawBeam(context.get(), (beam + 0.5) / motion.beams, phase);
        // Seeded alike for each frame, so a light gets the same numbers every time and the phase
        // alone moves it.
        Xorshift random({1234567, 7654321, 13579, 2468013});
        for (int light = 0; light < motion.lights; ++light)
            DrawLight(context.get(), random, phase);
        // Cairo must finish any pending drawing before the pixels are read directly.
        cairo_surface_flush(frame.get());
        // Four bytes a pixel leave no gaps between rows, as the footage requires. The next call
        // overwrites these pixels.
        return cairo_image_surface_get_data(frame.get());
    }

    void DrawStill(cairo_t* context, double phase) const
    {
        // Goes from 1 up to 1 + zoom at half time and back. A zoom of 0.1 gives 1, then 1.1, then
        // 1 again.
        const double scale = 1 + motion.zoom * (1 - std::cos(FullTurn * phase)) / 2;
        cairo_save(context);
        // Keeps the centre in place: at a width of 1000 and a scale of 1.1 the picture starts at
        // -50 and ends at 1050.
        cairo_translate(context, width * (1 - scale) / 2, height * (1 - scale) / 2);
        cairo_scale(context, scale, scale);
        cairo_set_source_surface(context, still.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
        // Lets the filter repeat the border pixels instead of blending in transparent ones from
        // outside the picture.
        cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
        cairo_paint(context);
        cairo_restore(context);
    }

    /// `place` is from 0, at the left, to 1.
    void DrawBeam(cairo_t* context, double place, double phase) const
    {
        constexpr double Sweep = 0.12;
        constexpr double Spread = 0.11;
        const double length = 1.2 * height;
        const Pattern glow(cairo_pattern_create_linear(0, 0, 0, length));
        cairo_pattern_add_color_stop_rgba(glow.get(), 0, 1, 1, 1, 0.24);
        cairo_pattern_add_color_stop_rgba(glow.get(), 1, 1, 1, 1, 0);

        cairo_save(context);
        // The tip sits above the top edge, out of sight, and the beam reaches down from there to
        // 1.1 heights.
        cairo_translate(context, place * width, -0.1 * height);
        // Beams lean towards the middle: one at 0.75 is turned by 0.175 radians, which brings its
        // foot to the left. Adding the place to the phase keeps the beams from swinging in step.
        cairo_rotate(context, (place - 0.5) * 0.7 + Sweep * std::sin(FullTurn * (phase + place)));
        cairo_move_to(context, 0, 0);
        cairo_line_to(context, -Spread * length, length);
        cairo_line_to(context, Spread * length, length);
        cairo_set_source(context, glow.get());
        cairo_fill(context);
        cairo_restore(context);
    }

    /// Each has its own place, size and moment, and fades in and out as it rises.
    void DrawLight(cairo_t* context, Xorshift& random, double phase) const
    {
        // Each light must take the same count of numbers in the same order on every frame, or
        // those after it would jump about.
        const auto next = [&] { return random.Next() / 0x1p32; };
        const double age = std::fmod(phase + next(), 1);
        // The cube makes most lights small: 0.5 becomes 0.125.
        const double size = std::pow(next(), 3);
        const double x = width * (next() + 0.01 * std::sin(FullTurn * age));
        // A light climbs a fifth of the height in its life, from 0.1 below its place to 0.1 above.
        const double y = height * (next() + 0.1 - 0.2 * age);
        const double radius = height * (0.008 + 0.07 * size);
        // Zero at both ends of its life, which hides the leap back to the bottom when the age
        // wraps. Larger lights are fainter, with a peak of 0.25 against 0.85 for the smallest.
        const double opacity = (0.85 - 0.6 * size) * std::sin(FullTurn / 2 * age);

        const Pattern glow(cairo_pattern_create_radial(x, y, radius / 2, x, y, radius));
        cairo_pattern_add_color_stop_rgba(glow.get(), 0, 1, 1, 1, opacity);
        cairo_pattern_add_color_stop_rgba(glow.get(), 1, 1, 1, 1, 0);
        cairo_set_source(context, glow.get());
        cairo_arc(context, x, y, radius, 0, FullTurn);
        cairo_fill(context);
    }

    const Motion motion;
    const Surface still;
    const int width;
    const int height;
    const Surface frame;
};

std::string MakeMovie(const std::string& svg)
{
    const Motion motion = Motion::Of(svg);
    Studio studio(svg, motion);
    const Footage footage = studio.Film();
    Recording sound;
    if (!NotationLines(motion.tune).empty()) {
        sound = Tune::Parse(motion.tune).Render();
        // Matches the sound to the pictures so that both loop together: 96 frames give 192000
        // values, 96000 for each ear. A longer tune is cut and a shorter one ends in silence.
        sound.samples.resize(2 * static_cast<size_t>(footage.frames) * Recording::Rate / FramesPerSecond);
    }
    return EncodeMovie(footage, sound);
}

const Generator movies(".movie", 2, [](Source& source) {
    std::vector<Product> products;
    for (const Stamp& stamp : StampDrawing(source)) {
        // A stamp may name several paths, divided by spaces. Each becomes a product of its own
        // from the same drawing, and the movie is not made here but when the product's function is
        // called.
        for (const std::string& path : Split(stamp.path, ' '))
            products.push_back({path, stamp.svg, &MakeMovie});
    }
    return products;
});

} // namespace
} // namespace Orvel
