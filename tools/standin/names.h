#pragma once

#include "tools/standin/handler.h"

#include <string>
#include <string_view>

namespace Orvel::StandIn {

/// A name as the server keeps it, a player's or a guild's: without the white space around it, never blank
/// (`Orvel.InputString.WordIsBlankError`), and with none of the forbidden words (`Orvel.NgWord.NgWordToastError`).
std::string CheckedName(Call& call, const JsonValue& name);

/// Whether a text that a player writes for others to read (a name, a comment, a chat line) holds one of the words
/// that the server's list forbids, in any case.
bool HoldsForbiddenWord(Call& call, std::string_view text);

} // namespace Orvel::StandIn
