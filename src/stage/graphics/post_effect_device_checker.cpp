/*
 * Judges from the graphics processor's name whether post effects need another texture format, and
 * picks that format by what the device supports.
 */
#include "stage/graphics/post_effect_device_checker.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "engine/services/device.h"

namespace Orvel::PostEffectDeviceChecker {
namespace {

constexpr int32_t MaliGGen = 78;

// "Mali-G78 MP14" gives 78, since the digits end at the first other character. Without a digit the
// search position is clamped to the length, which leaves an empty text to parse.
std::optional<int32_t> FirstNumberIn(std::string_view text)
{
    constexpr std::string_view Digits = "0123456789";
    text.remove_prefix(std::min(text.find_first_of(Digits), text.size()));
    return TryParseInt(text.substr(0, text.find_first_not_of(Digits)));
}

} // namespace

bool HasArtifacts()
{
    return HasArtifactsForAndroid(Device::GraphicsName());
}

bool HasArtifactsForAndroid(std::string_view gpuName)
{
    if (!ContainsText(gpuName, "Mali-G")) {
        return (ContainsText(gpuName, "Mali-T") && gpuName.ends_with("MP1")) || gpuName.ends_with("MP2") ||
               gpuName.ends_with("MP3");
    }
    const std::optional<int32_t> generation = FirstNumberIn(gpuName);
    if (generation)
        LogInfo("gpuGen:{0}", *generation);
    // An empty optional compares as less than a number, so a name without a generation gives
    // false.
    return generation >= MaliGGen;
}

ColorFormat ArtifactsAvoidRTFormat()
{
    // Every device can draw into eight bits a channel.
    return RenderTexture::Supports(ColorFormat::Rgba32Float) ? ColorFormat::Rgba32Float : ColorFormat::Rgba8;
}

} // namespace Orvel::PostEffectDeviceChecker
