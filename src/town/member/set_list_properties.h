/*
 * Gives the set list dialog its flag for being opened from produce.
 */
#pragma once

#include "view/properties.h"

namespace Orvel {

class TownMemberSetListDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsPushFromProduce, "KeyIsPushFromProduce")
};

} // namespace Orvel
