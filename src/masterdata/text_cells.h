#pragma once

#include <string>
#include <string_view>

namespace Orvel {

/// A cell of the text sources of tables: double quotes around it keep the spaces at its ends, "\n" is a line break,
/// and a backslash takes the next character as it stands.
std::string UnescapeCell(std::string_view text);

} // namespace Orvel
