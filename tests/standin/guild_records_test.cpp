#include "base/json/json.h"
#include "core/settings/account_manager.h"
#include "core/settings/app_service.h"
#include "tests/support/directories.h"
#include "tests/support/session_flow.h"
#include "tools/standin/player.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// Two characters of one device in one of the sample's guilds, whose other members are the sample's people: Sora, a
/// newcomer of world 2, and Kiri, the account's character of the sample's world 1 of the same world group, who leaves
/// the sample's guild for it. A newcomer of world 3, of another world group, looks on. The state is kept in a folder,
/// so that a restart goes on from it.
class StandInGuildRecords : protected KeptStateFolder, public SessionFlow {
public:
    static constexpr int Kiri = 1;
    static constexpr int Sora = 2;
    static constexpr int Outsider = 3;
    static constexpr int CloverClub = 3;
    static constexpr int DawnGuild = 42;

    StandInGuildRecords()
    {
        server.KeepStateIn(folder.Path());
        // Wednesday noon: the boss of 1,300,000 HP that gives 400 experience and 140 points.
        server.SetGameTime({2030, 6, 5, 12, 0, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        RefreshSession();
        Post("/api/player/profile/update", R"({"update_params": [{"type": 10, "value": "Kiri"}]})", Kiri);
        Post("/api/guild/leave", "{}", Kiri);
        Post("/api/player/signup", R"({"name": "Sora", "main_unit_id": 101})", Sora);
        Post("/api/player/signup", R"({"name": "Nana", "main_unit_id": 103})", Outsider);
        ReachTheRankThatJoinsGuilds();
        for (const int world : {Kiri, Sora}) {
            // The second comes half an hour later, when the mates' log-ins of her copy would read otherwise.
            server.SetGameTime(server.GameTime() + TimeSpan::FromMinutes(world == Sora ? 30 : 0));
            EXPECT_TRUE(
                Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", CloverClub), world)["is_join_guild"]
                    .Bool());
            Status(world);
        }
    }

    JsonValue Status(int world) { return Post("/api/guild_raid/status", "{}", world); }
    JsonValue Guild(int world) { return Post("/api/guild/info", "{}", world)["guild"]; }

    /// A battle of a challenge of the day: its total damage.
    int64_t Fight(int world)
    {
        const JsonValue battle =
            Post("/api/guild_raid/battle",
                 fmt::format(R"({{"consume_type": 1, "round": {}}})", Status(world)["info"]["round"].Int()), world);
        int64_t total = 0;
        for (const JsonValue& hit : battle["damage_results"].Items())
            total += hit["damage"].Long();
        EXPECT_GT(total, 0);
        return total;
    }

    /// The rows of a list, as "name damage at" for the raid's, "name score" for a ranking's.
    static std::vector<std::string> Attacks(const JsonValue& rows)
    {
        std::vector<std::string> shown;
        for (const JsonValue& row : rows.Items())
            shown.push_back(fmt::format("{} {} {}", row["attack_player"]["name"].String(), row["damage"].Long(),
                                        row["attacked_at"].String()));
        return shown;
    }
    static std::vector<std::string> Scores(const JsonValue& list, const char* nameKey)
    {
        std::vector<std::string> shown;
        for (const JsonValue& row : list["rankings"].Items())
            shown.push_back(fmt::format("{} {}", row[nameKey].String(), row["score"].Long()));
        return shown;
    }

    /// What one character sees of her guild: its figures, its raid and its standings.
    struct Seen {
        JsonValue guild;
        JsonValue boss;
        std::vector<std::string> attacks;
        std::vector<std::string> bests;
        std::vector<std::string> guilds;
        std::vector<std::string> players;
        std::vector<std::string> members;
    };
    Seen SeenBy(int world)
    {
        const JsonValue status = Status(world);
        const JsonValue guild = Guild(world);
        std::vector<std::string> members;
        const JsonValue listed = Post("/api/guild/members", "{}", world);
        for (const JsonValue& member : listed["guild_members"].Items())
            members.push_back(fmt::format("{} {} {}", member["name"].String(), member["role"].Int(),
                                          member["name"] == "Kiri" || member["name"] == "Sora"
                                              ? std::string()
                                              : member["last_loggedin_at"].String()));
        std::ranges::sort(members);
        return {JsonValue::Object{{"exp", guild["exp"]},
                                  {"guild_point", guild["guild_point"]},
                                  {"level", guild["level"]},
                                  {"members", guild["current_member_number"]}},
                status["boss"],
                Attacks(status["damage_logs"]),
                Attacks(status["daily_max_damage_rankings"]),
                Scores(Post("/api/guild_raid/ranking/guild/list", R"({"ranking_period": 1})", world), "guild_name"),
                Scores(Post("/api/guild_raid/ranking/player/list", R"({"ranking_period": 1})", world), "player_name"),
                std::move(members)};
    }

    static void ExpectSame(const Seen& kiri, const Seen& sora)
    {
        EXPECT_EQ(kiri.guild, sora.guild);
        EXPECT_EQ(kiri.boss, sora.boss);
        EXPECT_EQ(kiri.attacks, sora.attacks);
        EXPECT_EQ(kiri.bests, sora.bests);
        EXPECT_EQ(kiri.guilds, sora.guilds);
        EXPECT_EQ(kiri.players, sora.players);
        EXPECT_EQ(kiri.members, sora.members);
    }

    int Presents(int world, std::string_view start)
    {
        int count = 0;
        const JsonValue box = Post("/api/present/list", R"({"type": 0, "offset": 0})", world);
        for (const JsonValue& present : box["presents"].Items())
            count += present["message"].String().starts_with(start) ? 1 : 0;
        return count;
    }
};

// Two characters in one guild see one guild: the battle of one moves the boss, the history, the day's bests and the
// standings that the other sees, and the guild's figures are the same on both pages, on its detail as others see it,
// and after a restart. A guild of the sample that none of them is in keeps its figures.
TEST_F(StandInGuildRecords, TwoCharactersInOneGuildSeeOneGuild)
{
    const JsonValue dawnBefore =
        Post("/api/guild/detail", fmt::format(R"({{"guild_id": {}}})", DawnGuild), Outsider)["guild"];
    const int64_t bossBefore = Status(Sora)["boss"]["total_damage"].Long();
    const int64_t kirisHit = Fight(Kiri);
    Seen sora = SeenBy(Sora);
    EXPECT_EQ(sora.boss["total_damage"].Long(), bossBefore + kirisHit);
    EXPECT_THAT(sora.attacks, testing::Contains(testing::StartsWith(fmt::format("Kiri {} ", kirisHit))));
    EXPECT_THAT(sora.players, testing::Contains(fmt::format("Kiri {}", kirisHit)));
    EXPECT_THAT(sora.guilds, testing::Contains(fmt::format("Clover Club {}", sora.boss["total_damage"].Long())));
    EXPECT_THAT(sora.members, testing::IsSupersetOf({"Kiri 3 ", "Sora 3 "}));
    ExpectSame(SeenBy(Kiri), sora);

    const int64_t sorasHit = Fight(Sora);
    const Seen kiri = SeenBy(Kiri);
    EXPECT_EQ(kiri.boss["total_damage"].Long(), bossBefore + kirisHit + sorasHit);
    EXPECT_THAT(kiri.bests, testing::IsSupersetOf({testing::StartsWith(fmt::format("Kiri {} ", kirisHit)),
                                                   testing::StartsWith(fmt::format("Sora {} ", sorasHit))}));
    const JsonValue kirisOwn = Status(Kiri)["my_daily_max_damage_ranking"];
    EXPECT_EQ(kirisOwn["attack_player"]["name"], "Kiri");
    EXPECT_EQ(kirisOwn["damage"].Long(), kirisHit);
    EXPECT_EQ(Status(Kiri)["info"]["remaining_challenge_count"].Int(), 2) << "her own challenges";
    EXPECT_EQ(Status(Sora)["info"]["max_damage"].Long(), sorasHit) << "her own best";

    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted ? "after a restart" : "as they left it");
        sora = SeenBy(Sora);
        ExpectSame(kiri, sora);
        ExpectSame(SeenBy(Kiri), sora);
        const JsonValue detail =
            Post("/api/guild/detail", fmt::format(R"({{"guild_id": {}}})", CloverClub), Outsider)["guild"];
        EXPECT_EQ(detail["exp"], kiri.guild["exp"]);
        EXPECT_EQ(detail["guild_point"], kiri.guild["guild_point"]);
        EXPECT_EQ(Post("/api/guild/detail", fmt::format(R"({{"guild_id": {}}})", DawnGuild), Outsider)["guild"],
                  dawnBefore)
            << "the sample's figures";
        server.Restart();
        RefreshSession();
    }
}

// A quota that the two meet together is met once for the guild, which gains its experience and points once, and each
// of them is told of it and given its rewards once, the one whose battle met it at once, the other at her next look.
TEST_F(StandInGuildRecords, AQuotaThatTwoMeetTogetherIsMetOnceForTheGuild)
{
    const JsonValue before = Guild(Kiri);
    const int64_t hit = Fight(Kiri);
    server.EditDocument("/api/guild_raid/status", [&](JsonValue& status) {
        status["boss"]["total_damage"] = status["boss"]["total_hp"].Long() - hit - 1;
    });
    Fight(Kiri);
    EXPECT_EQ(Status(Sora)["boss"]["total_damage"].Long(), Status(Kiri)["boss"]["total_hp"].Long() - 1);
    EXPECT_FALSE(Status(Kiri)["info"]["is_show_reward_dialog"].Bool()) << "one short of it";

    Fight(Sora);
    constexpr std::string_view Met = "Guild raid: your guild met the boss's quota.";
    for (const int world : {Sora, Kiri}) {
        SCOPED_TRACE(world);
        EXPECT_TRUE(Status(world)["info"]["is_show_reward_dialog"].Bool());
        EXPECT_FALSE(Status(world)["info"]["is_show_reward_dialog"].Bool()) << "told once";
        EXPECT_EQ(Presents(world, Met), 2);
        const JsonValue guild = Guild(world);
        EXPECT_EQ(guild["exp"].Long(), before["exp"].Long() + 400);
        EXPECT_EQ(guild["guild_point"].Long(), before["guild_point"].Long() + 140);
    }
    server.Restart();
    RefreshSession();
    Fight(Kiri);
    Fight(Sora);
    for (const int world : {Sora, Kiri}) {
        SCOPED_TRACE(world);
        EXPECT_FALSE(Status(world)["info"]["is_show_reward_dialog"].Bool());
        EXPECT_EQ(Presents(world, Met), 2) << "given once";
        EXPECT_EQ(Guild(world)["exp"].Long(), before["exp"].Long() + 400);
    }
}

// A state kept before guilds had records holds a copy of the guild for each character: as it is taken up, the copy that
// saw the guild gain the most becomes the guild's, once, and the other's gives way to it; both go on from there.
TEST_F(StandInGuildRecords, CopiesKeptBeforeRecordsBecomeTheGuildsOnce)
{
    Fight(Kiri);
    int copy = 0;
    server.EditEveryCharactersDocument("shared/guild/info", [&](JsonValue& info) {
        if (info["guild_id"].Int() == CloverClub)
            info["exp"] = 1300 + 520 * copy++;
    });
    ASSERT_EQ(copy, 2);
    server.EditShared([](JsonValue& shared) { shared.Remove("guild_records"); });
    server.Restart();
    SignIn();

    EXPECT_EQ(Guild(Sora)["exp"].Long(), 1820);
    EXPECT_EQ(Guild(Kiri)["exp"].Long(), 1820);
    const int64_t boss = Status(Sora)["boss"]["total_damage"].Long();
    const int64_t hit = Fight(Kiri);
    EXPECT_EQ(Status(Sora)["boss"]["total_damage"].Long(), boss + hit);
    EXPECT_EQ(Status(Kiri)["info"]["remaining_challenge_count"].Int(), 1) << "her own challenges, as she left them";
}

// A state kept before the guild's list of members was its record's holds a list for each character, hers without the
// other character in it where she joined first: as it is taken up, both stand in the one list, neither is taken for
// sent away, and what the one's leader does to it the other sees.
TEST_F(StandInGuildRecords, ListsOfMembersKeptBeforeBecomeTheGuildsOnce)
{
    const std::vector<std::string> members = SeenBy(Kiri).members;
    ASSERT_THAT(members, testing::IsSupersetOf({"Kiri 3 ", "Sora 3 "}));
    Status(Kiri);
    server.EditDocument("/api/guild/members", [](JsonValue& list) {
        std::erase_if(list["guild_members"].Items(), [](const JsonValue& row) { return row["name"] == "Sora"; });
    });
    server.EditShared([](JsonValue& shared) {
        for (auto& [id, record] : shared["guild_records"].Members())
            record.Remove("members");
    });
    server.Restart();
    RefreshSession();

    for (const int world : {Kiri, Sora, Kiri}) {
        SCOPED_TRACE(world);
        EXPECT_EQ(Guild(world)["guild_id"].Int(), CloverClub);
        EXPECT_EQ(SeenBy(world).members, members);
    }
}

// Two characters of one account are two players: each one's rows in the raid's lists, the guild's ranking and its
// members' list carry her own id, the one that her sign-in gives her, so that a row that names no world is hers alone.
// So after a restart, and when the kept state of an earlier run gave both her account's one id.
TEST_F(StandInGuildRecords, EachCharactersRowsCarryHerOwnId)
{
    Fight(Kiri);
    Fight(Sora);
    const auto expectOwnRows = [&] {
        std::map<std::string, std::string> own;
        for (const auto& [world, name] : {std::pair{Kiri, "Kiri"}, std::pair{Sora, "Sora"}})
            own[name] = Post("/api/player/signin", "{}", world)["player"]["player_id"].String();
        EXPECT_NE(own["Kiri"], own["Sora"]);
        for (const int world : {Kiri, Sora}) {
            SCOPED_TRACE(world);
            std::vector<std::string> rows;
            const auto add = [&](const JsonValue& name, const JsonValue& id) {
                if (name.IsString() && own.contains(name.String()))
                    rows.push_back(name.String() + " " + id.String());
            };
            const JsonValue status = Status(world);
            for (const char* list : {"damage_logs", "daily_max_damage_rankings"})
                for (const JsonValue& row : status[list].Items())
                    add(row["attack_player"]["name"], row["attack_player"]["player_id"]);
            add(status["my_daily_max_damage_ranking"]["attack_player"]["name"],
                status["my_daily_max_damage_ranking"]["attack_player"]["player_id"]);
            const JsonValue ranking = Post("/api/guild_raid/ranking/player/list", R"({"ranking_period": 1})", world);
            for (const JsonValue& row : ranking["rankings"].Items())
                if (row["guild_name"] == "Clover Club")
                    add(row["player_name"], row["player_id"]);
            const JsonValue members = Post("/api/guild/members", "{}", world);
            for (const JsonValue& member : members["guild_members"].Items())
                add(member["name"], member["player_id"]);
            EXPECT_THAT(rows, testing::IsSupersetOf({"Kiri " + own["Kiri"], "Sora " + own["Sora"]}));
            EXPECT_THAT(rows, testing::Each(testing::AnyOf("Kiri " + own["Kiri"], "Sora " + own["Sora"])));
        }
    };
    expectOwnRows();
    server.Restart();
    RefreshSession();
    expectOwnRows();

    // As an earlier run kept them: every character of the account under the account's id.
    const std::string account = Post("/api/player/signin", "{}", Kiri)["player"]["player_id"].String();
    const auto asBefore = [&](JsonValue& value) {
        std::string text = value.ToJson();
        for (const int world : {Kiri, Sora}) {
            const std::string own = fmt::format("\"{}-w{}\"", account, world);
            for (size_t at = text.find(own); at != std::string::npos; at = text.find(own, at))
                text.replace(at, own.size(), "\"" + account + "\"");
            const std::string key = fmt::format("\"{}-w{}/", account, world);
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
                text.replace(at, key.size(), "\"" + account + "/");
        }
        value = JsonValue::Parse(text);
    };
    for (const char* document : {"shared/player", "shared/events/myself", "/api/guild_raid/status"})
        server.EditEveryCharactersDocument(document, asBefore);
    server.EditShared(asBefore);
    server.Restart();
    RefreshSession();
    expectOwnRows();

    // And where it wrote the raid's attackers without their worlds, each row of the other's as it was: by her name.
    const auto withoutWorlds = [](JsonValue& value) {
        const std::function<void(JsonValue&)> strip = [&](JsonValue& each) {
            if (each.IsArray())
                for (JsonValue& item : each.Items())
                    strip(item);
            if (!each.IsObject())
                return;
            if (JsonValue* attacker =
                    each.IsObject() && std::as_const(each).Find("attack_player") ? &each["attack_player"] : nullptr)
                attacker->Remove("world_id");
            for (auto& [key, member] : each.Members())
                strip(member);
        };
        strip(value);
    };
    for (const auto& edit :
         {std::function<void(JsonValue&)>(asBefore), std::function<void(JsonValue&)>(withoutWorlds)}) {
        for (const char* document : {"shared/player", "shared/events/myself", "/api/guild_raid/status"})
            server.EditEveryCharactersDocument(document, edit);
        server.EditShared(edit);
    }
    server.Restart();
    RefreshSession();
    expectOwnRows();
}

/// The sample player, on her own device, and a newcomer of a device of its own who joins her guild, the sample's
/// Starlight Circle, where the sample's people are its other members. The state is kept in a folder.
class StandInOneGuildOfTwoDevices : protected KeptStateFolder, public SessionFlow {
public:
    static constexpr int World = 1;
    static constexpr int StarlightCircle = 1;

    StandInOneGuildOfTwoDevices()
    {
        server.KeepStateIn(folder.Path());
        server.SetGameTime({2030, 6, 5, 5, 30, 0, StandIn::ApiServer::SampleGameTime().Offset()});
        SignIn();
        sampleDevice = {*AppService::GetSecretKey(), *AppService::GetDeviceId()};
        Status();
        // She leads it, and lets in whoever asks.
        Post("/api/guild/join_request/settings/change",
             R"({"is_request_required": false, "min_deck_total_battle_point": 0})", World);
        server.SetGameTime(server.GameTime() + TimeSpan::FromMinutes(160));
        AppService::DeleteKeys();
        SignIn();
        newcomerDevice = {*AppService::GetSecretKey(), *AppService::GetDeviceId()};
        Post("/api/player/signup", R"({"name": "Rin", "main_unit_id": 101})", World);
        ReachTheRankThatJoinsGuilds();
        // A device new to the world begins in the sample's guild as the sample's files tell it: she comes into it anew.
        Post("/api/guild/leave", "{}", World);
        const JsonValue joined = Post("/api/guild/join", fmt::format(R"({{"guild_id": {}}})", StarlightCircle), World);
        EXPECT_TRUE(joined.Find("is_join_guild") && joined["is_join_guild"].Bool()) << joined.ToJson();
    }

    void Use(const std::pair<std::string, std::string>& device)
    {
        AppService::Configuration().accountManager->SetKeyPair(AppService::Configuration().EnvName, device.first,
                                                               device.second);
        SignIn();
    }
    JsonValue Status() { return Post("/api/guild_raid/status", "{}", World); }
    /// The boss's damage as the sample player's device and the newcomer's read it, in that order.
    std::pair<int64_t, int64_t> BossOnBoth()
    {
        Use(sampleDevice);
        const int64_t sample = Status()["boss"]["total_damage"].Long();
        Use(newcomerDevice);
        return {sample, Status()["boss"]["total_damage"].Long()};
    }
    int64_t Fight()
    {
        const JsonValue battle =
            Post("/api/guild_raid/battle",
                 fmt::format(R"({{"consume_type": 1, "round": {}}})", Status()["info"]["round"].Int()), World);
        int64_t total = 0;
        for (const JsonValue& hit : battle["damage_results"].Items())
            total += hit["damage"].Long();
        EXPECT_GT(total, 0);
        return total;
    }

    std::pair<std::string, std::string> sampleDevice;
    std::pair<std::string, std::string> newcomerDevice;
};

// The guild's boss is one boss for both devices: its damage reads the same on each before either fights, as the hours
// bring its other members' attacks, after a battle of each, and after a restart. Every row of its history is dated in
// one form, the mates' and the players' own as the sample's.
TEST_F(StandInOneGuildOfTwoDevices, TheBossReadsOneDamageOnBothDevices)
{
    const auto expectOneForm = [&] {
        for (const auto& device : {sampleDevice, newcomerDevice}) {
            Use(device);
            const JsonValue status = Status();
            for (const JsonValue& row : status["damage_logs"].Items())
                EXPECT_THAT(row["attacked_at"].String(), testing::ContainsRegex("^[0-9]{4}-[0-9]{2}-[0-9]{2}T"));
        }
    };
    auto [sample, newcomer] = BossOnBoth();
    EXPECT_EQ(sample, newcomer) << "before any battle";
    server.SetGameTime(server.GameTime() + TimeSpan::FromHours(1));
    const auto [anHourOn, newcomerAnHourOn] = BossOnBoth();
    EXPECT_EQ(anHourOn, newcomerAnHourOn) << "an hour on";
    EXPECT_GT(anHourOn, sample) << "her mates attacked on the hour";

    Use(newcomerDevice);
    const int64_t hit = Fight();
    std::tie(sample, newcomer) = BossOnBoth();
    EXPECT_EQ(sample, newcomer) << "after the newcomer's battle";
    EXPECT_EQ(newcomer, newcomerAnHourOn + hit);

    Use(sampleDevice);
    const int64_t samplesHit = Fight();
    const auto [afterSample, afterSampleNewcomer] = BossOnBoth();
    EXPECT_EQ(afterSample, afterSampleNewcomer) << "after the sample player's battle";
    EXPECT_EQ(afterSample, newcomer + samplesHit);
    expectOneForm();

    server.Restart();
    const auto [restarted, restartedNewcomer] = BossOnBoth();
    EXPECT_EQ(restarted, restartedNewcomer) << "after a restart";
    EXPECT_EQ(restarted, afterSample);
}

// Two members whose best hits of the day are equal share no place: the one who hit first stands ahead, and both devices
// read the same places for everyone, their own place on each as its row in the day's bests.
TEST_F(StandInOneGuildOfTwoDevices, EqualBestsReadTheSamePlacesOnBothDevices)
{
    // Both send the members whom they grew alike, 203 and 204, beside their centres, so that their parties
    // deal the same.
    server.EditEveryCharactersDocument("shared/units/decks", [](JsonValue& decks) {
        for (JsonValue& deck : decks.Items())
            std::erase_if(deck["player_deck_units"].Items(), [](const JsonValue& unit) {
                return unit["unit_id"].Int() != 203 && unit["unit_id"].Int() != 204;
            });
    });
    server.SetGameTime(server.GameTime() + TimeSpan::FromHours(1));
    Use(newcomerDevice);
    const int64_t newcomersHit = Fight();
    server.SetGameTime(server.GameTime() + TimeSpan::FromMinutes(2));
    Use(sampleDevice);
    const int64_t samplesHit = Fight();
    ASSERT_EQ(newcomersHit, samplesHit) << "the same party on the same day";

    const auto places = [&](const std::pair<std::string, std::string>& device) {
        Use(device);
        const JsonValue status = Status();
        std::vector<std::pair<std::string, int>> rows;
        for (const JsonValue& row : status["daily_max_damage_rankings"].Items())
            rows.emplace_back(row["attack_player"]["name"].String(), row["ranking"].Int());
        const JsonValue& mine = status["my_daily_max_damage_ranking"];
        const auto own =
            std::ranges::find(rows, mine["attack_player"]["name"].String(), &std::pair<std::string, int>::first);
        EXPECT_NE(own, rows.end());
        if (own != rows.end())
            EXPECT_EQ(mine["ranking"].Int(), own->second) << own->first;
        // Today's players' standings place the two alike, each reading her own place there as its row.
        const JsonValue today = Post("/api/guild_raid/ranking/player/list", R"({"ranking_period": 1})", World);
        for (const JsonValue& row : today["rankings"].Items()) {
            rows.emplace_back("standings: " + row["player_name"].String(), row["ranking"].Int());
            if (row["player_name"] == mine["attack_player"]["name"])
                EXPECT_EQ(today["info"]["ranking"].Int(), row["ranking"].Int()) << "her place in today's standings";
        }
        return std::pair{rows, mine["ranking"].Int()};
    };
    const auto [onSample, samplesPlace] = places(sampleDevice);
    const auto [onNewcomer, newcomersPlace] = places(newcomerDevice);
    EXPECT_EQ(onSample, onNewcomer);
    EXPECT_EQ(samplesPlace, newcomersPlace + 1) << "the newcomer hit first";
    const auto standing = [&](const std::string& name) {
        const auto row = std::ranges::find(onSample, "standings: " + name, &std::pair<std::string, int>::first);
        return row == onSample.end() ? 0 : row->second;
    };
    EXPECT_EQ(standing("Producer"), standing("Rin") + 1) << "the newcomer reached it first";
    server.Restart();
    EXPECT_EQ(places(sampleDevice).first, onSample) << "after a restart";
}

} // namespace
} // namespace Orvel
