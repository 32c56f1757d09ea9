#include "tools/standin/accounts.h"

#include "tools/standin/arenas.h"
#include "tools/standin/event_challenges.h"

#include "base/guid.h"
#include "base/io/crypto.h"
#include "base/io/files.h"
#include "base/json/json.h"
#include "base/log.h"

#include <fmt/format.h>

#include <array>
#include <exception>
#include <functional>
#include <map>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view IndexFile = "accounts.json";
constexpr std::string_view PlayersFolder = "players";

/// The id and the name of a later device's player, by her account's number.
std::string LaterDevicesId(size_t number)
{
    return "sample-player-" + std::to_string(number);
}
std::string LaterDevicesName(size_t number)
{
    return "Producer " + std::to_string(number);
}

constexpr std::string_view SignIn = "/api/player/signin";

/// A later device's player signs in with a short id and a friend id of her own, in the world that her copy of the
/// sample plays, so that another account's search finds her and not the sample player, nor the sample player her.
void GiveOwnIds(Player& player, size_t number)
{
    const int world = static_cast<int>(player.Document("shared/player")["world_id"].Int());
    JsonValue& signIn = player.Document(SignIn);
    signIn["player_short_id"] = Accounts::OwnShortId(number, world);
    signIn["player_friend_id"] = Accounts::OwnFriendId(number, world);
}

constexpr std::string_view AccountWorlds = "/api/player/unsigned/world_list";

/// Her character of the world as both lists of her account's worlds name it, those rows that still hold the name
/// `was`, or every one when it is null.
void TellWorldListsHerName(Player& player, int world, const JsonValue& name, const JsonValue& was = JsonValue())
{
    for (const char* list : {"player_world_list", "all_world_list"}) {
        JsonValue& rows = player.Document(AccountWorlds)[list];
        if (!rows.IsArray())
            continue;
        for (JsonValue& character : rows.Items())
            if (character["world_id"].Int() == world && character.Find("player_name") &&
                (was.IsNull() || character["player_name"] == was))
                character["player_name"] = name;
    }
}

/// A later device's player is told apart from the first in what others see of it, so that two devices meet as two:
/// her record's "name" is what her profile, her guild's list and her chat lines show, the event's "player_name", and
/// the title's list of her worlds.
void NameAfter(Player& player, size_t number)
{
    GiveOwnIds(player, number);
    JsonValue& record = player.Document("shared/player");
    record["player_id"] = LaterDevicesId(number);
    record["name"] = LaterDevicesName(number);
    JsonValue& myself = player.Document("shared/events/myself");
    myself["player_id"] = LaterDevicesId(number);
    myself["player_name"] = LaterDevicesName(number);
    TellWorldListsHerName(player, player.World(), record["name"]);
}

/// A later device's player begins as a copy of the sample under her own name and ids, with none of the events'
/// challenges of the sample's day spent, and outside the ranking event's, the Versus Live's and the Award Live's
/// rankings: she has played none of them.
void BeginLaterDevicesPlayer(Player& player, size_t number)
{
    NameAfter(player, number);
    GiveFullEventChallenges(player);
    BeginOutsideTheRankingEvent(player);
    BeginOutsideTheVersusLive(player);
    BeginOutsideTheAwardLive(player);
}

/// A later device's player kept by an earlier build, which gave her an id of her own but left her the sample's name and
/// ids, takes the name and the ids of her number, in the world where she has her account's id; a name that she gave
/// herself stays, and so do ids of her own.
void NameKeptLaterDevicesPlayer(Player& player, size_t number, Player& sample)
{
    const int playing = player.World();
    std::vector<int> worlds = player.PutAwayWorlds();
    worlds.push_back(playing);
    for (const int world : worlds) {
        if (player.World() != world)
            player.SwitchWorld(world);
        if (player.Document("shared/player")["player_id"] != JsonValue(LaterDevicesId(number)))
            continue;
        if (player.Document("shared/player")["name"] == sample.Document("shared/player")["name"]) {
            player.Document("shared/player")["name"] = LaterDevicesName(number);
            player.Document("shared/events/myself")["player_name"] = LaterDevicesName(number);
        }
        // Earlier builds left the sample's name in the list of her worlds.
        TellWorldListsHerName(player, world, player.Document("shared/player")["name"],
                              sample.Document("shared/player")["name"]);
        if (player.Document(SignIn)["player_friend_id"] == sample.Document(SignIn)["player_friend_id"])
            GiveOwnIds(player, number);
    }
    if (player.World() != playing)
        player.SwitchWorld(playing);
}

/// The world of her account's first character; 0 when she has none.
int FirstWorldOf(Player& player)
{
    const JsonValue& worlds = player.Document(AccountWorlds)["player_world_list"];
    return worlds.IsArray() && !worlds.Items().empty() ? static_cast<int>(worlds.Items().front()["world_id"].Int()) : 0;
}

/// One character that an earlier run knew by her account's id: her name, and that of the character who keeps the id.
struct Renamed {
    std::string from;
    int world = 0;
    std::string to;
    JsonValue name;
    JsonValue keeperName;
    size_t account = 0;
};

/// Whether a row that names no world is the renamed character's: by her id and her name, where the character who keeps
/// the id goes by another.
bool IsRowWithoutWorldOf(const JsonValue& value, const Renamed& one)
{
    const JsonValue* id = value.Find("player_id");
    if (!id || !(*id == JsonValue(one.from)) || value.Find("world_id") || !one.name.IsString() ||
        one.name == one.keeperName)
        return false;
    const JsonValue* name = value.Find("name");
    if (!name)
        name = value.Find("player_name");
    return name && *name == one.name;
}

/// Her rows, those that name her world with her id, and what is kept under her id and world.
void Rename(JsonValue& value, const std::vector<Renamed>& renamed)
{
    if (value.IsArray()) {
        for (JsonValue& item : value.Items())
            Rename(item, renamed);
        return;
    }
    if (!value.IsObject())
        return;
    for (const Renamed& one : renamed) {
        const JsonValue* id = value.Find("player_id");
        const JsonValue* world = value.Find("world_id");
        if ((id && world && *id == JsonValue(one.from) && world->IsNumber() && world->Int() == one.world) ||
            IsRowWithoutWorldOf(value, one))
            value["player_id"] = one.to;
        for (const char* separator : {"/", "@"}) {
            const std::string key = one.from + separator + std::to_string(one.world);
            if (std::as_const(value).Find(key)) {
                JsonValue moved = std::move(value[key]);
                value.Remove(key);
                value[one.to + separator + std::to_string(one.world)] = std::move(moved);
            }
        }
    }
    for (auto& [key, member] : value.Members())
        Rename(member, renamed);
}

/// The index's players and devices, or nothing when it is not one.
struct Index {
    size_t players = 0;
    std::map<std::string, size_t> devices;
    std::set<std::string> movedAway;
    std::optional<DateTimeOffset> gameTime;
    JsonValue shared = JsonValue::Object();
};

/// A kept record, an object's text, with the game's time as it was written: its last member.
std::string WithGameTime(std::string_view record, std::string_view time)
{
    std::string text(record.substr(0, record.size() - 1));
    return text + ",\"game_time\":" + std::string(time) + '}';
}

/// The game's time that `WithGameTime` gave a kept record, if it has one.
std::optional<DateTimeOffset> GameTimeOf(std::string_view record)
{
    constexpr std::string_view Key = ",\"game_time\":\"";
    const size_t at = record.rfind(Key);
    if (at == std::string_view::npos || !record.ends_with("\"}"))
        return std::nullopt;
    const size_t from = at + Key.size();
    return DateTimeOffset::TryParse(std::string(record.substr(from, record.size() - 2 - from)));
}

std::optional<Index> ReadIndex(std::string_view text)
{
    JsonValue record;
    try {
        record = JsonValue::Parse(text);
    } catch (const JsonError&) {
        return {};
    }
    if (!record.IsObject() || !record["players"].IsNumber() || !record["devices"].IsObject())
        return {};
    Index index;
    index.players = static_cast<size_t>(std::max<int64_t>(record["players"].Long(), 0));
    if (index.players == 0)
        return {};
    for (const auto& [device, player] : record["devices"].Members()) {
        if (!player.IsNumber() || player.Long() < 0 || static_cast<size_t>(player.Long()) >= index.players)
            return {};
        index.devices.emplace(device, static_cast<size_t>(player.Long()));
    }
    if (record["moved_away"].IsArray())
        for (const JsonValue& device : record["moved_away"].Items())
            if (device.IsString() && !index.devices.contains(device.String()))
                index.movedAway.insert(device.String());
    if (record["game_time"].IsString())
        index.gameTime = DateTimeOffset::TryParse(record["game_time"].String());
    if (record["shared"].IsObject())
        index.shared = record["shared"];
    return index;
}

} // namespace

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

void Accounts::MoveTo(const std::string& deviceId, Player& player)
{
    for (auto device = devices.begin(); device != devices.end();) {
        if (device->second == &player && device->first != deviceId) {
            movedAway.insert(device->first);
            device = devices.erase(device);
        } else {
            ++device;
        }
    }
    movedAway.erase(deviceId);
    Attach(deviceId, player);
}

Player* Accounts::PlayerOn(const std::string& deviceId)
{
    const auto device = devices.find(deviceId);
    return device == devices.end() ? nullptr : device->second;
}

std::string Accounts::IssueToken(const std::string& deviceId)
{
    // A device that its account has left is not given a new player: it is told of the move.
    if (!devices.contains(deviceId) && !movedAway.contains(deviceId)) {
        if (devices.empty())
            Attach(deviceId, FirstPlayer());
        else
            GiveNewPlayer(deviceId);
    }
    std::string token = NewGuid();
    tokens[token] = deviceId;
    return token;
}

Player* Accounts::FindByToken(const std::string& token)
{
    const auto found = tokens.find(token);
    return found == tokens.end() ? nullptr : PlayerOn(found->second);
}

bool Accounts::IsOfAMovedAccount(const std::string& token) const
{
    const auto found = tokens.find(token);
    return found != tokens.end() && movedAway.contains(found->second);
}

void Accounts::StartAfresh(const std::string& token)
{
    const auto found = tokens.find(token);
    if (found == tokens.end() || !movedAway.contains(found->second))
        return;
    const std::string deviceId = found->second;
    movedAway.erase(deviceId);
    GiveNewPlayer(deviceId);
}

void Accounts::GiveNewPlayer(const std::string& deviceId)
{
    Player& player = players.emplace_back(documentDirectory);
    BeginLaterDevicesPlayer(player, players.size());
    Attach(deviceId, player);
}

void Accounts::StartOver()
{
    players.erase(players.begin() + 1, players.end());
    players.front().Restore(R"({"documents": {}})");
    devices.clear();
    movedAway.clear();
    tokens.clear();
    rooms.reset();
    savedPlayers.clear();
    savedIndex.clear();
    shared = JsonValue::Object();
}

std::filesystem::path Accounts::PlayerFile(size_t index) const
{
    return folder / PlayersFolder / fmt::format("{}.json", index);
}

void Accounts::SetAside(const std::filesystem::path& file) const
{
    std::filesystem::path aside = file;
    aside += fmt::format(".damaged-{}", NewGuid(GuidFormat::Digits).substr(0, 8));
    std::error_code failed;
    std::filesystem::rename(file, aside, failed);
    std::filesystem::rename(KeptCopyOf(file), std::filesystem::path(aside) += ".copy", failed);
    LogWarning("The stand-in could not read {}, and set it aside as {}", file.string(), aside.filename().string());
}

std::optional<DateTimeOffset> Accounts::KeepIn(std::filesystem::path keptIn, bool discard)
{
    folder = std::move(keptIn);
    savedPlayers.clear();
    savedIndex.clear();
    const std::filesystem::path indexFile = folder / IndexFile;
    if (discard) {
        std::filesystem::remove(indexFile);
        std::filesystem::remove(KeptCopyOf(indexFile));
        std::filesystem::remove_all(folder / PlayersFolder);
        return {};
    }
    // Each file is kept twice, as a server keeps what its players own: one that is damaged or deleted is read from its
    // copy. Only where both are lost does a player begin again.
    std::optional<Index> index;
    bool isThere = true;
    try {
        index = ReadFileKept(
            indexFile,
            [](const std::string& text) {
                std::optional<Index> read = ReadIndex(text);
                if (!read)
                    throw std::runtime_error("the index is damaged");
                return *std::move(read);
            },
            FileAccess::OwnerOnly);
        isThere = index.has_value();
    } catch (const std::exception&) {
        index.reset();
    }
    if (!isThere)
        return {};
    if (!index) {
        SetAside(indexFile);
        std::error_code none;
        for (const auto& file : std::filesystem::directory_iterator(folder / PlayersFolder, none)) {
            if (file.path().extension() == ".json")
                SetAside(file.path());
        }
        StartOver();
        return {};
    }

    StartOver();
    for (size_t number = 0; number < index->players; ++number) {
        Player& player = number == 0 ? players.front() : players.emplace_back(documentDirectory);
        const std::filesystem::path file = PlayerFile(number);
        try {
            const auto restore = [&](const std::string& saved) {
                player.Restore(saved);
                // Her file may have been written after the index, with a later time.
                if (const std::optional<DateTimeOffset> time = GameTimeOf(saved);
                    time && (!index->gameTime || *index->gameTime < *time))
                    index->gameTime = time;
                return true;
            };
            if (ReadFileKept(file, restore, FileAccess::OwnerOnly)) {
                if (number > 0) {
                    Player sample(documentDirectory);
                    NameKeptLaterDevicesPlayer(player, number + 1, sample);
                }
                continue;
            }
        } catch (const std::exception&) {
            SetAside(file);
        }
        if (number > 0)
            BeginLaterDevicesPlayer(player, number + 1);
    }
    for (const auto& [device, number] : index->devices)
        devices[device] = &players[number];
    movedAway = index->movedAway;
    shared = index->shared;
    GiveCharactersTheirOwnIds();
    return index->gameTime;
}

std::string Accounts::CharacterId(size_t account, int world, bool isFirst) const
{
    std::string id = account > 1 ? LaterDevicesId(account) : SamplePlayerId(players.front()).String();
    return isFirst ? id : fmt::format("{}-w{}", id, world);
}

std::vector<std::string> Accounts::CharacterIds()
{
    std::vector<std::string> ids;
    for (size_t number = 0; number < players.size(); ++number) {
        Player& player = players[number];
        if (const JsonValue& id = player.Document("shared/player")["player_id"]; id.IsString())
            ids.push_back(id.String());
        const JsonValue& worlds = player.Document(AccountWorlds)["player_world_list"];
        if (!worlds.IsArray())
            continue;
        for (const JsonValue& world : worlds.Items())
            ids.push_back(
                CharacterId(number + 1, static_cast<int>(world["world_id"].Int()), &world == &worlds.Items().front()));
    }
    return ids;
}

void Accounts::GiveCharactersTheirOwnIds()
{
    constexpr std::array OwnRecords{"shared/player", "shared/events/myself"};
    // Each character of each account, taken up in turn, and the one that she played taken up again at the end.
    const auto forEachCharacter = [&](const std::function<void(size_t, Player&)>& visit) {
        for (size_t number = 0; number < players.size(); ++number) {
            Player& player = players[number];
            const int played = player.World();
            visit(number, player);
            for (const int world : player.PutAwayWorlds()) {
                player.SwitchWorld(world);
                visit(number, player);
            }
            player.SwitchWorld(played);
        }
    };
    std::vector<Renamed> renamed;
    std::map<size_t, JsonValue> keeperNames;
    forEachCharacter([&](size_t number, Player& player) {
        const int world = player.World();
        const int first = FirstWorldOf(player);
        const std::string account = CharacterId(number + 1, world, true);
        // The name of the account's character who keeps its id.
        if (world == first)
            keeperNames[number] = player.Document(OwnRecords[0])["name"];
        if (first == 0 || world == first || player.Document(OwnRecords[0])["player_id"] != JsonValue(account))
            return;
        renamed.push_back({account, world, CharacterId(number + 1, world, false),
                           player.Document(OwnRecords[0])["name"], JsonValue(), number});
        for (const char* record : OwnRecords)
            player.Document(record)["player_id"] = renamed.back().to;
    });
    if (renamed.empty())
        return;
    for (Renamed& one : renamed)
        one.keeperName = keeperNames[one.account];
    for (const Renamed& one : renamed)
        LogInfo("The stand-in knows the character of {} in world {} as {} from now on", one.from, one.world, one.to);
    Rename(shared, renamed);
    forEachCharacter([&](size_t, Player& player) {
        player.ForEachDocument([&](JsonValue& document) { Rename(document, renamed); });
        Rename(player.notes, renamed);
    });
}

void Accounts::Save(DateTimeOffset gameTime, bool always)
{
    if (folder.empty())
        return;
    savedPlayers.resize(players.size());
    // Only what a request changed is written: a player's file when she changed, the index when it did. Each file that
    // is written carries the game's time, so that a restart goes on from the latest of them.
    const std::string time = JsonValue(DateText(gameTime)).ToJson();
    // A player's file that cannot be written, whose copy still is, holds up neither the others nor the index.
    std::exception_ptr failure;
    for (size_t number = 0; number < players.size(); ++number) {
        std::string text = players[number].Saved();
        if (text == savedPlayers[number])
            continue;
        try {
            ReplaceFileKept(PlayerFile(number), WithGameTime(text, time), FileAccess::OwnerOnly);
            savedPlayers[number] = std::move(text);
        } catch (...) {
            failure = std::current_exception();
        }
    }

    JsonValue index = JsonValue::Object();
    index["players"] = static_cast<int64_t>(players.size());
    index["devices"] = JsonValue::Object();
    for (const auto& [device, player] : devices) {
        const auto found = std::find_if(players.begin(), players.end(), [&](const Player& p) { return &p == player; });
        index["devices"][device] = static_cast<int64_t>(found - players.begin());
    }
    if (!movedAway.empty()) {
        index["moved_away"] = JsonValue::Array();
        for (const std::string& device : movedAway)
            index["moved_away"].Items().push_back(device);
    }
    index["shared"] = shared;
    std::string text = index.ToJson();
    if (always || !(text == savedIndex)) {
        ReplaceFileKept(folder / IndexFile, WithGameTime(text, time), FileAccess::OwnerOnly);
        savedIndex = std::move(text);
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Orvel::StandIn
