#pragma once

#include "view/properties.h"

namespace Orvel {

struct LimitedGachaProperties : Properties {
    /// The lottery to start on, or 0 for the first.
    BAG_ENTRY(int, LimitedGachaId, "KeyLimitedGachaId")
};

} // namespace Orvel
