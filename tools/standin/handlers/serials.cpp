#include "tools/standin/holdings.h"

#include <utility>

// Present codes: each code of the sample belongs to a campaign, gives its rewards to each account once in each world
// that may take it, and is refused with the master data's named errors when it does not exist, has ended or was taken
// already.

namespace Orvel::StandIn {
namespace {

constexpr std::string_view ListOfWorlds = "/api/player/unsigned/world_list";
/// Where an account keeps the codes that she took: on the list of her worlds, which is the account's and not one
/// character's, so that a character whom she begins in another world finds them, and another account does not.
constexpr std::string_view ReceivedCodes = "received_serial_codes";

/// The code that the request names, in term; refused otherwise.
JsonValue& CodeOf(Call& call)
{
    JsonValue* code = nullptr;
    for (JsonValue& entry : call.Document("shared/serials/codes")["codes"].Items())
        if (entry["campaign_id"] == call.body["campaign_id"] && entry["serial_code"] == call.body["serial_code"])
            code = &entry;
    if (!code)
        throw Refusal{"Orvel.Serial.NotExistsCodeError"};
    if (const auto endAt = DateTimeOffset::TryParse((*code)["end_at"].String()); endAt && call.now > *endAt)
        throw Refusal{"Orvel.Serial.OutOfTermError"};
    return *code;
}

bool IsReceivedIn(Call& call, const JsonValue& code, const JsonValue& worldId)
{
    const JsonValue* received = std::as_const(call.Document(ListOfWorlds)).Find(ReceivedCodes);
    if (!received)
        return false;
    for (const JsonValue& receipt : received->Items())
        if (receipt["campaign_id"] == code["campaign_id"] && receipt["serial_code"] == code["serial_code"] &&
            receipt["world_id"] == worldId)
            return true;
    return false;
}

void MarkReceivedIn(Call& call, const JsonValue& code, const JsonValue& worldId)
{
    JsonValue& worlds = call.Document(ListOfWorlds);
    if (!std::as_const(worlds).Find(ReceivedCodes))
        worlds[ReceivedCodes] = JsonValue::Array{};
    worlds[ReceivedCodes].Items().push_back(JsonValue::Object{
        {"campaign_id", code["campaign_id"]}, {"serial_code", code["serial_code"]}, {"world_id", worldId}});
}

/// The worlds, each as the list of worlds tells it, with her character there, and marked with whether her account took
/// this code there.
JsonValue::Array WorldsOf(Call& call, const JsonValue& code)
{
    JsonValue::Array worlds;
    for (const JsonValue& world : call.Document(ListOfWorlds)["all_world_list"].Items())
        worlds.push_back(
            JsonValue::Object{{"is_received", IsReceivedIn(call, code, world["world_id"])}, {"world_info", world}});
    return worlds;
}

JsonValue ListWorlds(Call& call)
{
    return call.player.Expand(JsonValue::Object{{"info_list", WorldsOf(call, CodeOf(call))}}, call.now);
}

/// The code's rewards go to the present box of the world that takes it, once for each account.
JsonValue Receive(Call& call)
{
    JsonValue& code = CodeOf(call);
    const JsonValue& worldId = call.body["world_id"];
    const JsonValue::Array worlds = WorldsOf(call, code);
    if (std::none_of(worlds.begin(), worlds.end(),
                     [&](const JsonValue& info) { return info["world_info"]["world_id"] == worldId; }))
        throw Refusal{"Orvel.Serial.UnreceivableWorldError"};
    if (IsReceivedIn(call, code, worldId))
        throw Refusal{"Orvel.Serial.AlreadyReceivedError"};
    MarkReceivedIn(call, code, worldId);
    SendPresents(call, code["rewards"], code["title"].String());
    return JsonValue::Object{};
}

const Routes serialRoutes{
    {"/api/player/unsigned/serial/list", ListWorlds},
    {"/api/player/unsigned/serial/receive", Receive},
};

} // namespace
} // namespace Orvel::StandIn
