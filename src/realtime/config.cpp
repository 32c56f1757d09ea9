/*
 * Fills the settings from a map, one lookup by name for each. An absent key leaves the default,
 * and a key that no lookup asks for has no effect.
 */
#include "realtime/config.h"

namespace Orvel::Zemps {
namespace {

template <class T>
void Get(const ConfigMap& map, std::string_view key, T& setting)
{
    const auto found = map.find(key);
    if (found == map.end())
        return;
    // The type must match exactly, as nothing is converted: an `int64_t` 5000 for "keep_alive"
    // throws, because the field is an `int32_t`. The field's declaration thus decides what the map
    // must hold.
    if (!std::holds_alternative<T>(found->second))
        throw std::invalid_argument(fmt::format("The realtime setting {} is of the wrong type", key));
    setting = std::get<T>(found->second);
}

} // namespace

Config::Config(const ConfigMap& map)
{
    Get(map, "keep_alive", keepAlive);
    Get(map, "use_udp", useUdp);
    Get(map, "lifecycle_timeout", lifecycleTimeout);
    Get(map, "threshold", threshold);
    Get(map, "max_waiting_ack_count", maxWaitingAckCount);
    Get(map, "resend_timeout", resendTimeout);
    Get(map, "sendack_interval", sendackInterval);
    Get(map, "immediate_sendack_interval", immediateSendackInterval);
    Get(map, "Zemps.RttHistory.MaxEntries", rttMaxEntries);
    Get(map, "Zemps.RttHistory.BackupMillis", rttBackupMillis);
    Get(map, "Zemps.MemoryManager.BufferSize", bufferSize);
    Get(map, "Zemps.MemoryManager.Allocates", freeBlockCapacity);
    Get(map, "Zemps.RangedBytes.Allocates", blockCapacity);
    Get(map, "Zemps.Message.MaxTopics", topicCapacity);
}

} // namespace Orvel::Zemps
