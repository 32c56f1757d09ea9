#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orvel {

/// What the client itself asks of a player's name; the server judges the words.
namespace PlayerNameRules {

/// The first `maxLength` UTF-16 units of the name, or the whole of a shorter one.
std::string CutToLength(std::string_view name, int maxLength);
/// There is a name, and it is not all white space.
bool CanEnter(const std::optional<std::string>& name);

} // namespace PlayerNameRules

} // namespace Orvel
