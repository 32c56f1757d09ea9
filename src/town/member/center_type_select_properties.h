#pragma once

#include "masterdata/units/unit_types.h"
#include "view/properties.h"

namespace Orvel {

struct UnitMainUnitChangeResponse;

/// Where a change of the centre began, and so where it returns to.
struct CenterTypeChangeParameter {
    std::string FromSceneName;
    std::string CharacterRankDialogTitle;
    /// Set once the change is done.
    Ref<Orvel::UnitMainUnitChangeResponse> UnitMainUnitChangeResponse;
};

/// The arguments of "TownMemberCenterTypeSelect".
struct TownMemberCenterTypeSelectProperties : Properties {
    BAG_ENTRY(int, AvatarId, "KeyAvatarId")
    BAG_ENTRY(UnitType, CurrentUnitType, "KeyCurrentUnitType")
    BAG_ENTRY(Ref<Orvel::CenterTypeChangeParameter>, CenterTypeChangeParameter, "KeyCenterTypeChangeParameter")
};

} // namespace Orvel
