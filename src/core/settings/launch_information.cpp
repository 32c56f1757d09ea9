/*
 * Turns what the server sends at launch into static fields that the rest of the program reads.
 * `InitAdditionalKeyValues` parses the text, `Parse` walks its members, and `ParseMember` sends
 * each to its field or to the map of other keys. The content version comes in separately, through
 * `InitIndexVersion`.
 */
#include "core/settings/launch_information.h"

#include "base/json/json.h"
#include "base/json/json_value.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "base/text/format.h"
#include "base/text/text.h"
#include "engine/scene/engine.h"

namespace Orvel {
namespace {

bool IsSafeVersion(std::string_view version)
{
    // The parameter is unsigned so that bytes from 0x80 up, which may be negative as plain `char`,
    // do not count as control characters. "1.2.3" passes and "1..3" does not.
    const auto isUnsafe = [](unsigned char c) { return c < ' ' || c == '\x7f' || c == '/' || c == '\\'; };
    return !ContainsText(version, "..") && std::none_of(version.begin(), version.end(), isUnsafe);
}

std::string ToText(const JsonValue& value)
{
    if (value.IsNull())
        return {};
    // A string gives its bare content, without the quotes that `ToJson` would add; the number 5
    // gives "5".
    return value.IsString() ? value.String() : value.ToJson();
}

int ToInteger(const JsonValue& value)
{
    return value.IsString() ? ParseInt(value.String()) : value.Int();
}

TimeSpan ToTimeSpan(const JsonValue& value)
{
    const std::optional<TimeSpan> span = TimeSpan::TryParse(ToText(value));
    if (!span)
        throw FormatError(fmt::format("{} is not a time", value.ToJson()));
    return *span;
}

std::vector<std::string> ParseVersions(const JsonValue& value)
{
    // Widened to whole characters first, as a white space outside ASCII takes several bytes in
    // UTF-8. "1.0, 1.1,," ends as "1.0" and "1.1".
    std::u32string characters = ToUtf32(ToText(value));
    std::erase_if(characters, IsWhiteSpace);
    const std::string list = ToUtf8(characters);
    LogInfo("Launch allowed for version => {}", list);
    return Split(list, ',', SplitOptions::RemoveEmptyEntries);
}

void ParseChat(const JsonValue& chat)
{
    if (const JsonValue* open = chat.Find("open"))
        LaunchInformation::ChatOpenedPollingSpanSeconds = ToInteger(*open);
    if (const JsonValue* close = chat.Find("close"))
        LaunchInformation::ChatClosedCheckSpanMinutes = ToInteger(*close);
    if (const JsonValue* skip = chat.Find("skip"))
        LaunchInformation::ChatOpenedPeakTimeSkipPollingCount = ToInteger(*skip);
    if (const JsonValue* start = chat.Find("pstart"))
        LaunchInformation::ChatStartPeakTime = ToTimeSpan(*start);
    if (const JsonValue* end = chat.Find("pend"))
        LaunchInformation::ChatEndPeakTime = ToTimeSpan(*end);
}

/// Null for a text that is not JSON.
JsonValue ParseOrNull(std::string_view text)
{
    try {
        return JsonValue::Parse(text);
    } catch (const JsonError&) {
        return {};
    }
}

const ShutdownHook forgetLaunchInformation(LaunchInformation::Clear);

} // namespace

void LaunchInformation::InitIndexVersion(std::string_view version)
{
    if (!IsSafeVersion(version)) {
        // Logged as JSON, which escapes control characters.
        LogError("Refused the content version {}", JsonValue(std::string(version)).ToJson());
        version = {};
    }
    if (!version.empty()) {
        IndexVersion = std::string(version);
    } else if (IndexVersion.value_or("").empty()) {
        LogWarning("Unresolved index version. Shift to local mode.");
        IndexVersion = "local";
    }
}

void LaunchInformation::InitAdditionalKeyValues(std::string_view jsonData)
{
    const JsonValue info = ParseOrNull(jsonData);
    if (info.IsObject())
        Parse(info);
    else
        LogError("Could not deserialise the JSON.\n{}", jsonData);
}

void LaunchInformation::Parse(const JsonValue& infoJson)
{
    // Null returns before the map is cleared, so earlier values survive.
    if (infoJson.IsNull())
        return;
    AdditionalKeyValues.Clear();
    // Each member has its own guard, so that one bad value does not cost the others.
    for (const auto& [key, value] : infoJson.Members())
        RunGuarded(fmt::format("Reading the launch value \"{}\"", key), [&] { ParseMember(key, value); });
}

void LaunchInformation::ParseMember(const std::string& key, const JsonValue& value)
{
    // For the switches the key's presence is enough: "log" turns the console on whatever its
    // value.
    if (key == "app_ver")
        versions = ParseVersions(value);
    else if (key == DisabledReviewConfigKey)
        IsDisabledReview = true;
    else if (key == ChatOverrideConfigKey)
        ParseChat(value);
    else if (key == LogConfigKey)
        IsEnabledLogConsole = true;
    else if (key == LimitChallengeCountKey)
        LimitChallengeCount = ToInteger(value);
    else if (key == SkipTitleCacheClearKey)
        IsSkipTitleCacheClear = true;
    else
        AdditionalKeyValues[key] = ToText(value);
}

void LaunchInformation::Clear()
{
    IndexVersion.reset();
    versions.clear();
    AdditionalKeyValues.Clear();
    ChatOpenedPollingSpanSeconds = 0;
    ChatClosedCheckSpanMinutes = 0;
}

bool LaunchInformation::IsForceVersionUpNeeded(std::string_view currentVersion)
{
    // Versions are compared as text: with "1.0" and "1.1" listed, "1.0.0" needs the update.
    return !versions.empty() && std::find(versions.begin(), versions.end(), currentVersion) == versions.end();
}

} // namespace Orvel
