#include "base/text/text.h"
#include "tools/content/content_error.h"
#include "tools/content/models/choreography.h"
#include "tools/content/models/figure_parts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Orvel::Figures {
namespace {

constexpr int FrameMilliseconds = 33;
/// How long the mouth takes to open onto a note, and to close after it.
constexpr float OpenSeconds = 0.06f;
constexpr float CloseSeconds = 0.08f;

struct Sung {
    float start = 0, length = 0;
    int pitch = 0;
};

/// The vowel of each sung note: a, i, u, e, o weights, from its pitch and place, so that each song has its own words.
std::array<float, 5> VowelOf(const Sung& note, size_t index)
{
    static constexpr std::array<std::array<float, 5>, 6> Vowels{{
        {1, 0, 0, 0, 0},
        {0, 1, 0, 0, 0},
        {0, 0, 1, 0, 0},
        {0, 0, 0, 1, 0},
        {0, 0, 0, 0, 1},
        {0.6f, 0, 0, 0, 0.4f},
    }};
    return Vowels[static_cast<size_t>(note.pitch * 7 + static_cast<int>(index) * 3) % Vowels.size()];
}

} // namespace

std::string MakeLipSync(const std::string& text)
{
    const Recipe recipe(text);
    const float seconds = recipe.Number("seconds", 0);
    std::vector<Sung> notes;
    for (const std::string& word : Split(recipe.Text("notes", ""), ',', SplitOptions::RemoveEmptyEntries)) {
        const std::vector<std::string> parts = Split(word, '/');
        if (parts.size() != 3)
            throw ContentError(fmt::format("a sung note is start/length/pitch, not {}", word));
        notes.push_back({std::stof(parts[0]), std::stof(parts[1]), std::stoi(parts[2])});
    }
    if (seconds <= 0 || notes.empty())
        throw ContentError("lip sync needs the song's seconds and its sung notes");

    // One mouth for every position: they all sing the line together. A frame follows the latest note that has begun
    // and not yet died away, so that notes which overlap hand the mouth on.
    std::sort(notes.begin(), notes.end(), [](const Sung& a, const Sung& b) { return a.start < b.start; });
    std::string frames;
    size_t next = 0;
    std::optional<size_t> sounding;
    for (int ms = 0; ms < seconds * 1000; ms += FrameMilliseconds) {
        const float time = static_cast<float>(ms) / 1000;
        for (; next < notes.size() && notes[next].start <= time; ++next)
            sounding = next;
        if (!sounding || time > notes[*sounding].start + notes[*sounding].length + CloseSeconds)
            continue;
        const Sung& note = notes[*sounding];
        const std::array<float, 5> vowel = VowelOf(note, *sounding);
        const float open =
            Smooth(note.start, note.start + OpenSeconds, time) *
            (1 - Smooth(note.start + note.length - 0.02f, note.start + note.length + CloseSeconds, time));
        // A closing mouth still sends a little of its vowel: a frame of nothing would leave it open.
        const float amount = std::max(0.02f, open * (0.75f + 0.25f * std::sin(time * 9)));
        frames += fmt::format("sing,{},{:.2f},{:.2f},0,{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f}\n", ms, amount * 0.8f,
                              amount, vowel[0] * amount, vowel[1] * amount, vowel[2] * amount, vowel[3] * amount,
                              vowel[4] * amount, amount);
    }
    std::string table = "// Mouth shapes of the song: label, ms, width, height, tongue, a, i, u, e, o, volume.\n";
    for (int position = 0; position < DancePositions; ++position)
        table += fmt::format("[{}]\n", position) + frames;
    return table;
}

} // namespace Orvel::Figures
