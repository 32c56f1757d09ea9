/*
 * Finds a header by scanning in wire order: a repeated name gives its first value, an absent one
 * nullopt.
 */
#include "tools/standin/exchange.h"

#include "base/text/text.h"

namespace Orvel::StandIn {

std::optional<std::string> Request::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, name))
            return value;
    }
    return std::nullopt;
}

} // namespace Orvel::StandIn
