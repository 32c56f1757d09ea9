#pragma once

#include <stdexcept>

namespace Orvel {

/// A fault in `assets/`. Its message begins with the file and the line, where they are known.
class ContentError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

} // namespace Orvel
