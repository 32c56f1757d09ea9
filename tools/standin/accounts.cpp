#include "tools/standin/accounts.h"

#include "base/guid.h"
#include "base/io/crypto.h"

namespace Orvel::StandIn {

Accounts::Accounts(std::filesystem::path documentDirectory) : documentDirectory(std::move(documentDirectory))
{
    players.emplace_back(this->documentDirectory);
}

std::string Accounts::DeviceIdOf(std::string_view secretKey)
{
    return Sha1Hex(secretKey);
}

void Accounts::Attach(const std::string& deviceId, Player& player)
{
    devices[deviceId] = &player;
}

namespace {

/// A later device's player is told apart from the first in what others see of it, so that two devices meet as two.
void NameAfter(Player& player, size_t number)
{
    const std::string id = "sample-player-" + std::to_string(number);
    const std::string name = "Producer " + std::to_string(number);
    for (const char* document : {"shared/player", "shared/events/myself"}) {
        JsonValue& record = player.Document(document);
        record["player_id"] = id;
        record["player_name"] = name;
    }
}

} // namespace

std::string Accounts::IssueToken(const std::string& deviceId)
{
    if (!devices.contains(deviceId)) {
        if (devices.empty()) {
            Attach(deviceId, FirstPlayer());
        } else {
            Player& player = players.emplace_back(documentDirectory);
            NameAfter(player, players.size());
            Attach(deviceId, player);
        }
    }
    std::string token = NewGuid();
    tokens[token] = deviceId;
    return token;
}

Player* Accounts::FindByToken(const std::string& token)
{
    const auto found = tokens.find(token);
    return found == tokens.end() ? nullptr : devices.at(found->second);
}

} // namespace Orvel::StandIn
