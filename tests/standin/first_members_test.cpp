#include "base/json/json.h"
#include "masterdata/item_type.h"
#include "masterdata/tables/guides/tutorials.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/growth.h"
#include "masterdata/units/unit.h"
#include "network/apis/cards/equipment_records.h"
#include "tests/support/opened_skills.h"
#include "tests/support/session_flow.h"
#include "tools/standin/api_server.h"
#include "tutorial/tasks/tutorial_initialize_task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace Orvel {
namespace {

/// A new account's first unit is her centre and the two members whom her tutorial opened: the first two of the
/// starting pieces (Hinata's, Rin's, then Akane's) that are not of her centre's member, so that nobody stands twice.
class StandInFirstMembers : public SessionFlow, public testing::WithParamInterface<int> {
protected:
    static constexpr int NewWorld = 3;

    StandInFirstMembers() { RefreshSession(); }

    /// Signs a new account up with the case's centre, and answers her centre's member's first costume, whose pieces
    /// have that member join her.
    const SubUnitAvatarData& SignUpForHerCentresFirstCostume()
    {
        const JsonValue signedUp = Post(
            "/api/player/signup", fmt::format(R"({{"name": "Hanako", "main_unit_id": {}}})", GetParam()), NewWorld);
        EXPECT_FALSE(signedUp["error_code"].IsString()) << signedUp.ToJson();
        const auto row = Table<SubUnitAvatarData>().FirstWhere([&](const SubUnitAvatarData& avatar) {
            const auto unit = avatar.WearableUnit();
            return unit && unit->CharacterId == GetParam() - 100 && avatar.Index == 1;
        });
        if (!row)
            throw std::runtime_error("her centre's member has no first costume");
        return *row;
    }

    /// The costume's pieces complete, she opens its member, her centre's.
    void ExpectHerCentresMemberJoins(const SubUnitAvatarData& costume)
    {
        const JsonValue opened =
            Post("/api/unit/open/unit", fmt::format(R"({{"unit_id": {}}})", costume.WearableSubUnitId), NewWorld);
        ASSERT_FALSE(opened["error_code"].IsString()) << opened.ToJson();
        EXPECT_EQ(opened["updated_unit"]["character"]["character_id"].Int(), GetParam() - 100);
    }
};

TEST_P(StandInFirstMembers, HerUnitIsHerCentreAndTwoOthersInHerFirstDeck)
{
    const int centre = GetParam();
    const int member = centre - 100;
    const JsonValue signedUp =
        Post("/api/player/signup", fmt::format(R"({{"name": "Hanako", "main_unit_id": {}}})", centre), NewWorld);
    ASSERT_FALSE(signedUp["error_code"].IsString()) << signedUp.ToJson();
    const JsonValue player = Post("/api/player/initialize", "{}", NewWorld);

    const std::vector<int> expected = member == 2   ? std::vector{205, 208}
                                      : member == 5 ? std::vector{202, 208}
                                                    : std::vector{202, 205};
    std::vector<int> units;
    for (const JsonValue& unit : player["sub_units"].Items()) {
        units.push_back(unit["character"]["unit_id"].Int());
        EXPECT_NE(unit["character"]["character_id"].Int(), member) << unit.ToJson();
    }
    EXPECT_THAT(units, testing::UnorderedElementsAreArray(expected));
    std::vector<int> avatars;
    for (const JsonValue& avatar : player["player_avatars"].Items())
        avatars.push_back(avatar["avatar_id"].Int());
    EXPECT_THAT(avatars, testing::UnorderedElementsAre(expected[0] * 10 + 1, expected[1] * 10 + 1));

    std::vector<int> places;
    for (const JsonValue& place : player["player_decks"].At(0)["player_deck_units"].Items())
        places.push_back(place["unit_id"].Int());
    EXPECT_EQ(places, (std::vector{expected[0], expected[1], 0}));
    EXPECT_EQ(player["main_units"].At(0)["character"]["unit_id"], centre);

    // Her training missions are for her first member.
    const JsonValue missions = Post("/api/mission/list", "{}", NewWorld);
    const int training = expected[0] == 202 ? 61 : 71;
    EXPECT_TRUE(missions["main"]["entities"].FindItem("mission_id", training)) << missions["main"].ToJson();
}

// Her centre leads with the skills that her rank opens, as her tutorial's lives fielded them: every deck holds them in
// its first places, in their order of display, and her first live fields them.
TEST_P(StandInFirstMembers, HerCentreLeadsWithTheSkillsThatHerRankOpens)
{
    const JsonValue signedUp =
        Post("/api/player/signup", fmt::format(R"({{"name": "Hanako", "main_unit_id": {}}})", GetParam()), NewWorld);
    ASSERT_FALSE(signedUp["error_code"].IsString()) << signedUp.ToJson();
    const JsonValue player = Post("/api/player/initialize", "{}", NewWorld);
    const int rank = Post("/api/player/signin", "{}", NewWorld)["player"]["rank"].Int();
    const auto type = static_cast<UnitType>(player["main_units"].At(0)["character"]["unit_type"].Int());
    std::vector<Row<MainUnitSkillData>> rows =
        Table<MainUnitSkillData>().Where([&](const MainUnitSkillData& skill) { return skill.UnitType == type; });
    std::ranges::sort(
        rows, {}, [](const Row<MainUnitSkillData>& skill) { return std::pair(skill->DefaultDisplayOrder, skill->Id); });
    std::vector<int64_t> open;
    for (const Row<MainUnitSkillData>& skill : rows)
        if (skill->OpenPlayerRank <= rank)
            open.push_back(skill->BattleSkillId);
    ASSERT_FALSE(open.empty()) << "her first rank opens a skill of every type";

    const JsonValue& decks = player["player_decks"];
    ASSERT_FALSE(decks.Items().empty());
    for (const JsonValue& deck : decks.Items()) {
        std::vector<int64_t> placed;
        for (const JsonValue& place : deck["player_deck_skills"].Items())
            placed.push_back(place["battle_skill_id"].Long());
        std::vector<int64_t> expected = open;
        expected.resize(placed.size(), 0);
        EXPECT_EQ(placed, expected) << deck.ToJson();
    }
    const JsonValue start =
        Post("/api/produce/stage/start", R"({"is_stage_changed": false, "changed_stage_id": 1})", NewWorld);
    const JsonValue& centre =
        start["start_result"]["realtime_battle_result"]["attack_unit_deck"]["forward_units"].At(0);
    ASSERT_TRUE(centre["is_main_unit"].Bool()) << centre.ToJson();
    std::vector<int64_t> fielded;
    for (const JsonValue& skill : centre["battle_skills"].Items())
        fielded.push_back(skill["battle_skill_id"].Long());
    EXPECT_EQ(fielded, open);
}

// The practice pieces score as her tutorial showed them, which counts their additional status from the master data:
// the piece that she put on reads one score before and after she signs up, and raises her centre's power by it.
// Her archive's trust in each of her three members counts that member's power, her centre's too: the centre is her
// character's one card, so her page shows her power and not that she has no card of hers yet.
TEST_P(StandInFirstMembers, HerTrustCountsTheCentreAndEachMemberAtTheirPower)
{
    const JsonValue signedUp =
        Post("/api/player/signup", fmt::format(R"({{"name": "Hanako", "main_unit_id": {}}})", GetParam()), NewWorld);
    ASSERT_FALSE(signedUp["error_code"].IsString()) << signedUp.ToJson();
    const JsonValue player = Post("/api/player/initialize", "{}", NewWorld);
    const JsonValue ranks = Post("/api/archive/index", "{}", NewWorld)["player_character_ranks"];

    std::map<int, int64_t> powers{
        {GetParam() - 100, player["main_units"].At(0)["character"]["total_battle_point"].Long()}};
    for (const JsonValue& unit : player["sub_units"].Items())
        powers[unit["character"]["character_id"].Int()] = unit["character"]["total_battle_point"].Long();
    ASSERT_EQ(powers.size(), 3u);
    for (const auto& [character, power] : powers) {
        SCOPED_TRACE(testing::Message() << "character " << character);
        const JsonValue* rank = ranks.FindItem("character_id", JsonValue(character));
        ASSERT_TRUE(rank);
        EXPECT_GT(power, 0);
        EXPECT_EQ((*rank)["current_character_total_battle_point"].Long(), power);
        EXPECT_EQ((*rank)["max_character_total_battle_point"].Long(), power);
    }
}

TEST_F(StandInFirstMembers, HerPracticePiecesKeepTheAdditionalStatusThatHerTutorialShowed)
{
    constexpr int Hinata = 102;
    ASSERT_FALSE(
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 102})", NewWorld)["error_code"].IsString());
    const JsonValue pieces = Post("/api/equipment/list", "{}", NewWorld)["equipments"];
    int worn = 0;
    for (const InitialEquipmentsData& row : Table<InitialEquipmentsData>()) {
        const Ref<EquipmentEquipment> shown = ToEquipmentEquipment(row);
        ASSERT_TRUE(shown);
        const JsonValue* held = pieces.FindItem("equipment_id", row.EquipmentId);
        ASSERT_TRUE(held) << pieces.ToJson();
        const Ref<EquipmentEquipment> kept = FromJson<EquipmentEquipment>(held->ToJson());
        EXPECT_GT(shown->GetTotalAdditionalStatus(true), 0);
        EXPECT_EQ(kept->GetTotalAdditionalStatus(false), shown->GetTotalAdditionalStatus(true)) << held->ToJson();
        // At the grow level that each has, the two read alike.
        EXPECT_EQ(kept->Score(), EquipmentScoreCalculator::Calculate(*shown, kept->status_max, true)) << held->ToJson();
        // In the main status of the type that may wear it, so that the centre who wears it gains by it.
        ASSERT_EQ(kept->CustomizableParameters().size(), 1u) << held->ToJson();
        EXPECT_EQ(ToInt(kept->CustomizableParameters()[0].Type), ToInt(row.UnitType)) << held->ToJson();
        if (kept->unit_id == Hinata)
            ++worn;
    }
    EXPECT_EQ(worn, 1);
}

// Her units fight with the health that their pages show: each one's HP in her first live is the max HP of her unit's
// record, the centre's as her deck's main unit has it.
TEST_F(StandInFirstMembers, HerUnitsFightWithTheHealthThatTheirRecordsShow)
{
    ASSERT_FALSE(
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 104})", NewWorld)["error_code"].IsString());
    const JsonValue player = Post("/api/player/initialize", "{}", NewWorld);
    const JsonValue start =
        Post("/api/produce/stage/start", R"({"is_stage_changed": false, "changed_stage_id": 1})", NewWorld);
    const JsonValue& side = start["start_result"]["realtime_battle_result"]["attack_unit_deck"];
    int fielded = 0;
    for (const char* line : {"forward_units", "reserve_units"})
        for (const JsonValue& unit : side[line].Items()) {
            const JsonValue* record =
                unit["is_main_unit"].Bool() ? player["main_units"].FindItem("deck_number", JsonValue(1)) : nullptr;
            for (const JsonValue& member : player["sub_units"].Items())
                if (!unit["is_main_unit"].Bool() && member["character"]["unit_id"] == unit["unit_id"])
                    record = &member;
            ASSERT_TRUE(record) << unit.ToJson();
            EXPECT_EQ(unit["max_hp"], (*record)["battle_parameter"]["max_hp"]) << unit.ToJson();
            EXPECT_EQ(unit["hp_at_start"], unit["max_hp"]) << unit.ToJson();
            ++fielded;
        }
    EXPECT_EQ(fielded, 3) << side.ToJson();
}

// Her members fight only with the skills that their skills pages show open: in her first live, none of them has broken
// through, and each fights with the one skill that her look opens without, not with the one that opens at the first
// breakthrough.
TEST_F(StandInFirstMembers, HerMembersFightOnlyWithTheSkillsThatTheirBreakthroughsOpen)
{
    ASSERT_FALSE(
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 101})", NewWorld)["error_code"].IsString());
    const JsonValue player = Post("/api/player/initialize", "{}", NewWorld);
    const JsonValue start =
        Post("/api/produce/stage/start", R"({"is_stage_changed": false, "changed_stage_id": 1})", NewWorld);
    const JsonValue& side = start["start_result"]["realtime_battle_result"]["attack_unit_deck"];
    int members = 0;
    for (const char* line : {"forward_units", "reserve_units"})
        for (const JsonValue& unit : side[line].Items()) {
            if (unit["is_main_unit"].Bool())
                continue;
            const JsonValue* record = nullptr;
            for (const JsonValue& member : player["sub_units"].Items())
                if (member["character"]["unit_id"] == unit["unit_id"])
                    record = &member;
            ASSERT_TRUE(record) << unit.ToJson();
            const int breakthrough = (*record)["character"]["breakthrough"].Int();
            EXPECT_EQ(breakthrough, 0) << "a new member has not broken through";
            EXPECT_EQ(unit["breakthrough_count"].Int(), breakthrough) << unit.ToJson();
            EXPECT_EQ(FieldedSkills(unit), OpenedSkills(unit["avatar_id"].Int(), breakthrough)) << unit.ToJson();
            EXPECT_EQ(FieldedSkills(unit).size(), 1u) << unit.ToJson();
            ++members;
        }
    EXPECT_EQ(members, 2) << side.ToJson();
}

// A skill costs in a battle what her skills page says it costs: each member fights with her skills at the level and
// the SP of their first level rows, which her page shows, and every skill used in the log spends that SP; her centre's
// spend what her centre's skill records tell.
TEST_F(StandInFirstMembers, EverySkillSpendsInBattleTheSpThatHerSkillsPageShows)
{
    ASSERT_FALSE(
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 101})", NewWorld)["error_code"].IsString());
    Post("/api/player/initialize", "{}", NewWorld);
    const JsonValue start =
        Post("/api/produce/stage/start", R"({"is_stage_changed": false, "changed_stage_id": 1})", NewWorld);
    const JsonValue& battle = start["start_result"]["realtime_battle_result"];
    ASSERT_TRUE(battle.IsObject()) << start.ToJson();
    for (const char* line : {"forward_units", "reserve_units"})
        for (const JsonValue& unit : battle["attack_unit_deck"][line].Items())
            if (!unit["is_main_unit"].Bool())
                ExpectAtTheirFirstLevels(unit);
    const int used = ExpectEveryUseSpendsItsCost(battle, CostsOf(battle["attack_unit_deck"]));
    EXPECT_GT(used, 0) << "her units used no skill in her first live";
}

// Her members have had no lesson yet: each one's star level and the points within it are what the lesson table makes of
// its points in all, as for the sample player's, so that her lessons page reads the star that the server counts her
// figures with, and its gauge stands empty.
TEST_F(StandInFirstMembers, HerMembersStarLevelsAreWhatTheirLessonPointsReach)
{
    const auto expectStarsFromPoints = [](const JsonValue& character) {
        std::optional<LessonData> reached;
        for (const LessonData& row : Table<LessonData>())
            if (row.Breakthrough == character["breakthrough"].Int() &&
                row.TotalLessonPoint <= character["total_lesson_point"].Long() &&
                (!reached || row.TotalLessonPoint > reached->TotalLessonPoint))
                reached = row;
        ASSERT_TRUE(reached) << character.ToJson();
        EXPECT_EQ(character["star_level"].Int(), reached->StarLevel) << character.ToJson();
        EXPECT_EQ(character["lesson_point"].Long(), character["total_lesson_point"].Long() - reached->TotalLessonPoint)
            << character.ToJson();
    };
    const JsonValue sample = server.Document("shared/units/sub_units");
    ASSERT_FALSE(sample.Items().empty());
    for (const JsonValue& unit : sample.Items())
        expectStarsFromPoints(unit["character"]);

    ASSERT_FALSE(
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld)["error_code"].IsString());
    // And so does a member who joins her when her pieces are complete.
    server.EditDocument("shared/units/avatars", [](JsonValue& avatars) {
        avatars.Items().push_back(JsonValue::Object{{"avatar_id", 2011}, {"fragment", 30}, {"is_open", false}});
    });
    ASSERT_FALSE(Post("/api/unit/open/unit", R"({"unit_id": 201})", NewWorld)["error_code"].IsString());
    const JsonValue player = Post("/api/player/initialize", "{}", NewWorld);
    ASSERT_EQ(player["sub_units"].Items().size(), 3u) << player["sub_units"].ToJson();
    for (const JsonValue& unit : player["sub_units"].Items()) {
        expectStarsFromPoints(unit["character"]);
        EXPECT_EQ(unit["character"]["star_level"].Int(), 1) << "a new member begins at the first star";
    }
}

// Whoever she chose as her centre, her centre's member can join her: a trust step past the first asks for the stars of
// the member's own cards, and her tutorial gives her the pieces of two others only. The member piece exchange offers
// the pieces of every member's first costume that she has still to unlock, enough of them to have her join, for the
// medals that Versus Live pays; bought, they open her card, and the exchange offers them no more. It sold only the
// second costumes of four members, which no newcomer can unlock before the first.
TEST_P(StandInFirstMembers, HerCentresMemberCanJoinHerByTheMemberPieceExchange)
{
    const SubUnitAvatarData& costume = SignUpForHerCentresFirstCostume();
    const auto offer = [&]() -> std::optional<JsonValue> {
        const JsonValue menus = Post("/api/shop/list", R"({"menu_types": [11]})", NewWorld)["menus"];
        for (const JsonValue& menu : menus.Items()) {
            const JsonValue lineup =
                Post("/api/shop/detail", fmt::format(R"({{"menu_id": {}}})", menu["menu_id"].Int()), NewWorld);
            for (const JsonValue& article : lineup["articles"].Items())
                if (article["reward_item_type"].Int() == ToInt(ItemType::avatar_fragment) &&
                    article["reward_item_id"].Int() == costume.Id)
                    return article;
        }
        return std::nullopt;
    };
    const std::optional<JsonValue> article = offer();
    ASSERT_TRUE(article) << "nothing sells the pieces of " << costume.Name;
    const int64_t packs = costume.RequiredFragment / (*article)["reward_item_quantity"].Long();
    ASSERT_EQ(packs * (*article)["reward_item_quantity"].Long(), costume.RequiredFragment);
    ASSERT_GE((*article)["total_max_quantity"].Long(), packs) << "the exchange's limit stops short of her joining";
    const JsonValue& price = (*article)["payment_items"].At(0);
    ASSERT_EQ(price["item_type"].Int(), ToInt(ItemType::medal));

    const int64_t medals = price["quantity"].Long() * packs;
    server.EditDocument("shared/player_medals", [&](JsonValue& held) {
        held.Items().push_back(JsonValue::Object{{"medal_id", price["item_id"]}, {"quantity", medals}});
    });
    const JsonValue bought =
        Post("/api/shop/buy",
             fmt::format(R"({{"article_id": {}, "quantity": {}, "current_item_info": [{{"type": 190, "id": {},
                             "quantity": {}}}], "needs_menu_response_after_purchase": false}})",
                         (*article)["article_id"].Int(), packs, price["item_id"].Int(), medals),
             NewWorld);
    ASSERT_FALSE(bought["error_code"].IsString()) << bought.ToJson();
    ExpectHerCentresMemberJoins(costume);
    EXPECT_FALSE(offer()) << "the pieces of a costume that she has unlocked are offered no more";
}

// The rainbow exchange fills up the pieces of any member's costume, as its list offers every member: it refused those
// of a member of whom she had never had a piece, which for a newcomer was every member but her first two.
TEST_P(StandInFirstMembers, RainbowPiecesFillThePiecesOfAMemberSheHasHadNoneOf)
{
    const SubUnitAvatarData& costume = SignUpForHerCentresFirstCostume();
    constexpr int RainbowPiece = 19;
    server.EditDocument("shared/player_items", [&](JsonValue& items) {
        items.Items().push_back(JsonValue::Object{{"item_id", RainbowPiece}, {"quantity", costume.RequiredFragment}});
    });
    const JsonValue filled =
        Post("/api/rainbow_fragment/avatar",
             fmt::format(R"({{"avatar_id": {}, "avatar_fragment_count": 0, "rainbow_fragment_info": [
                             {{"type": 111, "id": 45, "quantity": 0}}, {{"type": 111, "id": {}, "quantity": {}}}]}})",
                         costume.Id, RainbowPiece, costume.RequiredFragment),
             NewWorld);
    ASSERT_FALSE(filled["error_code"].IsString()) << filled.ToJson();
    ExpectHerCentresMemberJoins(costume);
    EXPECT_EQ(Post("/api/rainbow_fragment/avatar", R"({"avatar_id": 9999, "avatar_fragment_count": 0,
                   "rainbow_fragment_info": [{"type": 111, "id": 45, "quantity": 0},
                                             {"type": 111, "id": 19, "quantity": 0}]})",
                   NewWorld)["error_code"],
              "Orvel.Avatar.AvatarNotFoundError")
        << "an avatar that the master data does not list";
}

// A newcomer meets memoria at once: her welcome gift holds her first, which she sets and strengthens with the Photo
// Film that the shop sells for gold. She had none, so the memoria screens, their strengthening and missions were out of
// reach.
TEST_F(StandInFirstMembers, HerWelcomeGiftHoldsAMemoriaThatSheCanStrengthen)
{
    ASSERT_FALSE(
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld)["error_code"].IsString());
    EXPECT_TRUE(server.Document("shared/cards/memorias").Items().empty());

    std::vector<int> memoriaGifts;
    JsonValue::Array ids;
    const JsonValue box = Post("/api/present/list", R"({"type": 0, "offset": 0})", NewWorld);
    for (const JsonValue& present : box["presents"].Items()) {
        ids.push_back(present["id"]);
        if (present["item_type"].Int() == ToInt(ItemType::memoria))
            memoriaGifts.push_back(present["item_id"].Int());
    }
    ASSERT_EQ(memoriaGifts.size(), 1u) << "her present box offers one memoria";
    const int memoria = memoriaGifts.front();
    const JsonValue received = Post("/api/present/receive",
                                    JsonValue(JsonValue::Object{{"type", 0}, {"present_ids", ids}}).ToJson(), NewWorld);
    ASSERT_FALSE(received["error_code"].IsString()) << received.ToJson();
    const JsonValue memorias = server.Document("shared/cards/memorias");
    const JsonValue* held = memorias.FindItem("id", memoria);
    ASSERT_TRUE(held) << "received, the memoria is hers";
    EXPECT_EQ((*held)["level"].Int(), 1);

    const JsonValue bought = Post("/api/shop/buy", R"({"article_id": 303, "quantity": 1, "current_item_info": [],
                                                     "needs_menu_response_after_purchase": false})",
                                  NewWorld);
    ASSERT_FALSE(bought["error_code"].IsString()) << bought.ToJson();
    const JsonValue enhanced =
        Post("/api/memoria/enhance",
             fmt::format(R"({{"memoria_id": {}, "enhance_count": 1, "enhanced_level": 2, "use_items": [
                             {{"type": 111, "id": 7, "quantity": 1}}, {{"type": 102, "id": 0, "quantity": 150}}]}})",
                         memoria),
             NewWorld);
    ASSERT_FALSE(enhanced["error_code"].IsString()) << enhanced.ToJson();
    EXPECT_EQ(enhanced["memoria"]["level"].Int(), 2);
    EXPECT_EQ((*server.Document("shared/cards/memorias").FindItem("id", memoria))["level"].Int(), 2)
        << "kept as strengthened";
}

// Every member may be chosen as the centre.
INSTANTIATE_TEST_SUITE_P(EveryCentre, StandInFirstMembers, testing::Range(101, 113));

} // namespace
} // namespace Orvel
