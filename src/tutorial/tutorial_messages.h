#pragma once

namespace Orvel {

/// On a replay's own broker: the view above its screen has gone, so a tutorial that waited for that may go on.
struct NextTutorialEvent {};

} // namespace Orvel
