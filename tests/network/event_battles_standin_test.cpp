#include "masterdata/events/raid_type.h"
#include "network/apis/events/encore.h"
#include "network/apis/events/event_index.h"
#include "network/apis/events/guild_event.h"
#include "network/apis/events/histories.h"
#include "network/apis/events/quests.h"
#include "network/apis/events/rooms.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

// The stand-in's battles of every kind: what the histories keep of them, and who may join a guild's room.
class EventBattlesStandIn : public SessionFlow {
public:
    EventBattlesStandIn()
    {
        RefreshSession();
        SignInSamplePlayer();
        Send(GameEventIndexRequest());
    }

    /// The heads of a history, as "won/id" of `key`.
    std::vector<std::string> Heads(std::string_view list, const char* key, size_t count = 1)
    {
        std::vector<std::string> heads;
        const JsonValue histories = server.Document(list)["histories"];
        for (size_t i = 0; i < std::min(count, histories.Items().size()); ++i) {
            const JsonValue& entry = histories.Items()[i];
            heads.push_back(fmt::format("{}/{}", entry["is_battle_win"].Bool() ? "won" : "lost", entry[key].Int()));
        }
        return heads;
    }

    /// A guild's room of the quest, made by the sample player, who is in guild 1.
    Ref<GameEventGuildEventCreateResponse> CreateGuildRoom(int questId, bool isGuildOnly = false)
    {
        GameEventGuildEventCreateRequest create;
        create.quest_id = questId;
        create.raid_id = create.raid_type = 5;
        create.raid_mode = 1;
        create.condition.is_same_guild_members_only = isGuildOnly;
        return Send(create)->Response();
    }
};

TEST_F(EventBattlesStandIn, EveryKindOfBattleHeadsItsOwnHistory)
{
    GameEventTowerQuickStartRequest tower;
    tower.stage_id = 3;
    ASSERT_TRUE(Send(tower)->Response());
    EXPECT_EQ(Heads("/api/game_event/tower/history/list", "stage_id", 2), (std::vector<std::string>{"won/3", "won/2"}));
    EXPECT_EQ(server.Document("/api/game_event/tower/history/list")["histories"].At(0)["history_id"].Int(), 2);

    GameEventAreaEventQuickStartRequest area;
    area.quest_id = 3;
    ASSERT_TRUE(Send(area)->Response());
    EXPECT_EQ(Heads("/api/game_event/area_event/history/list", "quest_id"), std::vector<std::string>{"won/3"});

    // The deck of a floor's history shows its first member; a floor's history holds only its own battles. The run is
    // read first, as the map does.
    GameEventEncoreEventRequest run;
    run.encore_event_id = 6;
    Send(run);
    GameEventEncoreEventBattleRequest encore;
    encore.encore_event_id = 6;
    encore.quest_id = 11;
    encore.unit_uuids = {3, 1, 2};
    ASSERT_TRUE(Send(encore)->Response());
    const JsonValue encoreHead = server.Document("/api/game_event/encore_event/history/list")["histories"].At(0);
    EXPECT_EQ(encoreHead["quest_id"].Int(), 11);
    EXPECT_EQ(encoreHead["avatar_id"].Int(), 2031);
    EXPECT_TRUE(encoreHead["is_battle_win"].Bool());
    for (const auto& [questId, count] : {std::pair(11, 2u), {12, 0u}, {0, 2u}}) {
        GameEventEncoreEventHistoryListRequest list;
        list.encore_event_id = 6;
        list.quest_id = questId;
        EXPECT_EQ(Send(list)->Response()->histories.size(), count) << questId;
    }

    const auto room = CreateGuildRoom(2);
    ASSERT_TRUE(room);
    GameEventGuildEventStartRequest start;
    start.room_id = room->room_id;
    ASSERT_TRUE(Send(start)->Response());
    const JsonValue raidHead = server.Document("/api/game_event/history/list")["histories"].At(0);
    EXPECT_EQ(raidHead["quest_id"].Int(), 2);
    EXPECT_EQ(raidHead["raid_type"].Int(), 5);
    EXPECT_TRUE(raidHead["is_battle_win"].Bool());
}

// The overkill quest's boss has three gauges, and its room drains them and half a gauge more; each win pays the points
// that its quest promises at that damage.
TEST_F(EventBattlesStandIn, AGuildRoomsBattleTellsTheDamageAgainstTheBossesGauges)
{
    const struct {
        int questId;
        int damageRate, hpMaxRate, eventPoint;
    } cases[] = {{2, 100, 100, 2000}, {5, 350, 300, 3500}};
    for (const auto& [questId, damageRate, hpMaxRate, eventPoint] : cases) {
        SCOPED_TRACE(questId);
        GameEventGuildEventStartRequest start;
        start.room_id = CreateGuildRoom(questId)->room_id;
        const auto battle = Send(start)->Response();
        ASSERT_TRUE(battle);
        EXPECT_EQ(battle->DamageRate(), damageRate);
        EXPECT_EQ(battle->HpMaxRate(), hpMaxRate);
        EXPECT_EQ(battle->EventPoint(), eventPoint);
    }
}

TEST_F(EventBattlesStandIn, AGuildOnlyRoomAdmitsItsOwnersGuildAlone)
{
    // The house's rooms 1 and 2 (whose password is "1234") for guilds alone; the house's owners are of no guild
    // unless the stand-in's note names one.
    server.EditDocument("/api/game_event/room/list", [](JsonValue& list) {
        for (JsonValue& room : list["rooms"].Items())
            room["condition"]["is_same_guild_members_only"] = true;
    });
    server.EditDocument("shared/events/house_room_guilds", [](JsonValue& guilds) { guilds["1"] = 1; });
    const auto join = [&](int roomId, std::string password = {}) {
        GameEventRoomJoinRequest request;
        request.room_id = roomId;
        request.password = std::move(password);
        return Send(request)->ErrorCode().value_or("joined");
    };
    EXPECT_EQ(join(2, "1234"), "Orvel.GameEvent.OnlySameGuildMemberCanJoinError");
    EXPECT_EQ(join(1), "joined");

    // A room of the player's guild is closed to her once she has left it.
    const auto own = CreateGuildRoom(1, true);
    ASSERT_TRUE(own);
    server.EditDocument("shared/guild/role", [](JsonValue& role) { role["guild_id"] = 0; });
    EXPECT_EQ(join(own->room_id), "Orvel.GameEvent.OnlySameGuildMemberCanJoinError");
}

// A battle's details show the deck that fought it, with the power that it had then, however the deck grows later: a
// tower's floor and a room's raid alike.
TEST_F(EventBattlesStandIn, ABattlesDetailsShowThePowerOfTheDeckThatFoughtIt)
{
    const int64_t power = Send(GameEventIndexRequest())->Response()->raid_deck_total_battle_point;
    GameEventTowerQuickStartRequest tower;
    tower.stage_id = 3;
    ASSERT_TRUE(Send(tower)->Response());
    GameEventGuildEventStartRequest start;
    start.room_id = CreateGuildRoom(2)->room_id;
    ASSERT_TRUE(Send(start)->Response());
    // Her centre grows in the deck that fought.
    server.EditDocument("shared/units/main_units", [](JsonValue& units) {
        JsonValue& lead = (*units.FindItem("deck_number", 1))["character"];
        lead["total_battle_point"] = lead["total_battle_point"].Long() + 1000;
    });
    ASSERT_EQ(Send(GameEventIndexRequest())->Response()->raid_deck_total_battle_point, power + 1000);

    GameEventTowerHistoryDetailRequest towerDetail;
    towerDetail.history_id =
        server.Document("/api/game_event/tower/history/list")["histories"].At(0)["history_id"].Int();
    EXPECT_EQ(Send(towerDetail)->Response()->GetOwner()->TotalPower(), power);
    GameEventHistoryDetailRequest detail;
    detail.room_id = server.Document("/api/game_event/history/list")["histories"].At(0)["room_id"].Int();
    const auto shown = Send(detail)->Response();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Owner()->TotalPower(), power);
    EXPECT_EQ(shown->quest_id, 2);
}

// Each quest has its own house rooms: its list, its quick join and the battle of a room found in it are that quest's,
// and a room that the player stands in belongs to one quest's list alone.
TEST_F(EventBattlesStandIn, EachQuestListsQuickJoinsAndFightsItsOwnHouseRooms)
{
    const auto ofQuest = [](auto request, int questId) {
        request.raid_id = 2;
        request.raid_type = static_cast<int>(RaidType::event_raid);
        request.raid_mode = static_cast<int>(RaidMode::multi);
        request.quest_id = questId;
        return request;
    };
    // Each room's id with its owner's name and its head count.
    const auto list = [&](int questId) {
        std::map<int, std::pair<std::string, size_t>> rooms;
        const auto listed = Send(ofQuest(GameEventRoomListRequest(), questId))->Response();
        for (const auto& room : listed->rooms)
            rooms[room->room_id] = {room->members.front()->player_name, room->members.size()};
        return rooms;
    };
    const auto first = list(1);
    const auto second = list(2);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [id, room] : first)
        EXPECT_FALSE(second.contains(id)) << id;
    EXPECT_NE(first.begin()->second.first, second.begin()->second.first) << "the house seats its people anew";
    EXPECT_EQ(list(2), second) << "a quest's list keeps its rooms";
    // Nor does a later quest seat them as an earlier one did: the fourth quest that she opens (after the ranking
    // event's three, the festival's first) showed the first one's rooms, owner by owner.
    const auto owners = [&](int questId) {
        std::vector<std::string> names;
        for (const auto& [id, room] : list(questId))
            names.push_back(room.first);
        return names;
    };
    std::vector<std::vector<std::string>> seatings;
    for (int questId = 1; questId <= 5; ++questId) {
        const std::vector<std::string> seated = owners(questId);
        for (const std::vector<std::string>& earlier : seatings)
            EXPECT_NE(seated, earlier) << "quest " << questId;
        seatings.push_back(seated);
    }

    const auto joined = Send(ofQuest(GameEventRoomQuickJoinRequest(), 2))->Response();
    ASSERT_TRUE(joined);
    ASSERT_TRUE(second.contains(joined->room_id));
    EXPECT_EQ(list(2).at(joined->room_id).second, second.at(joined->room_id).second + 1);
    EXPECT_EQ(list(1), first) << "the first quest's rooms are not hers";

    // The house's owner starts once all are ready; the battle is the second quest's.
    GameEventRoomCheckStatusRequest poll;
    poll.room_id = joined->room_id;
    for (int i = 0; i < 8 && Send(poll)->Response()->status != 3; ++i) {
    }
    GameEventRoomMemberBattleRequest battle;
    battle.room_id = joined->room_id;
    ASSERT_TRUE(Send(battle)->Response());
    EXPECT_EQ(server.Document("/api/game_event/history/list")["histories"].At(0)["quest_id"].Int(), 2);
}

} // namespace
} // namespace Orvel
