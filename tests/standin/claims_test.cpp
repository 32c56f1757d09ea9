#include "masterdata/item_type.h"
#include "tests/support/flower_stands.h"
#include "tests/support/session_flow.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// A claim gives what her state has earned and not yet received, and nothing else. The sample's pass stands at 240
/// points with step 1's free reward taken and its premium side not bought; of her members' growth missions, Aoi's
/// first (11) is received, Hinata's first (21) is achieved and waits, and the ones that count a personal piece (13) are
/// not achieved.
class StandInClaims : public SessionFlow {
public:
    StandInClaims() { RefreshSession(); }

    JsonValue ClaimPass(std::string_view rewardIds, int campaignId = 1)
    {
        return Post("/api/mission_pass/receive_reward",
                    fmt::format(R"({{"campaign_id": {}, "reward_ids": {}}})", campaignId, rewardIds));
    }

    JsonValue ClaimMemberMissions(std::string_view ids)
    {
        return Post("/api/sub_unit_mission/receive", fmt::format(R"({{"sub_unit_mission_ids": {}}})", ids));
    }

    std::vector<int> Received(const JsonValue& ids)
    {
        std::vector<int> all;
        for (const JsonValue& id : ids.Items())
            all.push_back(id.Int());
        return all;
    }

    /// What she holds of the kinds that these claims give: coins, money and items.
    std::string Holdings()
    {
        return server.Document("shared/coin").ToJson() + server.Document("shared/player").ToJson() +
               server.Document("shared/player_items").ToJson();
    }

    JsonValue MemberMission(int id)
    {
        return *server.Document("shared/initialize/units")["sub_unit_missions"].FindItem("sub_unit_mission_id",
                                                                                         JsonValue(id));
    }
};

TEST_F(StandInClaims, AClaimOfWhatSheHasNotEarnedGivesNothing)
{
    struct Case {
        std::string_view what;
        std::function<JsonValue(StandInClaims&)> claim;
        /// Empty where the claim is answered, with nothing given.
        std::string_view error;
    };
    const Case cases[] = {
        {"a pass step beyond her points", [](StandInClaims& t) { return t.ClaimPass("[31, 41]"); }},
        {"the premium side without the pass", [](StandInClaims& t) { return t.ClaimPass("[12, 22]"); }},
        {"a pass reward received", [](StandInClaims& t) { return t.ClaimPass("[11]"); }},
        {"another campaign's pass", [](StandInClaims& t) { return t.ClaimPass("[21]", 2); },
         "Orvel.MissionPass.NotFoundCampaignError"},
        {"a member mission not achieved", [](StandInClaims& t) { return t.ClaimMemberMissions("[13]"); },
         "Orvel.Unit.SubUnitMissionNotFoundError"},
        {"an achieved member mission beside one not achieved",
         [](StandInClaims& t) { return t.ClaimMemberMissions("[21, 13]"); }, "Orvel.Unit.SubUnitMissionNotFoundError"},
        {"a member mission received", [](StandInClaims& t) { return t.ClaimMemberMissions("[11]"); },
         "Orvel.Unit.SubUnitMissionAlreadyReceivedError"},
    };
    for (const Case& c : cases) {
        const std::string holdings = Holdings();
        const JsonValue answer = c.claim(*this);
        EXPECT_EQ(answer["error_code"].IsString() ? answer["error_code"].String() : "", c.error) << c.what;
        EXPECT_THAT(answer["updated_items"].IsArray() ? answer["updated_items"].Items() : JsonValue::Array{},
                    testing::IsEmpty())
            << c.what;
        EXPECT_EQ(Holdings(), holdings) << c.what;
    }
    EXPECT_EQ(Received(server.Document("/api/mission_pass/top")["campaign"]["received_reward_ids"]), std::vector{11});
    EXPECT_FALSE(MemberMission(21)["is_received"].Bool()) << "a refused claim takes none of what it named";
    EXPECT_FALSE(MemberMission(13)["is_received"].Bool());
}

TEST_F(StandInClaims, APassGivesEachStepItsPointsReachOnceAndItsPremiumSideOnlyWithThePass)
{
    const JsonValue claimed = ClaimPass("[12, 21, 22, 31]");
    EXPECT_EQ(claimed["updated_items"].Items().size(), 1u) << "step 2's free reward alone";
    EXPECT_EQ(Received(claimed["received_reward_ids"]), (std::vector{11, 21}));

    server.EditDocument("/api/mission_pass/top", [](JsonValue& top) { top["campaign"]["is_purchased"] = true; });
    EXPECT_EQ(Received(ClaimPass("[12, 21, 22, 31, 32]")["received_reward_ids"]), (std::vector{11, 21, 12, 22}));

    server.EditDocument("/api/mission_pass/top",
                        [](JsonValue& top) { top["campaign"]["end_at"] = "2000-01-01T00:00:00+09:00"; });
    EXPECT_EQ(ClaimPass("[31]")["error_code"], "Orvel.MissionPass.OutOfPeriodError");
}

TEST_F(StandInClaims, ADailyMissionsPointsCountTowardsThePassAndItsBadgeFollowsWhatIsDue)
{
    const auto pass = [&] { return Post("/api/mission_pass/top", R"({"campaign_id": 1})")["campaign"]; };
    const auto badge = [&] {
        return Post("/api/home/index", "{}")["mission_pass_campaign_badge_list"].At(0)["has_unreceived_reward"].Bool();
    };
    server.EditDocument("/api/mission_pass/top", [](JsonValue& top) { top["campaign"]["total_point"] = 190; });
    EXPECT_THAT(ClaimPass("[21]")["updated_items"].Items(), testing::IsEmpty()) << "step 2 asks for 200";

    // The day's first log-in, reached and waiting, is worth ten points.
    Post("/api/mission/receive", R"({"mission_category": 2, "mission_ids": [1]})");
    EXPECT_EQ(pass()["total_point"].Int(), 200);
    EXPECT_TRUE(badge());
    EXPECT_EQ(Received(ClaimPass("[21]")["received_reward_ids"]), (std::vector{11, 21}));
    EXPECT_FALSE(badge()) << "the premium side waits for the pass, which she has not bought";
}

// Hinata's first mission gives its items and its passive skill, which raises her maximum HP by 5 % more than her
// lessons do: the answer's member and every later count carry it, and her power with it.
TEST_F(StandInClaims, AMemberMissionThatHerMemberHasReachedIsGivenOnce)
{
    const auto hinata = [&] {
        const JsonValue units = server.Document("shared/units/sub_units");
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"] == JsonValue(202))
                return unit;
        return JsonValue();
    };
    const JsonValue before = hinata();
    const JsonValue claimed = ClaimMemberMissions("[21]");
    EXPECT_THAT(claimed["updated_items"].Items(), testing::Not(testing::IsEmpty()));
    EXPECT_TRUE(MemberMission(21)["is_received"].Bool());
    EXPECT_EQ(ClaimMemberMissions("[21]")["error_code"], "Orvel.Unit.SubUnitMissionAlreadyReceivedError");

    const JsonValue& after = claimed["updated_unit"];
    const auto hp = [](const JsonValue& unit) { return unit["battle_parameter"]["max_hp"].Long(); };
    const int64_t base = before["base_battle_parameter"]["max_hp"].Long();
    EXPECT_EQ(hp(after) - hp(before), base * 5 / 100) << "5 % of her base HP more";
    EXPECT_NEAR(after["battle_parameter_up_rate"]["max_hp"].Double(),
                before["battle_parameter_up_rate"]["max_hp"].Double() + 0.05, 0.0051);
    EXPECT_GT(after["character"]["total_battle_point"].Long(), before["character"]["total_battle_point"].Long());
    EXPECT_EQ(hinata().ToJson(), after.ToJson()) << "kept as answered";

    // Her second, once she has reached its 10,000 power, raises her appeal, which is two parameters, its least and its
    // most, each by 5 % of its base.
    server.EditDocument("shared/units/sub_units", [](JsonValue& units) {
        for (JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"] == JsonValue(202))
                unit["character"]["total_battle_point"] = 10000;
    });
    const JsonValue second = ClaimMemberMissions("[22]")["updated_unit"];
    for (const char* key : {"min_attack", "max_attack"})
        EXPECT_NEAR(second["battle_parameter"][key].Long() - after["battle_parameter"][key].Long(),
                    after["base_battle_parameter"][key].Long() * 5 / 100, 1)
            << key << ", to the whole that each count rounds down to";
    EXPECT_EQ(second["battle_parameter"]["max_hp"], after["battle_parameter"]["max_hp"]) << "the first's rise stays";
}

/// The presents whose message starts so, as "type:idxquantity".
std::vector<std::string> PresentsTold(const JsonValue& box, std::string_view message)
{
    std::vector<std::string> all;
    for (const JsonValue& present : box["presents"].Items())
        if (present["message"].String().starts_with(message))
            all.push_back(fmt::format("{}:{}x{}", present["item_type"].Int(), present["item_id"].Int(),
                                      present["item_quantity"].Long()));
    return all;
}

// The guild's page tells of a guild event that ended, and that its rewards have gone to her present box: they are
// there, once, as the page tells them once.
TEST_F(StandInClaims, AGuildEventsRewardsThatThePageTellsOfAreInThePresentBox)
{
    const auto messages = [&] {
        return PresentsTold(server.Document("shared/presents/no_deadline"), "Guild event reward");
    };
    const JsonValue info = Post("/api/guild/info", "{}");
    ASSERT_EQ(info["guild_event_rewards"].At(0)["rewards"].Items().size(), 2u);
    EXPECT_THAT(messages(), testing::UnorderedElementsAre("101:0x300", "102:0x50000"));
    EXPECT_FALSE(Post("/api/guild/info", "{}").Find("guild_event_rewards")) << "told once";
    EXPECT_EQ(messages().size(), 2u) << "given once";
}

// The flower stands' part of the guild login bonus is what the stands' unlocked effects list: the Welcome Stand's
// first level brings 500 gold and a Sports Drink; the Grand Stand's second, once it is open and there, 10 coins. The
// page tells it and the present box holds it.
TEST_F(StandInClaims, TheGuildLoginBonusFromTheFlowerStandsIsWhatTheirUnlockedEffectsGive)
{
    const auto told = [](const JsonValue& info) {
        std::vector<std::string> all;
        for (const JsonValue& item : info["received_daily_bonus"]["flower_stand_player_rewards"].Items())
            all.push_back(fmt::format("{}:{}x{}", item["type"].Int(), item["id"].Int(), item["quantity"].Long()));
        return all;
    };
    const auto given = [&] {
        return PresentsTold(server.Document("shared/presents/no_deadline"), "Guild login bonus, from the flower stand");
    };
    EXPECT_THAT(told(Post("/api/guild/info", "{}")), testing::ElementsAre("102:0x500", "111:4x1"));
    EXPECT_THAT(given(), testing::UnorderedElementsAre("102:0x500", "111:4x1"));

    // The sample's guild, whose stands all its members share.
    EditFlowerStands(server, 1, [](JsonValue& stands) {
        stands.At(1)["is_locked"] = false;
        stands.At(1)["exp"] = 1000;
    });
    server.EditDocument("shared/guild/news", [](JsonValue& news) {
        news["received_daily_bonus"] = JsonValue::Object{{"is_received", true}};
    });
    EXPECT_THAT(told(Post("/api/guild/info", "{}")), testing::ElementsAre("102:0x500", "111:4x1", "101:0x10"));
    EXPECT_THAT(given(), testing::UnorderedElementsAre("102:0x500", "111:4x1", "102:0x500", "111:4x1", "101:0x10"));
}

// Each game day brings a member of a guild its login bonus, once: the guild's page tells it on her first visit of the
// day, the guild gains its experience and points there, and her part and the stands' go to her present box. One who
// joined today has hers from tomorrow.
TEST_F(StandInClaims, EachGameDayBringsTheGuildLoginBonusOnce)
{
    const auto given = [&] {
        return PresentsTold(server.Document("shared/presents/no_deadline"), "Guild login bonus").size();
    };
    server.SetGameTime(StandIn::ApiServer::SampleGameTime());
    RefreshSession();
    ASSERT_TRUE(Post("/api/guild/info", "{}")["received_daily_bonus"]["is_received"].Bool()) << "the sample's day";
    // The raid's final places of the day before are told now, so that the next day's change gives the guild nothing
    // of theirs.
    Post("/api/guild_raid/status", "{}");
    Post("/api/guild_raid/ranking/result", "{}");
    const size_t firstDay = given();
    const JsonValue before = Post("/api/guild/info", "{}");
    EXPECT_FALSE(before.Find("received_daily_bonus")) << "told once a day";

    server.SetGameTime({2030, 6, 6, 5, 0, 0, TimeSpan(9, 0, 0)});
    RefreshSession();
    const JsonValue info = Post("/api/guild/info", "{}");
    const JsonValue& bonus = info["received_daily_bonus"];
    ASSERT_TRUE(bonus["is_received"].Bool()) << "the next game day's bonus";
    EXPECT_EQ(bonus["guild_rewards"].Items().size(), 2u);
    EXPECT_EQ(info["guild"]["exp"].Long(), before["guild"]["exp"].Long() + 120);
    EXPECT_EQ(info["guild"]["guild_point"].Long(), before["guild"]["guild_point"].Long() + 60);
    EXPECT_EQ(given(),
              firstDay + bonus["player_rewards"].Items().size() + bonus["flower_stand_player_rewards"].Items().size());
    EXPECT_FALSE(Post("/api/guild/info", "{}").Find("received_daily_bonus"));
    server.Restart();
    RefreshSession();
    EXPECT_FALSE(Post("/api/guild/info", "{}").Find("received_daily_bonus")) << "nor again after a restart";
    EXPECT_EQ(Post("/api/guild/info", "{}")["guild"]["exp"], info["guild"]["exp"]);

    // Out of her guild, no bonus comes; in a new one, from the day after she joined.
    ASSERT_FALSE(Post("/api/guild/leave", "{}").Find("error_code"));
    ASSERT_EQ(Post("/api/guild/join", R"({"guild_id": 3})")["is_join_guild"], true);
    EXPECT_FALSE(Post("/api/guild/info", "{}").Find("received_daily_bonus")) << "not on the day she joined";
    server.SetGameTime({2030, 6, 7, 5, 0, 0, TimeSpan(9, 0, 0)});
    RefreshSession();
    EXPECT_TRUE(Post("/api/guild/info", "{}")["received_daily_bonus"]["is_received"].Bool());
}

TEST_F(StandInClaims, APresentOfAnIconConvertsOnlyWhenSheHoldsTheIconAlready)
{
    // The sample's anniversary present is an icon of Aoi, which she holds: it comes as the gold it converts to.
    constexpr std::string_view Box = "shared/presents/has_deadline";
    const auto claim = [&] { return Post("/api/present/receive", R"({"type": 1, "present_ids": [204]})"); };
    const auto holdsIcon = [&] {
        return server.Document("shared/initialize/player")["profile_icons"].FindItem("profile_icon_id", 1) != nullptr;
    };
    const JsonValue box = server.Document(Box);
    ASSERT_TRUE(holdsIcon());

    const JsonValue held = claim();
    ASSERT_EQ(held["converted_items"].Items().size(), 1u);
    EXPECT_EQ(held["converted_items"].At(0)["after_item_entity"]["type"].Int(), ToInt(ItemType::money));
    EXPECT_EQ(held["converted_items"].At(0)["after_item_entity"]["quantity"].Int(), 1000);

    // The same present to one who lacks the icon gives her the icon.
    server.EditDocument(Box, [&](JsonValue& presents) { presents = box; });
    server.EditDocument("shared/initialize/player", [](JsonValue& player) {
        std::erase_if(player["profile_icons"].Items(),
                      [](const JsonValue& icon) { return icon["profile_icon_id"].Int() == 1; });
    });
    const JsonValue lacked = claim();
    EXPECT_EQ(lacked["received_present_ids"].Items().size(), 1u);
    EXPECT_TRUE(lacked["converted_items"].Items().empty()) << "an icon she lacks is not sold for her";
    EXPECT_TRUE(holdsIcon());
}

// An icon frame or an emblem given is hers from then on, as an icon is: a mission's emblem, and any present of either,
// went nowhere, so that her profile's pickers never listed what the receipt told her she had.
TEST_F(StandInClaims, AnIconFrameOrAnEmblemGivenIsHeld)
{
    constexpr std::string_view Box = "shared/presents/has_deadline";
    const JsonValue box = server.Document(Box);
    struct Given {
        ItemType type;
        const char* list;
        const char* key;
    };
    for (const Given& given : {Given{ItemType::profile_icon_frame, "profile_icon_frames", "profile_icon_frame_id"},
                               Given{ItemType::emblem, "emblems", "emblem_id"}}) {
        SCOPED_TRACE(given.list);
        constexpr int Unheld = 9;
        server.EditDocument(Box, [&](JsonValue& presents) {
            presents = box;
            for (JsonValue& present : presents["presents"].Items())
                if (present["id"] == JsonValue(204)) {
                    present["item_type"] = ToInt(given.type);
                    present["item_id"] = Unheld;
                }
        });
        const JsonValue claimed = Post("/api/present/receive", R"({"type": 1, "present_ids": [204]})");
        ASSERT_EQ(claimed["received_present_ids"].Items().size(), 1u) << claimed.ToJson();
        EXPECT_TRUE(server.Document("shared/initialize/player")[given.list].FindItem(given.key, Unheld));
    }
}

// A music, a profile frame or an archive photo given lands where the roads that read her own read it, and stays there
// across a restart: the set lists' songs, the frames open to her purchase, the photos that her members can wear. Each
// went nowhere, so that the receipt told her of one that no screen then showed.
TEST_F(StandInClaims, AMusicAFrameOrAnArchivePhotoGivenIsHeldWhereItsRoadsReadIt)
{
    constexpr std::string_view Box = "shared/presents/has_deadline";
    const JsonValue box = server.Document(Box);
    // Frame 3 is open to the sample player; it is taken back here, to be given.
    server.EditDocument("shared/initialize/player", [](JsonValue& player) {
        std::erase_if(player["open_profile_frames"].Items(),
                      [](const JsonValue& frame) { return frame["profile_frame_id"] == JsonValue(3); });
    });
    struct Given {
        ItemType type;
        int id;
        const char* list;
        /// The key of the id in the list's entries; null where the list holds the ids.
        const char* key;
    };
    const auto listed = [](const JsonValue& list, const Given& given) {
        return std::ranges::count_if(list.Items(), [&](const JsonValue& entry) {
            return (given.key ? entry[given.key] : entry) == JsonValue(given.id);
        });
    };
    const Given all[] = {{ItemType::music, 4, "possession_music_ids", nullptr},
                         {ItemType::profile_frame, 3, "open_profile_frames", "profile_frame_id"},
                         {ItemType::archive_photo, 14, "archive_photo_ids", nullptr}};
    ASSERT_EQ(Post("/api/player/profile_frame/buy", R"({"profile_frame_id": 3})")["error_code"],
              JsonValue("Orvel.Player.ProfileFrameNotOpenError"));
    for (const Given& given : all) {
        SCOPED_TRACE(given.list);
        ASSERT_EQ(listed(Post("/api/player/initialize", "{}")[given.list], given), 0);
        // Given twice, it is still one.
        for (int time = 0; time < 2; ++time) {
            server.EditDocument(Box, [&](JsonValue& presents) {
                presents = box;
                for (JsonValue& present : presents["presents"].Items())
                    if (present["id"] == JsonValue(204)) {
                        present["item_type"] = ToInt(given.type);
                        present["item_id"] = given.id;
                        present["quantity"] = 1;
                    }
            });
            const JsonValue claimed = Post("/api/present/receive", R"({"type": 1, "present_ids": [204]})");
            ASSERT_EQ(claimed["received_present_ids"].Items().size(), 1u) << claimed.ToJson();
        }
    }
    server.Restart();
    RefreshSession();
    const JsonValue player = Post("/api/player/initialize", "{}");
    for (const Given& given : all)
        EXPECT_EQ(listed(player[given.list], given), 1) << given.list;
    EXPECT_FALSE(Post("/api/player/profile_frame/buy", R"({"profile_frame_id": 3})").Find("error_code"))
        << "a frame given is bought as one open to her";
    EXPECT_FALSE(Post("/api/archive/set_archive_photo", R"({"archive_photo_id": 14})").Find("error_code"))
        << "a photo given is worn as one of hers";
}

// A set list takes the songs that she owns alone: Winter Letter (5), which she has not, and a song of no master row are
// refused by name and leave every list as it was; Petal Steps (3), hers, takes the place.
TEST_F(StandInClaims, ASetListTakesOnlyASongThatSheOwns)
{
    const auto edit = [&](int musicId) {
        return Post(
            "/api/set_list/edit",
            fmt::format(R"({{"set_lists": [{{"game_mode": 1, "set_list_number": 1, "music_id": {}}}]}})", musicId));
    };
    const JsonValue lists = server.Document("shared/set_lists");
    for (const int musicId : {5, 99}) {
        SCOPED_TRACE(musicId);
        EXPECT_EQ(edit(musicId)["error_code"], JsonValue("Orvel.SetList.MusicNotPossessedError"));
        EXPECT_EQ(server.Document("shared/set_lists"), lists);
    }
    const JsonValue taken = edit(3);
    ASSERT_FALSE(taken.Find("error_code")) << taken.ToJson();
    EXPECT_EQ(taken["updated_set_lists"].At(0)["music_id"].Int(), 3);
    EXPECT_EQ(
        (*Post("/api/player/initialize", "{}")["set_lists"].FindItem("game_mode", JsonValue(1)))["music_id"].Int(), 3);
}

// Pieces of a card that she holds are hers while they pay its awakenings, as an ordinary card's do until its last; a
// card that she holds comes as its pieces. Where they pay nothing, for a card of the lottery alone (Aoi's Blue Hour)
// or one fully awakened, they are sold, 100 gold a piece. What the receipt tells is what she holds after.
TEST_F(StandInClaims, APresentOfACardOrItsPiecesIsKeptAsPiecesWhileTheyPayItsAwakenings)
{
    struct Case {
        const char* what;
        int type, id, quantity;
        int awakened; // of Sakura's Ribbon Day, 3003, held at 1
        int pieceId, pieces;
        int64_t gold;
    };
    const Case cases[] = {
        {"pieces of a card she holds", 113, 3002, 5, 1, 3002, 5, 0},
        {"pieces of a card she lacks", 113, 3011, 5, 1, 3011, 5, 0},
        {"a card she holds", 112, 3002, 1, 1, 3002, 40, 0},
        {"pieces of a card fully awakened", 113, 3003, 5, 5, 3003, 0, 500},
        {"a card fully awakened", 112, 3003, 1, 5, 3003, 0, 4000},
        {"pieces of a card of the lottery alone", 113, 3001, 5, 1, 3001, 0, 500},
    };
    const auto pieces = [&](int id) {
        const JsonValue fragments = server.Document("shared/cards/memoria_fragments");
        const JsonValue* held = fragments.FindItem("id", id);
        return held ? (*held)["quantity"].Long() : 0;
    };
    const auto money = [&] { return server.Document("shared/player")["money"].Long(); };
    int presentId = 9001;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        server.EditDocument("shared/cards/memorias", [&](JsonValue& memorias) {
            (*memorias.FindItem("id", 3003))["awakening_count"] = each.awakened;
        });
        server.EditDocument("shared/presents/no_deadline", [&](JsonValue& box) {
            box["presents"].Items().push_back(JsonValue::Object{{"id", presentId},
                                                                {"item_type", each.type},
                                                                {"item_id", each.id},
                                                                {"item_quantity", each.quantity},
                                                                {"message", "A card."},
                                                                {"inserted_at", "$now"}});
        });
        const int64_t piecesBefore = pieces(each.pieceId);
        const int64_t goldBefore = money();
        const JsonValue received =
            Post("/api/present/receive", fmt::format(R"({{"type": 0, "present_ids": [{}]}})", presentId++));
        EXPECT_EQ(pieces(each.pieceId) - piecesBefore, each.pieces);
        EXPECT_EQ(money() - goldBefore, each.gold);
        const JsonValue::Array& converted = received["converted_items"].Items();
        const bool isConverted = each.type == 112 || each.gold > 0;
        ASSERT_EQ(converted.size(), isConverted ? 1u : 0u) << received.ToJson();
        if (isConverted) {
            const JsonValue& into = converted.front()["after_item_entity"];
            EXPECT_EQ(into["type"].Int(), each.gold > 0 ? 102 : 113);
            EXPECT_EQ(into["quantity"].Long(), each.gold > 0 ? each.gold : each.pieces);
        }
    }
}

} // namespace
} // namespace Orvel
