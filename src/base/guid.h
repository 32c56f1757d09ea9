#pragma once

#include <string>

namespace Orvel {

enum class GuidFormat {
    /// Groups of 8, 4, 4, 4 and 12 digits.
    Hyphens,
    Digits,
};

/// A random GUID in lower-case hexadecimal. It is unpredictable, so it may serve as a secret.
std::string NewGuid(GuidFormat format = GuidFormat::Hyphens);

} // namespace Orvel
