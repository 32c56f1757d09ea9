#include "tools/standin/realtime/token_server.h"

#include "base/json/json_value.h"

namespace Orvel::StandIn {

TokenServer::TokenServer(Certificate certificate, RealtimeServer& realtime)
    : ScriptedServer(std::move(certificate)), realtime(realtime)
{
    Start();
}

TokenServer::~TokenServer()
{
    Stop();
}

std::string TokenServer::Url() const
{
    return fmt::format("https://localhost:{}", Port());
}

Reply TokenServer::Answer(const Request& request)
{
    if (request.path != TokenPath)
        return {404, "", "text/plain"};
    // The key is the one that the realtime servers' token service answers with.
    return {.body = JsonValue(JsonValue::Object{{"BFHK_BYRUULRXSBB", realtime.IssueToken()}}).ToJson()};
}

} // namespace Orvel::StandIn
