/*
 * Sorts the device into a spec level and turns that into the graphics level to start with.
 * GetSpecLevel first takes the level named in the configuration, and goes by the graphics
 * processor's name only when none matches. The rules read a generation number out of a name and
 * compare it with a medium one.
 */
#include "core/system/device_checker.h"

#include "base/text/text.h"
#include "engine/services/config_file.h"
#include "engine/services/device.h"

#include <re2/re2.h>

namespace Orvel {
namespace {

/// The rules below know only the processors of phones, and would class every desktop as low. So this says "high",
/// "medium" or "low", or else "detect" to go by those rules.
const ConfigKey<std::string> DeviceClass("device.class", "high");

// The generations that count as medium.
constexpr int RecommendationIPhoneGen = 9;
constexpr int RecommendationIPadGen = 7;
constexpr int RecommendationAndroidAdrenoGen = 630;
constexpr int AndroidPixel4aGpuGen = 620;
constexpr int RecommendationAndroidMaliGen = 77;

SpecLevel Compare(int generation, int medium)
{
    if (generation == medium)
        return SpecLevel::Medium;
    return generation > medium ? SpecLevel::High : SpecLevel::Low;
}

} // namespace

GraphicsLevel ToGraphicsLevel(SpecLevel specLevel)
{
    switch (specLevel) {
    case SpecLevel::High: return GraphicsLevel::Ultra;
    case SpecLevel::Medium: return GraphicsLevel::Medium;
    // Unknown ends up here with Low, so a device that could not be read gets the lightest
    // graphics.
    default: return GraphicsLevel::VeryLow;
    }
}

SpecLevel DeviceChecker::GetSpecLevel()
{
    for (const SpecLevel level : {SpecLevel::High, SpecLevel::Medium, SpecLevel::Low}) {
        // The level's name is put in lower case, but the setting is not, so "High" would not
        // match. Unknown is not among the levels tried.
        if (DeviceClass.Get() == ToLower(ToString(level)))
            return level;
    }
    return GetSpecAndroid(Device::GraphicsName());
}

bool DeviceChecker::IsHighSpec()
{
    return GetSpecLevel() == SpecLevel::High;
}

GraphicsLevel DeviceChecker::DefaultGraphicsLevel()
{
    return ToGraphicsLevel(GetSpecLevel());
}

SpecLevel DeviceChecker::GetSpecAndroid(std::string_view gpuName)
{
    const bool isAdreno = ContainsText(gpuName, "Adreno");
    if (!isAdreno && !ContainsText(gpuName, "Mali"))
        return SpecLevel::Low;

    int generation = 0;
    // Takes the first run of digits: "Adreno (TM) 640" gives 640, which is above 630 and so High.
    if (!RE2::PartialMatch(gpuName, R"((\d+))", &generation))
        return SpecLevel::Unknown;
    if (!isAdreno)
        return Compare(generation, RecommendationAndroidMaliGen);
    // By the comparison alone, 620 would be Low, as it is below 630.
    return generation == AndroidPixel4aGpuGen ? SpecLevel::Medium : Compare(generation, RecommendationAndroidAdrenoGen);
}

SpecLevel DeviceChecker::GetSpecIOS(std::string_view deviceModel)
{
    int generation = 0;
    int variant = 0;
    // Both numbers are needed: "iPhone12,1" gives generation 12 and variant 1.
    if (!RE2::PartialMatch(deviceModel, R"((\d+),(\d+))", &generation, &variant))
        return SpecLevel::Unknown;

    if (ContainsText(deviceModel, "iPhone"))
        return Compare(generation, RecommendationIPhoneGen);
    // There is no medium iPod: generation 9 is Low, and 10 is High.
    if (ContainsText(deviceModel, "iPod"))
        return generation > RecommendationIPhoneGen ? SpecLevel::High : SpecLevel::Low;
    if (!ContainsText(deviceModel, "iPad"))
        return SpecLevel::High;

    // Tested before the general rule, which would class these two as High, since 11 is above 7.
    const bool isEntryModel = generation == 11 && (variant == 6 || variant == 7);
    if (isEntryModel)
        return SpecLevel::Medium;
    // Here generation 7 itself counts as Low, where Compare would make it Medium.
    return generation > RecommendationIPadGen ? SpecLevel::High : SpecLevel::Low;
}

} // namespace Orvel
