#pragma once

#include <cstdint>
#include <string>

namespace Orvel {

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
enum class NetworkReachability { NotReachable, CarrierDataNetwork, LocalAreaNetwork };

/// What the machine says of itself. A text that it does not give is "Unknown".
namespace Device {

/// Such as "Linux".
std::string PlatformName();
std::string OperatingSystem();
std::string Model();
std::string ProcessorType();
int ProcessorCount();
/// 0 when it is not given.
int ProcessorMegahertz();
int MemoryMegabytes();
/// Where the data directory is, in millions of bytes. The configuration key "device.free_megabytes" may stand in for
/// it.
int64_t FreeStorageMegabytes();

std::string GraphicsVendor();
/// The device class is judged by this name, so the configuration key "device.graphics_name" may stand in for it.
std::string GraphicsName();

/// From 0 to 1, or -1 when there is no reading.
float BatteryLevel();
BatteryStatus Battery();
/// As the system said it a moment ago: each call has it asked again in the background.
NetworkReachability Reachability();

} // namespace Device

} // namespace Orvel
