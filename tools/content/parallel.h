#pragma once

#include <functional>

namespace Orvel {

/// Calls `work` with each index, on every core. It goes on past a failure, and then throws one `ContentError` that
/// lists them all.
void ForEachInParallel(size_t count, const std::function<void(size_t index)>& work);

} // namespace Orvel
