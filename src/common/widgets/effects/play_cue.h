#pragma once

#include <string>

namespace Orvel {

/// Plays a sound effect by the name of its cue, if there is a name and a sound manager.
void PlayCue(const std::string& cueName);

} // namespace Orvel
