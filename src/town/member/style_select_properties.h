#pragma once

#include "view/properties.h"

namespace Orvel {

/// For "TownMemberStyleSelect", where a member's costume and hair are chosen.
class StyleSelectProperties : public Properties {
public:
    /// The member whose style is edited. It is sent with the change even for the centre.
    BAG_ENTRY(int, UnitId, "UnitIdKey")
    /// The produce deck's centre is edited instead.
    BAG_ENTRY(bool, IsMainUnit, "IsMainUnitKey")
};

} // namespace Orvel
