#include "tests/support/session_flow.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// The home's badges say what the player's state says: each shows while something waits for her, and goes once she
/// has claimed it. A new account has waiting only what she has earned, and her archive and present party start new.
class StandInHomeBadges : public SessionFlow {
public:
    static constexpr int NewWorld = 3;

    StandInHomeBadges() { RefreshSession(); }

    JsonValue Home(int worldId = 0) { return Post("/api/home/", "{}", worldId); }

    /// After the whole tutorial, whose stage's rival she took on.
    void SignUpAfresh()
    {
        LogTutorialPassingPoints(NewWorld, {TutorialLogPassingPointType::ProduceBossChallenge});
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    }
};

/// Where each badge stands in the home's answer.
const std::pair<std::string_view, std::function<bool(const JsonValue&)>> Badges[] = {
    {"missions", [](const JsonValue& home) { return home["has_mission"].Bool(); }},
    {"seven-day challenge",
     [](const JsonValue& home) { return home["opened_campaign_missions"].At(0)["is_show_badge"].Bool(); }},
    {"pickup", [](const JsonValue& home) { return home["pickup_missions"].At(0)["is_show_badge"].Bool(); }},
    {"mission pass",
     [](const JsonValue& home) {
         return home["mission_pass_campaign_badge_list"].At(0)["has_unreceived_reward"].Bool();
     }},
    {"daily charge bonus",
     [](const JsonValue& home) { return home["daily_charge_bonus_list"].At(0)["is_show_badge"].Bool(); }},
    {"extended charge bonus",
     [](const JsonValue& home) { return home["daily_charge_bonus_ex_list"].At(0)["is_show_badge"].Bool(); }},
    {"bonus shop", [](const JsonValue& home) { return home["bonus_shop_list"].At(0)["is_show_badge"].Bool(); }},
    {"stage-up pass", [](const JsonValue& home) { return home["has_stage_up_pass_reward"].Bool(); }},
    {"boss awards", [](const JsonValue& home) { return home["stage_awards_notification"]["has_stage_reward"].Bool(); }},
    {"lesson awards",
     [](const JsonValue& home) { return home["stage_awards_notification"]["has_lesson_stage_reward"].Bool(); }},
    {"guild gifts", [](const JsonValue& home) { return home["has_gift"].Bool(); }},
    {"join requests", [](const JsonValue& home) { return home["has_guild_join_request"].Bool(); }},
    {"presents", [](const JsonValue& home) { return home["has_present"].Bool(); }},
};

bool BadgeOf(const JsonValue& home, std::string_view name)
{
    for (const auto& [badge, read] : Badges)
        if (badge == name)
            return read(home);
    throw std::logic_error("no such badge");
}

// A period group of the stage-up passes is one that she has not bought from: the home lists it until she buys one of
// its passes, and then no more, which takes the pass's period badge off.
TEST_F(StandInHomeBadges, APeriodGroupOfPassesIsListedUntilSheBuysFromIt)
{
    EXPECT_EQ(Home()["stage_up_pass_period_pass_group_ids"], JsonValue::Parse("[1]"));
    const JsonValue coin = server.Document("shared/coin");
    const int64_t coins = coin["free_coin"].Long() + coin["paid_coin"].Long() + coin["common_coin"].Long();
    Post("/api/stage_up_pass/buy",
         fmt::format(R"({{"pass_id": 1, "current_item_info": {{"type": 101, "id": 0, "quantity": {}}}}})", coins));
    EXPECT_EQ(Home()["stage_up_pass_period_pass_group_ids"], JsonValue::Parse("[]"));
}

// The sample player has something waiting behind every badge but the bonus shop's; each claim takes its badge off, and
// the badges of what she has not claimed stay.
TEST_F(StandInHomeBadges, EachBadgeShowsWhatWaitsAndGoesOnceSheHasClaimedIt)
{
    struct Claim {
        std::string_view badge;
        /// The claims that take everything of the badge.
        std::vector<std::pair<std::string_view, std::string_view>> requests;
    };
    std::string gifts;
    for (int id = 1; id <= 55; ++id)
        gifts += fmt::format("{}{}", id == 1 ? "" : ", ", id);
    const std::string receiveGifts = fmt::format(R"({{"target_receive_gift_ids": [{}]}})", gifts);
    // The fixture's clock stands years before the limited missions' schedule: what they hold to claim lights nothing
    // until it runs, and the main and daily missions' claims take the missions' badge.
    const Claim claims[] = {
        {"missions",
         {{"/api/mission/receive", R"({"mission_category": 1, "mission_ids": [23, 31]})"},
          {"/api/mission/receive", R"({"mission_category": 2, "mission_ids": [1, 101]})"}}},
        {"seven-day challenge",
         {{"/api/mission/receive", R"({"mission_category": 4, "mission_ids": [31, 91]})"},
          {"/api/mission/receive", R"({"mission_category": 4, "mission_ids": [92]})"}}},
        {"pickup", {{"/api/mission/receive", R"({"mission_category": 6, "mission_ids": [2]})"}}},
        {"daily charge bonus", {{"/api/daily_charge_bonus/receive", R"({"campaign_id": 1, "step_ids": [2, 3]})"}}},
        {"extended charge bonus",
         {{"/api/daily_charge_bonus_ex/receive", R"({"campaign_id": 1, "reward_group_ids": [12, 21]})"}}},
        {"stage-up pass", {{"/api/stage_up_pass/receive_daily_bonus", R"({"pass_id": 3})"}}},
        {"boss awards", {{"/api/stage_awards/receive_reward", R"({"ranking_type": 1, "orders": [3, 4, 5, 6, 7]})"}}},
        {"lesson awards", {{"/api/stage_awards/receive_reward", R"({"ranking_type": 2, "orders": [2]})"}}},
        {"guild gifts", {{"/api/guild/gift/receive", receiveGifts}}},
        {"join requests",
         {{"/api/guild/join_request/reject", R"({"join_request_id": 1})"},
          {"/api/guild/join_request/reject", R"({"join_request_id": 2})"},
          {"/api/guild/join_request/reject", R"({"join_request_id": 3})"}}},
    };
    JsonValue home = Home();
    for (const auto& [name, read] : Badges)
        EXPECT_EQ(read(home), name != "bonus shop") << name;

    std::set<std::string_view> claimed;
    for (const Claim& claim : claims) {
        for (const auto& [path, body] : claim.requests)
            EXPECT_FALSE(Post(path, std::string(body))["error_code"].IsString()) << claim.badge << " " << body;
        claimed.insert(claim.badge);
        home = Home();
        EXPECT_FALSE(BadgeOf(home, claim.badge)) << claim.badge;
        for (const auto& [name, read] : Badges)
            if (!claimed.contains(name) && name != "bonus shop" && name != "mission pass" && name != "presents")
                EXPECT_TRUE(read(home)) << name << " after " << claim.badge;
    }
}

// A count bonus that her purchases reach shows the bonus shop's badge until she receives it.
TEST_F(StandInHomeBadges, TheBonusShopsBadgeStandsWhileACountBonusWaits)
{
    server.EditDocument("/api/bonus_shop/detail",
                        [](JsonValue& shop) { shop["count_reward_list"].At(1)["is_purchased"] = true; });
    EXPECT_TRUE(BadgeOf(Home(), "bonus shop"));
    const JsonValue bonus = server.Document("/api/bonus_shop/detail")["count_reward_list"].At(1);
    Post("/api/bonus_shop/receive",
         fmt::format(R"({{"shop_id": 1, "count_reward_id": {}}})", bonus["count_reward_id"].Int()));
    EXPECT_FALSE(BadgeOf(Home(), "bonus shop"));
}

// A new account has earned nothing of the sample player's: of her missions only the day's log-in and the stage's rival
// that her tutorial had her beat wait, and no pass, bonus or gift; the stage awards that others reached are hers to
// receive, every one of them. Her growth campaign's mission, which has a button of its own, leaves the missions' badge
// off once those two and the day's points that they bring are received.
TEST_F(StandInHomeBadges, ANewAccountsBadgesShowOnlyWhatSheHasEarned)
{
    SignUpAfresh();
    const JsonValue home = Home(NewWorld);
    for (const auto& [name, read] : Badges) {
        const bool waits = name == "missions" || name == "boss awards" || name == "lesson awards" || name == "presents";
        EXPECT_EQ(read(home), waits) << name;
    }
    Post("/api/mission/receive", R"({"mission_category": 2, "mission_ids": [1]})", NewWorld);
    EXPECT_TRUE(BadgeOf(Home(NewWorld), "missions")) << "the day's rival waits";
    Post("/api/mission/receive", R"({"mission_category": 2, "mission_ids": [2]})", NewWorld);
    EXPECT_TRUE(BadgeOf(Home(NewWorld), "missions")) << "the two bring the day's 30 points, whose reward waits";
    Post("/api/mission/receive", R"({"mission_category": 2, "mission_ids": [101]})", NewWorld);
    EXPECT_FALSE(BadgeOf(Home(NewWorld), "missions"));
    const JsonValue received =
        Post("/api/stage_awards/receive_reward", R"({"ranking_type": 1, "orders": [1, 2]})", NewWorld);
    EXPECT_FALSE(received["error_code"].IsString()) << received.ToJson();
    EXPECT_EQ(received["updated_items"].Items().size(), 2u);
}

// A new account holds no passport, and no member's shop of an avatar that she has not: what they give (more EXP from
// producing, a free bulk run, a daily bonus) is the sample player's, who keeps them.
TEST_F(StandInHomeBadges, ANewAccountHoldsNoPassportNorTheSamplesMemberShop)
{
    const auto shop = [&](int worldId) { return Post("/api/player/initialize", "{}", worldId); };
    const auto bonus = [&](int worldId) {
        return Post("/api/passport/daily_bonus/receive", R"({"passport_id": 1})", worldId)["error_code"];
    };
    EXPECT_EQ(shop(0)["passports"].Items().size(), 1u);
    EXPECT_EQ(bonus(0), "Orvel.Passport.AlreadyReceivedDailyBonusError");

    SignUpAfresh();
    EXPECT_TRUE(shop(NewWorld)["passports"].Items().empty());
    EXPECT_TRUE(shop(NewWorld)["open_special_member_shop_groups"].Items().empty());
    EXPECT_EQ(bonus(NewWorld), "Orvel.Passport.PassportNotHeldError");
}

// What lights the Live tab waits for her only where she can play it. The start-up's word that a raid challenge waits
// stands until the events are asked for, and the events open at rank 11; the guild raid is fought only in a guild. A
// newcomer below the one and outside the other was led by the tab to nothing that she could play.
TEST_F(StandInHomeBadges, TheLiveTabsChallengesWaitOnlyForAPlayerWhoCanPlayThem)
{
    const auto start = [&](int worldId) { return Post("/api/player/initialize", "{}", worldId); };
    const auto raidWaits = [](const JsonValue& answer) {
        const JsonValue& raid = answer["guild_raid"];
        EXPECT_EQ(raid["can_join_battle"].Bool(), raid["is_show_badge"].Bool()) << raid.ToJson();
        return raid["can_join_battle"].Bool();
    };
    EXPECT_TRUE(start(0)["has_challenge_raid"].Bool()) << "the sample player, at rank 12";
    EXPECT_TRUE(raidWaits(start(0))) << "the sample player, in her guild";
    EXPECT_TRUE(raidWaits(Post("/api/battle_list/", "{}")));

    SignUpAfresh();
    EXPECT_FALSE(start(NewWorld)["has_challenge_raid"].Bool()) << "at rank 1";
    EXPECT_FALSE(raidWaits(start(NewWorld)));
    EXPECT_FALSE(raidWaits(Post("/api/battle_list/", "{}", NewWorld)));
    for (const int rank : {10, 11}) {
        server.EditEveryCharactersDocument("shared/player", [&](JsonValue& player) { player["rank"] = rank; });
        EXPECT_EQ(start(NewWorld)["has_challenge_raid"].Bool(), rank >= 11) << "at rank " << rank;
    }
}

// Her archive's trust starts at no step taken, with the stars and power of the members that she has; her present
// party starts at no points. The sample player keeps hers.
TEST_F(StandInHomeBadges, ANewAccountsTrustAndPresentPartyStartNew)
{
    const auto rankOf = [&](int characterId, int worldId) {
        return *Post("/api/archive/index", "{}", worldId)["player_character_ranks"].FindItem("character_id",
                                                                                             JsonValue(characterId));
    };
    const auto figures = [](const JsonValue& rank) {
        return std::vector<int64_t>{
            rank["character_rank_id"].Long(), rank["current_condition_id"].Long(), rank["total_star_level"].Long(),
            rank["current_character_total_battle_point"].Long(), rank["max_character_total_battle_point"].Long()};
    };
    EXPECT_EQ(figures(rankOf(1, 0)), (std::vector<int64_t>{2, 12, 7, 9618, 9618}))
        << "Aoi's power with her first mission's and her outfit's HP";
    EXPECT_EQ(Post("/api/present_party/top", R"({"present_party_id": 1})")["members"].At(0)["point"], 640);

    SignUpAfresh();
    JsonValue first;
    const JsonValue members = server.Document("shared/units/sub_units");
    for (const JsonValue& unit : members.Items())
        if (unit["character"]["character_id"] == JsonValue(2))
            first = unit["character"];
    ASSERT_TRUE(first.IsObject()) << "her first member";
    const int64_t power = first["total_battle_point"].Long();
    EXPECT_EQ(figures(rankOf(2, NewWorld)), (std::vector<int64_t>{0, 0, first["star_level"].Long(), power, power}));
    EXPECT_EQ(figures(rankOf(1, NewWorld)), (std::vector<int64_t>{0, 0, 0, 0, 0})) << "a member she does not have";
    const JsonValue party = Post("/api/present_party/top", R"({"present_party_id": 1})", NewWorld);
    for (const JsonValue& member : party["members"].Items())
        EXPECT_EQ(member["point"], 0) << member.ToJson();
}

} // namespace
} // namespace Orvel
