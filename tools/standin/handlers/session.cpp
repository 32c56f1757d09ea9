#include "tools/standin/accounts.h"
#include "tools/standin/handler.h"

namespace Orvel::StandIn {
namespace {

constexpr int TokenLifeSeconds = 3600;

JsonValue RegisterDevice(Call& call)
{
    return JsonValue::Object{{"device_id", Accounts::DeviceIdOf(call.body["secret_key"].String())}};
}

JsonValue IssueToken(Call& call)
{
    const std::string& deviceId = call.body["device_id"].String();
    if (deviceId != Accounts::DeviceIdOf(call.body["secret_key"].String()))
        throw Refusal{"RUZ.USER.USER_DOES_NOT_EXIST"};
    return JsonValue::Object{{"access_token", call.accounts.IssueToken(deviceId)}, {"expires_in", TokenLifeSeconds}};
}

JsonValue LookUpServers(Call& call)
{
    return JsonValue::Object{{"app_server_url", "https://" + call.request.Header("Host").value_or("")},
                             {"dlc_server_url", call.contentUrl}};
}

/// What she signed is what both answers tell of her from then on: the agreements' status and her sign-in, which the
/// title reads at every launch to ask again.
JsonValue SignAgreement(Call& call)
{
    for (const char* told : {"/api/agreement/status", "/api/player/signin"}) {
        JsonValue& answer = call.Document(told);
        answer["player_agreement_id"] = call.body["agreement_id"];
        answer["player_privacy_policy_id"] = call.body["privacy_policy_id"];
    }
    return call.body;
}

const Routes sessionRoutes{
    {"/ruz/register", RegisterDevice},
    {"/ruz/access_token", IssueToken},
    {"/pass/api/environment/server_url", LookUpServers},
    {"/api/agreement/sign", SignAgreement},
};

} // namespace
} // namespace Orvel::StandIn
