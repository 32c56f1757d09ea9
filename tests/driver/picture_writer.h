#pragma once

#include "engine/render/picture.h"

#include <filesystem>

namespace Orvel::PictureFiles {

/// Encodes the picture as a PNG file and writes it, on a thread of the process's own, so that taking a picture costs
/// the game's thread only the drawing. Pictures are written in the order that they are handed over; each file is put
/// in place whole, by a rename, and is not flushed to the disk, since it is there to be looked at and the next run
/// takes it again. Those still waiting when the process ends are written first.
void Write(std::filesystem::path file, Picture picture);
/// Waits until every picture handed over is written, and throws the first failure since the last call.
void Finish();

} // namespace Orvel::PictureFiles
