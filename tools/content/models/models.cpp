/*
 * Turns the lines of a .models source into products: a path, a recipe text, and a function that
 * makes the file's content from that text. Dance lines are read in a first pass, because costumes
 * need every dance and lip syncs need a song's length and notes, wherever those lines stand. The
 * second pass checks each line and adds its products. A maker is given only its recipe, so
 * whatever it needs from other lines or from the sounds is written into the settings first.
 */
#include "base/text/format.h"
#include "base/text/text.h"
#include "tools/content/content_error.h"
#include "tools/content/generator.h"
#include "tools/content/media/tune.h"
#include "tools/content/models/choreography.h"
#include "tools/content/models/figure_parts.h"
#include "tools/content/models/rows.h"

namespace Orvel::Figures {
namespace {

using Make = std::string (*)(const std::string&);

// A maker, and the ending that the path of its file must have.
struct Kind {
    Make make;
    std::string_view extension;
};

// A dance is not listed, since it makes several files and is handled before this table is asked.
const std::map<std::string_view, Kind>& Kinds()
{
    static const std::map<std::string_view, Kind> kinds{
        {"costume", {&MakeCostume, ".glb"}},
        {"face", {&MakeFace, ".glb"}},
        {"hair", {&MakeHair, ".glb"}},
        {"accessory", {&MakeAccessory, ".glb"}},
        {"stage", {&MakeStage, ".glb"}},
        {"glow-stick", {&MakeGlowStick, ".glb"}},
        {"materials", {&MakeMaterials, ".xml"}},
        {"face-materials", {&MakeFaceMaterials, ".xml"}},
        {"facial", {&MakeFacialParameters, ".json"}},
        {"face-palette", {&MakeFacePalette, ".png"}},
        {"tint-mask", {&MakeTintMask, ".png"}},
        {"lipsync", {&MakeLipSync, ".lipsync"}},
        {"idle", {&MakeIdleTimeline, ".xml"}},
        {"gesture", {&MakeGesture, ".xml"}},
    };
    return kinds;
}

/// The lines of one cue of a sound file, up to the next cue or sheet.
std::string CueOf(const std::string& sounds, std::string_view cue, const std::string& where)
{
    std::string block;
    bool inside = false;
    for (const std::string& line : Split(sounds, '\n')) {
        const std::string trimmed = Trim(line);
        if (trimmed.starts_with("cue ") || trimmed.starts_with("sheet ")) {
            if (inside)
                break;
            // The whole trimmed line must match, so that a cue whose name merely begins the same
            // is not taken.
            inside = trimmed == fmt::format("cue {}", cue);
            continue;
        }
        if (inside)
            block.append(line).append("\n");
    }
    // A cue that is there but has no lines under it ends here too.
    if (block.empty())
        throw ContentError(fmt::format("{}: the sounds have no cue {}", where, cue));
    return block;
}

/// A song's dance, and the notes that its lead sings, from the song's own tune.
struct Song {
    DanceSong dance;
    // Written as start/length/pitch with commas between, the form that MakeLipSync splits:
    // 0.500/0.250/64,0.750/0.250/67.
    std::string notes;
};

// The line's path serves as the song's name, and is what a lipsync line's `song` must match.
Song ReadSong(Source& source, const ModelLine& line)
{
    const Recipe recipe(line.settings);
    const Tune tune = Tune::Parse(CueOf(source.Read(recipe.Text("sounds")), recipe.Text("cue"), line.where));
    Song song{{line.path, static_cast<float>(tune.seconds), static_cast<float>(tune.beatSeconds),
               Split(recipe.Text("moves"), '+', SplitOptions::RemoveEmptyEntries)},
              ""};
    // Voices are instrument names joined by '+'. Notes without an instrument, or of another one,
    // are not sung.
    const std::vector<std::string> voices = Split(recipe.Text("voices", "lead"), '+');
    for (const Tune::Note& note : tune.notes) {
        if (note.instrument && std::find(voices.begin(), voices.end(), note.instrument->name) != voices.end())
            song.notes +=
                fmt::format("{}{:.3f}/{:.3f}/{}", song.notes.empty() ? "" : ",", note.start, note.length, note.pitch);
    }
    return song;
}

const Generator models(".models", 52, [](Source& source) {
    const std::vector<ModelLine> lines = ExpandModelLines(source);
    // Songs come first: every costume dances to all of them, and their mouths follow their tunes.
    std::map<std::string, Song, std::less<>> songs;
    // Kept in the order of the lines, while the map sorts its songs by path.
    std::vector<std::string> dances;
    for (const ModelLine& line : lines) {
        if (line.kind == "dance") {
            const Song& song = songs[line.path] = ReadSong(source, line);
            dances.push_back(song.dance.ToText());
        }
    }

    std::vector<Product> products;
    // The maker gets the recipe without its first word: "gesture clip=x" reaches it as "clip=x". A
    // kind must therefore hold no space. The function pointer is captured by value, so that it
    // outlives this call.
    const auto add = [&](std::string path, const std::string& kind, const std::string& settings, Make make) {
        // The kind is part of the recipe, so that two kinds never share a product in the cache.
        products.push_back({std::move(path), kind + " " + settings,
                            [make](const std::string& recipe) { return make(recipe.substr(recipe.find(' ') + 1)); }});
    };
    // Each costume but trousers has a motion of its own beside the body's, for the bones of its skirt.
    const auto addCostumeMotions = [&](const std::string& path, float seconds) {
        // The three cuts differ only in path; their recipes are the same, as the maker reads
        // nothing but the seconds.
        for (const char* cut : {"mini", "long", "panier"})
            add(fmt::format("{}_{}.xml", path, cut), "costume-motion", fmt::format("seconds={}", seconds),
                &MakeCostumeTimeline);
    };
    for (const ModelLine& line : lines) {
        if (line.kind == "dance") {
            const Song& song = songs.at(line.path);
            const std::string folder = Recipe(line.settings).Text("timelines");
            // Each position gets four files: for position 0 these are 0.xml, 0_mini.xml,
            // 0_long.xml and 0_panier.xml in the folder.
            for (int position = 0; position < DancePositions; ++position) {
                const std::string path = fmt::format("{}/{}", folder, position);
                add(path + ".xml", "dance-timeline", fmt::format("song={} position={}", song.dance.ToText(), position),
                    &MakeDanceTimeline);
                addCostumeMotions(path, song.dance.seconds);
            }
            // The checks below are passed over, since a dance line's path is a song's name and not
            // a file to make.
            continue;
        }
        const auto kind = Kinds().find(line.kind);
        if (kind == Kinds().end())
            throw ContentError(fmt::format("{}: there is no kind of model {}", line.where, line.kind));
        if (!line.path.starts_with("bundles/") || !line.path.ends_with(kind->second.extension))
            throw ContentError(fmt::format("{}: a {} is a bundles/...{} file, not {}", line.where, line.kind,
                                           kind->second.extension, line.path));
        std::string settings = line.settings;
        // With the dances in its recipe, a costume's recipe changes whenever any dance does.
        if (line.kind == "costume")
            settings += " dances=" + Join(dances, ",");
        if (line.kind == "lipsync") {
            const auto song = songs.find(Recipe(line.settings).Text("song"));
            if (song == songs.end())
                throw ContentError(fmt::format("{}: no dance line names that song", line.where));
            // These are the two settings without which MakeLipSync refuses to work; they come from
            // the tune, so the mouth keeps time with the dance.
            settings += fmt::format(" seconds={} notes={}", song->second.dance.seconds, song->second.notes);
        }
        add(line.path, line.kind, settings, kind->second.make);
        // The path was checked above to end in .xml, so cutting four characters leaves its stem:
        // idle.xml leads to idle_mini.xml. Seconds left out count as 0 here, which
        // MakeIdleTimeline rejects when the motion itself is made.
        if (line.kind == "idle")
            addCostumeMotions(line.path.substr(0, line.path.size() - 4), Recipe(line.settings).Number("seconds", 0));
    }
    return products;
});

} // namespace
} // namespace Orvel::Figures
