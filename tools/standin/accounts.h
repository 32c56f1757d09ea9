#pragma once

#include "tools/standin/player.h"

#include <deque>
#include <memory>
#include <set>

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

    /// The player id of a character of the account numbered `account` (from 1, as they were made): her account's
    /// first character has the account's own id, and one that she began in a later world that id with the world's,
    /// so that every character is a player of her own, told apart by her id alone where a row names no world.
    std::string CharacterId(size_t account, int world, bool isFirst) const;
    /// The short id and the friend id of a new account, numbered `account`, in a world: her own, none of the sample
    /// player's nor those of another account or world, so that the title, the transfer and the friend search tell
    /// her apart.
    static int64_t OwnShortId(size_t account, int world) { return 2000000000000 + int64_t(account) * 1000 + world; }
    static int64_t OwnFriendId(size_t account, int world) { return 600000000 + int64_t(account) * 1000 + world; }
    /// The ids of all characters of all accounts, those put away with those played now.
    std::vector<std::string> CharacterIds();

    /// It follows from the key, so a device is still known after the stand-in has restarted.
    static std::string DeviceIdOf(std::string_view secretKey);
    void Attach(const std::string& deviceId, Player& player);
    /// The account is on this device from now on: every other device that led to her is refused from its next
    /// request on, across a restart too, until an account is moved onto it again.
    void MoveTo(const std::string& deviceId, Player& player);
    /// Whom the device leads to now: nobody for one that has never asked for a token or that its account has left.
    Player* PlayerOn(const std::string& deviceId);

    std::string IssueToken(const std::string& deviceId);
    /// Null for a token that is unknown or has expired, or that a device whose account has moved away holds.
    Player* FindByToken(const std::string& token);
    /// The token was handed to a device whose account has moved to another.
    bool IsOfAMovedAccount(const std::string& token) const;
    /// The device that holds the token, which its account has left, starts afresh: it leads from now on to a new
    /// player, as a device that has never played does. Nothing for any other token.
    void StartAfresh(const std::string& token);
    void ExpireTokens() { tokens.clear(); }

    /// Made on first use, and kept as long as the accounts.
    RoomRegistry& Rooms();

    /// Keeps the players and their devices in the folder from now on, as `Save` writes them. What it holds is taken up
    /// first, as a restart on it does, in place of the players in memory and all their tokens, unless it is to be
    /// discarded: then it is removed. Gives the game's time that was saved with them, if any.
    ///
    /// A player's file that cannot be read is set aside beside it, and she starts again; an index that cannot be read
    /// is set aside with all of them, and everybody starts again.
    std::optional<DateTimeOffset> KeepIn(std::filesystem::path folder, bool discard = false);
    /// Writes each player that has changed since it was last written, each file whole or not at all, and then the
    /// index of them with the game's time, if anything has changed or `always`. Nothing without a folder.
    void Save(DateTimeOffset gameTime, bool always = false);

    /// As on a first start: the sample player alone, with no device, and nothing shared. The server's own documents
    /// stay as they are.
    void StartOver();

    /// What all players share, such as the guilds that they are in, each feature under a key of its own. It is kept
    /// with the index of the players.
    JsonValue shared = JsonValue::Object();

private:
    std::filesystem::path PlayerFile(size_t index) const;
    /// A later device's player, made for the device.
    void GiveNewPlayer(const std::string& deviceId);
    void SetAside(const std::filesystem::path& file) const;
    /// Kept files of an earlier run gave all characters of an account its one id: each later one takes her own, in
    /// her documents, in every other character's and in what all share.
    void GiveCharactersTheirOwnIds();

    std::filesystem::path documentDirectory;
    std::filesystem::path folder;
    /// As each player was last written, and the index without its time.
    std::vector<std::string> savedPlayers;
    std::string savedIndex;
    std::deque<Player> players;
    std::map<std::string, Player*> devices;
    /// Devices that an account has moved away from, which lead to nobody.
    std::set<std::string> movedAway;
    /// To device ids.
    std::map<std::string, std::string> tokens;
    std::shared_ptr<RoomRegistry> rooms;
};

} // namespace Orvel::StandIn
