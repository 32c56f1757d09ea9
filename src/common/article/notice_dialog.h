#pragma once

#include "engine/routine/routine.h"

namespace Orvel {

/// Shows a notice over the whole screen, outside the stack of views, until it is closed or a link is tapped.
/// `linkJump`, if any, is then given that link's address, or the empty text.
Routine ExecuteNoticeDialog(std::string markup, std::function<void(const std::string&)> linkJump);

} // namespace Orvel
