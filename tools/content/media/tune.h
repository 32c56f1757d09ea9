#pragma once

#include "tools/content/media/instruments.h"
#include "tools/content/media/media_writer.h"

namespace Orvel {

/// A piece of music, an effect or a spoken line, as notes. `assets/README.md` describes the notation.
struct Tune {
    struct Note {
        const Instrument* instrument = nullptr;
        /// In seconds.
        double start = 0;
        double length = 0;
        int pitch = 0;
        float gain = 1;
        /// From -1, at the left, to 1.
        float pan = 0;
    };

    /// Throws `ContentError`, quoting the line.
    static Tune Parse(std::string_view text);

    /// A loop lasts exactly `seconds`, and what rings on past its end is heard at its start. Any other tune lasts until
    /// it has died away.
    Recording Render() const;

    std::vector<Note> notes;
    double seconds = 0;
    double beatSeconds = 0.5;
    bool loops = false;
    /// Of its loudest sample.
    float level = 0.4f;
    float echo = 0;
    float hall = 0.15f;
};

/// Without comments and blank lines, and trimmed. A line that begins with a bar is joined to the one before.
std::vector<std::string> NotationLines(std::string_view text);

} // namespace Orvel
