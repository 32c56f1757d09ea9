#pragma once

namespace Orvel {

/// A dancer of the live demo shows another avatar's picture on the stage's boards.
struct OverrideAvatarLargeBoardMessage {
    int TargetAvatarId = 0;
    int OverrideAvatarId = 0;
};

} // namespace Orvel
