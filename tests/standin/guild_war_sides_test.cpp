#include "base/json/json.h"
#include "tests/support/directories.h"
#include "tests/support/opened_skills.h"
#include "tests/support/session_flow.h"
#include "tools/standin/unit_parameters.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <set>

namespace Orvel {
namespace {

/// Two characters of one device: Kiri, the sample player of world 1, who leads the sample's guild, and Sora, a newcomer
/// of world 2 of the same world group. The state is kept in a folder, so that a restart goes on from it.
class StandInGuildWarSides : protected KeptStateFolder, public SessionFlow {
public:
    static constexpr int Kiri = 1;
    static constexpr int Sora = 2;
    static constexpr int CloverClub = 3;

    StandInGuildWarSides()
    {
        server.KeepStateIn(folder.Path());
        RefreshSession();
        Post("/api/player/signup", R"({"name": "Sora", "main_unit_id": 101})", Sora);
        ReachTheRankThatJoinsGuilds();
    }

    void Join(int world, int guildId)
    {
        const JsonValue joined = Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", guildId), world);
        EXPECT_TRUE(joined["is_join_guild"].IsBool() && joined["is_join_guild"].Bool()) << joined.ToJson();
    }
    JsonValue War(int world) { return Post("/api/battle_list/", "{}", world)["gvg"]; }
    JsonValue MutedTourMessages(int world)
    {
        return Post("/api/guild/gvg/notification/list", "{}", world)["inactive_tour_message_types"];
    }
    /// Kiri leaves the sample's guild, and one of them founds a guild that the other joins.
    void Found(int founder, int member)
    {
        Post("/api/guild/leave", "{}", Kiri);
        server.EditEveryCharactersDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
        const JsonValue founded = Post("/api/guild/create", R"({"name": "Our Stage", "icon_id": 2})", founder);
        const int guildId = founded["guild"]["guild_id"].Int();
        EXPECT_NE(guildId, 0) << founded.ToJson();
        Join(member, guildId);
    }
    void Restart()
    {
        server.Restart();
        RefreshSession();
    }
};

// Two characters of one guild fight one war: they come to it on their guild's side in its battle group, and its
// standing in the season and its last week's points read the same on both, after a restart too.
TEST_F(StandInGuildWarSides, TwoCharactersOfOneGuildFightOneWar)
{
    Post("/api/guild/leave", "{}", Kiri);
    Join(Kiri, CloverClub);
    Join(Sora, CloverClub);
    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted ? "after a restart" : "as they left it");
        const JsonValue kiris = War(Kiri);
        const JsonValue soras = War(Sora);
        EXPECT_NE(kiris["current_battle_group_id"].Int(), 0);
        for (const char* guilds : {"current_battle_group_id", "current_season_ranking", "previous_season_ranking",
                                   "last_week_guild_point", "is_gvg_participant"})
            EXPECT_EQ(soras[guilds], kiris[guilds]) << guilds;
        std::vector<std::string> sides;
        for (const int world : {Kiri, Sora})
            Post("/api/gvg/get_server",
                 fmt::format(R"({{"battle_group_id": {}}})", War(world)["current_battle_group_id"].Int()), world);
        const JsonValue saved = servers.war.Saved();
        for (const auto& [key, player] : saved["players"].Members())
            sides.push_back(fmt::format("{} {} {}", player["world_id"].Int(), player["guild_id"].Int(),
                                        player["battle_group_id"].Int()));
        const int group = kiris["current_battle_group_id"].Int();
        EXPECT_THAT(sides, testing::UnorderedElementsAre(fmt::format("1 {} {}", CloverClub, group),
                                                         fmt::format("2 {} {}", CloverClub, group)));
        Restart();
    }
}

// The tour messages that a guild's leader switches off are switched off for all of its members, after a restart too;
// a guild founded or joined hears them all, whatever its member switched off in a guild that she led before.
TEST_F(StandInGuildWarSides, TheTourMessagesSwitchedOffAreTheGuilds)
{
    Post("/api/guild/gvg/notification/update", R"({"inactivating_tour_message_types": [1]})", Kiri);
    ASSERT_EQ(MutedTourMessages(Kiri), JsonValue::Parse("[1]")) << "in the sample's guild";
    Found(Kiri, Sora);
    EXPECT_EQ(MutedTourMessages(Kiri), JsonValue::Parse("[]")) << "a guild that she founds";
    EXPECT_EQ(MutedTourMessages(Sora), JsonValue::Parse("[]"));

    Post("/api/guild/gvg/notification/update", R"({"inactivating_tour_message_types": [1, 2]})", Kiri);
    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted ? "after a restart" : "as they left it");
        EXPECT_EQ(MutedTourMessages(Sora), JsonValue::Parse("[1, 2]"));
        EXPECT_EQ(MutedTourMessages(Kiri), JsonValue::Parse("[1, 2]"));
        Restart();
    }
}

// A state kept before the guild's record held its tour messages holds a copy of them for each character: as it is taken
// up, its leader's become the guild's, once, whatever another member kept of a guild that she led before, though she
// signs in first.
TEST_F(StandInGuildWarSides, TourMessagesKeptBeforeBecomeTheGuildsOnce)
{
    Found(Sora, Kiri);
    Post("/api/guild/gvg/notification/update", R"({"inactivating_tour_message_types": [1, 2]})", Sora);
    ASSERT_EQ(MutedTourMessages(Kiri), JsonValue::Parse("[1, 2]"));
    // Kiri, whom the device plays now, kept those of the sample's guild that she led.
    server.EditDocument("/api/guild/gvg/notification/list",
                        [](JsonValue& list) { list["inactive_tour_message_types"] = JsonValue::Parse("[3]"); });
    server.EditShared([](JsonValue& shared) {
        for (auto& [id, record] : shared["guild_records"].Members())
            record["documents"].Remove("/api/guild/gvg/notification/list");
    });
    Restart();

    for (const int world : {Kiri, Sora, Kiri}) {
        SCOPED_TRACE(world);
        EXPECT_EQ(MutedTourMessages(world), JsonValue::Parse("[1, 2]"));
    }
}

// A role that the leader gives or takes is the war's at once, without another get-server: what Sora may declare
// follows it, and so does Kiri's own when she hands the guild over.
TEST_F(StandInGuildWarSides, TheWarFollowsTheRolesThatTheLeaderChanges)
{
    Found(Kiri, Sora);
    for (const int world : {Kiri, Sora})
        Post("/api/gvg/get_server",
             fmt::format(R"({{"battle_group_id": {}}})", War(world)["current_battle_group_id"].Int()), world);
    const auto roles = [&] {
        std::map<int, int> byWorld;
        const JsonValue saved = servers.war.Saved();
        for (const auto& [key, player] : saved["players"].Members())
            byWorld[player["world_id"].Int()] = player["role"].Int();
        return byWorld;
    };
    ASSERT_EQ(roles(), (std::map<int, int>{{Kiri, 1}, {Sora, 3}}));
    std::string sora;
    const JsonValue saved = servers.war.Saved();
    for (const auto& [key, player] : saved["players"].Members())
        if (player["world_id"].Int() == Sora)
            sora = player["player_id"].String();
    const struct {
        int role;
        std::map<int, int> roles;
    } changes[] = {{2, {{Kiri, 1}, {Sora, 2}}}, {3, {{Kiri, 1}, {Sora, 3}}}, {1, {{Kiri, 3}, {Sora, 1}}}};
    for (const auto& change : changes) {
        Post("/api/guild/member/role/change",
             JsonValue(
                 JsonValue::Object{{"target_player_id", sora}, {"target_role", change.role}, {"target_world_id", Sora}})
                 .ToJson(),
             Kiri);
        EXPECT_EQ(roles(), change.roles) << "Sora made " << change.role;
    }
}

// She comes to the war with what her records give her units: each member at her breakthrough and health, with only the
// skills that it opens, as her other battles field her, and her centre with the skills that her war deck places, at her
// levels; and her guild's chat hears only the tour messages that its leader left on, from the moment that he switches
// them.
TEST_F(StandInGuildWarSides, TheWarTakesHerUnitsAndHerGuildsNewsAsHerRecordsHaveThem)
{
    Post("/api/gvg/get_server", fmt::format(R"({{"battle_group_id": {}}})", War(Kiri)["current_battle_group_id"].Int()),
         Kiri);
    const JsonValue records = Post("/api/player/initialize", "{}", Kiri);
    JsonValue roster;
    const JsonValue war = servers.war.Saved();
    for (const auto& [key, player] : war["players"].Members())
        if (player["world_id"].Int() == Kiri)
            roster = player["roster"];
    ASSERT_GT(roster.Items().size(), 1u) << roster.ToJson();
    // Her health in the war is each unit's own, as her war deck fields her, where her power comes from too.
    server.Serve("/test/war_health", [](StandIn::Call& call) {
        JsonValue health = JsonValue::Array{};
        for (const StandIn::OwnUnit& unit : StandIn::AllOwnUnits(call, StandIn::AllUnitDeckType::Gvg))
            health.Items().push_back(JsonValue::Array{unit.unitId, unit.power, unit.maxHp});
        return health;
    });
    JsonValue::Array fielded;
    for (const JsonValue& unit : roster.Items())
        fielded.push_back(JsonValue::Array{unit.At(1), unit.At(4), unit.At(9)});
    EXPECT_EQ(JsonValue(fielded), Post("/test/war_health", "{}", Kiri));
    std::set<int> breakthroughs;
    for (const JsonValue& unit : roster.Items()) {
        ASSERT_EQ(unit.Items().size(), 10u) << unit.ToJson();
        std::vector<std::string> skills;
        for (const JsonValue& skill : unit.At(8).Items())
            skills.push_back(
                fmt::format("{} {} {}", skill["battle_skill_id"].Int(), skill["skill_level"].Int(), skill["sp"].Int()));
        if (unit.At(3).Int() != 0) {
            EXPECT_THAT(skills, testing::ElementsAre("100 2 24")) << "as her war deck places her";
            continue;
        }
        const JsonValue* record = nullptr;
        for (const JsonValue& member : records["sub_units"].Items())
            if (member["character"]["unit_id"] == unit.At(1))
                record = &member;
        ASSERT_TRUE(record) << unit.ToJson();
        const int breakthrough = (*record)["character"]["breakthrough"].Int();
        EXPECT_EQ(unit.At(7).Int(), breakthrough) << unit.ToJson();
        std::vector<int64_t> ids;
        for (const JsonValue& skill : unit.At(8).Items())
            ids.push_back(skill["battle_skill_id"].Long());
        EXPECT_EQ(ids, OpenedSkills(unit.At(2).Int(), breakthrough)) << unit.ToJson();
        breakthroughs.insert(breakthrough);
    }
    EXPECT_THAT(breakthroughs, testing::IsSupersetOf({0, 1})) << "members who have broken through and who have not";

    const int guildId = Post("/api/guild/info", "{}", Kiri)["guild"]["guild_id"].Int();
    Post("/api/guild/gvg/notification/update", R"({"inactivating_tour_message_types": [2]})", Kiri);
    EXPECT_EQ(servers.war.Saved()["muted_tour_messages"][std::to_string(guildId)], JsonValue::Parse("[2]"))
        << "as its leader switched them";
}

// The week's favourite members (Aoi, Rin and Mio in the sample's first week of its second season, Hinata, Sumire and
// Kaede in the next) bring their units into the war with their health raised by the 20 % of their effect: her own
// units, and the fans' teams that the war makes; every other unit keeps its own.
TEST_F(StandInGuildWarSides, TheWeeksFavouritesEnterTheWarWithTheirHealthRaised)
{
    server.Serve("/test/war_health", [](StandIn::Call& call) {
        JsonValue health = JsonValue::Object{};
        for (const StandIn::OwnUnit& unit : StandIn::AllOwnUnits(call, StandIn::AllUnitDeckType::Gvg))
            health[std::to_string(unit.unitId)] = JsonValue::Array{unit.characterId, unit.maxHp};
        return health;
    });
    const auto enter = [&](int day, std::set<int> favourites) {
        SCOPED_TRACE(day);
        server.SetGameTime({2030, 6, day, 12, 0, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        Post("/api/gvg/get_server",
             fmt::format(R"({{"battle_group_id": {}}})", War(Kiri)["current_battle_group_id"].Int()), Kiri);
        const JsonValue own = Post("/test/war_health", "{}", Kiri);
        const JsonValue war = servers.war.Saved();
        std::set<std::string> raised;
        for (const auto& [key, player] : war["players"].Members()) {
            if (player["world_id"].Int() != Kiri)
                continue;
            for (const JsonValue& unit : player["roster"].Items()) {
                const JsonValue& record = own[std::to_string(unit.At(1).Int())];
                const int64_t hp = record.At(1).Long();
                const bool isFavourite = favourites.contains(record.At(0).Int());
                EXPECT_EQ(unit.At(9).Long(), isFavourite ? hp * 120 / 100 : hp) << unit.ToJson();
                if (isFavourite)
                    raised.insert(std::to_string(unit.At(2).Int()));
            }
        }
        EXPECT_FALSE(raised.empty()) << "she has favourites of the week";
        // A fan's unit enters at 2,500, one of a favourite's look at 3,000: the teams that the war makes now on every
        // venue that a guild holds. Those that it made in another week keep what they entered with.
        // Each fan's team that the war holds, by its id, with the health of its units.
        const auto fansTeams = [&] {
            std::map<int64_t, std::vector<JsonValue>> teams;
            const std::function<void(const JsonValue&)> visit = [&](const JsonValue& value) {
                if (value.IsArray())
                    for (const JsonValue& item : value.Items())
                        visit(item);
                if (!value.IsObject())
                    return;
                if (value.Find("player_name") && value["player_name"].String().ends_with(" fan"))
                    teams[value["stack_id"].Long()] = value["units"].Items();
                for (const auto& [key, member] : value.Members())
                    visit(member);
            };
            visit(servers.war.Saved()["groups"]);
            return teams;
        };
        const int group = War(Kiri)["current_battle_group_id"].Int();
        const auto madeBefore = fansTeams();
        const JsonValue before = servers.war.Saved();
        for (const JsonValue& site : before["groups"][std::to_string(group)]["sites"].Items())
            servers.war.RivalStacks(site["id"].Int(), false, group);
        std::set<int64_t> fans;
        for (const auto& [id, units] : fansTeams()) {
            if (madeBefore.contains(id))
                continue;
            for (const JsonValue& unit : units) {
                const int character = unit.At(1).Int() % 1000 / 10;
                EXPECT_EQ(unit.At(4).Long(), favourites.contains(character) ? 3000 : 2500) << unit.ToJson();
                fans.insert(unit.At(4).Long());
            }
        }
        EXPECT_THAT(fans, testing::ElementsAre(2500, 3000)) << "fans of favourites and of others";
    };
    enter(5, {1, 5, 9});
    enter(12, {2, 6, 10});
}

} // namespace
} // namespace Orvel
