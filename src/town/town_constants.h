#pragma once

namespace Orvel::Town::Models {

/// Limits that the town's screens share.
struct Constants {
    /// Above this the present button shows "999+".
    static constexpr int MaxPresentBadgeCount = 999;
};

} // namespace Orvel::Town::Models
