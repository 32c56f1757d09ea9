#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// A colour in eight bits a channel, not multiplied by its alpha.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

/// In pixels. Zero on either side stands for no size.
struct PictureSize {
    int width = 0;
    int height = 0;

    bool operator==(const PictureSize&) const = default;
};

/// Pixels in memory, top row first. Everything here may be used on any thread.
class Picture {
public:
    /// No side may be longer, which also bounds what a hostile file can make us allocate.
    static constexpr int MaxSide = 8192;

    Picture() = default;
    Picture(int width, int height, Pixel fill = {});

    /// Takes PNG and JPEG. Nothing for anything else, or for a damaged file. Given the size that it is drawn at, it
    /// comes at the smallest of seven eighths, six eighths and so on down to an eighth of each side that still covers
    /// that size, and whole when none does.
    static std::optional<Picture> Decode(std::string_view bytes, PictureSize drawnAt = {});
    /// The size of a PNG or a JPEG, read from its header alone. Nothing where `Decode` refuses the header.
    static std::optional<PictureSize> SizeOf(std::string_view bytes);
    /// The size that `Decode` gives a picture of size `whole` drawn at `drawnAt`.
    static PictureSize DecodedSize(PictureSize whole, PictureSize drawnAt);

    /// A picture that is opaque throughout is written with no alpha channel.
    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 75) const;

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsOpaque() const;

    /// `y` counts from the top. Throws outside the picture.
    Pixel& At(int x, int y);
    Pixel At(int x, int y) const;
    std::span<Pixel> Pixels() { return pixels; }
    std::span<const Pixel> Pixels() const { return pixels; }

private:
    size_t IndexOf(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

} // namespace Orvel
