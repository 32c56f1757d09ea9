#pragma once

#include "town/member/unit_dialog/unit_dialog_model.h"

#include <vector>

namespace Orvel {

class Deck;

/// The members that the tutorial's member picker offers: those of the front, then those on the bench whose avatar is
/// open. That one unit is shown, and not offered.
std::vector<UnitDialogModel> TutorialMemberUnitDialogModels(const Deck& deck, int disabledUnitId);

} // namespace Orvel
