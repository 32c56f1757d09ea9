/*
 * Checks how a processor or model name becomes a device class, how that class sets the graphics
 * level, and how frame rate, time scale and vibration are limited and restored at boot.
 */
#include "app/boot/bootstrap_director.h"
#include "core/objects/component_locator.h"
#include "core/system/app_global_settings.h"
#include "core/system/device_checker.h"
#include "engine/services/config_file.h"
#include "stage/graphics/graphics_settings.h"
#include "tests/support/ui_test.h"
#include "ui/touch/vibrate_utils.h"

namespace Orvel {
namespace {

using enum SpecLevel;
using DeviceSettings = UiTest;

TEST_F(DeviceSettings, PhonesAreClassedByTheirGeneration)
{
    // A higher number is not always a higher class: Adreno 625 is Low although 620 is Medium. A
    // family name without a number is Unknown.
    const std::pair<const char*, SpecLevel> processors[] = {
        {"Adreno (TM) 640", High}, {"Adreno (TM) 630", Medium}, {"Adreno (TM) 620", Medium},
        {"Adreno (TM) 625", Low},  {"Adreno", Unknown},         {"Mali-G78", High},
        {"Mali-G77", Medium},      {"Mali-G76", Low},           {"llvmpipe 15", Low},
    };
    for (const auto& [name, level] : processors)
        EXPECT_EQ(DeviceChecker::GetSpecAndroid(name), level) << name;

    // Family and both numbers matter. Generation 9 is Medium for an iPhone but Low for an iPod,
    // and iPad11,1 is High where iPad11,6 is Medium.
    const std::pair<const char*, SpecLevel> models[] = {
        {"iPhone12,1", High}, {"iPhone9,3", Medium}, {"iPod9,1", Low},  {"iPad7,5", Low},
        {"iPad11,6", Medium}, {"iPad11,1", High},    {"Mac14,2", High}, {"iPhone", Unknown},
    };
    for (const auto& [name, level] : models)
        EXPECT_EQ(DeviceChecker::GetSpecIOS(name), level) << name;
}

TEST_F(DeviceSettings, ADesktopIsHighEndUnlessItIsConfiguredOtherwise)
{
    EXPECT_EQ(DeviceChecker::DefaultGraphicsLevel(), GraphicsLevel::Ultra);
    ConfigFile::Set("device.class", "low");
    EXPECT_EQ(DeviceChecker::DefaultGraphicsLevel(), GraphicsLevel::VeryLow);
    // With "detect", the class comes from the graphics name instead of being given directly;
    // Mali-G77 is Medium in the table above.
    ConfigFile::Set("device.class", "detect");
    ConfigFile::Set("device.graphics_name", "Mali-G77");
    EXPECT_EQ(DeviceChecker::DefaultGraphicsLevel(), GraphicsLevel::Medium);
}

TEST_F(DeviceSettings, RatesAreKeptWithinLimitsAndABootRestoresThem)
{
    // 200 is cut to the maximum of 120 and 10 is raised to the minimum of 30. The negative rate
    // gives 60, not the minimum.
    for (const auto [asked, given] : {std::pair{200, 120}, {-5, 60}, {10, 30}}) {
        AppGlobalSettings::ApplyFps(asked);
        EXPECT_EQ(Time::TargetFrameRate(), given);
    }
    AppGlobalSettings::ApplyTimeScale(5);
    EXPECT_EQ(Time::Scale(), 3);

    ComponentLocator::Create<GraphicsSettings>();
    // The steps above left a rate of 30 and a scale of 3, so the 60 and 1 expected next can only
    // come from this call.
    BootstrapDirector::ApplyDeviceSettings();
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FLOAT_EQ(Time::MaximumDelta(), 1 / 15.0f);
    EXPECT_FALSE(VibrateUtils::IsEnabled);

    // The stored switch takes effect on VibrateUtils when the device settings are applied again.
    VibrateSettings::SetVibrateButton(true);
    BootstrapDirector::ApplyDeviceSettings();
    EXPECT_TRUE(VibrateUtils::IsEnabled);
}

} // namespace
} // namespace Orvel
