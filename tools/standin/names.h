#pragma once

#include "tools/standin/handler.h"

#include <string>

namespace Orvel::StandIn {

/// A name as the server keeps it, a player's or a guild's: without the white space around it, never blank
/// (`Orvel.InputString.WordIsBlankError`), and with none of the forbidden words (`Orvel.NgWord.NgWordToastError`).
std::string CheckedName(Call& call, const JsonValue& name);

} // namespace Orvel::StandIn
