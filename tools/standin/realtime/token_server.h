#pragma once

#include "tools/standin/realtime/realtime_server.h"
#include "tools/standin/scripted_server.h"

namespace Orvel::StandIn {

/// The development token server of a realtime server: each "/zemapi/create_token" gets a token for one session there.
class TokenServer final : public ScriptedServer {
public:
    static constexpr std::string_view TokenPath = "/zemapi/create_token";

    TokenServer(Certificate certificate, RealtimeServer& realtime);
    ~TokenServer() override;

    /// What a tester types in to reach it.
    std::string Url() const;

private:
    Reply Answer(const Request& request) override;

    RealtimeServer& realtime;
};

} // namespace Orvel::StandIn
