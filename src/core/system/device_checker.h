#pragma once

#include "base/enum.h"

#include <string_view>

namespace Orvel {

NAMED_ENUM(SpecLevel, Unknown, High, Medium, Low);
NAMED_ENUM(GraphicsLevel, VeryLow = 1, Medium = 50, Ultra = 100);

GraphicsLevel ToGraphicsLevel(SpecLevel specLevel);

/// Classes the device by its graphics processor.
namespace DeviceChecker {

SpecLevel GetSpecLevel();
bool IsHighSpec();
GraphicsLevel DefaultGraphicsLevel();

SpecLevel GetSpecAndroid(std::string_view gpuName);
SpecLevel GetSpecIOS(std::string_view deviceModel);

} // namespace DeviceChecker

} // namespace Orvel
