#pragma once

#include "network/models/deck/team_unit.h"

namespace Orvel {

class Deck;

/// One member that the tutorial's member picker offers.
struct TutorialMemberUnitDialogModel {
    Ref<Orvel::TeamUnit> TeamUnit;
    bool IsInteractable = true;

    /// The members of the front, then those on the bench whose avatar is open. That one unit is shown, and not offered.
    static std::vector<TutorialMemberUnitDialogModel> List(const Deck& deck, int disabledUnitId);
};

} // namespace Orvel
