#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>

namespace Orvel::Zemps {

using ConfigMap = std::map<std::string, std::variant<bool, int32_t, int64_t>, std::less<>>;

/// A client's settings. Times are milliseconds.
struct Config {
    /// Throws `std::invalid_argument` for a value of the wrong type.
    explicit Config(const ConfigMap& map = {});

    /// Also how long a connect may take.
    int32_t keepAlive = 5000;
    bool useUdp = false;
    int32_t lifecycleTimeout = 20000;

    /// How far apart two message ids may be and still be put in order.
    int32_t threshold = 3600;
    int32_t maxWaitingAckCount = 3600;
    int32_t resendTimeout = 10000;
    int32_t sendackInterval = 1000;
    int32_t immediateSendackInterval = 100;

    int32_t rttMaxEntries = 128;
    int32_t rttBackupMillis = 1000;

    int32_t bufferSize = 131'072;
    /// Room that is made at the start, so that steady traffic allocates nothing.
    int32_t freeBlockCapacity = 512;
    int32_t blockCapacity = 128;
    int32_t topicCapacity = 4;
};

} // namespace Orvel::Zemps
