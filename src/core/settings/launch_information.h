#pragma once

#include "base/containers/ordered_map.h"
#include "base/time/date_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

class JsonValue;

/// The content version and the operators' switches, which the server sends at every boot. Zero and false mean "not
/// given": whoever reads them then uses a default of its own.
class LaunchInformation {
public:
    static constexpr std::string_view DisabledReviewConfigKey = "disabled-review";
    static constexpr std::string_view ChatOverrideConfigKey = "chat";
    static constexpr std::string_view LogConfigKey = "log";
    static constexpr std::string_view LimitChallengeCountKey = "limit-challenge-count";
    static constexpr std::string_view SkipTitleCacheClearKey = "skip-cache-clear";

    /// "local" stands for the content built into the application. It is safe in a path and in a header.
    static inline std::optional<std::string> IndexVersion;
    /// The keys that have no field of their own.
    static inline OrderedMap<std::string, std::string> AdditionalKeyValues;

    static inline bool IsDisabledReview = false;
    static inline bool IsEnabledLogConsole = false;
    static inline bool IsSkipTitleCacheClear = false;
    static inline int LimitChallengeCount = 0;

    /// Times of day on the server's clock.
    static inline TimeSpan ChatStartPeakTime;
    static inline TimeSpan ChatEndPeakTime;
    static inline int ChatOpenedPeakTimeSkipPollingCount = 0;
    static inline int ChatOpenedPollingSpanSeconds = 0;
    static inline int ChatClosedCheckSpanMinutes = 0;

    /// An empty version keeps the one that is set, or else gives "local". One with a path separator, ".." or a control
    /// character is logged and counts as empty.
    static void InitIndexVersion(std::string_view version);

    /// Both log what they cannot read, and go on with the rest.
    static void InitAdditionalKeyValues(std::string_view jsonData);
    static void Parse(const JsonValue& infoJson);

    /// Forgets the content version, the allowed versions, the other keys and the two chat intervals. The rest stays.
    static void Clear();

    static bool IsForceVersionUpNeeded(std::string_view currentVersion);

private:
    static void ParseMember(const std::string& key, const JsonValue& value);

    /// The application versions that may start. With none listed, all may.
    static inline std::vector<std::string> versions;
};

} // namespace Orvel
