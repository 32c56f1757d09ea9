#pragma once

#include "base/enum.h"
#include "masterdata/units/unit_types.h"

#include <string_view>

namespace Orvel {

/// What a tap on the decide button of the type selection leads to: a toast when she is the centre in that type already,
/// nothing when she has no main unit of it, the profile's confirmation when another member is to become the centre,
/// which costs an item, and otherwise the confirmation of a change of type.
NAMED_ENUM(CenterTypeDecision, AlreadySelected, NoUnit, ChangeCenterMember, ChangeType);

struct CenterTypeChoice {
    CenterTypeDecision Decision = CenterTypeDecision::NoUnit;
    /// The main unit to change to, where there is one.
    int UnitId = 0;
};

/// Decides for the member of the main-unit avatar `avatarId`, whether she `isCenter` already, on `selected` while she
/// has `current`, in a change that began at `fromSceneName`.
CenterTypeChoice DecideCenterType(int avatarId, UnitType selected, UnitType current, bool isCenter,
                                  std::string_view fromSceneName);

} // namespace Orvel
