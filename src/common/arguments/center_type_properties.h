#pragma once

#include "masterdata/units/unit_types.h"
#include "view/properties.h"

namespace Orvel {

struct UnitMainunitChangeResponse;
struct UnitRestoreMainUnitSkillInfo;

/// Where a change of the centre began, and so where it returns to. Every view of the change shares one.
struct CenterTypeChangeParameter {
    std::string FromSceneName;
    std::string CharacterRankDialogTitle;
    /// Set once the change is done.
    Ref<UnitMainunitChangeResponse> UnitMainUnitChangeResponse;
};

/// The arguments of "TownMemberCenterTypeSelect".
struct TownMemberCenterTypeSelectProperties : Properties {
    /// The main-unit avatar of the member.
    BAG_ENTRY(int, AvatarId, "KeyAvatarId")
    BAG_ENTRY(UnitType, CurrentUnitType, "KeyCurrentUnitType")
    BAG_ENTRY(Ref<Orvel::CenterTypeChangeParameter>, CenterTypeChangeParameter, "KeyCenterTypeChangeParameter")
};

/// The arguments of "TownMemberCenterTypeSelectConfirmDialog".
struct TownMemberCenterTypeSelectConfirmProperties : Properties {
    /// The main unit to change to.
    BAG_ENTRY(int, UnitId, "KeyUnitId")
    BAG_ENTRY(Ref<Orvel::CenterTypeChangeParameter>, CenterTypeChangeParameter, "KeyCenterTypeChangeParameter")
};

/// The arguments of "TownMemberCenterTypeChangedDialog".
struct TownMemberCenterTypeChangedProperties : Properties {
    /// Another member took the centre, not only another type.
    BAG_ENTRY(bool, IsChangeCenterMember, "KeyIsChangeCenterMember")
    BAG_ENTRY(Ref<Orvel::CenterTypeChangeParameter>, CenterTypeChangeParameter, "KeyCenterTypeChangeParameter")
};

/// The arguments of "TownMemberCenterSkillAutoEnhanceDialog".
struct TownMemberCenterSkillAutoEnhanceProperties : Properties {
    BAG_ENTRY(Ref<UnitRestoreMainUnitSkillInfo>, RestoreSkillInfo, "KeyRestoreSkillInfo")
    BAG_ENTRY(Ref<Orvel::CenterTypeChangeParameter>, CenterTypeChangeParameter, "KeyCenterTypeChangeParameter")
};

/// What a change of the centre hands back to "TownMyProfile".
struct PopCenterChangeConfirmProperties : Properties {
    /// Empty when nothing was changed.
    Ref<UnitMainunitChangeResponse> Response;

    bool IsMainUnitChanged() const { return static_cast<bool>(Response); }
};

} // namespace Orvel
