#pragma once

#include <vector>

namespace Orvel {

/// The server has opened an arcanum for the player. On the town broker.
struct ArcanumResonanceMessage {
    int ArcanumId = 0;
};

/// Items have met these conditions of an arcanum, by the ids of the conditions' rows. On the town broker.
struct ArcanumOpenByItemArcanumMessage {
    int ArcanumId = 0;
    std::vector<int> UsedItemArcanumIds;
};

} // namespace Orvel
