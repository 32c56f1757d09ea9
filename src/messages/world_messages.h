#pragma once

namespace Orvel {

/// The world whose servers the requests go to. `IsChosen` when the player or the boot has just chosen it, and not when
/// the stored choice is only told again.
struct WorldSetMessage {
    int WorldId = 0;
    bool IsChosen = false;
};

} // namespace Orvel
