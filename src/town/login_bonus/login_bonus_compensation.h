#pragma once

#include "town/login_bonus/login_bonus_sequence.h"

namespace Orvel::LoginBonus {

/// Asks whether to make up the missed day of the month's reward `rewardId`, and if so sends the request. Whoever shows
/// the days listens for the answer's `CompensatedMessage`.
void ConfirmCompensation(Owner owner, MonthlyLoginBonusType type, int rewardId);

} // namespace Orvel::LoginBonus
