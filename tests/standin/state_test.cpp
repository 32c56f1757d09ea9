#include "tools/standin/servers.h"

#include "base/io/files.h"
#include "base/json/json.h"
#include "base/time/date_time.h"
#include "core/settings/app_service.h"
#include "core/settings/environment.h"
#include "engine/net/http.h"
#include "masterdata/item_type.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/session_flow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

#include <sys/stat.h>

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// The rows of a list's answer: under one key, or under a key of each group of another.
std::vector<JsonValue> RowsOf(const JsonValue& answer, const std::vector<const char*>& keys)
{
    if (keys.size() == 1)
        return answer[keys[0]].Items();
    std::vector<JsonValue> rows;
    for (const JsonValue& group : answer[keys[0]].Items())
        for (const JsonValue& row : group[keys[1]].Items())
            rows.push_back(row);
    return rows;
}

/// The stand-in keeps its players in a folder, and a restart on it goes on from there.
class StandInState : protected KeptStateFolder, public SessionFlow {
protected:
    StandInState() { server.KeepStateIn(folder.Path()); }

    JsonValue Post(const std::string& path, const JsonValue& body, int worldId = 1)
    {
        HttpRequest request{.url = Environment::Current.AppSrvUrl() + path, .method = "POST", .body = body.ToJson()};
        request.headers.Set("Authorization", "ruz " + session->AccessToken());
        request.headers.Set("X-VEKK-WORLDID", std::to_string(worldId));
        request.headers.Set("Content-Type", "application/json");
        const Ref<HttpExchange> exchange = Http::Send(this, std::move(request));
        RunUntil([&] { return exchange->IsDone(); });
        JsonValue answer = JsonValue::Parse(exchange->Body());
        answer["status"] = exchange->StatusCode();
        return answer;
    }

    /// The ID and the password with which her account moves.
    const JsonValue moving = JsonValue::Object{{"user_id", "2000000001002"}, {"user_secret", "moving-2030"}};

    JsonValue MoveOnto(const std::string& secretKey)
    {
        return Post("/vara/idpw/v1/add_device", JsonValue::Object{{"secret_key", secretKey}, {"connect_info", moving}});
    }

    /// She registers the password here, signs in, and moves her account to another device: her sign-in here.
    JsonValue SignInAndMoveAway()
    {
        RefreshSession();
        Post("/vara/idpw/v1/register", moving);
        JsonValue mine = Post("/api/player/signin", JsonValue::Object());
        EXPECT_EQ(mine["status"], 200);
        EXPECT_EQ(MoveOnto("her new device")["status"], 200);
        return mine;
    }

    /// Renames the player, which spends 100 coins.
    void Rename(std::string_view name)
    {
        Post("/api/player/profile/update",
             JsonValue::Parse(fmt::format(R"({{"update_params": [{{"type": 10, "value": "{}"}}]}})", name)));
    }

    /// Everything that the folder holds, to look for what must not be there.
    std::string Kept() const
    {
        std::string all;
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder.Path())) {
            if (file.is_regular_file())
                all += ReadFile(file.path());
        }
        return all;
    }

    int64_t Coins() { return server.Document("shared/coin")["free_coin"].Long(); }

    /// Puts an item in her present box and receives it there, in the world she plays; answers the receipt.
    JsonValue ReceiveAsPresent(int itemType, int itemId, int quantity, int worldId)
    {
        constexpr int PresentId = 900;
        server.EditDocument("shared/presents/no_deadline", [&](JsonValue& box) {
            box["presents"].Items().push_back(JsonValue::Object{{"id", PresentId},
                                                                {"item_type", itemType},
                                                                {"item_id", itemId},
                                                                {"item_quantity", quantity},
                                                                {"message", "A present."},
                                                                {"inserted_at", "2030-06-05T12:00:00+09:00"}});
        });
        return Post("/api/present/receive",
                    JsonValue::Object{{"type", 0}, {"present_ids", JsonValue::Array{PresentId}}}, worldId);
    }
};

TEST_F(StandInState, ARestartGoesOnWithTheSamePlayerAndClock)
{
    RefreshSession();
    const int64_t coins = Coins();
    Rename("Hanako");
    const DateTimeOffset later(2030, 6, 9, 18, 30, 0, TimeSpan(9, 0, 0));
    server.SetGameTime(later);

    server.Restart();
    EXPECT_EQ(Post("/api/player/signin", JsonValue::Object())["status"].Int(), 401) << "a token of the last run";
    RefreshSession();
    const JsonValue signin = Post("/api/player/signin", JsonValue::Object());
    EXPECT_EQ(signin["player"]["name"], "Hanako");
    EXPECT_EQ(signin["coin"]["free_coin"].Long(), coins - 100);
    EXPECT_LT(std::abs((server.GameTime() - later).TotalSeconds()), 60);
    // The content's version is the one that each start tells.
    EXPECT_EQ(Kept().find("dlc_ver"), std::string::npos);

    server.Restart(true);
    RefreshSession();
    EXPECT_EQ(Post("/api/player/signin", JsonValue::Object())["player"]["name"], "Producer");
    server.Restart();
    EXPECT_EQ(Coins(), coins) << "a fresh start is what the folder holds from then on";
}

// A record of something that happened keeps its time: the battle lost an hour ago, the present received days ago and
// the event joined on her first day read the same a minute later, a day later and after a restart.
TEST_F(StandInState, APastRecordKeepsItsTimeAsTheClockRunsAndAcrossARestart)
{
    RefreshSession();
    const auto times = [&] {
        return std::vector{Post("/api/pvp/history", JsonValue::Object())["pvp_histories"].At(0)["started_at"].String(),
                           Post("/api/present/history", JsonValue::Object())["presents"].At(0)["received_at"].String(),
                           server.Document("shared/events/myself")["joined_at"].String()};
    };
    server.SetGameTime({2030, 6, 5, 12, 0, 0, TimeSpan(9, 0, 0)});
    const std::vector<std::string> first = times();
    for (const std::string& time : first)
        EXPECT_TRUE(DateTimeOffset::TryParse(time)) << time;
    EXPECT_EQ(first[0], "2030-06-05T07:00:00+09:00") << "five hours before it was first read";

    server.SetGameTime({2030, 6, 5, 12, 1, 0, TimeSpan(9, 0, 0)});
    EXPECT_EQ(times(), first) << "a minute later";
    server.SetGameTime({2030, 6, 6, 18, 0, 0, TimeSpan(9, 0, 0)});
    server.Restart();
    RefreshSession();
    EXPECT_EQ(times(), first) << "after a restart, a day later";
}

// The first draw of the day is free: once it is drawn, the lottery's list, its page and the home's badge all say that
// none is left until the next game day, which the page counts down to, and that day brings it back, across a restart.
// The sample's history tells when each present was received, at a time of its own day: not at the minute that the
// clock stood at when it was first read.
TEST_F(StandInState, TheSamplesPresentHistoryKeepsATimeOfDayOfItsOwn)
{
    RefreshSession();
    server.SetGameTime({2030, 6, 5, 12, 5, 0, TimeSpan(9, 0, 0)});
    const JsonValue history = Post("/api/present/history", JsonValue::Object());
    std::vector<std::string> timesOfDay;
    std::set<std::string> days;
    for (const JsonValue& present : history["presents"].Items()) {
        const std::string& received = present["received_at"].String();
        ASSERT_TRUE(DateTimeOffset::TryParse(received)) << received;
        days.insert(received.substr(0, 10));
        timesOfDay.push_back(received.substr(11));
    }
    EXPECT_EQ(timesOfDay,
              (std::vector<std::string>{"19:30:00+09:00", "08:15:00+09:00", "21:05:00+09:00", "10:20:00+09:00"}));
    EXPECT_EQ(days.size(), timesOfDay.size()) << "each on a day of its own";
}

TEST_F(StandInState, TheFreeDrawComesBackWithTheNextGameDay)
{
    RefreshSession();
    // The fixture's clock stands years before the sample's day: the lottery, whose end was told at that clock, runs
    // over the sample's days.
    server.EditDocument("/api/gacha/list", [](JsonValue& list) {
        (*list["menu_groups"].FindItem("id", 1))["end_at"] = "2030-06-13T05:00:00+09:00";
    });
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    const auto freeDraw = [&] {
        return Post("/api/gacha/switching_gacha/execute",
                    JsonValue::Parse(R"({"menu_item_id": 11, "lineup_id": 111, "payment_unit_id": 1,
                                         "is_freeplay": true,
                                         "payment_item_info": {"item_type": 111, "item_id": 10, "item_quantity": 0}})"));
    };
    // The list's flag, the home's badge, and the free draws left and the next one's time on the page.
    const auto shown = [&] {
        const JsonValue page = Post("/api/gacha/switching_gacha/detail", JsonValue::Parse(R"({"menu_group_id": 1})"));
        const JsonValue free =
            page["gacha_list"].At(0)["lineup_groups"].At(0)["lineups"].At(0)["payment_units"].At(0)["freeplay_info"];
        return std::tuple{Post("/api/gacha/list", JsonValue::Object())["menu_groups"].At(0)["is_free_playable"].Bool(),
                          Post("/api/home/", JsonValue::Object())["gacha"]["has_free_playable"].Bool(),
                          free["remaining_count"].Int(),
                          free.Find("next_playable_at") ? free["next_playable_at"].String() : std::string()};
    };
    using Shown = std::tuple<bool, bool, int, std::string>;
    EXPECT_EQ(shown(), (Shown{true, true, 1, ""})) << "the sample player has today's free draw";
    ASSERT_EQ(freeDraw()["status"].Int(), 200);
    const Shown spent{false, false, 0, "2030-06-06T05:00:00+09:00"};
    EXPECT_EQ(shown(), spent);
    EXPECT_EQ(freeDraw()["error_code"], "Orvel.Gacha.NotMeetConditionsError");

    server.SetGameTime({2030, 6, 6, 4, 59, 0, TimeSpan(9, 0, 0)});
    EXPECT_EQ(shown(), spent) << "until the change of day";
    server.Restart();
    server.SetGameTime({2030, 6, 6, 5, 0, 0, TimeSpan(9, 0, 0)});
    RefreshSession();
    EXPECT_EQ(shown(), (Shown{true, true, 1, ""})) << "the next game day's free draw";
    ASSERT_EQ(freeDraw()["status"].Int(), 200);
    EXPECT_EQ(std::get<3>(shown()), "2030-06-07T05:00:00+09:00");
}

// The friends' badge tells what came since she last looked: the requests that she has not seen, and a friend who
// joined her list after she last opened it. Opening each list takes its news off, on the home too, across a restart.
TEST_F(StandInState, TheFriendNewsGoOnceSheHasLookedAndStayUntilThen)
{
    RefreshSession();
    using News = std::pair<bool, bool>;
    const auto news = [](const JsonValue& answer) {
        return News{answer["friend_notification"]["has_new_friend"].Bool(),
                    answer["friend_notification"]["has_new_requested"].Bool()};
    };
    const auto home = [&] { return news(Post("/api/home/", JsonValue::Object())); };
    const JsonValue page = JsonValue::Object{{"offset", 0}};
    EXPECT_EQ(home(), (News{false, true})) << "the sample player has two requests waiting";
    EXPECT_EQ(news(Post("/api/friend/list", page)), (News{false, true}));
    EXPECT_EQ(news(Post("/api/friend/requested_list", page)), (News{false, false}));
    EXPECT_EQ(home(), (News{false, false}));

    const JsonValue accepted = Post("/api/friend/request/accept", JsonValue::Object{{"target_player_id", "player-nagi"},
                                                                                    {"target_player_world_id", 1}});
    EXPECT_EQ(news(accepted), (News{true, false})) << accepted.ToJson();
    server.Restart();
    RefreshSession();
    EXPECT_EQ(home(), (News{true, false})) << "a new friend in her list";
    EXPECT_EQ(news(Post("/api/friend/list", page)), (News{false, false}));
    EXPECT_EQ(home(), (News{false, false}));
}

// The sample's words, and what she never changed, are read from the sample at each start: a state kept before the
// sample renamed its festival tells the new name, and keeps what she did.
TEST_F(StandInState, TheSamplesWordsFollowTheSampleAcrossARestartAndWhatSheDidStays)
{
    RefreshSession();
    Rename("Hanako");
    const auto news = [&] {
        return Post("/api/announcement/get_announcement_text",
                    JsonValue::Object{{"announcement_id", 1}})["announcement_text"]["body_text"]
            .String();
    };
    const auto rules = [&] {
        return Post("/api/announcement/get_text", JsonValue::Object{{"body_text_id", "event_2"}})["body_text"].String();
    };
    const std::string told = news();
    ASSERT_NE(told.find("Starfall Festival"), std::string::npos) << told;
    ASSERT_NE(rules().find("Starfall Festival"), std::string::npos);
    EXPECT_EQ(Kept().find("Starfall Festival is here"), std::string::npos) << "the news is not hers to keep";
    EXPECT_EQ(Kept().find("Weekday bonuses"), std::string::npos) << "nor the news list, which nothing changes";

    // As an earlier start kept her, with the words of the sample of its day.
    server.Restart();
    const std::filesystem::path file = folder / "players/0.json";
    JsonValue kept = JsonValue::Parse(ReadFile(file));
    const auto renamed = [](std::string text) {
        for (size_t at = text.find("Starfall"); at != std::string::npos; at = text.find("Starfall", at))
            text.replace(at, 8, "Prism");
        return text;
    };
    for (const char* name : {"shared/announcement_texts", "shared/information/texts"}) {
        const JsonValue sample = JsonValue::Parse(ReadFile(AnswersDirectory() / (std::string(name) + ".json")));
        kept["documents"][name] = JsonValue::Parse(renamed(sample.ToJson()));
    }
    ReplaceFile(file, kept.ToJson());

    server.Restart();
    RefreshSession();
    EXPECT_EQ(news(), told);
    EXPECT_EQ(rules().find("Prism Festival"), std::string::npos);
    EXPECT_EQ(Post("/api/player/signin", JsonValue::Object())["player"]["name"], "Hanako");
}

// A deadline that she read as the sample gave it, and never changed, stays the sample's: when the sample moves it, her
// next start tells the new one. The Festival Exchange kept the close that her first reading had fixed, nine days on,
// after the sample had given it the festival's end. One that she changed herself stays hers.
TEST_F(StandInState, ADeadlineThatSheLeftAsTheSampleGaveItFollowsTheSample)
{
    RefreshSession();
    const std::string menu = "shared/shop/menu_2";
    const std::string sampleEnd = server.Document(menu)["end_at"].String();
    server.Restart();
    const std::filesystem::path file = folder / "players/0.json";
    // As a start kept her when the sample closed the exchange nine days after her first day.
    const auto keepAsBefore = [&](const std::optional<std::string>& ownEnd) {
        JsonValue kept = JsonValue::Parse(ReadFile(file));
        const JsonValue& day = kept["notes"]["deadline_day"];
        ASSERT_TRUE(day.IsString()) << kept["notes"].ToJson();
        JsonValue base = JsonValue::Parse(ReadFile(AnswersDirectory() / (menu + ".json")));
        base["end_at"] = "$today+9d";
        JsonValue hers = base;
        hers["end_at"] = ownEnd.value_or(DateTimeUtils::ToISOString(DateTimeOffset::Parse(day.String()).AddDays(9)));
        kept["read_as"][menu] = std::move(base);
        kept["documents"][menu] = std::move(hers);
        ReplaceFile(file, kept.ToJson());
        server.Restart();
        RefreshSession();
    };
    keepAsBefore(std::nullopt);
    EXPECT_EQ(server.Document(menu)["end_at"].String(), sampleEnd);
    server.Restart();
    keepAsBefore("2030-06-20T05:00:00+09:00");
    EXPECT_EQ(server.Document(menu)["end_at"].String(), "2030-06-20T05:00:00+09:00");
}

// Her units' figures are kept as the run that kept her counted them; a start counts them again as it counts them, in
// the world she plays and in one where her character is put away.
TEST_F(StandInState, AKeptPlayersUnitsReadAsThisRunCountsThemAfterARestart)
{
    constexpr int NewWorld = 3;
    const auto figures = [&] {
        const JsonValue member = server.Document("shared/units/sub_units").At(0);
        return std::tuple{server.Document("shared/units/center")["total_battle_point"].Long(),
                          member["character"]["total_battle_point"].Long(),
                          member["battle_parameter"]["max_hp"].Long()};
    };
    // Figures as an older count gave them.
    const auto countedOfOld = [&] {
        server.EditDocument("shared/units/center", [](JsonValue& center) { center["total_battle_point"] = 17184; });
        server.EditDocument("shared/units/sub_units", [](JsonValue& members) {
            members.At(0)["character"]["total_battle_point"] = 4000;
            members.At(0)["battle_parameter"]["max_hp"] = 900;
        });
    };
    RefreshSession();
    const auto veteran = figures();
    countedOfOld();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    const auto beginner = figures();
    countedOfOld();
    ASSERT_NE(figures(), beginner);

    server.Save();
    server.Restart();
    RefreshSession();
    EXPECT_EQ(figures(), beginner) << "the character she plays";
    Post("/api/player/signin", JsonValue::Object(), 1);
    EXPECT_EQ(figures(), veteran) << "her character of the first world, which was put away";
}

// What a player owns outlasts damage to one of the two writes of each file; only both lost begin her again.
TEST_F(StandInState, ADamagedOrDeletedFileIsReadFromItsCopyAndOnlyWithBothLostDoItsPlayersStartAgain)
{
    struct Case {
        const char* file;
        const char* content;
    };
    for (const auto& [file, content] :
         {Case{"players/0.json", "{\"documents\": {\"shared/coin\""}, Case{"players/0.json", "[1, 2]"},
          Case{"players/0.json", nullptr}, Case{"accounts.json", "{\"players\": 0}"}, Case{"accounts.json", "not json"},
          Case{"accounts.json", nullptr}}) {
        SCOPED_TRACE(file + std::string(content ? " holding " + std::string(content) : " deleted"));
        const std::filesystem::path path = folder / file;
        for (const bool isCopyLost : {false, true}) {
            // Both deleted are no damage: a server that was told of no players begins with the sample's.
            if (isCopyLost && !content)
                continue;
            SCOPED_TRACE(isCopyLost ? "and its copy" : "alone");
            RefreshSession();
            Rename("Hanako");
            server.Restart();
            for (const std::filesystem::path& each : {path, KeptCopyOf(path)}) {
                if (each != path && !isCopyLost)
                    continue;
                if (content)
                    ReplaceFile(each, content);
                else
                    std::filesystem::remove(each);
            }

            server.Restart();
            RefreshSession();
            const bool isLost = isCopyLost;
            EXPECT_EQ(Post("/api/player/signin", JsonValue::Object())["player"]["name"],
                      isLost ? "Producer" : "Hanako");
            size_t setAside = 0;
            for (const auto& kept : std::filesystem::recursive_directory_iterator(folder.Path()))
                setAside += kept.path().filename().string().starts_with(path.filename().string() + ".damaged-");
            EXPECT_EQ(setAside, isLost ? 2u : 0u) << "the file and its copy";
            if (!isLost)
                EXPECT_TRUE(ReadFile(path) == ReadFile(KeptCopyOf(path))) << "mended from its copy";
            server.Restart(true);
            std::filesystem::remove_all(folder.Path());
            std::filesystem::create_directories(folder.Path());
        }
    }
}

// A request writes only what it changed: one that changes nothing writes nothing, and one that changes her alone writes
// her file and its copy, not the index. Her file carries the game's time, so that a restart goes on from it.
TEST_F(StandInState, ARequestWritesTheFilesOfWhatItChangedAloneAndARestartGoesOnFromTheLatest)
{
    // Each file as it was last written: a write replaces the file by a rename.
    const auto written = [&] {
        std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>> files;
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder.Path())) {
            struct stat status{};
            if (file.is_regular_file() && stat(file.path().c_str(), &status) == 0)
                files[file.path().lexically_relative(folder.Path()).string()] = {status.st_ino, file.last_write_time()};
        }
        return files;
    };
    const auto changedSince = [&](const auto& before) {
        std::set<std::string> changed;
        for (const auto& [name, stamp] : written())
            if (!before.contains(name) || before.at(name) != stamp)
                changed.insert(name);
        return changed;
    };
    const DateTimeOffset later(2030, 6, 9, 18, 30, 0, TimeSpan(9, 0, 0));
    server.SetGameTime(later);
    RefreshSession();
    for (const char* first : {"/api/player/signin", "/api/home/index"})
        Post(first, JsonValue::Object());

    const auto before = written();
    for (const char* read :
         {"/api/home/index", "/api/mission/list", "/api/archive/index", "/api/deck/list", "/api/home/index"}) {
        Post(read, JsonValue::Object());
        EXPECT_THAT(changedSince(before), testing::IsEmpty()) << read;
    }
    const auto beforeChange = written();
    Post("/api/push_notification/setting/edit",
         JsonValue::Parse(R"({"push_notification_settings": [{"type": 1, "is_receive": false}]})"));
    EXPECT_THAT(changedSince(beforeChange), testing::ElementsAre("players/0.json", "players/0.json.copy"));

    // As if the index were last written days before her file.
    for (const std::filesystem::path& file : {folder / "accounts.json", KeptCopyOf(folder / "accounts.json")}) {
        JsonValue index = JsonValue::Parse(ReadFile(file));
        index["game_time"] = "2030-06-06T12:00:00+09:00";
        ReplaceFile(file, index.ToJson());
    }
    server.Restart();
    EXPECT_LT(std::abs((server.GameTime() - later).TotalSeconds()), 60);
}

// A player's file that cannot be written keeps what she does in its copy, and holds up nothing else that is kept.
TEST_F(StandInState, APlayersFileThatCannotBeWrittenKeepsHerInItsCopy)
{
    RefreshSession();
    Rename("Hanako");
    server.Restart();
    const std::filesystem::path file = folder / "players/0.json";
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    const ExpectedErrors unwritable("could not keep its players");

    server.Restart();
    RefreshSession();
    EXPECT_EQ(Post("/api/player/signin", JsonValue::Object())["player"]["name"], "Hanako");
    Rename("Sakura");
    server.SetGameTime({2030, 6, 6, 12, 0, 0, TimeSpan(9, 0, 0)});
    Rename("Mirai");
    server.Restart();
    RefreshSession();
    EXPECT_EQ(Post("/api/player/signin", JsonValue::Object())["player"]["name"], "Mirai");
    EXPECT_EQ(server.GameTime().Day(), 6) << "the index, kept beside it";
    std::filesystem::remove(file);
}

TEST_F(StandInState, EachGameDaysFirstSignInReceivesTheDaysLoginBonusesIntoThePresentBox)
{
    RefreshSession();
    // Those of the sign-in: the change of day also brings the Award Live ranking's rewards, the guild raid's final
    // places of the days and weeks that ended, and what the day before's missions and the campaigns that have ended
    // reached and she left unclaimed, which are not its own.
    const auto presents = [&] {
        return std::ranges::count_if(
            server.Document("shared/presents/no_deadline")["presents"].Items(), [](const JsonValue& present) {
                const std::string& message = present["message"].String();
                return !message.starts_with("Award Live") && !message.starts_with("Guild raid: ") &&
                       !message.starts_with("Daily mission \"") && !message.ends_with("not received before its end.");
            });
    };
    const auto before = presents();
    const JsonValue first = Post("/api/player/signin", JsonValue::Object());
    EXPECT_TRUE(first["monthly_login_bonuses"].At(0)["is_received"].Bool()) << "the sample's day, as it stands";
    EXPECT_EQ(presents(), before);

    server.SetGameTime({2030, 6, 6, 5, 0, 0, TimeSpan(9, 0, 0)});
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "a second sign-in that day" : "the day's first sign-in");
        const JsonValue signin = Post("/api/player/signin", JsonValue::Object());
        const JsonValue& monthly = signin["monthly_login_bonuses"].At(0);
        EXPECT_EQ(monthly["target_day"].Int(), 10);
        EXPECT_EQ(monthly["received_days"].ToJson(), "[1,2,3,5,6,8,9,10]");
        EXPECT_EQ(monthly["is_received"].Bool(), !again);
        const JsonValue& festival = signin["campaign_login_bonus"].At(0);
        EXPECT_EQ(festival["day"].Int(), 4);
        EXPECT_EQ(festival["is_received"].Bool(), !again);
        EXPECT_FALSE(signin["campaign_login_bonus"].At(1)["is_received"].Bool()) << "a one-day present, given already";
        EXPECT_EQ(signin["lottery_login_bonus"].At(0)["received_rewards"].Items().size(), 3u);
        // The month's tenth day, the festival's fourth day, the fortune and the VIP level's gift.
        EXPECT_EQ(presents(), before + 4);
    }
    const JsonValue newest = server.Document("shared/presents/no_deadline")["presents"];
    std::vector<std::string> messages;
    for (const JsonValue& present : newest.Items())
        messages.push_back(present["message"].String());
    EXPECT_THAT(messages, testing::IsSupersetOf({"Daily Attendance, day 10.", "Encore Festival, day 4."}));
    const JsonValue* gold = newest.FindItem("message", JsonValue("Daily Attendance, day 10."));
    ASSERT_TRUE(gold);
    EXPECT_EQ((*gold)["item_type"].Int(), 102);
    EXPECT_EQ((*gold)["item_quantity"].Int(), 3500);
    const JsonValue* vip = newest.FindItem("message", JsonValue("VIP 2 login bonus."));
    ASSERT_TRUE(vip) << "the gift that the VIP bonus shows";
    EXPECT_EQ((*vip)["item_type"].Int(), 102);
    EXPECT_EQ((*vip)["item_quantity"].Int(), 2000);

    server.SetGameTime({2030, 6, 27, 5, 0, 0, TimeSpan(9, 0, 0)});
    const JsonValue nextMonth = Post("/api/player/signin", JsonValue::Object());
    EXPECT_EQ(nextMonth["monthly_login_bonuses"].At(0)["received_days"].ToJson(), "[1]") << "a new month";
}

// The sample's documents stand for her sign-in of the sample day: her first sign-in on a later day is that day's, and
// the calendar's today is its date, as a newcomer's who signs up on it is.
TEST_F(StandInState, TheSamplePlayersFirstSignInOnALaterDayIsThatDaysAsANewcomersIs)
{
    constexpr int NewWorld = 3;
    RefreshSession();
    server.SetGameTime({2030, 6, 6, 12, 0, 0, TimeSpan(9, 0, 0)});
    const JsonValue sample = Post("/api/player/signin", JsonValue::Object())["monthly_login_bonuses"].At(0);
    EXPECT_EQ(sample["target_day"].Int(), 10);
    EXPECT_EQ(sample["received_days"].ToJson(), "[1,2,3,5,6,8,9,10]") << "her days before, and today";
    EXPECT_TRUE(sample["is_received"].Bool());
    EXPECT_TRUE(server.Document("shared/presents/no_deadline")["presents"].FindItem(
        "message", JsonValue("Daily Attendance, day 10.")));

    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    const JsonValue newcomer = Post("/api/player/signin", JsonValue::Object(), NewWorld)["monthly_login_bonuses"].At(0);
    EXPECT_EQ(newcomer["target_day"].Int(), 10);
    EXPECT_EQ(newcomer["received_days"].ToJson(), "[10]");
}

// The sample player's documents stand for her first sign-in of the sample day: each reward that its answer shows as
// received today waits in her present box once, as a later day's first sign-in sends it.
TEST_F(StandInState, TheFirstSignInsShownRewardsAreEachInThePresentBox)
{
    RefreshSession();
    const JsonValue signin = Post("/api/player/signin", JsonValue::Object());
    const JsonValue& monthly = signin["monthly_login_bonuses"].At(0);
    const auto campaign = [&](int id) {
        const JsonValue* found = signin["campaign_login_bonus"].FindItem("campaign_login_bonus_id", JsonValue(id));
        return found ? *found : JsonValue();
    };
    const JsonValue& fortune = signin["lottery_login_bonus"].At(0);
    const JsonValue& vip = signin["vip_login_bonus"];
    struct Shown {
        const char* bonus;
        bool isShown;
        std::string message;
        int type, id, quantity;
    };
    const Shown shown[] = {
        {"the month's ninth day", monthly["is_received"].Bool() && monthly["target_day"].Int() == 9,
         "Daily Attendance, day 9.", 105, 0, 50},
        {"seven days of the month", monthly["received_days"].Items().size() == 7, "Reward for 7 days of logging in.",
         111, 10, 1},
        {"the festival's third day", campaign(1)["is_received"].Bool() && campaign(1)["day"].Int() == 3,
         "Encore Festival, day 3.", 190, 3, 30},
        {"the thank-you present", campaign(2)["is_received"].Bool() && campaign(2)["day"].Int() == 1,
         "Thank-You Present.", 105, 0, 300},
        {"the fortune's draw, of the third rank",
         fortune["is_received"].Bool() &&
             fortune["received_rewards"].Items().back()["lottery_login_bonus_reward_group_id"].Int() == 3,
         "Daily Fortune.", 105, 0, 100},
        {"the VIP 2 gift", vip["is_received"].Bool() && vip["vip_level"].Int() == 2, "VIP 2 login bonus.", 102, 0,
         2000},
    };
    const JsonValue box = server.Document("shared/presents/no_deadline");
    for (const Shown& reward : shown) {
        SCOPED_TRACE(reward.bonus);
        EXPECT_TRUE(reward.isShown) << "the sign-in shows it received today";
        const auto& presents = box["presents"].Items();
        EXPECT_EQ(std::ranges::count_if(presents,
                                        [&](const JsonValue& present) {
                                            return present["message"].String() == reward.message &&
                                                   present["item_type"].Int() == reward.type &&
                                                   present["item_id"].Int() == reward.id &&
                                                   present["item_quantity"].Int() == reward.quantity;
                                        }),
                  1);
    }
}

// The festival's second day, which she received the day before the sample day, waits in her box as that day's row
// gives it (ten medals a day more): it held 30 medals under another name, where the calendar showed day 2 at 20.
TEST_F(StandInState, TheFestivalsSecondDayWaitsInThePresentBoxAsItsRowGivesIt)
{
    RefreshSession();
    const JsonValue signin = Post("/api/player/signin", JsonValue::Object());
    const JsonValue* festival = signin["campaign_login_bonus"].FindItem("campaign_login_bonus_id", JsonValue(1));
    ASSERT_TRUE(festival);
    ASSERT_EQ((*festival)["day"].Int(), 3) << "days 1 and 2 are behind her";
    const JsonValue box = server.Document("shared/presents/has_deadline");
    const JsonValue* secondDay = box["presents"].FindItem("message", JsonValue("Encore Festival, day 2."));
    ASSERT_TRUE(secondDay);
    EXPECT_EQ((*secondDay)["item_type"].Int(), 190);
    EXPECT_EQ((*secondDay)["item_id"].Int(), 3);
    EXPECT_EQ((*secondDay)["item_quantity"].Int(), 20) << "day 3's is 30, as the first sign-in's present is";
}

// A present takes an id that no present of hers has had, received ones included: the history tells its records by
// their ids, as a restart does.
TEST_F(StandInState, ANewPresentTakesAnIdThatNoReceivedPresentHad)
{
    RefreshSession();
    ASSERT_EQ(ReceiveAsPresent(102, 0, 100, 1)["status"].Int(), 200);
    ASSERT_EQ(Post("/api/vip/level_reward", JsonValue::Object())["status"].Int(), 200);
    const JsonValue box = server.Document("shared/presents/no_deadline");
    const JsonValue& newest = box["presents"].At(0);
    ASSERT_EQ(newest["message"].String(), "Reward for reaching VIP 2");
    const JsonValue history = server.Document("api/present/history");
    for (const JsonValue& received : history["presents"].Items())
        EXPECT_GT(newest["id"].Long(), received["id"].Long()) << received["message"].String();
}

// The sample player has a character in the first world alone; in another, her tutorial makes a new account.
// The news that the start-up opens by itself are held back for the rest of the game day on which she asked not to see
// them again, and come back with the next one.
TEST_F(StandInState, NewsPutOffForTheDayComeBackWithTheNextGameDay)
{
    RefreshSession();
    server.SetGameTime({2030, 6, 5, 23, 0, 0, TimeSpan(9, 0, 0)});
    const auto news = [&](std::string_view confirmedAt) {
        JsonValue body = JsonValue::Object();
        if (!confirmedAt.empty())
            body["announcement_confirmed_at"] = std::string(confirmedAt);
        return Post("/api/player/initialize", body)["announcements"]["tag_all"]["announcements"].Items().size();
    };
    const size_t all = news("");
    ASSERT_GT(all, 0u);
    const std::pair<std::string_view, size_t> cases[] = {
        {"2030-06-05T12:17:00+09:00", 0},   // earlier on the same game day
        {"2030-06-05T04:59:00+09:00", all}, // before that day's change at five
        {"2030-06-04T23:00:00+09:00", all}, // the day before
        {"not a time", all},
    };
    for (const auto& [confirmedAt, shown] : cases)
        EXPECT_EQ(news(confirmedAt), shown) << confirmedAt;
    server.SetGameTime({2030, 6, 6, 5, 0, 0, TimeSpan(9, 0, 0)});
    EXPECT_EQ(news("2030-06-05T12:17:00+09:00"), all) << "the next game day";
}

TEST_F(StandInState, ASignUpInANewWorldIsABeginnerWithWhatHerTutorialChoseAndARestartKeepsHer)
{
    constexpr int NewWorld = 3;
    constexpr int Rin = 105;
    RefreshSession();
    // The sample day, while the festival's login campaign runs.
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    EXPECT_EQ(Post("/api/player/signin", JsonValue::Object(), NewWorld)["error_code"],
              "Orvel.Player.PlayerNotExistsError");
    // She played the whole tutorial, which had her take on a stage's rival.
    LogTutorialPassingPoints(NewWorld, {TutorialLogPassingPointType::ProduceBossChallenge});
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", Rin}}, NewWorld);

    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at once");
        const JsonValue signin = Post("/api/player/signin", JsonValue::Object(), NewWorld);
        const JsonValue& player = signin["player"];
        EXPECT_EQ(player["name"], "Hanako");
        EXPECT_EQ(player["rank"].Int(), restarted ? 2 : 1) << "the EXP of her lives since is her rank";
        EXPECT_EQ(player["money"].Long(), 10300 - 150) << "what her tutorial earned, less its strengthen";
        EXPECT_EQ(player["vip_point"].Int(), 0);
        EXPECT_EQ(signin["vip_login_bonus"]["vip_level"].Int(), 0);
        EXPECT_EQ(signin["vip_login_bonus"]["is_received"].Bool(), !restarted) << "told once, on her first day";
        const JsonValue& monthly = signin["monthly_login_bonuses"].At(0);
        EXPECT_EQ(monthly["received_days"].ToJson(), fmt::format("[{}]", monthly["target_day"].Int()))
            << "her first day, today";
        EXPECT_EQ(monthly["is_received"].Bool(), !restarted);
        EXPECT_EQ(signin["campaign_login_bonus"].At(0)["day"].Int(), 1);
        EXPECT_EQ(signin["campaign_login_bonus"].At(0)["is_received"].Bool(), !restarted);
        EXPECT_EQ(player["profile_avatar"]["avatar_id"].Int(), 1051);
        // Her place in the arena, which the Live list's Versus card and her profile show too.
        const int place = server.Document("shared/pvp/player")["ranking"].Int();
        EXPECT_EQ(Post("/api/battle_list/", JsonValue::Object(), NewWorld)["pvp"]["ranking"].Int(), place);
        EXPECT_EQ(
            Post("/api/player/profile/get", JsonValue::Object(), NewWorld)["profile_display_item"]["pvp_ranking"].Int(),
            place);

        EXPECT_EQ(server.Document("shared/units/center")["unit_id"].Int(), Rin);
        EXPECT_EQ(server.Document("shared/home_photo")["unit_avatar_id"].Int(), 1051) << "she is on the home";
        EXPECT_EQ(server.Document("shared/units/sub_units").Items().size(), 2u) << "the members of her tutorial";
        // Her parties go by their numbers, as their tabs do: the first is not named after a group that her centre,
        // Rin of Nocturne, does not sing in.
        std::vector<std::string> parties;
        const JsonValue decks = server.Document("shared/units/decks");
        for (const JsonValue& deck : decks.Items())
            parties.push_back(deck["name"].String());
        EXPECT_THAT(parties, testing::ElementsAre("Party 1", "Party 2", "Party 3"));
        EXPECT_EQ(server.Document("shared/guild/role")["guild_id"].Int(), 0) << "no guild yet";
        EXPECT_TRUE(server.Document("shared/friends").Items().empty()) << "no friends yet";
        EXPECT_TRUE(server.Document("shared/cards/memorias").Items().empty()) << "no memoria yet";
        // Two welcome gifts, her first memoria among them, and what the bonuses she was shown give: the month's day,
        // her week's and the festival's first, VIP 0.
        const JsonValue box = server.Document("shared/presents/no_deadline");
        std::vector<std::string> presents;
        for (const JsonValue& present : box["presents"].Items())
            presents.push_back(present["message"].String());
        EXPECT_THAT(presents, testing::UnorderedElementsAre(
                                  "Welcome to Prism Encore! A gift to start with.",
                                  "Welcome to Prism Encore! Your first memoria.",
                                  fmt::format("Daily Attendance, day {}.", monthly["target_day"].Int()),
                                  "Welcome Week, day 1.", "Encore Festival, day 1.", "VIP 0 login bonus."));
        EXPECT_TRUE(server.Document("api/present/history")["presents"].Items().empty()) << "nothing received yet";
        EXPECT_TRUE(server.Document("shared/player_medals").Items().empty()) << "no medals yet";
        // Nothing bought in the shop yet, and an article whose price rises with each sold is at its first price.
        for (const int menu : {1, 3}) {
            const JsonValue lineup = server.Document(fmt::format("shared/shop/lineup_{}", menu));
            for (const JsonValue& article : lineup["articles"].Items())
                for (const char* sold : {"daily_purchased_quantity", "weekly_purchased_quantity",
                                         "monthly_purchased_quantity", "total_purchased_quantity"})
                    if (const JsonValue* count = article.Find(sold))
                        EXPECT_EQ(count->Int(), 0) << article["name"].String() << " " << sold;
        }
        // Her missions start at their first stages, and count only what she has.
        std::vector<std::string> claimable;
        const JsonValue rewards = server.Document("shared/missions/rewards");
        for (const JsonValue& claim : rewards["claimable"].Items())
            claimable.push_back(fmt::format("{}:{}", claim["mission_category"].Int(), claim["mission_id"].Int()));
        EXPECT_THAT(claimable, testing::UnorderedElementsAre("2:1", "2:2", "5:11"))
            << "nothing to claim but the day's log-in, the stage's rival that her tutorial had her beat today and the "
               "growth campaign's join of her Hinata";
        const JsonValue missions = Post("/api/mission/list", JsonValue::Object(), NewWorld);
        std::vector<std::string> main;
        for (const JsonValue& mission : missions["main"]["entities"].Items())
            main.push_back(fmt::format("{}:{}", mission["mission_id"].Int(), mission["achieved_count"].Int()));
        EXPECT_THAT(main,
                    testing::ElementsAre(fmt::format("11:{}", player["rank"].Int()), "21:3", "31:0", "61:0", "51:0"))
            << "her centre and the two members of her tutorial are three";
        for (const char* list : {"daily", "limited"}) {
            EXPECT_EQ(missions[list]["point_info"]["current_point"].Int(), 0) << list;
            for (const JsonValue& mission : missions[list]["entities"].Items()) {
                // Her log-in and her tutorial's rival, each once.
                const bool isToday = std::string_view(list) == "daily" &&
                                     (mission["mission_id"].Int() == 1 || mission["mission_id"].Int() == 2);
                EXPECT_EQ(mission["achieved_count"].Int(), isToday ? 1 : 0)
                    << list << " " << mission["mission_id"].Int();
            }
        }
        for (const JsonValue& group : missions["limited"]["mission_groups"].Items()) {
            EXPECT_EQ(group["achieved_mission_count"].Int(), 0);
            EXPECT_EQ(group["entity"]["achieved_count"].Int(), 0) << group["entity"]["mission_id"].Int();
        }
        // One producer has asked to be her friend, to be answered; she has asked nobody and blocks nobody.
        for (const auto& [kind, count] : {std::pair{"request", 0u}, {"requested", 1u}, {"block", 0u}}) {
            const JsonValue page =
                Post(fmt::format("/api/friend/{}_list", kind), JsonValue::Object{{"offset", 0}}, NewWorld);
            EXPECT_EQ(page[fmt::format("{}_list", kind)].Items().size(), count) << kind;
        }
        EXPECT_EQ(server.Document("shared/lottery/chest")["current_point"].Int(), 0) << "no draw yet";
        // Her produce plays the first stage, whose rival her tutorial beat, and no lesson stage yet.
        EXPECT_EQ(server.Document("/api/produce/stage/start")["start_result"]["started_stage_id"].Int(), 1);
        const JsonValue produce = server.Document("shared/produce/status");
        EXPECT_EQ(produce["stage"]["cleared_max_stage_id"].Int(), 1);
        EXPECT_EQ(produce["lesson_stage"]["cleared_max_lesson_stage_id"].Int(), 0);
        const JsonValue campaign = Post("/api/mission/campaign/list", JsonValue::Object(), NewWorld);
        EXPECT_EQ(campaign["campaign"]["point_info"]["current_point"].Int(), 0) << "the seven days, not begun";
        const JsonValue equipments = server.Document("shared/cards/equipments");
        ASSERT_EQ(equipments.Items().size(), 3u);
        EXPECT_EQ((*equipments.FindItem("unit_id", JsonValue(Rin)))["equipment_id"].Int(), 2)
            << "the practice piece of her type";
        // Her account keeps her first character, in the first world, beside the new one.
        const JsonValue worlds = server.Document("/api/player/unsigned/world_list");
        ASSERT_EQ(worlds["player_world_list"].Items().size(), 2u);
        EXPECT_EQ(worlds["player_world_list"].At(0)["world_id"].Int(), 1);
        EXPECT_EQ(worlds["player_world_list"].At(1)["world_id"].Int(), NewWorld);
        EXPECT_EQ(worlds["player_world_list"].At(1)["player_rank"], player["rank"]);
        const JsonValue& listed = *worlds["all_world_list"].FindItem("world_id", JsonValue(NewWorld));
        EXPECT_EQ(listed["player_name"], "Hanako") << "the list of all worlds tells her character there too";
        EXPECT_EQ(listed["player_rank"], player["rank"]);
        // Some lives in the town, worth the 100 EXP of the second rank with her tutorial's 60.
        server.EditDocument("shared/player", [](JsonValue& her) { her["exp"] = 160; });
        server.Restart();
        RefreshSession();
    }

    // Back in the first world she is her first character again, all she had there kept; and then Hanako again.
    const JsonValue veteran = Post("/api/player/signin", JsonValue::Object(), 1)["player"];
    EXPECT_EQ(veteran["name"], "Producer");
    EXPECT_EQ(veteran["rank"].Int(), 12);
    EXPECT_EQ(server.Document("shared/units/sub_units").Items().size(), 13u) << "her members of the first world";
    server.Restart();
    RefreshSession();
    const JsonValue again = Post("/api/player/signin", JsonValue::Object(), NewWorld)["player"];
    EXPECT_EQ(again["name"], "Hanako");
    EXPECT_EQ(again["rank"].Int(), 2);
    EXPECT_EQ(server.Document("shared/units/center")["unit_id"].Int(), Rin);
}

// Each campaign's rewards wait in the box under its own name, as its calendar shows it: the festival by its day, a
// present of one day by its name alone. Three presents that a newcomer's first day brings read apart.
TEST_F(StandInState, EachCampaignsPresentIsToldByItsName)
{
    constexpr int NewWorld = 3;
    RefreshSession();
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    Post("/api/player/signin", JsonValue::Object(), NewWorld);
    Post("/api/login_bonus/campaign/reward", JsonValue::Object(), NewWorld);

    const JsonValue box = server.Document("shared/presents/no_deadline");
    std::vector<std::string> presents;
    for (const JsonValue& present : box["presents"].Items())
        presents.push_back(fmt::format("{}: {}/{} ×{}", present["message"].String(), present["item_type"].Int(),
                                       present["item_id"].Int(), present["item_quantity"].Int()));
    EXPECT_THAT(presents, testing::IsSupersetOf({"Encore Festival, day 1.: 190/3 ×10", "Thank-You Present.: 105/0 ×300",
                                                 "Cover Shoot Celebration.: 240/13 ×1"}));
}

// What a new account meets on her first day follows from what she has: the produce plays the stage that her tutorial
// cleared, the growth campaign counts the members she holds, the guild war leaves out a player of no guild, and a rank
// that opens another place in her units gives each unit that place.
// What she sets the home to show is her character's in that world: a photo chosen in one world stays there, and the
// other world's home shows what she chose there, across a restart too.
TEST_F(StandInState, TheHomesPhotoIsChosenForEachWorld)
{
    constexpr int NewWorld = 3;
    const auto photo = [&](int world) {
        return Post("/api/player/initialize", JsonValue::Object(), world)["player_setting_photo"];
    };
    RefreshSession();
    const JsonValue sample = photo(1);
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    Post("/api/player/signin", JsonValue::Object(), NewWorld);
    const JsonValue chosen = JsonValue::Parse(
        R"({"switch_bgm_id": 0, "is_main_unit": false, "unit_avatar_id": 1051, "galleries": [{"id": 3, "item_type": 240}]})");
    Post("/api/player/photo/change", chosen, NewWorld);

    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at once");
        Post("/api/player/signin", JsonValue::Object(), 1);
        EXPECT_EQ(photo(1)["unit_avatar_id"], sample["unit_avatar_id"]);
        EXPECT_EQ(photo(1)["galleries"], sample["galleries"]);
        Post("/api/player/signin", JsonValue::Object(), NewWorld);
        EXPECT_EQ(photo(NewWorld)["unit_avatar_id"].Int(), 1051);
        EXPECT_EQ(photo(NewWorld)["galleries"], chosen["galleries"]);
        server.Restart();
        RefreshSession();
    }
}

TEST_F(StandInState, ANewAccountsFirstDayFollowsWhatSheHas)
{
    constexpr int NewWorld = 3;
    RefreshSession();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);

    const JsonValue produce =
        Post("/api/produce/stage/start", JsonValue::Object{{"is_stage_changed", false}}, NewWorld);
    EXPECT_EQ(produce["start_result"]["started_stage_id"].Int(), 1);
    const JsonValue status = server.Document("shared/produce/status");
    EXPECT_EQ(status["stage"]["cleared_max_stage_id"].Int(), 1);
    EXPECT_EQ(status["lesson_stage"]["cleared_max_lesson_stage_id"].Int(), 0);

    // Hinata's campaign: she has Hinata, at level 1, and not her second look.
    const JsonValue campaign =
        Post("/api/mission/unit_campaign/detail", JsonValue::Object{{"schedule_id", 1}}, NewWorld)["campaign"];
    std::vector<std::string> counts;
    for (const JsonValue& group : campaign["avatar_groups"].Items())
        for (const JsonValue& mission : group["entities"].Items())
            counts.push_back(fmt::format("{}:{}{}{}", mission["mission_id"].Int(), mission["achieved_count"].Int(),
                                         group["is_locked"].Bool() ? " locked" : "",
                                         mission.Find("is_received") ? " received" : ""));
    EXPECT_THAT(counts, testing::ElementsAre("11:1", "21:1", "12:0 locked", "22:0 locked"));
    const JsonValue claimed =
        Post("/api/mission/receive",
             JsonValue::Object{{"mission_category", 5}, {"mission_ids", JsonValue::Array{11, 21}}}, NewWorld);
    ASSERT_EQ(claimed["updated_items"].Items().size(), 1u) << "the join alone is reached";
    EXPECT_EQ(Coins(), 100);

    // The arena knows her units, not the sample's: every mode plays her one unit, and its power is hers.
    const JsonValue visit = Post("/api/pvp/", JsonValue::Object(), NewWorld);
    const JsonValue arena = visit["pvp_player"];
    int64_t power = server.Document("shared/units/center")["total_battle_point"].Long();
    const JsonValue members = server.Document("shared/units/sub_units");
    const JsonValue first = *server.Document("shared/units/decks").FindItem("deck_number", JsonValue(1));
    for (const JsonValue& place : first["player_deck_units"].Items())
        for (const JsonValue& member : members.Items())
            if (member["character"]["unit_id"] == place["unit_id"])
                power += member["character"]["total_battle_point"].Long();
    EXPECT_EQ(arena["attack_deck_total_battle_point"].Long(), power);
    EXPECT_EQ(arena["deck_name"], "Party 1");
    // She has not entered the ranking, and meets rivals around her strength, one of whom her unit beats; her first
    // battle enters her, and a win over one ranked above its foot takes that rival's place.
    EXPECT_EQ(arena["ranking_type"].Int(), 3);
    EXPECT_EQ(arena["ranking"].Int(), 0);
    const JsonValue rivals = visit["opponent_players"];
    JsonValue beaten;
    for (const JsonValue& rival : rivals.Items()) {
        EXPECT_LT(std::abs(rival["deck_total_battle_point"].Long() - power), 10000) << rival["name"].String();
        if (rival["deck_total_battle_point"].Long() <= power)
            beaten = rival;
    }
    ASSERT_FALSE(beaten.IsNull()) << "her power " << power;
    const JsonValue fought = Post("/api/pvp/battle",
                                  JsonValue::Object{{"target_player_id", beaten["player_id"]},
                                                    {"target_ranking", beaten["ranking"]},
                                                    {"target_world_id", beaten["world_id"]}},
                                  NewWorld);
    EXPECT_EQ(fought["ranking_change"]["after_attacker_ranking"].Int(), beaten["ranking"].Int());
    EXPECT_EQ(fought["ranking_change"]["before_attacker_ranking_type"].Int(), 3);

    // Her profile tells the stage her tutorial cleared, no lesson, no raid, and the place she has in the arena.
    const JsonValue achieved = Post("/api/player/profile/get", JsonValue::Object(), NewWorld)["profile_display_item"];
    EXPECT_EQ(achieved["cleared_max_stage_id"].Int(), 1);
    EXPECT_EQ(achieved["cleared_max_lesson_stage_id"].Int(), 0);
    EXPECT_EQ(achieved["guild_raid_best_score"].Int(), 0);
    EXPECT_EQ(achieved["pvp_ranking"], fought["ranking_change"]["after_attacker_ranking"]);

    const JsonValue war = Post("/api/battle_list/", JsonValue::Object(), NewWorld)["gvg"];
    EXPECT_EQ(war["current_battle_group_id"].Int(), 0);
    EXPECT_FALSE(war["is_gvg_participant"].Bool());
    EXPECT_TRUE(war["previous_season_ranking"].IsNull());
    EXPECT_EQ(war["previous_season_total_tour_point"].Int(), 0);

    // The events know nothing of her yet: no quest cleared, the first promotion, no battle in their histories, no
    // place in the ranking. Her first win gives her one, which the ranking's pages tell as the event's page does.
    const JsonValue events = Post("/api/game_event/index", JsonValue::Object(), NewWorld);
    EXPECT_EQ(events["regular_raid_level"].Int(), 1);
    for (const char* list : {"/api/game_event/quest/list", "shared/events/ranking_quests"}) {
        const JsonValue quests = server.Document(list)["quests"];
        for (const JsonValue& quest : quests.Items())
            EXPECT_FALSE(quest["is_clear"].Bool()) << list << " " << quest["quest_id"].Int();
    }
    EXPECT_TRUE(server.Document("/api/game_event/tower/index")["cleared_stage_ids"].Items().empty());
    EXPECT_TRUE(server.Document("/api/game_event/encore_event/index")["cleared_quest_ids"].Items().empty());
    for (const char* list : {"/api/game_event/history/list", "/api/game_event/area_event/history/list"})
        EXPECT_TRUE(Post(list, JsonValue::Object(), NewWorld)["histories"].Items().empty()) << list;
    const auto ownPlace = [&] {
        return Post("/api/game_event/ranking_event/overall_ranking", JsonValue::Object(), NewWorld)["my_ranking"];
    };
    EXPECT_FALSE(ownPlace()["is_ranked_in"].Bool());
    server.EditDocument("/api/game_event/index",
                        [](JsonValue& index) { index["raid_deck_total_battle_point"] = 20000; });
    const JsonValue won =
        Post("/api/game_event/quest/quick_start",
             JsonValue::Object{{"raid_id", 3}, {"raid_type", 3}, {"raid_mode", 1}, {"quest_id", 6}}, NewWorld);
    ASSERT_GT(won["battle_result"]["gained_ranking_point"].Int(), 0);
    const JsonValue place = ownPlace();
    EXPECT_TRUE(place["is_ranked_in"].Bool());
    EXPECT_GT(place["rank"].Int(), 1000) << "she enters at the foot";
    EXPECT_EQ(place["score"], won["my_overall_ranking"]["score"]);
    EXPECT_EQ(place, Post("/api/game_event/ranking_event/index", JsonValue::Object(), NewWorld)["my_overall_ranking"]);

    // Rank 5, from the EXP of her lives, opens a fourth place.
    server.EditDocument("shared/player", [](JsonValue& her) { her["exp"] = 1100; });
    EXPECT_EQ(Post("/api/player/signin", JsonValue::Object(), NewWorld)["player"]["rank"].Int(), 5);
    const JsonValue decks = Post("/api/deck/list", JsonValue::Object(), NewWorld);
    for (const JsonValue& deck : decks["player_decks"].Items()) {
        ASSERT_EQ(deck["player_deck_units"].Items().size(), 4u) << deck["deck_number"].Int();
        EXPECT_EQ(deck["player_deck_units"].At(3)["position"].Int(), 4);
        EXPECT_EQ(deck["player_deck_units"].At(3)["unit_id"].Int(), 0);
    }
}

// The guild war's roster and the encore's are every unit that she has, her centre first, with the looks and powers
// that her state gives them: a new account's are her tutorial's, not the sample player's, and the run keeps the
// health that its battles left each one.
TEST_F(StandInState, TheWarsAndTheEncoresRostersAreEveryUnitThatSheHas)
{
    // "unit_id look power", her centre marked; her units as the decks that field every unit take them by default:
    // her centre without memorias, her members without the cards that they wear in her numbered decks.
    const auto hers = [&](int worldId) {
        const JsonValue defaults = Post("/api/deck/all_unit_deck/default_units", JsonValue::Object(), worldId);
        const JsonValue& centre = defaults["default_main_unit"]["character"];
        std::vector<std::string> units{fmt::format("{}* {} {}", centre["unit_id"].Int(), centre["avatar_id"].Int(),
                                                   centre["total_battle_point"].Long())};
        for (const JsonValue& member : defaults["default_sub_units"].Items())
            units.push_back(fmt::format("{} {} {}", member["character"]["unit_id"].Int(),
                                        member["character"]["avatar_id"].Int(),
                                        member["character"]["total_battle_point"].Long()));
        return units;
    };
    const auto warRoster = [&](int worldId) {
        Post("/api/gvg/get_server", JsonValue::Object{{"battle_group_id", 1}}, worldId);
        std::vector<std::string> units;
        // Hers among the war's players, told by her world.
        JsonValue roster;
        const JsonValue saved = servers.war.Saved();
        for (const auto& [id, player] : saved["players"].Members())
            if (player["world_id"].Int() == worldId)
                roster = player["roster"];
        for (const JsonValue& unit : roster.Items()) {
            units.push_back(fmt::format("{}{} {} {}", unit.At(1).Int(), unit.At(3).Long() != 0 ? "*" : "",
                                        unit.At(2).Int(), unit.At(4).Long()));
            EXPECT_EQ(unit.At(5).Int(), 30) << "the day's entries, as the master data's settings allow";
        }
        return units;
    };
    const auto encoreRoster = [&](int worldId) {
        return Post("/api/game_event/encore_event/unit_list", JsonValue::Object{{"encore_event_id", 6}}, worldId);
    };
    const auto shown = [](const JsonValue& list) {
        std::vector<std::string> units;
        for (const JsonValue& unit : list["units"].Items())
            units.push_back(fmt::format("{}{} {} {}", unit["unit_id"].Int(), unit["is_main_unit"].Bool() ? "*" : "",
                                        unit["avatar_id"].Int(), unit["total_battle_point"].Long()));
        return units;
    };

    // The sample player: her fourteen, Aoi's member look among them, and the run as its battles left it.
    RefreshSession();
    const std::vector<std::string> sample = hers(1);
    ASSERT_EQ(sample.size(), 14u);
    // Each deck fields her centre with its own memorias: the war's wears two, the encore's none. Its members wear the
    // cards that it gives them: the war's gives member Aoi (201, second) one, the encore's none.
    const auto power = [](const std::string& line) { return std::stoll(line.substr(line.rfind(' ') + 1)); };
    const std::vector<std::string> war = warRoster(1);
    ASSERT_EQ(war.size(), sample.size());
    EXPECT_EQ(std::vector(war.begin() + 2, war.end()), std::vector(sample.begin() + 2, sample.end()));
    EXPECT_TRUE(war[1].starts_with(sample[1].substr(0, sample[1].rfind(' ') + 1))) << war[1];
    EXPECT_GT(power(war[1]), power(sample[1])) << "member Aoi with the war deck's card";
    EXPECT_TRUE(war[0].starts_with(sample[0].substr(0, sample[0].rfind(' ') + 1))) << war[0];
    EXPECT_GT(power(war[0]), power(sample[0])) << "her centre with the war deck's two memorias";
    const JsonValue run = encoreRoster(1);
    EXPECT_EQ(shown(run), sample);
    const JsonValue* koharu = run["units"].FindItem("unit_id", JsonValue(211));
    ASSERT_TRUE(koharu);
    EXPECT_EQ((*koharu)["hp"].Int(), 900) << "what the sample run left her";
    const JsonValue* sakura = run["units"].FindItem("unit_id", JsonValue(203));
    ASSERT_TRUE(sakura);
    EXPECT_EQ((*sakura)["uuid"].Int(), 3) << "a deck kept on the device finds her again";
    const JsonValue members = Post("/api/deck/all_unit_deck/default_units", JsonValue::Object())["default_sub_units"];
    for (const JsonValue& member : members.Items())
        if (member["character"]["unit_id"].Int() == 203)
            EXPECT_EQ((*sakura)["max_hp"], member["battle_parameter"]["max_hp"]) << "her full health is her own";
    EXPECT_EQ((*sakura)["hp"], (*sakura)["max_hp"]);
    EXPECT_TRUE(run["memorias"].Items().empty()) << "her centre fights with her encore deck's, none in the sample";
    EXPECT_EQ(run["sub_unit_memorias"].Items().size(), 8u) << "those that she has opened, not the one held in pieces";

    // A new account: her centre Rin and her tutorial's two members, and no Aoi.
    constexpr int NewWorld = 3;
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    const std::vector<std::string> beginner = hers(NewWorld);
    ASSERT_EQ(beginner.size(), 3u);
    EXPECT_TRUE(beginner[0].starts_with("105* 1051 ")) << beginner[0];
    EXPECT_EQ(warRoster(NewWorld), beginner);
    EXPECT_EQ(shown(encoreRoster(NewWorld)), beginner);
    EXPECT_TRUE(encoreRoster(NewWorld)["memorias"].Items().empty()) << "she holds none";
}

// What a new account is follows from her one state: her centre skills are those of her rank, her icon is the centre
// look that her tutorial showed, and the gifts of her sign-up bear the moment she signed up, however late the box is
// first opened.
TEST_F(StandInState, ANewAccountsSkillsIconAndGiftsFollowHerSignUp)
{
    constexpr int NewWorld = 3;
    constexpr int Mio = 109;
    const DateTimeOffset signedUp = StandIn::ApiServer::SampleGameTime();
    server.SetGameTime(signedUp);
    RefreshSession();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", Mio}}, NewWorld);
    const JsonValue player = Post("/api/player/signin", JsonValue::Object(), NewWorld)["player"];

    // Mio's look as a centre, which she holds from now; the members' own icons are those of the first eight.
    EXPECT_EQ(player["profile_icon_id"].Int(), 109);
    const JsonValue initialize = Post("/api/player/initialize", JsonValue::Object(), NewWorld);
    EXPECT_TRUE(initialize["profile_icons"].FindItem("profile_icon_id", JsonValue(109)));
    // Of the emblems, only the one for joining the agency: the others are earned by a member's trust or an event; no
    // frame is bought yet; and what she holds for her profile she holds from her sign-up, not from before it.
    std::vector<int> emblems;
    for (const JsonValue& emblem : initialize["emblems"].Items())
        emblems.push_back(emblem["emblem_id"].Int());
    EXPECT_THAT(emblems, testing::ElementsAre(1)) << "Rookie Producer";
    EXPECT_TRUE(initialize["activated_profile_frames"].Items().empty());
    for (const char* kind : {"emblems", "profile_icons", "profile_icon_frames", "open_profile_frames"})
        for (const JsonValue& held : initialize[kind].Items()) {
            const auto since = DateTimeOffset::TryParse(held["inserted_at"].String());
            ASSERT_TRUE(since) << kind;
            EXPECT_GE((*since - signedUp).TotalMinutes(), -1.0) << kind << " " << held.ToJson();
        }

    const auto openSkills = [&] {
        std::vector<int> open;
        const JsonValue skills = server.Document("shared/units/skills");
        for (const JsonValue& skill : skills.Items())
            if (skill["is_open"].Bool())
                open.push_back(skill["opened_player_rank"].Int());
        return open;
    };
    EXPECT_THAT(openSkills(), testing::ElementsAre(1)) << "rank 1";
    server.EditDocument("shared/player", [](JsonValue& her) { her["exp"] = 1100; });
    Post("/api/player/signin", JsonValue::Object(), NewWorld);
    EXPECT_THAT(openSkills(), testing::ElementsAre(1, 4)) << "rank 5";

    server.SetGameTime(signedUp.AddMinutes(17));
    const JsonValue box = Post("/api/present/list", JsonValue::Object{{"type", 0}, {"offset", 0}}, NewWorld);
    ASSERT_FALSE(box["presents"].Items().empty());
    for (const JsonValue& present : box["presents"].Items()) {
        const auto given = DateTimeOffset::TryParse(present["inserted_at"].String());
        ASSERT_TRUE(given) << present["message"].String();
        EXPECT_LT(std::abs((*given - signedUp).TotalMinutes()), 1.0) << present["message"].String();
    }
}

// An arcanum resonates when she holds what it asks for, or spends items for what she lacks: a new account holds
// neither, so none of hers is resonated and no total power of hers counts its percentage. The sample player keeps hers.
TEST_F(StandInState, ANewAccountHasResonatedNoArcanum)
{
    constexpr int NewWorld = 3;
    RefreshSession();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    const JsonValue initialize = Post("/api/player/initialize", JsonValue::Object(), NewWorld);
    EXPECT_EQ(initialize["open_arcanum_ids"].ToJson(), "[]");
    EXPECT_EQ(initialize["used_item_open_arcanum_condition_ids"].ToJson(), "[]");
    EXPECT_EQ(Post("/api/player/initialize", JsonValue::Object())["open_arcanum_ids"].ToJson(), "[1]");
}

// Each party has its four memoria slots from the start, empty, as it has its four skill places: the party screens put
// a memoria into a slot of the party's list, so that a party without them never took her first memoria.
TEST_F(StandInState, ANewAccountsPartiesHoldTheirFourEmptyMemoriaSlots)
{
    constexpr int NewWorld = 3;
    RefreshSession();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    const JsonValue decks = Post("/api/player/initialize", JsonValue::Object(), NewWorld)["player_decks"];
    ASSERT_EQ(decks.Items().size(), 3u);
    for (const JsonValue& deck : decks.Items()) {
        std::vector<std::string> slots;
        for (const JsonValue& slot : deck["player_deck_memorias"].Items())
            slots.push_back(
                fmt::format("{}:{}:{}", slot["deck_number"].Int(), slot["slot_type"].Int(), slot["memoria_id"].Int()));
        const int number = deck["deck_number"].Int();
        EXPECT_THAT(slots, testing::ElementsAre(fmt::format("{}:1:0", number), fmt::format("{}:2:0", number),
                                                fmt::format("{}:3:0", number), fmt::format("{}:4:0", number)));
    }
}

// A save from an older build loads into the state that a new one has, keeping what she owns: a new account saved when
// her parties had no memoria slots takes up the four empty slots of each party, with her members where they stood,
// whether the save kept the sample's copy that she was answered from or was made before saves kept it.
TEST_F(StandInState, AnOlderSavesPartiesTakeUpTheirEmptyMemoriaSlots)
{
    for (const bool isBaseKept : {true, false}) {
        SCOPED_TRACE(isBaseKept ? "with the sample's copy" : "without it");
        server.Restart(true);
        constexpr int NewWorld = 3;
        RefreshSession();
        Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
        const auto parties = [&] {
            std::vector<std::string> told;
            const JsonValue decks = Post("/api/player/initialize", JsonValue::Object(), NewWorld)["player_decks"];
            for (const JsonValue& deck : decks.Items()) {
                std::string line = fmt::format("{}:", deck["deck_number"].Int());
                for (const JsonValue& unit : deck["player_deck_units"].Items())
                    line += fmt::format(" {}", unit["unit_id"].Int());
                line += " |";
                for (const JsonValue& slot : deck["player_deck_memorias"].Items())
                    line += fmt::format(" {}:{}", slot["slot_type"].Int(), slot["memoria_id"].Int());
                told.push_back(line);
            }
            return told;
        };
        const std::vector<std::string> now = parties();
        ASSERT_EQ(now.size(), 3u);
        server.Restart();
        int found = 0;
        for (const auto& file : std::filesystem::directory_iterator(folder / "players")) {
            JsonValue kept = JsonValue::Parse(ReadFile(file.path()));
            for (const char* part : {"documents", "read_as"}) {
                if (!kept[part].Find("shared/units/decks"))
                    continue;
                for (JsonValue& deck : kept[part]["shared/units/decks"].Items())
                    deck["player_deck_memorias"] = JsonValue::Array{};
                ++found;
            }
            if (!isBaseKept)
                kept.Remove("read_as");
            ReplaceFile(file.path(), kept.ToJson());
        }
        ASSERT_GT(found, 0) << "her parties are kept";
        server.Restart();
        RefreshSession();
        EXPECT_EQ(parties(), now);
    }
}

// Her guild mates attack the raid's boss through every day after her first, in a save whose paces an older build
// noted without them too: they came to nothing there, and her guild's gauge held her own attacks alone.
TEST_F(StandInState, AnOlderSavesRaidPacesTakeUpHerGuildMates)
{
    const TimeSpan zone = StandIn::ApiServer::SampleGameTime().Offset();
    const auto at = [&](int day, int hour) { server.SetGameTime({2030, 6, day, hour, 0, 0, zone}); };
    const auto bests = [&] {
        std::vector<std::string> shown;
        const JsonValue status = Post("/api/guild_raid/status", JsonValue::Object());
        for (const JsonValue& row : status["daily_max_damage_rankings"].Items())
            shown.push_back(fmt::format("{} {}", row["attack_player"]["name"].String(), row["damage"].Long()));
        return shown;
    };
    SignIn();
    at(5, 12);
    bests();
    at(6, 5);
    bests();
    server.Restart();
    const std::filesystem::path file = folder / "players/0.json";
    JsonValue kept = JsonValue::Parse(ReadFile(file));
    JsonValue& paces = kept["notes"]["guild_raid_paces"];
    ASSERT_TRUE(paces.IsObject());
    paces.Remove("with_mates");
    const size_t others = paces["player"].Items().size();
    std::erase_if(paces["player"].Items(),
                  [](const JsonValue& row) { return row["guild_name"] == JsonValue("Starlight Circle"); });
    ASSERT_EQ(paces["player"].Items().size(), others - 3) << "Mika, Tomo and Haru";
    ReplaceFile(file, kept.ToJson());
    server.Restart();
    RefreshSession();
    at(6, 17);
    EXPECT_THAT(bests(), testing::ElementsAre("Mika 210000", "Tomo 130000", "Haru 100000")) << "half of their day";
}

// Saves of builds whose stand-in left a wrong state behind, which a field that follows from others mends at the first
// launch of this one. Each rewrites the sample player's kept file as such a build left it, with no sample's copy
// beside what it changes, as the oldest saves have.
class StandInOlderSave : public StandInState {
protected:
    void KeepAsAnOlderBuildDid(const std::map<std::string, JsonValue>& documents)
    {
        server.Restart();
        const std::filesystem::path file = folder / "players/0.json";
        JsonValue kept = JsonValue::Parse(ReadFile(file));
        for (const auto& [name, document] : documents) {
            kept["documents"][name] = document;
            if (kept.Find("read_as") && kept["read_as"].IsObject())
                kept["read_as"].Remove(name);
        }
        ReplaceFile(file, kept.ToJson());
        server.Restart();
        RefreshSession();
    }
};

// A step-up drawn to its limit, saved while its page then went back to its first step with that step's price and
// bonus: it reads as one drawn out now, at its last step's price, promising no step or bonus to come.
TEST_F(StandInOlderSave, AStepUpSavedAtItsLimitStaysAtItsLastStep)
{
    SignIn();
    JsonValue page = server.Document("shared/lottery/stepup");
    JsonValue bonus = server.Document("/api/gacha/stepup_gacha/bonus");
    const JsonValue lastPrice = (*bonus["bonus_list"].FindItem("step_number", JsonValue(3)))["redeeming_items"];
    page["is_loop_limit"] = true;
    page["current_step_number"] = 1;
    bonus["current_loop"] = 2;
    bonus["current_step_number"] = 4;
    KeepAsAnOlderBuildDid({{"shared/lottery/stepup", page}, {"api/gacha/stepup_gacha/bonus", bonus}});

    const JsonValue shown = Post("/api/gacha/stepup_gacha/detail", JsonValue::Object{{"menu_group_id", 2}});
    const JsonValue& told = shown["gacha_list"].At(0);
    EXPECT_EQ(told["current_step_number"].Int(), 3);
    EXPECT_EQ(told["payment_unit"]["redeeming_items"].ToJson(), lastPrice.ToJson()) << "the last step's price";
    for (const JsonValue& group : told["lineup_groups"].Items())
        for (const JsonValue& lineup : group["lineups"].Items()) {
            EXPECT_EQ(lineup["appeal_text"].String(), "Every step has been drawn.");
            EXPECT_FALSE(lineup.Find("bonus_item_entity")) << lineup.ToJson();
        }
}

// The voice of a step of trust that she took while the stand-in answered it without keeping it is hers when her player
// is next told: Aoi's second step gave voice 109; her third, which she has not taken, would give 110.
TEST_F(StandInOlderSave, TheVoicesOfTheStepsOfTrustTakenAreHersAgain)
{
    SignIn();
    JsonValue player = server.Document("shared/initialize/player");
    ASSERT_TRUE(player["player_voices"].FindItem("voice_id", JsonValue(109)));
    std::erase_if(player["player_voices"].Items(),
                  [](const JsonValue& voice) { return voice["voice_id"] == JsonValue(109); });
    KeepAsAnOlderBuildDid({{"shared/initialize/player", player}});

    const JsonValue told = Post("/api/player/initialize", JsonValue::Object{});
    EXPECT_TRUE(told["player_voices"].FindItem("voice_id", JsonValue(109)));
    EXPECT_FALSE(told["player_voices"].FindItem("voice_id", JsonValue(110))) << "a step not taken";
    server.Restart();
    RefreshSession();
    EXPECT_TRUE(server.Document("shared/initialize/player")["player_voices"].FindItem("voice_id", JsonValue(109)))
        << "kept";
}

// A box lottery kept by a build whose Midnight Star Box had no end, and drawn from since, reads with the end that the
// sample gives the box now, as a fresh player's does, and keeps her draw; whether the save kept the sample's copy that
// she was answered from or was made before saves kept it.
TEST_F(StandInOlderSave, AKeptBoxLotteryTakesUpTheEndThatItsSampleGivesItNow)
{
    constexpr std::string_view Boxes = "shared/lottery/boxes";
    SignIn();
    const auto listed = [&] {
        std::map<int, std::string> ends;
        const JsonValue list = Post("/api/limited_gacha/list", "{}");
        for (const JsonValue& box : list["gacha_list"].Items())
            ends[box["limited_gacha_id"].Int()] = box["end_at"].ToJson();
        return ends;
    };
    const auto starBoxLeft = [&] {
        const JsonValue list = Post("/api/limited_gacha/list", "{}");
        return (*list["gacha_list"].FindItem("limited_gacha_id", JsonValue(2)))["item_left_count"].Int();
    };
    const std::map<int, std::string> fresh = listed();
    ASSERT_EQ(fresh.size(), 2u);
    ASSERT_NE(fresh.at(2), R"("")") << "the star box ends";
    const int full = starBoxLeft();
    // The star box as that build kept it: no end, and one copy drawn.
    const auto asThatBuildKeptIt = [](JsonValue boxes) {
        for (JsonValue& box : boxes["boxes"].Items())
            if (box["limited_gacha_id"] == JsonValue(2)) {
                box["end_at"] = "";
                JsonValue& lot = box["lineups"].At(0)["normal_items"].At(0);
                lot["left_count"] = lot["appear_count"].Int() - 1;
            }
        return boxes;
    };
    const JsonValue kept = asThatBuildKeptIt(server.Document(Boxes));
    for (const bool isBaseKept : {false, true}) {
        SCOPED_TRACE(isBaseKept ? "with the sample's copy" : "without it");
        KeepAsAnOlderBuildDid({{std::string(Boxes), kept}});
        if (isBaseKept) {
            server.Restart();
            const std::filesystem::path file = folder / "players/0.json";
            JsonValue save = JsonValue::Parse(ReadFile(file));
            JsonValue base = JsonValue::Parse(ReadFile(AnswersDirectory() / (std::string(Boxes) + ".json")));
            for (JsonValue& box : base["boxes"].Items())
                if (box["limited_gacha_id"] == JsonValue(2))
                    box["end_at"] = "";
            save["read_as"][std::string(Boxes)] = std::move(base);
            ReplaceFile(file, save.ToJson());
            server.Restart();
            RefreshSession();
        }
        EXPECT_EQ(listed(), fresh);
        EXPECT_EQ(starBoxLeft(), full - 1) << "her draw is kept";
    }
}

// A new account's month is the master's, and she has received on her first day alone of it; the daily charge bonuses
// count the paid coins that she gained, and what she received of them, from nothing. Both go on across a restart and a
// day.
TEST_F(StandInState, ANewAccountsLoginAndChargeBonusesCountFromHerFirstDay)
{
    constexpr int NewWorld = 3;
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    RefreshSession();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    const auto month = [&] {
        const JsonValue monthly = Post("/api/player/signin", JsonValue::Object(), NewWorld)["monthly_login_bonuses"];
        return fmt::format("day {} of {}", monthly.At(0)["target_day"].Int(), monthly.At(0)["received_days"].ToJson());
    };
    EXPECT_EQ(month(), "day 9 of [9]") << "the month's ninth day, the first she came on";

    // What the two campaigns' screens show: the paid coins of the day against the step or level that they reach, and
    // what may be received.
    const auto campaigns = [&] {
        const auto is = [](const JsonValue& record, const char* flag) { return record[flag] == JsonValue(true); };
        const JsonValue daily =
            Post("/api/daily_charge_bonus/top", JsonValue::Object{{"campaign_id", 1}}, NewWorld)["campaign"];
        const JsonValue extended =
            Post("/api/daily_charge_bonus_ex/top", JsonValue::Object{{"campaign_id", 1}}, NewWorld)["campaign"];
        std::string shown = fmt::format("{} today{}; steps", daily["gained_paid_coin_today"].Int(),
                                        is(daily, "is_achieved_today") ? ", reached" : "");
        for (const JsonValue& step : daily["steps"].Items())
            if (is(step, "is_achieved"))
                shown += fmt::format(" {}{}", step["day"].Int(), is(step, "is_reward_received") ? " got" : "");
        shown += fmt::format(" | {} today on day {}; levels", extended["gained_paid_coin_today"].Int(),
                             extended["current_step_day"].Int());
        for (const JsonValue& step : extended["steps"].Items())
            for (const JsonValue& group : step["reward_groups"].Items())
                if (is(group, "is_achieved"))
                    shown += fmt::format(" {}{}", group["reward_group_id"].Int(),
                                         is(group, "is_reward_received") ? " got" : "");
        return shown;
    };
    EXPECT_EQ(campaigns(), "0 today; steps | 0 today on day 1; levels");
    EXPECT_TRUE(Post("/api/daily_charge_bonus_ex/receive",
                     JsonValue::Object{{"reward_group_ids", JsonValue::Array{11}}}, NewWorld)["reward_group_ids"]
                    .Items()
                    .empty())
        << "nothing reached yet";

    // 120 paid coins, from her present box, reach the first step and the first level of the day.
    ReceiveAsPresent(103, 0, 120, NewWorld);
    EXPECT_EQ(campaigns(), "120 today, reached; steps 1 | 120 today on day 1; levels 11");
    const JsonValue received = Post("/api/daily_charge_bonus_ex/receive",
                                    JsonValue::Object{{"reward_group_ids", JsonValue::Array{11, 12}}}, NewWorld);
    EXPECT_EQ(received["reward_group_ids"].ToJson(), "[11]");
    ASSERT_EQ(received["updated_items"].Items().size(), 1u);
    EXPECT_EQ(received["updated_items"].At(0)["after_quantity"].Int(), 20);
    Post("/api/daily_charge_bonus/receive", JsonValue::Object{{"step_ids", JsonValue::Array{1}}}, NewWorld);

    server.Restart();
    RefreshSession();
    EXPECT_EQ(campaigns(), "120 today, reached; steps 1 got | 120 today on day 1; levels 11 got");
    server.SetGameTime({2030, 6, 6, 5, 0, 0, TimeSpan(9, 0, 0)});
    EXPECT_EQ(month(), "day 10 of [9,10]");
    EXPECT_EQ(campaigns(), "0 today; steps 1 got | 0 today on day 2; levels 11 got");

    // Another campaign, or one past its end, is refused as over.
    EXPECT_EQ(Post("/api/daily_charge_bonus_ex/top", JsonValue::Object{{"campaign_id", 2}}, NewWorld)["error_code"],
              "Orvel.DailyChargeBonusEx.OutOfTermError");
    server.SetGameTime({2030, 6, 20, 12, 0, 0, TimeSpan(9, 0, 0)});
    EXPECT_EQ(Post("/api/daily_charge_bonus/receive", JsonValue::Object{{"step_ids", JsonValue::Array{2}}},
                   NewWorld)["error_code"],
              "Orvel.DailyChargeBonus.OutOfTermError");
}

// A new account's first sign-in lists only the beginner's campaign; the home asks for the campaigns and the fortune
// running that it left out, and gets each once, with its first day in her present box.
TEST_F(StandInState, TheCampaignsAndFortuneThatASignInLeftOutAreGivenOnceWhenAskedFor)
{
    constexpr int NewWorld = 3;
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    RefreshSession();
    const auto ask = [&](int world) {
        const JsonValue answer = Post("/api/login_bonus/campaign/reward", JsonValue::Object(), world);
        std::string given;
        for (const JsonValue& campaign : answer["campaign_login_bonus"].Items())
            given +=
                fmt::format("campaign {} day {}; ", campaign["campaign_login_bonus_id"].Int(), campaign["day"].Int());
        for (const JsonValue& fortune : answer["lottery_login_bonus"].Items())
            given += fmt::format("fortune {} drawn {}; ", fortune["lottery_login_bonus_id"].Int(),
                                 fortune["received_rewards"].Items().size());
        return given;
    };
    EXPECT_EQ(ask(1), "") << "the sample player's sign-in lists every one running";

    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    const JsonValue signIn = Post("/api/player/signin", JsonValue::Object(), NewWorld);
    ASSERT_EQ(signIn["campaign_login_bonus"].Items().size(), 1u);
    const size_t presents = server.Document("shared/presents/no_deadline")["presents"].Items().size();
    EXPECT_EQ(ask(NewWorld), "campaign 2 day 1; campaign 3 day 1; fortune 1 drawn 1; ");
    EXPECT_GT(server.Document("shared/presents/no_deadline")["presents"].Items().size(), presents)
        << "the coins of the thank-you present, the cover shoot's still and the fortune's draw";
    EXPECT_EQ(ask(NewWorld), "") << "nothing is given twice";

    server.Restart();
    RefreshSession();
    const JsonValue again = Post("/api/player/signin", JsonValue::Object(), NewWorld);
    EXPECT_EQ(again["campaign_login_bonus"].Items().size(), 3u) << "her sign-in lists them from now on";
    EXPECT_EQ(ask(NewWorld), "");
}

// The shops, the lotteries and the missions that a new account opens tell nothing that only the sample player did: no
// purchase counted against a limit, no bonus earned, no draw in her history, no pass points or mission claimed.
TEST_F(StandInState, ANewAccountsShopsLotteriesAndMissionsHoldNothingOfTheSamplePlayers)
{
    constexpr int NewWorld = 3;
    RefreshSession();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    const std::set<std::string_view> counts{"daily_purchased_quantity",   "weekly_purchased_quantity",
                                            "monthly_purchased_quantity", "total_purchased_quantity",
                                            "current_quantity",           "achieved_count"};
    const std::set<std::string_view> lists{"histories", "received_reward_ids"};
    // What the answer holds of what she did, as "key=value".
    std::function<void(const JsonValue&, std::vector<std::string>&)> done = [&](const JsonValue& value,
                                                                                std::vector<std::string>& found) {
        if (value.IsArray())
            for (const JsonValue& item : value.Items())
                done(item, found);
        if (!value.IsObject())
            return;
        for (const auto& [key, member] : value.Members()) {
            if ((counts.contains(key) && member.IsNumber() && member.Int() != 0) ||
                ((key == "is_received" || key == "is_purchased") && member == JsonValue(true)) ||
                (lists.contains(key) && member.IsArray() && !member.Items().empty()))
                found.push_back(fmt::format("{}={}", key, member.ToJson()));
            done(member, found);
        }
    };
    const std::pair<const char*, JsonValue> screens[] = {
        {"/api/shop/detail", JsonValue::Object{{"menu_id", 1}}},
        {"/api/shop/detail", JsonValue::Object{{"menu_id", 3}}},
        {"/api/bonus_shop/detail", JsonValue::Object{{"shop_id", 1}}},
        {"/api/gacha/history", JsonValue::Object()},
        {"/api/mission/pickup/list", JsonValue::Object()},
        {"/api/mission_pass/top", JsonValue::Object{{"campaign_id", 1}}},
    };
    for (const auto& [path, body] : screens) {
        const JsonValue answer = Post(path, body, NewWorld);
        std::vector<std::string> found;
        done(answer, found);
        EXPECT_THAT(found, testing::IsEmpty()) << path << " " << body.ToJson();
    }
    EXPECT_EQ(Post("/api/mission_pass/top", JsonValue::Object{{"campaign_id", 1}}, NewWorld)["campaign"]["total_point"],
              0);
    // The home's badges of them: no pass reward waits, and she has no guild to send gifts or requests to join.
    const JsonValue home = Post("/api/home/index", JsonValue::Object(), NewWorld);
    EXPECT_FALSE(home["mission_pass_campaign_badge_list"].At(0)["has_unreceived_reward"].Bool());
    EXPECT_FALSE(home["has_gift"].Bool());
    EXPECT_FALSE(home["has_guild_join_request"].Bool());
}

// A new account has asked no guild to let her in, and a guild that she joins tells her nothing of what it won or
// ranked before she came; the sample player keeps her request and her guild's seasons.
// The guild war's day is the server's own: a player on another device, in a world of her own, is told the day that
// the war plays, as the first player is.
TEST_F(StandInState, EveryPlayerIsToldTheDayThatTheWarPlays)
{
    constexpr int NewWorld = 3;
    const auto day = [&](int worldId) {
        return Post("/api/battle_list/", JsonValue::Object(), worldId)["gvg"]["schedule"].ToJson();
    };
    servers.war.SetPhase(StandIn::WarServer::Conquer);
    RefreshSession();
    const std::string told = day(1);
    AppService::DeleteKeys();
    RefreshSession();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    EXPECT_EQ(day(NewWorld), told);
    servers.war.SetPhase(StandIn::WarServer::PostConquer);
    EXPECT_NE(day(NewWorld), told) << "and as the war tells it anew";
}

// The war pays into the present box on her next look at the Live list: each point reward that her season's points
// reach, and each venue that her guild held when its owners were made final, once, and not again after a restart.
TEST_F(StandInState, TheWarsPointAndVenueRewardsReachThePresentBoxOnce)
{
    const auto warPresents = [&](std::string_view prefix) {
        std::vector<JsonValue> found;
        const JsonValue box = server.Document("shared/presents/no_deadline");
        for (const JsonValue& present : box["presents"].Items())
            if (present["message"].String().starts_with(prefix))
                found.push_back(present);
        return found;
    };
    const auto look = [&] { return Post("/api/battle_list/", JsonValue::Object())["gvg"]; };
    // The sample day, in the first week of a season that the master data gives a favourite member for each week.
    FixedTime time("2030-06-05 12:00");
    RefreshSession();
    const JsonValue before = look();
    EXPECT_EQ(before["current_season_player_reward_ids"].ToJson(), "[1,2]") << "the sample's season, received before";
    EXPECT_THAT(warPresents("Guild war:"), testing::IsEmpty());

    // Her points reach the third step, 3,000 points.
    server.EditDocument("/api/battle_list/",
                        [](JsonValue& list) { list["gvg"]["current_season_total_tour_point"] = 3000; });
    EXPECT_EQ(look()["current_season_player_reward_ids"].ToJson(), "[1,2,3]");
    const std::vector<JsonValue> points = warPresents("Guild war: your tour points reached 3000 pt.");
    std::vector<std::string> items;
    for (const JsonValue& present : points)
        items.push_back(fmt::format("{}:{}x{}", present["item_type"].Int(), present["item_id"].Int(),
                                    present["item_quantity"].Int()));
    // The step's group pays 90 coins and 60 medals for certain, and a draw that may deal a consumable or nothing.
    EXPECT_THAT(items, testing::IsSupersetOf({fmt::format("{}:0x90", ToInt(ItemType::coin)),
                                              fmt::format("{}:2x60", ToInt(ItemType::medal))}));
    EXPECT_LE(points.size(), 3u);

    // Owners are made final: every venue that her guild holds pays it.
    const int group = before["current_battle_group_id"].Int();
    const int guild = server.Document("shared/guild/role")["guild_id"].Int();
    int held = 0;
    for (const auto& [site, holder] : servers.war.Holders(group))
        held += holder == guild ? 1 : 0;
    ASSERT_GT(held, 0);
    servers.war.ConfirmOwners(group);
    look();
    const size_t venues = warPresents("Guild war: your guild held").size();
    EXPECT_GE(venues, static_cast<size_t>(held)) << "each venue's fixed items at least";

    // The week closes: her guild's place in its group pays the class's row, with the favourite member's item.
    servers.war.KeepWeek();
    const DateTimeOffset now = server.GameTime();
    server.SetGameTime(now + TimeSpan::FromDays(7));
    look();
    const std::vector<JsonValue> weekly = warPresents("Guild war: your guild's weekly place");
    EXPECT_FALSE(weekly.empty());
    EXPECT_TRUE(std::ranges::any_of(weekly, [](const JsonValue& present) {
        return present["item_type"].Int() == ToInt(ItemType::avatar_fragment);
    })) << "the favourite member's item";

    const size_t all = warPresents("Guild war:").size();
    look();
    server.Restart();
    RefreshSession();
    EXPECT_EQ(look()["current_season_player_reward_ids"].ToJson(), "[1,2,3]");
    EXPECT_EQ(warPresents("Guild war:").size(), all) << "nothing paid twice";
}

// What the war owes her reaches her present box at whatever she asks first once it is due, not only at the Live
// list: the venues of a confirmation, the point rewards that her points reach and a week that closed. Every week that
// closed while she was away pays, each once, across a restart too.
TEST_F(StandInState, TheWarPaysWhatIsDueAtHerFirstRequestAndEachClosedWeekOnce)
{
    using StandIn::WarServer;
    const auto presents = [&](std::string_view prefix) {
        std::vector<std::string> found;
        const JsonValue box = server.Document("shared/presents/no_deadline");
        for (const JsonValue& present : box["presents"].Items())
            if (present["message"].String().starts_with(prefix))
                found.push_back(present["message"].String());
        return found;
    };
    // Asks for the present box, nothing of the war.
    const auto openPresents = [&] { Post("/api/present/list", JsonValue::Object{{"type", 0}, {"offset", 0}}); };
    WarServer& war = servers.war;
    // Ours holds Harbour Hall against one attack: 30 points to her guild that week, and first place in its group.
    const auto holdAWeek = [&] {
        war.RivalDeclares(2);
        war.RivalStacks(2, false);
        war.RivalStacks(2, true);
        war.Fight(2, false);
        ASSERT_EQ(war.Holder(2), WarServer::OurGuild);
        // As the day's thread tells each change, which keeps the war.
        war.CatchUp();
    };
    // Each week's payment brings one favourite member's item.
    const auto weeksPaid = [&] {
        size_t count = 0;
        const JsonValue box = server.Document("shared/presents/no_deadline");
        for (const JsonValue& present : box["presents"].Items())
            count += present["message"].String().starts_with("Guild war: your guild's weekly place, No. 1.") &&
                     present["item_type"].Int() == ToInt(ItemType::avatar_fragment);
        return count;
    };
    // The favourite members' items that the weeks brought, each that of its own week of the season.
    const auto favourites = [&] {
        std::vector<int> ids;
        const JsonValue box = server.Document("shared/presents/no_deadline");
        for (const JsonValue& present : box["presents"].Items())
            if (present["message"].String().starts_with("Guild war: your guild's weekly place") &&
                present["item_type"].Int() == ToInt(ItemType::avatar_fragment))
                ids.push_back(present["item_id"].Int());
        return ids;
    };
    // A Wednesday.
    FixedTime time("2030-06-05 12:00");
    RefreshSession();
    openPresents();
    ASSERT_THAT(presents("Guild war:"), testing::IsEmpty());

    server.EditDocument("/api/battle_list/",
                        [](JsonValue& list) { list["gvg"]["current_season_total_tour_point"] = 3000; });
    holdAWeek();
    war.ConfirmOwners();
    openPresents();
    EXPECT_THAT(presents("Guild war: your tour points reached 3000 pt."), testing::SizeIs(testing::Ge(2)));
    EXPECT_THAT(presents("Guild war: your guild held"), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(presents("Guild war: your guild's weekly place"), testing::IsEmpty()) << "the week runs on";

    time.Advance(TimeSpan::FromDays(7));
    openPresents();
    EXPECT_EQ(weeksPaid(), 1u);

    // Three more weeks of war, with a restart among them, while she asks for nothing.
    const size_t before = presents("Guild war:").size();
    holdAWeek();
    time.Advance(TimeSpan::FromDays(7));
    holdAWeek();
    server.Restart();
    time.Advance(TimeSpan::FromDays(7));
    holdAWeek();
    time.Advance(TimeSpan::FromDays(7));
    RefreshSession();
    openPresents();
    EXPECT_EQ(weeksPaid(), 4u) << "the three weeks, once each";
    EXPECT_THAT(favourites(), testing::UnorderedElementsAre(2012, 2022, 2032, 2042))
        << "the sample season's four weeks";
    const size_t paid = presents("Guild war:").size();
    EXPECT_GE(paid, before + 3);
    server.Restart();
    RefreshSession();
    openPresents();
    Post("/api/battle_list/", JsonValue::Object());
    EXPECT_EQ(presents("Guild war:").size(), paid) << "nothing paid twice";
}

// A day whose conquest ended while the stand-in was stopped makes its owners final as they stood then, as the next
// day begins: its venues pay her guild at her first request, once.
TEST_F(StandInState, ADayLeftDuringItsConquestStillPaysItsVenues)
{
    const auto venuesPaid = [&] {
        Post("/api/present/list", JsonValue::Object{{"type", 0}, {"offset", 0}});
        size_t count = 0;
        const JsonValue box = server.Document("shared/presents/no_deadline");
        for (const JsonValue& present : box["presents"].Items())
            count += present["message"].String().starts_with("Guild war: your guild held");
        return count;
    };
    // A Wednesday.
    FixedTime time("2030-06-05 12:00");
    RefreshSession();
    servers.war.PlayShortDay(true);
    ASSERT_EQ(venuesPaid(), 0u);
    // Stopped during the conquest, and started again three days on.
    time.Advance(TimeSpan::FromDays(3));
    server.Restart();
    servers.war.PlayShortDay(true);
    RefreshSession();
    const size_t paid = venuesPaid();
    EXPECT_GE(paid, 3u) << "the three venues that her guild held, each at least its fixed items";
    time.Advance(TimeSpan::FromDays(1));
    servers.war.PlayShortDay(true);
    server.Restart();
    RefreshSession();
    EXPECT_GT(venuesPaid(), paid) << "the day begun then was left too";
    const size_t twice = venuesPaid();
    servers.war.PlayShortDay(true);
    EXPECT_EQ(venuesPaid(), twice) << "a day that goes on pays nothing yet";
}

// The season's points are those of every win of the war, whatever day or week it came on: a new day begins the venues
// again, and a new week this week's standings, and both keep what the days before brought the guild and its players.
TEST_F(StandInState, TheSeasonsPointsKeepTheWinsOfEveryDayAndWeek)
{
    using StandIn::WarServer;
    WarServer& war = servers.war;
    const auto seasonPoints = [&] {
        const JsonValue list = Post("/api/battle_list/", JsonValue::Object());
        const JsonValue league = Post("/api/gvg/league_ranking", JsonValue::Object{{"guild_class_group_type", 2}});
        const JsonValue* row = league["ranking"].FindItem("guild_id", JsonValue(WarServer::OurGuild));
        return fmt::format("{} {}", list["gvg"]["current_season_ranking"]["season_total_tour_point"].Long(),
                           row ? (*row)["total_point"].Long() : -1);
    };
    // Ours holds Harbour Hall against one attack, its holder's team winning 30 points.
    const auto holdOnce = [&] {
        war.RivalDeclares(2);
        war.RivalStacks(2, false);
        war.RivalStacks(2, true);
        war.Fight(2, false);
    };
    // A Wednesday.
    FixedTime time("2030-06-05 12:00");
    RefreshSession();
    war.PlayShortDay(true);
    EXPECT_EQ(seasonPoints(), "2650 2650");
    holdOnce();
    EXPECT_EQ(seasonPoints(), "2680 2680");

    // The next day's conquest begins the venues as the war begins them.
    time.Advance(TimeSpan::FromDays(1));
    war.PlayShortDay(true);
    EXPECT_EQ(seasonPoints(), "2680 2680");
    holdOnce();
    EXPECT_EQ(seasonPoints(), "2710 2710");
    EXPECT_EQ(war.PointsGained().at(WarServer::OurGuild), 60) << "this week's two days";

    time.Advance(TimeSpan::FromDays(7));
    war.PlayShortDay(true);
    EXPECT_THAT(war.PointsGained(), testing::IsEmpty()) << "a new week";
    EXPECT_EQ(seasonPoints(), "2710 2710");
    EXPECT_EQ(war.PlayerPointsGained("rival1", 1, DateTimeOffset::Parse("2030-06-03T00:00:00+09:00"),
                                     DateTimeOffset::Parse("2030-07-01T00:00:00+09:00")),
              60)
        << "the holder's player, as her own are counted";
    server.Restart();
    RefreshSession();
    EXPECT_EQ(seasonPoints(), "2710 2710");
}

// A guild's season points are its wins wherever it fought them: one that sits out a later week keeps what it won
// before, in the league and in the place that the Live list tells her guild, which read one standing.
TEST_F(StandInState, AGuildThatSitsOutAWeekKeepsItsSeasonsWinsInEveryStanding)
{
    using StandIn::WarServer;
    WarServer& war = servers.war;
    constexpr int MoonlitParade = 2;
    const auto standings = [&] {
        const JsonValue gvg = Post("/api/battle_list/", JsonValue::Object())["gvg"];
        const JsonValue league = Post("/api/gvg/league_ranking", JsonValue::Object{{"guild_class_group_type", 2}});
        std::string told = fmt::format("list No. {} {} pt;", gvg["current_season_ranking"]["rank_in_guild_class"].Int(),
                                       gvg["current_season_ranking"]["season_total_tour_point"].Long());
        for (const JsonValue& row : league["ranking"].Items())
            told +=
                fmt::format(" {} No. {} {} pt", row["guild_id"].Int(), row["order"].Int(), row["total_point"].Long());
        return told;
    };
    // Harbour Hall fought over so many times, 30 points to the winner each time.
    const auto fightHarbourHall = [&](int times, bool attackerWins) {
        for (int fight = 0; fight < times; ++fight) {
            war.RivalDeclares(2);
            war.RivalStacks(2, false);
            war.RivalStacks(2, true);
            war.Fight(2, attackerWins);
        }
        war.CatchUp();
    };
    // A Wednesday: Moonlit Parade takes Harbour Hall from hers four times, 120 points to it.
    FixedTime time("2030-06-05 12:00");
    RefreshSession();
    war.PlayShortDay(true);
    fightHarbourHall(4, true);
    const std::string won = standings();
    EXPECT_THAT(won, testing::HasSubstr(" 2 No. 1 3020 pt")) << won;

    // The next week it sits out; her guild holds Harbour Hall against ten attacks, 300 points, between its two figures.
    time.Advance(TimeSpan::FromDays(7));
    server.EditDocument("shared/gvg/battle_groups",
                        [](JsonValue& list) { list["off_tour_guild_ids"] = JsonValue::Array{MoonlitParade}; });
    RefreshSession();
    war.PlayShortDay(true);
    fightHarbourHall(10, false);
    EXPECT_EQ(standings(), "list No. 2 2950 pt; 2 No. 1 3020 pt 1 No. 2 2950 pt 3 No. 3 2400 pt");
}

// The Live list tells the week of the season that the game's date is in, and the guild points that her guild earned
// in the week before: the documents' for the sample guild's week before she came, then what its login bonuses brought
// while she was in it, week by week; a guild that she has just joined earned her nothing last week.
TEST_F(StandInState, TheWarsWeekAndLastWeeksGuildPointsFollowTheDate)
{
    const auto week = [&] {
        const JsonValue gvg = Post("/api/battle_list/", JsonValue::Object())["gvg"];
        return fmt::format("season {} week {}, last week {}", gvg["current_season"]["id"].Int(),
                           gvg["current_week_number"].Int(), gvg["last_week_guild_point"].Long());
    };
    // A Wednesday of the sample season's first week: the guild's login bonus brings it 60 points a day.
    FixedTime time("2030-06-05 12:00");
    RefreshSession();
    EXPECT_EQ(week(), "season 2 week 1, last week 1800");
    time.Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(week(), "season 2 week 1, last week 1800") << "Thursday's bonus is this week's";
    // The next Monday, and the one after, she having asked nothing in between. Thursday's bonus came with the raid's
    // places of Tuesday that she had not been told, hers third and her guild's second: 100 points each to the guild.
    time.Advance(TimeSpan::FromDays(4));
    EXPECT_EQ(week(), "season 2 week 2, last week 260");
    // Monday's bonus came with the raid's places of the days that ended while she stayed away: Wednesday's, hers
    // eleventh (50) and her guild's second (100), and her guild's second, as its members played on, of Thursday,
    // Friday and Saturday (100 each).
    time.Advance(TimeSpan::FromDays(7));
    server.Restart();
    RefreshSession();
    EXPECT_EQ(week(), "season 2 week 3, last week 510");
    time.Advance(TimeSpan::FromDays(14));
    EXPECT_EQ(week(), "season 3 week 1, last week 0");
    time.Advance(TimeSpan::FromDays(7));
    Post("/api/guild/leave", JsonValue::Object());
    Post("/api/guild/join", JsonValue::Object{{"guild_id", 2}});
    EXPECT_EQ(week(), "season 3 week 2, last week 0") << "the guild that she joined today";
}

// Her season points are hers wherever her guild fights: when it moves to another battle group within the season, she
// and her guild keep what their wins brought in the first, whether or not her league lists her guild.
TEST_F(StandInState, HerSeasonsPointsFollowHerGuildIntoAnotherBattleGroup)
{
    using StandIn::WarServer;
    WarServer& war = servers.war;
    const auto standing = [&] {
        const JsonValue gvg = Post("/api/battle_list/", JsonValue::Object())["gvg"];
        return fmt::format("hers {} pt, her guild {} pt", gvg["current_season_total_tour_point"].Long(),
                           gvg["current_season_ranking"]["season_total_tour_point"].Long());
    };
    // Her guild holds Harbour Hall of its group against one attack: 30 points to it, and to her, whose team holds it.
    const auto holdOnce = [&](int group) {
        war.RivalDeclares(2, group);
        war.RivalStacks(2, false, group);
        war.RivalStacks(2, true, group);
        war.Fight(2, false, group);
        war.CatchUp();
    };
    // A Wednesday of the sample season, she the player of the holder's team.
    FixedTime time("2030-06-05 12:00");
    server.EditDocument("shared/player", [](JsonValue& player) { player["player_id"] = "rival1"; });
    RefreshSession();
    war.PlayShortDay(true);
    holdOnce(WarServer::OwnGroup);
    EXPECT_EQ(standing(), "hers 1750 pt, her guild 2680 pt");

    // The next week the list holds her guild in no group, so that it fights in one of its own.
    time.Advance(TimeSpan::FromDays(7));
    server.EditDocument("shared/gvg/battle_groups", [](JsonValue& list) {
        std::erase_if(list["battle_groups"].Items()[0]["guilds"].Items(),
                      [](const JsonValue& guild) { return guild["$ref"] == JsonValue("shared/guild/others/1"); });
    });
    RefreshSession();
    const int moved = Post("/api/battle_list/", JsonValue::Object())["gvg"]["current_battle_group_id"].Int();
    ASSERT_NE(moved, WarServer::OwnGroup);
    Post("/api/gvg/get_server", JsonValue::Object{{"battle_group_id", moved}});
    war.PlayShortDay(true);
    holdOnce(moved);
    EXPECT_EQ(standing(), "hers 1780 pt, her guild 2710 pt");
    // A league that does not list her guild: its standing is the documents' with its wins in both groups.
    server.EditDocument("api/gvg/league_ranking", [](JsonValue& league) {
        std::erase_if(league["ranking"].Items(),
                      [](const JsonValue& row) { return row["guild_id"].Int() == WarServer::OurGuild; });
    });
    EXPECT_EQ(standing(), "hers 1780 pt, her guild 2710 pt");
    server.Restart();
    RefreshSession();
    EXPECT_EQ(standing(), "hers 1780 pt, her guild 2710 pt");
}

// A season's standing, points and point rewards are its own: a new season begins them again from what its own wins
// bring, and tells the one that ended as the season before, as it stood at its end; what she reached by then is paid
// after it too, once, and a relaunch keeps it all.
TEST_F(StandInState, ANewSeasonCountsOnlyItsOwnWinsAndTellsTheSeasonThatEnded)
{
    using StandIn::WarServer;
    WarServer& war = servers.war;
    const auto seasons = [&] {
        const JsonValue gvg = Post("/api/battle_list/", JsonValue::Object())["gvg"];
        const JsonValue league = Post("/api/gvg/league_ranking", JsonValue::Object{{"guild_class_group_type", 2}});
        const JsonValue* row = league["ranking"].FindItem("guild_id", JsonValue(WarServer::OurGuild));
        const auto standing = [](const JsonValue& ranking) {
            return fmt::format("season {} class {} No. {} {} pt", ranking["season_id"].Int(),
                               ranking["guild_class"].Int(), ranking["rank_in_guild_class"].Int(),
                               ranking["season_total_tour_point"].Long());
        };
        return std::vector<std::string>{
            fmt::format("season {}", gvg["current_season"]["id"].Int()),
            standing(gvg["current_season_ranking"]),
            fmt::format("league {} pt, No. {}", row ? (*row)["total_point"].Long() : -1,
                        row ? (*row)["order"].Int() : -1),
            fmt::format("hers {} pt, received {}", gvg["current_season_total_tour_point"].Long(),
                        gvg["current_season_player_reward_ids"].ToJson()),
            "before: " + standing(gvg["previous_season_ranking"]),
            fmt::format("hers before {} pt", gvg["previous_season_total_tour_point"].Long())};
    };
    // Each item of the third point reward is a present of its own.
    const auto pointRewards = [&] {
        size_t count = 0;
        const JsonValue box = server.Document("shared/presents/no_deadline");
        for (const JsonValue& present : box["presents"].Items())
            count += present["message"].String() == "Guild war: your tour points reached 3000 pt.";
        return count;
    };
    // Ours holds Harbour Hall against one attack: 30 points to her guild, and to her, whose team holds it.
    const auto holdOnce = [&] {
        war.RivalDeclares(2);
        war.RivalStacks(2, false);
        war.RivalStacks(2, true);
        war.Fight(2, false);
        war.CatchUp();
    };
    // The Friday of the sample season's last week, she the player of the holder's team, 10 points short of the third
    // point reward.
    FixedTime time("2030-06-28 12:00");
    server.EditDocument("shared/player", [](JsonValue& player) { player["player_id"] = "rival1"; });
    server.EditDocument("/api/battle_list/",
                        [](JsonValue& list) { list["gvg"]["current_season_total_tour_point"] = 2990; });
    RefreshSession();
    EXPECT_THAT(seasons(), testing::ElementsAre("season 2", "season 2 class 3 No. 2 2650 pt", "league 2650 pt, No. 2",
                                                "hers 2990 pt, received [1,2]",
                                                "before: season 1 class 2 No. 1 1900 pt", "hers before 1240 pt"));

    // A win, and the season ends while she asks nothing; then another win on the first day of the next.
    holdOnce();
    time.Advance(TimeSpan::FromDays(3));
    const std::vector<std::string> ended{"before: season 2 class 3 No. 2 2680 pt", "hers before 3020 pt"};
    EXPECT_THAT(seasons(), testing::ElementsAre("season 3", "season 3 class 3 No. 2 0 pt", "league 0 pt, No. 2",
                                                "hers 0 pt, received []", ended[0], ended[1]));
    const size_t paid = pointRewards();
    EXPECT_GT(paid, 0u) << "what she reached by the season's end";
    holdOnce();
    const std::vector<std::string> rolled{
        "season 3", "season 3 class 3 No. 1 30 pt", "league 30 pt, No. 1", "hers 30 pt, received []", ended[0],
        ended[1]};
    EXPECT_THAT(seasons(), testing::ElementsAreArray(rolled));
    server.Restart();
    RefreshSession();
    EXPECT_THAT(seasons(), testing::ElementsAreArray(rolled));
    EXPECT_EQ(pointRewards(), paid) << "the ended season's reward, once";
}

TEST_F(StandInState, ANewAccountsGuildHoldsNothingFromBeforeSheCame)
{
    constexpr int NewWorld = 3;
    constexpr int CloverClub = 3;
    constexpr int VelvetEncore = 4;
    const auto requested = [&](int worldId) {
        std::vector<int> ids;
        const JsonValue list = Post("/api/guild/list", JsonValue::Object(), worldId);
        for (const JsonValue& guild : list["suggestions"].Items())
            if (guild["is_requested"].Bool())
                ids.push_back(guild["guild_info"]["guild_id"].Int());
        return ids;
    };
    const auto season = [&](int worldId) {
        const JsonValue list = Post("/api/battle_list/", JsonValue::Object(), worldId);
        const JsonValue& war = list["gvg"];
        return fmt::format("{} {} {} {} {}", war["previous_season_ranking"].ToJson(),
                           war["previous_season_total_tour_point"].Int(), war["current_season_total_tour_point"].Int(),
                           war["current_season_player_reward_ids"].Items().size(), war["is_gvg_participant"].Bool());
    };
    RefreshSession();
    Post("/api/guild/leave", JsonValue::Object());
    EXPECT_THAT(requested(1), testing::ElementsAre(VelvetEncore)) << "the sample player asked it";
    Post("/api/guild/join", JsonValue::Object{{"guild_id", 2}});
    EXPECT_THAT(requested(1), testing::ElementsAre(2, VelvetEncore));

    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    EXPECT_THAT(requested(NewWorld), testing::IsEmpty());
    ReachTheRankThatJoinsGuilds();
    const JsonValue joined = Post("/api/guild/join", JsonValue::Object{{"guild_id", CloverClub}}, NewWorld);
    ASSERT_TRUE(joined["is_join_guild"].Bool());
    const JsonValue info = Post("/api/guild/info", JsonValue::Object(), NewWorld);
    EXPECT_EQ(info["guild"]["guild_id"].Int(), CloverClub);
    EXPECT_FALSE(info.Find("guild_event_rewards")) << info["guild_event_rewards"].ToJson();
    EXPECT_FALSE(info.Find("received_daily_bonus"));
    EXPECT_EQ(season(NewWorld), "null 0 0 0 true") << "she takes part from now, with no past of her own";
    server.Restart();
    RefreshSession();
    EXPECT_EQ(season(NewWorld), "null 0 0 0 true");
    const JsonValue later = Post("/api/guild/info", JsonValue::Object(), NewWorld);
    EXPECT_FALSE(later.Find("guild_event_rewards")) << later["guild_event_rewards"].ToJson();
}

// A new account's events hold nothing that the sample player did: every challenge of a window is still hers, her
// deck's power is her own, and she has no points, rank, clears, rooms or battles of her own yet, in the arenas either.
TEST_F(StandInState, ANewAccountsEventsAndArenasHoldNothingOfTheSamplePlayers)
{
    constexpr int NewWorld = 3;
    // The challenges of a window that nobody has spent one of, as the sample player's untouched solo windows hold them.
    constexpr int FullChallenges = 3;
    RefreshSession();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);

    const JsonValue index = Post("/api/game_event/index", JsonValue::Object(), NewWorld);
    EXPECT_EQ(
        index["raid_deck_total_battle_point"].Long(),
        Post("/api/deck/total_battle_point", JsonValue::Object{{"deck_number", 1}}, NewWorld)["deck_total_battle_point"]
            .Long());
    EXPECT_EQ(index["regular_raid_level"].Int(), 1);
    std::vector<std::string> raids;
    for (const JsonValue& raid : index["raid_info_list"].Items()) {
        const JsonValue& count = raid["challenge_count"];
        std::string shown =
            fmt::format("{}/{}: {}", raid["raid_id"].Int(), raid["raid_mode"].Int(),
                        count["is_unlimited"].Bool() ? "unlimited" : std::to_string(count["remaining_count"].Int()));
        if (raid.Find("purchased_challenge_count_by_coin"))
            shown += fmt::format(" bought {}", raid["purchased_challenge_count_by_coin"].Int());
        if (const JsonValue* guild = raid.Find("guild_event"))
            shown += fmt::format(" rank {} points {}{}", (*guild)["rank"].Int(), (*guild)["total_guild_point"].Long(),
                                 (*guild)["is_recruiting"].Bool() ? " recruiting" : "");
        if (const JsonValue* area = raid.Find("area_event"))
            shown += fmt::format(" points {} cleared {} area {}", (*area)["total_point"].Int(),
                                 (*area)["cleared_quest_ids"].Items().size(), (*area)["last_cleared_area_id"].Int());
        raids.push_back(std::move(shown));
    }
    const std::string full = std::to_string(FullChallenges);
    EXPECT_THAT(raids, testing::ElementsAre("1/1: " + full, "2/1: " + full, "2/2: " + full, "3/1: " + full,
                                            "3/2: " + full, "4/2: " + full, "5/1: " + full + " rank 0 points 0",
                                            "6/2: unlimited", "7/2: " + full + " points 0 cleared 0 area 0"));

    // The guild event's quests: none cleared, and no room of a guild that she is not in recruits for one.
    const JsonValue guildEvent = Post("/api/game_event/guild_event/list",
                                      JsonValue::Object{{"raid_id", 5}, {"raid_mode", 1}, {"raid_type", 5}}, NewWorld);
    EXPECT_EQ(guildEvent["challenge_count"]["remaining_count"].Int(), FullChallenges);
    EXPECT_EQ(guildEvent["rank"].Int(), 0);
    EXPECT_EQ(guildEvent["total_guild_point"].Long(), 0);
    EXPECT_EQ(guildEvent["raid_level"].Int(), 1);
    for (const JsonValue& quest : guildEvent["quests"].Items()) {
        EXPECT_FALSE(quest["is_clear"].Bool()) << quest.ToJson();
        EXPECT_FALSE(quest["is_recruiting"].Bool()) << quest.ToJson();
    }

    // Her battle lists of every kind, the arenas' among them, are empty.
    const std::tuple<const char*, JsonValue, const char*> histories[] = {
        {"/api/game_event/history/list", JsonValue::Object{{"raid_id", 3}, {"raid_mode", 1}, {"raid_type", 3}},
         "histories"},
        {"/api/game_event/tower/history/list", JsonValue::Object{{"tower_id", 4}}, "histories"},
        {"/api/game_event/area_event/history/list", JsonValue::Object{{"area_event_id", 7}}, "histories"},
        {"/api/game_event/encore_event/history/list", JsonValue::Object{{"encore_event_id", 6}, {"quest_id", 0}},
         "histories"},
        {"/api/pvp/history", JsonValue::Object(), "pvp_histories"},
        {"/api/pvp_ex/history", JsonValue::Object(), "pvp_ex_histories"},
    };
    for (const auto& [path, body, key] : histories) {
        const JsonValue answer = Post(path, body, NewWorld);
        ASSERT_TRUE(answer[key].IsArray()) << path;
        EXPECT_EQ(answer[key].Items().size(), 0u) << path;
    }
}

// A spent challenge of a limited window comes back at the window's next reset hour by the game clock, and not before,
// across a restart as well: the ranking event's solo window resets at 5, 12 and 19, the tower's at 5, and the event
// list, the ranking event's page and the tower's page tell the same count. Challenges bought beyond a full window stay.
TEST_F(StandInState, AnEventWindowsChallengesRefillAtItsResetHours)
{
    const auto at = [&](int day, int hour, int minute) {
        server.SetGameTime({2030, 6, day, hour, minute, 0, TimeSpan(9, 0, 0)});
    };
    const auto left = [&] {
        std::map<std::string, int> shown;
        const JsonValue index = Post("/api/game_event/index", JsonValue::Object());
        for (const JsonValue& raid : index["raid_info_list"].Items())
            if (raid["raid_type"].Int() == 3 || raid["raid_type"].Int() == 4)
                shown[fmt::format("{}/{}", raid["raid_id"].Int(), raid["raid_mode"].Int())] =
                    raid["challenge_count"]["remaining_count"].Int();
        shown["ranking page"] =
            Post("/api/game_event/ranking_event/index",
                 JsonValue::Object{{"ranking_event_id", 3}, {"raid_mode", 2}})["challenge_count"]["remaining_count"]
                .Int();
        shown["tower page"] =
            Post("/api/game_event/tower/", JsonValue::Object())["challenge_count"]["remaining_count"].Int();
        return shown;
    };
    using Counts = std::map<std::string, int>;
    at(5, 12, 30);
    RefreshSession();
    Post("/api/game_event/quest/quick_start",
         JsonValue::Object{{"raid_id", 3}, {"raid_type", 3}, {"raid_mode", 2}, {"quest_id", 6}});
    Post("/api/game_event/tower/quick_start", JsonValue::Object{{"stage_id", 3}});
    const Counts spent{{"3/1", 1}, {"3/2", 2}, {"4/2", 2}, {"ranking page", 2}, {"tower page", 2}};
    EXPECT_EQ(left(), spent);

    at(5, 18, 59);
    EXPECT_EQ(left(), spent) << "no reset hour has passed";
    // The hour passes while the server is down: the next run still knows when she was last answered.
    at(5, 19, 0);
    server.Restart();
    RefreshSession();
    EXPECT_EQ(left(), (Counts{{"3/1", 3}, {"3/2", 3}, {"4/2", 2}, {"ranking page", 3}, {"tower page", 2}}))
        << "the ranking event's windows reset at 19, the tower's does not";

    at(6, 4, 59);
    EXPECT_EQ(left()["4/2"], 2);
    Post("/api/game_event/challenge_count/purchase_by_coin",
         JsonValue::Object{{"raid_id", 3}, {"raid_type", 3}, {"raid_mode", 2}, {"quantity", 2}});
    at(6, 5, 0);
    EXPECT_EQ(left(), (Counts{{"3/1", 3}, {"3/2", 5}, {"4/2", 3}, {"ranking page", 5}, {"tower page", 3}}))
        << "a day on, the tower's window is full again, and the two challenges bought beyond a full window stay";

    // The purchases that the price tiers count start again at the reset: the next is at the first tier's price.
    const auto bought = [&] {
        const JsonValue index = Post("/api/game_event/index", JsonValue::Object());
        for (const JsonValue& raid : index["raid_info_list"].Items())
            if (raid["raid_id"].Int() == 3 && raid["raid_mode"].Int() == 2)
                return raid["purchased_challenge_count_by_coin"].Int();
        return -1;
    };
    EXPECT_EQ(bought(), 0);
    const int64_t coins = Coins();
    const JsonValue purchase =
        Post("/api/game_event/challenge_count/purchase_by_coin",
             JsonValue::Object{{"raid_id", 3}, {"raid_type", 3}, {"raid_mode", 2}, {"quantity", 1}});
    EXPECT_EQ(purchase["purchased_challenge_count_by_coin"].Int(), 1);
    EXPECT_EQ(Coins(), coins - 50);
}

// A later device's player begins as a copy of the sample, but none of the sample day's challenges are hers to have
// spent: late on a day whose reset hours have all passed she has every limited window full, while the sample's own
// player still has what her files tell; what the newcomer then spends is hers, after a restart as well.
TEST_F(StandInState, ALaterDevicesPlayerBeginsWithTheEventsFullDailyChallenges)
{
    server.SetGameTime({2030, 6, 10, 23, 56, 0, TimeSpan(9, 0, 0)});
    using Counts = std::map<std::string, int>;
    const auto left = [&] {
        Counts shown;
        const JsonValue index = Post("/api/game_event/index", JsonValue::Object());
        for (const JsonValue& raid : index["raid_info_list"].Items())
            if (!raid["challenge_count"]["is_unlimited"].Bool())
                shown[fmt::format("{}/{}", raid["raid_id"].Int(), raid["raid_mode"].Int())] =
                    raid["challenge_count"]["remaining_count"].Int();
        return shown;
    };
    const Counts full{{"1/1", 3}, {"2/1", 3}, {"2/2", 3}, {"3/1", 3}, {"3/2", 3}, {"4/2", 3}, {"5/1", 3}, {"7/2", 3}};
    RefreshSession();
    const Counts sample = left();
    EXPECT_EQ(sample.at("3/1"), 1) << "the sample's own player keeps what her day spent";

    AppService::DeleteKeys();
    RefreshSession();
    ASSERT_EQ(Post("/api/player/signin", JsonValue::Object())["player"]["player_id"], "sample-player-2");
    EXPECT_EQ(left(), full);
    Post("/api/game_event/quest/quick_start",
         JsonValue::Object{{"raid_id", 3}, {"raid_type", 3}, {"raid_mode", 2}, {"quest_id", 6}});
    Counts spent = full;
    spent["3/2"] = 2;
    EXPECT_EQ(left(), spent);
    server.Restart();
    RefreshSession();
    EXPECT_EQ(left(), spent) << "kept across a restart, and not refilled before a reset hour";

    AppService::DeleteKeys();
    RefreshSession();
    EXPECT_EQ(left(), full) << "a third device's player";
}

// Every limited window, the sample player's and a new account's, comes back full a day on: the purchase dialog tells
// that its price starts afresh each day, and the regular raid, the event raid's rooms, the guild event and the area
// event named no reset hour, so that what she spent there never came back.
// A quest is cleared in the raid where she won it. The events share the sample's quests, but the same quest of
// another event, or of the other mode of the same event, is still to be cleared there and pays its first clear; what
// she had cleared before stays cleared everywhere, and each raid's clears stay across a restart.
TEST_F(StandInState, AQuestClearedInOneRaidIsStillToBeClearedInAnother)
{
    const auto raid = [](int id, int type, int mode) {
        return JsonValue::Object{{"raid_id", id}, {"raid_type", type}, {"raid_mode", mode}};
    };
    const JsonValue festival = raid(2, 2, 1);
    const JsonValue festivalInRooms = raid(2, 2, 2);
    const JsonValue openStage = raid(1, 1, 1);
    const auto clears = [&](const JsonValue& of) {
        std::map<int, bool> cleared;
        const JsonValue list = Post("/api/game_event/quest/list", of);
        for (const JsonValue& quest : list["quests"].Items())
            cleared[quest["quest_id"].Int()] = quest["is_clear"].Bool();
        return cleared;
    };
    const auto fightTheThirdQuest = [&](JsonValue of) {
        of["quest_id"] = 3;
        return Post("/api/game_event/quest/quick_start", of)["battle_result"];
    };
    RefreshSession();
    // A quest that her deck wins.
    server.EditDocument("/api/game_event/quest/list", [](JsonValue& list) {
        (*list["quests"].FindItem("quest_id", 3))["recommended_deck_total_battle_point"] = 10000;
    });
    const std::map<int, bool> sample{{1, true}, {2, true}, {3, false}};
    ASSERT_EQ(clears(festival), sample);

    const JsonValue first = fightTheThirdQuest(festival);
    ASSERT_TRUE(first["has_clear_turn"].Bool());
    EXPECT_TRUE(first["is_first_clear_reward"].Bool());
    EXPECT_TRUE(clears(festival)[3]);
    EXPECT_EQ(clears(openStage), sample) << "another event";
    EXPECT_EQ(clears(festivalInRooms), sample) << "the festival's rooms";

    server.Restart();
    RefreshSession();
    EXPECT_TRUE(clears(festival)[3]) << "kept across the restart";
    EXPECT_FALSE(fightTheThirdQuest(festival)["is_first_clear_reward"].Bool());
    const JsonValue elsewhere = fightTheThirdQuest(openStage);
    ASSERT_TRUE(elsewhere["has_clear_turn"].Bool());
    EXPECT_TRUE(elsewhere["is_first_clear_reward"].Bool()) << "its first clear is still to be earned";
    EXPECT_TRUE(clears(openStage)[3]);
}

TEST_F(StandInState, EveryLimitedEventWindowIsFullAgainADayOn)
{
    const auto at = [&](int day, int hour) { server.SetGameTime({2030, 6, day, hour, 0, 0, TimeSpan(9, 0, 0)}); };
    constexpr int NewWorld = 3;
    for (const int world : {0, NewWorld}) {
        SCOPED_TRACE(world);
        at(world == 0 ? 5 : 10, 12);
        RefreshSession();
        if (world == NewWorld)
            Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
        Post("/api/game_event/index", JsonValue::Object(), world);
        size_t limited = 0;
        server.EditDocument("/api/game_event/index", [&](JsonValue& index) {
            for (JsonValue& raid : index["raid_info_list"].Items())
                if (!raid["challenge_count"]["is_unlimited"].Bool()) {
                    raid["challenge_count"]["remaining_count"] = 0;
                    ++limited;
                }
        });
        EXPECT_EQ(limited, 8u);
        at(world == 0 ? 6 : 11, 5);
        const JsonValue index = Post("/api/game_event/index", JsonValue::Object(), world);
        for (const JsonValue& raid : index["raid_info_list"].Items())
            if (!raid["challenge_count"]["is_unlimited"].Bool())
                EXPECT_EQ(raid["challenge_count"]["remaining_count"].Int(), 3)
                    << raid["raid_type"].Int() << "/" << raid["raid_mode"].Int();
    }
}

// Challenges bought for the tower on the event's top are on the tower's page that the list opens with, as the event
// list counts them, whether paid with passes or with coins.
TEST_F(StandInState, TheTowersPageCountsTheChallengesBoughtForIt)
{
    RefreshSession();
    const auto left = [&] {
        int listed = -1;
        const JsonValue index = Post("/api/game_event/index", JsonValue::Object());
        for (const JsonValue& raid : index["raid_info_list"].Items())
            if (raid["raid_type"].Int() == 4)
                listed = raid["challenge_count"]["remaining_count"].Int();
        const int page =
            Post("/api/game_event/tower/", JsonValue::Object{{"tower_id", 4}})["challenge_count"]["remaining_count"]
                .Int();
        return std::pair{listed, page};
    };
    Post("/api/game_event/tower/quick_start", JsonValue::Object{{"stage_id", 3}});
    ASSERT_EQ(left(), std::pair(2, 2));
    const JsonValue tower{JsonValue::Object{{"raid_id", 4}, {"raid_type", 4}, {"raid_mode", 2}}};
    JsonValue byPass = tower;
    byPass["item_type"] = static_cast<int>(ItemType::consumable_item);
    byPass["item_id"] = 15;
    byPass["quantity"] = 2;
    ASSERT_EQ(Post("/api/game_event/challenge_count/purchase_by_item", byPass)["remaining_count"].Int(), 4);
    EXPECT_EQ(left(), std::pair(4, 4));
    JsonValue byCoin = tower;
    byCoin["quantity"] = 1;
    Post("/api/game_event/challenge_count/purchase_by_coin", byCoin);
    EXPECT_EQ(left(), std::pair(5, 5));
}

// An area quest pays the experience that its master row gives, corrected at the promotion level as its rewards are
// (a rate of 1.1 at level 2), and adds its points to the tour: the boardwalk's social on the sample day, and the cove's
// first quest once the cove has opened.
TEST_F(StandInState, AnAreaQuestPaysTheExperienceOfItsRowAtThePromotionLevel)
{
    RefreshSession();
    ASSERT_EQ(Post("/api/game_event/index", JsonValue::Object())["regular_raid_level"].Int(), 2);
    struct Quest {
        int id;
        int day;
        int64_t exp;
        int64_t points;
    };
    for (const Quest& quest : {Quest{3, 5, 55, 300}, Quest{8, 8, 110, 700}}) {
        SCOPED_TRACE(quest.id);
        server.SetGameTime({2030, 6, quest.day, 12, 30, 0, TimeSpan(9, 0, 0)});
        const JsonValue answer =
            Post("/api/game_event/area_event/quick_start", JsonValue::Object{{"quest_id", quest.id}});
        ASSERT_FALSE(answer.Find("error_code"));
        const JsonValue& won = answer["battle_result"];
        EXPECT_EQ(won["after_exp"].Long() - won["before_exp"].Long(), quest.exp);
        EXPECT_EQ(answer["total_point"].Long(), 260 + 300 + (quest.id == 8 ? quest.points : 0));
    }
}

// Once a solo event is over, the top still lists it, but nothing is spent on it: no challenge is sold for passes or
// coins, refused as the purchase dialogs tell it (the event cannot be challenged now), and no quest of its is fought,
// refused as a live of an event that has ended.
TEST_F(StandInState, AnEndedSoloEventSellsNoChallengesAndFightsNoQuest)
{
    RefreshSession();
    const auto passes = [&] {
        const JsonValue items = server.Document("shared/player_items");
        for (const JsonValue& item : items.Items())
            if (item["item_id"].Int() == 15)
                return item["quantity"].Long();
        return int64_t{0};
    };
    const auto left = [&](int raidType) {
        const JsonValue index = Post("/api/game_event/index", JsonValue::Object());
        for (const JsonValue& raid : index["raid_info_list"].Items())
            if (raid["raid_type"].Int() == raidType)
                return raid["challenge_count"]["remaining_count"].Int();
        return -1;
    };
    struct Event {
        int raidId;
        int raidType;
        std::string quickStart;
        JsonValue quest;
    };
    const std::vector<Event> events{
        {7, 7, "/api/game_event/area_event/quick_start", JsonValue::Object{{"quest_id", 3}}},
        {4, 4, "/api/game_event/tower/quick_start", JsonValue::Object{{"stage_id", 3}}},
    };
    server.SetGameTime({2030, 7, 1, 0, 0, 1, TimeSpan(9, 0, 0)});
    const int64_t coins = Coins();
    const int64_t held = passes();
    ASSERT_GT(held, 0);
    for (const Event& event : events) {
        SCOPED_TRACE(event.quickStart);
        const int before = left(event.raidType);
        ASSERT_GT(before, 0);
        const JsonValue raid{
            JsonValue::Object{{"raid_id", event.raidId}, {"raid_type", event.raidType}, {"raid_mode", 2}}};
        JsonValue byPass = raid;
        byPass["item_type"] = static_cast<int>(ItemType::consumable_item);
        byPass["item_id"] = 15;
        byPass["quantity"] = 1;
        JsonValue byCoin = raid;
        byCoin["quantity"] = 1;
        EXPECT_EQ(Post("/api/game_event/challenge_count/purchase_by_item", byPass)["error_code"],
                  "Orvel.GameEvent.RaidNotOpenError");
        EXPECT_EQ(Post("/api/game_event/challenge_count/purchase_by_coin", byCoin)["error_code"],
                  "Orvel.GameEvent.RaidNotOpenError");
        EXPECT_EQ(Post(event.quickStart, event.quest)["error_code"], "Orvel.GameEvent.RaidNotActiveError");
        EXPECT_EQ(left(event.raidType), before) << "no challenge bought or spent";
    }
    EXPECT_EQ(passes(), held);
    EXPECT_EQ(Coins(), coins);
}

// What the guild's page tells once, a guild event's results among it, stays told after a restart: the next launch's
// page tells none of it again, and its rewards are not sent twice.
TEST_F(StandInState, TheGuildsNewsIsToldOnceAcrossARestart)
{
    RefreshSession();
    const JsonValue first = Post("/api/guild/info", JsonValue::Object());
    ASSERT_EQ(first["guild_event_rewards"].Items().size(), 2u);
    ASSERT_TRUE(first["is_guild_leveled_up"].Bool());
    // Those of the guild's login bonus: the change of day also brings her own login bonuses and the Award Live
    // ranking's rewards, which are not the guild's.
    const auto guildPresents = [&] {
        return static_cast<size_t>(std::ranges::count_if(
            server.Document("shared/presents/no_deadline")["presents"].Items(),
            [](const JsonValue& present) { return present["message"].String().starts_with("Guild login bonus"); }));
    };
    const size_t presents = guildPresents();
    server.Restart();
    server.SetGameTime({2030, 6, 7, 12, 0, 0, TimeSpan(9, 0, 0)});
    RefreshSession();
    Post("/api/player/signin", JsonValue::Object());
    Post("/api/home/index", JsonValue::Object());
    const JsonValue again = Post("/api/guild/info", JsonValue::Object());
    EXPECT_FALSE(again.Find("guild_event_rewards")) << again["guild_event_rewards"].ToJson();
    // The raid's places of the days and weeks that ended since, her mates playing on, raised the guild a level more:
    // that level is the news, and is told once too.
    ASSERT_GT(again["guild"]["level"].Int(), first["guild"]["level"].Int());
    EXPECT_TRUE(again["is_guild_leveled_up"].Bool());
    server.Restart();
    RefreshSession();
    const JsonValue third = Post("/api/guild/info", JsonValue::Object());
    EXPECT_FALSE(third["is_guild_leveled_up"].IsBool() && third["is_guild_leveled_up"].Bool()) << "nor after a restart";
    // The later day's login bonus is that day's news, and all that it sends.
    const JsonValue& bonus = again["received_daily_bonus"];
    EXPECT_EQ(guildPresents(),
              presents + bonus["player_rewards"].Items().size() + bonus["flower_stand_player_rewards"].Items().size());
}

// A device's sign-in carries no player's token and is nobody's play: on a day when only a later device's player plays,
// her guild gains her login bonus alone, and the sample player, its leader, keeps the last log-in of the day she
// played.
TEST_F(StandInState, ADevicesSignInTurnsNobodysDay)
{
    server.SetGameTime({2030, 6, 5, 12, 0, 0, TimeSpan(9, 0, 0)});
    RefreshSession();
    Post("/api/player/signin", JsonValue::Object());
    const JsonValue sample = server.Document("shared/player")["player_id"];
    AppService::DeleteKeys();
    RefreshSession();
    Post("/api/player/signin", JsonValue::Object());
    const auto seen = [&] {
        const JsonValue guild = Post("/api/guild/info", JsonValue::Object());
        std::string leader;
        const JsonValue members = Post("/api/guild/members", JsonValue::Object());
        for (const JsonValue& member : members["guild_members"].Items())
            if (member["player_id"] == sample)
                leader = member["last_loggedin_at"].String();
        return std::tuple{guild, leader};
    };
    const auto [before, loggedIn] = seen();
    ASSERT_EQ(before["guild"]["guild_id"].Int(), 1);
    EXPECT_EQ(before["guild"]["exp"].Long(), 3080);
    EXPECT_EQ(before["guild"]["guild_point"].Long(), 1800);
    ASSERT_FALSE(loggedIn.empty());

    server.SetGameTime({2030, 6, 6, 12, 0, 0, TimeSpan(9, 0, 0)});
    RefreshSession();
    const auto [after, loggedInAfter] = seen();
    const JsonValue& bonus = after["received_daily_bonus"]["guild_rewards"];
    EXPECT_EQ(bonus.ToJson(), R"([{"type":1,"id":0,"quantity":120},{"type":2,"id":0,"quantity":60}])");
    EXPECT_EQ(after["guild"]["exp"].Long(), 3200) << "her bonus alone";
    EXPECT_EQ(after["guild"]["guild_point"].Long(), 1860);
    EXPECT_EQ(loggedInAfter, loggedIn) << "the sample player did not play";
}

// Every guild that she can be in has its side in a battle group once its points let it take part: the sample's and
// Sunny Side Up, one that she joins at once, in the groups that the guilds' standings list, and one that she founds in
// a group of its own, by the name she gave it. The Live list leads to her group, whose get-server answer names its
// guilds, and the war holds her there.
TEST_F(StandInState, EveryGuildThatSheCanBeInHasItsSideInABattleGroup)
{
    constexpr int NewWorld = 3;
    const auto group = [&](int worldId) {
        const int id = Post("/api/battle_list/", JsonValue::Object(), worldId)["gvg"]["current_battle_group_id"].Int();
        const JsonValue answer = Post("/api/gvg/get_server", JsonValue::Object{{"battle_group_id", id}}, worldId);
        std::string shown = std::to_string(id) + ":";
        for (const JsonValue& guild : answer["guild_list_in_battle_group"].Items())
            shown += fmt::format(" {} {};", guild["guild_id"].Int(), guild["name"].String());
        return shown;
    };
    // The war's player of that name.
    const auto warGroup = [&](std::string_view name) {
        const JsonValue saved = servers.war.Saved();
        for (const auto& [id, player] : saved["players"].Members())
            if (player["name"].String() == name)
                return fmt::format("{} {}", player["guild_id"].Int(), player["battle_group_id"].Int());
        return std::string("none");
    };
    RefreshSession();
    EXPECT_EQ(group(1), "1: 1 Starlight Circle; 2 Moonlit Parade; 3 Clover Club;");
    EXPECT_EQ(Post("/api/gvg/battle_group_ranking/site", JsonValue::Object{{"battle_group_id", 7}})["status"].Int(),
              200)
        << "a group that the war does not hold has its standings' file";

    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    EXPECT_EQ(Post("/api/battle_list/", JsonValue::Object(), NewWorld)["gvg"]["current_battle_group_id"].Int(), 0)
        << "in no guild";
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(Post("/api/guild/join", JsonValue::Object{{"guild_id", 5}}, NewWorld)["is_join_guild"].Bool());
    EXPECT_EQ(group(NewWorld), "2: 4 Velvet Encore; 42 Aurora Stage; 5 Sunny Side Up;");
    EXPECT_EQ(warGroup("Hanako"), "5 2");
    EXPECT_EQ(warGroup("Producer"), "1 1") << "the sample player keeps her own side";

    // The sample player founds a guild: it takes part once its points reach what the war asks, in a group of its own.
    Post("/api/guild/leave", JsonValue::Object());
    Post("/api/guild/create", JsonValue::Object{{"name", "Sunny Days"}, {"icon_id", 2}});
    EXPECT_EQ(group(1), "0:") << "no guild points yet";
    server.EditDocument("shared/guild/info", [](JsonValue& guild) { guild["guild_point"] = 1000; });
    const std::string founded = group(1);
    EXPECT_TRUE(founded.starts_with("1011: 1001 Sunny Days; 102 ")) << "an id that no other guild holds: " << founded;
    EXPECT_EQ(warGroup("Producer"), "1001 1011");

    server.Restart();
    RefreshSession();
    EXPECT_EQ(warGroup("Producer"), "1001 1011") << "kept";
    EXPECT_EQ(warGroup("Hanako"), "5 2");
    EXPECT_EQ(group(1), founded);

    // A guild founded after the restart takes the next id, with its own group.
    Post("/api/guild/leave", JsonValue::Object(), NewWorld);
    server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
    const JsonValue second =
        Post("/api/guild/create", JsonValue::Object{{"name", "Hanako's Stage"}, {"icon_id", 1}}, NewWorld);
    EXPECT_EQ(second["guild"]["guild_id"].Int(), 1002) << second.ToJson();
    server.EditDocument("shared/guild/info", [](JsonValue& guild) { guild["guild_point"] = 1000; });
    EXPECT_TRUE(group(NewWorld).starts_with("1012: 1002 Hanako's Stage; ")) << group(NewWorld);
    EXPECT_EQ(group(1), founded) << "hers stays as it was";
}

// A guild's leader, members and flower stands are one for all players: the sample guild is led by the sample's player
// as she is now, whoever asks; a guild that she joins shows its own stands, which her offerings raise for all its
// members; a guild that a player founds is led by her, and may be found by others; all of it kept across a restart.
TEST_F(StandInState, AGuildsLeaderMembersAndStandsAreTheSameForEveryPlayer)
{
    constexpr int NewWorld = 3;
    constexpr int StarlightCircle = 1;
    constexpr int CloverClub = 3;
    const auto leader = [&](int guildId, int worldId) {
        const JsonValue detail = Post("/api/guild/detail_for_gvg", JsonValue::Object{{"guild_id", guildId}}, worldId);
        return fmt::format("{} rank {}; {} members", detail["admin_member"]["name"].String(),
                           detail["admin_member"]["rank"].Int(), detail["guild"]["current_member_number"].Int());
    };
    const auto stands = [&](int worldId) {
        std::string shown;
        const JsonValue page = Post("/api/flower_stand/overview", JsonValue::Object(), worldId);
        for (const JsonValue& stand : page["flower_stands"].Items())
            shown += fmt::format("{}:{} ", stand["flower_stand_id"].Int(), stand["exp"].Int());
        return shown;
    };
    const auto members = [&](int guildId, int worldId) {
        std::vector<std::string> names;
        const JsonValue detail = Post("/api/guild/detail", JsonValue::Object{{"guild_id", guildId}}, worldId);
        for (const JsonValue& member : detail["guild_members"].Items())
            names.push_back(member["name"].String());
        return names;
    };
    RefreshSession();
    Rename("Aiko");
    const int sampleRank = server.Document("shared/player")["rank"].Int();
    EXPECT_EQ(leader(StarlightCircle, 1), fmt::format("Aiko rank {}; 4 members", sampleRank));

    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    EXPECT_EQ(leader(StarlightCircle, NewWorld), fmt::format("Aiko rank {}; 4 members", sampleRank))
        << "the sample's player leads it, whoever asks";
    const auto message = [&](int guildId, int worldId) {
        return Post("/api/guild/detail_for_gvg", JsonValue::Object{{"guild_id", guildId}},
                    worldId)["guild"]["guild_message"]
            .String();
    };
    EXPECT_EQ(message(StarlightCircle, NewWorld),
              Post("/api/guild/info", JsonValue::Object())["guild_message"].String())
        << "as its page tells its members";
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(Post("/api/guild/join", JsonValue::Object{{"guild_id", CloverClub}}, NewWorld)["is_join_guild"].Bool());
    EXPECT_EQ(stands(NewWorld), "1:1600 2:0 ") << "Clover Club's own";
    const JsonValue list = Post("/api/guild/members", JsonValue::Object(), NewWorld);
    for (const JsonValue& member : list["guild_members"].Items())
        EXPECT_GT(member["deck_total_battle_point"].Long(), 0) << member["name"].String() << " has a power";
    EXPECT_EQ(stands(1), "1:900 2:0 ") << "the sample guild's";
    EXPECT_THAT(members(CloverClub, 1), testing::Contains("Hanako")) << "she is among its members for all";
    EXPECT_EQ(leader(CloverClub, 1), "Nagi rank 30; 3 members");
    EXPECT_EQ(leader(CloverClub, NewWorld), "Nagi rank 30; 3 members") << "as her list of members tells it";
    EXPECT_EQ(message(CloverClub, NewWorld), message(CloverClub, 1));
    const JsonValue page = Post("/api/guild/info", JsonValue::Object(), NewWorld);
    EXPECT_EQ(fmt::format("{}: {}", page["guild_admin_name"].String(), page["guild_message"].String()),
              fmt::format("Nagi: {}", message(CloverClub, 1)))
        << "her guild's page tells what all see";

    server.SetGameTime({2030, 6, 6, 5, 0, 0, TimeSpan(9, 0, 0)});
    const JsonValue offered =
        Post("/api/flower_stand/enhance", JsonValue::Object{{"flower_stand_id", 1}, {"enhance_item_id", 11}}, NewWorld);
    ASSERT_FALSE(offered["error_code"].IsString()) << offered.ToJson();
    EXPECT_EQ(stands(NewWorld), "1:1610 2:0 ");
    EXPECT_EQ(stands(1), "1:900 2:0 ") << "another guild's stands are not raised";

    server.Restart();
    RefreshSession();
    EXPECT_EQ(stands(NewWorld), "1:1610 2:0 ") << "kept";
    EXPECT_THAT(members(CloverClub, 1), testing::Contains("Hanako"));

    // She leaves, and founds a guild of her own: she leads it, for the sample player too, who finds it by its id.
    Post("/api/guild/leave", JsonValue::Object(), NewWorld);
    // Hers, as the last request's world.
    server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
    const int founded = Post("/api/guild/create", JsonValue::Object{{"name", "Hanako's Stage"}, {"icon_id", 1}},
                             NewWorld)["guild"]["guild_id"]
                            .Int();
    EXPECT_EQ(stands(NewWorld), "1:0 2:0 ") << "afresh";
    EXPECT_EQ(leader(founded, 1), "Hanako rank 12; 1 members") << "at the rank at which she could join";
    EXPECT_THAT(members(founded, 1), testing::ElementsAre("Hanako"));
    EXPECT_THAT(members(CloverClub, 1), testing::Not(testing::Contains("Hanako"))) << "she left it";
    EXPECT_EQ(Post("/api/guild/info", JsonValue::Object(), NewWorld)["guild_admin_name"], "Hanako");
}

// A guild that a player founds is counted by the guilds' ranking for every player, one in a guild too, with the figures
// that its state gives it: its level, its guild points and its members' deck power, in the place where they rank it
// among the others; its founder's own record tells the same place, and a change of its figures moves it.
TEST_F(StandInState, AFoundedGuildStandsInTheGuildsRankingWhereItsOwnFiguresRankIt)
{
    constexpr int NewWorld = 3;
    const auto ranking = [&](int type, int worldId) {
        return Post("/api/worldgroup_ranking/guild_ranking",
                    JsonValue::Object{{"character_id", 0}, {"ranking_type", type}}, worldId);
    };
    RefreshSession();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    server.EditDocument("shared/coin", [](JsonValue& coins) { coins["free_coin"] = 300; });
    const int founded = Post("/api/guild/create", JsonValue::Object{{"name", "Hana Stage"}, {"icon_id", 2}},
                             NewWorld)["guild"]["guild_id"]
                            .Int();
    const int64_t power = Post("/api/guild/members", JsonValue::Object(), NewWorld)["guild_members"]
                              .At(0)["deck_total_battle_point"]
                              .Long();
    ASSERT_GT(power, 0);

    for (const int type : {1, 2, 3}) {
        const JsonValue rows = ranking(type, 1)["ranking_list"];
        for (size_t i = 0; i < rows.Items().size(); ++i)
            ASSERT_EQ(rows.At(i)["ranking"].Int(), static_cast<int>(i) + 1) << "type " << type;
        const JsonValue* row = rows.FindItem("guild_id", JsonValue(founded));
        ASSERT_TRUE(row) << "the sample player, in her guild, finds it on the tab of type " << type;
        EXPECT_EQ(fmt::format("{} Lv {} {} members {} pt {} power", (*row)["guild_name"].String(),
                              (*row)["guild_level"].Int(), (*row)["current_member_number"].Int(),
                              (*row)["total_guild_point"].Long(), (*row)["total_battle_point"].Long()),
                  fmt::format("Hana Stage Lv 1 1 members 0 pt {} power", power));
        EXPECT_EQ((*row)["ranking"].Int(), static_cast<int>(rows.Items().size())) << "at the foot, by its figures";
    }
    const JsonValue own = ranking(3, NewWorld)["personal_rankings"].At(1);
    EXPECT_TRUE(own["ranked_in"].Bool());
    const JsonValue listed = ranking(3, NewWorld)["ranking_list"];
    EXPECT_EQ(own["ranking"], (*listed.FindItem("guild_id", JsonValue(founded)))["ranking"]);

    // Its points grow to 3,000, amid the ranked guilds' 1,000 to 5,000: it climbs among those it passes, and stays
    // there across a restart.
    Post("/api/guild/info", JsonValue::Object(), NewWorld);
    server.EditDocument("shared/guild/info", [](JsonValue& guild) { guild["guild_point"] = 3000; });
    Post("/api/guild/info", JsonValue::Object(), NewWorld);
    server.Restart();
    RefreshSession();
    const JsonValue rows = ranking(3, NewWorld)["ranking_list"];
    const JsonValue* row = rows.FindItem("guild_id", JsonValue(founded));
    ASSERT_TRUE(row);
    const int place = (*row)["ranking"].Int();
    ASSERT_GT(place, 1);
    ASSERT_LT(place, static_cast<int>(rows.Items().size()));
    EXPECT_GE(rows.At(static_cast<size_t>(place - 2))["total_guild_point"].Long(), 3000);
    EXPECT_LT(rows.At(static_cast<size_t>(place))["total_guild_point"].Long(), 3000);
    const JsonValue mine = ranking(3, NewWorld)["personal_rankings"].At(1);
    EXPECT_EQ(mine["ranking"].Int(), place) << "her record tells the place that the list shows";
    EXPECT_EQ(mine["total_guild_point"].Long(), 3000);
}

// Each guild's figures in the guilds' ranking are one set with its own pages: every ranked guild's level, members and
// guild points are those of its information, her guild's those of its page, and its power the sum of its members'
// list; each tab orders them by its figure, and her records tell her guild's row.
TEST_F(StandInState, EachGuildsFiguresInTheRankingAreThoseOfItsOwnPages)
{
    constexpr int SampleGuild = 1;
    const auto ranking = [&](int type) {
        return Post("/api/worldgroup_ranking/guild_ranking",
                    JsonValue::Object{{"character_id", 0}, {"ranking_type", type}});
    };
    const auto figures = [](const JsonValue& row, const char* level, const char* members, const char* points) {
        return fmt::format("Lv {} {} members {} pt", row[level].Int(), row[members].Int(), row[points].Long());
    };
    RefreshSession();
    const JsonValue page = Post("/api/guild/info", JsonValue::Object())["guild"];
    int64_t listPower = 0;
    const JsonValue members = Post("/api/guild/members", JsonValue::Object());
    for (const JsonValue& member : members["guild_members"].Items())
        listPower += member["deck_total_battle_point"].Long();

    std::map<int, std::string> byId;
    for (const int type : {1, 2, 3}) {
        const JsonValue answer = ranking(type);
        const JsonValue& rows = answer["ranking_list"];
        ASSERT_EQ(rows.Items().size(), 101u) << "the hundred ranked guilds and hers";
        for (size_t i = 0; i < rows.Items().size(); ++i) {
            const JsonValue& row = rows.At(i);
            ASSERT_EQ(row["ranking"].Int(), static_cast<int>(i) + 1);
            if (i > 0) {
                const char* key = type == 1 ? "total_battle_point" : type == 2 ? "guild_level" : "total_guild_point";
                EXPECT_GE(rows.At(i - 1)[key].Long(), row[key].Long()) << "type " << type << ", place " << i + 1;
            }
            const std::string set = figures(row, "guild_level", "current_member_number", "total_guild_point") +
                                    fmt::format(" {} power", row["total_battle_point"].Long());
            const int id = row["guild_id"].Int();
            if (type == 1)
                byId[id] = set;
            else
                EXPECT_EQ(set, byId[id]) << "one set on every tab, guild " << id;
        }
        const JsonValue* own = rows.FindItem("guild_id", JsonValue(SampleGuild));
        ASSERT_TRUE(own);
        EXPECT_EQ(figures(*own, "guild_level", "current_member_number", "total_guild_point"),
                  figures(page, "level", "current_member_number", "guild_point"));
        EXPECT_EQ((*own)["total_battle_point"].Long(), listPower) << "her guild's members' list";
        const JsonValue& record = answer["personal_rankings"].At(answer["personal_rankings"].Items().size() - 1);
        EXPECT_EQ(record["ranking"], (*own)["ranking"]) << "type " << type;
        EXPECT_EQ(record["total_guild_point"], (*own)["total_guild_point"]);
        EXPECT_EQ(record["total_battle_point"], (*own)["total_battle_point"]);
    }
    // Every ranked guild's information tells the figures that the ranking shows.
    for (const auto& [id, set] : byId) {
        if (id == SampleGuild)
            continue;
        const JsonValue detail = Post("/api/guild/detail", JsonValue::Object{{"guild_id", id}})["guild"];
        EXPECT_TRUE(set.starts_with(figures(detail, "level", "current_member_number", "guild_point")))
            << "guild " << id << ": " << set;
    }
}

// A player is in one guild at most, and tells one rank wherever she stands: among the members of the directory's
// guilds, of the ranked guilds and of her own, in her profile and in the raid's lists. Each guild of the ranking has a
// name of its own and its own page, whose list holds every member that its count counts; those asking to join hers
// are in none.
TEST_F(StandInState, EveryPlayerIsInOneGuildWithOneRankAndEveryGuildListsWhomItCounts)
{
    constexpr int SampleGuild = 1;
    struct Membership {
        int guildId = 0;
        std::string guildName;
        int rank = 0;
    };
    std::map<std::string, Membership> members;
    const auto enrol = [&](int guildId, const std::string& guildName, const JsonValue& listed) {
        for (const JsonValue& member : listed.Items()) {
            const std::string id = member["player_id"].String();
            const auto [kept, isNew] = members.try_emplace(id, Membership{guildId, guildName, member["rank"].Int()});
            EXPECT_TRUE(isNew || kept->second.guildId == guildId)
                << id << " in guilds " << kept->second.guildId << " and " << guildId;
            EXPECT_EQ(kept->second.rank, member["rank"].Int()) << id;
        }
    };
    RefreshSession();
    const JsonValue own = Post("/api/guild/members", JsonValue::Object())["guild_members"];
    enrol(SampleGuild, "Starlight Circle", own);

    std::set<std::string> names;
    std::vector<int> ids{2, 3, 4, 5, 42};
    const JsonValue ranking =
        Post("/api/worldgroup_ranking/guild_ranking", JsonValue::Object{{"character_id", 0}, {"ranking_type", 1}});
    for (const JsonValue& row : ranking["ranking_list"].Items()) {
        EXPECT_TRUE(names.insert(row["guild_name"].String()).second) << "a second " << row["guild_name"].String();
        if (row["guild_id"].Int() != SampleGuild)
            ids.push_back(row["guild_id"].Int());
    }
    for (const int id : ids) {
        const JsonValue detail = Post("/api/guild/detail", JsonValue::Object{{"guild_id", id}});
        const JsonValue& listed = detail["guild_members"];
        EXPECT_EQ(static_cast<int>(listed.Items().size()), detail["guild"]["current_member_number"].Int())
            << "guild " << id;
        enrol(id, detail["guild"]["name"].String(), listed);
    }
    ASSERT_GT(members.size(), 400u);

    // Her profile tells the guild and the rank that its list tells: every one of the directory's and of hers, and the
    // leader and last member of each ranked guild.
    std::set<std::string> asked;
    for (const int id : ids) {
        const JsonValue listed = Post("/api/guild/detail", JsonValue::Object{{"guild_id", id}})["guild_members"];
        for (size_t i = 0; i < listed.Items().size(); ++i)
            if (id < 100 || i == 0 || i + 1 == listed.Items().size())
                asked.insert(listed.At(i)["player_id"].String());
    }
    for (const JsonValue& member : own.Items())
        if (member["player_id"] != server.Document("shared/player")["player_id"])
            asked.insert(member["player_id"].String());
    for (const std::string& id : asked) {
        const JsonValue shown =
            Post("/api/player/detail", JsonValue::Object{{"player_id", id}, {"world_id", 1}})["target_player"];
        EXPECT_EQ(fmt::format("{} rank {}", shown["guild"]["guild_id"].Int(), shown["profile"]["rank"].Int()),
                  fmt::format("{} rank {}", members[id].guildId, members[id].rank))
            << id;
    }
    const JsonValue requests = Post("/api/guild/join_request/list", JsonValue::Object());
    for (const JsonValue& request : requests["join_requests"].Items())
        EXPECT_FALSE(members.contains(request["player_id"].String())) << "asking to join, in a guild already";

    // The raid's players are those members, of the guild and rank that its list tells, and their profiles' best
    // attack is no less than their best of the day.
    const JsonValue today = Post("/api/guild_raid/ranking/player/list", JsonValue::Object{{"ranking_period", 1}});
    for (const JsonValue& row : today["rankings"].Items()) {
        if (row["player_id"] == server.Document("shared/player")["player_id"])
            continue;
        const JsonValue shown = Post("/api/player/detail",
                                     JsonValue::Object{{"player_id", row["player_id"]}, {"world_id", row["world_id"]}});
        EXPECT_GE(shown["target_player"]["profile"]["profile_display_item"]["guild_raid_best_score"].Long(),
                  row["score"].Long())
            << row["player_id"].String();
    }
    // Her own profile's best is no less than her best of today or of yesterday.
    const int64_t herBest =
        Post("/api/player/profile/get", JsonValue::Object())["profile_display_item"]["guild_raid_best_score"].Long();
    for (const int day : {1, 3}) {
        const JsonValue players =
            Post("/api/guild_raid/ranking/player/list", JsonValue::Object{{"ranking_period", day}});
        EXPECT_GE(herBest, players["info"]["score"].Long()) << "period " << day;
    }
    for (const int period : {1, 2, 3, 4}) {
        const JsonValue players =
            Post("/api/guild_raid/ranking/player/list", JsonValue::Object{{"ranking_period", period}});
        for (const JsonValue& row : players["rankings"].Items()) {
            const auto member = members.find(row["player_id"].String());
            ASSERT_NE(member, members.end()) << row.ToJson();
            EXPECT_EQ(fmt::format("{} rank {}", row["guild_name"].String(), row["player_rank"].Int()),
                      fmt::format("{} rank {}", member->second.guildName, member->second.rank))
                << row["player_id"].String() << ", period " << period;
        }
    }
}

// Whoever a list names is of the guild that it names, or of none: each guild named is one whose own page lists her at
// the rank that the row tells, and whom a row names in no guild is in none. Her profile tells the same guild and rank,
// and the same place in the arena as its ranking.
TEST_F(StandInState, EveryGuildThatAListNamesHoldsItsPlayerAtTheRankThatTheListTells)
{
    struct Listed {
        const char* path;
        JsonValue body;
        const char* rows;
        const char* id;
        /// The row's player rank, none where the list tells none that a profile keeps.
        const char* rank;
        /// The row's guild name, none where the list names no guild.
        const char* guild;
    };
    const std::vector<Listed> lists{
        {"/api/worldgroup_ranking/produce_ranking", JsonValue::Object{{"ranking_type", 1}}, "ranking_list", "player_id",
         "player_rank", "guild_name"},
        {"/api/worldgroup_ranking/produce_ranking", JsonValue::Object{{"ranking_type", 2}}, "ranking_list", "player_id",
         "player_rank", "guild_name"},
        {"/api/worldgroup_ranking/player_ranking",
         JsonValue::Object{{"ranking_type", 1}, {"character_id", 0}, {"unit_type", 0}}, "ranking_list", "player_id",
         "player_rank", "guild_name"},
        {"/api/worldgroup_ranking/player_ranking",
         JsonValue::Object{{"ranking_type", 2}, {"character_id", 2}, {"unit_type", 3}}, "ranking_list", "player_id",
         "player_rank", "guild_name"},
        {"/api/pvp/", JsonValue::Object(), "opponent_players", "player_id", "rank", "guild_name"},
        {"/api/pvp/ranking", JsonValue::Object(), "ranking_players", "player_id", "rank", "guild_name"},
        {"/api/pvp/history", JsonValue::Object(), "pvp_histories", "opponent_player_id", "opponent_player_rank",
         "opponent_guild_name"},
        {"/api/stage_awards/details", JsonValue::Object{{"ranking_type", 1}, {"order", 1}}, "all_top_players",
         "player_id", nullptr, "guild_name"},
        {"/api/guild/join_request/list", JsonValue::Object(), "join_requests", "player_id", "rank", nullptr},
        {"/api/friend/list", JsonValue::Object{{"offset", 0}}, "friend_list", "player_id", "rank", "guild_name"},
        {"/api/friend/request_list", JsonValue::Object{{"offset", 0}}, "request_list", "player_id", "rank",
         "guild_name"},
        {"/api/friend/requested_list", JsonValue::Object{{"offset", 0}}, "requested_list", "player_id", "rank",
         "guild_name"},
        {"/api/friend/block_list", JsonValue::Object{{"offset", 0}}, "block_list", "player_id", "rank", "guild_name"},
    };
    RefreshSession();
    const JsonValue me = server.Document("shared/player")["player_id"];
    const JsonValue ownGuild = Post("/api/guild/info", JsonValue::Object());
    for (const Listed& list : lists) {
        const JsonValue answer = Post(list.path, list.body);
        ASSERT_FALSE(answer[list.rows].Items().empty()) << list.path << " " << list.body.ToJson();
        int named = 0;
        for (const JsonValue& row : answer[list.rows].Items()) {
            const JsonValue& playerId = row[list.id];
            if (playerId == me)
                continue;
            const JsonValue worldId = row.Find("world_id")            ? row["world_id"]
                                      : row.Find("opponent_world_id") ? row["opponent_world_id"]
                                                                      : JsonValue(1);
            const std::string where = fmt::format("{} {}: {}", list.path, list.body.ToJson(), playerId.String());
            const std::string guildName = list.guild ? row[list.guild].String() : "";
            const JsonValue shown =
                Post("/api/player/detail", JsonValue::Object{{"player_id", playerId}, {"world_id", worldId}});
            const JsonValue& guild = shown["target_player"]["guild"];
            if (list.rank)
                EXPECT_EQ(shown["target_player"]["profile"]["rank"].Int(), row[list.rank].Int()) << where;
            if (list.guild)
                EXPECT_EQ(guild["name"].String(), guildName) << where;
            if (std::string_view(list.path) == "/api/pvp/ranking")
                EXPECT_EQ(shown["target_player"]["profile"]["profile_display_item"]["pvp_ranking"].Int(),
                          row["ranking"].Int())
                    << where << ": her place in the arena";
            if (row.Find("is_join_guild"))
                EXPECT_EQ(row["is_join_guild"].Bool(), guild["guild_id"].Int() != 0) << where;
            if (guildName.empty())
                continue;
            ++named;
            if (guild["guild_id"].Int() == 0)
                continue;
            // Her own guild's page is her guild's top, with its members' list.
            const JsonValue detail =
                guild["guild_id"] == ownGuild["guild"]["guild_id"]
                    ? JsonValue::Object{{"guild", ownGuild["guild"]},
                                        {"guild_members",
                                         Post("/api/guild/members", JsonValue::Object())["guild_members"]}}
                    : Post("/api/guild/detail", JsonValue::Object{{"guild_id", guild["guild_id"]}});
            EXPECT_EQ(detail["guild"]["name"].String(), guildName) << where;
            const JsonValue* member = detail["guild_members"].FindItem("player_id", playerId);
            if (!member) {
                ADD_FAILURE() << where << " is not in the list of " << guildName;
                continue;
            }
            if (list.rank)
                EXPECT_EQ((*member)["rank"].Int(), row[list.rank].Int()) << where;
        }
        if (std::string_view(list.path).ends_with("produce_ranking"))
            EXPECT_GT(named, 50) << "most of those who play are in a guild";
    }
}

// A person has one id everywhere: whoever the arena, the rooms, the rankings, the stage awards, the friend lists and
// the guilds' lists name under an id is the one person, of one name and rank, that her profile tells.
TEST_F(StandInState, APersonHasOneIdEverywhere)
{
    struct Listed {
        const char* path;
        std::string body;
        /// Where the rows stand: a list of the answer, or of each of its groups.
        std::vector<const char*> rows;
        const char* id;
        const char* name;
        /// The player's rank, none where the row tells another figure.
        const char* rank;
    };
    const std::vector<Listed> lists{
        {"/api/pvp/", "{}", {"opponent_players"}, "player_id", "name", "rank"},
        {"/api/pvp/ranking", "{}", {"ranking_players"}, "player_id", "name", "rank"},
        {"/api/pvp/history",
         "{}",
         {"pvp_histories"},
         "opponent_player_id",
         "opponent_player_name",
         "opponent_player_rank"},
        {"/api/game_event/room/list",
         R"({"raid_id": 2, "raid_type": 2, "raid_mode": 2, "quest_id": 1})",
         {"rooms", "members"},
         "player_id",
         "player_name",
         "player_rank"},
        {"/api/game_event/ranking_event/overall_ranking",
         "{}",
         {"ranking_groups", "ranking_entities"},
         "player_id",
         "player_name",
         "player_rank"},
        {"/api/stage_awards/details",
         R"({"ranking_type": 1, "order": 1})",
         {"all_top_players"},
         "player_id",
         "player_name",
         "player_rank"},
        {"/api/friend/list", R"({"offset": 0})", {"friend_list"}, "player_id", "name", "rank"},
        {"/api/friend/requested_list", R"({"offset": 0})", {"requested_list"}, "player_id", "name", "rank"},
        {"/api/friend/block_list", R"({"offset": 0})", {"block_list"}, "player_id", "name", "rank"},
        {"/api/guild/join_request/list", "{}", {"join_requests"}, "player_id", "name", "rank"},
        {"/api/guild/members", "{}", {"guild_members"}, "player_id", "name", "rank"},
    };
    RefreshSession();
    const std::string me = server.Document("shared/player")["player_id"].String();
    struct Person {
        std::string name;
        int rank = 0;
        std::string where;
    };
    std::map<std::string, Person> people;
    for (const Listed& list : lists) {
        const JsonValue answer = Post(list.path, JsonValue::Parse(list.body));
        const std::vector<JsonValue> rows = RowsOf(answer, list.rows);
        ASSERT_FALSE(rows.empty()) << list.path;
        for (const JsonValue& row : rows) {
            const std::string id = row[list.id].String();
            if (id == me)
                continue;
            const JsonValue worldId = row.Find("world_id")            ? row["world_id"]
                                      : row.Find("opponent_world_id") ? row["opponent_world_id"]
                                                                      : JsonValue(1);
            const std::string key = fmt::format("{}@{}", id, worldId.Int());
            const Person listed{row[list.name].String(), list.rank ? row[list.rank].Int() : 0, list.path};
            const auto [kept, isNew] = people.try_emplace(key, listed);
            EXPECT_EQ(listed.name, kept->second.name) << key << " in " << list.path << " and " << kept->second.where;
            if (list.rank && kept->second.rank != 0)
                EXPECT_EQ(listed.rank, kept->second.rank)
                    << key << " in " << list.path << " and " << kept->second.where;
            else if (list.rank)
                kept->second.rank = listed.rank;
        }
    }
    ASSERT_GT(people.size(), 30u);
    for (const auto& [key, person] : people) {
        const size_t at = key.rfind('@');
        const JsonValue shown =
            Post("/api/player/detail",
                 JsonValue::Object{{"player_id", key.substr(0, at)}, {"world_id", std::stoi(key.substr(at + 1))}});
        const JsonValue& profile = shown["target_player"]["profile"];
        EXPECT_EQ(fmt::format("{} rank {}", profile["name"].String(), profile["rank"].Int()),
                  fmt::format("{} rank {}", person.name, person.rank))
            << key << ", as " << person.where << " tells her";
    }
}

// What her guild's page offers her to act on is of the guild that she is in: the cards to borrow and the requests
// for fragments are its members', and the gifts that waited for her in the guild that she left are lost with it, as
// the leave dialog tells her; a plain member is told of no request to join. In her first guild, all of it stays.
TEST_F(StandInState, WhatHerGuildsPageOffersIsOfTheGuildSheIsIn)
{
    constexpr int CloverClub = 3;
    const auto ids = [&](const JsonValue& rows, const char* player) {
        std::set<std::string> found;
        for (const JsonValue& row : rows.Items())
            found.insert((player ? row[player] : row)["player_id"].String());
        return found;
    };
    const auto offered = [&] {
        const JsonValue info = Post("/api/guild/info", JsonValue::Object());
        const JsonValue members = Post("/api/guild/members", JsonValue::Object())["guild_members"];
        const JsonValue requests = Post("/api/group_links/guild_member_request_list", JsonValue::Object());
        // The fourth frame's card is one that all of the sample guild's other members have opened.
        const JsonValue cards = Post("/api/group_links/guild_member_card_list",
                                     JsonValue::Object{{"group_links_frame_id", 4}, {"lender_player_id", ""}});
        const JsonValue gifts = Post("/api/guild/gift/receive/list", JsonValue::Object{{"offset", 0}});
        const std::set<std::string> mates = ids(members, nullptr);
        for (const auto& [what, people] : {std::pair{"request", ids(requests["requests"], "player")},
                                           std::pair{"card", ids(cards["card_list"], nullptr)},
                                           std::pair{"gift", ids(gifts["receive_gifts"], nullptr)}})
            for (const std::string& id : people)
                EXPECT_TRUE(mates.contains(id)) << "a " << what << " of " << id << ", who is not in her guild";
        return fmt::format("{} new requests, {} requests, {} cards, {} gifts, has gift {}, {} waiting to join, role {}",
                           info["group_links"]["open_fragment_request_ids"].Items().size(),
                           requests["requests"].Items().size(), cards["card_list"].Items().size(),
                           gifts["receive_gifts_count"].Int(), info["has_gift"].Bool(),
                           info["join_request_count"].Int(), info["role"]["role"].Int());
    };
    RefreshSession();
    EXPECT_EQ(offered(), "1 new requests, 3 requests, 3 cards, 55 gifts, has gift true, 3 waiting to join, role 1");
    Post("/api/guild/leave", JsonValue::Object());
    ASSERT_TRUE(Post("/api/guild/join", JsonValue::Object{{"guild_id", CloverClub}})["is_join_guild"].Bool());
    EXPECT_EQ(offered(), "0 new requests, 0 requests, 0 cards, 0 gifts, has gift false, 0 waiting to join, role 3");
    const JsonValue given =
        Post("/api/group_links/donate_fragment", JsonValue::Object{{"target_fragment_request_id", 1}, {"quantity", 1}});
    EXPECT_EQ(given["status"].Int(), 400) << "Tomo's request is her old guild's: " << given.ToJson();
}

// The members' requests for fragments are listed while they are open: one whose time is over leaves the list and the
// page's new requests, and what she gives to it is refused.
TEST_F(StandInState, AMembersRequestForFragmentsLeavesTheListAtItsEnd)
{
    RefreshSession();
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    const auto listed = [&] {
        const JsonValue list = Post("/api/group_links/guild_member_request_list", JsonValue::Object());
        const JsonValue info = Post("/api/guild/info", JsonValue::Object());
        return fmt::format("{} listed, {} new", list["requests"].Items().size(),
                           info["group_links"]["open_fragment_request_ids"].Items().size());
    };
    // Tomo's ends in five hours, Mika's, full, in two, Haru's in seven.
    EXPECT_EQ(listed(), "3 listed, 1 new");
    server.SetGameTime(StandIn::ApiServer::SampleGameTime() + TimeSpan(6, 0, 0));
    EXPECT_EQ(listed(), "1 listed, 0 new");
    const JsonValue given =
        Post("/api/group_links/donate_fragment", JsonValue::Object{{"target_fragment_request_id", 1}, {"quantity", 1}});
    EXPECT_EQ(given["status"].Int(), 400) << given.ToJson();
    server.SetGameTime(StandIn::ApiServer::SampleGameTime() + TimeSpan(8, 0, 0));
    EXPECT_EQ(listed(), "0 listed, 0 new");
}

// Every list that names a guild gives it the name, the member count and the level of its own page: the guilds'
// ranking on each tab, the guild event's ranking, the war's standings and league, the raid's guild lists and the
// directory. The guild event tells her guild's place and points as its ranking's row does, on the events' list and the
// event's quests too: the sample player's Starlight Circle, and the Clover Club that a new account joins.
TEST_F(StandInState, EveryListThatNamesAGuildGivesItTheNameCountAndLevelOfItsOwnPage)
{
    constexpr int NewWorld = 3;
    constexpr int CloverClub = 3;
    constexpr int GuildEvent = 5;
    struct Named {
        const char* path;
        JsonValue body;
        /// Where the rows stand: a list of the answer, or of each of its groups.
        std::vector<const char*> rows;
        const char* id;
        const char* name;
        /// The row's member count and level, none where the list tells none.
        const char* count;
        const char* level;
        /// The page that a tap on the row opens.
        const char* opens = "/api/guild/detail_for_gvg";
    };
    std::vector<Named> lists;
    for (const int tab : {1, 2, 3})
        lists.push_back({"/api/worldgroup_ranking/guild_ranking",
                         JsonValue::Object{{"character_id", 0}, {"ranking_type", tab}},
                         {"ranking_list"},
                         "guild_id",
                         "guild_name",
                         "current_member_number",
                         "guild_level",
                         "/api/guild/detail"});
    lists.push_back({"/api/game_event/guild_event/ranking/index",
                     JsonValue::Object{{"raid_id", GuildEvent}},
                     {"ranking_groups", "ranking_entities"},
                     "guild_id",
                     "name",
                     nullptr,
                     nullptr,
                     "/api/guild/detail_simple"});
    lists.push_back({"/api/gvg/battle_group_ranking/guild",
                     JsonValue::Object{{"battle_group_id", 1}},
                     {"current_ranking"},
                     "guild_id",
                     "guild_name",
                     "number_of_guild_members",
                     nullptr});
    lists.push_back({"/api/gvg/league_ranking",
                     JsonValue::Object{{"guild_class_group_type", 3}},
                     {"ranking"},
                     "guild_id",
                     "guild_name",
                     nullptr,
                     nullptr});
    for (const int period : {1, 2, 3, 4})
        lists.push_back({"/api/guild_raid/ranking/guild/list",
                         JsonValue::Object{{"ranking_period", period}, {"from_rank", 1}, {"to_rank", 100}},
                         {"rankings"},
                         "guild_id",
                         "guild_name",
                         nullptr,
                         "guild_rank"});

    const auto check = [&](int worldId) {
        // Her own guild's page is her guild's top; another's, its information.
        const int ownId = Post("/api/guild/info", JsonValue::Object(), worldId)["guild"]["guild_id"].Int();
        const auto compare = [&](const JsonValue& row, const char* id, const char* name, const char* count,
                                 const char* level, const char* opens, const std::string& where) {
            const JsonValue guild = Post(row[id].Int() == ownId ? "/api/guild/info" : opens,
                                         JsonValue::Object{{"guild_id", row[id]}}, worldId)["guild"];
            EXPECT_EQ(fmt::format("{} {} {} {}", row[id].Int(), row[name].String(),
                                  count ? row[count].Int() : guild["current_member_number"].Int(),
                                  level ? row[level].Int() : guild["level"].Int()),
                      fmt::format("{} {} {} {}", row[id].Int(), guild["name"].String(),
                                  guild["current_member_number"].Int(), guild["level"].Int()))
                << where << ", world " << worldId;
        };
        for (const Named& list : lists) {
            const JsonValue answer = Post(list.path, list.body, worldId);
            const std::vector<JsonValue> rows = RowsOf(answer, list.rows);
            EXPECT_FALSE(rows.empty()) << list.path << " " << list.body.ToJson();
            for (const JsonValue& row : rows)
                compare(row, list.id, list.name, list.count, list.level, list.opens,
                        fmt::format("{} {}", list.path, list.body.ToJson()));
        }

        // Her guild's place and points in the guild event are its row's, wherever they are told.
        const JsonValue ranking =
            Post("/api/game_event/guild_event/ranking/index", JsonValue::Object{{"raid_id", GuildEvent}}, worldId);
        std::string own = "none";
        for (const JsonValue& group : ranking["ranking_groups"].Items())
            for (const JsonValue& row : group["ranking_entities"].Items())
                if (row["guild_id"].Int() == ownId)
                    own = fmt::format("No. {}, {} pt", row["guild_rank"].Int(), row["point"].Int());
        EXPECT_NE(own, "none") << "her guild " << ownId << " takes part";
        EXPECT_EQ(fmt::format("No. {}, {} pt", ranking["group_rank"].Int(), ranking["group_point"].Int()), own);
        const JsonValue events = Post("/api/game_event/index", JsonValue::Object(), worldId);
        const JsonValue* raid = events["raid_info_list"].FindItem("raid_id", JsonValue(GuildEvent));
        if (!raid) {
            ADD_FAILURE() << "no guild event among the events";
            return own;
        }
        EXPECT_EQ(fmt::format("No. {}, {} pt", (*raid)["guild_event"]["rank"].Int(),
                              (*raid)["guild_event"]["total_guild_point"].Int()),
                  own)
            << "the events' list";
        const JsonValue quests =
            Post("/api/game_event/guild_event/list",
                 JsonValue::Object{{"raid_id", GuildEvent}, {"raid_type", GuildEvent}, {"raid_mode", 1}}, worldId);
        EXPECT_EQ(quests["total_guild_point"].Int(), ranking["group_point"].Int()) << "the event's quests";
        return own;
    };
    RefreshSession();
    EXPECT_EQ(check(1), "No. 2, 52000 pt");
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    // The directory that she chooses from.
    const JsonValue directory = Post("/api/guild/list", JsonValue::Object(), NewWorld);
    ASSERT_FALSE(directory["suggestions"].Items().empty());
    for (const JsonValue& suggestion : directory["suggestions"].Items()) {
        const JsonValue& listed = suggestion["guild_info"];
        const JsonValue guild =
            Post("/api/guild/detail", JsonValue::Object{{"guild_id", listed["guild_id"]}}, NewWorld)["guild"];
        EXPECT_EQ(fmt::format("{} {} {}", listed["name"].String(), listed["current_member_number"].Int(),
                              listed["level"].Int()),
                  fmt::format("{} {} {}", guild["name"].String(), guild["current_member_number"].Int(),
                              guild["level"].Int()));
    }
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(Post("/api/guild/join", JsonValue::Object{{"guild_id", CloverClub}}, NewWorld)["is_join_guild"].Bool());
    EXPECT_EQ(check(NewWorld), "No. 3, 38000 pt");
}

// A guild's level is the one that its experience reaches in the guild levels' table, 1,000 more for each level than
// for the one before, wherever its page is: hers, the directory's and the ranked guilds'. The news of her guild's first
// page tells a level-up only where the day's bonus that it tells took the guild over a level.
TEST_F(StandInState, EachGuildsLevelIsTheOneItsExperienceReachesAndItsNewsFollowsIt)
{
    const auto levelAt = [](int64_t exp) {
        int level = 1;
        while (level < 10 && exp >= 500LL * (level + 1) * level)
            ++level;
        return level;
    };
    RefreshSession();
    const JsonValue info = Post("/api/guild/info", JsonValue::Object());
    std::vector<int> ids{info["guild"]["guild_id"].Int(), 2, 3, 4, 5, 42};
    const JsonValue ranking =
        Post("/api/worldgroup_ranking/guild_ranking", JsonValue::Object{{"character_id", 0}, {"ranking_type", 2}});
    for (const JsonValue& row : ranking["ranking_list"].Items())
        ids.push_back(row["guild_id"].Int());
    for (const int id : ids) {
        const JsonValue guild =
            id == ids.front() ? info["guild"] : Post("/api/guild/detail", JsonValue::Object{{"guild_id", id}})["guild"];
        EXPECT_EQ(guild["level"].Int(), levelAt(guild["exp"].Long()))
            << guild["name"].String() << " with " << guild["exp"].Long() << " EXP";
    }
    ASSERT_TRUE(info["received_daily_bonus"]["is_received"].Bool());
    int64_t gained = 0;
    for (const JsonValue& reward : info["received_daily_bonus"]["guild_rewards"].Items())
        if (reward["type"].Int() == 1)
            gained += reward["quantity"].Long();
    const int64_t exp = info["guild"]["exp"].Long();
    EXPECT_EQ(info["guild"]["level"].Int(), levelAt(exp));
    EXPECT_EQ(info["is_guild_leveled_up"].Bool(), levelAt(exp - gained) < levelAt(exp))
        << exp - gained << " EXP before the bonus of " << gained;
}

// What a guild event's battle earns goes to her guild: its row in the event's ranking, the events' list and the quests
// tell the new total to every player, the guilds stand in the order of their points, one that passes another taking
// its place, and a restart keeps what was earned.
TEST_F(StandInState, AGuildEventBattleAddsItsPointsToHerGuildsRowForEveryPlayer)
{
    constexpr int NewWorld = 3;
    constexpr int GuildEvent = 5;
    constexpr int SunnySideUp = 5;
    constexpr int GrandFinale = 5;
    const JsonValue raid = JsonValue::Object{{"raid_id", GuildEvent}, {"raid_type", GuildEvent}, {"raid_mode", 1}};
    // The ranking's rows in their places, and her guild's place and points as each answer tells them.
    const auto ranking = [&](int worldId) {
        const JsonValue answer = Post("/api/game_event/guild_event/ranking/index", raid, worldId);
        std::string rows;
        for (const JsonValue& group : answer["ranking_groups"].Items()) {
            for (const JsonValue& row : group["ranking_entities"].Items())
                rows += fmt::format("{} {} {}, ", row["guild_rank"].Int(), row["name"].String(), row["point"].Int());
            rows += "| ";
        }
        return rows;
    };
    const auto told = [&](int worldId) {
        const JsonValue answer = Post("/api/game_event/guild_event/ranking/index", raid, worldId);
        const JsonValue events = Post("/api/game_event/index", JsonValue::Object(), worldId);
        const JsonValue* info = events["raid_info_list"].FindItem("raid_id", JsonValue(GuildEvent));
        const JsonValue quests = Post("/api/game_event/guild_event/list", raid, worldId);
        return fmt::format("ranking No. {} {}; events No. {} {}; quests No. {} {}", answer["group_rank"].Int(),
                           answer["group_point"].Int(), info ? (*info)["guild_event"]["rank"].Int() : -1,
                           info ? (*info)["guild_event"]["total_guild_point"].Int() : -1, quests["rank"].Int(),
                           quests["total_guild_point"].Int());
    };
    const auto everywhere = [](int rank, int points) {
        return fmt::format("ranking No. {0} {1}; events No. {0} {1}; quests No. {0} {1}", rank, points);
    };
    // A room of her own for the quest, fought once a rival of the house has joined it and is ready: the points that it
    // earned.
    const auto battle = [&](int worldId) {
        JsonValue quest = raid;
        quest["quest_id"] = GrandFinale;
        quest["condition"] = JsonValue::Object{{"required_password", ""},
                                               {"is_same_guild_members_only", false},
                                               {"required_minimum_deck_total_battle_point", 0}};
        const JsonValue room = Post("/api/game_event/guild_event/create", quest, worldId);
        EXPECT_FALSE(room["error_code"].IsString()) << room.ToJson();
        for (int poll = 0; poll < 6; ++poll)
            Post("/api/game_event/room/check_status",
                 JsonValue::Object{{"room_id", room["room_id"]}, {"last_updated_at", ""}}, worldId);
        const JsonValue fought =
            Post("/api/game_event/guild_event/start", JsonValue::Object{{"room_id", room["room_id"]}}, worldId);
        EXPECT_FALSE(fought["error_code"].IsString()) << fought.ToJson();
        return fought["event_point"].Int();
    };
    RefreshSession();
    EXPECT_EQ(told(1), everywhere(2, 52000));
    ASSERT_EQ(battle(1), 3500);
    EXPECT_EQ(told(1), everywhere(2, 55500));

    // Another player sees what she earned, and earns for the guild that she joins.
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(
        Post("/api/guild/join", JsonValue::Object{{"guild_id", SunnySideUp}}, NewWorld)["is_join_guild"].Bool());
    EXPECT_EQ(ranking(NewWorld), "1 Moonlit Parade 66000, 2 Starlight Circle 55500, 3 Clover Club 38000, | "
                                 "4 Velvet Encore 31000, 5 Sunny Side Up 24500, | ");
    EXPECT_EQ(told(NewWorld), everywhere(5, 24500));
    ASSERT_EQ(battle(NewWorld), 3500);
    EXPECT_EQ(told(NewWorld), everywhere(5, 28000)) << "not yet past Velvet Encore";
    ASSERT_EQ(battle(NewWorld), 3500);
    EXPECT_EQ(told(NewWorld), everywhere(4, 31500)) << "past Velvet Encore";
    EXPECT_EQ(ranking(1), "1 Moonlit Parade 66000, 2 Starlight Circle 55500, 3 Clover Club 38000, | "
                          "4 Sunny Side Up 31500, 5 Velvet Encore 31000, | ")
        << "each group keeps its count of places";

    server.Restart();
    RefreshSession();
    EXPECT_EQ(told(1), everywhere(2, 55500));
    EXPECT_EQ(told(NewWorld), everywhere(4, 31500));
}

// A guild event quest's win pays the points that its row promises as its most: a boss emptied pays all of them, and
// the overkill boss pays them in proportion to what the room took of its most.
TEST_F(StandInState, AGuildEventWinPaysTheMostPointsThatItsQuestPromises)
{
    constexpr int GuildEvent = 5;
    const JsonValue raid = JsonValue::Object{{"raid_id", GuildEvent}, {"raid_type", GuildEvent}, {"raid_mode", 1}};
    RefreshSession();
    const JsonValue quests = Post("/api/game_event/guild_event/list", raid);
    struct Case {
        int questId;
        int points;
    };
    for (const Case& c : {Case{1, 1000}, Case{2, 2000}, Case{3, 3000}, Case{5, 3500}}) {
        SCOPED_TRACE(c.questId);
        if (c.questId != 5) {
            const JsonValue* row = quests["quests"].FindItem("id", c.questId);
            ASSERT_TRUE(row);
            EXPECT_EQ((*row)["max_event_point"].Int(), c.points) << "the row's promise";
        }
        JsonValue quest = raid;
        quest["quest_id"] = c.questId;
        quest["condition"] = JsonValue::Object{{"required_password", ""},
                                               {"is_same_guild_members_only", false},
                                               {"required_minimum_deck_total_battle_point", 0}};
        const JsonValue room = Post("/api/game_event/guild_event/create", quest);
        ASSERT_FALSE(room["error_code"].IsString()) << room.ToJson();
        for (int poll = 0; poll < 6; ++poll)
            Post("/api/game_event/room/check_status",
                 JsonValue::Object{{"room_id", room["room_id"]}, {"last_updated_at", ""}});
        const JsonValue fought =
            Post("/api/game_event/guild_event/start", JsonValue::Object{{"room_id", room["room_id"]}});
        ASSERT_FALSE(fought["error_code"].IsString()) << fought.ToJson();
        EXPECT_EQ(fought["event_point"].Int(), c.points);
    }
}

// What the sample's player did to her guild stays the guild's once she has left it: the leader whom she named, the
// member whom she sent away and the message she wrote are what every list that names it tells, for her from her new
// guild and for another player, across a restart.
TEST_F(StandInState, WhatSheDidToAGuildSheLeftStaysThatGuildsForEveryone)
{
    constexpr int NewWorld = 3;
    constexpr int StarlightCircle = 1;
    constexpr int CloverClub = 3;
    const auto seen = [&](int worldId) {
        const JsonValue simple =
            Post("/api/guild/detail_simple", JsonValue::Object{{"guild_id", StarlightCircle}}, worldId);
        const JsonValue war =
            Post("/api/guild/detail_for_gvg", JsonValue::Object{{"guild_id", StarlightCircle}}, worldId);
        return fmt::format("{} leads {} of {}, \"{}\"; war: {} leads {}, \"{}\"",
                           simple["admin_member"]["name"].String(), simple["guild"]["current_member_number"].Int(),
                           simple["guild"]["name"].String(), simple["guild_message"].String(),
                           war["admin_member"]["name"].String(), war["guild"]["current_member_number"].Int(),
                           war["guild"]["guild_message"].String());
    };
    const auto guildOf = [&](const char* playerId, int worldId) {
        const JsonValue profile =
            Post("/api/player/detail", JsonValue::Object{{"player_id", playerId}, {"world_id", 1}}, worldId);
        const JsonValue& guild = profile["target_player"]["guild"];
        return fmt::format("{} {}", guild["name"].String(), guild["role"].Int());
    };
    RefreshSession();
    Rename("Aiko");
    const JsonValue members = Post("/api/guild/members", JsonValue::Object());
    const auto idOf = [&](std::string_view name) {
        for (const JsonValue& member : members["guild_members"].Items())
            if (member["name"].String() == name)
                return member;
        ADD_FAILURE() << "no " << name << " in her guild";
        return JsonValue();
    };
    const JsonValue mika = idOf("Mika");
    const JsonValue tomo = idOf("Tomo");
    Post("/api/guild/purge", JsonValue::Object{{"target_player_id", tomo["player_id"]}, {"target_world_id", 1}});
    Post("/api/guild/guild_message/change", JsonValue::Object{{"guild_message", "Mika leads us now."}});
    Post("/api/guild/member/role/change",
         JsonValue::Object{{"target_player_id", mika["player_id"]}, {"target_world_id", 1}, {"target_role", 1}});
    // While she is in it, others see it as she left it.
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    EXPECT_EQ(seen(NewWorld), "Mika leads 3 of Starlight Circle, \"Mika leads us now.\"; war: Mika leads 3, "
                              "\"Mika leads us now.\"");

    Post("/api/guild/leave", JsonValue::Object());
    ASSERT_TRUE(Post("/api/guild/join", JsonValue::Object{{"guild_id", CloverClub}})["is_join_guild"].Bool());
    const std::string left = "Mika leads 2 of Starlight Circle, \"Mika leads us now.\"; war: Mika leads 2, "
                             "\"Mika leads us now.\"";
    EXPECT_EQ(seen(1), left) << "from her new guild";
    EXPECT_EQ(seen(NewWorld), left) << "for another player";
    EXPECT_EQ(guildOf(mika["player_id"].String().c_str(), 1), "Starlight Circle 1") << "Mika's profile";
    EXPECT_EQ(guildOf(tomo["player_id"].String().c_str(), NewWorld), " 0") << "Tomo was sent away";

    server.Restart();
    RefreshSession();
    EXPECT_EQ(seen(NewWorld), left) << "kept";
    EXPECT_EQ(seen(1), left);
}

// Last week's standings of a battle group are the war as it stood when that week closed: none before a week has
// closed, and then the venues held and the points won in it, while this week's begin again with the new day; the
// record is kept across a restart.
TEST_F(StandInState, LastWeeksWarStandingsAreTheWarAsItsWeekClosed)
{
    using StandIn::WarServer;
    const auto standings = [&](const char* kind, const char* week) {
        std::vector<std::string> rows;
        const JsonValue answer = Post(fmt::format("/api/gvg/battle_group_ranking/{}", kind),
                                      JsonValue::Object{{"battle_group_id", 1}, {"player_guild_id", 1}});
        for (const JsonValue& row : answer[week].Items())
            rows.push_back(
                fmt::format("{} {} {}", row["order"].Int(), row["guild_name"].String(),
                            row[std::string_view(kind) == "site" ? "gained_tour_point" : "tour_point"].Long()));
        return rows;
    };
    // A Wednesday.
    FixedTime time("2030-06-05 12:00");
    RefreshSession();
    EXPECT_THAT(standings("guild", "lastweek_ranking"), testing::IsEmpty()) << "no week has closed";
    WarServer& war = servers.war;
    war.RivalDeclares(2);
    war.RivalStacks(2, true);
    war.Fight(2, true);
    const std::vector<std::string> week = standings("guild", "current_ranking");
    ASSERT_EQ(week.front(), "1 Moonlit Parade 30");
    EXPECT_EQ(standings("site", "current_ranking"), week);

    // The next Monday: the week closed with the war as it stood, and a new day begins from the venues as they begin.
    time.Advance(TimeSpan::FromDays(5));
    war.PlayShortDay(true);
    EXPECT_EQ(standings("guild", "lastweek_ranking"), week);
    EXPECT_EQ(standings("site", "lastweek_ranking"), week);
    EXPECT_EQ(standings("guild", "current_ranking").front(), "1 Starlight Circle 0");

    {
        StandIn::Servers again(AnswersDirectory(), BuildDirectory() / "content");
        again.api.KeepStateIn(folder.Path());
        ASSERT_TRUE(again.war.LastWeek(1));
        EXPECT_EQ(again.war.LastWeek(1)->points, war.LastWeek(1)->points);
    }
    // A week later still, the week with no war before it has no standings of its own.
    time.Advance(TimeSpan::FromDays(14));
    EXPECT_THAT(standings("guild", "lastweek_ranking"), testing::IsEmpty());
}

// A chat is one for all who read it: a guild's for its members, a world's for its players, each line naming its sender
// as she is, at the time that it was sent, however late it is read, and all of it kept across a restart.
TEST_F(StandInState, AChatIsOneForAllWhoReadItAndItsLinesKeepTheirSendersAndTimes)
{
    constexpr int NewWorld = 3;
    constexpr int OtherNewWorld = 4;
    constexpr int CloverClub = 3;
    constexpr int GuildChat = 3;
    constexpr int WorldChat = 2;
    const auto lines = [&](int chatType, int worldId) {
        std::vector<std::string> shown;
        const JsonValue answer = Post("/api/chat/get_message",
                                      JsonValue::Object{{"chat_type", chatType},
                                                        {"start_serial_number", std::numeric_limits<int64_t>::max()},
                                                        {"count", 50}},
                                      worldId);
        for (const JsonValue& line : answer["messages"].Items())
            shown.push_back(fmt::format("{}@{} {}: {}{}", line["sender"]["sender_name"].ToJson(),
                                        line["sender"]["sender_world_id"].Int(), line["sent_at"].String(),
                                        line["message"].String(), line["stamp_id"].Int() ? " (stamp)" : ""));
        return shown;
    };
    const auto post = [&](int chatType, std::string_view text, int worldId) {
        return Post(
            "/api/chat/post_message",
            JsonValue::Object{
                {"chat_type", chatType}, {"message", std::string(text)}, {"stamp_id", 0}, {"current_serial_number", 0}},
            worldId);
    };
    RefreshSession();
    const std::vector<std::string> sample = lines(GuildChat, 1);
    ASSERT_EQ(sample.size(), 4u) << "the sample guild's own lines";
    server.SetGameTime(server.GameTime().AddHours(2));
    EXPECT_EQ(lines(GuildChat, 1), sample) << "a line keeps the time that it was sent";

    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    EXPECT_EQ(post(GuildChat, "Anyone here?", NewWorld)["error_code"], "Orvel.Guild.GuildNotFoundError")
        << "in no guild";
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(Post("/api/guild/join", JsonValue::Object{{"guild_id", CloverClub}}, NewWorld)["is_join_guild"].Bool());
    EXPECT_TRUE(lines(GuildChat, NewWorld).empty()) << "nothing of another guild's talk";
    // Her world's chat begins as the sample's world's does, its people of her world as she meets them.
    const std::vector<std::string> world = lines(WorldChat, NewWorld);
    EXPECT_FALSE(world.empty());
    for (const std::string& line : world)
        EXPECT_THAT(line, testing::HasSubstr(fmt::format("\"@{} ", NewWorld)));
    post(GuildChat, "Hi Clover!", NewWorld);
    const std::vector<std::string> clover = lines(GuildChat, NewWorld);
    ASSERT_EQ(clover.size(), 1u);
    EXPECT_THAT(clover.front(), testing::StartsWith(fmt::format("\"Hanako\"@{} ", NewWorld)));
    EXPECT_THAT(clover.front(), testing::EndsWith(": Hi Clover!"));
    EXPECT_EQ(lines(GuildChat, 1), sample) << "her guild's talk is not the sample guild's";

    // Another member of her guild reads her line, also after a restart.
    Post("/api/player/signup", JsonValue::Object{{"name", "Kaori"}, {"main_unit_id", 105}}, OtherNewWorld);
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(
        Post("/api/guild/join", JsonValue::Object{{"guild_id", CloverClub}}, OtherNewWorld)["is_join_guild"].Bool());
    server.Restart();
    RefreshSession();
    EXPECT_EQ(lines(GuildChat, OtherNewWorld), clover);
    EXPECT_EQ(lines(GuildChat, 1), sample);
}

// The guild's page tells her own day and backstage: on the day that she joins or founds a guild its flower stands take
// no offering of hers, and from the next she has the day's ten; the backstage is hers, a new account's with nobody in
// its slots and nothing in its gauge until she feeds it, and the sample player's with her three members.
TEST_F(StandInState, AGuildJustJoinedTellsHerOwnOfferingsAndBackstage)
{
    constexpr int NewWorld = 3;
    constexpr int CloverClub = 3;
    const auto page = [&](int worldId) {
        const JsonValue info = Post("/api/guild/info", JsonValue::Object(), worldId);
        const JsonValue& gauge = info["backstage_gauge"];
        return fmt::format("offerings {} open {} members {} gauge {}/{}",
                           info["flower_stand_remaining_enhance_count"].Int(), info["is_open_flower_stand"].Bool(),
                           info["backstage_slot_unit_count"].Int(), gauge["remaining_gauge_point"].Int(),
                           gauge["max_gauge_point"].Int());
    };
    const auto offer = [&](int worldId) {
        return Post("/api/flower_stand/enhance", JsonValue::Object{{"flower_stand_id", 1}, {"enhance_item_id", 1}},
                    worldId);
    };
    RefreshSession();
    EXPECT_EQ(page(1), "offerings 1 open true members 3 gauge 60/100") << "the sample player's day";

    const auto offeringsLeftAtSignIn = [&](int worldId) {
        return Post("/api/player/initialize", JsonValue::Object(), worldId)["has_flower_stand_remaining_enhance"]
            .Bool();
    };
    EXPECT_TRUE(offeringsLeftAtSignIn(1));
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    EXPECT_FALSE(offeringsLeftAtSignIn(NewWorld)) << "in no guild, no offering is hers";
    ReachTheRankThatJoinsGuilds();
    ASSERT_TRUE(Post("/api/guild/join", JsonValue::Object{{"guild_id", CloverClub}}, NewWorld)["is_join_guild"].Bool());
    EXPECT_EQ(page(NewWorld), "offerings 0 open false members 0 gauge 0/100");
    EXPECT_FALSE(offeringsLeftAtSignIn(NewWorld)) << "none on the day she joined";
    EXPECT_EQ(Post("/api/flower_stand/overview", JsonValue::Object(), NewWorld)["remaining_enhance_count"].Int(), 0);
    EXPECT_EQ(offer(NewWorld)["error_code"], "Orvel.FlowerStand.EnhanceCountNotEnoughError");

    server.SetGameTime({2030, 6, 6, 5, 0, 0, TimeSpan(9, 0, 0)});
    EXPECT_EQ(page(NewWorld), "offerings 10 open true members 0 gauge 0/100") << "the next game day";

    // The sample player founds a guild of her own: none today, as for a guild joined; its stands start afresh, so the
    // slot that the old guild's stand had opened closes, and the member in it leaves it.
    Post("/api/guild/leave", JsonValue::Object());
    Post("/api/guild/create", JsonValue::Object{{"name", "Sunny Days"}, {"icon_id", 2}});
    EXPECT_THAT(page(1), testing::StartsWith("offerings 0 open false members 2 "));
}

// Pieces given open a member card only once she holds the thirty that it takes, as the rainbow road does, and those
// are spent: the sample player's 18 of Mio's Fountain Pen with ten more are 28 of 30, kept, the card still closed; ten
// more open it and leave her the 8 beyond, the answer's last entry of them telling 8.
TEST_F(StandInState, PiecesOpenAMemberCardOnlyOnceTheyReachWhatItTakes)
{
    constexpr int Card = 4009;
    RefreshSession();
    const auto card = [&] {
        return *server.Document("shared/cards/sub_unit_memorias").FindItem("sub_unit_memoria_id", Card);
    };
    const auto piecesTold = [](const JsonValue& answer) {
        int64_t told = -1;
        for (const JsonValue& entry : answer["updated_items"].Items())
            if (entry["type"].Int() == 330 && entry["id"].Int() == Card)
                told = entry["after_quantity"].Long();
        return told;
    };
    ASSERT_EQ(card()["fragment_quantity"].Long(), 18);

    const JsonValue first = ReceiveAsPresent(330, Card, 10, 1);
    EXPECT_THAT(first["opened_sub_unit_memorias"].Items(), testing::IsEmpty());
    EXPECT_EQ(piecesTold(first), 28);
    EXPECT_EQ(card()["level"].Int(), 0) << "28 of 30 leave it closed";
    EXPECT_EQ(card()["fragment_quantity"].Long(), 28);

    const JsonValue second = ReceiveAsPresent(330, Card, 10, 1);
    ASSERT_EQ(second["opened_sub_unit_memorias"].Items().size(), 1u);
    EXPECT_EQ(second["opened_sub_unit_memorias"].At(0)["level"].Int(), 1);
    EXPECT_EQ(piecesTold(second), 8);
    EXPECT_EQ(card()["level"].Int(), 1);
    EXPECT_EQ(card()["fragment_quantity"].Long(), 8);
}

// Her memoria stills are those of the cards that she holds: none at first, and a card's own from the moment it is hers
// (a centre memoria given or made from its pieces, a sub-unit memoria opened), which the answer that gives it tells.
TEST_F(StandInState, ANewAccountsMemoriaStillsAreThoseOfHerCards)
{
    constexpr int NewWorld = 3;
    RefreshSession();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    const auto stills = [&] {
        std::vector<int> ids;
        const JsonValue initialize = Post("/api/player/initialize", JsonValue::Object(), NewWorld);
        // The sample's memoria stills are 1 to 12, and its sub-unit memoria stills 29 to 40.
        for (const JsonValue& photo : initialize["player_photos"].Items())
            if (const int id = photo["photo_id"].Int(); id <= 12 || (id >= 29 && id <= 40))
                ids.push_back(id);
        return ids;
    };
    const auto told = [](const JsonValue& answer) {
        std::vector<std::string> items;
        for (const JsonValue& item : answer["updated_items"].Items())
            items.push_back(fmt::format("{}/{}", item["type"].Int(), item["id"].Int()));
        return items;
    };
    EXPECT_THAT(stills(), testing::IsEmpty()) << "she holds no card";

    EXPECT_THAT(told(ReceiveAsPresent(112, 3005, 1, NewWorld)), testing::ElementsAre("112/3005", "240/5"))
        << "Rin's memoria, and its still";
    EXPECT_THAT(told(ReceiveAsPresent(330, 4002, 30, NewWorld)), testing::ElementsAre("330/4002", "330/4002", "240/30"))
        << "Hinata's sub-unit memoria, which its thirty pieces open and are spent on, and its own still";
    EXPECT_THAT(stills(), testing::ElementsAre(5, 30));

    // Koharu's memoria made from its twenty pieces brings its still, as one given does.
    ReceiveAsPresent(113, 3011, 20, NewWorld);
    EXPECT_THAT(told(Post("/api/memoria/make", JsonValue::Object{{"memoria_fragment_id", 3011}}, NewWorld)),
                testing::Contains("240/11"));
    EXPECT_THAT(stills(), testing::ElementsAre(5, 30, 11));
}

// Her other stills are those that she is given: at first only the home's picture, from her sign-up on, and none of the
// sample player's magazine covers or members' stills; a still given, as her first campaign day gives one, is hers
// from then on, across a restart. The sample player keeps hers.
TEST_F(StandInState, ANewAccountsOtherStillsAreThoseSheIsGiven)
{
    constexpr int NewWorld = 3;
    constexpr int CoverStars = 13;
    constexpr int PrismHall = 14;
    constexpr int SummerCover = 19;
    const DateTimeOffset signedUp = StandIn::ApiServer::SampleGameTime();
    server.SetGameTime(signedUp);
    RefreshSession();
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    const auto stills = [&](int worldId) {
        std::vector<int> ids;
        const JsonValue initialize = Post("/api/player/initialize", JsonValue::Object(), worldId);
        // The sample's memoria stills are 1 to 12, and its sub-unit memoria stills 29 to 40.
        for (const JsonValue& photo : initialize["player_photos"].Items())
            if (const int id = photo["photo_id"].Int(); id > 12 && (id < 29 || id > 40)) {
                ids.push_back(id);
                const auto since = DateTimeOffset::TryParse(photo["inserted_at"].String());
                EXPECT_TRUE(since && (*since - signedUp).TotalMinutes() >= -1.0 || worldId != NewWorld)
                    << photo.ToJson();
            }
        return ids;
    };
    EXPECT_THAT(stills(NewWorld), testing::ElementsAre(PrismHall)) << "the home's picture alone";

    const JsonValue receipt = ReceiveAsPresent(240, CoverStars, 1, NewWorld);
    const JsonValue* told = receipt["updated_items"].FindItem("type", JsonValue(240));
    ASSERT_TRUE(told);
    EXPECT_EQ(
        fmt::format("{} {} {}", (*told)["id"].Int(), (*told)["before_quantity"].Int(), (*told)["after_quantity"].Int()),
        "13 0 1");
    EXPECT_THAT(stills(NewWorld), testing::ElementsAre(PrismHall, CoverStars));
    server.Restart();
    RefreshSession();
    EXPECT_THAT(stills(NewWorld), testing::ElementsAre(PrismHall, CoverStars)) << "after a restart";
    EXPECT_THAT(stills(1), testing::Contains(SummerCover)) << "the sample player's";
}

// What a new account holds is what her sign-up gave her: no member card, equipment pieces, favourite or locked piece
// of the sample player's, the centre skills of her centre's type at their first level, and an empty backstage; a card
// first met as pieces is listed as one not yet opened, and other players' parties open without her cards. The sample
// player keeps hers.
TEST_F(StandInState, ANewAccountsCardsSkillsAndBackstageAreHerOwn)
{
    RefreshSession();
    const JsonValue sample = Post("/api/player/initialize", JsonValue::Object(), 1);
    EXPECT_EQ(sample["sub_unit_memorias"].Items().size(), 9u);
    EXPECT_EQ(server.Document("shared/units/skills").At(0)["skill_level"].Int(), 2);

    constexpr int NewWorld = 3;
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    const JsonValue initialize = Post("/api/player/initialize", JsonValue::Object(), NewWorld);
    for (const char* list : {"sub_unit_memorias", "equipment_fragments", "favorite_memoria_ids",
                             "locked_player_equipment_ids", "reward_received_memoria_mission_ids"})
        EXPECT_THAT(initialize[list].Items(), testing::IsEmpty()) << list;
    for (const JsonValue& bonus : initialize["sub_unit_memoria_level_up_bonuses"].Items())
        EXPECT_EQ(bonus["bonus_rate"].Double(), 0.0) << "she holds no card to raise it";
    // "id level", those open marked: Rin's, of agility, as a restart keeps them.
    const auto skills = [](const JsonValue& initialized) {
        std::vector<std::string> shown;
        for (const JsonValue& skill : initialized["all_battle_skill_in_main_unit"].Items())
            shown.push_back(fmt::format("{} {}{} {}", skill["battle_skill_id"].Int(), skill["skill_level"].Int(),
                                        skill["is_open"].Bool() ? " open" : "", skill["skill_effect_text"].String()));
        return shown;
    };
    const auto agility = testing::ElementsAre(
        "104 1 open Deals 80% damage to one rival, twice.", "105 1 Raises the party's evasion by 12% for 2 turns.",
        "106 1 Lowers every rival's accuracy by 12% for 2 turns.", "107 1 Deals 105% damage to three rivals.");
    EXPECT_THAT(skills(initialize), agility);
    EXPECT_EQ(initialize["added_skill_level_count"].Int(), 0);

    std::set<int64_t> members;
    for (const JsonValue& member : initialize["sub_units"].Items())
        members.insert(member["character"]["unit_id"].Long());
    const JsonValue backstage = Post("/api/backstage/", JsonValue::Object(), NewWorld);
    for (const JsonValue& slot : backstage["slots"].Items()) {
        const int64_t member = slot["sub_unit_id"].Long();
        EXPECT_TRUE(member == 0 || members.contains(member)) << "slot " << slot["slot_index"].Int() << ": " << member;
        EXPECT_EQ(slot["parameter_value"].Int(), 0);
    }
    EXPECT_THAT(backstage["box_lunches"].Items(), testing::IsEmpty());

    // The pieces that a card of hers takes bring it, as the present box gives them.
    constexpr int Card = 4010;
    const JsonValue received = ReceiveAsPresent(330, Card, 30, NewWorld);
    EXPECT_EQ(received["status"].Int(), 200);
    const JsonValue cards = server.Document("shared/cards/sub_unit_memorias");
    const JsonValue* card = cards.FindItem("sub_unit_memoria_id", Card);
    ASSERT_TRUE(card);
    EXPECT_EQ((*card)["awakening_count"].Int(), 0);
    ASSERT_EQ(received["opened_sub_unit_memorias"].Items().size(), 1u);
    EXPECT_EQ(received["opened_sub_unit_memorias"].At(0)["level"].Int(), 1);

    const JsonValue deck =
        Post("/api/player/detail/deck",
             JsonValue::Object{{"player_id", "player-mika"}, {"world_id", 1}, {"game_mode", 1}}, NewWorld);
    EXPECT_EQ(deck["status"].Int(), 200);

    server.Restart();
    RefreshSession();
    EXPECT_THAT(skills(Post("/api/player/initialize", JsonValue::Object(), NewWorld)), agility);
    const JsonValue again = Post("/api/player/initialize", JsonValue::Object(), 1);
    EXPECT_EQ(again["sub_unit_memorias"], sample["sub_unit_memorias"]) << "the sample player's stay hers";
    EXPECT_EQ(again["all_battle_skill_in_main_unit"], sample["all_battle_skill_in_main_unit"]);
}

// The tutorial's own answers show the units that the account then has: each centre, and her two first members (of the
// three whom the answers carry, those who are not her centre), have the total power and the figures (appeal, stamina
// and the rest) that the server gives her when she signs up with them.
TEST_F(StandInState, TheTutorialsUnitsHaveThePowersThatHerAccountGetsThem)
{
    const auto read = [](const std::string& file) {
        const std::string text = ReadFile(SourceDirectory() / "assets/bundles/Tutorial" / file);
        return JsonValue::Parse(std::string_view(text).substr(text.find('\n') + 1));
    };
    // Every member's record that a tutorial answer carries, by the file it comes in.
    std::vector<std::pair<std::string, JsonValue>> tutorialMembers;
    for (const char* file : {"Answers/OpenUnit/2021.txt", "Answers/OpenUnit/2051.txt", "Answers/OpenUnit/2081.txt"})
        tutorialMembers.emplace_back(file, read(file)["updated_unit"]);
    for (const char* file : {"Answers/Initialize/start.txt", "Answers/Initialize/fragments.txt",
                             "Answers/Initialize/members.txt", "Answers/Initialize/deck.txt"}) {
        const JsonValue answer = read(file);
        for (const JsonValue& unit : answer["sub_units"].Items())
            tutorialMembers.emplace_back(file, unit);
    }
    ASSERT_GE(tutorialMembers.size(), 6u);
    constexpr std::array Figures{"base_parameter",           "base_battle_parameter",
                                 "battle_parameter",         "battle_parameter_percentage",
                                 "battle_parameter_up_rate", "special_parameter"};
    const auto expectSameUnit = [&](const JsonValue& server, const JsonValue& tutorial) {
        EXPECT_EQ(server["character"]["total_battle_point"], tutorial["character"]["total_battle_point"]);
        for (const char* figures : Figures)
            EXPECT_EQ(server[figures], tutorial[figures])
                << figures << ": " << server[figures].ToJson() << " against " << tutorial[figures].ToJson();
    };
    const JsonValue centres = read("MainUnits.txt");
    for (const char* type : {"strength", "agility", "intelligence"}) {
        SCOPED_TRACE(type);
        const JsonValue centre = centres[fmt::format("{}_main_unit", type)];
        server.Restart(true);
        RefreshSession();
        Post("/api/player/signup",
             JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", centre["character"]["unit_id"]}}, 3);
        const JsonValue units = Post("/api/unit/list", JsonValue::Object{}, 3);
        const JsonValue mainUnits = units["main_units"];
        ASSERT_FALSE(mainUnits.Items().empty());
        // The tutorial shows her centre before its last step strengthens her piece once: one more point of least
        // appeal, two of most, and three or four of power as the attack's average rounds.
        const JsonValue& signedUp = mainUnits.Items()[0];
        const int64_t power = signedUp["character"]["total_battle_point"].Long();
        const int64_t shown = centre["character"]["total_battle_point"].Long();
        EXPECT_TRUE(power == shown + 3 || power == shown + 4) << power << " against " << shown;
        JsonValue strengthened = centre;
        strengthened["battle_parameter"]["min_attack"] = centre["battle_parameter"]["min_attack"].Int() + 1;
        strengthened["battle_parameter"]["max_attack"] = centre["battle_parameter"]["max_attack"].Int() + 2;
        // Her piece's basic status is part of the rise of each figure that it raises.
        for (const char* key : {"min_attack", "max_attack"}) {
            const double base = centre["base_battle_parameter"][key].Double();
            const double final = strengthened["battle_parameter"][key].Double();
            strengthened["battle_parameter_up_rate"][key] = std::round((final - base) * 1000 / base) / 1000;
        }
        strengthened["character"]["total_battle_point"] = power;
        expectSameUnit(signedUp, strengthened);
        const JsonValue subUnits = units["sub_units"];
        ASSERT_EQ(subUnits.Items().size(), 2u);
        for (const JsonValue& member : subUnits.Items()) {
            int compared = 0;
            for (const auto& [file, tutorials] : tutorialMembers) {
                SCOPED_TRACE(file);
                if (member["character"]["unit_id"] == tutorials["character"]["unit_id"]) {
                    expectSameUnit(member, tutorials);
                    ++compared;
                }
            }
            EXPECT_GE(compared, 2) << member["character"]["unit_id"].Int() << " is in the tutorial's answers";
        }
    }
}

TEST_F(StandInState, AnAccountsPasswordIsKeptOnlyAsItsHash)
{
    RefreshSession();
    const JsonValue connect = JsonValue::Object{{"user_id", "1002003004005"}, {"user_secret", "encore-2025"}};
    // As the client registers: the id and the password themselves.
    Post("/vara/idpw/v1/register", connect);
    server.Restart();
    RefreshSession();
    EXPECT_EQ(Kept().find("encore-2025"), std::string::npos);

    JsonValue wrong = connect;
    wrong["user_secret"] = "encore-2024";
    const JsonValue refused =
        Post("/vara/idpw/v1/add_device", JsonValue::Object{{"secret_key", "another device"}, {"connect_info", wrong}});
    EXPECT_EQ(refused["error_code"], "DAS.CIDPW.USER_NOT_FOUND");
    const JsonValue added = Post("/vara/idpw/v1/add_device",
                                 JsonValue::Object{{"secret_key", "another device"}, {"connect_info", connect}});
    EXPECT_EQ(added["device_id"], StandIn::Accounts::DeviceIdOf("another device"));
}

// Once her account has moved to another device, the one she left is told so with the master data's own error as it
// would play, at once and after a restart, and is neither let into the account nor given a new player. It still
// learns the content's version, which is nobody's, and the worlds, as a device that has never played, so that its
// title stands for a move back onto it, which lets it in again.
TEST_F(StandInState, ADeviceThatHerAccountMovedAwayFromIsToldSo)
{
    const JsonValue mine = SignInAndMoveAway();

    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "with the token it held");
        for (const char* path : {"/api/player/signin", "/api/home/", "/api/player/initialize"}) {
            const JsonValue refused = Post(path, JsonValue::Object());
            EXPECT_EQ(refused["error_code"], "QETH.AUTHENTICATION.DEVICE_REVOKED") << path << refused.ToJson();
        }
        EXPECT_EQ(Post("/api/environment/dlc_version", JsonValue::Object())["status"], 200);
        const JsonValue worlds = Post("/api/player/unsigned/world_list", JsonValue::Object());
        EXPECT_EQ(worlds["status"], 200);
        EXPECT_THAT(worlds["player_world_list"].Items(), testing::IsEmpty()) << worlds.ToJson();
        EXPECT_EQ(worlds["all_world_list"].Items().size(), 3u);
        server.Restart();
        RefreshSession();
    }
    EXPECT_EQ(std::filesystem::exists(folder / "players/1.json"), false) << "the device left behind got a new player";

    ASSERT_EQ(MoveOnto(*AppService::GetSecretKey())["status"], 200);
    const JsonValue back = Post("/api/player/signin", JsonValue::Object());
    ASSERT_EQ(back["status"], 200) << back.ToJson();
    EXPECT_EQ(back["player"]["player_id"], mine["player"]["player_id"]);
}

// The device that her account left may start afresh in a world where it has no character, as its title offers: the
// road of a new account, from the terms to the sign-up, gives it a player of its own, while her old account stays on
// the device that it moved to, and her ID and password still bring it back.
TEST_F(StandInState, ADeviceThatHerAccountLeftStartsAfreshWithANewAccount)
{
    constexpr int NewWorld = 3;
    const JsonValue mine = SignInAndMoveAway();
    EXPECT_EQ(Post("/api/player/signin", JsonValue::Object(), NewWorld)["error_code"],
              "QETH.AUTHENTICATION.DEVICE_REVOKED");

    EXPECT_EQ(Post("/api/agreement/status", JsonValue::Object(), NewWorld)["status"], 200);
    const JsonValue signedUp =
        Post("/api/player/signup", JsonValue::Object{{"name", "Aoi"}, {"main_unit_id", 105}}, NewWorld);
    ASSERT_EQ(signedUp["status"], 200) << signedUp.ToJson();
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at once");
        const JsonValue fresh = Post("/api/player/signin", JsonValue::Object(), NewWorld);
        ASSERT_EQ(fresh["status"], 200) << fresh.ToJson();
        EXPECT_NE(fresh["player"]["player_id"], mine["player"]["player_id"]);
        EXPECT_NE(fresh["player_short_id"], mine["player_short_id"]);
        EXPECT_EQ(fresh["player"]["name"], "Aoi");
        server.Restart();
        RefreshSession();
    }

    ASSERT_EQ(MoveOnto(*AppService::GetSecretKey())["status"], 200);
    const JsonValue back = Post("/api/player/signin", JsonValue::Object());
    ASSERT_EQ(back["status"], 200) << back.ToJson();
    EXPECT_EQ(back["player"]["player_id"], mine["player"]["player_id"]);
}

// The password that one of her characters registered moves the whole account, whichever of them she played last, and
// after a restart too.
TEST_F(StandInState, TheAccountMovesWithThePasswordOfACharacterThatSheIsNotPlaying)
{
    constexpr int NewWorld = 3;
    RefreshSession();
    const JsonValue connect = JsonValue::Object{{"user_id", "1002003004005"}, {"user_secret", "moving-2030"}};
    Post("/vara/idpw/v1/register", connect);
    Post("/api/player/signup", JsonValue::Object{{"name", "Hanako"}, {"main_unit_id", 105}}, NewWorld);
    ASSERT_EQ(Post("/api/player/signin", JsonValue::Object(), NewWorld)["status"], 200);
    for (const char* device : {"her new device", "her newer device"}) {
        SCOPED_TRACE(device);
        // Asked in the world that she plays, which takes up none of her others.
        const JsonValue moved = Post("/vara/idpw/v1/add_device",
                                     JsonValue::Object{{"secret_key", device}, {"connect_info", connect}}, NewWorld);
        EXPECT_EQ(moved["device_id"], StandIn::Accounts::DeviceIdOf(device)) << moved.ToJson();
        server.Restart();
        RefreshSession();
    }
}

// An account whose deletion she asked for waits for it: the list of her worlds, the first question of every start,
// is refused with the master data's own error across a restart, while her id and password still lead to the account
// and a new device's player plays on.
TEST_F(StandInState, AnAccountWaitingToBeDeletedIsRefusedItsWorldsFromItsRequestOn)
{
    RefreshSession();
    const JsonValue connect = JsonValue::Object{{"user_id", "2002003004005"}, {"user_secret", "farewell-2030"}};
    Post("/vara/idpw/v1/register", connect);
    EXPECT_EQ(Post("/api/player/unsigned/world_list", JsonValue::Object{})["status"], 200);
    EXPECT_EQ(Post("/api/player/unsigned/delete_request", JsonValue::Object{})["status"], 200);
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at once");
        const JsonValue refused = Post("/api/player/unsigned/world_list", JsonValue::Object{});
        EXPECT_EQ(refused["error_code"], "Orvel.Player.PlayerDeleteRequestedError") << refused.ToJson();
        server.Restart();
        RefreshSession();
    }
    const JsonValue added = Post("/vara/idpw/v1/add_device",
                                 JsonValue::Object{{"secret_key", "another device"}, {"connect_info", connect}});
    EXPECT_EQ(added["device_id"], StandIn::Accounts::DeviceIdOf("another device"));

    AppService::DeleteKeys();
    RefreshSession();
    const JsonValue worlds = Post("/api/player/unsigned/world_list", JsonValue::Object{});
    EXPECT_EQ(worlds["status"], 200) << worlds.ToJson();
    EXPECT_TRUE(worlds["all_world_list"].IsArray());
}

/// A player kept by one version of the sample, taken up by the next: what she did is hers, and all that she left as
/// the sample had it is the sample's of today.
TEST(StandInKeptDocuments, WhatSheLeftFollowsTheNewSampleAndWhatSheChangedStays)
{
    const TemporaryDirectory sample;
    std::filesystem::create_directories(sample / "shared");
    const auto write = [&](std::string_view text) { ReplaceFile(sample / "shared/shop.json", text); };
    write(R"({"title": "Shop", "note": "old", "articles": [
        {"article_id": 1, "name": "Tea", "price": 100, "bought": 0},
        {"article_id": 2, "name": "Cake", "price": 300, "bought": 0},
        {"article_id": 4, "name": "Jam", "price": 50, "bought": 0}],
        "prices": [10, 20], "badge": true})");
    StandIn::Player before(sample.Path());
    JsonValue& shop = before.Document("shared/shop");
    shop["articles"].At(0)["bought"] = 1;
    shop["articles"].At(2)["bought"] = 2;
    shop["articles"].Items().push_back(JsonValue::Parse(R"({"article_id": 9, "name": "Hers", "price": 1})"));
    shop.Remove("badge");
    const std::string saved = before.Saved();

    // The next version renames, reprices, adds and drops.
    write(R"({"title": "The shop", "banner": 3, "articles": [
        {"article_id": 3, "name": "Pie", "price": 200, "bought": 0},
        {"article_id": 1, "name": "Green tea", "price": 120, "bought": 0},
        {"article_id": 2, "name": "Cake", "price": 350, "bought": 0}],
        "prices": [10, 25], "badge": true})");
    StandIn::Player after(sample.Path());
    after.Restore(saved);
    EXPECT_EQ(after.Document("shared/shop").ToJson(), JsonValue::Parse(R"({"title": "The shop", "articles": [
                  {"article_id": 1, "name": "Green tea", "price": 120, "bought": 1},
                  {"article_id": 2, "name": "Cake", "price": 350, "bought": 0},
                  {"article_id": 4, "name": "Jam", "price": 50, "bought": 2},
                  {"article_id": 9, "name": "Hers", "price": 1},
                  {"article_id": 3, "name": "Pie", "price": 200, "bought": 0}],
                  "prices": [10, 25], "banner": 3})")
                                                          .ToJson())
        << "the sample's dropped note goes, her bought Jam stays, and the badge she took off stays off";

    // Kept again, the copy she is answered from now is what a later version is told against.
    const std::string again = after.Saved();
    write(R"({"title": "Shop of the week", "banner": 3, "articles": [
        {"article_id": 1, "name": "Green tea", "price": 120, "bought": 0},
        {"article_id": 2, "name": "Cake", "price": 350, "bought": 0},
        {"article_id": 3, "name": "Pie", "price": 200, "bought": 0}],
        "prices": [10, 25], "badge": true})");
    StandIn::Player later(sample.Path());
    later.Restore(again);
    const JsonValue& shopNow = later.Document("shared/shop");
    EXPECT_EQ(shopNow["title"], "Shop of the week");
    EXPECT_EQ(shopNow["articles"].At(0)["bought"].Int(), 1);
    EXPECT_EQ(shopNow["articles"].At(2)["name"], "Jam");

    // A state kept before the copies were kept with it is all hers, as it was.
    JsonValue old = JsonValue::Parse(saved);
    old.Remove("read_as");
    StandIn::Player older(sample.Path());
    older.Restore(old.ToJson());
    EXPECT_EQ(older.Document("shared/shop")["title"], "Shop");
    EXPECT_EQ(older.Document("shared/shop")["note"], "old");
}

} // namespace
/// The guild war is one for everybody: a stand-in started again on the folder plays the same day, with its venues,
/// teams and fights as the last one left them, until its conquest ends; then a new day begins.
TEST_F(StandInState, TheGuildWarGoesOnAcrossARestartUntilItsDayEnds)
{
    using StandIn::WarServer;
    FixedTime time("2030-06-05 12:00");
    WarServer& war = servers.war;
    war.PlayShortDay();
    const JsonValue day = server.Document("shared/guild/gvg_schedule");
    const auto kept = [&] {
        return JsonValue::Parse(ReadFile(folder.Path() / "players/0.json"))["notes"]["guild_war"];
    };
    const auto await = [](const std::function<bool()>& condition, std::string_view what) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << what;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    // Into the conquest, before its first round: the day's thread writes each step and change as it comes.
    time.Advance(TimeSpan::FromSeconds(61));
    await([&] { return war.Saved()["phase"].Int() == WarServer::Conquer; }, "the conquest");
    war.Fight(2, true);
    ASSERT_NE(war.Holder(2), WarServer::OurGuild);
    war.Chat("Clover Club fan", "Hall 2 is ours!");
    await([&] { return kept() == war.Saved(); }, "the war to be kept");

    {
        StandIn::Servers again(AnswersDirectory(), BuildDirectory() / "content");
        again.api.KeepStateIn(folder.Path());
        EXPECT_EQ(again.war.Saved(), war.Saved());
        EXPECT_EQ(again.war.Holders(), war.Holders());
        time.Advance(TimeSpan::FromMinutes(30));
        again.war.PlayShortDay();
        const JsonValue told = again.api.Document("shared/guild/gvg_schedule");
        EXPECT_EQ(told["conquer_start"], day["conquer_start"]) << "the same day";
        EXPECT_EQ(told["conquer_end"], day["conquer_end"]) << "whose time left has run on";
        EXPECT_EQ(told.ToJson(), day.ToJson()) << "every time of the schedule is the day's";
        EXPECT_EQ(again.war.Saved()["phase"].Int(), WarServer::Conquer);
    }

    // Past the conquest's end the next start begins a new day, from the venues as the war begins.
    time.Advance(TimeSpan::FromHours(WarServer::ConquestHours));
    StandIn::Servers later(AnswersDirectory(), BuildDirectory() / "content");
    later.api.KeepStateIn(folder.Path());
    later.war.PlayShortDay();
    EXPECT_EQ(later.war.Holder(2), WarServer::OurGuild);
    EXPECT_EQ(later.war.Saved()["phase"].Int(), WarServer::DeclareWar);
    EXPECT_NE(later.api.Document("shared/guild/gvg_schedule")["conquer_end"], day["conquer_end"]);
}

// The folder that the stand-in keeps its players in outlives it: while the servers run, their war's day writes into it
// from a thread of its own, and their end saves once more, so a folder removed before they end loses a save on its
// way and is made again by the last one, never to be removed.
TEST_F(StandInState, TheFolderOfTheKeptPlayersOutlivesTheServersThatWriteInIt)
{
    struct Kept : KeptStateFolder {
        StandIn::Servers servers{AnswersDirectory(), BuildDirectory() / "content"};
    };
    std::filesystem::path kept;
    {
        Kept fixture;
        kept = fixture.folder.Path();
        fixture.servers.api.KeepStateIn(kept);
        fixture.servers.war.PlayShortDay();
        ASSERT_TRUE(std::filesystem::exists(kept / "players/0.json"));
    }
    EXPECT_FALSE(std::filesystem::exists(kept)) << "made again by a save after it was removed";
}

// The arena's rivals that a visit drew are hers across a restart: the next run offers them to fight until a visit or
// "New rivals", which ask the same, draws others.
TEST_F(StandInState, TheArenasRivalsStayHersAcrossARestart)
{
    RefreshSession();
    const auto ids = [](const JsonValue& players) {
        std::vector<std::string> shown;
        for (const JsonValue& each : players.Items())
            shown.push_back(fmt::format("{}@{}", each["player_id"].String(), each["ranking"].Int()));
        return shown;
    };
    Post("/api/pvp/", JsonValue::Object());
    const JsonValue offered = Post("/api/pvp/", JsonValue::Object())["opponent_players"];
    ASSERT_EQ(offered.Items().size(), 3u);

    server.Restart();
    RefreshSession();
    EXPECT_EQ(ids(Post("/api/pvp/opponent", JsonValue::Object())["opponent_players"]), ids(offered));
    const JsonValue& rival = offered.At(2);
    const JsonValue fought = Post("/api/pvp/battle", JsonValue::Object{{"target_player_id", rival["player_id"]},
                                                                       {"target_ranking", rival["ranking"]},
                                                                       {"target_world_id", rival["world_id"]}});
    EXPECT_TRUE(fought["is_battle_executed"].Bool()) << fought.ToJson();
    EXPECT_NE(ids(Post("/api/pvp/", JsonValue::Object())["opponent_players"]), ids(fought["opponent_players"]))
        << "the next visit draws others";
}

} // namespace Orvel
