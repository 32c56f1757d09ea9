#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace Orvel {

/// The figure to hold once an answer tells that a holding went from `before` to `after`.
///
/// The produce asks on its own while other requests are on their way, and two answers may come back in another order
/// than the server made them in. An answer that starts from another figure than the one held, and does not end at it,
/// was made beside a change that has already come: its own change is added to the held figure, so that a spend told
/// first is not undone by what a live paid before it, nor a later gain by an earlier one made from nothing. An answer
/// that starts from or ends at the held figure is in order, or told again, and the figure is the one that it tells; so
/// is one that tells no start at all, which is not the same as one that starts from 0.
///
/// Every holding told this way is a count, and a count is never below zero: a client that holds less than the server
/// does stops at zero, and takes the server's figure as it stands at the next answer that tells it whole (the sign-in
/// and the player's initial data).
constexpr int64_t HeldAfterChange(int64_t held, std::optional<int64_t> before, int64_t after)
{
    const bool isInOrder = !before || *before == held || after == held;
    return std::max<int64_t>(0, isInOrder ? after : held + (after - *before));
}

} // namespace Orvel
