#include "tools/standin/exchange.h"

#include <strings.h>

namespace Orvel::StandIn {

std::optional<std::string> Request::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
    }
    return std::nullopt;
}

} // namespace Orvel::StandIn
