#pragma once

#include "tools/content/sources.h"

namespace Orvel {

/// One picture of a drawing: plain SVG, whose width and height are the picture's.
struct Stamp {
    std::string path;
    std::string svg;
};

/// Stamps a drawing out once for each of its outputs. `assets/README.md` describes the notation. Throws `ContentError`.
std::vector<Stamp> StampDrawing(Source& source);

/// A PNG file. Throws `ContentError`.
std::string Rasterise(const std::string& svg);

} // namespace Orvel
