#pragma once

namespace Orvel {

/// Which costumes and hair styles are new has changed.
struct UpdateStyleBadgeMessage {};

} // namespace Orvel
