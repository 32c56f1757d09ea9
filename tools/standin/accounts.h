#pragma once

#include "tools/standin/player.h"

#include <deque>
#include <memory>

namespace Orvel::StandIn {

/// The rooms of the events' quests, which all players share.
struct RoomRegistry;

/// The players, the devices that lead to them, and the tokens that have been handed out.
class Accounts {
public:
    explicit Accounts(std::filesystem::path documentDirectory);

    /// The one that the first device gets. Each later device gets a fresh copy of the sample player.
    Player& FirstPlayer() { return players.front(); }
    std::deque<Player>& Players() { return players; }

    /// It follows from the key, so a device is still known after the stand-in has restarted.
    static std::string DeviceIdOf(std::string_view secretKey);
    void Attach(const std::string& deviceId, Player& player);

    std::string IssueToken(const std::string& deviceId);
    /// Null for a token that is unknown or has expired.
    Player* FindByToken(const std::string& token);
    void ExpireTokens() { tokens.clear(); }

    /// Made on first use, and kept as long as the accounts.
    RoomRegistry& Rooms();

private:
    std::filesystem::path documentDirectory;
    std::deque<Player> players;
    std::map<std::string, Player*> devices;
    /// To device ids.
    std::map<std::string, std::string> tokens;
    std::shared_ptr<RoomRegistry> rooms;
};

} // namespace Orvel::StandIn
