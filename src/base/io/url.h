#pragma once

#include <string>
#include <string_view>

namespace Orvel {

/// Whether this is an http or https address with a host, and with no space or control character in it.
bool IsWebUrl(std::string_view url);

/// For a value in a query: a space becomes "+", and reserved and non-ASCII bytes "%" and two lower-case digits.
std::string UrlEscape(std::string_view text);

/// The reverse. A "%" that no two hexadecimal digits follow stays as it is.
std::string UrlUnescape(std::string_view text);

} // namespace Orvel
