#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownFriendDialog".
struct TownFriendDialogProperties : Properties {
    static constexpr std::string_view KeySelectSideMenuIndex = "KeySelectSideMenuIndex";
    BAG_ENTRY(int, SelectSideMenuIndex, KeySelectSideMenuIndex)
};

} // namespace Orvel
