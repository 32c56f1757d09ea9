#pragma once

#include <optional>

namespace Orvel {

class View;

/// Whether the member page among the view's layers has finished sliding into place. Empty when the view has none.
std::optional<bool> IsArchiveMemberAnimationCompleted(const View& view);

} // namespace Orvel
