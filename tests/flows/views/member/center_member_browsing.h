#pragma once

#include "common/arguments/center_member_select_properties.h"

namespace Orvel {

/// The centre member select as the member screens open it, outside the tutorial, on the first member.
inline Ref<CenterMemberSelectProperties> BrowsingCenterMembers()
{
    const auto select = New<CenterMemberSelectProperties>();
    select->SetIsTutorial(false);
    select->SetCurrentCharacterId(1);
    return select;
}

} // namespace Orvel
