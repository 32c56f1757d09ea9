#pragma once

#include "base/containers/ordered_map.h"
#include "base/time/date_time.h"

#include <functional>
#include <string>

namespace Orvel {

/// Where requests go and what all of them carry. Start-up fills it in two stages. Main thread only.
class NetworkSupervisor {
public:
    using TextGetter = std::function<std::string()>;
    using TimeReceiver = std::function<void(DateTimeOffset)>;

    /// Only after `SetupSession` do requests carry the token and the user agent.
    static inline bool IsSetupSession = false;
    /// Puts `AppSrvPort` between the host and the path.
    static inline bool IsLocal = false;
    /// Without a trailing slash.
    static inline std::string AppSrvUrl;
    /// With its colon.
    static inline std::string AppSrvPort;
    /// With a trailing slash.
    static inline std::string DlcSrvUrl;
    static inline std::string DeviceOs;
    static inline std::string StorePlatform;
    static inline TextGetter TokenGetter;
    static inline TextGetter UserAgentGetter;
    /// Hears the game time of every answer.
    static inline TimeReceiver ResponseDateTimeOffset;
    /// Sent with every request.
    static inline OrderedMap<std::string, std::string> AddHeaderKeyValues;

    /// For a whole call, by the real clock.
    static inline double TimeoutSeconds = 30;

    /// Enough to ask the server which environment to use.
    static void Initialize(bool isLocal, std::string appSrvUrl, std::string appSrvPort, std::string deviceOs,
                           std::string storePlatform, TimeReceiver responseDateTimeOffset);
    static void SetupSession(bool isLocal, std::string appSrvUrl, std::string appSrvPort, std::string dlcSrvUrl,
                             std::string deviceOs, std::string storePlatform, TextGetter tokenGetter,
                             TextGetter userAgentGetter, TimeReceiver responseDateTimeOffset);

    static void SetCustomHeader(const std::string& key, std::string value);

    /// What stands between "://" and the first "-app" after it: the name of the server's environment. It may be empty.
    static std::string HostWord(std::string_view url);

    /// A world id below 1 gives the message for all worlds.
    static std::string MaintenanceMessageFileUrl(int worldId);
};

} // namespace Orvel
