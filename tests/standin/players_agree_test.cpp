#include "base/io/files.h"
#include "base/json/json.h"
#include "core/settings/account_manager.h"
#include "core/settings/app_service.h"
#include "tests/support/directories.h"
#include "tests/support/session_flow.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace Orvel {
namespace {

/// The other players of the sample's answers, each one player wherever she is shown: the arena, its histories, the
/// events' rooms and rankings, the players' and the produce rankings tell her with one name, rank, look and power, and
/// her profile and party as they do.
class StandInPlayersAgree : public SessionFlow {
protected:
    StandInPlayersAgree() { RefreshSession(); }

    /// What each answer told of each player, by figure: "name", "rank", "icon", "emblem", "login" (when she last logged
    /// in), and "power" and "centre"
    /// (the avatar who leads her deck) where the answer tells them.
    using Told = std::map<std::string, std::map<std::string, std::set<std::string>>>;
    Told told;

    static std::string Who(const JsonValue& row, const std::string& prefix = "")
    {
        return fmt::format("{}@{}", row[prefix + "player_id"].String(), row[prefix + "world_id"].Int());
    }

    void Tell(const std::string& who, const std::string& figure, const JsonValue& value, const std::string& answer)
    {
        told[who][figure].insert(value.ToJson() + " in " + answer);
    }

    /// A row in the arena's form (`name`, `rank`), or the events' (`player_name`, `player_rank`), or a history's
    /// (each key after "opponent_").
    void Read(const JsonValue& row, const std::string& answer, bool isPowerTold, const std::string& prefix = "")
    {
        const std::string who = Who(row, prefix);
        const auto tell = [&](const std::string& figure, std::initializer_list<const char*> keys) {
            for (const char* key : keys)
                if (const JsonValue* value = row.Find(prefix + key))
                    return Tell(who, figure, *value, answer);
        };
        tell("name", {"name", "player_name"});
        tell("rank", {"player_rank", "rank"});
        tell("icon", {"profile_icon_id"});
        tell("emblem", {"emblem_id"});
        tell("login", {"last_loggedin_at"});
        if (isPowerTold)
            tell("power", {"deck_total_battle_point", "total_battle_point"});
    }

    void ReadAll(const JsonValue& rows, const std::string& answer, bool isPowerTold, const std::string& prefix = "")
    {
        for (const JsonValue& row : rows.Items())
            Read(row, answer, isPowerTold, prefix);
    }

    /// Each figure that two answers told differently, as "who figure: value in answer | value in answer", a line each.
    std::string Disagreements() const
    {
        std::vector<std::string> found;
        for (const auto& [who, figures] : told)
            for (const auto& [figure, values] : figures) {
                std::set<std::string> distinct;
                for (const std::string& value : values)
                    distinct.insert(value.substr(0, value.find(" in ")));
                if (distinct.size() > 1)
                    found.push_back(fmt::format("{} {}: {}", who, figure, fmt::join(values, " | ")));
            }
        return fmt::format("{}", fmt::join(found, "\n"));
    }
};

TEST_F(StandInPlayersAgree, EveryPlayerShownByTwoAnswersIsTheSameInBoth)
{
    const std::string ownId = server.Document("shared/player")["player_id"].String();
    Post("/api/pvp/", "{}");
    // Her own row in each arena's ranking tells the unit that she registered there, as the arena's page beside it does,
    // and not her stage party; the other figures of it are hers as everywhere.
    const JsonValue arenaRanking = Post("/api/pvp/ranking", "{}");
    for (const JsonValue& row : arenaRanking["ranking_players"].Items())
        Read(row, "arena ranking", row["player_id"].String() != ownId);
    ReadAll(Post("/api/pvp/opponent", "{}")["opponent_players"], "arena rivals", true);
    ReadAll(Post("/api/pvp/history", "{}")["pvp_histories"], "arena history", true, "opponent_");
    ReadAll(Post("/api/pvp_ex/", "{}")["opponent_players"], "ex arena rivals", true);
    const JsonValue exRanking = Post("/api/pvp_ex/ranking", "{}");
    for (const JsonValue& row : exRanking["ranking_players"].Items())
        Read(row, "ex arena ranking", row["player_id"].String() != ownId);
    ReadAll(Post("/api/pvp_ex/history", "{}")["pvp_ex_histories"], "ex arena history", true, "opponent_");
    for (const char* quest : {R"({"raid_id": 2, "raid_type": 2, "raid_mode": 1, "quest_id": 1})",
                              R"({"raid_id": 2, "raid_type": 2, "raid_mode": 2, "quest_id": 1})"}) {
        const JsonValue rooms = Post("/api/game_event/room/list", quest);
        for (const JsonValue& room : rooms["rooms"].Items())
            ReadAll(room["members"], fmt::format("room {}", room["room_id"].Int()), true);
    }
    ReadAll(Post("/api/guild/members", "{}")["guild_members"], "guild members", true);
    for (const auto& [path, list] :
         {std::pair{"/api/friend/list", "friend_list"}, std::pair{"/api/friend/request_list", "request_list"},
          std::pair{"/api/friend/requested_list", "requested_list"}})
        ReadAll(Post(path, R"({"offset": 0})")[list], path, true);
    const JsonValue requests = Post("/api/group_links/guild_member_request_list", "{}");
    for (const JsonValue& request : requests["requests"].Items())
        Read(request["player"], "fragment requests", false);
    ReadAll(Post("/api/guild_raid/ranking/player/list", R"({"ranking_period": 1})")["rankings"], "raid ranking", false);
    const JsonValue directory = Post("/api/guild/list", "{}");
    for (const JsonValue& guild : directory["suggestions"].Items()) {
        const int id = guild["guild_info"]["guild_id"].Int();
        const JsonValue detail = Post("/api/guild/detail", fmt::format(R"({{"guild_id": {}}})", id));
        ReadAll(detail["guild_members"], fmt::format("guild {}", id), true);
    }
    // The guilds of the guilds' ranking, whose pages show their members.
    const JsonValue guildRanking =
        Post("/api/worldgroup_ranking/guild_ranking", R"({"ranking_type": 1, "character_id": 0})");
    for (const JsonValue& guild : guildRanking["ranking_list"].Items()) {
        const int id = guild["guild_id"].Int();
        ReadAll(Post("/api/guild/detail", fmt::format(R"({{"guild_id": {}}})", id))["guild_members"],
                fmt::format("guild {}", id), true);
    }
    const JsonValue eventRanking = Post("/api/game_event/ranking_event/overall_ranking", "{}");
    for (const JsonValue& group : eventRanking["ranking_groups"].Items())
        ReadAll(group["ranking_entities"], "event ranking", false);

    // The players' ranking: over every member a row tells her deck's power and, where it shows an avatar, her
    // centre; filtered, a unit of hers that the filter admits.
    const struct {
        int rankingType, character, unitType;
    } lists[] = {{1, 0, 0}, {2, 0, 0}, {1, 2, 0}, {1, 0, 2}};
    std::map<std::string, JsonValue> centres;
    std::map<int, JsonValue> unfiltered;
    for (const auto& list : lists) {
        const std::string answer =
            fmt::format("players' ranking {}/{}/{}", list.rankingType, list.character, list.unitType);
        const bool isUnfiltered = list.character == 0 && list.unitType == 0;
        const JsonValue rows = Post("/api/worldgroup_ranking/player_ranking",
                                    fmt::format(R"({{"ranking_type": {}, "character_id": {}, "unit_type": {}}})",
                                                list.rankingType, list.character, list.unitType))["ranking_list"];
        if (isUnfiltered)
            unfiltered[list.rankingType] = rows;
        for (const JsonValue& row : rows.Items()) {
            if (row["player_id"].String() == ownId)
                continue;
            Read(row, answer, isUnfiltered);
            // A row with an avatar shows it in the place of her icon: somebody whom other lists show is shown there by
            // the icon that they show.
            if (row["avatar_id"].Int() > 0 && !row["player_id"].String().starts_with("ranked-"))
                Tell(Who(row), "icon", fmt::format("avatar {}", row["avatar_id"].Int()), answer);
            if (isUnfiltered && row["avatar_id"].Int() > 0) {
                Tell(Who(row), "centre", row["avatar_id"], answer);
                centres[Who(row)] = row;
            }
        }
    }
    for (const int type : {1, 2}) {
        const JsonValue rows = Post("/api/worldgroup_ranking/produce_ranking",
                                    fmt::format(R"({{"ranking_type": {}}})", type))["ranking_list"];
        for (const JsonValue& row : rows.Items())
            if (row["player_id"].String() != ownId)
                Read(row, fmt::format("produce ranking {}", type), false);
    }
    ASSERT_GT(told.size(), 100u);
    EXPECT_EQ(Disagreements(), "");

    // Over every member, the list by deck power and the list by rank hold everybody whom any answer told with more
    // than its hundredth has, she too: nobody whom she meets elsewhere is left out of the places that her figure earns.
    int placed = 0;
    for (const auto& [rankingType, figure, key] :
         {std::tuple{1, "power", "total_battle_point"}, std::tuple{2, "rank", "player_rank"}}) {
        const JsonValue& rows = unfiltered.at(rankingType);
        const int64_t last = rows.Items().back()[key].Long();
        std::set<std::string> listed;
        for (const JsonValue& row : rows.Items())
            listed.insert(Who(row));
        for (const auto& [who, figures] : told) {
            const auto values = figures.find(figure);
            if (values == figures.end() || values->second.empty())
                continue;
            const std::string& value = *values->second.begin();
            const int64_t shown = std::stoll(value.substr(0, value.find(" in ")));
            if (listed.contains(who))
                placed += who.starts_with("ranked-") ? 0 : 1;
            else
                EXPECT_LE(shown, last) << who << " (" << value << ") is left out of the list by " << figure;
        }
    }
    EXPECT_GT(placed, 40) << "those whom other answers tell stand in the lists";

    // Her profile and her party tell the same: the house's rivals, a few ranked producers, with and without an avatar
    // on their row, a few of the ranked guilds' members and of the sample's people, Mika of her guild among them. Her
    // card and her icon show one member, her favourite, who leads her party.
    std::vector<std::string> asked;
    std::map<std::string, int> kinds;
    for (const auto& [who, figures] : told) {
        const std::string kind = who.substr(0, who.find('-'));
        if (kind == "rival" || ((kind == "ranked" || kind == "guild" || kind == "player") && kinds[kind] < 12) ||
            who == "player-mika@1") {
            ++kinds[kind];
            asked.push_back(who);
        }
    }
    ASSERT_GE(asked.size(), 40u);
    for (const std::string& who : asked) {
        SCOPED_TRACE(who);
        const size_t at = who.find('@');
        JsonValue body =
            JsonValue::Object{{"player_id", who.substr(0, at)}, {"world_id", std::stoi(who.substr(at + 1))}};
        const JsonValue profile = Post("/api/player/detail", body.ToJson())["target_player"]["profile"];
        Tell(who, "name", profile["name"], "profile");
        Tell(who, "rank", profile["rank"], "profile");
        Tell(who, "icon", profile["profile_icon_id"], "profile");
        Tell(who, "emblem", profile["emblem_id"], "profile");
        if (told[who].contains("power"))
            Tell(who, "power", profile["deck_total_battle_point"], "profile");
        body["game_mode"] = 1;
        const JsonValue deck = Post("/api/player/detail/deck", body.ToJson())["player_deck_info"];
        const JsonValue& centre = deck["main_unit"]["unit"]["character"]["avatar_id"];
        EXPECT_EQ(profile["profile_avatar"]["avatar_id"].Int(), centre.Int()) << "the profile's avatar leads her party";
        const int icon = profile["profile_icon_id"].Int();
        if (icon >= 1 && icon <= 12)
            EXPECT_EQ(centre.Int() % 1000 / 10, icon) << "her card shows the member of her icon";
        if (centres.contains(who))
            Tell(who, "centre", centre, "party");
    }
    EXPECT_EQ(Disagreements(), "");
}

/// The other players that the sample's answers name, each with the name of hers that she is shown by: a player id
/// beside it in one of the forms that the answers use.
void GatherNames(const JsonValue& value, std::map<std::string, std::set<std::string>>& idsByName)
{
    static constexpr std::pair<std::string_view, std::string_view> Forms[] = {
        {"player_id", "player_name"}, {"player_id", "name"}, {"sender_id", "sender_name"}};
    if (value.IsArray()) {
        for (const JsonValue& item : value.Items())
            GatherNames(item, idsByName);
    } else if (value.IsObject()) {
        for (const auto& [id, name] : Forms) {
            const JsonValue* player = value.Find(id);
            const JsonValue* named = value.Find(name);
            if (player && player->IsString() && named && named->IsString())
                idsByName[named->String()].insert(player->String());
        }
        for (const auto& [key, member] : value.Members())
            GatherNames(member, idsByName);
    }
}

// One name, one player: two people of the sample never share a name, as a rival and a guild's member once did.
TEST(StandInSamplePeople, EachNameIsOnePlayer)
{
    std::map<std::string, std::set<std::string>> idsByName;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDirectory() / "assets/server"))
        if (entry.path().extension() == ".json")
            GatherNames(JsonValue::Parse(ReadFile(entry.path())), idsByName);
    ASSERT_GT(idsByName.size(), 50u);
    for (const auto& [name, ids] : idsByName)
        EXPECT_EQ(ids.size(), 1u) << name << " is " << fmt::format("{}", fmt::join(ids, " and "));
}

/// A profile's comment agrees with the guild that it shows: nobody who stands in a guild is looking for one.
TEST_F(StandInPlayersAgree, NobodyInAGuildSaysSheIsLookingForOne)
{
    std::set<std::pair<std::string, int>> people;
    const auto gather = [&](const JsonValue& rows) {
        for (const JsonValue& row : rows.Items())
            people.emplace(row["player_id"].String(), row["world_id"].Int());
    };
    gather(Post("/api/friend/list", R"({"offset": 0})")["friend_list"]);
    const JsonValue directory = Post("/api/guild/list", "{}");
    for (const JsonValue& guild : directory["suggestions"].Items())
        gather(Post("/api/guild/detail",
                    fmt::format(R"({{"guild_id": {}}})", guild["guild_info"]["guild_id"].Int()))["guild_members"]);
    int inGuilds = 0;
    for (const auto& [id, world] : people) {
        const JsonValue shown =
            Post("/api/player/detail",
                 JsonValue(JsonValue::Object{{"player_id", id}, {"world_id", world}}).ToJson())["target_player"];
        if (shown["guild"]["guild_id"].Int() == 0)
            continue;
        ++inGuilds;
        EXPECT_NE(shown["profile"]["description"].String(), "Looking for a guild!")
            << id << " of guild " << shown["guild"]["name"].String();
    }
    EXPECT_GE(inGuilds, 3);
}

// A present code's list of worlds shows her characters as the list of worlds does: in Aurora the sample's character at
// the rank that she has since reached, and in Corona the new account that she has just made there.
TEST_F(StandInPlayersAgree, APresentCodesWorldsShowHerCharactersAsTheListOfWorldsDoes)
{
    const JsonValue rankExp = server.Document("shared/player_ranks")["rank_exp"];
    server.EditDocument("shared/player", [&](JsonValue& player) { player["exp"] = rankExp.At(14); });
    ASSERT_FALSE(Post("/api/player/signin", "{}", 1)["error_code"].IsString());
    ASSERT_FALSE(Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 102})", 3)["error_code"].IsString());

    const JsonValue worlds = Post("/api/player/unsigned/world_list", "{}");
    const JsonValue codes = Post("/api/player/unsigned/serial/list", R"({"campaign_id": 1, "serial_code": "WELCOME"})");
    ASSERT_EQ(codes["info_list"].Items().size(), worlds["all_world_list"].Items().size()) << codes.ToJson();
    for (const JsonValue& info : codes["info_list"].Items()) {
        const JsonValue& shown = info["world_info"];
        SCOPED_TRACE(shown["world_name"].String());
        const JsonValue* world = worlds["all_world_list"].FindItem("world_id", shown["world_id"]);
        ASSERT_NE(world, nullptr);
        for (const char* key : {"world_name", "player_name", "player_rank", "main_unit_id"})
            EXPECT_EQ(shown[key].ToJson(), (*world)[key].ToJson()) << key;
        EXPECT_EQ(info["is_received"], JsonValue(false)) << "she has taken it nowhere";
    }
    EXPECT_GT(codes["info_list"].At(0)["world_info"]["player_rank"].Int(), 12);
    EXPECT_EQ(codes["info_list"].At(2)["world_info"]["player_name"], "Hanako");
}

// A later device's player reads the sample player as the sample player's own state has her, before that player has
// asked anything here: her row in their guild's list, her profile, the players' ranking and the friend search tell
// the power that her own guild row and profile then show, not the sample's listed figure for her.
TEST_F(StandInPlayersAgree, ALaterDevicesPlayerReadsTheSamplePlayerAsHerOwnStateHasHerBeforeSheAsksAnything)
{
    constexpr int SampleWorld = 1;
    const JsonValue sample = server.Document("shared/player");
    // The sample player's device has its token and has asked nothing.
    const std::pair first{*AppService::GetSecretKey(), *AppService::GetDeviceId()};
    const int64_t listedForHer = 49800;
    // Her power as each answer tells it, as "answer power" each.
    const auto readHer = [&] {
        std::vector<std::string> told;
        const auto tell = [&](const std::string& answer, const JsonValue* row, const char* key) {
            told.push_back(fmt::format("{} {}", answer, row ? (*row)[key].ToJson() : std::string("none")));
        };
        const JsonValue members = Post("/api/guild/members", "{}", SampleWorld)["guild_members"];
        tell("guild members", members.FindItem("player_id", sample["player_id"]), "deck_total_battle_point");
        const JsonValue detail =
            Post("/api/player/detail",
                 JsonValue(JsonValue::Object{{"player_id", sample["player_id"]}, {"world_id", SampleWorld}}).ToJson(),
                 SampleWorld);
        tell("profile", &detail["target_player"]["profile"], "deck_total_battle_point");
        return told;
    };

    AppService::DeleteKeys();
    SignIn();
    ASSERT_NE(Post("/api/player/signin", "{}", SampleWorld)["player"]["player_id"], sample["player_id"]);
    std::vector<std::string> seenBefore = readHer();
    const JsonValue ranking = Post("/api/worldgroup_ranking/player_ranking",
                                   R"({"ranking_type": 1, "character_id": 0, "unit_type": 0})", SampleWorld);
    const JsonValue* ranked = ranking["ranking_list"].FindItem("player_id", sample["player_id"]);
    seenBefore.push_back(
        fmt::format("ranking {}", ranked ? (*ranked)["total_battle_point"].ToJson() : std::string("none")));
    const JsonValue found = Post(
        "/api/friend/search",
        fmt::format(R"({{"target_friend_id": {}}})", server.Document("/api/player/signin")["player_friend_id"].Long()),
        SampleWorld)["friend"];
    seenBefore.push_back(
        fmt::format("search {} {}", found["player_id"].ToJson(), found["deck_total_battle_point"].ToJson()));

    // The sample player's own device now plays for the first time: what she reads of herself.
    AppService::Configuration().accountManager->SetKeyPair(AppService::Configuration().EnvName, first.first,
                                                           first.second);
    SignIn();
    const JsonValue ownMembers = Post("/api/guild/members", "{}", SampleWorld)["guild_members"];
    const JsonValue* ownRow = ownMembers.FindItem("player_id", sample["player_id"]);
    ASSERT_NE(ownRow, nullptr) << ownMembers.ToJson();
    const std::string own = (*ownRow)["deck_total_battle_point"].ToJson();
    ASSERT_NE(own, std::to_string(listedForHer)) << "her own state tells another power than the sample's list";
    EXPECT_THAT(seenBefore, testing::ElementsAre("guild members " + own, "profile " + own, "ranking " + own,
                                                 fmt::format("search {} {}", sample["player_id"].ToJson(), own)));
    EXPECT_EQ(readHer(), std::vector<std::string>({"guild members " + own, "profile " + own}))
        << "she reads herself as the others read her";
}

} // namespace
} // namespace Orvel
