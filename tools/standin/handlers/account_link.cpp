#include "tools/standin/accounts.h"
#include "tools/standin/handler.h"

namespace Orvel::StandIn {
namespace {

constexpr std::string_view CredentialsNote = "account_link";

JsonValue RegisterPassword(Call& call)
{
    call.player.notes[CredentialsNote] = call.body;
    return {};
}

JsonValue Connect(Call& call)
{
    JsonValue::Array& connects = call.Document("/ruz/connect/list")["connects"].Items();
    if (!connects.empty())
        throw Refusal{"DAS.CONNECT.ALREADY_CONNECTED"};
    connects.push_back(JsonValue::Object{
        {"platform", "idpw"}, {"version", "v1"}, {"connect_id", call.body["connect_info"]["user_id"]}});
    return {};
}

JsonValue AddDevice(Call& call)
{
    for (Player& player : call.accounts.Players()) {
        const JsonValue* credentials = player.notes.Find(CredentialsNote);
        if (!credentials || *credentials != call.body["connect_info"])
            continue;
        const std::string deviceId = Accounts::DeviceIdOf(call.body["secret_key"].String());
        call.accounts.Attach(deviceId, player);
        const JsonValue signin = player.Expand(player.Document("/api/player/signin"), call.now);
        return JsonValue::Object{{"device_id", deviceId}, {"player_id", signin["player"]["player_id"]}};
    }
    throw Refusal{"DAS.CIDPW.USER_NOT_FOUND"};
}

const Routes accountLinkRoutes{
    {"/vara/idpw/v1/register", RegisterPassword},
    {"/vara/idpw/v1/connect", Connect},
    {"/vara/idpw/v1/add_device", AddDevice},
};

} // namespace
} // namespace Orvel::StandIn
