#include "base/containers/collections.h"
#include "tools/standin/accounts.h"
#include "tools/standin/battle_log.h"
#include "tools/standin/clear_rewards.h"
#include "tools/standin/event_challenges.h"
#include "tools/standin/event_histories.h"
#include "tools/standin/guilds.h"
#include "tools/standin/mission_deeds.h"
#include "tools/standin/other_players.h"
#include "tools/standin/player_rank.h"
#include "tools/standin/unit_parameters.h"

#include <map>
#include <numeric>
#include <optional>
#include <set>

namespace Orvel::StandIn {

enum class RegisteredRoomState { open, started, gone };

/// A room as every player sees it.
struct RegisteredRoom {
    int id = 0;
    JsonValue raid;
    int questId = 0;
    bool isHouse = false;
    /// The owner's guild, 0 for none.
    int guildId = 0;
    JsonValue condition;
    std::string password;
    JsonValue::Array members;
    std::string lastUpdatedAt;
    int version = 0;
    RegisteredRoomState state = RegisteredRoomState::open;
    JsonValue battleLog;
    std::set<std::string> dismissed;
    /// Who has been given her part of the room's live: its owner as she starts it, each member as she asks for hers.
    std::set<std::string> fought;
    /// When each player in it was last heard from: as she made or joined it, and at each of her polls. The house's
    /// people, who do not poll, have no entry.
    std::map<std::string, DateTimeOffset> heardAt;
    int lonePolls = 0;
    bool isRivalCome = false;
    int rivalReadyIn = -1;
    int startIn = -1;

    JsonValue View() const
    {
        return JsonValue::Object{
            {"room_id", id}, {"last_updated_at", lastUpdatedAt}, {"condition", condition}, {"members", members}};
    }

    void Changed(const Call& call) { lastUpdatedAt = DateText(call.now.AddSeconds(++version)); }

    JsonValue* Member(const std::string& playerId)
    {
        for (JsonValue& member : members)
            if (member["player_id"].String() == playerId)
                return &member;
        return nullptr;
    }

    bool IsReady() const
    {
        return std::ranges::all_of(members, [](const JsonValue& member) { return member["is_ready"].Bool(); });
    }
};

/// Where a house room stands: the quest whose list holds it, and its row in the house's list.
struct HouseRoomPlace {
    JsonValue quest;
    int rowId = 0;
    /// Which quest it was to ask for the house's list: the first keeps the list's own ids and people.
    int turn = 0;
};

struct RoomRegistry {
    std::map<int, RegisteredRoom> rooms;
    int nextRoomId = 1001;
    /// The house's rooms of each quest, by its raid and quest, from the list's row ids to the rooms' ids.
    std::map<std::string, std::map<int, int>> houseRooms;
    /// By the rooms' ids, listed whether or not anyone has acted on them yet.
    std::map<int, HouseRoomPlace> housePlaces;
};

RoomRegistry& Accounts::Rooms()
{
    if (!rooms)
        rooms = std::make_shared<RoomRegistry>();
    return *rooms;
}

// Declared with the events' histories, whose battles remember it.
JsonValue RoomDeck(Call& call)
{
    const JsonValue& centre = call.Document("shared/units/center");
    JsonValue::Array units{JsonValue::Object{
        {"unit_id", centre["unit_id"]}, {"avatar_id", centre["avatar_id"]}, {"is_main_unit", true}, {"position", 1}}};
    JsonValue::Array memorias;
    const JsonValue* deck =
        call.Document("shared/units/decks").FindItem("deck_number", AssignedDeckNumber(call, DeckMode::Raid));
    if (deck) {
        for (const JsonValue& slot : (*deck)["player_deck_units"].Items()) {
            for (const JsonValue& unit : call.Document("shared/units/sub_units").Items())
                if (slot["unit_id"].Int() != 0 && unit["character"]["unit_id"] == slot["unit_id"])
                    units.push_back(
                        JsonValue::Object{{"unit_id", slot["unit_id"]}, {"avatar_id", unit["character"]["avatar_id"]}});
        }
        for (const JsonValue& slot : (*deck)["player_deck_memorias"].Items())
            if (const JsonValue* card = call.Document("shared/cards/memorias").FindItem("id", slot["memoria_id"]))
                memorias.push_back(JsonValue::Object{{"id", (*card)["id"]}, {"level", (*card)["level"]}});
    }
    return JsonValue::Object{{"memorias", std::move(memorias)}, {"units", std::move(units)}};
}

namespace {

constexpr size_t RoomCapacity = 4;
/// The guild of a house room's owner, by room id; none for a room it does not name. No answer carries it.
constexpr std::string_view HouseRoomGuilds = "shared/events/house_room_guilds";
/// The house's password room opens to this.
constexpr std::string_view HouseRoomPassword = "1234";
constexpr int RankingRaidType = 3;
constexpr int GuildEventType = 5;
/// The guild event's quest whose boss takes more than its gauges, as the master data names it.
constexpr int OverkillQuestId = 5;
/// The damage, in percent of one gauge, for which the overkill quest pays its most points.
constexpr int OverkillMostDamageRate = 500;
/// Polls of a lone owner before a house rival joins, of the rival before it is ready, and of a member of a house
/// room, once all are ready, before its owner starts. Polls, not the clock, so that a flow's steps are exact.
constexpr int LonePollsBeforeRival = 2;
constexpr int RivalPollsBeforeReady = 2;
constexpr int ReadyPollsBeforeHouseStart = 3;
/// How long a player in an open room may go unheard before it gives her up: a client that was closed or lost its link
/// polls no more, and the others would wait for her for ever. Twenty polls' worth, so that a dialog or a view that she
/// opens over the room, which stops her polls for a while, does not cost her her place.
constexpr int SilentSecondsBeforeGivenUp = 60;

JsonValue Myself(Call& call)
{
    JsonValue member = call.player.Expand(call.Document("shared/events/myself"), call.now);
    ShowHerAsSheIs(call, member);
    member["player_rank"] = call.Document("shared/player")["rank"];
    member["deck_total_battle_point"] = call.Document("/api/game_event/index")["raid_deck_total_battle_point"];
    member["player_deck"] = RoomDeck(call);
    member["joined_at"] = DateText(call.now);
    return member;
}

int GuildId(Call& call)
{
    return call.Document("shared/guild/role")["guild_id"].Int();
}

std::string PlayerId(Call& call)
{
    return call.player.Expand(call.Document("shared/events/myself"), call.now)["player_id"].String();
}

/// A quest's rooms are its own: a room list, a quick join and a room's battle are those of the quest that asked.
int FieldOf(const JsonValue& quest, std::string_view name)
{
    const JsonValue* field = quest.IsObject() ? quest.Find(name) : nullptr;
    return field && field->IsNumber() ? field->Int() : 0;
}

std::string QuestKey(const JsonValue& quest)
{
    return fmt::format("{}/{}/{}/{}", FieldOf(quest, "raid_id"), FieldOf(quest, "raid_type"),
                       FieldOf(quest, "raid_mode"), FieldOf(quest, "quest_id"));
}

std::string_view HouseListPath(int raidType)
{
    return raidType == GuildEventType ? "/api/game_event/guild_event/room_list" : "/api/game_event/room/list";
}

/// The people of the house's rivals who stand in rooms, whom each later quest's list seats in other rooms than the
/// first's; the first rival is kept for the players' own rooms. The shift shares no factor with their number, so that
/// as many quests as there are of them seat them each its own way.
constexpr int FirstHouseRival = 2;
constexpr int HouseRivals = 9;
constexpr int RivalShiftPerTurn = 4;
static_assert(std::gcd(RivalShiftPerTurn, HouseRivals) == 1);

/// Each house player of the rows shows her own deck.
JsonValue::Array WithHouseDecks(JsonValue rows)
{
    for (JsonValue& row : rows.Items())
        for (JsonValue& member : row["members"].Items())
            member["player_deck"] = RivalDeck(member);
    return rows.Items();
}

/// The house's list as it stands now, in a quest's turn: its rows seat the same people, each once, in other rooms.
JsonValue::Array HouseRows(Call& call, int raidType, int turn)
{
    JsonValue rows = call.Document(HouseListPath(raidType));
    rows = call.player.Expand(rows, call.now)["rooms"];
    if (turn == 0)
        return WithHouseDecks(std::move(rows));
    JsonValue raw = call.Document("/api/game_event/room/list")["rooms"];
    for (size_t row = 0; row < rows.Items().size() && row < raw.Items().size(); ++row) {
        JsonValue& members = rows.Items()[row]["members"];
        for (size_t i = 0; i < members.Items().size() && i < raw.At(row)["members"].Items().size(); ++i) {
            const std::string ref = raw.At(row)["members"].At(i)["$ref"].String();
            constexpr std::string_view rivalRef = "shared/rivals/";
            if (!ref.starts_with(rivalRef))
                continue;
            const int rival = std::stoi(ref.substr(rivalRef.size()));
            if (rival < FirstHouseRival || rival >= FirstHouseRival + HouseRivals)
                continue;
            const int seated = FirstHouseRival + (rival - FirstHouseRival + turn * RivalShiftPerTurn) % HouseRivals;
            JsonValue person =
                call.player.Expand(JsonValue::Object{{"$ref", fmt::format("{}{}", rivalRef, seated)}}, call.now);
            JsonValue& member = members.Items()[i];
            for (const auto& [key, value] : person.Members())
                member[key] = value;
        }
    }
    return WithHouseDecks(std::move(rows));
}

/// The quests whose house rooms have been listed, in the order in which they first were, among what all players share:
/// a quest's place in it is its turn, so that after a restart each quest's rooms have the ids and people that they had,
/// whichever quest is opened first.
constexpr const char* HouseTurnsKey = "house_room_quests";
/// A later turn's rooms are numbered by it, apart from the rows' own ids and from the players' rooms.
constexpr int HouseRoomIdsPerTurn = 100000;

int HouseTurn(Call& call, const JsonValue& quest)
{
    JsonValue& quests = call.accounts.shared[HouseTurnsKey];
    if (!quests.IsArray())
        quests = JsonValue::Array();
    const std::string key = QuestKey(quest);
    JsonValue::Array& kept = quests.Items();
    for (size_t turn = 0; turn < kept.size(); ++turn)
        if (QuestKey(kept[turn]) == key)
            return static_cast<int>(turn);
    JsonValue entry = JsonValue::Object();
    for (const char* field : {"raid_id", "raid_type", "raid_mode", "quest_id"})
        entry[field] = FieldOf(quest, field);
    kept.push_back(std::move(entry));
    return static_cast<int>(kept.size() - 1);
}

/// The ids of the quest's house rooms by their rows' ids: the first quest ever listed keeps the rows' own ids, each
/// later one has its own.
const std::map<int, int>& HouseRoomsOf(Call& call, const JsonValue& quest)
{
    RoomRegistry& registry = call.accounts.Rooms();
    const std::string key = QuestKey(quest);
    if (const auto found = registry.houseRooms.find(key); found != registry.houseRooms.end())
        return found->second;
    const int turn = HouseTurn(call, quest);
    std::map<int, int> ids;
    for (const JsonValue& row : HouseRows(call, FieldOf(quest, "raid_type"), turn)) {
        const int rowId = row["room_id"].Int();
        const int id = turn == 0 ? rowId : turn * HouseRoomIdsPerTurn + rowId;
        ids.emplace(rowId, id);
        registry.housePlaces.emplace(id, HouseRoomPlace{.quest = quest, .rowId = rowId, .turn = turn});
    }
    return registry.houseRooms.emplace(key, std::move(ids)).first->second;
}

/// A house room comes from its row of the list the first time someone acts on it, a room of a quest listed before a
/// restart included. A room that no list has shown is taken for a row of the first quest's list.
RegisteredRoom* FindRoom(Call& call, int id)
{
    RoomRegistry& registry = call.accounts.Rooms();
    if (const auto found = registry.rooms.find(id); found != registry.rooms.end())
        return &found->second;
    if (!registry.housePlaces.contains(id))
        if (const JsonValue* kept = call.accounts.shared.Find(HouseTurnsKey); kept && kept->IsArray()) {
            const JsonValue::Array quests = kept->Items();
            for (const JsonValue& quest : quests)
                HouseRoomsOf(call, quest);
        }
    if (registry.houseRooms.empty())
        HouseRoomsOf(call, JsonValue::Object{{"raid_id", 0}, {"raid_type", 0}, {"raid_mode", 0}, {"quest_id", 0}});
    const auto place = registry.housePlaces.find(id);
    if (place == registry.housePlaces.end())
        return nullptr;
    const HouseRoomPlace& at = place->second;
    const JsonValue::Array rows = HouseRows(call, FieldOf(at.quest, "raid_type"), at.turn);
    const auto listed =
        std::ranges::find_if(rows, [&](const JsonValue& row) { return row["room_id"].Int() == at.rowId; });
    if (listed == rows.end())
        return nullptr;
    RegisteredRoom room;
    room.id = id;
    room.isHouse = true;
    // The house's owners are of no guild unless the stand-in's own note names one.
    if (const JsonValue* guild = call.Document(HouseRoomGuilds).Find(std::to_string(at.rowId)))
        room.guildId = guild->Int();
    room.condition = (*listed)["condition"];
    room.password = room.condition["is_password_required"].Bool() ? std::string(HouseRoomPassword) : std::string();
    room.members = (*listed)["members"].Items();
    room.lastUpdatedAt = (*listed)["last_updated_at"].String();
    room.raid = at.quest;
    room.questId = FieldOf(at.quest, "quest_id");
    return &registry.rooms.emplace(id, std::move(room)).first->second;
}

RegisteredRoom& RequireRoom(Call& call)
{
    RegisteredRoom* room = FindRoom(call, call.body["room_id"].Int());
    if (!room || room->state == RegisteredRoomState::gone)
        throw Refusal{"Orvel.GameEvent.RoomDissolutionError"};
    return *room;
}

JsonValue ViewCondition(const JsonValue& edit)
{
    return JsonValue::Object{
        {"is_password_required", !edit["required_password"].String().empty()},
        {"is_same_guild_members_only", edit["is_same_guild_members_only"].Bool()},
        {"required_minimum_deck_total_battle_point", edit["required_minimum_deck_total_battle_point"].Int()}};
}

void GiveUpTheSilent(Call& call, RegisteredRoom& room);
void RequireEventRunning(Call& call, const JsonValue& raid);

/// The open rooms of the quest: the house's, as they stand now, and the players'.
/// The others of a room as its view shows them, so that the profile opened from their row tells the same: their
/// names, ranks, looks and power, and their party the deck that the room shows.
JsonValue SeenRoom(Call& call, JsonValue room)
{
    const std::string caller = PlayerId(call);
    for (const JsonValue& member : room["members"].Items()) {
        if (member["player_id"].String() == caller)
            continue;
        JsonValue seen = JsonValue::Object{{"total_battle_point", member["deck_total_battle_point"]}};
        for (const char* key : {"player_id", "world_id", "player_name", "player_rank", "emblem_id", "profile_icon_id",
                                "profile_icon_frame_id", "player_deck"})
            if (const JsonValue* value = member.Find(key))
                seen[key] = *value;
        RememberOtherPlayer(call, seen);
    }
    return room;
}

JsonValue ListRooms(Call& call)
{
    // Once the event is over, or outside the hours that its top tells, no room can be made, joined or started: none is
    // listed either, and her list is refused as a live alone is then.
    RequireEventRunning(call, call.body);
    RequireEventOpenNow(call, call.body);
    RoomRegistry& registry = call.accounts.Rooms();
    const std::map<int, int>& house = HouseRoomsOf(call, call.body);
    const int turn = registry.housePlaces.at(house.begin()->second).turn;
    JsonValue answer = call.Answer();
    JsonValue::Array rooms;
    for (JsonValue listed : HouseRows(call, call.body["raid_type"].Int(), turn)) {
        const auto id = house.find(listed["room_id"].Int());
        if (id == house.end())
            continue;
        const auto found = registry.rooms.find(id->second);
        if (found == registry.rooms.end()) {
            listed["room_id"] = id->second;
            rooms.push_back(SeenRoom(call, std::move(listed)));
        } else if (found->second.state == RegisteredRoomState::open)
            rooms.push_back(SeenRoom(call, found->second.View()));
    }
    const std::string key = QuestKey(call.body);
    for (auto& [id, room] : registry.rooms)
        GiveUpTheSilent(call, room);
    for (const auto& [id, room] : registry.rooms)
        if (!room.isHouse && room.state == RegisteredRoomState::open && QuestKey(room.raid) == key)
            rooms.push_back(SeenRoom(call, room.View()));
    answer["rooms"] = std::move(rooms);
    return answer;
}

/// Takes her out of a room that she stands in, as leaving it does: an owner's room closes.
void TakeOut(Call& call, RegisteredRoom& room, const std::string& playerId)
{
    const JsonValue* member = room.Member(playerId);
    if (!member)
        return;
    room.heardAt.erase(playerId);
    if ((*member)["is_owner"].Bool()) {
        room.state = RegisteredRoomState::gone;
        return;
    }
    std::erase_if(room.members, [&](const JsonValue& each) { return each["player_id"].String() == playerId; });
    room.Changed(call);
}

/// A player in an open room unheard for too long is taken out of it as if she had left (her own room closes, and its
/// members are told so at their next poll), and is told that she is out if she comes back.
void GiveUpTheSilent(Call& call, RegisteredRoom& room)
{
    if (room.state != RegisteredRoomState::open)
        return;
    std::vector<std::string> silent;
    for (const auto& [playerId, heard] : room.heardAt)
        if (call.now - heard > TimeSpan::FromSeconds(SilentSecondsBeforeGivenUp))
            silent.push_back(playerId);
    for (const std::string& playerId : silent) {
        TakeOut(call, room, playerId);
        room.heardAt.erase(playerId);
        room.dismissed.insert(playerId);
    }
}

/// She is in one room at a time. A client that starts again knows nothing of the room that it stood in, which stays
/// open with her in it: a room that she makes or joins takes her out of every other room not yet started.
void LeaveOpenRooms(Call& call, const std::string& playerId)
{
    for (auto& [id, room] : call.accounts.Rooms().rooms)
        if (room.state == RegisteredRoomState::open)
            TakeOut(call, room, playerId);
}

/// An event that is over makes and fills no room and starts no live in one, as it starts none alone.
void RequireEventRunning(Call& call, const JsonValue& raid)
{
    RefuseBattleAfterTheEventsEnd(call, raid["raid_type"].Int(), raid["raid_id"].Int());
}

/// Whether a live may start in the room's quest now: its event runs, at the hours that its top tells.
bool IsPlayedNow(Call& call, const JsonValue& raid)
{
    try {
        RequireEventRunning(call, raid);
        RequireEventOpenNow(call, raid);
    } catch (const Refusal&) {
        return false;
    }
    return true;
}

JsonValue Create(Call& call)
{
    RequireEventRunning(call, call.body);
    RequireEventOpenNow(call, call.body);
    LeaveOpenRooms(call, PlayerId(call));
    RegisteredRoom room;
    room.id = call.accounts.Rooms().nextRoomId++;
    room.raid = JsonValue::Object{{"raid_id", call.body["raid_id"]},
                                  {"raid_type", call.body["raid_type"]},
                                  {"raid_mode", call.body["raid_mode"]},
                                  {"quest_id", call.body["quest_id"]}};
    room.questId = call.body["quest_id"].Int();
    room.guildId = GuildId(call);
    room.condition = ViewCondition(call.body["condition"]);
    room.password = call.body["condition"]["required_password"].String();
    JsonValue owner = Myself(call);
    owner["is_owner"] = true;
    owner["is_ready"] = true;
    room.members.push_back(std::move(owner));
    room.heardAt.insert_or_assign(PlayerId(call), call.now);
    room.Changed(call);
    const JsonValue view = room.View();
    call.accounts.Rooms().rooms.emplace(room.id, std::move(room));
    return view;
}

/// A room for its owner's guild alone admits only the members of that guild.
bool IsOpenToGuildOf(Call& call, const RegisteredRoom& room)
{
    return !room.condition["is_same_guild_members_only"].Bool() || (room.guildId != 0 && GuildId(call) == room.guildId);
}

JsonValue Enter(Call& call, RegisteredRoom& room, const std::string& password)
{
    RequireEventRunning(call, room.raid);
    RequireEventOpenNow(call, room.raid);
    if (room.state == RegisteredRoomState::started)
        throw Refusal{"Orvel.GameEvent.RoomBattleExecutedError"};
    const std::string playerId = PlayerId(call);
    GiveUpTheSilent(call, room);
    if (room.state == RegisteredRoomState::gone)
        throw Refusal{"Orvel.GameEvent.RoomDissolutionError"};
    if (room.members.size() - (room.Member(playerId) ? 1 : 0) >= RoomCapacity)
        throw Refusal{"Orvel.GameEvent.EntryCountReachedRoomCapacityError"};
    if (room.condition["is_password_required"].Bool() && password != room.password)
        throw Refusal{"Orvel.GameEvent.PasswordNotMatchError"};
    if (!IsOpenToGuildOf(call, room))
        throw Refusal{"Orvel.GameEvent.OnlySameGuildMemberCanJoinError"};
    JsonValue joiner = Myself(call);
    if (joiner["deck_total_battle_point"].Long() < room.condition["required_minimum_deck_total_battle_point"].Long())
        throw Refusal{"Orvel.GameEvent.DeckTotalBattlePointNotEnoughError"};
    // A room that she stands in already takes her in once: her own, left behind, closes as she leaves it.
    TakeOut(call, room, playerId);
    if (room.state == RegisteredRoomState::gone)
        throw Refusal{"Orvel.GameEvent.RoomDissolutionError"};
    joiner["is_owner"] = false;
    joiner["is_ready"] = false;
    LeaveOpenRooms(call, playerId);
    room.dismissed.erase(joiner["player_id"].String());
    room.heardAt.insert_or_assign(playerId, call.now);
    room.members.push_back(std::move(joiner));
    room.Changed(call);
    return SeenRoom(call, room.View());
}

JsonValue JoinRoom(Call& call)
{
    return Enter(call, RequireRoom(call), call.body["password"].String());
}

JsonValue QuickJoin(Call& call)
{
    RequireEventRunning(call, call.body);
    RequireEventOpenNow(call, call.body);
    const std::map<int, int> house = HouseRoomsOf(call, call.body);
    const int64_t power = call.Document("/api/game_event/index")["raid_deck_total_battle_point"].Long();
    for (const auto& [rowId, id] : house) {
        RegisteredRoom* room = FindRoom(call, id);
        if (room && room->state == RegisteredRoomState::open && room->members.size() < RoomCapacity &&
            !room->condition["is_password_required"].Bool() && IsOpenToGuildOf(call, *room) &&
            room->condition["required_minimum_deck_total_battle_point"].Long() <= power)
            return Enter(call, *room, {});
    }
    throw Refusal{"Orvel.GameEvent.TheRoomCanQuickJoinNotExistsError"};
}

/// The room's quest's level among the five of its list; the ranking event's quests are numbered after the others.
int QuestLevel(const RegisteredRoom& room)
{
    return (std::max(room.questId, 1) - 1) % 5 + 1;
}

/// The room's owner's deck as her live fields it: the player's own event deck, or the house owner's of a house room,
/// whichever of its members' polls starts it.
BattleSide OwnerSide(Call& call, const RegisteredRoom& room)
{
    if (room.isHouse)
        for (const JsonValue& member : room.members)
            if (member["is_owner"].Bool())
                return RivalSide(call, member["player_id"].String(), member["player_name"].String(),
                                 member["player_rank"].Int(), FavouriteMember(member["profile_icon_id"].Int()));
    return EventDeckSide(call);
}

void StartBattle(Call& call, RegisteredRoom& room)
{
    const int level = QuestLevel(room);
    const BattleLog log = Fight({.attack = OwnerSide(call, room),
                                 .defense = QuestNpcSide(call, ClearTable::raidQuests, std::max(room.questId, 1)),
                                 .attackerWins = true,
                                 .seed = static_cast<uint32_t>(room.id),
                                 .turns = 2 + level,
                                 .musicId = EventSongId});
    room.battleLog = JsonValue::Object{{"battle_log", log.result}, {"battle_resource", log.resource}};
    room.state = RegisteredRoomState::started;
    room.Changed(call);
}

/// The most event points that a guild event quest pays, as its row of the quest list tells them.
int GuildQuestMostPoints(Call& call, int questId)
{
    const JsonValue* quest = call.Document("/api/game_event/guild_event/list")["quests"].FindItem("id", questId);
    return quest ? (*quest)["max_event_point"].Int() : 0;
}

/// The room's quest in the member's own list: a won battle clears it there, with its best grade, and answers whether it
/// was the first clear.
bool ClearInOwnList(Call& call, const RegisteredRoom& room, int score)
{
    const bool isGuildEvent = room.raid["raid_type"].Int() == GuildEventType;
    JsonValue& list = isGuildEvent ? call.Document("/api/game_event/guild_event/list") : QuestListOf(call, room.raid);
    JsonValue* quest = list["quests"].FindItem(isGuildEvent ? "id" : "quest_id", room.questId);
    if (!quest)
        return false;
    const bool isFirstClear = !(*quest)["is_clear"].Bool();
    (*quest)["is_clear"] = true;
    if (!isGuildEvent) {
        const int best = (*quest)["battle_score"].Int();
        (*quest)["battle_score"] = best == 0 ? score : std::min(best, score);
    }
    return isFirstClear;
}

/// The room's battle as one member sees it, with a challenge of their raid spent and the rewards that the quest's
/// details promise paid to them.
JsonValue BattleAnswer(Call& call, const RegisteredRoom& room)
{
    JsonValue count = JsonValue::Object{{"is_unlimited", false}, {"remaining_count", 0}};
    for (JsonValue& raid : call.Document("/api/game_event/index")["raid_info_list"].Items()) {
        if (raid["raid_id"].Int() != room.raid["raid_id"].Int() ||
            raid["raid_type"].Int() != room.raid["raid_type"].Int() ||
            raid["raid_mode"].Int() != room.raid["raid_mode"].Int())
            continue;
        JsonValue& raidCount = raid["challenge_count"];
        if (!raidCount["is_unlimited"].Bool() && raidCount["remaining_count"].Int() > 0)
            raidCount["remaining_count"] = raidCount["remaining_count"].Int() - 1;
        count = raidCount;
    }
    const JsonValue& log = room.battleLog["battle_log"];
    const int score = BattleScore(call, log);
    RememberRaidBattle(call, room.raid, room.questId, true, score, room.battleLog, room.members);
    JsonValue result = room.battleLog;
    result["before_exp"] = GainPlayerExp(call, RaidQuestExp(call, QuestLevel(room)));
    result["after_exp"] = call.Document("shared/player")["exp"];
    result["battle_score"] = score;
    result["clear_turn"] = TurnsOf(log);
    result["has_clear_turn"] = true;
    const bool isFirstClear = ClearInOwnList(call, room, score);
    ClearPay pay = PayClear(call, ClearTable::raidQuests, room.questId, isFirstClear, score);
    result["drop_items"] = std::move(pay.drops);
    result["score_reward"] = std::move(pay.scoreReward);
    result["is_first_clear_reward"] = isFirstClear;
    // Every room's battle is won.
    JsonValue answer = JsonValue::Object{{"achieved_missions", CountEventRoomLive(call, true)},
                                         {"battle_result", std::move(result)},
                                         {"challenge_count", count},
                                         {"raid_id", room.raid["raid_id"]},
                                         {"raid_mode", room.raid["raid_mode"]},
                                         {"raid_type", room.raid["raid_type"]}};
    if (room.raid["raid_type"].Int() == RankingRaidType)
        CountRankingPoints(call, answer, QuestLevel(room), true, score);
    if (room.raid["raid_type"].Int() == GuildEventType) {
        // A room's win empties the boss's one gauge; the overkill quest's boss has three, and the room drains them and
        // half a gauge more. Points follow the damage: the quest's most, as its row in the list promises it, for the
        // most damage that its boss can take.
        const bool isOverkill = room.questId == OverkillQuestId;
        const int damageRate = isOverkill ? 350 : 100;
        answer["damage_rate"] = damageRate;
        answer["hp_max_rate"] = isOverkill ? 300 : 100;
        answer["event_point"] = static_cast<int64_t>(GuildQuestMostPoints(call, room.questId)) * damageRate /
                                (isOverkill ? OverkillMostDamageRate : 100);
        // What she earns is her guild's, in the ranking that all its players see.
        AddGuildEventPoints(call, room.raid["raid_id"].Int(), answer["event_point"].Int());
    }
    return answer;
}

JsonValue Start(Call& call)
{
    // A room that closed as its event ended or its hours passed is refused as a live alone is then, rather than as
    // closed: the owner's room heeds no closing, and her start then leads back to the event's top.
    if (const RegisteredRoom* found = FindRoom(call, call.body["room_id"].Int());
        found && found->state != RegisteredRoomState::started) {
        RequireEventRunning(call, found->raid);
        RequireEventOpenNow(call, found->raid);
    }
    RegisteredRoom& room = RequireRoom(call);
    if (room.state == RegisteredRoomState::started)
        throw Refusal{"Orvel.GameEvent.RoomBattleExecutedError"};
    if (room.heardAt.contains(PlayerId(call)))
        room.heardAt.insert_or_assign(PlayerId(call), call.now);
    GiveUpTheSilent(call, room);
    if (!room.IsReady())
        throw Refusal{"Orvel.GameEvent.ThereIsMemberNotReadyError"};
    StartBattle(call, room);
    room.fought.insert(PlayerId(call));
    JsonValue answer = BattleAnswer(call, room);
    // The owner's answer carries the ranking event's present chance as it stands; a room's battle offers none.
    if (room.raid["raid_type"].Int() == RankingRaidType)
        if (const JsonValue* chance = call.Document("/api/game_event/ranking_event/index").Find("present_chance"))
            answer["present_chance"] = call.player.Expand(*chance, call.now);
    return answer;
}

/// A room's live is its members' alone, and each is given her part once: one who was not in the room as it started is
/// refused as one sent away, and a part asked for again as a live that has run. A request sent again after a cut
/// answer gets its answer once more, as any does.
JsonValue MemberBattle(Call& call)
{
    RegisteredRoom* room = FindRoom(call, call.body["room_id"].Int());
    if (!room || room->state != RegisteredRoomState::started)
        throw Refusal{"Orvel.GameEvent.RoomDissolutionError"};
    const std::string caller = PlayerId(call);
    if (!room->Member(caller))
        throw Refusal{"Orvel.GameEvent.DismissedError"};
    if (!room->fought.insert(caller).second)
        throw Refusal{"Orvel.GameEvent.RoomBattleExecutedError"};
    return BattleAnswer(call, *room);
}

/// Who comes to a player's lone room: the house's first rival, or to a room kept to her guild, the first other member
/// of her guild; either only with the power that the room asks for, as a player who joins is held to it. None comes
/// while no one of them has it.
std::optional<JsonValue> HouseVisitor(Call& call, const RegisteredRoom& room, const std::string& caller)
{
    const int64_t leastPower = room.condition["required_minimum_deck_total_battle_point"].Long();
    if (!room.condition["is_same_guild_members_only"].Bool()) {
        JsonValue rival = call.player.Expand(JsonValue::Object{{"$ref", "shared/rivals/1"}}, call.now);
        if (rival["deck_total_battle_point"].Long() < leastPower)
            return std::nullopt;
        return rival;
    }
    for (const JsonValue& kept : call.Document("/api/guild/members")["guild_members"].Items()) {
        const JsonValue member = call.player.Expand(kept, call.now);
        if (member["player_id"].String() == caller || member["deck_total_battle_point"].Long() < leastPower)
            continue;
        return JsonValue::Object{{"player_id", member["player_id"]},
                                 {"world_id", member["world_id"]},
                                 {"emblem_id", member["emblem_id"]},
                                 {"profile_icon_id", member["profile_icon_id"]},
                                 {"profile_icon_frame_id", member["profile_icon_frame_id"]},
                                 {"player_name", member["name"]},
                                 {"player_rank", member["rank"]},
                                 {"deck_total_battle_point", member["deck_total_battle_point"]}};
    }
    return std::nullopt;
}

/// A player's lone room is joined by a house visitor, who is ready a little later; a house room that a player joined
/// is started by its owner a little after everyone is ready. Once the event is over, or outside the hours that its top
/// tells, no live starts in a room, the house's or a player's: it is closed at the next poll, so that nobody waits in
/// it for one.
void PlayTheHouse(Call& call, RegisteredRoom& room, const std::string& caller)
{
    JsonValue* member = room.Member(caller);
    if (!member)
        return;
    if (!IsPlayedNow(call, room.raid)) {
        room.state = RegisteredRoomState::gone;
        return;
    }
    if (!room.isHouse && (*member)["is_owner"].Bool()) {
        // A room that asks for a password is for those she tells it to: the house knows it not.
        if (room.condition["is_password_required"].Bool())
            return;
        if (!room.isRivalCome && room.members.size() == 1 && ++room.lonePolls >= LonePollsBeforeRival) {
            std::optional<JsonValue> visitor = HouseVisitor(call, room, caller);
            if (!visitor)
                return;
            room.isRivalCome = true;
            JsonValue rival = std::move(*visitor);
            rival["player_deck"] = RivalDeck(rival);
            rival["joined_at"] = DateText(call.now);
            rival["is_owner"] = false;
            rival["is_ready"] = false;
            room.members.push_back(std::move(rival));
            room.rivalReadyIn = RivalPollsBeforeReady;
            room.Changed(call);
        } else if (room.rivalReadyIn > 0 && --room.rivalReadyIn == 0) {
            for (JsonValue& each : room.members)
                each["is_ready"] = true;
            room.Changed(call);
        }
        return;
    }
    if (!(*member)["is_ready"].Bool()) {
        (*member)["is_ready"] = true;
        room.Changed(call);
        return;
    }
    if (room.isHouse && room.IsReady()) {
        if (room.startIn < 0)
            room.startIn = ReadyPollsBeforeHouseStart;
        if (--room.startIn == 0)
            StartBattle(call, room);
    }
}

JsonValue CheckStatus(Call& call)
{
    const std::string caller = PlayerId(call);
    RegisteredRoom* room = FindRoom(call, call.body["room_id"].Int());
    JsonValue answer = JsonValue::Object{{"raid_id", 0}, {"raid_mode", 0}, {"raid_type", 0}};
    const auto status = [&](int value) {
        answer["status"] = value;
        return answer;
    };
    if (room && room->heardAt.contains(caller))
        room->heardAt.insert_or_assign(caller, call.now);
    if (room)
        GiveUpTheSilent(call, *room);
    if (room && room->dismissed.contains(caller))
        return status(5);
    if (!room || room->state == RegisteredRoomState::gone)
        return status(4);
    answer["raid_id"] = room->raid["raid_id"];
    answer["raid_mode"] = room->raid["raid_mode"];
    answer["raid_type"] = room->raid["raid_type"];
    if (room->state == RegisteredRoomState::open)
        PlayTheHouse(call, *room, caller);
    if (room->state == RegisteredRoomState::gone)
        return status(4);
    if (room->state == RegisteredRoomState::started)
        return status(3);
    if (call.body["last_updated_at"].String() != room->lastUpdatedAt) {
        answer["room"] = SeenRoom(call, room->View());
        return status(2);
    }
    return status(1);
}

JsonValue Leave(Call& call)
{
    const std::string caller = PlayerId(call);
    // Her own room, closed under her as its event ended, is left as any other.
    if (RegisteredRoom* found = FindRoom(call, call.body["room_id"].Int());
        found && found->state == RegisteredRoomState::gone)
        if (const JsonValue* member = found->Member(caller); member && (*member)["is_owner"].Bool())
            return JsonValue::Object{};
    RegisteredRoom& room = RequireRoom(call);
    const JsonValue* member = room.Member(caller);
    if (!member)
        throw Refusal{"Orvel.GameEvent.DismissedError"};
    // The room's live is fought whole as its owner starts it: a member's leave that comes after it, as one sent from a
    // confirmation over the room does, finds it run, and her client then asks for her part of it.
    if (!(*member)["is_owner"].Bool() && room.state == RegisteredRoomState::started)
        throw Refusal{"Orvel.GameEvent.RoomBattleExecutedError"};
    TakeOut(call, room, caller);
    return JsonValue::Object{};
}

JsonValue Dismiss(Call& call)
{
    RegisteredRoom& room = RequireRoom(call);
    const std::string target = call.body["target_player_id"].String();
    if (!room.Member(target))
        throw Refusal{"Orvel.GameEvent.DismissedError"};
    std::erase_if(room.members, [&](const JsonValue& each) { return each["player_id"].String() == target; });
    room.dismissed.insert(target);
    room.heardAt.erase(target);
    room.Changed(call);
    return JsonValue::Object{};
}

JsonValue ChangeCondition(Call& call)
{
    RegisteredRoom& room = RequireRoom(call);
    room.condition = ViewCondition(call.body["condition"]);
    room.password = call.body["condition"]["required_password"].String();
    room.Changed(call);
    return JsonValue::Object{{"new_condition", room.condition}};
}

const Routes roomsRoutes{
    {"/api/game_event/room/list", ListRooms},
    {"/api/game_event/room/create", Create},
    {"/api/game_event/room/join", JoinRoom},
    {"/api/game_event/room/quick_join", QuickJoin},
    {"/api/game_event/room/start", Start},
    {"/api/game_event/room/member_battle", MemberBattle},
    {"/api/game_event/room/check_status", CheckStatus},
    {"/api/game_event/room/leave", Leave},
    {"/api/game_event/room/dismiss", Dismiss},
    {"/api/game_event/room/change_condition", ChangeCondition},
    {"/api/game_event/guild_event/room_list", ListRooms},
    {"/api/game_event/guild_event/create", Create},
    {"/api/game_event/guild_event/join", JoinRoom},
    {"/api/game_event/guild_event/quick_join", QuickJoin},
    {"/api/game_event/guild_event/start", Start},
    {"/api/game_event/guild_event/member_battle", MemberBattle},
};

} // namespace
} // namespace Orvel::StandIn
