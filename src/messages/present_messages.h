#pragma once

namespace Orvel {

/// What waits in the present box, for the menu's present button. The box announces it on the town broker after each
/// of its answers.
struct TownPresentInfoMessage {
    TownPresentInfoMessage(bool existsExpiringPresents, int presentQuantity)
        : ExistsExpiringPresents(existsExpiringPresents), PresentQuantity(presentQuantity)
    {
    }

    bool ExistsExpiringPresents = false;
    int PresentQuantity = 0;
};

} // namespace Orvel
