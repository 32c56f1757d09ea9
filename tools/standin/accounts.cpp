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

std::string Accounts::IssueToken(const std::string& deviceId)
{
    if (!devices.contains(deviceId))
        Attach(deviceId, devices.empty() ? FirstPlayer() : players.emplace_back(documentDirectory));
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
