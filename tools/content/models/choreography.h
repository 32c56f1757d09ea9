#pragma once

#include "tools/content/models/gltf_scene.h"

#include <map>

namespace Orvel::Figures {

/// Stage positions that a song's dance has a clip for.
constexpr int DancePositions = 6;

/// A song as its dance needs it: its loop's length, its beat, and a move for each phrase of eight beats, which come
/// round again until the loop ends.
struct DanceSong {
    std::string name;
    float seconds = 0;
    float beatSeconds = 0;
    std::vector<std::string> moves;

    /// `name:seconds:beat:move+move+...`. Throws `ContentError`.
    static DanceSong Parse(std::string_view text);
    std::string ToText() const;
};

/// The clips of the shared skeleton: `<song>_<position>` for each song, each exactly as long as its loop and ending as
/// it begins, and `idle`, `wave`, `bow`, `greeting` and
/// `guild_raid`.
std::vector<GltfScene::Animation> Choreograph(const std::vector<DanceSong>& songs,
                                              const std::map<std::string, int, std::less<>>& bones);

} // namespace Orvel::Figures
