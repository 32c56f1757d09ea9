#pragma once

#include "base/json/fields.h"
#include "base/time/date_time.h"

namespace Orvel {

/// A plain summary of a player, under the server's names.
struct Player {
    int rank_point = 0;
    std::string name;
    std::string last_loggedin_at;
    std::string inserted_at;
    std::string bp_last_recovered_at;
    int bp = 0;
    std::string ap_last_recovered_at;
    int ap = 0;
    int money = 0;
    FIELDS(rank_point, name, last_loggedin_at, inserted_at, bp_last_recovered_at, bp, ap_last_recovered_at, ap, money)

    /// The minimum date for a text that is not a date.
    DateTime LastLoggedinAt() const { return DateTime::TryParse(last_loggedin_at).value_or(DateTime()); }
};

} // namespace Orvel
