#include "tools/standin/handler.h"

namespace Orvel::StandIn {
namespace {

constexpr int AdminRole = 1;

/// Lays the request's keys over the documents, and answers with those same keys.
JsonValue Store(Call& call, std::initializer_list<std::string_view> documents)
{
    for (const std::string_view document : documents) {
        for (const auto& [key, value] : call.body.Members())
            call.Document(document)[key] = value;
    }
    return call.body;
}

JsonValue ChangeNameOrIcon(Call& call)
{
    return Store(call, {"shared/guild/role", "shared/guild/info"});
}

JsonValue ChangeJoinSettings(Call& call)
{
    return Store(call, {"shared/guild/join_settings"});
}

JsonValue ChangeMessage(Call& call)
{
    return Store(call, {"/api/guild/info"});
}

JsonValue Leave(Call& call)
{
    call.Document("shared/guild/role")["guild_id"] = 0;
    return call.Answer();
}

JsonValue Create(Call& call)
{
    ChangeNameOrIcon(call);
    JsonValue& membership = call.Document("shared/guild/role");
    membership["guild_id"] = call.Document("shared/guild/info")["guild_id"];
    membership["role"] = AdminRole;
    return JsonValue::Object{{"guild", membership}};
}

JsonValue RaidRanking(Call& call)
{
    JsonValue answer = call.Answer();
    answer["ranking_period"] = call.body["ranking_period"];
    return answer;
}

const Routes routes{{"/api/guild/name/change", ChangeNameOrIcon},
                    {"/api/guild/icon/change", ChangeNameOrIcon},
                    {"/api/guild/guild_message/change", ChangeMessage},
                    {"/api/guild/invite_message/change", ChangeJoinSettings},
                    {"/api/guild/join_request/settings/change", ChangeJoinSettings},
                    {"/api/guild/leave", Leave},
                    {"/api/guild/create", Create},
                    {"/api/guild_raid/ranking/guild/list", RaidRanking},
                    {"/api/guild_raid/ranking/player/list", RaidRanking}};

} // namespace
} // namespace Orvel::StandIn
