#pragma once

#include "network/api.h"

namespace Orvel {

/// Answers whether the text is a date. If it is not, `date` stays as it is.
inline bool TryParseServerDate(std::string_view text, DateTimeOffset& date)
{
    const auto parsed = TryParseServerDate(text);
    date = parsed.value_or(date);
    return parsed.has_value();
}

} // namespace Orvel
