#pragma once

#include "view/properties.h"

namespace Orvel::GroupLinksGacha {

/// The arguments of "TownGroupLinksGachaTop".
class GroupLinksGachaProperties final : public Properties {
public:
    /// The lotteries to show first. The list clears them once it has loaded.
    BAG_ENTRY(std::vector<int>, TransitionSelectGachaIds, "TransitionSelectGachaIds")
    /// 1 to say so with a toast when none of them is on the list.
    BAG_ENTRY(int, IsShowToastIfNotFound, "IsShowToastIfNotFound")
};

} // namespace Orvel::GroupLinksGacha
