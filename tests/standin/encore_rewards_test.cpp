#include "masterdata/item_type.h"
#include "tests/support/other_master_rows.h"
#include "tests/support/session_flow.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace Orvel {
namespace {

/// A battle's drops, each as "type/id +gained".
std::vector<std::string> DropsOf(const JsonValue& result)
{
    std::vector<std::string> drops;
    for (const JsonValue& item : result["drop_items"].Items())
        drops.push_back(fmt::format("{}/{} +{}", item["type"].Int(), item["id"].Int(),
                                    item["after_quantity"].Long() - item["before_quantity"].Long()));
    return drops;
}

/// The sample's answers beside an encore whose floors pay other clear rewards than the sample's: fewer medals, and
/// Photo Film in place of gold.
struct OtherEncoreRewards : OtherMasterRows {
    OtherEncoreRewards()
        : OtherMasterRows("event_solo.table", {{"| medal | 3 | {g * n * 10}", "| medal | 3 | {g * n * 7}"},
                                               {"| money | 0 | {g * n * 300}", "| consumable_item | 7 | {g * n}"}})
    {
    }
};

class StandInEncoreRewards : public OtherEncoreRewards, public SessionFlow {
protected:
    /// Six in the front row, five in support.
    static constexpr size_t EncoreDeckSize = 11;

    StandInEncoreRewards() : SessionFlow(folder / "server") { RefreshSession(); }
};

// A won floor, fought by a full deck of members still in the run, pays the rows of its quest's clear-reward group,
// raised by the run's bonuses (the medal's 32 %), and nothing that the group does not name: the sample run's second
// floor, "Lights Back On", pays 14 medals raised to 18, and two Photo Films, and no gold.
TEST_F(StandInEncoreRewards, AWonFloorPaysItsQuestsClearRewards)
{
    const JsonValue roster = Post("/api/game_event/encore_event/unit_list", "{}");
    JsonValue uuids = JsonValue::Array{};
    for (const JsonValue& unit : roster["units"].Items())
        if (unit["hp"].Int() > 0 && uuids.Items().size() < EncoreDeckSize)
            uuids.Items().push_back(unit["uuid"]);
    JsonValue body = JsonValue::Object{{"encore_event_id", 6}, {"quest_id", 12}, {"unit_uuids", std::move(uuids)}};
    const JsonValue result = Post("/api/game_event/encore_event/battle", body.ToJson())["battle_result"];
    ASSERT_EQ(result["battle_score"].Int(), 1) << "won";
    const std::vector<std::string> drops = DropsOf(result);
    EXPECT_THAT(drops, testing::ElementsAre(fmt::format("{}/3 +18", ToInt(ItemType::medal)),
                                            fmt::format("{}/7 +2", ToInt(ItemType::consumable_item))));
}

/// The actors of a battle's appeals and skills who did not stand in their front row when they acted: the six first
/// of each deck stand there, and a support member only once she has stepped forward into a fallen one's place.
std::vector<std::string> ActorsOutOfTheFrontRow(const JsonValue& log)
{
    std::set<std::string> forward;
    for (const char* deck : {"attack_unit_deck", "defense_unit_deck"})
        for (const JsonValue& unit : log[deck]["forward_units"].Items())
            forward.insert(unit["uuid"].String());
    constexpr int NormalAttack = 1, SkillUse = 11, StepForward = 3;
    std::vector<std::string> out;
    for (const JsonValue& turn : log["turn_logs"].Items())
        for (const JsonValue& action : turn["action_logs"].Items()) {
            const int type = action["action_type"].Int();
            if ((type == NormalAttack || type == SkillUse) && !forward.contains(action["unit_uuid"].String()))
                out.push_back(action["unit_uuid"].String());
            for (const JsonValue& effect : action["effect_logs"].Items())
                if (effect["effect_type"].Int() == StepForward) {
                    forward.erase(effect["dead_unit_uuid"].String());
                    forward.insert(effect["move_unit_uuid"].String());
                }
        }
    return out;
}

class StandInEncoreBattles : public SessionFlow {
protected:
    StandInEncoreBattles() { RefreshSession(); }
};

// A won floor and a lost one: only the front row appeals, and support members once they have stepped forward.
TEST_F(StandInEncoreBattles, OnlyTheFrontRowAppeals)
{
    const JsonValue roster = Post("/api/game_event/encore_event/unit_list", "{}");
    std::vector<JsonValue> living;
    for (const JsonValue& unit : roster["units"].Items())
        if (unit["hp"].Int() > 0)
            living.push_back(unit);
    ASSERT_GE(living.size(), 12u);
    std::ranges::sort(living, std::greater{}, [](const JsonValue& unit) { return unit["total_battle_point"].Int(); });
    const auto fight = [&](size_t from, size_t count, int questId) {
        JsonValue uuids = JsonValue::Array{};
        for (size_t i = from; i < from + count; ++i)
            uuids.Items().push_back(living[i]["uuid"]);
        JsonValue body =
            JsonValue::Object{{"encore_event_id", 6}, {"quest_id", questId}, {"unit_uuids", std::move(uuids)}};
        return Post("/api/game_event/encore_event/battle", body.ToJson())["battle_result"];
    };
    const JsonValue won = fight(0, 11, 12);
    ASSERT_EQ(won["battle_score"].Int(), 1);
    EXPECT_THAT(ActorsOutOfTheFrontRow(won["battle_log"]), testing::IsEmpty());
    const JsonValue lost = fight(living.size() - 8, 8, 15);
    ASSERT_EQ(lost["battle_score"].Int(), 0) << "the last floor asks 80,000 of the eight weakest";
    EXPECT_THAT(ActorsOutOfTheFrontRow(lost["battle_log"]), testing::IsEmpty());
    EXPECT_THAT(lost["battle_log"].ToJson(), testing::HasSubstr(R"("effect_type":3)")) << "a support member steps in";
}

// The run's bonus memorias are the cards that she holds whose skills act in the encore. A new account holds none: her
// run lists none and her first floor pays its rows as they stand, 10 medals and 300 gold, where the sample's cards
// raised them to 13 and 330. Once she holds Noa's Moon Viewing, its events' medal bonus, her run lists that card alone.
TEST_F(StandInEncoreBattles, ANewAccountsRunIsRaisedOnlyByTheCardsThatSheHolds)
{
    constexpr int NewWorld = 3;
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    const auto bonusCards = [&] {
        const JsonValue run = Post("/api/game_event/encore_event/", R"({"encore_event_id": 6})", NewWorld);
        std::vector<int> ids;
        for (const JsonValue& card : run["bonus_memorias"].Items())
            ids.push_back(card["id"].Int());
        return ids;
    };
    EXPECT_THAT(bonusCards(), testing::IsEmpty());

    JsonValue uuids = JsonValue::Array{};
    const JsonValue roster = Post("/api/game_event/encore_event/unit_list", "{}", NewWorld);
    for (const JsonValue& unit : roster["units"].Items())
        uuids.Items().push_back(unit["uuid"]);
    JsonValue body = JsonValue::Object{{"encore_event_id", 6}, {"quest_id", 11}, {"unit_uuids", std::move(uuids)}};
    const JsonValue result = Post("/api/game_event/encore_event/battle", body.ToJson(), NewWorld)["battle_result"];
    ASSERT_EQ(result["battle_score"].Int(), 1) << "her first members win the first floor";
    const std::vector<std::string> drops = DropsOf(result);
    EXPECT_THAT(drops, testing::ElementsAre(fmt::format("{}/3 +10", ToInt(ItemType::medal)),
                                            fmt::format("{}/0 +300", ToInt(ItemType::money))));
    EXPECT_THAT(result["item_gain_bonus_rates"].Items(), testing::IsEmpty());

    server.EditDocument("shared/cards/memorias", [](JsonValue& cards) {
        cards.Items().push_back(JsonValue::Parse(R"({"id": 3007, "level": 5, "awakening_count": 0})"));
    });
    EXPECT_THAT(bonusCards(), testing::ElementsAre(3007));
}

// The run's style bonus is the encore's rate for each member who has a style of its featured theme (Everyday), up to
// its limit, as the difficulty select counts it: every member's two everyday styles reach the 20 % limit, where the
// sample's answer said 10 %.
TEST_F(StandInEncoreBattles, TheRunsStyleBonusCountsTheFeaturedStylesThatSheHas)
{
    struct Case {
        const char* costumes;
        double bonus;
    };
    for (const auto& [costumes, bonus] : {
             Case{nullptr, 0.2},
             Case{R"([{"costume_id": 1, "character_ids": [2]}, {"costume_id": 3, "character_ids": [1, 2]}])", 0.1},
             Case{R"([{"costume_id": 3, "character_ids": [1, 2, 3, 4]}])", 0},
         }) {
        if (costumes)
            server.EditDocument("shared/initialize/player",
                                [&](JsonValue& player) { player["player_costumes"] = JsonValue::Parse(costumes); });
        const JsonValue run = Post("/api/game_event/encore_event/", R"({"encore_event_id": 6})");
        EXPECT_DOUBLE_EQ(run["costume_attack_bonus"].Double(), bonus) << (costumes ? costumes : "the sample's styles");
    }
}

} // namespace
} // namespace Orvel
