#pragma once

#include "network/apis/rewards/login_bonus_records.h"

namespace Orvel {

/// A missed day of the monthly bonus was made up.
struct CompensatedMessage {
    Orvel::MonthlyLoginBonusType MonthlyLoginBonusType{};
};

struct UpdateGlobalMenuLoginBonusBadgeMessage {};

} // namespace Orvel
