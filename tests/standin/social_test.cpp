#include "base/io/files.h"
#include "base/json/json.h"
#include "core/settings/account_manager.h"
#include "core/settings/app_service.h"
#include "network/api.h"
#include "tests/support/directories.h"
#include "tests/support/session_flow.h"
#include "tools/standin/guilds.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace Orvel {
namespace {

/// A new account among the server's other players: the friends she makes, the missions that count them, and what the
/// others see of her. Her state is kept in a folder, so that a restart goes on from it.
class StandInSocial : protected KeptStateFolder, public SessionFlow {
public:
    static constexpr int NewWorld = 3;

    StandInSocial()
    {
        server.KeepStateIn(folder.Path());
        RefreshSession();
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    }

    JsonValue Ask(std::string_view path, std::string body = "{}") { return Post(path, std::move(body), NewWorld); }

    /// The keys that a device signs in with, so that a test plays two devices by turns.
    struct Device {
        std::string secretKey;
        std::string deviceId;
    };
    static Device ThisDevice() { return Device{*AppService::GetSecretKey(), *AppService::GetDeviceId()}; }
    void Use(const Device& device)
    {
        AppService::Configuration().accountManager->SetKeyPair(AppService::Configuration().EnvName, device.secretKey,
                                                               device.deviceId);
        SignIn();
    }

    /// Asks, as her character of the world, that the sample's world's player of that id take that role in her guild.
    JsonValue ChangeRole(int worldId, const JsonValue& playerId, int role)
    {
        constexpr int SampleWorld = 1;
        return Post("/api/guild/member/role/change",
                    JsonValue(JsonValue::Object{{"target_player_id", playerId},
                                                {"target_world_id", SampleWorld},
                                                {"target_role", role}})
                        .ToJson(),
                    worldId);
    }

    /// The sample player hands the sample's guild to Tomo, leaves it and founds one that asks for approval; a later
    /// device's player asks to join it, with a restart between them, and its founder lets her in as her deputy.
    struct GuildOfTwoDevices {
        Device founder;
        Device deputy;
        JsonValue founderId;
        JsonValue deputyId;
        int guildId = 0;
    };
    GuildOfTwoDevices FoundAGuildWhoseDeputyIsALaterDevice()
    {
        constexpr int SampleWorld = 1;
        GuildOfTwoDevices guild;
        SignIn();
        guild.founder = ThisDevice();
        guild.founderId = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"];
        EXPECT_EQ(ChangeRole(SampleWorld, JsonValue("player-tomo"), 1)["self_role"], 3);
        EXPECT_FALSE(Post("/api/guild/leave", "{}", SampleWorld).Find("error_code"));
        guild.guildId =
            Post("/api/guild/create", R"({"name": "Twinkle Stars", "icon_id": 1})", SampleWorld)["guild"]["guild_id"]
                .Int();
        Post("/api/guild/join_request/settings/change",
             R"({"is_request_required": true, "min_deck_total_battle_point": 0})", SampleWorld);
        server.Restart();
        AppService::DeleteKeys();
        SignIn();
        guild.deputy = ThisDevice();
        guild.deputyId = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"];
        EXPECT_FALSE(Post("/api/guild/leave", "{}", SampleWorld).Find("error_code"));
        EXPECT_FALSE(
            Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", guild.guildId), SampleWorld)["is_join_guild"]
                .Bool());
        server.Restart();
        Use(guild.founder);
        const JsonValue requests = Post("/api/guild/join_request/list", "{}", SampleWorld)["join_requests"];
        EXPECT_EQ(requests.Items().size(), 1u) << "hers";
        if (!requests.Items().empty())
            EXPECT_FALSE(Post("/api/guild/join_request/accept",
                              fmt::format(R"({{"join_request_id": {}}})", requests.At(0)["join_request_id"].Int()),
                              SampleWorld)
                             .Find("error_code"));
        EXPECT_EQ(ChangeRole(SampleWorld, guild.deputyId, 2)["target_role"], 2);
        return guild;
    }

    JsonValue AskAbout(std::string_view path, std::string_view playerId)
    {
        return Ask(path,
                   fmt::format(R"({{"target_player_id": "{}", "target_player_world_id": {}}})", playerId, NewWorld));
    }

    void Later(double minutes) { server.SetGameTime(server.GameTime() + TimeSpan::FromMinutes(minutes)); }

    /// The guilds of the suggestions that she has asked to join and that have not answered.
    std::vector<int> Requested(int worldId)
    {
        std::vector<int> ids;
        const JsonValue list = Post("/api/guild/list", "{}", worldId);
        for (const JsonValue& guild : list["suggestions"].Items())
            if (guild["is_requested"].Bool())
                ids.push_back(guild["guild_info"]["guild_id"].Int());
        return ids;
    }

    std::vector<std::string> Names(std::string_view path, std::string_view list)
    {
        std::vector<std::string> names;
        const JsonValue answer = Ask(path, R"({"offset": 0})");
        for (const JsonValue& entry : answer[list].Items())
            names.push_back(entry["name"].String());
        return names;
    }

    /// The sample player leaves her guild for one that Hanako founds in `founderWorld`, which takes anybody; its id.
    int SamplePlayerJoinsAGuildFoundedIn(int founderWorld)
    {
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", founderWorld);
        server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
        const int guildId =
            Post("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})", founderWorld)["guild"]["guild_id"]
                .Int();
        Post("/api/guild/leave", "{}", 1);
        EXPECT_TRUE(Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", guildId), 1)["is_join_guild"].Bool());
        return guildId;
    }

    /// The guild's members as the player of that world reads their list: each one's player id and role.
    std::vector<std::string> MemberRoles(int worldId)
    {
        std::vector<std::string> roles;
        const JsonValue members = Post("/api/guild/members", "{}", worldId);
        for (const JsonValue& member : members["guild_members"].Items())
            roles.push_back(fmt::format("{} {}", member["player_id"].String(), member["role"].Int()));
        return roles;
    }

    /// The names of those whom the player of that world may send today's gift to, as her gift dialog lists them.
    std::vector<std::string> GiftTargetNames(int worldId)
    {
        std::vector<std::string> names;
        const JsonValue list = Post("/api/guild/gift/send/list", "{}", worldId);
        for (const JsonValue& member : list["target_members"].Items())
            names.push_back(member["name"].String());
        return names;
    }

    /// A request to send today's gift to the player whom `player` names, as the gift dialog sends it.
    static std::string GiftTo(const JsonValue& player)
    {
        return JsonValue(JsonValue::Object{{"target_guild_members",
                                            JsonValue::Array{JsonValue::Object{{"player_id", player["player_id"]},
                                                                               {"world_id", player["world_id"]}}}}})
            .ToJson();
    }

    /// She founds "Hanako's Stage", which asks for approval, and Juri's request to join it comes in.
    void FoundAGuildThatJuriAsksToJoin()
    {
        server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
        ASSERT_FALSE(Ask("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})").Find("error_code"));
        Ask("/api/guild/join_request/settings/change",
            R"({"is_request_required": true, "min_deck_total_battle_point": 0})");
        Later(6);
        ASSERT_THAT(Names("/api/guild/join_request/list", "join_requests"), testing::ElementsAre("Juri"));
    }

    /// The sample's present code, as the request names it, without its closing brace.
    static constexpr const char* WelcomeCode = R"({"campaign_id": 1, "serial_code": "WELCOME")";

    /// The worlds that the code's list of worlds marks as received there, as the player of `worldId` reads it.
    std::vector<int64_t> WorldsThatReceivedTheWelcomeCode(int worldId)
    {
        std::vector<int64_t> worlds;
        const JsonValue list = Post("/api/player/unsigned/serial/list", std::string(WelcomeCode) + "}", worldId);
        for (const JsonValue& info : list["info_list"].Items())
            if (info["is_received"].Bool())
                worlds.push_back(info["world_info"]["world_id"].Int());
        return worlds;
    }

    /// The messages of the qualifying ranking rewards in her present box in the sample's world.
    std::vector<std::string> QualifyingRankingRewards()
    {
        std::vector<std::string> paid;
        const JsonValue box = Post("/api/present/list", R"({"type": 0, "offset": 0})", 1);
        for (const JsonValue& present : box["presents"].Items())
            if (present["message"].String().starts_with("Prism Grand Prix qualifying ranking"))
                paid.push_back(present["message"].String());
        return paid;
    }

    /// Her attack on the guild raid's boss in the sample's world, with a challenge given for it.
    void FightTheGuildRaid()
    {
        server.EditEveryCharactersDocument("/api/guild_raid/status",
                                           [](JsonValue& status) { status["info"]["remaining_challenge_count"] = 1; });
        const int round = Post("/api/guild_raid/status", "{}", 1)["info"]["round"].Int();
        const JsonValue battle =
            Post("/api/guild_raid/battle", fmt::format(R"({{"consume_type": 1, "round": {}}})", round), 1);
        ASSERT_FALSE(battle["damage_results"].Items().empty()) << battle.ToJson();
    }

    /// Her main mission of the friends' chain, as her mission list shows it.
    JsonValue FriendMission()
    {
        const JsonValue missions = Ask("/api/mission/list");
        for (const JsonValue& mission : missions["main"]["entities"].Items())
            if (mission["mission_group_id"].Int() == 3)
                return mission;
        return {};
    }

    /// Every character so far at the rank that opens the Award Live; the sample's player and a later device's copy of
    /// her are below it.
    void OpenTheAwardLive()
    {
        server.EditEveryCharactersDocument("shared/player", [](JsonValue& player) { player["rank"] = AwardLiveRank; });
    }

    static constexpr int AwardLiveRank = 20;

    /// A device that signs in to the world with the Award Live open to its player, who enters it with one battle: the
    /// device and the player's id.
    std::pair<Device, std::string> DeviceEnteredInTheAwardLive(int world);
};

// The server's players answer her requests a while after she sent them, across a restart; the friend list, its
// count, its news, the profile and the mission all follow. A cancelled request is answered by nobody.
TEST_F(StandInSocial, TheServersPlayersAcceptHerRequestsAfterAWhile)
{
    const JsonValue found = Ask("/api/friend/search", R"({"target_friend_id": 310400024})");
    EXPECT_GT(found["friend"]["rank"].Int(), 0) << "a sample player's friend id finds them: " << found.ToJson();
    EXPECT_EQ(found["friend"]["name"], "Mika");
    EXPECT_EQ(found["friend"]["friend_status"], 0);

    AskAbout("/api/friend/request", "player-mika");
    AskAbout("/api/friend/request", "player-haru");
    AskAbout("/api/friend/request/cancel", "player-haru");
    EXPECT_THAT(Names("/api/friend/request_list", "request_list"), testing::ElementsAre("Mika"));
    Later(1);
    EXPECT_TRUE(Names("/api/friend/list", "friend_list").empty()) << "not yet";

    server.Restart();
    RefreshSession();
    Later(2);
    const JsonValue home = Ask("/api/home/");
    EXPECT_TRUE(home["friend_notification"]["has_new_friend"].Bool()) << home["friend_notification"].ToJson();
    const JsonValue list = Ask("/api/friend/list", R"({"offset": 0})");
    EXPECT_EQ(list["friend_count"], 1);
    ASSERT_EQ(list["friend_list"].Items().size(), 1u);
    EXPECT_EQ(list["friend_list"].At(0)["name"], "Mika");
    EXPECT_EQ(list["friend_list"].At(0)["friend_status"], 10);
    EXPECT_FALSE(Ask("/api/friend/list", R"({"offset": 0})")["friend_notification"]["has_new_friend"].Bool())
        << "seen once she looked";
    EXPECT_EQ(Ask("/api/friend/request_list", R"({"offset": 0})")["request_count"], 0);
    EXPECT_EQ(Ask("/api/player/detail", fmt::format(R"({{"player_id": "player-mika", "world_id": {}}})",
                                                    NewWorld))["target_player"]["friend"]["friend_status"],
              10);
    EXPECT_EQ(FriendMission()["achieved_count"], 1);
    EXPECT_TRUE(Names("/api/friend/request_list", "request_list").empty()) << "Haru, cancelled, never answers";
}

// Two characters of the device, of one world group, befriend each other as two players of one server: Hanako's request
// reaches the sample producer's received requests, and taken back leaves them; sent again and accepted, each is on the
// other's friend list, across a restart, and is never taken for one of the server's players, who accept by themselves;
// her row there reads her as she is now; removed by one, she leaves both lists. A refused request leaves Hanako's sent
// ones.
TEST_F(StandInSocial, TwoCharactersOfTheDeviceAskAcceptAndRemoveEachOther)
{
    constexpr int SampleWorld = 1;
    constexpr int HerWorld = 2;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", HerWorld);
    const auto ask = [&](std::string_view path, std::string body) { return Post(path, std::move(body), HerWorld); };
    const JsonValue hanako = ask("/api/player/signin", "{}")["player"];
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"];
    const auto about = [](const JsonValue& who) {
        return fmt::format(R"({{"target_player_id": "{}", "target_player_world_id": {}}})", who["player_id"].String(),
                           who["world_id"].Int());
    };
    const auto ids = [&](int worldId, std::string_view kind) {
        std::vector<std::string> found;
        const JsonValue answer = Post(fmt::format("/api/friend/{}", kind), R"({"offset": 0})", worldId);
        const std::string list = kind == "list" ? "friend_list" : std::string(kind);
        for (const JsonValue& entry : answer[list].Items())
            found.push_back(entry["player_id"].String());
        return found;
    };
    const std::string hanakosId = hanako["player_id"].String();
    const std::string producersId = producer["player_id"].String();
    using testing::Contains;
    using testing::Not;

    ask("/api/friend/request", about(producer));
    EXPECT_THAT(ids(SampleWorld, "requested_list"), Contains(hanakosId));
    ask("/api/friend/request/cancel", about(producer));
    EXPECT_THAT(ids(SampleWorld, "requested_list"), Not(Contains(hanakosId))) << "taken back";

    ask("/api/friend/request", about(producer));
    Later(5);
    EXPECT_THAT(ids(HerWorld, "list"), Not(Contains(producersId))) << "not one of the server's players";
    const JsonValue accepted = Post("/api/friend/request/accept", about(hanako), SampleWorld);
    ASSERT_FALSE(accepted.Find("error_code")) << accepted.ToJson();
    // Before Hanako has asked anything since, her row counts the friend that she has now.
    const JsonValue producersList = Post("/api/friend/list", R"({"offset": 0})", SampleWorld);
    const JsonValue* hanakosRow = producersList["friend_list"].FindItem("player_id", JsonValue(hanakosId));
    ASSERT_NE(hanakosRow, nullptr);
    EXPECT_EQ((*hanakosRow)["friend_count"], 1);
    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted ? "after a restart" : "as they left it");
        EXPECT_THAT(ids(SampleWorld, "list"), Contains(hanakosId));
        EXPECT_THAT(ids(HerWorld, "list"), Contains(producersId));
        EXPECT_THAT(ids(HerWorld, "request_list"), Not(Contains(producersId)));
        server.Restart();
        RefreshSession();
    }
    // Her row on the other's list reads her as she is now.
    Post("/api/player/profile/update", R"({"update_params": [{"type": 10, "value": "Aurora's Own"}]})", SampleWorld);
    const JsonValue rows = ask("/api/friend/list", R"({"offset": 0})");
    const JsonValue* row = rows["friend_list"].FindItem("player_id", JsonValue(producersId));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((*row)["name"], "Aurora's Own");
    EXPECT_EQ((*row)["friend_status"], 10);
    // So does the global menu's list of the friends whom the produce may borrow, which the stage lists show.
    const JsonValue lent = ask("/api/global_menu/list", "{}")["friend_list"];
    const JsonValue* lentRow = lent.FindItem("player_id", JsonValue(producersId));
    ASSERT_NE(lentRow, nullptr) << lent.ToJson();
    EXPECT_EQ((*lentRow)["name"], "Aurora's Own");
    EXPECT_EQ((*lentRow)["last_loggedin_at"], (*row)["last_loggedin_at"]);

    ask("/api/friend/remove", about(producer));
    EXPECT_THAT(ids(HerWorld, "list"), Not(Contains(producersId)));
    EXPECT_THAT(ids(SampleWorld, "list"), Not(Contains(hanakosId))) << "removed from both lists";

    Post("/api/friend/request", about(hanako), SampleWorld);
    EXPECT_THAT(ids(HerWorld, "requested_list"), Contains(producersId));
    ask("/api/friend/request/reject", about(producer));
    EXPECT_THAT(ids(SampleWorld, "request_list"), Not(Contains(hanakosId))) << "refused";
    EXPECT_THAT(ids(HerWorld, "requested_list"), Not(Contains(producersId)));
}

// Each asks the other, the second from a search made before the first request came: the second request is her yes to
// the first, so they are friends on both lists, with no request left waiting on either side, as a relaunch finds them.
TEST_F(StandInSocial, ARequestToSomebodyWhoAskedHerFirstMakesThemFriends)
{
    constexpr int SampleWorld = 1;
    constexpr int HerWorld = 2;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", HerWorld);
    const JsonValue hanako = Post("/api/player/signin", "{}", HerWorld)["player"];
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"];
    const auto about = [](const JsonValue& who) {
        return fmt::format(R"({{"target_player_id": "{}", "target_player_world_id": {}}})", who["player_id"].String(),
                           who["world_id"].Int());
    };
    const auto ids = [&](int worldId, const std::string& kind) {
        std::vector<std::string> found;
        const JsonValue answer = Post("/api/friend/" + kind, R"({"offset": 0})", worldId);
        for (const JsonValue& entry : answer[kind == "list" ? "friend_list" : kind].Items())
            found.push_back(entry["player_id"].String());
        return found;
    };
    const int producersFriends = Post("/api/friend/list", R"({"offset": 0})", SampleWorld)["friend_count"].Int();
    const std::string hanakosId = hanako["player_id"].String();
    const std::string producersId = producer["player_id"].String();
    using testing::Contains;
    using testing::Not;

    ASSERT_FALSE(Post("/api/friend/request", about(producer), HerWorld).Find("error_code"));
    const JsonValue crossed = Post("/api/friend/request", about(hanako), SampleWorld);
    ASSERT_FALSE(crossed.Find("error_code")) << crossed.ToJson();
    EXPECT_TRUE(crossed["friend_notification"]["has_new_friend"].Bool());
    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted ? "after a restart" : "as they left it");
        EXPECT_THAT(ids(SampleWorld, "list"), Contains(hanakosId));
        EXPECT_THAT(ids(HerWorld, "list"), Contains(producersId));
        EXPECT_THAT(ids(SampleWorld, "requested_list"), Not(Contains(hanakosId)));
        EXPECT_THAT(ids(SampleWorld, "request_list"), Not(Contains(hanakosId)));
        EXPECT_THAT(ids(HerWorld, "request_list"), Not(Contains(producersId)));
        EXPECT_THAT(ids(HerWorld, "requested_list"), Not(Contains(producersId)));
        EXPECT_EQ(Post("/api/friend/list", R"({"offset": 0})", SampleWorld)["friend_count"], producersFriends + 1);
        server.Restart();
        RefreshSession();
    }
}

// With her list full, the same crossing request is refused as her acceptance would be, and the request waits.
TEST_F(StandInSocial, ARequestToSomebodyWhoAskedHerIsRefusedWhileHerListIsFull)
{
    constexpr int SampleWorld = 1;
    constexpr int HerWorld = 2;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", HerWorld);
    const JsonValue hanako = Post("/api/player/signin", "{}", HerWorld)["player"];
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"];
    const auto about = [](const JsonValue& playerId, int worldId) {
        return fmt::format(R"({{"target_player_id": "{}", "target_player_world_id": {}}})", playerId.String(), worldId);
    };
    for (const char* stranger : {"player-stranger-1", "player-stranger-2"})
        ASSERT_FALSE(
            Post("/api/friend/request", about(JsonValue(stranger), SampleWorld), SampleWorld).Find("error_code"));
    Later(3);
    ASSERT_EQ(Post("/api/friend/list", R"({"offset": 0})", SampleWorld)["friend_count"], 30) << "her limit";

    ASSERT_FALSE(Post("/api/friend/request", about(producer["player_id"], SampleWorld), HerWorld).Find("error_code"));
    const JsonValue refused = Post("/api/friend/request", about(hanako["player_id"], HerWorld), SampleWorld);
    EXPECT_EQ(refused["error_code"], "Orvel.Friend.FriendCountFullError") << refused.ToJson();
    const JsonValue received = Post("/api/friend/requested_list", R"({"offset": 0})", SampleWorld)["requested_list"];
    EXPECT_NE(received.FindItem("player_id", hanako["player_id"]), nullptr) << "Hanako's request still waits";
}

// The sample producer asks Hanako while she has room, then fills her list to its limit with two of the server's players
// who accept her own requests: Hanako's acceptance is refused as the producer's list being full, and neither list
// changes; once the producer has room again, the same request is accepted.
TEST_F(StandInSocial, ARequestIsNotAcceptedWhileItsSendersListIsFull)
{
    constexpr int SampleWorld = 1;
    constexpr int HerWorld = 2;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", HerWorld);
    const JsonValue hanako = Post("/api/player/signin", "{}", HerWorld)["player"];
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"];
    const auto about = [](const JsonValue& playerId, int worldId) {
        return fmt::format(R"({{"target_player_id": "{}", "target_player_world_id": {}}})", playerId.String(), worldId);
    };
    const auto friends = [&](int worldId) {
        return Post("/api/friend/list", R"({"offset": 0})", worldId)["friend_count"].Int();
    };
    constexpr int limit = 30; // of the sample producer's evolution
    ASSERT_EQ(friends(SampleWorld), limit - 2) << "the sample's producer has room for two";

    ASSERT_FALSE(Post("/api/friend/request", about(hanako["player_id"], HerWorld), SampleWorld).Find("error_code"));
    for (const char* stranger : {"player-stranger-1", "player-stranger-2"})
        ASSERT_FALSE(
            Post("/api/friend/request", about(JsonValue(stranger), SampleWorld), SampleWorld).Find("error_code"));
    Later(3);
    ASSERT_EQ(friends(SampleWorld), limit) << "both strangers accepted";

    const std::string toProducer = about(producer["player_id"], SampleWorld);
    const JsonValue refused = Post("/api/friend/request/accept", toProducer, HerWorld);
    EXPECT_EQ(refused["error_code"], "Orvel.Friend.TargetPlayerFriendCountFullError") << refused.ToJson();
    EXPECT_EQ(friends(SampleWorld), limit) << "not one over her limit";
    EXPECT_EQ(friends(HerWorld), 0);

    ASSERT_FALSE(
        Post("/api/friend/remove", about(JsonValue("player-stranger-1"), SampleWorld), SampleWorld).Find("error_code"));
    const JsonValue accepted = Post("/api/friend/request/accept", toProducer, HerWorld);
    EXPECT_FALSE(accepted.Find("error_code")) << accepted.ToJson();
    EXPECT_EQ(friends(SampleWorld), limit);
    EXPECT_EQ(friends(HerWorld), 1);
}

// Somebody who leaves the sample producer's lists, unblocked or removed, is still the player that the list showed: her
// profile tells the same name, rank and power, and so does the request that she sends them afterwards and the friend
// who accepts it, rather than somebody made up from their id.
TEST_F(StandInSocial, SomebodyWhoLeavesHerListsIsStillThePlayerThatTheyShowed)
{
    constexpr int SampleWorld = 1;
    const auto about = [&](std::string_view playerId) {
        return fmt::format(R"({{"target_player_id": "{}", "target_player_world_id": {}}})", playerId, SampleWorld);
    };
    const auto shown = [](const JsonValue* row) {
        return row ? fmt::format("{} {} {}", row->Find("name") ? (*row)["name"].String() : "?", (*row)["rank"].Int(),
                                 (*row)["deck_total_battle_point"].Long())
                   : std::string("none");
    };
    const auto figures = [](const JsonValue& row) {
        return fmt::format("{}/{} {}", row["friend_count"].Int(), row["max_friend_count"].Int(),
                           row["last_loggedin_at"].IsString() ? row["last_loggedin_at"].String() : "?");
    };
    const auto find = [&](std::string_view path, std::string_view list, std::string_view playerId) {
        const JsonValue answer = Post(path, R"({"offset": 0})", SampleWorld);
        const JsonValue* row = answer[std::string(list)].FindItem("player_id", JsonValue(std::string(playerId)));
        return row ? *row : JsonValue();
    };
    const auto rowIn = [&](std::string_view path, std::string_view list, std::string_view playerId) {
        const JsonValue row = find(path, list, playerId);
        return shown(row.IsNull() ? nullptr : &row);
    };
    struct Case {
        const char* playerId;
        const char* leave;
        const char* listPath;
        const char* list;
        const char* player;
    };
    for (const Case& each :
         {Case{"player-yoko", "/api/friend/unblock", "/api/friend/block_list", "block_list", "Yoko 19 76400"},
          Case{"player-ren", "/api/friend/remove", "/api/friend/list", "friend_list", "Ren 12 21850"}}) {
        SCOPED_TRACE(each.leave);
        const std::string listed = figures(find(each.listPath, each.list, each.playerId));
        ASSERT_FALSE(Post(each.leave, about(each.playerId), SampleWorld).Find("error_code"));
        const JsonValue detail =
            Post("/api/player/detail",
                 fmt::format(R"({{"player_id": "{}", "world_id": {}}})", each.playerId, SampleWorld), SampleWorld);
        EXPECT_EQ(shown(&detail["target_player"]["profile"]), each.player) << "her profile";
        ASSERT_FALSE(Post("/api/friend/request", about(each.playerId), SampleWorld).Find("error_code"));
        EXPECT_EQ(rowIn("/api/friend/request_list", "request_list", each.playerId), each.player) << "her request";
        EXPECT_EQ(figures(find("/api/friend/request_list", "request_list", each.playerId)), listed)
            << "their friends and last log-in";
        Later(3);
        EXPECT_EQ(rowIn("/api/friend/list", "friend_list", each.playerId), each.player) << "the friend who accepted";
    }
}

// One of the sample's people has one count of friends, one limit and one last log-in, whoever sees her and wherever:
// the sample player's friend list, a search of her friend id and her profile read the same from the sample's world,
// from another of its group and from a new account's, whichever asked first and however much later the others ask.
TEST_F(StandInSocial, ASamplePersonReadsTheSameFiguresWhereverSheIsSeen)
{
    constexpr int SampleWorld = 1;
    constexpr int Borealis = 2;
    Post("/api/player/signup", R"({"name": "Sora", "main_unit_id": 105})", Borealis);
    using Figures = std::tuple<int, int, std::string>;
    const auto number = [](const JsonValue& value) { return value.IsNumber() ? value.Int() : -1; };
    const auto figuresOf = [&](const JsonValue& row) {
        return Figures{number(row["friend_count"]), number(row["max_friend_count"]),
                       row["last_loggedin_at"].IsString() ? row["last_loggedin_at"].String() : std::string()};
    };
    std::map<std::string, Figures> seen;
    for (const int world : {NewWorld, SampleWorld, Borealis}) {
        const JsonValue found = Post("/api/friend/search", R"({"target_friend_id": 310400024})", world)["friend"];
        ASSERT_EQ(found["name"], "Mika") << world;
        seen[fmt::format("search from world {}", world)] = figuresOf(found);
        const JsonValue profile =
            Post("/api/player/detail",
                 fmt::format(R"({{"player_id": "player-mika", "world_id": {}}})", found["world_id"].Int()), world);
        // Her profile tells no log-in; its count and limit are those of her rows.
        seen[fmt::format("profile from world {}", world)] =
            Figures{number(profile["target_player"]["friend"]["friend_count"]),
                    number(profile["target_player"]["friend"]["max_friend_count"]), std::get<2>(figuresOf(found))};
        Later(30);
    }
    const JsonValue list = Post("/api/friend/list", R"({"offset": 0})", SampleWorld);
    const JsonValue* mika = list["friend_list"].FindItem("name", JsonValue("Mika"));
    ASSERT_NE(mika, nullptr) << list.ToJson();
    const Figures listed = figuresOf(*mika);
    EXPECT_EQ(std::get<0>(listed), 12);
    EXPECT_EQ(std::get<1>(listed), 30);
    for (const auto& [where, figures] : seen)
        EXPECT_EQ(figures, listed) << where;
    // A guild's list tells the same last log-in: Mika's in the sample's guild, Nagi's in Clover Club, which Hanako
    // joins a while after the server's start.
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(Post("/api/guild/join", R"({"guild_id": 3})", NewWorld)["is_join_guild"].Bool());
    for (const auto& [world, playerId, friendId] :
         {std::tuple{SampleWorld, "player-mika", 310400024}, std::tuple{NewWorld, "player-nagi", 310400015}}) {
        const JsonValue members = Post("/api/guild/members", "{}", world);
        const JsonValue* member = members["guild_members"].FindItem("player_id", JsonValue(playerId));
        ASSERT_NE(member, nullptr) << members.ToJson();
        EXPECT_EQ((*member)["last_loggedin_at"],
                  Post("/api/friend/search", fmt::format(R"({{"target_friend_id": {}}})", friendId),
                       world)["friend"]["last_loggedin_at"])
            << playerId;
    }
}

// Somebody who asked two characters for their friendship is one person to both: the request that a new account
// received and the sample player's lists tell one last log-in and one count of friends, after a restart too.
TEST_F(StandInSocial, SomebodyOnTheListsOfTwoCharactersIsTheSameToBoth)
{
    constexpr int SampleWorld = 1;
    const auto kentaOf = [&](int world, const char* path, const char* list) {
        const JsonValue rows = Post(path, R"({"offset": 0})", world);
        const JsonValue* kenta = rows[list].FindItem("player_id", JsonValue("player-kenta"));
        return kenta ? std::pair{(*kenta)["last_loggedin_at"].ToJson(), (*kenta)["friend_count"].ToJson()}
                     : std::pair{rows.ToJson(), std::string()};
    };
    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted ? "after a restart" : "as the server began");
        const auto asked = kentaOf(NewWorld, "/api/friend/requested_list", "requested_list");
        EXPECT_EQ(kentaOf(SampleWorld, "/api/friend/requested_list", "requested_list"), asked);
        EXPECT_EQ(kentaOf(SampleWorld, "/api/friend/block_list", "block_list"), asked);
        Later(90);
        server.Restart();
        RefreshSession();
    }
}

// A friend that one of the sample's people makes is one friend more of hers for everybody, as the count of her
// friends is hers: once a character of Borealis has befriended Mika, the sample player's list, the searches of every
// world and her profile count her 13, after a restart too; a friendship ended, the sample player's or the new one,
// counts one fewer for all.
TEST_F(StandInSocial, AFriendThatASamplePersonMakesCountsForEverybody)
{
    constexpr int SampleWorld = 1;
    constexpr int Borealis = 2;
    Post("/api/player/signup", R"({"name": "Sora", "main_unit_id": 105})", Borealis);
    const auto counts = [&] {
        std::set<std::string> shown;
        for (const int world : {SampleWorld, Borealis, NewWorld}) {
            const JsonValue found = Post("/api/friend/search", R"({"target_friend_id": 310400024})", world)["friend"];
            shown.insert(fmt::format("{}", found["friend_count"].Int()));
            const JsonValue profile =
                Post("/api/player/detail",
                     fmt::format(R"({{"player_id": "player-mika", "world_id": {}}})", found["world_id"].Int()), world);
            shown.insert(fmt::format("{}", profile["target_player"]["friend"]["friend_count"].Int()));
            const JsonValue list = Post("/api/friend/list", R"({"offset": 0})", world);
            if (const JsonValue* row = list["friend_list"].FindItem("player_id", JsonValue("player-mika")))
                shown.insert(fmt::format("{}", (*row)["friend_count"].Int()));
        }
        return shown;
    };
    using testing::ElementsAre;
    EXPECT_THAT(counts(), ElementsAre("12"));
    const std::string mika = R"({"target_player_id": "player-mika", "target_player_world_id": 2})";
    Post("/api/friend/request", mika, Borealis);
    Later(3);
    const JsonValue list = Post("/api/friend/list", R"({"offset": 0})", Borealis);
    ASSERT_TRUE(list["friend_list"].FindItem("player_id", JsonValue("player-mika"))) << "accepted";
    EXPECT_THAT(counts(), ElementsAre("13"));
    server.Restart();
    RefreshSession();
    EXPECT_THAT(counts(), ElementsAre("13")) << "after a restart";
    Post("/api/friend/remove", R"({"target_player_id": "player-mika", "target_player_world_id": 1})", SampleWorld);
    EXPECT_THAT(counts(), ElementsAre("12")) << "the sample player's friendship ended";
    Post("/api/friend/remove", mika, Borealis);
    EXPECT_THAT(counts(), ElementsAre("11"));
}

// Friends are made within a world group (Aurora and Borealis are one, Corona another): a search by the id of a
// character of another group and a request for her are refused with their own errors, either way, and leave no
// request behind; within the group she is found and asked; the sample's people whom her world holds are found in
// any world.
TEST_F(StandInSocial, ASearchOrARequestAcrossWorldGroupsIsRefused)
{
    constexpr int SampleWorld = 1;
    constexpr int Borealis = 2;
    constexpr int64_t MikasId = 310400024;
    Post("/api/player/signup", R"({"name": "Sora", "main_unit_id": 105})", Borealis);
    std::map<int, JsonValue> signedIn;
    for (const int world : {SampleWorld, Borealis, NewWorld})
        signedIn[world] = Post("/api/player/signin", "{}", world);
    const auto requested = [&](int world) {
        std::vector<std::string> ids;
        const JsonValue list = Post("/api/friend/requested_list", R"({"offset": 0})", world);
        for (const JsonValue& entry : list["requested_list"].Items())
            ids.push_back(entry["player_id"].String());
        return ids;
    };
    struct Case {
        int from;
        int of;
        const char* searchError;
        const char* requestError;
    };
    constexpr const char* None = "";
    for (const Case& each : {Case{NewWorld, Borealis, "Orvel.Friend.OtherWorldGroupSearchError",
                                  "Orvel.Friend.OtherWorldGroupRequestError"},
                             Case{Borealis, NewWorld, "Orvel.Friend.OtherWorldGroupSearchError",
                                  "Orvel.Friend.OtherWorldGroupRequestError"},
                             Case{NewWorld, SampleWorld, "Orvel.Friend.OtherWorldGroupSearchError",
                                  "Orvel.Friend.OtherWorldGroupRequestError"},
                             Case{Borealis, SampleWorld, None, None}}) {
        SCOPED_TRACE(fmt::format("from world {} of world {}", each.from, each.of));
        const JsonValue& target = signedIn[each.of];
        const JsonValue found =
            Post("/api/friend/search", fmt::format(R"({{"target_friend_id": {}}})", target["player_friend_id"].Long()),
                 each.from);
        const JsonValue asked = Post("/api/friend/request",
                                     fmt::format(R"({{"target_player_id": "{}", "target_player_world_id": {}}})",
                                                 target["player"]["player_id"].String(), each.of),
                                     each.from);
        const std::string& askersId = signedIn[each.from]["player"]["player_id"].String();
        if (*each.searchError) {
            EXPECT_EQ(found["error_code"], each.searchError) << found.ToJson();
            EXPECT_EQ(asked["error_code"], each.requestError) << asked.ToJson();
            EXPECT_THAT(requested(each.of), testing::Not(testing::Contains(askersId)));
        } else {
            EXPECT_EQ(found["friend"]["player_id"], target["player"]["player_id"]) << found.ToJson();
            EXPECT_FALSE(asked.Find("error_code")) << asked.ToJson();
            EXPECT_THAT(requested(each.of), testing::Contains(askersId));
        }
    }
    for (const int world : {SampleWorld, Borealis, NewWorld}) {
        const JsonValue found =
            Post("/api/friend/search", fmt::format(R"({{"target_friend_id": {}}})", MikasId), world);
        EXPECT_EQ(found["friend"]["name"], "Mika") << "in world " << world << ": " << found.ToJson();
        EXPECT_EQ(found["friend"]["world_id"], world);
    }
}

// Five friends, one of them a request that she received and accepted, achieve "Make 5 friends": she claims its coins,
// and the chain's next stage takes its place with the same count.
TEST_F(StandInSocial, FiveFriendsAchieveTheFriendMissionAndItsNextStageFollows)
{
    EXPECT_TRUE(Ask("/api/home/")["friend_notification"]["has_new_requested"].Bool()) << "news of it on the home";
    const JsonValue received = Ask("/api/friend/requested_list", R"({"offset": 0})");
    ASSERT_EQ(received["requested_count"], 1) << "a request waits for a new account";
    const JsonValue accepted = AskAbout("/api/friend/request/accept", "player-kenta");
    EXPECT_TRUE(accepted["achieved_missions"].Items().empty()) << "one friend of five";
    EXPECT_EQ(accepted["friend"]["friend_count"], 6) << "she is one of his friends now";
    EXPECT_EQ(AskAbout("/api/friend/request/accept", "player-kenta")["error_code"],
              "Orvel.Friend.CannotAcceptRequestError")
        << "accepted once";
    for (const char* id : {"player-mika", "player-tomo", "player-sora", "rival-1"})
        AskAbout("/api/friend/request", id);
    EXPECT_EQ(FriendMission()["achieved_count"], 1);
    EXPECT_TRUE(
        Ask("/api/mission/receive", R"({"mission_category": 1, "mission_ids": [31]})")["updated_items"].Items().empty())
        << "1 of 5 is not earned";

    Later(3);
    const JsonValue mission = FriendMission();
    EXPECT_EQ(mission["mission_id"], 31);
    EXPECT_EQ(mission["achieved_count"], 5);
    EXPECT_EQ(Ask("/api/friend/list", R"({"offset": 0})")["friend_count"], 5);
    const JsonValue claim = Ask("/api/mission/receive", R"({"mission_category": 1, "mission_ids": [31]})");
    ASSERT_EQ(claim["updated_items"].Items().size(), 1u) << claim.ToJson();

    const JsonValue next = FriendMission();
    EXPECT_EQ(next["mission_id"], 32) << next.ToJson();
    EXPECT_EQ(next["achieved_count"], 5);
    EXPECT_FALSE(next["is_received"].Bool());
    const JsonValue again = Ask("/api/mission/receive", R"({"mission_category": 1, "mission_ids": [32]})");
    EXPECT_TRUE(again["updated_items"].Items().empty()) << "5 of 10 is not earned";
}

// Her chat lines are hers, as she is named now; a guild's member whom no list of hers tells of is as the guild's list
// tells them.
TEST_F(StandInSocial, OthersSeeHerAsSheIsAndSheSeesThemAsTheirListsTellThem)
{
    const JsonValue posted = Ask("/api/chat/post_message",
                                 R"({"chat_type": 1, "current_serial_number": 0, "message": "Hello!", "stamp_id": 0})");
    const JsonValue& sender = posted["messages"].At(0)["sender"];
    EXPECT_EQ(sender["sender_name"], "Hanako");
    EXPECT_EQ(sender["sender_id"], server.Document("shared/player")["player_id"]);

    const JsonValue tomo =
        Ask("/api/player/detail", fmt::format(R"({{"player_id": "player-tomo", "world_id": {}}})", NewWorld));
    EXPECT_EQ(tomo["target_player"]["profile"]["name"], "Tomo");
    EXPECT_EQ(tomo["target_player"]["profile"]["rank"], 17);
    EXPECT_EQ(tomo["target_player"]["profile"]["deck_total_battle_point"], 70550);
    EXPECT_EQ(tomo["target_player"]["friend"]["friend_status"], 0) << "a stranger to her";
}

// Somebody whom she blocks from their profile, whom no list of hers held, is kept on her block list as their profile
// tells them, and their profile says so.
TEST_F(StandInSocial, SomebodyBlockedFromTheirProfileIsListedAsTheyAre)
{
    AskAbout("/api/friend/block", "player-sora");
    AskAbout("/api/friend/block", "rival-7");
    const JsonValue blocked = Ask("/api/friend/block_list", R"({"offset": 0})");
    EXPECT_EQ(blocked["block_count"], 2) << blocked.ToJson();
    ASSERT_EQ(blocked["block_list"].Items().size(), 2u);
    const JsonValue& sora = blocked["block_list"].At(0);
    EXPECT_EQ(sora["name"], "Sora");
    EXPECT_EQ(sora["rank"], 21);
    EXPECT_EQ(sora["deck_total_battle_point"], 87150);
    EXPECT_FALSE(sora["last_loggedin_at"].String().empty());
    EXPECT_TRUE(Ask("/api/player/detail", fmt::format(R"({{"player_id": "rival-7", "world_id": {}}})",
                                                      NewWorld))["target_player"]["friend"]["is_block"]
                    .Bool());
}

// A later device's player begins as a copy of the sample, under an id of her own: the lists that the sample's files
// tell show the sample's player as somebody else, and her own row only once she has a place, and a character that she
// begins in a new world keeps her id.
TEST_F(StandInSocial, ALaterDevicesPlayerFindsHerOwnRowsAsHers)
{
    AppService::DeleteKeys();
    RefreshSession();
    Post("/api/player/profile/update", R"({"update_params": [{"type": 10, "value": "Sumire"}]})");
    const JsonValue ranking = Post("/api/game_event/ranking_event/overall_ranking", R"({"ranking_event_id": 1})");
    const std::string mine = Post("/api/player/signin", "{}")["player"]["player_id"].String();
    ASSERT_EQ(mine, "sample-player-2");
    EXPECT_FALSE(ranking["my_ranking"]["is_ranked_in"].Bool()) << "no points of hers yet";
    std::vector<std::string> named;
    for (const JsonValue& group : ranking["ranking_groups"].Items())
        for (const JsonValue& row : group["ranking_entities"].Items())
            if (row["player_id"].String().starts_with("sample-player"))
                named.push_back(fmt::format("{} {}", row["player_id"].String(), row["player_name"].String()));
    EXPECT_THAT(named, testing::ElementsAre("sample-player Producer")) << ranking.ToJson();
    // Her guild's list holds her under her id, as one of its members under the sample's player, who leads it.
    std::vector<std::string> members;
    const JsonValue list = Post("/api/guild/members", "{}");
    for (const JsonValue& member : list["guild_members"].Items())
        members.push_back(
            fmt::format("{} {} {}", member["player_id"].String(), member["name"].String(), member["role"].Int()));
    EXPECT_THAT(members, testing::IsSupersetOf({"sample-player-2 Sumire 3", "sample-player Producer 1"}));

    Post("/api/player/signup", R"({"name": "Sumire", "main_unit_id": 105})", NewWorld);
    EXPECT_EQ(Post("/api/player/signin", "{}", NewWorld)["player"]["player_id"], "sample-player-2-w3")
        << "not the first device's id, nor that of her character in the sample's world";
}

// A later device's player in the sample's guild fights its raid as herself: the sample's player, her mate there, keeps
// her own best of the day, and the newcomer's attack, best and place are her own.
TEST_F(StandInSocial, ALaterDevicesPlayerFightsTheSamplesGuildRaidAsHerself)
{
    AppService::DeleteKeys();
    RefreshSession();
    const std::string mine = Post("/api/player/signin", "{}")["player"]["player_id"].String();
    ASSERT_EQ(mine, "sample-player-2");
    const auto bests = [](const JsonValue& status) {
        std::vector<std::string> rows;
        for (const JsonValue& row : status["daily_max_damage_rankings"].Items())
            rows.push_back(fmt::format("{} {} {}", row["attack_player"]["player_id"].String(),
                                       row["attack_player"]["name"].String(), row["damage"].Long()));
        return rows;
    };
    const JsonValue before = Post("/api/guild_raid/status", "{}");
    EXPECT_EQ(before["my_daily_max_damage_ranking"]["attack_player"]["player_id"], mine);
    EXPECT_EQ(before["my_daily_max_damage_ranking"]["damage"], 0);
    EXPECT_EQ(before["info"]["max_damage"], 0);
    EXPECT_THAT(bests(before), testing::Contains("sample-player Producer 180000"));

    const JsonValue battle = Post("/api/guild_raid/battle",
                                  fmt::format(R"({{"consume_type": 1, "round": {}}})", before["info"]["round"].Int()));
    ASSERT_FALSE(battle["damage_results"].Items().empty()) << battle.ToJson();
    EXPECT_EQ(battle["before_max_damage"], 0);
    EXPECT_EQ(battle["is_new_record"], true);
    int64_t total = 0;
    for (const JsonValue& hit : battle["damage_results"].Items())
        total += hit["damage"].Long();

    const JsonValue after = Post("/api/guild_raid/status", "{}");
    EXPECT_THAT(bests(after), testing::IsSupersetOf({fmt::format("{} Producer 2 {}", mine, total),
                                                     std::string("sample-player Producer 180000")}));
    EXPECT_EQ(after["my_daily_max_damage_ranking"]["damage"], total);
    EXPECT_EQ(after["damage_logs"].Items().front()["attack_player"]["player_id"], mine);
}

// A later device's player in the sample's guild stands in its war with her guild's standing, but the tour points and
// point rewards that the sample's files tell are their player's, who keeps them: the newcomer has none yet.
TEST_F(StandInSocial, ALaterDevicesPlayerInTheSamplesGuildHasOnlyHerOwnTourPoints)
{
    constexpr int SampleWorld = 1;
    const auto war = [&] { return Post("/api/battle_list/", "{}", SampleWorld)["gvg"]; };
    const auto own = [](const JsonValue& gvg) {
        return fmt::format("{} {} {}", gvg["current_season_total_tour_point"].Long(),
                           gvg["previous_season_total_tour_point"].Long(),
                           gvg["current_season_player_reward_ids"].ToJson());
    };
    const JsonValue samples = war();
    EXPECT_EQ(own(samples), "1720 1240 [1,2]");
    const Device first = ThisDevice();

    AppService::DeleteKeys();
    RefreshSession();
    ASSERT_EQ(Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"], "sample-player-2");
    const JsonValue hers = war();
    EXPECT_EQ(own(hers), "0 0 []");
    EXPECT_EQ(hers["current_season_ranking"], samples["current_season_ranking"]) << "her guild's";
    EXPECT_EQ(hers["previous_season_ranking"], samples["previous_season_ranking"]) << "her guild's";

    Use(first);
    EXPECT_EQ(own(war()), "1720 1240 [1,2]") << "the sample's player beside her";
}

// A guild has one leader. Every later device's player begins as a copy of the sample, whose documents make her the
// leader of the sample's guild: each comes into it as a plain member under the sample's player, who alone runs it, on
// every member's list and page, after a restart too.
TEST_F(StandInSocial, LaterDevicesPlayersComeIntoTheSamplesGuildUnderItsOneLeader)
{
    constexpr int SampleWorld = 1;
    const auto roles = [&] {
        std::multiset<std::string> shown;
        const JsonValue list = Post("/api/guild/members", "{}", SampleWorld);
        for (const JsonValue& member : list["guild_members"].Items())
            shown.insert(fmt::format("{} {}", member["player_id"].String(), member["role"].Int()));
        return shown;
    };
    const auto leaders = [&] {
        std::vector<std::string> shown;
        const JsonValue detail = Post("/api/guild/detail", R"({"guild_id": 1})", SampleWorld);
        for (const JsonValue& member : detail["guild_members"].Items())
            if (member["role"].Int() == 1)
                shown.push_back(member["player_id"].String());
        return shown;
    };
    ASSERT_EQ(Post("/api/guild/info", "{}", SampleWorld)["role"]["role"].Int(), 1) << "the sample's player leads it";
    const Device first = ThisDevice();
    for (const char* copy : {"sample-player-2", "sample-player-3"}) {
        AppService::DeleteKeys();
        RefreshSession();
        const JsonValue page = Post("/api/guild/info", "{}", SampleWorld);
        EXPECT_EQ(page["role"]["role"].Int(), 3) << copy;
        EXPECT_EQ(page["guild_admin_name"], "Producer");
        EXPECT_EQ(Post("/api/guild/join_request/settings/change",
                       R"({"is_request_required": false, "min_deck_total_battle_point": 0})",
                       SampleWorld)["error_code"],
                  "Orvel.Guild.NotAdminError");
        const std::multiset<std::string> listed = roles();
        EXPECT_EQ(listed.count("sample-player 1"), 1u) << testing::PrintToString(listed);
        EXPECT_EQ(listed.count(std::string(copy) + " 3"), 1u) << testing::PrintToString(listed);
        EXPECT_THAT(leaders(), testing::ElementsAre("sample-player"));
    }
    EXPECT_EQ(Post("/api/guild/info", "{}", SampleWorld)["guild"]["current_member_number"].Int(), 6)
        << "the sample's four and two more";

    server.Restart();
    RefreshSession();
    EXPECT_EQ(Post("/api/guild/info", "{}", SampleWorld)["role"]["role"].Int(), 3) << "kept";
    EXPECT_THAT(leaders(), testing::ElementsAre("sample-player"));

    // The request to join Velvet Encore that the sample's player sent is hers alone: a copy has asked no guild.
    ASSERT_FALSE(Post("/api/guild/leave", "{}", SampleWorld).Find("error_code"));
    EXPECT_THAT(Requested(SampleWorld), testing::IsEmpty()) << "the copy out of the guild";
    Use(first);
    ASSERT_FALSE(Post("/api/guild/leave", "{}", SampleWorld).Find("error_code"));
    EXPECT_THAT(Requested(SampleWorld), testing::ElementsAre(4)) << "the sample's player out of it";
}

// An account that asks to be deleted leaves her guild and her friends' lists at once, as the confirmation promises,
// for nothing takes the request back: the guild that she led goes to one of its members, who reads it as its leader
// with one member fewer, and a friend of hers and one whose request waited for her no longer list her. A guild that she
// founded and was alone in is closed.
TEST_F(StandInSocial, ADeletedAccountLeavesHerGuildAndHerFriendsLists)
{
    constexpr int SampleWorld = 1;
    const std::string about = R"({"target_player_id": "sample-player", "target_player_world_id": 1, "offset": 0})";
    const auto ids = [&](std::string_view path, std::string_view list) {
        std::vector<std::string> shown;
        const JsonValue answer = Post(path, about, SampleWorld);
        for (const JsonValue& row : answer[list].Items())
            shown.push_back(row["player_id"].String());
        return shown;
    };
    // Hanako, her character of another world, founds a guild of her own.
    server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
    const int founded =
        Ask("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})")["guild"]["guild_id"].Int();
    ASSERT_GE(founded, 1001);
    ASSERT_EQ(Post("/api/guild/info", "{}", SampleWorld)["role"]["role"].Int(), 1) << "the sample's player leads it";
    const Device first = ThisDevice();
    // A later device's player becomes her friend; a third's request waits for her.
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    ASSERT_FALSE(Post("/api/friend/request", about, SampleWorld).Find("error_code"));
    AppService::DeleteKeys();
    SignIn();
    const Device third = ThisDevice();
    ASSERT_FALSE(Post("/api/friend/request", about, SampleWorld).Find("error_code"));
    ASSERT_FALSE(Post("/api/guild/leave", "{}", SampleWorld).Find("error_code"));
    ASSERT_THAT(ids("/api/friend/request_list", "request_list"), testing::Contains("sample-player"));
    Use(first);
    ASSERT_FALSE(Post("/api/friend/request/accept",
                      R"({"target_player_id": "sample-player-2", "target_player_world_id": 1})", SampleWorld)
                     .Find("error_code"));
    Use(second);
    ASSERT_THAT(ids("/api/friend/list", "friend_list"), testing::Contains("sample-player"));
    ASSERT_EQ(Post("/api/guild/info", "{}", SampleWorld)["guild"]["current_member_number"].Int(), 5);

    Use(first);
    ASSERT_FALSE(Post("/api/player/unsigned/delete_request", "{}", SampleWorld).Find("error_code"));
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at once");
        Use(second);
        const JsonValue page = Post("/api/guild/info", "{}", SampleWorld);
        EXPECT_EQ(page["role"]["role"].Int(), 1) << "the other player in it takes it over";
        EXPECT_EQ(page["guild_admin_name"], "Producer 2");
        EXPECT_EQ(page["guild"]["current_member_number"].Int(), 4);
        EXPECT_THAT(MemberRoles(SampleWorld), testing::UnorderedElementsAre("sample-player-2 1", "player-mika 2",
                                                                            "player-tomo 3", "player-haru 3"));
        EXPECT_THAT(ids("/api/friend/list", "friend_list"), testing::Not(testing::Contains("sample-player")));
        // Read from outside it, by the third device's player, and the guild that was Hanako's alone is no more.
        Use(third);
        const JsonValue detail = Post("/api/guild/detail", R"({"guild_id": 1})", SampleWorld);
        EXPECT_EQ(detail["guild"]["current_member_number"].Int(), 4) << detail.ToJson();
        std::vector<std::string> leaders;
        for (const JsonValue& member : detail["guild_members"].Items()) {
            EXPECT_NE(member["player_id"], "sample-player");
            if (member["role"].Int() == 1)
                leaders.push_back(member["name"].String());
        }
        EXPECT_THAT(leaders, testing::ElementsAre("Producer 2"));
        EXPECT_THAT(ids("/api/friend/request_list", "request_list"), testing::Not(testing::Contains("sample-player")));
        EXPECT_EQ(Post("/api/guild/detail", fmt::format(R"({{"guild_id": {}}})", founded), SampleWorld)["error_code"],
                  "Orvel.Guild.GuildNotFoundError");
        server.Restart();
    }
}

// With none of the server's players in the guild that she led, its sub-leader of her list takes it over: a device that
// comes later finds its one leader on its page and in its list, the deleted player in neither.
TEST_F(StandInSocial, ADeletedLeaderAloneAmongTheSamplesPeopleLeavesTheGuildToItsSubLeader)
{
    constexpr int SampleWorld = 1;
    ASSERT_EQ(Post("/api/guild/info", "{}", SampleWorld)["role"]["role"].Int(), 1);
    ASSERT_FALSE(Post("/api/player/unsigned/delete_request", "{}", SampleWorld).Find("error_code"));
    AppService::DeleteKeys();
    SignIn();
    const JsonValue page = Post("/api/guild/info", "{}", SampleWorld);
    EXPECT_EQ(page["guild_admin_name"], "Mika");
    EXPECT_EQ(page["guild"]["current_member_number"].Int(), 4) << "the sample's three and she";
    EXPECT_THAT(MemberRoles(SampleWorld),
                testing::UnorderedElementsAre("sample-player-2 3", "player-mika 1", "player-tomo 3", "player-haru 3"));
}

// A new device gets a copy of the sample as its player with its first token, in the sample's guild. An account moved
// onto it before it signed in leaves that copy behind unplayed, and she is no member of the guild: the account that
// came finds its guild as it was. A copy that has played keeps her place.
TEST_F(StandInSocial, ADevicesOwnPlayerThatNeverSignedInLeavesTheGuildWhenAnAccountMovesOntoIt)
{
    constexpr int SampleWorld = 1;
    const auto members = [&] {
        std::multiset<std::string> shown;
        const JsonValue list = Post("/api/guild/members", "{}", SampleWorld);
        for (const JsonValue& member : list["guild_members"].Items())
            shown.insert(member["player_id"].String());
        return shown;
    };
    const std::string connect = R"({"user_id": "1002003004005", "user_secret": "moving-2030"})";
    Post("/vara/idpw/v1/register", connect, SampleWorld);
    const size_t before = members().size();
    const auto moveHerOntoANewDevice = [&](bool copySignsIn) {
        AppService::DeleteKeys();
        RefreshSession();
        if (copySignsIn) {
            const JsonValue signedIn = Post("/api/player/signin", "{}", SampleWorld);
            ASSERT_EQ(signedIn.Find("error_code"), nullptr) << signedIn.ToJson();
        }
        const JsonValue moved =
            Post("/vara/idpw/v1/add_device",
                 fmt::format(R"({{"secret_key": "{}", "connect_info": {}}})", *AppService::GetSecretKey(), connect),
                 SampleWorld);
        ASSERT_EQ(moved["player_id"], "sample-player") << moved.ToJson();
    };

    moveHerOntoANewDevice(false);
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at once");
        const std::multiset<std::string> listed = members();
        EXPECT_EQ(listed.count("sample-player-2"), 0u) << testing::PrintToString(listed);
        EXPECT_EQ(listed.size(), before) << testing::PrintToString(listed);
        EXPECT_EQ(Post("/api/guild/info", "{}", SampleWorld)["guild"]["current_member_number"].Int(),
                  static_cast<int64_t>(before));
        server.Restart();
        RefreshSession();
    }

    moveHerOntoANewDevice(true);
    EXPECT_EQ(members().count("sample-player-3"), 1u) << "she played, and stays";
}

// Two accounts in the sample's guild read one guild. The copy that a later device starts from comes into it today: what
// the guild won and received before she came (its events' results, the day's login bonus, its last rise) is none of
// her news. From the next day each member's login bonus raises the one guild, both pages, the guilds' ranking and the
// detail read its one level, experience and points, and a rise is told to each member once. The copy goes by a name of
// her own, "Producer 2", beside the sample's "Producer" in the guild's list, a save that left her the sample's name
// too. So after a restart.
TEST_F(StandInSocial, TwoAccountsInTheSamplesGuildReadOneGuild)
{
    constexpr int SampleWorld = 1;
    const auto figures = [](const JsonValue& info) {
        return fmt::format("Lv {} exp {} points {}", info["level"].Int(), info["exp"].Long(),
                           info["guild_point"].Long());
    };
    // The guild as each place that she reads tells it: her page, its detail and its row in the guilds' ranking.
    const auto seen = [&] {
        std::vector<std::string> shown{figures(Post("/api/guild/info", "{}", SampleWorld)["guild"]),
                                       figures(Post("/api/guild/detail", R"({"guild_id": 1})", SampleWorld)["guild"])};
        const JsonValue ranking = Post("/api/worldgroup_ranking/guild_ranking", R"({"ranking_type": 3})", SampleWorld);
        for (const JsonValue& row : ranking["ranking_list"].Items())
            if (row["guild_id"].Int() == 1)
                shown.push_back(
                    fmt::format("Lv {} points {}", row["guild_level"].Int(), row["total_guild_point"].Long()));
        return shown;
    };
    const auto news = [&] {
        const JsonValue page = Post("/api/guild/info", "{}", SampleWorld);
        std::string told;
        if (page["received_daily_bonus"]["is_received"].IsBool() && page["received_daily_bonus"]["is_received"].Bool())
            told += "bonus;";
        if (page["is_guild_leveled_up"].IsBool() && page["is_guild_leveled_up"].Bool())
            told += "rise;";
        if (page["guild_event_rewards"].IsArray() && !page["guild_event_rewards"].Items().empty())
            told += "events;";
        return told;
    };
    // Her offerings left today, on the guild's page and the stands', and whether the stands take them.
    const auto offerings = [&] {
        const JsonValue page = Post("/api/guild/info", "{}", SampleWorld);
        return fmt::format("{} {} {}", page["flower_stand_remaining_enhance_count"].Int(),
                           Post("/api/flower_stand/overview", "{}", SampleWorld)["remaining_enhance_count"].Int(),
                           page["is_open_flower_stand"].Bool() ? "open" : "closed");
    };
    const auto offer = [&] {
        return Post("/api/flower_stand/enhance", R"({"flower_stand_id": 1, "enhance_item_id": 11})", SampleWorld);
    };
    SignIn();
    const Device first = ThisDevice();
    EXPECT_EQ(news(), "bonus;rise;events;") << "the sample's day";
    EXPECT_EQ(offerings(), "1 1 open") << "the sample's player made nine of her ten";
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    EXPECT_EQ(news(), "") << "she came into the guild today";
    EXPECT_EQ(offerings(), "0 0 closed") << "the stands take her offerings from tomorrow";
    EXPECT_EQ(offer()["error_code"], "Orvel.FlowerStand.EnhanceCountNotEnoughError");
    const auto names = [&] {
        std::vector<std::string> shown;
        const JsonValue list = Post("/api/guild/members", "{}", SampleWorld);
        for (const JsonValue& member : list["guild_members"].Items())
            shown.push_back(member["name"].String());
        return shown;
    };
    // Each row of the list is one membership, under an id of its own, on either device.
    const auto ids = [&] {
        std::vector<int> shown;
        const JsonValue list = Post("/api/guild/members", "{}", SampleWorld);
        for (const JsonValue& member : list["guild_members"].Items())
            shown.push_back(member["id"].Int());
        std::ranges::sort(shown);
        return shown;
    };
    const auto isEachOnce = [](std::vector<int> shown) { return std::ranges::adjacent_find(shown) == shown.end(); };
    EXPECT_EQ(Post("/api/player/signin", "{}", SampleWorld)["player"]["name"].String(), "Producer 2");
    EXPECT_EQ(std::ranges::count(names(), "Producer 2"), 1);
    EXPECT_EQ(std::ranges::count(names(), "Producer"), 1) << testing::PrintToString(names());
    EXPECT_TRUE(isEachOnce(ids())) << testing::PrintToString(ids());
    Use(first);
    EXPECT_TRUE(isEachOnce(ids())) << testing::PrintToString(ids());
    Use(second);
    EXPECT_THAT(seen(),
                testing::ElementsAre("Lv 3 exp 3080 points 1800", "Lv 3 exp 3080 points 1800", "Lv 3 points 1800"));

    // The next day the guild is 20 experience short of its fourth level.
    Use(first);
    server.EditDocument("shared/guild/info", [](JsonValue& info) { info["exp"] = 5980; });
    Later(24 * 60);
    Use(first);
    EXPECT_EQ(news(), "bonus;rise;");
    Use(second);
    EXPECT_EQ(news(), "bonus;rise;") << "her own bonus, and the rise told her once";
    EXPECT_EQ(news(), "");
    EXPECT_EQ(offerings(), "10 10 open") << "the day's ten";
    const std::vector<std::string> secondSees = seen();
    // Both bonuses (120 and 60 each), and what the raid's places of the sample's day and week give the guild as they
    // end untold: her place and the guild's of the day (200 and 100 each) and of the week (500 and 250, 1,000 and 500).
    EXPECT_THAT(secondSees,
                testing::ElementsAre("Lv 4 exp 8120 points 2870", "Lv 4 exp 8120 points 2870", "Lv 4 points 2870"))
        << "both bonuses and the raid's untold places";
    Use(first);
    EXPECT_EQ(news(), "") << "the rise was told her once";
    EXPECT_EQ(seen(), secondSees);

    // A save of a build that left her the sample's name, in her record and in the list of her worlds, gives her the
    // name of her device's number.
    const auto listedName = [&] {
        const JsonValue worlds = Post("/api/player/unsigned/world_list", "{}", SampleWorld);
        const JsonValue* row = worlds["player_world_list"].FindItem("world_id", JsonValue(SampleWorld));
        return row ? (*row)["player_name"].ToJson() : std::string("no row");
    };
    Use(second);
    EXPECT_EQ(listedName(), R"("Producer 2")");
    server.EditEveryCharactersDocument("shared/player", [](JsonValue& player) {
        if (player["player_id"] == "sample-player-2")
            player["name"] = "Producer";
    });
    server.EditEveryCharactersDocument("/api/player/unsigned/world_list", [](JsonValue& worlds) {
        for (JsonValue& row : worlds["player_world_list"].Items())
            row["player_name"] = "Producer";
    });
    server.Restart();
    Use(first);
    EXPECT_EQ(seen(), secondSees);
    EXPECT_EQ(std::ranges::count(names(), "Producer 2"), 1) << testing::PrintToString(names());
    Use(second);
    EXPECT_EQ(news(), "");
    EXPECT_EQ(seen(), secondSees);
    EXPECT_EQ(Post("/api/player/signin", "{}", SampleWorld)["player"]["name"].String(), "Producer 2");
    EXPECT_EQ(listedName(), R"("Producer 2")");
    Use(first);
    EXPECT_EQ(listedName(), R"("Producer")");
}

// The guild's rewards of a final place of the raid go to the guild once, whichever member is told of it or turns the
// guild's day first: one told of Wednesday's places on Thursday, another who was never told turning Friday's day.
TEST_F(StandInSocial, TheGuildsRaidPlaceRewardsAreGivenOnceAcrossItsMembers)
{
    constexpr int SampleWorld = 1;
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto exp = [&] {
        return Post("/api/guild/detail", R"({"guild_id": 1})", SampleWorld)["guild"]["exp"].Long();
    };
    const auto told = [&] {
        Post("/api/guild_raid/status", "{}", SampleWorld);
        return Post("/api/guild_raid/ranking/result", "{}", SampleWorld)["daily"]["guild_ranking_result"];
    };
    SignIn();
    const Device first = ThisDevice();
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();

    // Thursday: the first is told Wednesday's places, and the guild gains its place's rewards.
    server.SetGameTime({2030, 6, 5, 12, 0, 0, zone});
    Use(first);
    const JsonValue wednesday = told();
    ASSERT_GT(wednesday["ranking"].Int(), 0);
    // The second comes in that day too, and leaves the raid's screen unopened.
    Use(second);
    const int64_t afterWednesday = exp();
    ASSERT_TRUE(Post("/api/guild_raid/status", "{}", SampleWorld)["info"]["is_show_ranking_reward_dialog"].Bool());

    // Friday: the second, never told Wednesday's, turns the guild's day as she signs in, which gives the guild her
    // day's bonus (120 experience) and nothing of Wednesday's place. She is told Thursday's places, whose group 2 gives
    // the guild 200 experience, and the first, told them next, gives the guild nothing more.
    server.SetGameTime({2030, 6, 6, 12, 0, 0, zone});
    Use(second);
    const int64_t beforeThursday = exp();
    EXPECT_EQ(beforeThursday - afterWednesday, 120) << "Wednesday's place gave the guild its rewards as it was told";
    const JsonValue thursday = told();
    ASSERT_EQ(thursday["guild_reward_group_id"].Int(), 2) << thursday.ToJson();
    EXPECT_EQ(exp() - beforeThursday, 200);
    Use(first);
    const int64_t toldOnce = exp();
    EXPECT_EQ(told(), thursday);
    EXPECT_EQ(exp(), toldOnce) << "Thursday's place is the guild's once, whoever is told of it";
}

// A member's own places of a day and of a week that ended while she stayed away are hers still when another member's
// requests turn the guild's day past them: each reaches her present box once, under its own date, and gives the guild
// the rewards of her place's group once.
TEST_F(StandInSocial, HerPlacesOutliveTheGuildsDaysThatAnotherMemberTurnsWhileSheStaysAway)
{
    constexpr int SampleWorld = 1;
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day) { server.SetGameTime({2030, 6, day, 12, 0, 0, zone}); };
    const auto exp = [&] {
        return Post("/api/guild/detail", R"({"guild_id": 1})", SampleWorld)["guild"]["exp"].Long();
    };
    const auto told = [&] {
        Post("/api/guild_raid/status", "{}", SampleWorld);
        Post("/api/guild_raid/ranking/result", "{}", SampleWorld);
    };
    const auto placesGiven = [&] { return PresentsSaying("Guild raid: ", SampleWorld); };
    // What the place that a present names gives the guild: the daily and weekly tables' groups of a player's place.
    const auto guildExpOf = [](const std::string& message) {
        const int place = std::stoi(message.substr(message.rfind("No. ") + 4));
        const int band = place == 1 ? 1 : place <= 10 ? 2 : 3;
        return int64_t(4 - band) * (message.find("in the week") != std::string::npos ? 500 : 100);
    };
    SignIn();
    const Device first = ThisDevice();
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();

    const struct {
        int placedOn;
        std::vector<int> secondComesOn;
        int firstReturnsOn;
        std::vector<std::string> dated;
    } cases[] = {
        // Wednesday, then Thursday and Friday for the other; she comes back on Friday.
        {5, {6, 7}, 7, {"on 2030-06-05"}},
        // Sunday, the week's last day; the other turns the week on Monday and again a week later, and comes in again
        // the next day before her.
        {9, {10, 17, 18}, 18, {"on 2030-06-09", "in the week from 2030-06-03"}},
    };
    for (const auto& [placedOn, secondComesOn, firstReturnsOn, dated] : cases) {
        SCOPED_TRACE(fmt::format("placed on {} June, back on {}", placedOn, firstReturnsOn));
        at(placedOn);
        Use(first);
        told();
        ASSERT_FALSE(
            Post("/api/guild_raid/battle", R"({"consume_type": 1, "round": 1})", SampleWorld).Find("error_code"));
        const size_t before = placesGiven().size();
        for (const int day : secondComesOn) {
            at(day);
            Use(second);
        }
        at(firstReturnsOn);
        const int64_t expBefore = exp();
        Use(first);
        const int64_t risen = exp() - expBefore;
        told();
        std::vector<std::string> given = placesGiven();
        given.resize(given.size() - before);
        int64_t due = 120; // her day's login bonus
        for (const std::string& when : dated) {
            const auto own = std::ranges::find_if(given, [&](const std::string& present) {
                return present.starts_with(fmt::format("Guild raid: your place {}, No. ", when));
            });
            ASSERT_NE(own, given.end()) << when << "\n" << testing::PrintToString(given);
            EXPECT_EQ(std::ranges::count_if(given,
                                            [&](const std::string& present) {
                                                return present.find(when) != std::string::npos &&
                                                       present.starts_with("Guild raid: your place");
                                            }),
                      2)
                << "coins and medals, once";
            due += guildExpOf(*own);
        }
        EXPECT_EQ(risen, due) << "her places' groups give the guild their rewards once";
        const int64_t settled = exp();
        told();
        Use(first);
        EXPECT_EQ(placesGiven().size(), before + given.size()) << "given once";
        EXPECT_EQ(exp(), settled);
    }
}

// Two devices are two players to each other's friend search: each signs in with a friend id of her own, and the
// other's finds her, after a restart too, also when a build that gave a later device the sample's ids kept her. Her row
// in their guild's list tells the last log-in that the search tells.
TEST_F(StandInSocial, TwoDevicesFindEachOtherByTheirFriendIdsAndReadOneLastLogIn)
{
    constexpr int SampleWorld = 1;
    const auto ownIds = [&] {
        const JsonValue signIn = Post("/api/player/signin", "{}", SampleWorld);
        return std::pair{signIn["player_friend_id"].Long(), signIn["player_short_id"].Long()};
    };
    const auto found = [&](int64_t friendId) {
        const JsonValue answer =
            Post("/api/friend/search", fmt::format(R"({{"target_friend_id": {}}})", friendId), SampleWorld);
        if (!answer["friend"]["player_id"].IsString())
            return answer.ToJson();
        return fmt::format("{} {}", answer["friend"]["player_id"].String(), answer["friend"]["name"].String());
    };
    SignIn();
    const Device first = ThisDevice();
    const auto [firstFriendId, firstShortId] = ownIds();
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    const auto [secondFriendId, secondShortId] = ownIds();
    ASSERT_NE(secondFriendId, firstFriendId);
    EXPECT_NE(secondShortId, firstShortId);

    for (const bool isKeptByAnEarlierBuild : {false, true}) {
        SCOPED_TRACE(isKeptByAnEarlierBuild ? "kept with the sample's ids" : "as they signed up");
        Use(second);
        EXPECT_EQ(ownIds().first, secondFriendId);
        EXPECT_EQ(found(firstFriendId), "sample-player Producer");
        Use(first);
        EXPECT_EQ(ownIds().first, firstFriendId);
        EXPECT_EQ(found(secondFriendId), "sample-player-2 Producer 2");
        server.EditEveryCharactersDocument("/api/player/signin", [&](JsonValue& signIn) {
            if (signIn["player_friend_id"] != JsonValue(secondFriendId))
                return;
            signIn["player_friend_id"] = firstFriendId;
            signIn["player_short_id"] = firstShortId;
        });
        server.Restart();
    }

    const auto loggedIn = [&](const JsonValue& row) { return DateTimeOffset::Parse(row["last_loggedin_at"].String()); };
    Use(second);
    Later(4);
    Post("/api/player/signin", "{}", SampleWorld);
    const DateTimeOffset latest = server.GameTime();
    Use(first);
    const JsonValue searched =
        Post("/api/friend/search", fmt::format(R"({{"target_friend_id": {}}})", secondFriendId), SampleWorld)["friend"];
    EXPECT_LT(std::abs((loggedIn(searched) - latest).TotalMinutes()), 1.0) << searched.ToJson();
    const JsonValue members = Post("/api/guild/members", "{}", SampleWorld)["guild_members"];
    const JsonValue* row = members.FindItem("player_id", JsonValue("sample-player-2"));
    ASSERT_NE(row, nullptr) << members.ToJson();
    EXPECT_EQ((loggedIn(*row) - loggedIn(searched)).TotalMinutes(), 0.0) << "the guild's list and the search";

    // A restart an hour later counts her again, and logs her in no later.
    Later(60);
    server.Restart();
    Use(first);
    const JsonValue again =
        Post("/api/friend/search", fmt::format(R"({{"target_friend_id": {}}})", secondFriendId), SampleWorld)["friend"];
    EXPECT_EQ((loggedIn(again) - loggedIn(searched)).TotalMinutes(), 0.0) << again.ToJson();
}

// The sign-in's blocked players, which the chat hides, are her block list as she left it: whom she blocks is among
// them after a restart, and whom she unblocks no longer.
TEST_F(StandInSocial, TheBlockedPlayersThatTheSignInTellsAreHerBlockList)
{
    // The pairs of ids of the block list in that answer.
    const auto blocked = [&](std::string_view path, std::string body) {
        std::vector<std::string> ids;
        const JsonValue answer = Ask(path, std::move(body));
        for (const JsonValue& entry : answer["block_list"].Items())
            ids.push_back(fmt::format("{}@{}", entry["player_id"].String(), entry["world_id"].Int()));
        return ids;
    };
    const auto told = [&] { return blocked("/api/player/initialize", "{}"); };
    AskAbout("/api/friend/block", "player-tomo");
    server.Restart();
    RefreshSession();
    EXPECT_THAT(told(), testing::ElementsAre(fmt::format("player-tomo@{}", NewWorld)));
    EXPECT_EQ(told(), blocked("/api/friend/block_list", R"({"offset": 0})"));
    AskAbout("/api/friend/unblock", "player-tomo");
    EXPECT_THAT(told(), testing::IsEmpty());
}

// A leader's list of members holds the server's players who joined her guild, and a role that she gives one of them is
// that player's own: her guild's page and list tell it as she plays, and she may do what it lets her do. Handing the
// guild over makes her its leader and the giver a plain member, each in her own state.
TEST_F(StandInSocial, ARoleThatALeaderGivesIsTheMembersOwn)
{
    constexpr int SampleWorld = 1;
    // The sample player's world group's other world.
    constexpr int Founder = 2;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", Founder);
    const auto roles = [&](int worldId) {
        std::vector<std::string> shown;
        const JsonValue list = Post("/api/guild/members", "{}", worldId);
        for (const JsonValue& member : list["guild_members"].Items())
            shown.push_back(fmt::format("{} {}", member["name"].String(), member["role"].Int()));
        return shown;
    };
    const auto ownRole = [&](int worldId) { return Post("/api/guild/info", "{}", worldId)["role"]["role"].Int(); };
    server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
    const int guildId =
        Post("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})", Founder)["guild"]["guild_id"].Int();
    Post("/api/guild/join_request/settings/change",
         R"({"is_request_required": false, "min_deck_total_battle_point": 0})", Founder);
    EXPECT_THAT(roles(Founder), testing::ElementsAre("Hanako 1"));
    Post("/api/guild/leave", "{}", SampleWorld);
    ASSERT_TRUE(
        Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", guildId), SampleWorld)["is_join_guild"].Bool());
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"];
    EXPECT_THAT(roles(Founder), testing::UnorderedElementsAre("Hanako 1", "Producer 3"));
    for (const int worldId : {Founder, SampleWorld})
        EXPECT_EQ(Post("/api/guild/info", "{}", worldId)["guild"]["current_member_number"], 2)
            << "her guild's page counts whom its list shows, world " << worldId;

    EXPECT_EQ(ChangeRole(Founder, producer, 2)["target_role"], 2);
    EXPECT_EQ(ownRole(SampleWorld), 2) << "her own state";
    EXPECT_THAT(roles(SampleWorld), testing::UnorderedElementsAre("Hanako 1", "Producer 2"));
    EXPECT_THAT(roles(Founder), testing::UnorderedElementsAre("Hanako 1", "Producer 2"));
    EXPECT_EQ(ChangeRole(SampleWorld, producer, 1)["error_code"], "Orvel.Guild.NotAdminError") << "a sub-leader's";

    EXPECT_EQ(ChangeRole(Founder, producer, 1)["self_role"], 3);
    EXPECT_EQ(ownRole(SampleWorld), 1);
    EXPECT_EQ(ownRole(Founder), 3);
    EXPECT_THAT(roles(SampleWorld), testing::UnorderedElementsAre("Hanako 3", "Producer 1"));
    EXPECT_THAT(roles(Founder), testing::UnorderedElementsAre("Hanako 3", "Producer 1"));
    const std::string rule = R"({"is_request_required": true, "min_deck_total_battle_point": 0})";
    EXPECT_FALSE(Post("/api/guild/join_request/settings/change", rule, SampleWorld).Find("error_code"))
        << "the leader's to do now";
    EXPECT_EQ(Post("/api/guild/join_request/settings/change", rule, Founder)["error_code"],
              "Orvel.Guild.NotAdminError");

    server.Restart();
    RefreshSession();
    EXPECT_EQ(ownRole(SampleWorld), 1) << "kept";
    EXPECT_EQ(ownRole(Founder), 3);
}

// A guild ranks by the deck power of everybody on its list of members: another account who joins her guild counts
// with her deck's power, in the row that each of them sees, and the row is the sum of the list that each is shown;
// the ranking's heading counts her among its members as the guild's page does, after a restart too.
TEST_F(StandInSocial, AGuildsRankingPowerCountsEveryMemberOnItsList)
{
    constexpr int SampleWorld = 1;
    constexpr int Joiner = 2;
    constexpr int SampleGuild = 1;
    const auto ranking = [&](int worldId) {
        return Post("/api/worldgroup_ranking/guild_ranking", R"({"character_id": 0, "ranking_type": 1})", worldId);
    };
    const auto ranked = [&](int worldId) {
        const JsonValue answer = ranking(worldId);
        const JsonValue* row = answer["ranking_list"].FindItem("guild_id", JsonValue(SampleGuild));
        return row ? (*row)["total_battle_point"].Long() : -1;
    };
    const auto listed = [&](int worldId) {
        std::map<std::string, int64_t> powers;
        const JsonValue list = Post("/api/guild/members", "{}", worldId);
        for (const JsonValue& member : list["guild_members"].Items())
            powers[member["name"].String()] = member["deck_total_battle_point"].Long();
        return powers;
    };
    const auto sum = [](const std::map<std::string, int64_t>& powers) {
        int64_t total = 0;
        for (const auto& [name, power] : powers)
            total += power;
        return total;
    };
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", Joiner);
    ReachTheRankThatJoinsGuilds();
    Post("/api/guild/join_request/settings/change",
         R"({"is_request_required": false, "min_deck_total_battle_point": 0})", SampleWorld);
    const int64_t before = ranked(SampleWorld);
    ASSERT_EQ(before, sum(listed(SampleWorld)));
    ASSERT_TRUE(Post("/api/guild/join", R"({"guild_id": 1})", Joiner)["is_join_guild"].Bool());
    const int64_t hers = listed(Joiner).at("Hanako");
    ASSERT_GT(hers, 0);

    for (const bool isRestarted : {false, true}) {
        if (isRestarted) {
            server.Restart();
            RefreshSession();
        }
        for (const int worldId : {SampleWorld, Joiner}) {
            const std::map<std::string, int64_t> powers = listed(worldId);
            EXPECT_EQ(powers.at("Hanako"), hers) << "world " << worldId;
            EXPECT_EQ(ranked(worldId), sum(powers)) << "world " << worldId << ", restarted " << isRestarted;
            EXPECT_EQ(ranked(worldId), before + hers) << "world " << worldId << ", restarted " << isRestarted;
            EXPECT_EQ(ranking(worldId)["guild"]["current_member_number"].Int(), static_cast<int>(powers.size()))
                << "the ranking's heading counts whom the list shows, world " << worldId;
            EXPECT_EQ(Post("/api/guild/info", "{}", worldId)["guild"]["current_member_number"].Int(),
                      static_cast<int>(powers.size()))
                << "and so does her guild's page, world " << worldId;
        }
    }
}

// Members give each other the day's gift: each lists the other among those to send to, what one sends waits in the
// other's gifts with the sender's name, after a restart too, and receiving it gives the day's gift. A member takes one
// gift from her a day, and another on the next game day.
TEST_F(StandInSocial, AGiftThatOneMemberSendsWaitsForTheOtherToReceive)
{
    constexpr int SampleWorld = 1;
    constexpr int Founder = 2;
    const auto targets = [&](int worldId) { return GiftTargetNames(worldId); };
    const auto waiting = [&](int worldId) {
        std::vector<std::string> gifts;
        const JsonValue list = Post("/api/guild/gift/receive/list", R"({"offset": 0})", worldId);
        for (const JsonValue& gift : list["receive_gifts"].Items())
            gifts.push_back(
                fmt::format("{} {} {}", gift["receive_gift_id"].Int(), gift["name"].String(), gift["gift_id"].Int()));
        return gifts;
    };
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", Founder);
    server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
    const int guildId =
        Post("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})", Founder)["guild"]["guild_id"].Int();
    Post("/api/guild/join_request/settings/change",
         R"({"is_request_required": false, "min_deck_total_battle_point": 0})", Founder);
    Post("/api/guild/leave", "{}", SampleWorld);
    ASSERT_TRUE(
        Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", guildId), SampleWorld)["is_join_guild"].Bool());
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"];
    const std::string toProducer =
        JsonValue(JsonValue::Object{{"target_guild_members",
                                     JsonValue::Array{JsonValue::Object{{"player_id", producer["player_id"]},
                                                                        {"world_id", producer["world_id"]}}}}})
            .ToJson();

    EXPECT_THAT(targets(Founder), testing::ElementsAre("Producer"));
    EXPECT_THAT(targets(SampleWorld), testing::ElementsAre("Hanako"));
    EXPECT_THAT(waiting(SampleWorld), testing::IsEmpty());
    EXPECT_EQ(Post("/api/guild/gift/send", toProducer, Founder)["sent_members"].Items().size(), 1u);
    EXPECT_THAT(targets(Founder), testing::IsEmpty()) << "one gift a day to each";
    EXPECT_EQ(Post("/api/guild/gift/send", toProducer, Founder)["error_code"], "Orvel.Guild.SendGiftNotFoundError");
    EXPECT_TRUE(Post("/api/guild/info", "{}", SampleWorld)["has_gift"].Bool());

    server.Restart();
    RefreshSession();
    // The day's gift while no campaign's runs: the first of the master data.
    EXPECT_THAT(waiting(SampleWorld), testing::ElementsAre("1 Hanako 1"));
    const JsonValue received = Post("/api/guild/gift/receive", R"({"target_receive_gift_ids": [1]})", SampleWorld);
    EXPECT_EQ(received["received_guild_gifts"],
              JsonValue(JsonValue::Array{JsonValue::Object{{"guild_gift_id", 1}, {"count", 1}}}));
    EXPECT_EQ(received["receive_gifts_count"].Int(), 0);
    EXPECT_THAT(targets(Founder), testing::IsEmpty()) << "kept";

    Later(24 * 60);
    EXPECT_THAT(targets(Founder), testing::ElementsAre("Producer")) << "the next game day";
    EXPECT_EQ(Post("/api/guild/gift/send", toProducer, Founder)["sent_members"].Items().size(), 1u);
    EXPECT_THAT(waiting(SampleWorld), testing::ElementsAre("1 Hanako 1"));
}

// One whom her guild's leader sent away sends and receives none of its gifts, though her screen still lists them: the
// gifts that waited for her stay with it, and what she sends is refused by the named error.
TEST_F(StandInSocial, OneSentAwayHasNoneOfTheGuildsGifts)
{
    constexpr int SampleWorld = 1;
    constexpr int Founder = 2;
    SamplePlayerJoinsAGuildFoundedIn(Founder);
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"];
    const JsonValue hanako = Post("/api/player/signin", "{}", Founder)["player"];
    const JsonValue sendingAway =
        JsonValue::Object{{"target_player_id", producer["player_id"]}, {"target_world_id", producer["world_id"]}};
    const auto sendTo = [&](const JsonValue& player, int from) {
        return Post("/api/guild/gift/send", GiftTo(player), from);
    };
    ASSERT_FALSE(sendTo(producer, Founder).Find("error_code"));
    ASSERT_EQ(Post("/api/guild/gift/receive/list", R"({"offset": 0})", SampleWorld)["receive_gifts_count"].Int(), 1);

    ASSERT_FALSE(Post("/api/guild/purge", sendingAway.ToJson(), Founder).Find("error_code"));
    EXPECT_THAT(Post("/api/guild/gift/send/list", "{}", SampleWorld)["target_members"].Items(), testing::IsEmpty());
    EXPECT_EQ(sendTo(hanako, SampleWorld)["error_code"], "Orvel.Guild.GuildNotFoundError");
    EXPECT_EQ(Post("/api/guild/gift/receive/list", R"({"offset": 0})", SampleWorld)["receive_gifts_count"].Int(), 0);
    EXPECT_EQ(Post("/api/guild/gift/receive", R"({"target_receive_gift_ids": [1]})", SampleWorld)["error_code"],
              "Orvel.Guild.ReceiveGiftNotFoundError");
    EXPECT_EQ(Post("/api/guild/info", "{}", SampleWorld)["error_code"], "Orvel.Guild.GuildNotFoundError");
    EXPECT_THAT(Post("/api/guild/gift/receive/list", R"({"offset": 0})", Founder)["receive_gifts"].Items(),
                testing::IsEmpty())
        << "nothing of hers reached the guild";
}

// A guild's founder who handed it over to another device's player and was then sent away by her is out of it from her
// next request on, across a restart too: her own state no longer puts her back on its list.
TEST_F(StandInSocial, AFounderSentAwayByTheLeaderSheNamedIsOutOfTheGuild)
{
    constexpr int SampleWorld = 1;
    const auto names = [&] {
        std::vector<std::string> shown;
        const JsonValue list = Post("/api/guild/members", "{}", SampleWorld);
        for (const JsonValue& member : list["guild_members"].Items())
            shown.push_back(fmt::format("{} {}", member["name"].String(), member["role"].Int()));
        std::ranges::sort(shown);
        return shown;
    };
    const GuildOfTwoDevices guild = FoundAGuildWhoseDeputyIsALaterDevice();
    const Device& first = guild.founder;
    const Device& second = guild.deputy;
    const JsonValue& producer = guild.founderId;
    const JsonValue& producer2 = guild.deputyId;
    ASSERT_EQ(ChangeRole(SampleWorld, producer2, 1)["self_role"], 3);
    EXPECT_THAT(names(), testing::ElementsAre("Producer 2 1", "Producer 3"));

    server.Restart();
    Use(second);
    EXPECT_THAT(names(), testing::ElementsAre("Producer 2 1", "Producer 3"));
    ASSERT_FALSE(
        Post("/api/guild/purge",
             JsonValue(JsonValue::Object{{"target_player_id", producer}, {"target_world_id", SampleWorld}}).ToJson(),
             SampleWorld)
            .Find("error_code"));
    EXPECT_THAT(names(), testing::ElementsAre("Producer 2 1"));

    server.Restart();
    Use(first);
    EXPECT_EQ(Post("/api/guild/info", "{}", SampleWorld)["error_code"], "Orvel.Guild.GuildNotFoundError");
    Use(second);
    EXPECT_THAT(names(), testing::ElementsAre("Producer 2 1")) << "she did not come back with her requests";
    EXPECT_EQ(Post("/api/guild/info", "{}", SampleWorld)["guild"]["current_member_number"].Int(), 1);
    server.Restart();
    Use(first);
    EXPECT_EQ(Post("/api/guild/info", "{}", SampleWorld)["error_code"], "Orvel.Guild.GuildNotFoundError");
    Use(second);
    EXPECT_THAT(names(), testing::ElementsAre("Producer 2 1"));
}

// Every member reads the requests to join as its leader's list holds them, and its count on the guild's page: a
// deputy of another account sees the producers who asked her leader's guild, and answering them is still the leader's.
TEST_F(StandInSocial, ADeputyReadsTheRequestsThatHerLeaderHolds)
{
    constexpr int SampleWorld = 1;
    const auto names = [&] {
        std::vector<std::string> shown;
        const JsonValue list = Post("/api/guild/join_request/list", "{}", SampleWorld);
        for (const JsonValue& request : list["join_requests"].Items())
            shown.push_back(request["name"].String());
        EXPECT_EQ(Post("/api/guild/info", "{}", SampleWorld)["join_request_count"].Int(),
                  static_cast<int>(shown.size()))
            << "the page counts the list";
        return shown;
    };
    const GuildOfTwoDevices guild = FoundAGuildWhoseDeputyIsALaterDevice();
    const Device& first = guild.founder;
    const Device& second = guild.deputy;
    ASSERT_THAT(names(), testing::IsEmpty());
    Later(6);
    const std::vector<std::string> leaderSees = names();
    ASSERT_THAT(leaderSees, testing::ElementsAre("Juri"));

    Use(second);
    EXPECT_EQ(Post("/api/guild/info", "{}", SampleWorld)["role"]["role"].Int(), 2);
    EXPECT_EQ(names(), leaderSees) << "the deputy reads her leader's list";
    const int juri =
        Post("/api/guild/join_request/list", "{}", SampleWorld)["join_requests"].At(0)["join_request_id"].Int();
    EXPECT_EQ(Post("/api/guild/join_request/accept", fmt::format(R"({{"join_request_id": {}}})", juri),
                   SampleWorld)["error_code"],
              "Orvel.Guild.NotAdminError");
    Later(10);
    EXPECT_THAT(names(), testing::ElementsAre("Juri", "Mao")) << "drawn as the leader's list draws them";
    Use(first);
    EXPECT_THAT(names(), testing::ElementsAre("Juri", "Mao"));
}

// Her guild's page lights her gifts as the home does, while a gift waits for her: once she has received every one, it
// is dark on both, and lit on both when a member of the guild she joins next sends her one.
TEST_F(StandInSocial, TheGuildsPageLightsTheGiftsAsTheHomeDoes)
{
    constexpr int SampleWorld = 1;
    constexpr int Founder = 2;
    const auto lit = [&] {
        const bool onThePage = Post("/api/guild/info", "{}", SampleWorld)["has_gift"].Bool();
        EXPECT_EQ(Post("/api/home/index", "{}", SampleWorld)["has_gift"].Bool(), onThePage)
            << "the home tells the same";
        return onThePage;
    };
    lit();
    for (int page = 0; page < 5; ++page) {
        JsonValue::Array ids;
        const JsonValue waiting = Post("/api/guild/gift/receive/list", R"({"offset": 0})", SampleWorld);
        for (const JsonValue& gift : waiting["receive_gifts"].Items())
            ids.push_back(gift["receive_gift_id"]);
        if (ids.empty())
            break;
        Post("/api/guild/gift/receive", JsonValue(JsonValue::Object{{"target_receive_gift_ids", ids}}).ToJson(),
             SampleWorld);
    }
    ASSERT_EQ(Post("/api/guild/gift/receive/list", R"({"offset": 0})", SampleWorld)["receive_gifts_count"].Int(), 0);
    EXPECT_FALSE(lit()) << "nothing waits";

    SamplePlayerJoinsAGuildFoundedIn(Founder);
    EXPECT_FALSE(lit());
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"];
    ASSERT_FALSE(Post("/api/guild/gift/send", GiftTo(producer), Founder).Find("error_code"));
    EXPECT_TRUE(lit()) << "Hanako's gift waits";
}

// A request for fragments that one member of the sample's guild posts stands in the other's list beside the sample
// members' ones; what the other gives goes to her fragments and her list of givers at once, no more than the limit for
// one giver, and is so after a restart. What either gives to a sample member's request counts on both lists, and each
// may borrow the other's cards for her boards.
TEST_F(StandInSocial, AMembersRequestForFragmentsTakesWhatAnotherAccountGives)
{
    constexpr int SampleWorld = 1;
    constexpr int AoisCard = 1;
    const auto fragments = [&] {
        const JsonValue cards = Post("/api/guild/info", "{}", SampleWorld)["group_links"]["player_group_links_cards"];
        for (const JsonValue& card : cards.Items())
            if (card["group_links_card_id"].Int() == AoisCard)
                return card["fragment_quantity"].Int();
        return -1;
    };
    const auto othersRequests = [&] {
        std::vector<std::string> shown;
        const JsonValue list = Post("/api/group_links/guild_member_request_list", "{}", SampleWorld);
        for (const JsonValue& request : list["requests"].Items())
            if (request["player"]["name"].String().starts_with("Producer"))
                shown.push_back(fmt::format("{} card {} {}/{} given {}", request["player"]["name"].String(),
                                            request["group_links_card_id"].Int(), request["numer"].Int(),
                                            request["denom"].Int(), request["player_donated_count"].Int()));
        return shown;
    };
    const auto received = [&] {
        const JsonValue info = Post("/api/group_links/request_received_info", "{}", SampleWorld);
        std::string shown = fmt::format("{}/{}", info["numer"].Int(), info["denom"].Int());
        for (const JsonValue& entry : info["receive_list"].Items())
            shown += fmt::format(" {} x{}", entry["player"]["name"].String(), entry["quantity"].Int());
        return shown;
    };
    SignIn();
    const Device first = ThisDevice();
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    EXPECT_THAT(othersRequests(), testing::IsEmpty());

    Use(first);
    const int before = fragments();
    const JsonValue asked = Post("/api/group_links/request_fragment",
                                 fmt::format(R"({{"group_links_card_id": {}}})", AoisCard), SampleWorld);
    ASSERT_FALSE(asked.Find("error_code")) << asked.ToJson();
    EXPECT_EQ(received(), "0/10");

    Use(second);
    const std::vector<std::string> listed = othersRequests();
    ASSERT_THAT(listed, testing::ElementsAre("Producer card 1 0/10 given 0"));
    const JsonValue list = Post("/api/group_links/guild_member_request_list", "{}", SampleWorld);
    JsonValue request;
    for (const JsonValue& each : list["requests"].Items())
        if (each["player"]["name"] == "Producer")
            request = each;
    const auto give = [&](int quantity) {
        return Post("/api/group_links/donate_fragment",
                    fmt::format(R"({{"quantity": {}, "target_fragment_request_id": {}, "target_player_id": "{}", )"
                                R"("target_world_id": {}}})",
                                quantity, request["fragment_request_id"].Int(), request["player"]["player_id"].String(),
                                request["player"]["world_id"].Int()),
                    SampleWorld)["donate_count"]
            .Int();
    };
    const int giversBefore = fragments();
    EXPECT_EQ(give(2), 2);
    EXPECT_EQ(give(2), 1) << "three from one giver";
    EXPECT_EQ(fragments(), giversBefore - 3);
    EXPECT_THAT(othersRequests(), testing::ElementsAre("Producer card 1 3/10 given 3"));

    server.Restart();
    Use(first);
    // Her guild's page tells her client of them, once, as the boards take a card's fragments from an answer's updates.
    constexpr int FragmentType = 300;
    const auto told = [&] {
        std::vector<std::string> shown;
        const JsonValue info = Post("/api/guild/info", "{}", SampleWorld);
        if (const JsonValue* items = info["group_links"]["modifies"].Find("updated_items"); items && items->IsArray())
            for (const JsonValue& item : items->Items())
                shown.push_back(fmt::format("type {} card {}: {}", item["type"].Int(), item["id"].Int(),
                                            item["after_quantity"].Int()));
        return shown;
    };
    EXPECT_THAT(told(), testing::ElementsAre(fmt::format("type {} card {}: {}", FragmentType, AoisCard, before + 3)));
    EXPECT_THAT(told(), testing::IsEmpty());
    EXPECT_EQ(received(), "3/10 Producer 2 x3");
    EXPECT_EQ(fragments(), before + 3);
    Use(second);
    EXPECT_THAT(othersRequests(), testing::ElementsAre("Producer card 1 3/10 given 3"));

    // A request of one of the sample's members is one for both: Tomo's asks for ten of Hinata's and has four.
    const auto tomos = [&] {
        const JsonValue list = Post("/api/group_links/guild_member_request_list", "{}", SampleWorld);
        for (const JsonValue& each : list["requests"].Items())
            if (each["fragment_request_id"].Int() == 1)
                return fmt::format("{}/{} given {}", each["numer"].Int(), each["denom"].Int(),
                                   each["player_donated_count"].Int());
        return std::string();
    };
    const JsonValue toTomo = Post("/api/group_links/donate_fragment",
                                  R"({"quantity": 2, "target_fragment_request_id": 1, "target_player_id": )"
                                  R"("player-tomo", "target_world_id": 1})",
                                  SampleWorld);
    EXPECT_EQ(toTomo["donate_count"].Int(), 2);
    EXPECT_EQ(tomos(), "6/10 given 2");
    Use(first);
    EXPECT_EQ(tomos(), "6/10 given 0") << "what the other gave";

    // Each may borrow the other's cards: Producer's Aoi, which her first frame holds, among the members who have it.
    Use(second);
    std::vector<std::string> lenders;
    const JsonValue cards =
        Post("/api/group_links/guild_member_card_list",
             R"({"group_links_frame_id": 1, "lender_player_id": "", "lender_world_id": 0})", SampleWorld)["card_list"];
    for (const JsonValue& card : cards.Items())
        lenders.push_back(fmt::format("{} Lv {}", card["name"].String(), card["level"].Int()));
    EXPECT_THAT(lenders, testing::ElementsAre("Mika Lv 2", "Producer Lv 1"));
    const JsonValue borrowed =
        Post("/api/group_links/set_member_card",
             fmt::format(R"({{"group_links_frame_id": 1, "borrowing_player_id": "{}", "borrowing_world_id": {}}})",
                         request["player"]["player_id"].String(), request["player"]["world_id"].Int()),
             SampleWorld);
    EXPECT_EQ(borrowed["borrowing_card"]["player_id"], request["player"]["player_id"]) << borrowed.ToJson();
}

// A guild's list of members is one for all of its members: the request of another account to join a guild that a
// player leads waits for her answer, and whom she lets in, names a sub-leader or sends away is so on every member's
// list and page, after a restart too. One sent away is in no guild from her next request.
TEST_F(StandInSocial, AGuildsListOfMembersIsOneForAllOfThem)
{
    constexpr int SampleWorld = 1;
    constexpr int Founder = 2;
    const auto roles = [&](int worldId) {
        std::vector<std::string> shown;
        const JsonValue list = Post("/api/guild/members", "{}", worldId);
        for (const JsonValue& member : list["guild_members"].Items())
            shown.push_back(fmt::format("{} {}", member["name"].String(), member["role"].Int()));
        std::ranges::sort(shown);
        return shown;
    };
    const auto requests = [&] {
        std::map<std::string, int> shown;
        const JsonValue list = Post("/api/guild/join_request/list", "{}", Founder);
        for (const JsonValue& request : list["join_requests"].Items())
            shown[request["name"].String()] = request["join_request_id"].Int();
        return shown;
    };
    const auto ownGuild = [&] { return Post("/api/guild/info", "{}", SampleWorld); };
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", Founder);
    ReachTheRankThatJoinsGuilds();
    server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
    const int guildId =
        Post("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})", Founder)["guild"]["guild_id"].Int();
    Post("/api/guild/join_request/settings/change",
         R"({"is_request_required": true, "min_deck_total_battle_point": 0})", Founder);
    Post("/api/guild/leave", "{}", SampleWorld);
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"];
    EXPECT_FALSE(
        Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", guildId), SampleWorld)["is_join_guild"].Bool());
    Later(6);
    EXPECT_EQ(ownGuild()["error_code"], "Orvel.Guild.GuildNotFoundError") << "its leader answers herself";
    const std::map<std::string, int> asked = requests();
    ASSERT_TRUE(asked.contains("Producer") && asked.contains("Juri")) << asked.size();
    for (const char* who : {"Producer", "Juri"})
        EXPECT_FALSE(
            Post("/api/guild/join_request/accept", fmt::format(R"({{"join_request_id": {}}})", asked.at(who)), Founder)
                .Find("error_code"));
    // She is its member at once: her profile tells the leader so before she plays again.
    const JsonValue profile =
        Post("/api/player/detail",
             JsonValue(JsonValue::Object{{"player_id", producer["player_id"]}, {"world_id", SampleWorld}}).ToJson(),
             Founder);
    EXPECT_EQ(profile["target_player"]["guild"]["guild_id"].Int(), guildId) << profile.ToJson();
    EXPECT_EQ(ownGuild()["guild"]["guild_id"].Int(), guildId);
    EXPECT_THAT(roles(SampleWorld), testing::ElementsAre("Hanako 1", "Juri 3", "Producer 3"));
    EXPECT_EQ(roles(Founder), roles(SampleWorld));

    Post("/api/guild/member/role/change",
         JsonValue(JsonValue::Object{{"target_player_id", producer["player_id"]},
                                     {"target_world_id", SampleWorld},
                                     {"target_role", 2}})
             .ToJson(),
         Founder);
    EXPECT_EQ(ownGuild()["role"]["role"].Int(), 2);
    EXPECT_THAT(roles(SampleWorld), testing::ElementsAre("Hanako 1", "Juri 3", "Producer 2"));
    EXPECT_EQ(roles(Founder), roles(SampleWorld));

    EXPECT_FALSE(Post("/api/guild/purge", R"({"target_player_id": "player-juri", "target_world_id": 2})", Founder)
                     .Find("error_code"));
    server.Restart();
    RefreshSession();
    EXPECT_THAT(roles(SampleWorld), testing::ElementsAre("Hanako 1", "Producer 2"));
    EXPECT_EQ(roles(Founder), roles(SampleWorld));
    EXPECT_EQ(Post("/api/guild/info", "{}", Founder)["guild"]["current_member_number"].Int(), 2);

    EXPECT_FALSE(
        Post("/api/guild/purge",
             JsonValue(JsonValue::Object{{"target_player_id", producer["player_id"]}, {"target_world_id", SampleWorld}})
                 .ToJson(),
             Founder)
            .Find("error_code"));
    EXPECT_THAT(roles(Founder), testing::ElementsAre("Hanako 1"));
    EXPECT_EQ(ownGuild()["error_code"], "Orvel.Guild.GuildNotFoundError") << "sent away";
    EXPECT_EQ(Post("/api/guild/info", "{}", Founder)["guild"]["current_member_number"].Int(), 1);
}

// The leader of a guild that she founded leaves it only as its last member, and it is disbanded then: while another
// is in it she is refused with the named error and stays; once alone, she leaves, and nobody finds, asks, joins or
// ranks it any more, nor after a restart on a state that an older build kept of it, and its name is hers to found
// again, under another id.
TEST_F(StandInSocial, AFoundedGuildIsDisbandedWhenItsLastMemberLeavesIt)
{
    constexpr int SampleWorld = 1;
    constexpr int Founder = 2;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", Founder);
    ReachTheRankThatJoinsGuilds();
    server.EditEveryCharactersDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 600; });
    const int guildId =
        Post("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})", Founder)["guild"]["guild_id"].Int();
    ASSERT_GE(guildId, StandIn::FirstFoundedGuildId);
    const std::string byId = fmt::format(R"({{"guild_id": {}}})", guildId);
    Post("/api/guild/leave", "{}", SampleWorld);
    ASSERT_TRUE(Post("/api/guild/join", byId, SampleWorld)["is_join_guild"].Bool());
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"];

    EXPECT_EQ(Post("/api/guild/leave", "{}", Founder)["error_code"], "Orvel.Guild.NotEmptyGuildError");
    EXPECT_EQ(Post("/api/guild/info", "{}", Founder)["guild"]["guild_id"].Int(), guildId) << "she stays its leader";
    ASSERT_FALSE(
        Post("/api/guild/purge",
             JsonValue(JsonValue::Object{{"target_player_id", producer["player_id"]}, {"target_world_id", SampleWorld}})
                 .ToJson(),
             Founder)
            .Find("error_code"));
    // As an older build kept it: the guild as its leader left it, though nobody is in it any more.
    JsonValue kept;
    server.EditShared([&](JsonValue& shared) { kept = shared["guilds"]["founded"][std::to_string(guildId)]; });
    ASSERT_TRUE(kept["guild_info"].IsObject());
    ASSERT_FALSE(Post("/api/guild/leave", "{}", Founder).Find("error_code")) << "alone in it";

    for (const bool isKeptAsBefore : {false, true}) {
        if (isKeptAsBefore) {
            server.EditShared([&](JsonValue& shared) { shared["guilds"]["founded"][std::to_string(guildId)] = kept; });
            server.Restart();
            RefreshSession();
        }
        const bool isRestarted = isKeptAsBefore;
        EXPECT_EQ(Post("/api/guild/detail", byId, SampleWorld)["error_code"], "Orvel.Guild.GuildNotFoundError")
            << isRestarted;
        EXPECT_EQ(Post("/api/guild/join", byId, SampleWorld)["error_code"], "Orvel.Guild.GuildNotFoundError")
            << isRestarted;
        EXPECT_EQ(Post("/api/guild/info", "{}", SampleWorld)["error_code"], "Orvel.Guild.GuildNotFoundError")
            << "in no guild: " << isRestarted;
        const JsonValue ranking =
            Post("/api/worldgroup_ranking/guild_ranking", R"({"ranking_type": 1, "character_id": 0})", SampleWorld);
        ASSERT_FALSE(ranking.Find("error_code")) << ranking.ToJson();
        EXPECT_FALSE(ranking["ranking_list"].FindItem("guild_id", JsonValue(guildId))) << "not ranked: " << isRestarted;
    }
    const JsonValue again = Post("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})", Founder);
    ASSERT_FALSE(again.Find("error_code")) << again.ToJson();
    EXPECT_GT(again["guild"]["guild_id"].Int(), guildId);
}

// The sample's guild is one guild for every character of its world group, as a guild that a player founded is: another
// character finds it by its id with the members, count and figures that its own members see, asks to join it and is
// let in by its leader, the sample's player; from then all of them read one list, one count and one guild's experience
// and points, after a restart too. A character of the other group is refused. Once its player has handed it over and
// left, its leaders answer a request by themselves, as the directory's guilds do.
TEST_F(StandInSocial, TheSamplesGuildIsOneForEveryCharacterOfItsWorldGroup)
{
    constexpr int SampleWorld = 1;
    constexpr int Borealis = 2;
    constexpr int StarlightCircle = 1;
    const auto names = [](const JsonValue& rows) {
        std::vector<std::string> shown;
        for (const JsonValue& member : rows.Items())
            shown.push_back(fmt::format("{} {}", member["name"].String(), member["role"].Int()));
        std::ranges::sort(shown);
        return shown;
    };
    const auto roles = [&](int worldId) { return names(Post("/api/guild/members", "{}", worldId)["guild_members"]); };
    const auto detail = [&](int worldId) {
        return Post("/api/guild/detail", fmt::format(R"({{"guild_id": {}}})", StarlightCircle), worldId);
    };
    const auto figures = [](const JsonValue& guild) {
        return fmt::format("{} members, level {}, exp {}, points {}", guild["current_member_number"].Int(),
                           guild["level"].Int(), guild["exp"].Int(), guild["guild_point"].Int());
    };
    const auto page = [&](int worldId) { return Post("/api/guild/info", "{}", worldId); };
    const auto join = [&](int worldId) {
        return Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", StarlightCircle), worldId);
    };
    Post("/api/player/signup", R"({"name": "Sora", "main_unit_id": 105})", Borealis);
    ReachTheRankThatJoinsGuilds();
    const JsonValue seen = detail(Borealis);
    ASSERT_EQ(seen["guild"]["name"], "Starlight Circle") << seen.ToJson();
    EXPECT_TRUE(seen["join_settings"]["is_request_required"].Bool());
    EXPECT_EQ(names(seen["guild_members"]), roles(SampleWorld));
    EXPECT_EQ(figures(seen["guild"]), figures(page(SampleWorld)["guild"]));
    EXPECT_EQ(join(NewWorld)["error_code"], "Orvel.Guild.NotFulfillJoinConditionError") << "of another world group";

    EXPECT_FALSE(join(Borealis)["is_join_guild"].Bool());
    Later(5);
    EXPECT_EQ(page(Borealis)["error_code"], "Orvel.Guild.GuildNotFoundError") << "its leader answers herself";
    const JsonValue requests = Post("/api/guild/join_request/list", "{}", SampleWorld);
    const JsonValue* request = requests["join_requests"].FindItem("name", JsonValue("Sora"));
    ASSERT_TRUE(request) << requests.ToJson();
    ASSERT_FALSE(Post("/api/guild/join_request/accept",
                      fmt::format(R"({{"join_request_id": {}}})", (*request)["join_request_id"].Int()), SampleWorld)
                     .Find("error_code"));
    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted ? "after a restart" : "as they left it");
        EXPECT_THAT(roles(SampleWorld), testing::ElementsAre("Haru 3", "Mika 2", "Producer 1", "Sora 3", "Tomo 3"));
        EXPECT_EQ(roles(Borealis), roles(SampleWorld));
        EXPECT_EQ(page(Borealis)["role"]["world_id"].Int(), Borealis) << "her membership is of her world";
        EXPECT_EQ(figures(page(Borealis)["guild"]), figures(page(SampleWorld)["guild"]));
        EXPECT_EQ(figures(detail(NewWorld)["guild"]), figures(page(SampleWorld)["guild"]));
        server.Restart();
        RefreshSession();
    }

    Post("/api/guild/member/role/change",
         R"({"target_player_id": "player-mika", "target_world_id": 1, "target_role": 1})", SampleWorld);
    Post("/api/guild/leave", "{}", SampleWorld);
    Post("/api/guild/leave", "{}", Borealis);
    EXPECT_FALSE(join(Borealis)["is_join_guild"].Bool());
    Later(3);
    EXPECT_EQ(Post("/api/guild/list", "{}", Borealis)["error_code"], "Orvel.Guild.GuildAlreadyJoinedError")
        << "let in by its leaders";
    EXPECT_EQ(page(Borealis)["guild"]["guild_id"], StarlightCircle);
    EXPECT_EQ(page(Borealis)["role"]["world_id"].Int(), Borealis);
    EXPECT_THAT(roles(Borealis), testing::ElementsAre("Haru 3", "Mika 1", "Sora 3", "Tomo 3"));
}

// Another character that the device plays is to whoever opens her profile as her own state has her: her name, words,
// rank, stage deck's power, records and guild, from the same world or another, after a restart too. The sample's people
// keep their own.
TEST_F(StandInSocial, AnotherCharacterOfTheDeviceShowsHerOwnProfile)
{
    constexpr int SampleWorld = 1;
    constexpr int CloverClub = 3;
    const auto profileOf = [&](const JsonValue& who, int fromWorld) {
        return Post(
            "/api/player/detail",
            fmt::format(R"({{"player_id": "{}", "world_id": {}}})", who["player_id"].String(), who["world_id"].Int()),
            fromWorld)["target_player"];
    };
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(Ask("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", CloverClub))["is_join_guild"].Bool());
    Ask("/api/player/profile/update", R"({"update_params": [{"type": 20, "value": "Corona's newest idol."}]})");
    const JsonValue hanako = Ask("/api/player/signin")["player"];
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"];
    const auto powerIn = [&](int worldId, const JsonValue& who) {
        const JsonValue members = Post("/api/guild/members", "{}", worldId);
        const JsonValue* row = members["guild_members"].FindItem("player_id", who["player_id"]);
        return row ? (*row)["deck_total_battle_point"].Long() : -1;
    };
    const int64_t hanakosPower = powerIn(NewWorld, hanako);
    const int64_t producersPower = powerIn(SampleWorld, producer);
    const JsonValue hanakosRecords = Ask("/api/player/profile/get")["profile_display_item"];
    const JsonValue producersRecords = Post("/api/player/profile/get", "{}", SampleWorld)["profile_display_item"];

    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted ? "after a restart" : "as she left it");
        JsonValue shown = profileOf(hanako, SampleWorld);
        EXPECT_EQ(shown["profile"]["name"], "Hanako");
        EXPECT_EQ(shown["profile"]["description"], "Corona's newest idol.");
        EXPECT_EQ(shown["profile"]["rank"], hanako["rank"]);
        EXPECT_EQ(shown["profile"]["deck_total_battle_point"].Long(), hanakosPower);
        EXPECT_EQ(shown["profile"]["profile_display_item"], hanakosRecords);
        EXPECT_EQ(shown["guild"]["guild_id"].Int(), CloverClub);
        EXPECT_EQ(shown["guild"]["name"], "Clover Club");

        shown = profileOf(producer, NewWorld);
        EXPECT_EQ(shown["profile"]["name"], producer["name"]);
        EXPECT_EQ(shown["profile"]["description"], producer["description"]);
        EXPECT_EQ(shown["profile"]["rank"], producer["rank"]);
        EXPECT_EQ(shown["profile"]["deck_total_battle_point"].Long(), producersPower);
        EXPECT_EQ(shown["profile"]["profile_display_item"], producersRecords);
        EXPECT_EQ(shown["guild"]["name"], "Starlight Circle");
        server.Restart();
        RefreshSession();
    }
    const JsonValue mika = Ask("/api/player/detail", fmt::format(R"({{"player_id": "player-mika", "world_id": {}}})",
                                                                 NewWorld))["target_player"]["profile"];
    EXPECT_EQ(mika["description"], "Nocturne forever.") << "the sample's own";
}

// Another account's party is the one that her own state fields for that mode: the members of its places with their
// levels and the cards they wear there, its memorias, her centre, and a power that is her own deck's, which her
// profile tells too. Her start date is her own, from which the members that she may have met count. The producer of
// the sample's world changes a card and a memoria of her stage party, and Hanako looks, before and after a restart.
// The producer and a character of Borealis, of her world group, find each other by their friend ids.
TEST_F(StandInSocial, AnotherCharacterOfTheDeviceFieldsHerOwnParties)
{
    constexpr int SampleWorld = 1;
    constexpr int Borealis = 2;
    Post("/api/player/signup", R"({"name": "Sora", "main_unit_id": 105})", Borealis);
    const JsonValue sora = Post("/api/player/signin", "{}", Borealis)["player"];
    const JsonValue producer = Post("/api/player/signin", "{}", SampleWorld)["player"];
    Post("/api/deck/edit", R"({"update_decks": [{"deck_number": 1, "name": "Daybreak",
             "player_deck_memorias": [{"deck_number": 1, "memoria_id": 3005, "slot_type": 1}],
             "player_deck_units": [{"deck_number": 1, "position": 3, "sub_unit_memoria_id": 4001, "unit_id": 204}]}]})",
         SampleWorld);
    const JsonValue hanako = Ask("/api/player/signin")["player"];
    const auto startOf = [&](int worldId) { return Post("/api/player/initialize", "{}", worldId)["player_start_at"]; };
    const JsonValue producersStart = startOf(SampleWorld);
    const JsonValue hanakosStart = startOf(NewWorld);
    ASSERT_NE(producersStart, hanakosStart) << "the sample's producer began long before Hanako";

    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted ? "after a restart" : "as she left it");
        const JsonValue decks = Post("/api/deck/list", "{}", SampleWorld);
        const JsonValue members = decks["default_sub_units"];
        struct Case {
            int gameMode;
            int deckNumber;
        };
        for (const Case each : {Case{1, 1}, Case{3, 2}}) {
            SCOPED_TRACE(fmt::format("mode {}, deck {}", each.gameMode, each.deckNumber));
            const JsonValue* deck = decks["player_decks"].FindItem("deck_number", JsonValue(each.deckNumber));
            ASSERT_TRUE(deck);
            const JsonValue party =
                Ask("/api/player/detail/deck",
                    fmt::format(R"({{"game_mode": {}, "player_id": "{}", "world_id": {}}})", each.gameMode,
                                producer["player_id"].String(), SampleWorld))["player_deck_info"];
            std::vector<std::string> fielded;
            std::vector<std::string> held;
            int64_t power = party["main_unit"]["unit"]["character"]["total_battle_point"].Long();
            for (const JsonValue& member : party["sub_units"].Items()) {
                const JsonValue& character = member["unit"]["character"];
                fielded.push_back(fmt::format(
                    "{}: unit {} level {} card {}", member["position"].Int(), character["unit_id"].Int(),
                    character["unit_level"].Int(),
                    member.Find("sub_unit_memoria") ? member["sub_unit_memoria"]["sub_unit_memoria_id"].Int() : 0));
                power += character["total_battle_point"].Long();
            }
            for (const JsonValue& slot : (*deck)["player_deck_units"].Items())
                for (const JsonValue& unit : members.Items())
                    if (slot["unit_id"].Int() != 0 && unit["character"]["unit_id"] == slot["unit_id"])
                        held.push_back(fmt::format("{}: unit {} level {} card {}", slot["position"].Int(),
                                                   slot["unit_id"].Int(), unit["character"]["unit_level"].Int(),
                                                   slot["sub_unit_memoria_id"].Int()));
            EXPECT_EQ(fielded, held);
            std::vector<int> memorias;
            std::vector<int> placed;
            for (const JsonValue& memoria : party["memorias"].Items())
                memorias.push_back(memoria["id"].Int());
            for (const JsonValue& slot : (*deck)["player_deck_memorias"].Items())
                if (slot["memoria_id"].Int() != 0)
                    placed.push_back(slot["memoria_id"].Int());
            EXPECT_EQ(memorias, placed);
            const JsonValue units = Post("/api/unit/list", "{}", SampleWorld);
            const JsonValue* centre = units["main_units"].FindItem("deck_number", JsonValue(each.deckNumber));
            ASSERT_TRUE(centre);
            for (const char* key : {"unit_id", "unit_level", "total_battle_point"})
                EXPECT_EQ(party["main_unit"]["unit"]["character"][key].ToJson(), (*centre)["character"][key].ToJson())
                    << key;
            EXPECT_EQ(power,
                      Post("/api/deck/total_battle_point", fmt::format(R"({{"deck_number": {}}})", each.deckNumber),
                           SampleWorld)["deck_total_battle_point"]
                          .Long());
        }
        const auto profileOf = [&](const JsonValue& who, int fromWorld) {
            return Post("/api/player/detail",
                        fmt::format(R"({{"player_id": "{}", "world_id": {}}})", who["player_id"].String(),
                                    who["world_id"].Int()),
                        fromWorld)["target_player"]["profile"];
        };
        const JsonValue producersProfile = profileOf(producer, NewWorld);
        EXPECT_EQ(producersProfile["deck_total_battle_point"].Long(),
                  Post("/api/deck/total_battle_point", R"({"deck_number": 1})", SampleWorld)["deck_total_battle_point"]
                      .Long());
        EXPECT_EQ(producersProfile["player_start_at"], producersStart);
        EXPECT_EQ(profileOf(hanako, SampleWorld)["player_start_at"], hanakosStart);
        // The producer and Sora find each other by their friend ids.
        const auto search = [&](int worldId, int ofWorld) {
            const DateTimeOffset asked = server.GameTime();
            const JsonValue id = Post("/api/player/signin", "{}", ofWorld)["player_friend_id"];
            Later(30);
            const JsonValue found =
                Post("/api/friend/search", fmt::format(R"({{"target_friend_id": {}}})", id.Long()), worldId)["friend"];
            const std::optional<DateTimeOffset> last = TryParseServerDate(found["last_loggedin_at"].String());
            EXPECT_TRUE(last && *last >= asked - TimeSpan::FromSeconds(1) && *last < asked + TimeSpan::FromMinutes(1))
                << "her last request, half an hour before: " << found.ToJson();
            return found;
        };
        for (const auto& [worldId, ofWorld, who] :
             {std::tuple{Borealis, SampleWorld, producer}, std::tuple{SampleWorld, Borealis, sora}}) {
            const JsonValue found = search(worldId, ofWorld);
            EXPECT_EQ(found["player_id"], who["player_id"]) << found.ToJson();
            EXPECT_EQ(found["name"], who["name"]);
            EXPECT_EQ(found["friend_count"].Int(),
                      Post("/api/friend/search", R"({"target_friend_id": 1})", ofWorld)["friend_count"].Int())
                << "her friends, as her own list counts them";
            EXPECT_EQ(found["deck_total_battle_point"].Long(),
                      Post("/api/deck/total_battle_point", R"({"deck_number": 1})", ofWorld)["deck_total_battle_point"]
                          .Long());
        }
        server.Restart();
        RefreshSession();
    }
    // A state kept before the others' views of each character were kept has them after a restart, from each one's own.
    server.EditShared([](JsonValue& shared) {
        for (const char* key : {"profiles", "parties", "friend_ids"})
            shared.Remove(key);
    });
    server.Restart();
    RefreshSession();
    EXPECT_EQ(Ask("/api/player/detail/deck",
                  fmt::format(R"({{"game_mode": 1, "player_id": "{}", "world_id": {}}})",
                              producer["player_id"].String(), SampleWorld))["player_deck_info"]["memorias"]
                  .At(0)["id"]
                  .Int(),
              3005);
    const JsonValue mika = Ask("/api/player/detail/deck", fmt::format(R"({{"game_mode": 1, "player_id": "player-mika",
                                                                         "world_id": {}}})",
                                                                      NewWorld))["player_deck_info"];
    EXPECT_EQ(mika["sub_units"].Items().size(), 4u) << "the sample's own party";
}

// A guild's rule of power holds her to it, as its cell tells it ("Needs approval. Power 20,000 or more"): while her
// first unit falls short of it, the guild takes no request from her and refuses her by the named error; one that
// asks no power lets her in. Below rank 12, the rank that the information dialog's join button asks, every guild
// refuses her so, though the guild list's cells, which do not weigh her rank, let her ask.
TEST_F(StandInSocial, AGuildsPowerRuleAndTheRankToJoinRefuseHerWhileSheFallsShort)
{
    struct Case {
        int guildId;
        const char* rule;
    };
    server.EditEveryCharactersDocument("shared/player", [](JsonValue& player) { player["rank"] = 11; });
    for (const Case& each : {Case{3, "rank 11, open to all"}, Case{2, "rank 11, approval, power 20,000"}}) {
        const JsonValue answer = Ask("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", each.guildId));
        EXPECT_EQ(answer["error_code"], "Orvel.Guild.NotFulfillJoinConditionError") << each.rule << answer.ToJson();
    }
    EXPECT_THAT(Requested(NewWorld), testing::IsEmpty()) << "no request stands for a guild that refused her";
    ReachTheRankThatJoinsGuilds();
    for (const Case& each : {Case{2, "approval, power 20,000"}, Case{4, "approval, power 45,000"}}) {
        const JsonValue answer = Ask("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", each.guildId));
        EXPECT_EQ(answer["error_code"], "Orvel.Guild.NotFulfillJoinConditionError") << each.rule << answer.ToJson();
    }
    EXPECT_THAT(Requested(NewWorld), testing::IsEmpty()) << "no request stands for a guild that refused her";
    EXPECT_EQ(Ask("/api/guild/info")["error_code"], "Orvel.Guild.GuildNotFoundError") << "in no guild";

    const JsonValue joined = Ask("/api/guild/join", R"({"guild_id": 3})");
    ASSERT_TRUE(joined["is_join_guild"].Bool()) << "open to all, power 0: " << joined.ToJson();
    EXPECT_EQ(Ask("/api/guild/info")["guild"]["guild_id"].Int(), 3);
}

// A guild holds as many members as its level lets in ("2 / 22" at level 2, "5 / 24" at level 3): full, it refuses her
// by the named error and keeps her out, and its leader cannot let in a member whom it has no room for, her request
// staying until there is; one place free, and she is in.
TEST_F(StandInSocial, AFullGuildRefusesAJoinAndItsLeadersAcceptByTheNamedError)
{
    constexpr int SampleWorld = 1;
    ReachTheRankThatJoinsGuilds();
    const auto memberCount = [this](int count) {
        server.EditEveryCharactersDocument("shared/guild/others/3",
                                           [count](JsonValue& guild) { guild["current_member_number"] = count; });
    };
    memberCount(22);
    EXPECT_EQ(Ask("/api/guild/join", R"({"guild_id": 3})")["error_code"], "Orvel.Guild.FullGuildError");
    EXPECT_EQ(Ask("/api/guild/info")["error_code"], "Orvel.Guild.GuildNotFoundError") << "kept out";
    memberCount(21);
    EXPECT_TRUE(Ask("/api/guild/join", R"({"guild_id": 3})")["is_join_guild"].Bool()) << "one place free";

    // The sample's leader, her guild at level 3 filled to its 24.
    server.EditEveryCharactersDocument("/api/guild/members", [](JsonValue& list) {
        JsonValue::Array& members = list["guild_members"].Items();
        while (members.size() < 24) {
            JsonValue copy = members.back();
            copy["player_id"] = fmt::format("player-filler-{}", members.size());
            members.push_back(std::move(copy));
        }
    });
    const JsonValue requests = Post("/api/guild/join_request/list", "{}", SampleWorld)["join_requests"];
    ASSERT_FALSE(requests.Items().empty());
    const std::string first = fmt::format(R"({{"join_request_id": {}}})", requests.At(0)["join_request_id"].Int());
    EXPECT_EQ(Post("/api/guild/join_request/accept", first, SampleWorld)["error_code"], "Orvel.Guild.FullGuildError");
    EXPECT_EQ(Post("/api/guild/join_request/list", "{}", SampleWorld)["join_requests"].Items().size(),
              requests.Items().size())
        << "the request stays";
}

// A guild that needs its leaders' approval answers her request a couple of minutes on the game's clock after she sent
// it: they let her in, as one of its members, and the other request that she had sent is withdrawn. Until then she
// stays in no guild, and her request stands. The sample's player, out of her guild, asks Moonlit Parade.
TEST_F(StandInSocial, TheLeadersOfAGuildThatSheAskedToJoinLetHerInAfterAWhile)
{
    constexpr int SampleWorld = 1;
    constexpr int MoonlitParade = 2;
    const auto ask = [&](std::string_view path, std::string body = "{}") {
        return Post(path, std::move(body), SampleWorld);
    };
    ASSERT_FALSE(ask("/api/guild/leave").Find("error_code"));
    const JsonValue asked = ask("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", MoonlitParade));
    ASSERT_FALSE(asked["is_join_guild"].Bool()) << asked.ToJson();
    const int members =
        ask("/api/guild/detail", fmt::format(R"({{"guild_id": {}}})", MoonlitParade))["guild"]["current_member_number"]
            .Int();

    Later(1);
    EXPECT_THAT(Requested(SampleWorld), testing::Contains(MoonlitParade)) << "a minute on, it still waits";
    EXPECT_EQ(ask("/api/guild/info")["error_code"], "Orvel.Guild.GuildNotFoundError") << "in no guild yet";

    Later(2);
    // Whatever she asks first finds her in it: her guild's page, as the guild top asks for it once it knows her guild.
    const JsonValue page = ask("/api/guild/info");
    ASSERT_FALSE(page.Find("error_code")) << page.ToJson();
    EXPECT_EQ(page["guild"]["guild_id"].Int(), MoonlitParade);
    EXPECT_EQ(ask("/api/guild/list")["error_code"], "Orvel.Guild.GuildAlreadyJoinedError") << "let in";
    EXPECT_EQ(page["guild"]["current_member_number"].Int(), members + 1);
    const JsonValue player = ask("/api/player/signin")["player"];
    EXPECT_TRUE(ask("/api/guild/members")["guild_members"].FindItem("player_id", player["player_id"]))
        << "among its members";

    ASSERT_FALSE(ask("/api/guild/leave").Find("error_code"));
    EXPECT_THAT(Requested(SampleWorld), testing::IsEmpty()) << "her request to Velvet Encore went with it";
}

// A guild that another account has joined counts her among its members in the suggestions, as its details and its
// page count them. It is of her world group from then: a newcomer of the other group is suggested it no more, and a
// request to join it is refused by the named error, while a guild that no account is in takes her.
TEST_F(StandInSocial, TheSuggestionsCountTheMembersThatTheGuildsDetailsCount)
{
    constexpr int SampleWorld = 1;
    constexpr int OtherWorld = 2;
    constexpr int CloverClub = 3;
    const auto suggested = [&](int guildId, int worldId) {
        const JsonValue list = Post("/api/guild/list", "{}", worldId);
        for (const JsonValue& each : list["suggestions"].Items())
            if (each["guild_info"]["guild_id"].Int() == guildId)
                return each["guild_info"]["current_member_number"].Int();
        return -1;
    };
    const auto detailed = [&](int guildId) {
        return Ask("/api/guild/detail", fmt::format(R"({{"guild_id": {}}})", guildId))["guild"]["current_member_number"]
            .Int();
    };
    const auto join = [&](int guildId, int worldId) {
        return Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", guildId), worldId);
    };
    // The sample player, of the same world group as the account that joins, looks on from outside any guild.
    Post("/api/guild/leave", "{}", SampleWorld);
    const int before = suggested(CloverClub, SampleWorld);
    ASSERT_GT(before, 0);
    EXPECT_EQ(before, detailed(CloverClub));
    EXPECT_EQ(suggested(CloverClub, NewWorld), before);
    Post("/api/player/signup", R"({"name": "Sora", "main_unit_id": 105})", OtherWorld);
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(join(CloverClub, OtherWorld)["is_join_guild"].Bool());
    EXPECT_EQ(detailed(CloverClub), before + 1);
    EXPECT_EQ(suggested(CloverClub, SampleWorld), before + 1);

    EXPECT_EQ(suggested(CloverClub, NewWorld), -1) << "of another world group";
    EXPECT_EQ(join(CloverClub, NewWorld)["error_code"], "Orvel.Guild.NotFulfillJoinConditionError");
    EXPECT_EQ(Post("/api/guild/info", "{}", NewWorld)["error_code"], "Orvel.Guild.GuildNotFoundError") << "in none";
    EXPECT_EQ(detailed(CloverClub), before + 1);
    EXPECT_TRUE(join(CloverClub, SampleWorld)["is_join_guild"].Bool()) << "of the same world group";
}

// A guild of the sample's that she joins is of her world, as the sample's other guilds are to her: the war's standings
// tell all of its group in hers, where hers read the sample player's world.
TEST_F(StandInSocial, TheSamplesGuildThatSheJoinsIsOfHerWorld)
{
    constexpr int CloverClub = 3;
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(Ask("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", CloverClub))["is_join_guild"].Bool());
    const JsonValue sites = Ask("/api/gvg/battle_group_ranking/site", R"({"battle_group_id": 1})");
    std::vector<std::string> worlds;
    for (const JsonValue& row : sites["current_ranking"].Items())
        worlds.push_back(fmt::format("{} {}", row["guild_name"].String(), row["guild_world_id"].Int()));
    EXPECT_THAT(worlds, testing::Contains(fmt::format("Clover Club {}", NewWorld)));
    EXPECT_THAT(worlds, testing::Each(testing::EndsWith(fmt::format(" {}", NewWorld))));
}

// A guild is founded or renamed only under a name that no other guild has: one of the ranking's, the directory's or the
// sample's is refused by its named error, and the refusal costs nothing. Her own guild's name is hers to keep.
TEST_F(StandInSocial, ANameThatAnotherGuildHasIsRefusedAndCostsNothing)
{
    server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
    for (const char* taken : {"Neon Revue", "Clover Club", "Starlight Circle"}) {
        const JsonValue answer = Ask("/api/guild/create", fmt::format(R"({{"name": "{}", "icon_id": 1}})", taken));
        EXPECT_EQ(answer["error_code"], "Orvel.Guild.DuplicateNameError") << taken;
    }
    EXPECT_EQ(server.Document("shared/coin")["free_coin"].Int(), 300) << "nothing spent";
    EXPECT_EQ(Ask("/api/guild/info")["error_code"], "Orvel.Guild.GuildNotFoundError") << "nothing founded";

    // A name is one name whatever its case and the white space around it; a blank or a forbidden one is refused
    // before anything is paid, whether she founds a guild or renames hers.
    const struct {
        const char* name;
        const char* error;
    } refused[] = {{"starlight circle ", "Orvel.Guild.DuplicateNameError"},
                   {"  NEON REVUE", "Orvel.Guild.DuplicateNameError"},
                   {"   ", "Orvel.InputString.WordIsBlankError"},
                   {"Scam Stage", "Orvel.NgWord.NgWordToastError"}};
    for (const auto& [name, error] : refused)
        EXPECT_EQ(Ask("/api/guild/create", fmt::format(R"({{"name": "{}", "icon_id": 1}})", name))["error_code"], error)
            << name;
    EXPECT_EQ(server.Document("shared/coin")["free_coin"].Int(), 300) << "still nothing spent";

    const JsonValue founded = Ask("/api/guild/create", R"({"name": " Hanako's Stage  ", "icon_id": 1})");
    ASSERT_FALSE(founded.Find("error_code")) << founded.ToJson();
    EXPECT_EQ(founded["guild"]["name"], "Hanako's Stage") << "kept trimmed";
    EXPECT_EQ(Ask("/api/guild/name/change", R"({"name": "Moonlit Parade"})")["error_code"],
              "Orvel.Guild.DuplicateNameError");
    for (const auto& [name, error] : refused)
        EXPECT_EQ(Ask("/api/guild/name/change", fmt::format(R"({{"name": "{}"}})", name))["error_code"], error) << name;
    EXPECT_FALSE(Ask("/api/guild/name/change", R"({"name": "Hanako's Stage"})").Find("error_code")) << "her own";
    EXPECT_EQ(Ask("/api/guild/name/change", R"({"name": "Twinkle Stars Go "})")["name"], "Twinkle Stars Go")
        << "told back as kept";
    EXPECT_EQ(Ask("/api/guild/info")["guild"]["name"], "Twinkle Stars Go");
}

// A guild that she founds has terms of its own, open to anybody, not those of the guild that she was in before: the
// sample's player leaves hers, which asks for approval, and founds one.
TEST_F(StandInSocial, AFoundedGuildTakesAnybodyUntilItsLeaderSetsItsTerms)
{
    constexpr int SampleWorld = 1;
    ASSERT_TRUE(Post("/api/guild/info", "{}", SampleWorld)["join_settings"]["is_request_required"].Bool());
    ASSERT_FALSE(Post("/api/guild/leave", "{}", SampleWorld).Find("error_code"));
    const JsonValue founded = Post("/api/guild/create", R"({"name": "Aoi's Stage", "icon_id": 1})", SampleWorld);
    ASSERT_FALSE(founded.Find("error_code")) << founded.ToJson();
    const JsonValue terms =
        Post("/api/guild/detail", fmt::format(R"({{"guild_id": {}}})", founded["guild"]["guild_id"].Int()),
             SampleWorld)["join_settings"];
    EXPECT_FALSE(terms["is_request_required"].Bool());
    EXPECT_EQ(terms["min_deck_total_battle_point"].Int(), 0);
    EXPECT_EQ(terms["invite_message"], "");
}

// A guild that she founded draws the producers who look for one once it asks its joiners for approval: one asks some
// minutes later and another a while after, each once, and not one whose unit falls short of its power. Her guild's
// page counts them, and what she answers stays across a restart.
TEST_F(StandInSocial, HerGuildDrawsRequestsToJoinOnceItAsksForApproval)
{
    const auto requests = [&] { return Names("/api/guild/join_request/list", "join_requests"); };
    const auto waiting = [&] { return Ask("/api/guild/info")["join_request_count"].Int(); };
    server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
    ASSERT_FALSE(Ask("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})").Find("error_code"));
    Later(30);
    EXPECT_THAT(requests(), testing::IsEmpty()) << "she takes anybody: nobody needs to ask";

    Ask("/api/guild/join_request/settings/change",
        R"({"is_request_required": true, "min_deck_total_battle_point": 50000})");
    Later(4);
    EXPECT_THAT(requests(), testing::IsEmpty());
    Later(2);
    EXPECT_THAT(requests(), testing::ElementsAre("Juri"));
    EXPECT_EQ(waiting(), 1);
    Later(10);
    EXPECT_THAT(requests(), testing::ElementsAre("Juri", "Mao"));
    EXPECT_EQ(waiting(), 2);

    EXPECT_FALSE(Ask("/api/guild/join_request/accept", R"({"join_request_id": 1})").Find("error_code"));
    EXPECT_FALSE(Ask("/api/guild/join_request/reject", R"({"join_request_id": 2})").Find("error_code"));
    Later(60);
    EXPECT_THAT(requests(), testing::IsEmpty()) << "Ran's 41,900 is below the guild's 50,000; the others asked once";
    server.Restart();
    RefreshSession();
    EXPECT_THAT(requests(), testing::IsEmpty());
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(Ask("/api/guild/info")["guild"]["current_member_number"].Int(), 2) << "she and Juri";
    // Juri is of her world, so that her profile offers its leader a role for her or to send her away.
    const JsonValue members = Ask("/api/guild/members");
    const JsonValue* juri = members["guild_members"].FindItem("name", JsonValue("Juri"));
    ASSERT_TRUE(juri);
    EXPECT_EQ((*juri)["world_id"].Int(), NewWorld);
    const JsonValue detail =
        Ask("/api/player/detail", fmt::format(R"({{"player_id": "player-juri", "world_id": {}}})", NewWorld));
    EXPECT_EQ(detail["target_player"]["guild"]["guild_id"], Ask("/api/guild/info")["guild"]["guild_id"]);
}

// Her gifts go to her guild's members as its list holds them now: one whom she let in is among them at once, one whom
// she sent away is not, in her own guild and in the sample's alike.
TEST_F(StandInSocial, TheGiftsGoToWhomHerGuildsListHoldsNow)
{
    constexpr int SampleWorld = 1;
    const auto targets = [&](int worldId) { return GiftTargetNames(worldId); };
    const auto sendAway = [&](std::string_view playerId, int worldId, int asker) {
        return Post("/api/guild/purge",
                    fmt::format(R"({{"target_player_id": "{}", "target_world_id": {}}})", playerId, worldId), asker);
    };
    FoundAGuildThatJuriAsksToJoin();
    EXPECT_THAT(targets(NewWorld), testing::IsEmpty());
    ASSERT_FALSE(Ask("/api/guild/join_request/accept", R"({"join_request_id": 1})").Find("error_code"));
    EXPECT_THAT(targets(NewWorld), testing::ElementsAre("Juri"));
    server.Restart();
    RefreshSession();
    EXPECT_THAT(targets(NewWorld), testing::ElementsAre("Juri"));
    ASSERT_FALSE(sendAway("player-juri", NewWorld, NewWorld).Find("error_code"));
    EXPECT_THAT(targets(NewWorld), testing::IsEmpty());
    EXPECT_EQ(Ask("/api/guild/gift/send",
                  fmt::format(R"({{"target_guild_members": [{{"player_id": "player-juri", "world_id": {}}}]}})",
                              NewWorld))["error_code"],
              "Orvel.Guild.SendGiftNotFoundError");

    const JsonValue members = Post("/api/guild/members", "{}", SampleWorld);
    const JsonValue* haru = members["guild_members"].FindItem("name", JsonValue("Haru"));
    ASSERT_TRUE(haru);
    ASSERT_THAT(targets(SampleWorld), testing::Contains("Haru"));
    ASSERT_FALSE(sendAway((*haru)["player_id"].String(), (*haru)["world_id"].Int(), SampleWorld).Find("error_code"));
    EXPECT_THAT(targets(SampleWorld), testing::Not(testing::Contains("Haru")));
}

// A member let in while her gifts did not follow her guild's list, and saved so, is among those whom her gifts go to at
// the first launch of this build; one whom the saved list still held after she was sent away is not.
TEST_F(StandInSocial, AnOlderSavesGiftsFollowHerGuildsListNow)
{
    FoundAGuildThatJuriAsksToJoin();
    ASSERT_FALSE(Ask("/api/guild/join_request/accept", R"({"join_request_id": 1})").Find("error_code"));
    server.Restart();
    int edited = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.Path() / "players")) {
        JsonValue kept = JsonValue::Parse(ReadFile(file.path()));
        const JsonValue* role = kept["documents"].Find("shared/guild/role");
        if (!role || !((*role)["name"] == JsonValue("Hanako's Stage")))
            continue;
        // As an older build kept it: the list that founding the guild left, which Juri never reached, and Mika, who
        // was sent away from another.
        kept["documents"]["api/guild/gift/send/list"] = JsonValue::Parse(
            R"({"target_members": [{"$ref": "shared/guild/people/mika", "rank": 24, "id": 2, "role": 2}]})");
        ReplaceFile(file.path(), kept.ToJson());
        ++edited;
    }
    ASSERT_GT(edited, 0);
    server.Restart();
    RefreshSession();
    EXPECT_THAT(GiftTargetNames(NewWorld), testing::ElementsAre("Juri"));
}

// The present codes that an older build kept as received in each character's copy of the codes, beside the receipt of
// world 2 that the sample's copy listed and nobody took, are the account's at the first launch of this build: those
// of the character she plays, whose save kept the sample's copy beside hers, and those of one put away, whose did not.
TEST_F(StandInSocial, AnOlderSavesPresentCodeReceiptsAreTheAccounts)
{
    constexpr int SampleWorld = 1;
    constexpr const char* Code = WelcomeCode;
    const auto received = [&](int worldId) { return WorldsThatReceivedTheWelcomeCode(worldId); };
    SignIn();
    ASSERT_THAT(received(SampleWorld), testing::IsEmpty());
    ASSERT_THAT(received(NewWorld), testing::IsEmpty());
    const JsonValue codes = server.Document("shared/serials/codes");
    const auto receivedIn = [&](std::vector<int> worlds) {
        JsonValue copy = codes;
        JsonValue::Array& list = (*copy["codes"].FindItem("campaign_id", JsonValue(1)))["received_world_ids"].Items();
        list.clear();
        for (const int world : worlds)
            list.push_back(world);
        return copy;
    };
    server.Restart();
    int edited = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.Path() / "players")) {
        JsonValue kept = JsonValue::Parse(ReadFile(file.path()));
        const JsonValue* others = kept.Find("other_worlds");
        if (!others || !others->Find(std::to_string(SampleWorld)))
            continue;
        kept["documents"]["shared/serials/codes"] = receivedIn({2, NewWorld});
        kept["read_as"]["shared/serials/codes"] = receivedIn({2});
        JsonValue& putAway = kept["other_worlds"][std::to_string(SampleWorld)];
        putAway["documents"]["shared/serials/codes"] = receivedIn({2, SampleWorld});
        if (putAway.Find("read_as"))
            putAway["read_as"].Remove("shared/serials/codes");
        ReplaceFile(file.path(), kept.ToJson());
        ++edited;
    }
    ASSERT_GT(edited, 0);
    server.Restart();
    RefreshSession();
    EXPECT_THAT(received(NewWorld), testing::ElementsAre(SampleWorld, NewWorld));
    EXPECT_THAT(received(SampleWorld), testing::ElementsAre(SampleWorld, NewWorld)) << "after a change of world";
    EXPECT_EQ(Post("/api/player/unsigned/serial/receive", fmt::format(R"({}, "world_id": {}}})", Code, SampleWorld),
                   SampleWorld)["error_code"],
              "Orvel.Serial.AlreadyReceivedError");
}

// An older build reads the present codes that she took from the copy of the codes of the character that it plays, and
// writes that copy back with its own sample's copy beside it, which listed world 2 as received though nobody took it. A
// save lists what her account took in each character's copy too, so that such a build sees the codes as taken, and
// this build, reading what it wrote, holds each receipt once: none lost, none doubled, and not the sample's world 2.
TEST_F(StandInSocial, ThePresentCodesThatSheTookAreSeenByAnOlderBuildAndKeptThroughIt)
{
    constexpr int SampleWorld = 1;
    const auto receive = [&](int worldId) {
        return Post("/api/player/unsigned/serial/receive", fmt::format(R"({}, "world_id": {}}})", WelcomeCode, worldId),
                    worldId);
    };
    // The worlds that a character's copy of the codes lists as having taken the code, as an older build reads them.
    const auto listedIn = [](const JsonValue& character) {
        std::vector<int64_t> worlds;
        const JsonValue* codes = character["documents"].Find("shared/serials/codes");
        const JsonValue* code = codes ? (*codes)["codes"].FindItem("campaign_id", JsonValue(1)) : nullptr;
        if (const JsonValue* listed = code ? code->Find("received_world_ids") : nullptr)
            for (const JsonValue& world : listed->Items())
                worlds.push_back(world.Int());
        return worlds;
    };
    SignIn();
    ASSERT_EQ(receive(SampleWorld).Find("error_code"), nullptr);
    ASSERT_EQ(receive(NewWorld).Find("error_code"), nullptr);
    server.Restart();

    JsonValue olderSample = server.Document("shared/serials/codes");
    (*olderSample["codes"].FindItem("campaign_id", JsonValue(1)))["received_world_ids"] = JsonValue::Array{2};
    int read = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.Path() / "players")) {
        JsonValue kept = JsonValue::Parse(ReadFile(file.path()));
        JsonValue* putAway =
            kept["other_worlds"].IsObject() ? &kept["other_worlds"][std::to_string(SampleWorld)] : nullptr;
        if (!putAway || !putAway->IsObject())
            continue;
        EXPECT_THAT(listedIn(kept), testing::ElementsAre(SampleWorld, NewWorld)) << "the character that she plays";
        EXPECT_THAT(listedIn(*putAway), testing::ElementsAre(SampleWorld, NewWorld)) << "the one put away";
        // The older build writes both copies back with its sample's copy as the one that it answered from.
        kept["read_as"]["shared/serials/codes"] = olderSample;
        (*putAway)["read_as"]["shared/serials/codes"] = olderSample;
        ReplaceFile(file.path(), kept.ToJson());
        ++read;
    }
    ASSERT_GT(read, 0) << "her file and its copy";

    server.Restart();
    RefreshSession();
    EXPECT_THAT(WorldsThatReceivedTheWelcomeCode(NewWorld), testing::ElementsAre(SampleWorld, NewWorld));
    EXPECT_THAT(WorldsThatReceivedTheWelcomeCode(SampleWorld), testing::ElementsAre(SampleWorld, NewWorld));
    EXPECT_EQ(receive(SampleWorld)["error_code"], "Orvel.Serial.AlreadyReceivedError");
    EXPECT_EQ(receive(2).Find("error_code"), nullptr) << "world 2 was the older sample's, not hers";
    EXPECT_EQ(server.Document("/api/player/unsigned/world_list")["received_serial_codes"].Items().size(), 3u);
}

// Her world is peopled as the sample's: whom she meets in the players' ranking, in Versus Live, by a friend id, in the
// request that waits for her, in a guild's list and in the chats stands in her world, as the sample player meets them
// in hers, so that their profiles offer her friendship; one whom the sample player meets in her own world stands in
// the sample's to her, and one of a third world in it. She befriends them as her world's, and all of it holds across
// a restart.
TEST_F(StandInSocial, TheSamplesPeopleAreOfHerWorld)
{
    constexpr int SampleWorld = 1;
    using Seen = std::map<std::string, int>;
    const auto seen = [&](int worldId) {
        Seen worlds;
        const auto take = [&](const JsonValue& rows, const char* idKey, const char* worldKey) {
            for (const JsonValue& row : rows.Items())
                worlds[row[idKey].String()] = row[worldKey].Int();
        };
        const auto ask = [&](std::string_view path, std::string body) { return Post(path, std::move(body), worldId); };
        take(ask("/api/worldgroup_ranking/player_ranking",
                 R"({"ranking_type": 1, "character_id": 0, "unit_type": 0})")["ranking_list"],
             "player_id", "world_id");
        take(ask("/api/pvp/", "{}")["opponent_players"], "player_id", "world_id");
        take(ask("/api/pvp/ranking", "{}")["ranking_list"], "player_id", "world_id");
        take(JsonValue::Array{ask("/api/friend/search", R"({"target_friend_id": 310400024})")["friend"]}, "player_id",
             "world_id");
        take(ask("/api/guild/detail", R"({"guild_id": 3})")["guild_members"], "player_id", "world_id");
        for (const int chat : {1, 2}) {
            const JsonValue lines = ask(
                "/api/chat/get_message",
                fmt::format(R"({{"chat_type": {}, "start_serial_number": 1000000, "count": 100}})", chat))["messages"];
            for (const JsonValue& line : lines.Items())
                take(JsonValue::Array{line["sender"]}, "sender_id", "sender_world_id");
        }
        return worlds;
    };
    const auto worldOf = [&](const Seen& worlds, const std::string& id) {
        const auto found = worlds.find(id);
        return found == worlds.end() ? 0 : found->second;
    };
    const Seen sample = seen(SampleWorld);
    const Seen hers = seen(NewWorld);
    const std::string own = Ask("/api/player/signin")["player"]["player_id"].String();
    Ask("/api/chat/post_message", R"({"chat_type": 1, "current_serial_number": 0, "message": "Hi!", "stamp_id": 0})");
    EXPECT_EQ(worldOf(seen(NewWorld), own), NewWorld) << "her own line";
    int met = 0;
    int ofAThirdWorld = 0;
    for (const auto& [id, world] : hers) {
        const auto there = sample.find(id);
        if (there == sample.end() || id == own)
            continue;
        ++met;
        ofAThirdWorld += there->second != SampleWorld && there->second != NewWorld;
        const int expected = there->second == SampleWorld ? NewWorld
                             : there->second == NewWorld  ? SampleWorld
                                                          : there->second;
        EXPECT_EQ(world, expected) << id << " stands in world " << there->second << " to the sample player";
    }
    EXPECT_GT(met, 20);
    EXPECT_EQ(worldOf(hers, "player-mika"), NewWorld);
    EXPECT_EQ(worldOf(hers, "rival-14"), SampleWorld) << "of her world to the sample player";
    EXPECT_GT(ofAThirdWorld, 0);

    // Their profiles, asked in her world, are theirs; and she makes friends of them as the client asks, in her world.
    const auto profile = [&](std::string_view id) {
        return Ask("/api/player/detail", fmt::format(R"({{"player_id": "{}", "world_id": {}}})", id, NewWorld));
    };
    EXPECT_EQ(profile("player-tomo")["target_player"]["profile"]["name"], "Tomo");
    EXPECT_EQ(profile("player-tomo")["target_player"]["profile"]["world_id"], NewWorld);
    const auto befriend = [&](std::string_view path, std::string_view id) {
        return Ask(path, fmt::format(R"({{"target_player_id": "{}", "target_player_world_id": {}}})", id, NewWorld));
    };
    const JsonValue received = Ask("/api/friend/requested_list", R"({"offset": 0})")["requested_list"];
    ASSERT_EQ(received.Items().size(), 1u);
    EXPECT_EQ(received.At(0)["world_id"], NewWorld);
    befriend("/api/friend/request/accept", received.At(0)["player_id"].String());
    befriend("/api/friend/request", "player-tomo");
    EXPECT_EQ(Ask("/api/friend/request_list", R"({"offset": 0})")["request_list"].At(0)["world_id"], NewWorld);
    Later(3);
    server.Restart();
    RefreshSession();
    const auto friends = [&] {
        std::vector<std::string> shown;
        const JsonValue list = Ask("/api/friend/list", R"({"offset": 0})");
        for (const JsonValue& friendship : list["friend_list"].Items())
            shown.push_back(fmt::format("{}@{}", friendship["name"].String(), friendship["world_id"].Int()));
        return shown;
    };
    EXPECT_THAT(friends(),
                testing::UnorderedElementsAre(fmt::format("Kenta@{}", NewWorld), fmt::format("Tomo@{}", NewWorld)));
    EXPECT_EQ(profile("player-tomo")["target_player"]["friend"]["friend_status"], 10);
    EXPECT_EQ(FriendMission()["achieved_count"], 2);
    const Seen after = seen(NewWorld);
    for (const auto& [id, world] : hers)
        if (const auto there = after.find(id); there != after.end())
            EXPECT_EQ(there->second, world) << id << " after a restart";
}

// Her own row in her guild's list tells her as logged in at her latest request, as she plays on: in the sample's guild
// (world 1), in one that she joined and in one that she founded (the new world).
TEST_F(StandInSocial, HerOwnRowInHerGuildsListIsLoggedInAtHerLatestRequest)
{
    constexpr int SampleWorld = 1;
    const auto ownLogin = [&](int worldId) {
        const JsonValue mine = Post("/api/player/signin", "{}", worldId)["player"];
        const JsonValue list = Post("/api/guild/members", "{}", worldId);
        for (const JsonValue& member : list["guild_members"].Items())
            if (member["player_id"] == mine["player_id"] && member["world_id"] == mine["world_id"])
                return DateTimeOffset::Parse(member["last_loggedin_at"].String());
        ADD_FAILURE() << "her row is missing: " << list.ToJson();
        return DateTimeOffset();
    };
    const auto expectNow = [&](int worldId, const char* guild) {
        const TimeSpan since = server.GameTime() - ownLogin(worldId);
        EXPECT_LT(std::abs(since.TotalMinutes()), 1.0) << guild;
    };
    for (const char* step : {"joined", "founded"}) {
        SCOPED_TRACE(step);
        if (std::string_view(step) == "joined") {
            ReachTheRankThatJoinsGuilds();
            ASSERT_TRUE(Ask("/api/guild/join", R"({"guild_id": 3})")["is_join_guild"].Bool());
        } else {
            Ask("/api/guild/leave");
            server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
            Ask("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})");
        }
        ownLogin(SampleWorld);
        ownLogin(NewWorld);
        for (const double minutes : {4.0, 30.0}) {
            Later(minutes);
            expectNow(SampleWorld, "the sample's");
            expectNow(NewWorld, step);
        }
    }
}

// A new account's first guild holds nothing of the sample's: no gifts waiting for her, none of the sample's scrapbook
// cards or a card borrowed from a member, and none of the sample's join requests, as she has never been in one. Her
// membership is of her world, in the guild that she joins as in one that she founds.
TEST_F(StandInSocial, ANewAccountsFirstGuildHoldsNothingOfTheSamples)
{
    ReachTheRankThatJoinsGuilds();
    const JsonValue joined = Ask("/api/guild/join", R"({"guild_id": 3})");
    ASSERT_TRUE(joined["is_join_guild"].Bool());
    EXPECT_EQ(joined["guild"]["world_id"].Int(), NewWorld) << "her membership is of her world";
    const JsonValue page = Ask("/api/guild/info");
    EXPECT_EQ(page["role"]["world_id"].Int(), NewWorld);
    EXPECT_FALSE(page["has_gift"].Bool());
    EXPECT_EQ(page["join_request_count"].Int(), 0);
    EXPECT_EQ(page["group_links"]["player_group_links_cards"], JsonValue::Array{});
    EXPECT_EQ(page["group_links"]["borrowing_cards"], JsonValue::Array{});
    EXPECT_EQ(Ask("/api/guild/gift/receive/list", R"({"offset": 0})")["receive_gifts_count"].Int(), 0);

    ASSERT_FALSE(Ask("/api/guild/leave").Find("error_code"));
    server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
    const JsonValue founded = Ask("/api/guild/create", R"({"name": "Hanako's Stage", "icon_id": 1})");
    ASSERT_FALSE(founded.Find("error_code")) << founded.ToJson();
    EXPECT_EQ(founded["guild"]["world_id"].Int(), NewWorld) << "as of one that she founds";
}

// A guild is run by its leader alone, as its screens enable her buttons alone: each of the leader's requests is
// answered while she leads, and refused by the named error, changing nothing, once she has handed the guild over, as
// it is refused to a plain member who joined one.
TEST_F(StandInSocial, OnlyAGuildsLeaderRunsIt)
{
    // The sample's player leads her guild in the sample's world.
    constexpr int SampleWorld = 1;
    const auto memberId = [&](std::string_view name) {
        const JsonValue members = Post("/api/guild/members", "{}", SampleWorld);
        for (const JsonValue& member : members["guild_members"].Items())
            if (member["name"].String() == name)
                return member["player_id"];
        ADD_FAILURE() << "no " << name << " in her guild";
        return JsonValue();
    };
    const JsonValue haru = memberId("Haru");
    const JsonValue tomo = memberId("Tomo");
    const auto target = [](const JsonValue& playerId, int role) {
        return JsonValue::Object{{"target_player_id", playerId}, {"target_world_id", 1}, {"target_role", role}};
    };
    struct Route {
        const char* path;
        JsonValue body;
    };
    // Who is sent away, whose role changes, which requests to join are answered, and what the guild is told.
    struct Changes {
        JsonValue purged, promoted;
        int accepted, rejected;
        const char* text;
        int number;
    };
    const auto routes = [&](const Changes& to) {
        return std::vector<Route>{
            {"/api/guild/name/change", JsonValue::Object{{"name", to.text}}},
            {"/api/guild/icon/change", JsonValue::Object{{"icon_id", to.number}}},
            {"/api/guild/guild_message/change", JsonValue::Object{{"guild_message", to.text}}},
            {"/api/guild/invite_message/change", JsonValue::Object{{"invite_message", to.text}}},
            {"/api/guild/join_request/settings/change",
             JsonValue::Object{{"is_request_required", false}, {"min_deck_total_battle_point", to.number}}},
            {"/api/guild/join_request/accept", JsonValue::Object{{"join_request_id", to.accepted}}},
            {"/api/guild/join_request/reject", JsonValue::Object{{"join_request_id", to.rejected}}},
            {"/api/guild/purge", target(to.purged, 0)},
            {"/api/guild/member/role/change", target(to.promoted, 2)},
            {"/api/guild/gvg/notification/update",
             JsonValue::Object{{"inactivating_tour_message_types", JsonValue::Array{to.number}}}},
            {"/api/chat/post_message",
             JsonValue::Object{{"chat_type", 4}, {"message", to.text}, {"stamp_id", 0}, {"current_serial_number", 0}}}};
    };
    // What the leader's requests change, as her guild's pages tell it.
    const auto guild = [&](int worldId) {
        const JsonValue info = Post("/api/guild/info", "{}", worldId);
        std::string told = info["guild"]["name"].String() + " " + info["guild"]["icon_id"].ToJson() + " " +
                           info["guild_message"].ToJson() + " " + info["join_settings"].ToJson() + " requests " +
                           info["join_request_count"].ToJson() + ";";
        const JsonValue members = Post("/api/guild/members", "{}", worldId);
        for (const JsonValue& member : members["guild_members"].Items())
            told += fmt::format(" {} {}", member["name"].String(), member["role"].Int());
        told += "; muted " +
                Post("/api/guild/gvg/notification/list", "{}", worldId)["inactive_tour_message_types"].ToJson();
        const JsonValue pinned =
            Post("/api/chat/get_message", R"({"chat_type": 4, "start_serial_number": 1000000, "count": 100})", worldId);
        return told + "; pinned " + pinned.ToJson();
    };

    for (const Route& route : routes({haru, tomo, 1, 2, "Night Owls", 2})) {
        const JsonValue answer = Post(route.path, route.body.ToJson(), SampleWorld);
        EXPECT_FALSE(answer.Find("error_code")) << route.path << " for the leader: " << answer.ToJson();
    }
    const JsonValue handed =
        Post("/api/guild/member/role/change", JsonValue(target(memberId("Mika"), 1)).ToJson(), SampleWorld);
    ASSERT_EQ(handed["self_role"].Int(), 3) << handed.ToJson();

    const std::string before = guild(SampleWorld);
    EXPECT_THAT(before, testing::HasSubstr("Night Owls")) << "as the leader left it";
    for (const Route& route : routes({tomo, tomo, 3, 3, "Ours now", 3})) {
        const JsonValue answer = Post(route.path, route.body.ToJson(), SampleWorld);
        EXPECT_EQ(answer["error_code"], "Orvel.Guild.NotAdminError")
            << route.path << " once she handed it over: " << answer.ToJson();
    }
    EXPECT_EQ(guild(SampleWorld), before);

    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(Ask("/api/guild/join", R"({"guild_id": 3})")["is_join_guild"].Bool());
    const std::string joined = guild(NewWorld);
    for (const Route& route : routes({tomo, tomo, 1, 1, "Ours now", 3})) {
        const JsonValue answer = Ask(route.path, route.body.ToJson());
        EXPECT_EQ(answer["error_code"], "Orvel.Guild.NotAdminError")
            << route.path << " for a plain member: " << answer.ToJson();
    }
    EXPECT_EQ(guild(NewWorld), joined);
}

// A present code gives its rewards to each account once in each world: what her account took is hers in every world
// that she plays, after a restart too, and takes nothing from another account's list. A character whom she begins in
// another world finds the code still to be received there.
TEST_F(StandInSocial, APresentCodeIsEachAccountsToReceiveOnceInEachWorld)
{
    constexpr int SampleWorld = 1;
    constexpr const char* Code = WelcomeCode;
    const auto received = [&](int worldId) { return WorldsThatReceivedTheWelcomeCode(worldId); };
    const auto receive = [&](int worldId) {
        return Post("/api/player/unsigned/serial/receive", fmt::format(R"({}, "world_id": {}}})", Code, worldId),
                    worldId);
    };
    SignIn();
    const Device first = ThisDevice();
    EXPECT_THAT(received(SampleWorld), testing::IsEmpty()) << "nobody has taken it yet";
    ASSERT_EQ(receive(SampleWorld).Find("error_code"), nullptr);
    EXPECT_EQ(receive(SampleWorld)["error_code"], "Orvel.Serial.AlreadyReceivedError");
    EXPECT_THAT(received(SampleWorld), testing::ElementsAre(SampleWorld));
    EXPECT_THAT(received(NewWorld), testing::ElementsAre(SampleWorld)) << "her character of another world";
    ASSERT_EQ(receive(NewWorld).Find("error_code"), nullptr) << "Corona has not had it from her";

    AppService::DeleteKeys();
    SignIn();
    EXPECT_THAT(received(SampleWorld), testing::IsEmpty()) << "another account";
    ASSERT_EQ(receive(SampleWorld).Find("error_code"), nullptr);

    server.Restart();
    Use(first);
    EXPECT_THAT(received(SampleWorld), testing::ElementsAre(SampleWorld, NewWorld));
    EXPECT_EQ(receive(SampleWorld)["error_code"], "Orvel.Serial.AlreadyReceivedError");
}

// The leader of a guild whose one other member sent her a gift and left has that gift to receive until its time runs
// out, and then nothing: her page, the home, her list and its count tell the same, and receiving it is refused.
TEST_F(StandInSocial, AGiftPastItsTimeLeavesTheListAndTheBadges)
{
    constexpr int SampleWorld = 1;
    constexpr int Founder = 2;
    SamplePlayerJoinsAGuildFoundedIn(Founder);
    const JsonValue founder = Post("/api/player/signin", "{}", Founder)["player"];
    ASSERT_FALSE(Post("/api/guild/gift/send", GiftTo(founder), SampleWorld).Find("error_code"));
    ASSERT_FALSE(Post("/api/guild/leave", "{}", SampleWorld).Find("error_code"));
    const auto waiting = [&] {
        const JsonValue list = Post("/api/guild/gift/receive/list", R"({"offset": 0})", Founder);
        EXPECT_EQ(list["receive_gifts_count"].Int(), static_cast<int>(list["receive_gifts"].Items().size()));
        const bool lit = Post("/api/guild/info", "{}", Founder)["has_gift"].Bool();
        EXPECT_EQ(Post("/api/home/index", "{}", Founder)["has_gift"].Bool(), lit) << "the home tells the same";
        EXPECT_EQ(lit, !list["receive_gifts"].Items().empty()) << "the page lights what the list holds";
        return list["receive_gifts"].Items().size();
    };
    EXPECT_EQ(waiting(), 1u) << "the gift stays hers though its sender left";
    EXPECT_THAT(GiftTargetNames(Founder), testing::IsEmpty()) << "alone in her guild";
    Later(143 * 60);
    EXPECT_EQ(waiting(), 1u) << "an hour before its time runs out";
    Later(2 * 60);
    EXPECT_EQ(waiting(), 0u) << "its time has run out";
    EXPECT_THAT(GiftTargetNames(Founder), testing::IsEmpty()) << "the change of day brings nobody to send to";
    EXPECT_EQ(Post("/api/guild/gift/receive", R"({"target_receive_gift_ids": [1]})", Founder)["error_code"],
              "Orvel.Guild.ReceiveGiftNotFoundError");
}

} // namespace

// A later device's player begins as a copy of the sample, but what the sample's people sent or gave its player is not
// hers: in the sample's guild she finds no gifts and no request for fragments of her own, and a guild that she founds
// or joins holds only what its members did: her own request once she asks, and no card lent by one who is not among
// its members. The sample's player keeps her own guild's.
TEST_F(StandInSocial, ALaterDevicesPlayerFindsOnlyWhatHerGuildsMembersDid)
{
    constexpr int SampleWorld = 1;
    // The gifts waiting, her own request for fragments and who gave to it, the members' requests and whose cards she
    // borrows.
    const auto held = [&] {
        const JsonValue mine = Post("/api/group_links/request_received_info", "{}", SampleWorld);
        std::string givers;
        for (const JsonValue& given : mine["receive_list"].Items())
            givers += fmt::format(" {} {}", given["player"]["name"].String(), given["quantity"].Int());
        const std::string request = mine["group_links_card_id"].Int() == 0
                                        ? "none"
                                        : fmt::format("{} {}/{}{}", mine["group_links_card_id"].Int(),
                                                      mine["numer"].Int(), mine["denom"].Int(), givers);
        std::string lenders;
        const JsonValue page = Post("/api/guild/info", "{}", SampleWorld);
        for (const JsonValue& card : page["group_links"]["borrowing_cards"].Items())
            lenders += fmt::format(" {}", card["player_id"].String());
        return fmt::format(
            "gifts {} lit {}, request {}, mates {}, borrowed{}",
            Post("/api/guild/gift/receive/list", R"({"offset": 0})", SampleWorld)["receive_gifts_count"].Int(),
            page["has_gift"].Bool(), request,
            Post("/api/group_links/guild_member_request_list", "{}", SampleWorld)["requests"].Items().size(), lenders);
    };
    SignIn();
    const Device first = ThisDevice();
    const std::string samples = held();
    EXPECT_THAT(samples,
                testing::MatchesRegex(
                    "gifts [1-9][0-9]* lit true, request 1 3/10 Mika 2 Tomo 1, mates 3, borrowed player-mika"));
    AppService::DeleteKeys();
    SignIn();
    EXPECT_EQ(held(), "gifts 0 lit false, request none, mates 3, borrowed player-mika") << "in the sample's guild";

    ASSERT_FALSE(Post("/api/guild/leave", "{}", SampleWorld).Find("error_code"));
    const JsonValue founded = Post("/api/guild/create", R"({"name": "Second Stage", "icon_id": 1})", SampleWorld);
    ASSERT_FALSE(founded.Find("error_code")) << founded.ToJson();
    EXPECT_EQ(held(), "gifts 0 lit false, request none, mates 0, borrowed") << "founded";
    ASSERT_FALSE(
        Post("/api/group_links/request_fragment", R"({"group_links_card_id": 1})", SampleWorld).Find("error_code"));
    EXPECT_EQ(held(), "gifts 0 lit false, request 1 0/10, mates 0, borrowed") << "her own request";
    server.Restart();
    RefreshSession();
    EXPECT_EQ(held(), "gifts 0 lit false, request 1 0/10, mates 0, borrowed") << "kept";

    ASSERT_FALSE(Post("/api/guild/leave", "{}", SampleWorld).Find("error_code"));
    ASSERT_TRUE(Post("/api/guild/join", R"({"guild_id": 3})", SampleWorld)["is_join_guild"].Bool());
    EXPECT_EQ(held(), "gifts 0 lit false, request none, mates 0, borrowed") << "asked of the guild that she left";

    Use(first);
    EXPECT_EQ(held(), samples) << "the sample's player keeps her own guild's";
}

// Two devices' players of one world group stand on one Versus Live ladder with the house's rivals. The second, who has
// not entered it, meets the first among her rivals at her place; her win takes that place, and the first drops to
// where the second entered, below every place that the ladder held. Both rival lists, both rankings, the first's
// profile of the second and both histories tell it, the battle fought by each one's registered unit; a restart keeps
// it, and the first's win back swaps them again.
TEST_F(StandInSocial, TwoDevicesPlayersStandOnOneVersusLiveLadder)
{
    constexpr int SampleWorld = 1;
    const auto placeOn = [&](const std::string& id, std::string_view path, std::string_view key) {
        const JsonValue list = Post(path, "{}", SampleWorld);
        const JsonValue* row = list[key].FindItem("player_id", JsonValue(id));
        return row ? (*row)["ranking"].Int() : 0;
    };
    const auto ownPlace = [&] { return Post("/api/pvp/", "{}", SampleWorld)["pvp_player"]["ranking"].Int(); };
    const auto lastBattle = [&] {
        const JsonValue histories = Post("/api/pvp/history", "{}", SampleWorld)["pvp_histories"];
        return histories.Items().empty() ? JsonValue() : histories.Items().back();
    };
    // The members other than the centre that fought on one side of a battle's log.
    const auto fought = [](const JsonValue& log, const char* side) {
        std::vector<int> members;
        for (const char* line : {"forward_units", "reserve_units"})
            for (const JsonValue& unit : log[side][line].Items())
                if (!unit["is_main_unit"].Bool())
                    members.push_back(unit["unit_id"].Int());
        return members;
    };
    SignIn();
    const Device first = ThisDevice();
    const std::string firstId = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"].String();
    // The first defends with her third deck (her documents are her character's of the world last asked for).
    server.EditDocument("shared/units/assignments", [](JsonValue& assignments) {
        (*assignments.FindItem("game_mode", JsonValue(4)))["deck_number"] = 3;
    });
    std::vector<int> firstsDefence;
    const JsonValue decks = server.Document("shared/units/decks");
    for (const JsonValue& slot : (*decks.FindItem("deck_number", JsonValue(3)))["player_deck_units"].Items())
        if (slot["unit_id"].Int() != 0)
            firstsDefence.push_back(slot["unit_id"].Int());
    const int foot = static_cast<int>(Post("/api/pvp/ranking", "{}", SampleWorld)["ranking_players"].Items().size());
    ASSERT_TRUE(Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})",
                     SampleWorld)["is_battle_executed"]
                    .Bool());
    ASSERT_EQ(ownPlace(), 124);

    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    const std::string secondId = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"].String();
    ASSERT_NE(secondId, firstId);
    const JsonValue page = Post("/api/pvp/", "{}", SampleWorld);
    EXPECT_EQ(page["pvp_player"]["ranking_type"].Int(), 3);
    const JsonValue* rival = page["opponent_players"].FindItem("player_id", JsonValue(firstId));
    ASSERT_NE(rival, nullptr) << "the nearest to her strength: " << page.ToJson();
    EXPECT_EQ((*rival)["ranking"].Int(), 124);
    EXPECT_EQ(placeOn(firstId, "/api/pvp/ranking", "ranking_players"), 124) << "the first in the second's ranking";

    const JsonValue won = Post(
        "/api/pvp/battle",
        fmt::format(R"({{"target_player_id":"{}","target_ranking":124,"target_world_id":1}})", firstId), SampleWorld);
    ASSERT_TRUE(won["is_battle_executed"].Bool()) << won.ToJson();
    EXPECT_EQ(won["ranking_change"]["after_attacker_ranking"].Int(), 124);
    EXPECT_EQ(fought(won["battle_result"]["realtime_battle_result"], "defense_unit_deck"), firstsDefence)
        << "the first's own unit defends";
    const auto expectPlaces = [&](int seconds, int firsts) {
        EXPECT_EQ(placeOn(secondId, "/api/pvp/ranking", "ranking_players"), seconds);
        EXPECT_EQ(placeOn(firstId, "/api/pvp/ranking", "ranking_players"), firsts);
    };
    EXPECT_EQ(ownPlace(), 124);
    expectPlaces(124, foot + 1);

    Use(first);
    EXPECT_EQ(ownPlace(), foot + 1) << "where the second entered";
    expectPlaces(124, foot + 1);
    bool isOffered = false;
    for (int visit = 0; visit < 6 && !isOffered; ++visit)
        isOffered = placeOn(secondId, "/api/pvp/", "opponent_players") == 124;
    EXPECT_TRUE(isOffered) << "the second among the first's rivals, at her place";
    const JsonValue defended = lastBattle();
    EXPECT_EQ(defended["opponent_player_id"].String(), secondId);
    EXPECT_EQ(defended["battle_type"].Int(), 2);
    EXPECT_FALSE(defended["is_win"].Bool());
    EXPECT_EQ(defended["change_ranking"].Int(), 124 - (foot + 1));
    const JsonValue profile =
        Post("/api/player/detail", fmt::format(R"({{"player_id": "{}", "world_id": 1}})", secondId),
             SampleWorld)["target_player"]["profile"];
    EXPECT_EQ(profile["profile_display_item"]["pvp_ranking"].Int(), 124);

    server.Restart();
    RefreshSession();
    expectPlaces(124, foot + 1);
    const JsonValue back = Post(
        "/api/pvp/battle",
        fmt::format(R"({{"target_player_id":"{}","target_ranking":124,"target_world_id":1}})", secondId), SampleWorld);
    ASSERT_TRUE(back["is_battle_executed"].Bool()) << back.ToJson();
    EXPECT_EQ(ownPlace(), 124);
    Use(second);
    EXPECT_EQ(ownPlace(), foot + 1);
    expectPlaces(foot + 1, 124);
}

// Her own place and points in the Award Live's ranking of this week, "#place points pt".
std::string OwnAwardLiveStanding(StandInSocial& flow, int world)
{
    const JsonValue page = flow.Post("/api/pvp_ex/ranking", R"({"is_last_week": false})", world);
    return fmt::format("#{} {} pt", page["my_ranking"].Int(), page["my_point"].Long());
}

// Another player's row in her list of the Award Live's ranking of this week, "#place points pt", or "none".
std::string AwardLiveRowOf(StandInSocial& flow, const std::string& playerId, int world)
{
    const JsonValue page = flow.Post("/api/pvp_ex/ranking", R"({"is_last_week": false})", world);
    const JsonValue* row = page["ranking_players"].FindItem("player_id", JsonValue(playerId));
    return row ? fmt::format("#{} {} pt", (*row)["ranking"].Int(), (*row)["point"].Long()) : std::string("none");
}

// Her battle against the first rival that the Award Live's page offers her, or against that player once a visit offers
// her (null when six visits do not).
JsonValue FightInTheAwardLive(StandInSocial& flow, int world, const std::string& playerId = "")
{
    for (int visit = 0; visit < 6; ++visit) {
        const JsonValue offered = flow.Post("/api/pvp_ex/", "{}", world)["opponent_players"];
        for (const JsonValue& rival : offered.Items())
            if (playerId.empty() || rival["player_id"].String() == playerId)
                return flow.Post("/api/pvp_ex/battle",
                                 fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                             rival["player_id"].String(), rival["world_id"].Int()),
                                 world);
    }
    return JsonValue();
}

// Two devices' players of one world group stand in one Award Live ranking among the house's producers: each one's
// list holds the other at the place that her own page tells, by the points that she holds. The second's battle
// against the first is fought by the first's registered unit and earns the first her defence's points, which her
// history tells, and both lists then agree again.
TEST_F(StandInSocial, TwoDevicesPlayersStandInOneAwardLiveRanking)
{
    constexpr int SampleWorld = 1;
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    // Her own place and points, and those that her list gives the other.
    const auto read = [&](const std::string& other) {
        const JsonValue page = Post("/api/pvp_ex/ranking", R"({"is_last_week": false})", SampleWorld);
        const JsonValue* row = page["ranking_players"].FindItem("player_id", JsonValue(other));
        return std::vector<int64_t>{page["my_ranking"].Int(), page["my_point"].Long(),
                                    row ? (*row)["ranking"].Int() : 0, row ? (*row)["point"].Long() : 0};
    };
    SignIn();
    const Device first = ThisDevice();
    const std::string firstId = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"].String();
    OpenTheAwardLive();
    // The first wins points of this week.
    const JsonValue offered = Post("/api/pvp_ex/", "{}", SampleWorld)["opponent_players"];
    ASSERT_FALSE(offered.Items().empty());
    const int64_t firstsPoints = Post("/api/pvp_ex/battle",
                                      fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                                  offered.At(0)["player_id"].String(), offered.At(0)["world_id"].Int()),
                                      SampleWorld)["battle_result"]["point"]
                                     .Long();
    ASSERT_GT(firstsPoints, 0);
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    const std::string secondId = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"].String();
    OpenTheAwardLive();
    const JsonValue page = Post("/api/pvp_ex/", "{}", SampleWorld);
    ASSERT_TRUE(page["is_in_term"].Bool());
    const JsonValue* rival = page["opponent_players"].FindItem("player_id", JsonValue(firstId));
    ASSERT_NE(rival, nullptr) << "the first, nearest her strength: " << page["opponent_players"].ToJson();
    const JsonValue fought = Post(
        "/api/pvp_ex/battle", fmt::format(R"({{"target_player_id":"{}","target_world_id":1}})", firstId), SampleWorld);
    ASSERT_TRUE(fought.Find("battle_result")) << fought.ToJson();
    const std::vector<int64_t> seconds = read(firstId);
    ASSERT_GT(seconds[0], 0);
    ASSERT_GT(seconds[2], 0) << "the first in the second's list";

    Use(first);
    const std::vector<int64_t> firsts = read(secondId);
    EXPECT_EQ(firsts[0], seconds[2]) << "the first's place as the second's list tells it";
    EXPECT_EQ(firsts[1], seconds[3]);
    EXPECT_EQ(firsts[2], seconds[0]) << "the second's place as the first's list tells it";
    EXPECT_EQ(firsts[3], seconds[1]);
    const JsonValue defended = Post("/api/pvp_ex/history", "{}", SampleWorld)["pvp_ex_histories"].Items().back();
    EXPECT_EQ(defended["opponent_player_id"].String(), secondId);
    // A win's points are 30 and more, a loss's 5; a lost defence earns none, a won one 10.
    const bool isSecondsWin = fought["battle_result"]["change_point"].Long() >= 30;
    EXPECT_EQ(defended["battle_result_type"].Int(), isSecondsWin ? 4 : 3);
    EXPECT_EQ(defended["change_point"].Long(), isSecondsWin ? 0 : 10);
    EXPECT_EQ(firsts[1], firstsPoints + defended["change_point"].Long()) << "her defence's points are hers";
}

// A player whom a new week has set back to the foot of the Award Live, with no points yet, stands in the other
// player's list at the place that her own page gives her, and each reads the other's place alike.
TEST_F(StandInSocial, AnAwardLivePlayerWithNoPointsStandsInTheOthersList)
{
    constexpr int SampleWorld = 1;
    const auto read = [&](const std::string& other) {
        const JsonValue page = Post("/api/pvp_ex/ranking", R"({"is_last_week": false})", SampleWorld);
        const JsonValue* row = page["ranking_players"].FindItem("player_id", JsonValue(other));
        return std::vector<int64_t>{page["my_ranking"].Int(), page["my_point"].Long(),
                                    row ? (*row)["ranking"].Int() : 0, row ? (*row)["point"].Long() : -1};
    };
    const auto fightFirstOffered = [&] {
        const JsonValue offered = Post("/api/pvp_ex/", "{}", SampleWorld)["opponent_players"];
        EXPECT_FALSE(offered.Items().empty());
        return Post("/api/pvp_ex/battle",
                    fmt::format(R"({{"target_player_id":"{}","target_world_id":{}}})",
                                offered.At(0)["player_id"].String(), offered.At(0)["world_id"].Int()),
                    SampleWorld);
    };
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    SignIn();
    const Device first = ThisDevice();
    const std::string firstId = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"].String();
    OpenTheAwardLive();
    ASSERT_GT(fightFirstOffered()["battle_result"]["point"].Long(), 0);
    server.SetGameTime(StandIn::ApiServer::SampleGameTime().AddDays(7));
    RefreshSession();
    const std::vector<int64_t> reset = read("");
    ASSERT_GT(reset[0], 0) << "a new week begins her at the foot";
    ASSERT_EQ(reset[1], 0);

    AppService::DeleteKeys();
    SignIn();
    const std::string secondId = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"].String();
    OpenTheAwardLive();
    const JsonValue fought = fightFirstOffered();
    ASSERT_TRUE(fought.Find("battle_result")) << fought.ToJson();
    const std::vector<int64_t> seconds = read(firstId);
    ASSERT_GT(seconds[0], 0);
    EXPECT_GT(seconds[2], 0) << "the first, without points, in the second's list";
    EXPECT_EQ(seconds[3], 0);

    Use(first);
    const std::vector<int64_t> firsts = read(secondId);
    EXPECT_EQ(firsts[0], seconds[2]) << "her own page's place is the one that the second's list gives her";
    EXPECT_EQ(firsts[1], 0);
    EXPECT_EQ(firsts[2], seconds[0]);
    EXPECT_EQ(firsts[3], seconds[1]);
}

std::pair<StandInSocial::Device, std::string> StandInSocial::DeviceEnteredInTheAwardLive(int world)
{
    SignIn();
    const std::string id = Post("/api/player/signin", "{}", world)["player"]["player_id"].String();
    OpenTheAwardLive();
    EXPECT_TRUE(FightInTheAwardLive(*this, world).Find("battle_result"));
    return {ThisDevice(), id};
}

// A character who plays another world for a while keeps her place in the Award Live's lists of the world group that
// she left, with the points that she held, across a restart too. A battle against her there is her defence: its points
// stand in the lists at once and are hers when she plays that world again.
TEST_F(StandInSocial, ACharacterPutAwayInAnotherWorldKeepsHerAwardLivePlace)
{
    constexpr int SampleWorld = 1;
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    const auto [first, firstId] = DeviceEnteredInTheAwardLive(SampleWorld);
    const JsonValue held = Post("/api/pvp_ex/", "{}", SampleWorld)["pvp_ex_player"];
    const std::string firsts = fmt::format("#{} {} pt", held["ranking"].Int(), held["point"].Long());
    ASSERT_EQ(OwnAwardLiveStanding(*this, SampleWorld), firsts);
    // She plays her character of the other world, and the one of the sample's world is put away.
    Ask("/api/player/signin");

    AppService::DeleteKeys();
    SignIn();
    Post("/api/player/signin", "{}", SampleWorld);
    OpenTheAwardLive();
    EXPECT_EQ(AwardLiveRowOf(*this, firstId, SampleWorld), firsts) << "the first, put away, in the second's list";
    server.Restart();
    RefreshSession();
    EXPECT_EQ(AwardLiveRowOf(*this, firstId, SampleWorld), firsts) << "after a restart";

    const JsonValue fought = FightInTheAwardLive(*this, SampleWorld, firstId);
    ASSERT_TRUE(fought.Find("battle_result")) << "the first among the second's rivals: " << fought.ToJson();
    // A win's points are 30 and more, a loss's 5; a lost defence earns none, a won one 10.
    const int64_t defended = fought["battle_result"]["change_point"].Long() >= 30 ? 0 : 10;
    const std::string afterDefence = AwardLiveRowOf(*this, firstId, SampleWorld);
    EXPECT_THAT(afterDefence, testing::EndsWith(fmt::format(" {} pt", held["point"].Long() + defended)));

    Use(first);
    EXPECT_EQ(Post("/api/pvp_ex/", "{}", SampleWorld)["pvp_ex_player"]["point"].Long(), held["point"].Long() + defended)
        << "her defence's points are hers as she plays there again";
    EXPECT_EQ(OwnAwardLiveStanding(*this, SampleWorld), afterDefence) << "where the second's list had her";
}

// A defence of hers in a week that ended while she played another world is hers when she comes back, once: its points
// stand in her final standing of that week, its end pays her the place that they made, and her history holds it.
TEST_F(StandInSocial, ADefenceWhileAwayInAWeekThatEndedReachesHerOnce)
{
    constexpr int SampleWorld = 1;
    const auto at = [&](int day, int hour) {
        server.SetGameTime({2030, 6, day, hour, 0, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    };
    at(5, 12);
    const auto [first, firstId] = DeviceEnteredInTheAwardLive(SampleWorld);
    const int64_t held = Post("/api/pvp_ex/", "{}", SampleWorld)["pvp_ex_player"]["point"].Long();
    Ask("/api/player/signin");

    AppService::DeleteKeys();
    SignIn();
    const std::string secondId = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"].String();
    OpenTheAwardLive();
    // The second's unit is the weaker: the first's defence wins, which earns her 10 pt.
    server.ActForDevice(ThisDevice().deviceId, [](StandIn::Player& player) {
        JsonValue& power = player.Document("shared/pvp/decks")["attack_deck_total_battle_point"];
        power = power.Long() * 9 / 10;
    });
    at(7, 12);
    const JsonValue fought = FightInTheAwardLive(*this, SampleWorld, firstId);
    ASSERT_TRUE(fought.Find("battle_result")) << fought.ToJson();
    ASSERT_LT(fought["battle_result"]["change_point"].Long(), 30) << "the second lost";
    constexpr int64_t defended = 10;
    const std::string row = AwardLiveRowOf(*this, firstId, SampleWorld);

    // She comes back in the next week.
    at(11, 12);
    Use(first);
    const JsonValue lastWeek = Post("/api/pvp_ex/ranking", R"({"is_last_week": true})", SampleWorld);
    EXPECT_EQ(fmt::format("#{} {} pt", lastWeek["my_ranking"].Int(), lastWeek["my_point"].Long()), row)
        << "her final standing of last week, as the others' lists had her";
    EXPECT_EQ(lastWeek["my_point"].Long(), held + defended);
    const auto weeklies = [&] {
        std::vector<std::string> paid;
        const JsonValue box = Post("/api/present/list", R"({"type": 0, "offset": 0})", SampleWorld);
        for (const JsonValue& present : box["presents"].Items())
            if (present["message"].String().starts_with("Award Live weekly reward"))
                paid.push_back(present["message"].String());
        // One reward of several items comes as one present of each.
        std::ranges::sort(paid);
        paid.erase(std::ranges::unique(paid).begin(), paid.end());
        return paid;
    };
    EXPECT_THAT(weeklies(),
                testing::ElementsAre(fmt::format("Award Live weekly reward for {}.", row.substr(0, row.find(' ')))));
    const auto defences = [&] {
        int count = 0;
        const JsonValue history = Post("/api/pvp_ex/history", "{}", SampleWorld);
        for (const JsonValue& battle : history["pvp_ex_histories"].Items())
            if (battle["opponent_player_id"].String() == secondId)
                count += battle["battle_result_type"].Int() == 3 ? 1 : 100;
        return count;
    };
    EXPECT_EQ(defences(), 1) << "her history holds the defence";

    server.Restart();
    RefreshSession();
    Post("/api/player/signin", "{}", SampleWorld);
    EXPECT_EQ(defences(), 1) << "once";
    EXPECT_EQ(weeklies().size(), 1U);
    const JsonValue history = Post("/api/pvp_ex/history", "{}", SampleWorld);
    const JsonValue replay = Post("/api/pvp_ex/history/playback",
                                  fmt::format(R"({{"history_id":{},"pvp_ex_group_id":0}})",
                                              history["pvp_ex_histories"].Items().back()["history_id"].Int()),
                                  SampleWorld);
    EXPECT_TRUE(replay.Find("battle_log")) << replay.ToJson();
}

// Rivals offered in one week are no longer hers to fight once the week has changed, as a screen held open across the
// change would send: a battle against one, here a character put away whose place is of the week before, is refused by
// name before a challenge is spent or a point counted, and the rivals of the new week are fought.
TEST_F(StandInSocial, RivalsOfferedBeforeTheWeeksChangeAreNoLongerHerOpponents)
{
    constexpr int SampleWorld = 1;
    const auto at = [&](int day, int hour) {
        server.SetGameTime({2030, 6, day, hour, 0, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    };
    // Sunday, the last day of the week that began on 3 June.
    at(9, 12);
    const auto [first, firstId] = DeviceEnteredInTheAwardLive(SampleWorld);
    Ask("/api/player/signin");

    AppService::DeleteKeys();
    SignIn();
    Post("/api/player/signin", "{}", SampleWorld);
    OpenTheAwardLive();
    JsonValue offered;
    for (int visit = 0; visit < 6 && !offered.FindItem("player_id", JsonValue(firstId)); ++visit)
        offered = Post("/api/pvp_ex/", "{}", SampleWorld)["opponent_players"];
    ASSERT_TRUE(offered.FindItem("player_id", JsonValue(firstId))) << offered.ToJson();

    // Monday, a new week: the screen still shows the rivals of Sunday.
    at(10, 12);
    const auto standing = [&] {
        const JsonValue history = Post("/api/pvp_ex/history", "{}", SampleWorld);
        return fmt::format("#{} {} pt, {} battles", history["my_ranking"].Int(), history["my_point"].Long(),
                           history["pvp_ex_histories"].Items().size());
    };
    const std::string before = standing();
    const auto remaining = [&] {
        int64_t count = 0;
        server.ActForDevice(ThisDevice().deviceId, [&](StandIn::Player& player) {
            count = player.Document("shared/pvp/ex_challenge")["remaining_challenge_count"].Long();
        });
        return count;
    };
    const int64_t challenges = remaining();
    const JsonValue refused = Post(
        "/api/pvp_ex/battle", fmt::format(R"({{"target_player_id":"{}","target_world_id":1}})", firstId), SampleWorld);
    EXPECT_EQ(refused["error_code"], JsonValue("Orvel.PvpEx.NotOpponentPlayerError")) << refused.ToJson();
    EXPECT_EQ(standing(), before) << "nothing fought or counted";
    EXPECT_EQ(remaining(), challenges) << "no challenge spent";

    const JsonValue fought = FightInTheAwardLive(*this, SampleWorld);
    EXPECT_TRUE(fought.Find("battle_result")) << "a rival of the new week: " << fought.ToJson();
}

// A day of the Award Live that ended while she was away is settled by the others' standings at its end: the points
// that another player won after it pay her no lower place for it.
TEST_F(StandInSocial, ADayThatEndedWhileSheWasAwayIsSettledByTheStandingsAtItsEnd)
{
    constexpr int SampleWorld = 1;
    const auto at = [&](int day, int hour, int minute) {
        server.SetGameTime({2030, 6, day, hour, minute, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    };
    at(5, 12, 0);
    const Device first = DeviceEnteredInTheAwardLive(SampleWorld).first;
    AppService::DeleteKeys();
    const auto [second, secondId] = DeviceEnteredInTheAwardLive(SampleWorld);
    // The second's points, as her battles would bring them.
    const auto secondHolds = [&](int points) {
        server.ActForDevice(second.deviceId, [&](StandIn::Player& player) {
            player.Document("/api/pvp_ex/index")["pvp_ex_player"]["point"] = points;
        });
        Use(second);
        Post("/api/pvp_ex/", "{}", SampleWorld);
    };
    secondHolds(1);

    // Her place in the last minute of Wednesday's game day, above the second.
    at(6, 4, 59);
    Use(first);
    const JsonValue standing = Post("/api/pvp_ex/", "{}", SampleWorld)["pvp_ex_player"];
    const int wednesday = standing["ranking"].Int();
    ASSERT_LT(wednesday, std::stoi(AwardLiveRowOf(*this, secondId, SampleWorld).substr(1)));
    // On Thursday the second passes her.
    at(6, 12, 0);
    secondHolds(standing["point"].Int() + 1);

    at(7, 12, 0);
    Use(first);
    std::vector<int> paid;
    const JsonValue box = Post("/api/present/list", R"({"type": 0, "offset": 0})", SampleWorld);
    for (const JsonValue& present : box["presents"].Items())
        if (int place = 0;
            std::sscanf(present["message"].String().c_str(), "Award Live daily reward for #%d.", &place) == 1)
            paid.push_back(place);
    ASSERT_FALSE(paid.empty());
    EXPECT_EQ(std::ranges::min(paid), wednesday) << "Wednesday's reward, for her place at its end";
    EXPECT_EQ(std::ranges::max(paid), wednesday + 1) << "Thursday's, below the second";
}

// A player whom her rank keeps out of the Award Live holds nothing there: a later device's copy of the sample starts
// outside it, as a newcomer does, with no place, points or battles, and is in nobody's list; a battle of hers is
// refused as one of a player who has not entered. Once her rank opens it, she enters with her first battle, and the
// others' lists then hold her where her own page has her.
TEST_F(StandInSocial, ALaterDevicesCopyBelowTheAwardLivesRankHoldsNothingThere)
{
    constexpr int SampleWorld = 1;
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    const Device first = DeviceEnteredInTheAwardLive(SampleWorld).first;

    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    const std::string secondId = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"].String();
    ASSERT_LT(Post("/api/player/signin", "{}", SampleWorld)["player"]["rank"].Int(), AwardLiveRank);
    const auto own = [&] {
        const JsonValue page = Post("/api/pvp_ex/", "{}", SampleWorld)["pvp_ex_player"];
        return fmt::format("#{} {} pt run {}, {} battles", page["ranking"].Int(), page["point"].Int(),
                           page["combo_count"].Int(),
                           Post("/api/pvp_ex/history", "{}", SampleWorld)["pvp_ex_histories"].Items().size());
    };
    EXPECT_EQ(own(), "#0 0 pt run 0, 0 battles");
    EXPECT_EQ(OwnAwardLiveStanding(*this, SampleWorld), "#0 0 pt");
    EXPECT_EQ(FightInTheAwardLive(*this, SampleWorld)["error_code"].String(), "Orvel.PvpEx.NotEntryError");
    Use(first);
    EXPECT_EQ(AwardLiveRowOf(*this, secondId, SampleWorld), "none");

    OpenTheAwardLive();
    Use(second);
    EXPECT_EQ(own(), "#0 0 pt run 0, 0 battles") << "her rank opens it, and she has not entered yet";
    const JsonValue fought = FightInTheAwardLive(*this, SampleWorld);
    ASSERT_EQ(fought["battle_result"]["before_rank"].Int(), 40) << fought.ToJson();
    const std::string seconds = OwnAwardLiveStanding(*this, SampleWorld);
    Use(first);
    EXPECT_EQ(AwardLiveRowOf(*this, secondId, SampleWorld), seconds);
}

// A deleted account's character leaves the Versus Live ladder: every row below her moves a place up, the rows above
// keep theirs, and neither the other player's ranking nor her rivals hold her any more, after a restart too.
TEST_F(StandInSocial, ADeletedAccountLeavesTheVersusLiveLadder)
{
    constexpr int SampleWorld = 1;
    const auto places = [&] {
        std::map<std::string, int> rows;
        const JsonValue ranking = Post("/api/pvp/ranking", "{}", SampleWorld);
        for (const JsonValue& row : ranking["ranking_players"].Items())
            rows[row["player_id"].String()] = row["ranking"].Int();
        return rows;
    };
    SignIn();
    const Device first = ThisDevice();
    const std::string firstId = Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"].String();
    ASSERT_TRUE(Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})",
                     SampleWorld)["is_battle_executed"]
                    .Bool());
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    Post("/api/player/signin", "{}", SampleWorld);
    const std::map<std::string, int> before = places();
    ASSERT_EQ(before.at(firstId), 124);
    ASSERT_GT(before.at("rival-5"), 124) << "the house's rival took the place that the first left";

    Use(first);
    ASSERT_FALSE(Post("/api/player/unsigned/delete_request", "{}", SampleWorld).Find("error_code"));
    Use(second);
    const auto expectMovedUp = [&] {
        const std::map<std::string, int> after = places();
        EXPECT_FALSE(after.contains(firstId));
        EXPECT_EQ(after.size() + 1, before.size());
        int checked = 0;
        for (const auto& [id, place] : before) {
            if (id == firstId || !after.contains(id))
                continue;
            EXPECT_EQ(after.at(id), place > 124 ? place - 1 : place) << id;
            ++checked;
        }
        EXPECT_GT(checked, 100);
        for (int visit = 0; visit < 6; ++visit)
            EXPECT_EQ(
                Post("/api/pvp/", "{}", SampleWorld)["opponent_players"].FindItem("player_id", JsonValue(firstId)),
                nullptr);
    };
    expectMovedUp();
    server.Restart();
    RefreshSession();
    expectMovedUp();
}

// A later device's player stands in the ranking event by her own points: with none she has no place, no row and no
// reward, and the sample's own player is another player's row of her lists, where the sample's files have her. Her
// wins place her where her points earn among the others, past the sample's player once she has more points, and the
// qualifying's end pays each of them her own place, the sample's player one lower.
TEST_F(StandInSocial, ALaterDevicesPlayerStandsInTheRankingEventByHerOwnPoints)
{
    constexpr int SampleWorld = 1;
    const auto lists = [&] {
        const JsonValue overall = Post("/api/game_event/ranking_event/overall_ranking", "{}", SampleWorld);
        std::vector<std::string> rows;
        int above = 0;
        int64_t points = std::numeric_limits<int64_t>::max();
        for (const JsonValue& group : overall["ranking_groups"].Items())
            for (const JsonValue& row : group["ranking_entities"].Items()) {
                EXPECT_GT(row["rank"].Int(), above) << "the places run down";
                EXPECT_LE(row["score"].Long(), points) << "and so do the points";
                above = row["rank"].Int();
                points = row["score"].Long();
                if (row["player_id"].String().starts_with("sample-player"))
                    rows.push_back(
                        fmt::format("{} {} {}", row["rank"].Int(), row["player_name"].String(), row["score"].Long()));
            }
        const JsonValue& mine = overall["my_ranking"];
        rows.push_back(
            fmt::format("mine {} {} {}", mine["is_ranked_in"].Bool(), mine["rank"].Int(), mine["score"].Long()));
        return rows;
    };
    const auto win = [&] {
        const JsonValue won = Post("/api/game_event/quest/quick_start",
                                   R"({"raid_id": 3, "raid_type": 3, "raid_mode": 1, "quest_id": 6})", SampleWorld);
        EXPECT_GT(won["battle_result"]["gained_ranking_point"].Int(), 0) << won.ToJson();
        return won["my_overall_ranking"];
    };
    server.EditEveryCharactersDocument("/api/game_event/index",
                                       [](JsonValue& index) { index["raid_deck_total_battle_point"] = 90000; });
    SignIn();
    const Device first = ThisDevice();
    EXPECT_THAT(lists(), testing::ElementsAre("214 Producer 3200", "mine true 214 3200"));
    AppService::DeleteKeys();
    SignIn();
    server.EditEveryCharactersDocument("/api/game_event/index",
                                       [](JsonValue& index) { index["raid_deck_total_battle_point"] = 90000; });
    EXPECT_THAT(lists(), testing::ElementsAre("214 Producer 3200", "mine false 0 0")) << "no points, no place";
    EXPECT_FALSE(
        Post("/api/game_event/ranking_event/index", "{}", SampleWorld)["my_best_character_ranking"]["is_ranked_in"]
            .Bool());

    const JsonValue first_win = win();
    const int64_t gained = first_win["score"].Long();
    ASSERT_GT(first_win["rank"].Int(), 214) << "fewer points than the sample's player";
    EXPECT_THAT(lists(), testing::ElementsAre("214 Producer 3200",
                                              fmt::format("{} Producer 2 {}", first_win["rank"].Int(), gained),
                                              fmt::format("mine true {} {}", first_win["rank"].Int(), gained)));

    // Past the sample's player's points she ranks above her, and her row one place lower.
    server.EditEveryCharactersDocument("/api/game_event/ranking_event/index", [&](JsonValue& index) {
        if (index["my_overall_ranking"]["score"].Long() == gained)
            index["my_overall_ranking"]["score"] = 3300 - gained;
    });
    const JsonValue second = win();
    ASSERT_GT(second["score"].Long(), 3200);
    ASSERT_LT(second["rank"].Int(), 214);
    EXPECT_THAT(lists(),
                testing::ElementsAre(fmt::format("{} Producer 2 {}", second["rank"].Int(), second["score"].Long()),
                                     "215 Producer 3200",
                                     fmt::format("mine true {} {}", second["rank"].Int(), second["score"].Long())));
    server.SetGameTime({2030, 6, 11, 0, 10, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    EXPECT_THAT(
        QualifyingRankingRewards(),
        testing::ElementsAre(fmt::format("Prism Grand Prix qualifying ranking reward for #{}.", second["rank"].Int())));

    Use(first);
    EXPECT_THAT(QualifyingRankingRewards(),
                testing::ElementsAre("Prism Grand Prix qualifying ranking reward for #215."))
        << "the later player above her";
}

// Two devices' players of one world group stand in one ranking event: each one's place counts the other by their
// points, the same in her own lists as in the other's, overall and among their favourite's fans, and the qualifying's
// end pays each the place that both lists show. A player of the other world group stands in neither's lists, nor they
// in hers.
TEST_F(StandInSocial, TwoDevicesPlayersCountEachOtherInTheRankingEvent)
{
    constexpr int SampleWorld = 1;
    // The rows of the accounts' players (or with `everyone`, every row), as "place name points", and her own standing,
    // which her event page tells too.
    const auto read = [&](std::string_view path, std::string_view body, int world, bool everyone = false) {
        const JsonValue list = Post(path, std::string(body), world);
        std::vector<std::string> rows;
        for (const JsonValue& group : list["ranking_groups"].Items())
            for (const JsonValue& row : group["ranking_entities"].Items())
                if (everyone || row["player_id"].String().starts_with("sample-player"))
                    rows.push_back(
                        fmt::format("{} {} {}", row["rank"].Int(), row["player_name"].String(), row["score"].Long()));
        const JsonValue& mine = list["my_ranking"];
        rows.push_back(
            fmt::format("mine {} {}", mine["is_ranked_in"].Bool() ? mine["rank"].Int() : 0, mine["score"].Long()));
        return rows;
    };
    const auto overall = [&](int world) {
        std::vector<std::string> rows = read("/api/game_event/ranking_event/overall_ranking", "{}", world);
        const JsonValue page = Post("/api/game_event/ranking_event/index", R"({"ranking_event_id": 3, "raid_mode": 1})",
                                    world)["my_overall_ranking"];
        EXPECT_EQ(rows.back(), fmt::format("mine {} {}", page["is_ranked_in"].Bool() ? page["rank"].Int() : 0,
                                           page["score"].Long()));
        return rows;
    };
    const auto fans = [&](int world, bool everyone = false) {
        return read("/api/game_event/ranking_event/best_character_ranking",
                    R"({"best_character_id": 1, "ranking_event_id": 3})", world, everyone);
    };
    // Every row of both lists but her own standing, which differs.
    const auto everyRow = [&](int world) {
        std::vector<std::string> rows = read("/api/game_event/ranking_event/overall_ranking", "{}", world, true);
        rows.pop_back();
        std::vector<std::string> fanRows = fans(world, true);
        rows.insert(rows.end(), fanRows.begin(), fanRows.end() - 1);
        return rows;
    };
    // Wins until her points pass `beyond`: one win, then her points set past it, then one more win.
    const auto winPast = [&](int world, int64_t beyond) {
        const auto win = [&] {
            const JsonValue won = Post("/api/game_event/quest/quick_start",
                                       R"({"raid_id": 3, "raid_type": 3, "raid_mode": 1, "quest_id": 6})", world);
            EXPECT_GT(won["battle_result"]["gained_ranking_point"].Int(), 0) << won.ToJson();
            return won["my_overall_ranking"]["score"].Long();
        };
        const int64_t gained = win();
        server.EditEveryCharactersDocument("/api/game_event/ranking_event/index", [&](JsonValue& index) {
            if (index["my_overall_ranking"]["score"].Long() == gained)
                index["my_overall_ranking"]["score"] = beyond + 1;
        });
        return win();
    };
    const auto strong = [&] {
        server.EditEveryCharactersDocument("/api/game_event/index",
                                           [](JsonValue& index) { index["raid_deck_total_battle_point"] = 90000; });
    };
    strong();
    SignIn();
    const Device first = ThisDevice();
    // Hanako, of the other world group, far ahead of everybody.
    const int64_t hanakos = winPast(NewWorld, 20000);
    EXPECT_THAT(overall(SampleWorld), testing::ElementsAre("214 Producer 3200", "mine 214 3200"));

    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    strong();
    const int64_t points = winPast(SampleWorld, 3200);
    const std::vector<std::string> seconds = overall(SampleWorld);
    ASSERT_EQ(seconds.size(), 3u) << testing::PrintToString(seconds);
    const int place = std::stoi(seconds.back().substr(5));
    ASSERT_LT(place, 215) << testing::PrintToString(seconds);
    EXPECT_THAT(seconds, testing::ElementsAre(fmt::format("{} Producer 2 {}", place, points), "215 Producer 3200",
                                              fmt::format("mine {} {}", place, points)));
    const std::vector<std::string> secondsFans = fans(SampleWorld);
    const std::vector<std::string> secondsRows = everyRow(SampleWorld);

    Use(first);
    EXPECT_THAT(overall(SampleWorld), testing::ElementsAre(fmt::format("{} Producer 2 {}", place, points),
                                                           "215 Producer 3200", "mine 215 3200"));
    const std::vector<std::string> firstsFans = fans(SampleWorld);
    ASSERT_FALSE(firstsFans.empty());
    EXPECT_EQ(std::vector(firstsFans.begin(), firstsFans.end() - 1),
              std::vector(secondsFans.begin(), secondsFans.end() - 1))
        << "one list of the favourite's fans";
    EXPECT_EQ(everyRow(SampleWorld), secondsRows) << "the producers beside them too";
    // Her own place among the fans is her row's in the other's list.
    const std::string ownFansPlace = firstsFans.back().substr(5, firstsFans.back().find(' ', 5) - 5);
    EXPECT_THAT(secondsFans, testing::Contains(fmt::format("{} Producer 3200", ownFansPlace)));
    const std::vector<std::string> hanakosRows = overall(NewWorld);
    EXPECT_THAT(hanakosRows, testing::Each(testing::Not(testing::HasSubstr("Producer")))) << "the other world group";
    EXPECT_THAT(hanakosRows.back(), testing::EndsWith(std::to_string(hanakos)));

    // The qualifying's end pays each the place that both lists showed, however late she comes for it.
    server.SetGameTime({2030, 6, 11, 0, 10, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    EXPECT_THAT(QualifyingRankingRewards(),
                testing::ElementsAre("Prism Grand Prix qualifying ranking reward for #215."));
    Use(second);
    EXPECT_THAT(QualifyingRankingRewards(),
                testing::ElementsAre(fmt::format("Prism Grand Prix qualifying ranking reward for #{}.", place)));
}

// The sample's own player is a player of her world to everyone else: a later device's player who has gone over to
// another guild finds her in the raid's players' lists at the day's and the week's figures that the sample player's
// own lists show, on the sample's first raid day and after she has fought again the next day, her guild too.
TEST_F(StandInSocial, ALaterDevicesPlayerInAnotherGuildFindsTheSamplesPlayerInTheRaidsLists)
{
    constexpr int SampleWorld = 1;
    constexpr int CloverClub = 3;
    // The sample's player's row and her guild's, as "name score" each.
    const auto samples = [&](int period) {
        std::string shown;
        for (const char* kind : {"player", "guild"}) {
            const JsonValue list = Post(fmt::format("/api/guild_raid/ranking/{}/list", kind),
                                        fmt::format(R"({{"ranking_period": {}}})", period), SampleWorld);
            const JsonValue* row = std::string_view(kind) == "player"
                                       ? list["rankings"].FindItem("player_id", JsonValue("sample-player"))
                                       : list["rankings"].FindItem("guild_id", JsonValue(1));
            shown +=
                row ? fmt::format("{} {}; ",
                                  (*row)[std::string_view(kind) == "player" ? "player_name" : "guild_name"].String(),
                                  (*row)["score"].Long())
                    : std::string("none; ");
        }
        return shown;
    };
    // Both devices' lists at one moment, each as "name score; ..." of today's and of this week's.
    const auto both = [&](const Device& one, const Device& other) {
        const auto read = [&] { return samples(1) + "/ " + samples(2) + "/ "; };
        Use(one);
        const std::string ones = read();
        Use(other);
        EXPECT_EQ(read(), ones);
        return ones;
    };
    server.SetGameTime({2030, 6, 5, 20, 5, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    SignIn();
    const Device first = ThisDevice();
    FightTheGuildRaid();
    ASSERT_THAT(samples(1), testing::StartsWith("Producer "));

    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    ASSERT_FALSE(Post("/api/guild/leave", "{}", SampleWorld).Find("error_code"));
    ASSERT_TRUE(
        Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", CloverClub), SampleWorld)["is_join_guild"].Bool());
    Post("/api/guild_raid/status", "{}", SampleWorld);
    EXPECT_THAT(both(second, first), testing::StartsWith("Producer ")) << "the sample's first raid day";

    server.SetGameTime({2030, 6, 6, 13, 5, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    Use(first);
    FightTheGuildRaid();
    EXPECT_THAT(both(first, second), testing::StartsWith("Producer ")) << "the next day";
}

// Two devices' players read one raid's players' lists, of the day and of the week, whether the later one fights beside
// the sample's player in her guild or in another guild: each one's row and place are the same in both lists.
TEST_F(StandInSocial, TwoDevicesPlayersReadOneRaidPlayersList)
{
    constexpr int SampleWorld = 1;
    constexpr int CloverClub = 3;
    // The accounts' players' rows, as "place name score", today's and this week's.
    const auto rows = [&] {
        std::vector<std::string> shown;
        for (const int period : {1, 2}) {
            const JsonValue list = Post("/api/guild_raid/ranking/player/list",
                                        fmt::format(R"({{"ranking_period": {}}})", period), SampleWorld);
            for (const JsonValue& row : list["rankings"].Items())
                if (row["player_id"].String().starts_with("sample-player"))
                    shown.push_back(fmt::format("{}: {} {} {}", period, row["ranking"].Int(),
                                                row["player_name"].String(), row["score"].Long()));
        }
        return shown;
    };
    server.SetGameTime({2030, 6, 5, 20, 5, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    SignIn();
    const Device first = ThisDevice();
    FightTheGuildRaid();
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    for (const bool isMate : {true, false}) {
        SCOPED_TRACE(isMate ? "in the sample's guild" : "in another guild");
        if (!isMate) {
            ASSERT_FALSE(Post("/api/guild/leave", "{}", SampleWorld).Find("error_code"));
            ASSERT_TRUE(
                Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", CloverClub), SampleWorld)["is_join_guild"]
                    .Bool());
            server.SetGameTime({2030, 6, 6, 20, 5, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        }
        FightTheGuildRaid();
        const std::vector<std::string> seconds = rows();
        EXPECT_THAT(seconds, testing::Contains(testing::HasSubstr(" Producer 2 ")));
        Use(first);
        EXPECT_EQ(rows(), seconds);
        Use(second);
    }
}

// Two devices' players of one world group stand in one players' ranking, by deck power and by player rank, and in one
// produce ranking: each one's place is her row's in the other's list, two of one figure in the same order, and a
// character of the other world group is in neither.
TEST_F(StandInSocial, TwoDevicesPlayersStandInOnePlayersRanking)
{
    constexpr int SampleWorld = 1;
    struct Case {
        const char* name;
        const char* path;
        std::string body;
        bool isListed;
    };
    // By player rank the two of rank 12 are outside the places.
    const Case cases[] = {
        {"by deck power", "/api/worldgroup_ranking/player_ranking",
         R"({"character_id": 0, "ranking_type": 1, "unit_type": 0})", true},
        {"by player rank", "/api/worldgroup_ranking/player_ranking",
         R"({"character_id": 0, "ranking_type": 2, "unit_type": 0})", false},
        {"by stage", "/api/worldgroup_ranking/produce_ranking", R"({"ranking_type": 1})", true},
    };
    // The accounts' players' rows, as "place name", and her own place.
    const auto read = [&](const Case& each) {
        const JsonValue list = Post(each.path, each.body, SampleWorld);
        std::vector<std::string> rows;
        for (const JsonValue& row : list["ranking_list"].Items())
            if (row["player_id"].String().starts_with("sample-player"))
                rows.push_back(fmt::format("{} {}", row["ranking"].Int(), row["player_name"].String()));
        const int type = JsonValue::Parse(each.body)["ranking_type"].Int();
        JsonValue::Array owns = list["personal_rankings"].IsArray()
                                    ? list["personal_rankings"].Items()
                                    : JsonValue::Array{list["personal_produce_ranking"]};
        for (const JsonValue& own : owns)
            if (own["ranking_type"].Int() == type)
                rows.push_back(fmt::format("mine {}", own["ranked_in"].Bool() ? own["ranking"].Int() : 0));
        return rows;
    };
    SignIn();
    const Device first = ThisDevice();
    Ask("/api/player/signin");
    Post("/api/player/signin", "{}", SampleWorld);
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::vector<std::string> seconds = read(each);
        Use(first);
        const std::vector<std::string> firsts = read(each);
        Use(second);
        if (!each.isListed) {
            EXPECT_THAT(firsts, testing::ElementsAre("mine 0"));
            EXPECT_THAT(seconds, testing::ElementsAre("mine 0"));
            continue;
        }
        ASSERT_EQ(firsts.size(), 3u) << testing::PrintToString(firsts);
        ASSERT_EQ(seconds.size(), 3u) << testing::PrintToString(seconds);
        EXPECT_EQ(std::vector(firsts.begin(), firsts.end() - 1), std::vector(seconds.begin(), seconds.end() - 1));
        EXPECT_THAT(firsts, testing::Contains(firsts.back().substr(5) + " Producer"));
        EXPECT_THAT(seconds, testing::Contains(seconds.back().substr(5) + " Producer 2"));
        EXPECT_THAT(firsts, testing::Each(testing::Not(testing::HasSubstr("Hanako"))));
    }
}

// A later device's player in the sample's guild who has not fought yet leaves the sample player's best of the day where
// it stands when her mates attack on the hour: her own best of nothing is not written over that row.
TEST_F(StandInSocial, HerMatesAttacksLeaveTheSamplePlayersBestOfTheDay)
{
    constexpr int SampleWorld = 1;
    server.SetGameTime({2030, 6, 5, 12, 6, 0, StandIn::ApiServer::SampleGameTime().Offset()});
    SignIn();
    EXPECT_EQ(Post("/api/guild_raid/status", "{}", SampleWorld)["info"]["max_damage"].Long(), 0) << "not fought yet";
    const JsonValue players = Post("/api/guild_raid/ranking/player/list", R"({"ranking_period": 1})", SampleWorld);
    const JsonValue* samples = players["rankings"].FindItem("player_id", JsonValue("sample-player"));
    ASSERT_TRUE(samples) << players.ToJson();
    EXPECT_EQ((*samples)["score"].Long(), 180000);
    EXPECT_TRUE(players["rankings"].FindItem("player_id", JsonValue("player-haru"))) << "the mates have attacked";
}

// A deleted account's lines go from every chat, those of her characters put away in other worlds too, and from a chat
// that is first read after her, which begins with the sample's lines; a line posted after them takes a serial number
// above those that the readers saw of hers.
TEST_F(StandInSocial, ADeletedAccountsLinesGoFromEveryChat)
{
    constexpr int SampleWorld = 1;
    constexpr int Universal = 1;
    constexpr int World = 2;
    constexpr int Guild = 3;
    const auto post = [&](int chatType, std::string_view text, int worldId) {
        const JsonValue answer = Post("/api/chat/post_message",
                                      fmt::format(R"({{"chat_type": {}, "message": "{}", "stamp_id": 0,
                                                     "current_serial_number": 0}})",
                                                  chatType, text),
                                      worldId);
        EXPECT_FALSE(answer.Find("error_code")) << answer.ToJson();
        return answer["newest_serial_number"].Long();
    };
    const auto read = [&](int chatType) {
        return Post("/api/chat/get_message",
                    fmt::format(R"({{"chat_type": {}, "count": 100, "start_serial_number": 999999}})", chatType),
                    SampleWorld);
    };
    const auto senders = [&](int chatType) {
        std::set<std::string> shown;
        const JsonValue answer = read(chatType);
        for (const JsonValue& line : answer["messages"].Items())
            if (line["sender"]["sender_type"].Int() != 1)
                shown.insert(line["sender"]["sender_id"].String());
        return shown;
    };
    // Hanako, her character of another world, talks to everybody; the sample's player to everybody and her guild.
    const JsonValue hanako = Ask("/api/player/signin")["player"]["player_id"];
    post(Universal, "Hanako here", NewWorld);
    post(Universal, "Hello, all", SampleWorld);
    const int64_t guildNewest = post(Guild, "See you at the live", SampleWorld);
    const Device first = ThisDevice();
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    ASSERT_THAT(senders(Guild), testing::Contains("sample-player"));
    ASSERT_THAT(senders(Universal), testing::IsSupersetOf({std::string("sample-player"), hanako.String()}));
    Use(first);
    ASSERT_FALSE(Post("/api/player/unsigned/delete_request", "{}", NewWorld).Find("error_code"));

    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at once");
        Use(second);
        EXPECT_THAT(senders(Guild), testing::UnorderedElementsAre("player-mika", "player-tomo"))
            << "the sample's one too";
        EXPECT_THAT(senders(Universal), testing::UnorderedElementsAre("player-riku", "player-sora"));
        EXPECT_THAT(senders(World), testing::Not(testing::Contains("sample-player")));
        EXPECT_EQ(read(Guild)["newest_serial_number"].Long(), 4) << "the newest line left is Mika's";
        server.Restart();
    }
    Use(second);
    EXPECT_EQ(post(Guild, "Welcome, everyone", SampleWorld), guildNewest + 1);
    EXPECT_THAT(senders(Guild), testing::Contains("sample-player-2"));
}

// A chat line with a word that the server forbids in names is refused by the same named error in every chat, the
// guild's pinned messages too, and nobody reads it; a clean line and a stamp go through.
TEST_F(StandInSocial, AChatLineWithAForbiddenWordIsRefusedAndKeptFromEveryChat)
{
    constexpr int SampleWorld = 1;
    const auto post = [&](int chatType, std::string_view text, int stampId) {
        return Post("/api/chat/post_message",
                    fmt::format(R"({{"chat_type": {}, "message": "{}", "stamp_id": {}, "current_serial_number": 0}})",
                                chatType, text, stampId),
                    SampleWorld);
    };
    const auto texts = [&](int chatType) {
        std::vector<std::string> read;
        const JsonValue answer = Post(
            "/api/chat/get_message",
            fmt::format(R"({{"chat_type": {}, "count": 100, "start_serial_number": 999999}})", chatType), SampleWorld);
        for (const JsonValue& line : answer["messages"].Items())
            read.push_back(line["message"].String());
        return read;
    };
    for (const int chatType : {1, 2, 3, 4}) {
        SCOPED_TRACE(fmt::format("chat {}", chatType));
        const std::vector<std::string> before = texts(chatType);
        for (const std::string_view line : {"you are stupid", "What a SCAM", "cheaters never win"}) {
            const JsonValue refused = post(chatType, line, 0);
            EXPECT_EQ(refused["error_code"], "Orvel.NgWord.NgWordToastError") << line << ": " << refused.ToJson();
        }
        EXPECT_EQ(texts(chatType), before) << "nothing kept";
        EXPECT_FALSE(post(chatType, "See you at the live", 0).Find("error_code"));
        if (chatType != 4)
            EXPECT_FALSE(post(chatType, "", 2).Find("error_code")) << "a stamp";
        EXPECT_EQ(texts(chatType).size(), before.size() + (chatType != 4 ? 2 : 1));
    }
}

// Nobody finds a deleted account's character by her friend id, and a request sent to her from a profile opened before
// she went is refused, not left waiting for an answer that never comes.
TEST_F(StandInSocial, ADeletedAccountIsFoundByNoFriendIdAndTakesNoRequest)
{
    constexpr int SampleWorld = 1;
    const JsonValue friendId = Post("/api/player/signin", "{}", SampleWorld)["player_friend_id"];
    const Device first = ThisDevice();
    AppService::DeleteKeys();
    SignIn();
    const Device second = ThisDevice();
    const auto search = [&] {
        return Post("/api/friend/search", fmt::format(R"({{"target_friend_id": {}}})", friendId.ToJson()),
                    SampleWorld)["friend"];
    };
    ASSERT_EQ(search()["player_id"], "sample-player");
    Use(first);
    ASSERT_FALSE(Post("/api/player/unsigned/delete_request", "{}", SampleWorld).Find("error_code"));
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at once");
        Use(second);
        EXPECT_FALSE(search().Find("player_id"));
        EXPECT_EQ(Post("/api/friend/request", R"({"target_player_id": "sample-player", "target_player_world_id": 1})",
                       SampleWorld)["error_code"],
                  "Orvel.Friend.TargetPlayerFriendRequestedCountFullError");
        const JsonValue sent = Post("/api/friend/request_list", R"({"offset": 0})", SampleWorld);
        EXPECT_FALSE(sent["request_list"].FindItem("player_id", JsonValue("sample-player")));
        server.Restart();
    }
}

} // namespace Orvel
