#pragma once

#include "town/gvg/gvg_map_properties.h"
#include "town/gvg/gvg_messages.h"

namespace Orvel {

/// The member selection keeps what opened it in the bag of the view it lies in, so that a reloaded view opens it again.
struct TownGvgMemberSelectProperties : GvgMapProperties {
    BAG_ENTRY(OpenMemberSelectMessage, OpenMessage, "KeyOpenMessage")
    BAG_ENTRY(int, AttackGuildId, "KeyAttackGuildId")
    BAG_ENTRY(int, DefenseGuildId, "KeyDefenseGuildId")
};

} // namespace Orvel
