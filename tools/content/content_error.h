#pragma once

#include <set>
#include <stdexcept>
#include <string>

namespace Orvel {

/// A fault in `assets/`. Its message begins with the file and the line, where they are known.
class ContentError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Throws one error with a line for each fault.
inline void ThrowIfAny(const std::set<std::string>& faults)
{
    std::string message;
    for (const std::string& fault : faults)
        message.append(message.empty() ? "" : "\n").append(fault);
    if (!faults.empty())
        throw ContentError(message);
}

} // namespace Orvel
