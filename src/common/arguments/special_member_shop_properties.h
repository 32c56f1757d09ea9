/*
 * Typed access to the shop group id kept in a properties bag.
 */
#pragma once

#include "view/properties.h"

namespace Orvel {

struct SpecialMemberShopProperties : Properties {
    BAG_ENTRY(int, SpecialMemberShopGroupId, "SpecialMemberShopGroupId")
};

} // namespace Orvel
