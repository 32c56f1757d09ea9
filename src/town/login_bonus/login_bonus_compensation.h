#pragma once

#include "town/login_bonus/login_bonus_sequence.h"

namespace Orvel::LoginBonus {

/// Asks whether to make up the missed day, and if so sends the request. Whoever shows the days listens for the answer's
/// `CompensatedMessage`.
void ConfirmCompensation(Owner owner, const ClickCompensateMessage& message);

} // namespace Orvel::LoginBonus
