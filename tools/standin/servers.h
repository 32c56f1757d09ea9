#pragma once

#include "tools/standin/api_server.h"
#include "tools/standin/content_server.h"
#include "tools/standin/gvg/war_server.h"
#include "tools/standin/log_collector.h"

namespace Orvel::StandIn {

/// What the sample content is enciphered with, in Base64. It guards nothing.
inline constexpr std::string_view SampleContentKey = "cHJpc20tZW5jb3JlLWtleQ==";

struct Ports {
    int api = 0;
    int content = 0;
    int log = 0;
};

/// The keys of a client's configuration file, but for "ca_file", that lead it to stand-ins on these ports.
std::vector<std::pair<std::string, std::string>> ClientSettings(const Ports& ports);

/// Every stand-in, running on ports of their own choice for as long as this lives.
class Servers {
public:
    Servers(const std::filesystem::path& answersDirectory, const std::filesystem::path& contentDirectory);
    ~Servers();
    Servers(const Servers&) = delete;
    Servers& operator=(const Servers&) = delete;

    /// Writes a configuration file that leads a client here, and beside it the certificate that it is to trust.
    void WriteClientConfiguration(const std::filesystem::path& file) const;

    const Certificate certificate = Certificate::Make();
    ContentServer content;
    LogCollector log;
    ApiServer api;
    /// The guild war's, which "/api/gvg/get_server" leads to. Its state is kept with the players'.
    RealtimeServer realtime;
    WarServer war{realtime, [this] { return api.GameTime(); },
                  [this](DateTimeOffset told) { api.HearClientClock(told); }};
};

} // namespace Orvel::StandIn
