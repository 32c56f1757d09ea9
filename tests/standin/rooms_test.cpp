#include "core/settings/account_manager.h"
#include "core/settings/app_service.h"
#include "tests/support/directories.h"
#include "tests/support/session_flow.h"

#include <gmock/gmock.h>

#include <set>

namespace Orvel {
namespace {

/// The events' rooms as the stand-in keeps them: the house's players, their decks and the battle they fight.
class StandInRooms : public SessionFlow {
protected:
    StandInRooms() { RefreshSession(); }

    static constexpr std::string_view Quest = R"({"raid_id": 2, "raid_type": 2, "raid_mode": 2, "quest_id": 1})";

    static std::vector<int> UnitIdsOf(const JsonValue& member)
    {
        std::vector<int> ids;
        for (const JsonValue& unit : member["player_deck"]["units"].Items())
            ids.push_back(unit["unit_id"].Int());
        return ids;
    }

    std::string Me() { return server.Document("shared/events/myself")["player_id"].String(); }

    /// Her polls of a room that she joined, until its owner starts it or ten have gone: the last status.
    int PollUntilStarted(int roomId)
    {
        int status = 0;
        for (int poll = 0; poll < 10 && status != 3; ++poll)
            status = Post("/api/game_event/room/check_status",
                          fmt::format(R"({{"room_id": {}, "last_updated_at": ""}})", roomId))["status"]
                         .Int();
        return status;
    }

    /// The challenges left in the raid of the quest, as the events' index tells them.
    int Remaining()
    {
        const JsonValue index = Post("/api/game_event/index", "{}");
        for (const JsonValue& raid : index["raid_info_list"].Items())
            if (raid["raid_id"].Int() == 2 && raid["raid_type"].Int() == 2 && raid["raid_mode"].Int() == 2)
                return raid["challenge_count"]["remaining_count"].Int();
        return -1;
    }

    /// The details of the latest battle in the raid's history.
    JsonValue LatestDetail(std::string_view raid)
    {
        const int id = Post("/api/game_event/history/list", std::string(raid))["histories"].At(0)["room_id"].Int();
        return Post("/api/game_event/history/detail", fmt::format(R"({{"room_id": {}}})", id));
    }
};

TEST_F(StandInRooms, EachHousePlayerShowsHerOwnDeckLedByHerCentre)
{
    const JsonValue list = Post("/api/game_event/room/list", std::string(Quest));
    std::map<std::string, std::vector<int>> decks;
    for (const JsonValue& room : list["rooms"].Items())
        for (const JsonValue& member : room["members"].Items()) {
            SCOPED_TRACE(member["player_name"].String());
            const JsonValue& units = member["player_deck"]["units"];
            ASSERT_FALSE(units.Items().empty());
            EXPECT_TRUE(units.At(0)["is_main_unit"].Bool());
            decks.emplace(member["player_id"].String(), UnitIdsOf(member));
        }
    ASSERT_GE(decks.size(), 5u);
    std::set<std::vector<int>> distinct;
    for (const auto& [player, deck] : decks)
        distinct.insert(deck);
    EXPECT_GT(distinct.size(), 1u) << "not one sample deck for all";
}

// A battle fought alone shows her in its details as she fought it: her rank and the deck of the events, as the battle's
// preparation showed them, rather than the sample's.
TEST_F(StandInRooms, ABattleFoughtAloneShowsHerRankAndDeckInItsDetails)
{
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 20; });
    server.EditDocument("shared/events/myself", [](JsonValue& myself) { myself["player_rank"] = 1; });
    Post("/api/game_event/area_event/quick_start", R"({"quest_id": 3})");
    const int id = Post("/api/game_event/area_event/history/list", "{}")["histories"].At(0)["history_id"].Int();
    const JsonValue detail =
        Post("/api/game_event/area_event/history/detail", fmt::format(R"({{"history_id": {}}})", id));
    ASSERT_EQ(detail["members"].Items().size(), 1u);
    const JsonValue& me = detail["members"].At(0);
    EXPECT_EQ(me["player_rank"].Int(), server.Document("shared/player")["rank"].Int());
    const JsonValue& units = me["player_deck"]["units"];
    ASSERT_FALSE(units.Items().empty());
    EXPECT_EQ(units.At(0)["unit_id"], server.Document("shared/units/center")["unit_id"]) << "her centre leads";
    EXPECT_TRUE(units.At(0)["is_main_unit"].Bool());
}

// A room's battle details list who fought in it, its owner first, each with her own deck, as the room showed them.
TEST_F(StandInRooms, ARoomsBattleDetailsListItsMembersWithTheirDecks)
{
    const JsonValue list = Post("/api/game_event/room/list", std::string(Quest));
    const JsonValue& room = list["rooms"].At(0);
    ASSERT_EQ(room["members"].Items().size(), 1u) << "the house's lone owner";
    const JsonValue owner = room["members"].At(0);
    const int roomId = room["room_id"].Int();
    const JsonValue joined =
        Post("/api/game_event/room/join", fmt::format(R"({{"room_id": {}, "password": ""}})", roomId));
    ASSERT_EQ(joined["members"].Items().size(), 2u);
    const std::vector<int> myDeck = UnitIdsOf(joined["members"].At(1));

    ASSERT_EQ(PollUntilStarted(roomId), 3) << "the house's owner started";
    const int64_t expBefore = server.Document("shared/player")["exp"].Long();
    const JsonValue fought = Post("/api/game_event/room/member_battle", fmt::format(R"({{"room_id": {}}})", roomId));
    ASSERT_TRUE(fought.Find("battle_result"));
    const JsonValue& roomResult = fought["battle_result"];
    EXPECT_EQ(roomResult["before_exp"].Long(), expBefore);
    EXPECT_EQ(roomResult["after_exp"].Long(), server.Document("shared/player")["exp"].Long()) << "the EXP is kept";
    // It ends on the turn that its result tells, and its replay is that battle.
    const JsonValue& log = roomResult["battle_log"];
    EXPECT_EQ(roomResult["clear_turn"].Int(), static_cast<int>(log["turn_logs"].Items().size()));
    // The house's owner fields her deck, though her member's poll started it.
    EXPECT_EQ(log["attack_player_rank"], owner["player_rank"]);
    EXPECT_NE(log["attack_player_rank"].Int(), server.Document("shared/player")["rank"].Int());
    EXPECT_EQ(roomResult["battle_resource"]["deck_name"], owner["player_name"]);
    EXPECT_EQ(log["attack_unit_deck"]["forward_units"].At(0)["owner_id"], owner["player_id"]);
    const int historyId = Post("/api/game_event/history/list", std::string(Quest))["histories"].At(0)["room_id"].Int();
    EXPECT_TRUE(Post("/api/game_event/history/replay", fmt::format(R"({{"room_id": {}}})", historyId))["battle_log"] ==
                log)
        << "the replay is another battle";

    const JsonValue detail = LatestDetail(Quest);
    const JsonValue& members = detail["members"];
    ASSERT_EQ(members.Items().size(), 2u);
    EXPECT_EQ(members.At(0)["player_id"], owner["player_id"]);
    EXPECT_EQ(UnitIdsOf(members.At(0)), UnitIdsOf(owner));
    EXPECT_EQ(members.At(0)["deck_total_battle_point"], owner["deck_total_battle_point"]);
    EXPECT_EQ(members.At(1)["player_id"].String(), Me());
    EXPECT_EQ(UnitIdsOf(members.At(1)), myDeck);

    // A battle fought alone lists her alone.
    constexpr std::string_view Solo = R"({"raid_id": 2, "raid_type": 2, "raid_mode": 1, "quest_id": 1})";
    const JsonValue soloResult = Post("/api/game_event/quest/quick_start", std::string(Solo))["battle_result"];
    EXPECT_GT(soloResult["after_exp"].Long(), soloResult["before_exp"].Long());
    EXPECT_EQ(roomResult["after_exp"].Long() - roomResult["before_exp"].Long(),
              soloResult["after_exp"].Long() - soloResult["before_exp"].Long())
        << "a quest's EXP is the same in a room as alone";
    const JsonValue alone = LatestDetail(Solo);
    ASSERT_EQ(alone["members"].Items().size(), 1u);
    EXPECT_EQ(alone["members"].At(0)["player_id"].String(), Me());
}

// Once the event is over its rooms fight no more: a room that she made before its end starts no live after it, and no
// room is made or joined, each refused as the live alone is, and no challenge is spent.
TEST_F(StandInRooms, AnEventsRoomsStartNoLiveOnceItHasEnded)
{
    const auto at = [&](int month, int day, int hour, int minute, int second) {
        server.SetGameTime({2030, month, day, hour, minute, second, StandIn::ApiServer::SampleGameTime().Offset()});
    };
    const std::string newRoom =
        R"({"raid_id": 2, "raid_type": 2, "raid_mode": 2, "quest_id": 1, "condition": )"
        R"({"is_same_guild_members_only": false, "required_minimum_deck_total_battle_point": 0,)"
        R"( "required_password": ""}})";
    const auto readyRoom = [&] {
        const int roomId = Post("/api/game_event/room/create", newRoom)["room_id"].Int();
        bool ready = false;
        for (int poll = 0; poll < 10 && !ready; ++poll) {
            const JsonValue room = Post("/api/game_event/room/check_status",
                                        fmt::format(R"({{"room_id": {}, "last_updated_at": ""}})", roomId))["room"];
            ready =
                room["members"].Items().size() > 1 &&
                std::ranges::all_of(room["members"].Items(), [](const JsonValue& m) { return m["is_ready"].Bool(); });
        }
        EXPECT_TRUE(ready) << "the house's visitor came and got ready";
        return roomId;
    };
    at(6, 30, 23, 59, 50);
    const int before = Remaining();
    ASSERT_GT(before, 0);
    const JsonValue houseRooms = Post("/api/game_event/room/list", std::string(Quest));
    const int houseRoom = houseRooms["rooms"].At(0)["room_id"].Int();
    const int fought = readyRoom();
    ASSERT_FALSE(Post("/api/game_event/room/start", fmt::format(R"({{"room_id": {}}})", fought)).Find("error_code"))
        << "in its last seconds";
    EXPECT_EQ(Remaining(), before - 1);
    const int roomId = readyRoom();

    at(7, 1, 0, 0, 1);
    for (const auto& [path, body] : std::vector<std::pair<std::string, std::string>>{
             {"/api/game_event/room/start", fmt::format(R"({{"room_id": {}}})", roomId)},
             {"/api/game_event/room/create", newRoom},
             {"/api/game_event/room/join", fmt::format(R"({{"room_id": {}, "password": ""}})", houseRoom)},
             {"/api/game_event/room/quick_join", std::string(Quest)}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Post(path, body)["error_code"], "Orvel.GameEvent.RaidNotActiveError");
    }
    EXPECT_EQ(Remaining(), before - 1) << "nothing spent after the end";
    // Her own room, whose start is refused, is closed at its next poll, so that a member does not wait in it for a
    // live that cannot come; it is listed no more.
    EXPECT_EQ(Post("/api/game_event/room/check_status",
                   fmt::format(R"({{"room_id": {}, "last_updated_at": ""}})", roomId))["status"]
                  .Int(),
              4);
    // Nor is any room listed, the house's included, whose Join could only be refused.
    EXPECT_EQ(Post("/api/game_event/room/list", std::string(Quest))["error_code"],
              "Orvel.GameEvent.RaidNotActiveError");
    // Her room's panel heeds no closing: a start tells her that the event is over, and she leaves the room.
    EXPECT_EQ(Post("/api/game_event/room/start", fmt::format(R"({{"room_id": {}}})", roomId))["error_code"].String(),
              "Orvel.GameEvent.RaidNotActiveError");
    const JsonValue left = Post("/api/game_event/room/leave", fmt::format(R"({{"room_id": {}}})", roomId));
    EXPECT_FALSE(left.Find("error_code")) << left.ToJson();

    // A house room that she joined in time is closed by its owner once the event is over, with no live.
    at(6, 30, 23, 59, 55);
    ASSERT_FALSE(Post("/api/game_event/room/join", fmt::format(R"({{"room_id": {}, "password": ""}})", houseRoom))
                     .Find("error_code"));
    at(7, 1, 0, 0, 1);
    int status = 0;
    for (int poll = 0; poll < 10 && status != 3 && status != 4; ++poll)
        status = Post("/api/game_event/room/check_status",
                      fmt::format(R"({{"room_id": {}, "last_updated_at": ""}})", houseRoom))["status"]
                     .Int();
    EXPECT_EQ(status, 4) << "dissolved, not started";
    EXPECT_EQ(Post("/api/game_event/room/member_battle", fmt::format(R"({{"room_id": {}}})", houseRoom))["error_code"],
              "Orvel.GameEvent.RoomDissolutionError");
    EXPECT_EQ(Remaining(), before - 1);
}

// In a room she is shown by her own deck: the centre that her tutorial chose, then the members of her event raid deck.
TEST_F(StandInRooms, SheJoinsARoomWithHerOwnCentreAndMembers)
{
    constexpr int NewWorld = 3;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 102})", NewWorld);
    const JsonValue list = Post("/api/game_event/room/list", std::string(Quest), NewWorld);
    const int roomId = list["rooms"].At(0)["room_id"].Int();
    const JsonValue joined =
        Post("/api/game_event/room/join", fmt::format(R"({{"room_id": {}, "password": ""}})", roomId), NewWorld);
    const JsonValue& units = joined["members"].At(1)["player_deck"]["units"];
    ASSERT_FALSE(units.Items().empty());
    EXPECT_EQ(units.At(0)["unit_id"].Int(), 102);
    EXPECT_EQ(units.At(0)["avatar_id"].Int(), 1021);
    EXPECT_TRUE(units.At(0)["is_main_unit"].Bool());
    std::vector<int> members;
    const JsonValue decks = server.Document("shared/units/decks");
    for (const JsonValue& slot : decks.At(0)["player_deck_units"].Items())
        if (slot["unit_id"].Int() != 0)
            members.push_back(slot["unit_id"].Int());
    std::vector<int> shown = UnitIdsOf(joined["members"].At(1));
    shown.erase(shown.begin());
    EXPECT_EQ(shown, members) << "the members of her deck, and nobody she does not hold";
}

// She is in one room at a time. A client that starts again forgets the room that it stood in, which stays open on the
// server with her in it: making or joining another takes her out of it, as leaving would, and her own room, joined
// again from the list, is closed rather than taking her in a second time.
TEST_F(StandInRooms, MakingOrJoiningARoomTakesHerOutOfTheRoomThatSheStoodIn)
{
    const auto list = [&] { return Post("/api/game_event/room/list", std::string(Quest))["rooms"]; };
    const auto holding = [&](const JsonValue& rooms) {
        std::vector<std::string> found;
        for (const JsonValue& room : rooms.Items())
            for (const JsonValue& member : room["members"].Items())
                if (member["player_id"].String() == Me())
                    found.push_back(fmt::format("{}@{}", room["room_id"].Int(), member["is_owner"].Bool()));
        return found;
    };
    const auto create = [&] {
        const std::string body =
            R"({"raid_id": 2, "raid_type": 2, "raid_mode": 2, "quest_id": 1, "condition": )"
            R"({"is_same_guild_members_only": false, "required_minimum_deck_total_battle_point": 0,)"
            R"( "required_password": ""}})";
        return Post("/api/game_event/room/create", body)["room_id"].Int();
    };
    const auto errorOf = [](const JsonValue& answer) {
        const JsonValue* code = answer.Find("error_code");
        return code && code->IsString() ? code->String() : std::string();
    };
    const auto join = [&](int id) {
        return Post("/api/game_event/room/join", fmt::format(R"({{"room_id": {}, "password": ""}})", id));
    };

    const int first = create();
    ASSERT_GT(first, 0);
    EXPECT_EQ(holding(list()), std::vector<std::string>{fmt::format("{}@true", first)});
    const JsonValue again = join(first);
    EXPECT_EQ(errorOf(again), "Orvel.GameEvent.RoomDissolutionError") << again.ToJson();
    EXPECT_TRUE(holding(list()).empty()) << "her room is closed, and she is in it once at most";

    const int second = create();
    const int third = create();
    EXPECT_EQ(holding(list()), std::vector<std::string>{fmt::format("{}@true", third)}) << second << " closed";

    const int houseRoom = list().At(0)["room_id"].Int();
    const JsonValue joined = join(houseRoom);
    ASSERT_EQ(errorOf(joined), "") << joined.ToJson();
    EXPECT_EQ(holding(list()), std::vector<std::string>{fmt::format("{}@false", houseRoom)});
    const JsonValue rejoined = join(houseRoom);
    ASSERT_EQ(errorOf(rejoined), "") << rejoined.ToJson();
    EXPECT_EQ(rejoined["members"].Items().size(), joined["members"].Items().size()) << "not twice";
}

// A member who asks to leave once the owner has started is told that the room's live has run, and fetches her part
// of it as for a start that she saw: her leave was sent from a confirmation that stood over the room while it started.
// Told instead that she is in a live, her client asks to leave twice more and then sends her to the title, her live
// unpaid.
TEST_F(StandInRooms, AMemberWhoLeavesAfterTheStartIsGivenHerPartOfTheLive)
{
    const int before = Remaining();
    ASSERT_GT(before, 0);
    const int roomId = Post("/api/game_event/room/list", std::string(Quest))["rooms"].At(0)["room_id"].Int();
    const std::string room = fmt::format(R"({{"room_id": {}}})", roomId);
    const JsonValue joined =
        Post("/api/game_event/room/join", fmt::format(R"({{"room_id": {}, "password": ""}})", roomId));
    ASSERT_FALSE(joined.Find("error_code")) << joined.ToJson();
    ASSERT_EQ(PollUntilStarted(roomId), 3) << "the house's owner started";

    EXPECT_EQ(Post("/api/game_event/room/leave", room)["error_code"].String(),
              "Orvel.GameEvent.RoomBattleExecutedError");
    const JsonValue fought = Post("/api/game_event/room/member_battle", room);
    ASSERT_FALSE(fought.Find("error_code")) << fought.ToJson();
    EXPECT_TRUE(fought["battle_result"].Find("battle_log"));
    EXPECT_EQ(Remaining(), before - 1) << "her challenge is spent on the live that she fought";

    // Her part is hers once, and nobody's who was not in the room.
    const JsonValue again = Post("/api/game_event/room/member_battle", room);
    EXPECT_EQ(again["error_code"], "Orvel.GameEvent.RoomBattleExecutedError") << again.ToJson();
    EXPECT_EQ(Remaining(), before - 1) << "paid twice";
    AppService::DeleteKeys();
    RefreshSession();
    ASSERT_EQ(Post("/api/player/signin", "{}")["player"]["player_id"], "sample-player-2") << "another device's player";
    const JsonValue stranger = Post("/api/game_event/room/member_battle", room);
    EXPECT_EQ(stranger["error_code"], "Orvel.GameEvent.DismissedError") << stranger.ToJson();
}

// A player whose client was closed in a room polls no more. The room gives her up after a minute unheard, as if she had
// left: a member's place frees and she is told that she is out if she comes back; an owner's room closes, so that its
// members are told rather than waiting for a start that cannot come. Less than a minute, as a dialog over the room
// stops her polls, keeps her place.
TEST_F(StandInRooms, APlayerUnheardForAMinuteIsGivenUpSoThatNobodyWaitsForHer)
{
    struct Device {
        std::string secretKey;
        std::string deviceId;
    };
    const auto thisDevice = [] { return Device{*AppService::GetSecretKey(), *AppService::GetDeviceId()}; };
    const auto use = [&](const Device& device) {
        AppService::Configuration().accountManager->SetKeyPair(AppService::Configuration().EnvName, device.secretKey,
                                                               device.deviceId);
        SignIn();
    };
    const auto at = [&](int seconds) { server.SetGameTime(StandIn::ApiServer::SampleGameTime().AddSeconds(seconds)); };
    const auto poll = [&](int roomId) {
        return Post("/api/game_event/room/check_status",
                    fmt::format(R"({{"room_id": {}, "last_updated_at": ""}})", roomId));
    };
    const auto holds = [](const JsonValue& room, const std::string& playerId) {
        return static_cast<bool>(room["members"].FindItem("player_id", playerId));
    };
    const auto join = [&](int roomId) {
        return Post("/api/game_event/room/join", fmt::format(R"({{"room_id": {}, "password": ""}})", roomId));
    };
    const std::string newRoom =
        R"({"raid_id": 2, "raid_type": 2, "raid_mode": 2, "quest_id": 1, "condition": )"
        R"({"is_same_guild_members_only": false, "required_minimum_deck_total_battle_point": 0,)"
        R"( "required_password": ""}})";

    at(0);
    SignIn();
    const Device owner = thisDevice();
    const int roomId = Post("/api/game_event/room/create", newRoom)["room_id"].Int();
    AppService::DeleteKeys();
    SignIn();
    const Device member = thisDevice();
    const std::string memberId = Post("/api/player/signin", "{}")["player"]["player_id"].String();
    ASSERT_EQ(memberId, "sample-player-2") << "another device's player";
    const JsonValue joined = join(roomId);
    ASSERT_FALSE(joined.Find("error_code")) << joined.ToJson();
    at(50);
    EXPECT_NE(poll(roomId)["status"].Int(), 5);
    use(owner);
    EXPECT_TRUE(holds(poll(roomId)["room"], memberId)) << "fifty seconds unheard";
    at(115);
    const JsonValue owners = poll(roomId);
    EXPECT_EQ(owners["status"].Int(), 2);
    EXPECT_FALSE(holds(owners["room"], memberId)) << "still waiting for her after 65 s";
    use(member);
    EXPECT_EQ(poll(roomId)["status"].Int(), 5) << "told that she is out";

    // Back in the room, she is told that it has closed once its owner has gone unheard for a minute, and it is listed
    // no more.
    const JsonValue rejoined = join(roomId);
    ASSERT_FALSE(rejoined.Find("error_code")) << rejoined.ToJson();
    EXPECT_TRUE(holds(rejoined, memberId));
    at(180);
    EXPECT_EQ(poll(roomId)["status"].Int(), 4) << "waiting for an owner who is gone";
    const JsonValue list = Post("/api/game_event/room/list", std::string(Quest));
    EXPECT_FALSE(list["rooms"].FindItem("room_id", roomId));
}

/// The house's rooms of a quest over the stand-in's restarts.
class StandInHouseRooms : protected KeptStateFolder, public SessionFlow {
protected:
    StandInHouseRooms()
    {
        server.KeepStateIn(folder.Path());
        RefreshSession();
    }

    /// Each listed room's id with who sits in it, in order.
    std::map<int, std::vector<std::string>> Seats(int questId)
    {
        const JsonValue list =
            Post("/api/game_event/room/list",
                 fmt::format(R"({{"raid_id": 2, "raid_type": 2, "raid_mode": 2, "quest_id": {}}})", questId));
        std::map<int, std::vector<std::string>> seats;
        for (const JsonValue& room : list["rooms"].Items())
            for (const JsonValue& member : room["members"].Items())
                seats[room["room_id"].Int()].push_back(member["player_name"].String());
        return seats;
    }
};

// Each quest's list seats the house's people its own way; a restart, and the order in which she opens the quests
// after it, leave every room with its id and its people. Before, the first quest opened after a restart took the
// seating and ids of the first one ever opened.
TEST_F(StandInHouseRooms, EachQuestKeepsItsRoomsAndTheirPeopleAcrossARestart)
{
    const auto first = Seats(1);
    const auto second = Seats(2);
    ASSERT_FALSE(second.empty());
    ASSERT_NE(first, second);

    server.Restart();
    RefreshSession();
    EXPECT_EQ(Seats(2), second) << "opened first after the restart";
    EXPECT_EQ(Seats(1), first);
    const auto third = Seats(3);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    for (const auto& [id, people] : third)
        EXPECT_TRUE(!first.contains(id) && !second.contains(id)) << id << " is a room of another quest";

    server.Restart();
    RefreshSession();
    EXPECT_EQ(Seats(3), third);

    // A room that she saw before a restart is the one that she joins by its id after it, before any list.
    server.Restart();
    RefreshSession();
    const int roomId = second.begin()->first;
    const JsonValue joined =
        Post("/api/game_event/room/join", fmt::format(R"({{"room_id": {}, "password": ""}})", roomId));
    ASSERT_EQ(joined["members"].Items().size(), second.begin()->second.size() + 1) << joined.ToJson();
    EXPECT_EQ(joined["members"].At(0)["player_name"].String(), second.begin()->second.front());
}

} // namespace
} // namespace Orvel
