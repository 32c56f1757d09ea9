#pragma once

namespace Orvel {

/// What waits in the present box, for a present button that counts it, on the town broker. Nothing announces it, and
/// the header's presents button holds no such count: it shows the home's mark, which the home's answer gives from the
/// first screen on, where the box knows its totals only once it has been opened, and a count would come and go with it.
struct TownPresentInfoMessage {
    TownPresentInfoMessage(bool existsExpiringPresents, int presentQuantity)
        : ExistsExpiringPresents(existsExpiringPresents), PresentQuantity(presentQuantity)
    {
    }

    bool ExistsExpiringPresents = false;
    int PresentQuantity = 0;
};

} // namespace Orvel
