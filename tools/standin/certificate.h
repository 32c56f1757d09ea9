#pragma once

#include <string>

namespace Orvel::StandIn {

/// A self-signed certificate for the loopback names, and its key. The key never leaves memory.
struct Certificate {
    std::string certificatePem;
    std::string privateKeyPem;

    /// A new one, good for 127.0.0.1, "localhost" and each "*.localhost" name that the stand-ins go by.
    static Certificate Make();
};

} // namespace Orvel::StandIn
