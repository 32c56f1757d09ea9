#include "base/json/json.h"
#include "tests/support/opened_skills.h"
#include "tests/support/session_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Orvel {
namespace {

class StandInCentreSkills : public SessionFlow {
protected:
    StandInCentreSkills() { RefreshSession(); }

    /// Places those skills, in their order, in her encore deck's first places, and empties the others.
    void PlaceEncoreSkills(const std::vector<int>& ids)
    {
        JsonValue places = JsonValue::Array{};
        for (int position = 1; position <= 4; ++position) {
            const size_t at = static_cast<size_t>(position - 1);
            places.Items().push_back(
                JsonValue::Object{{"battle_skill_id", at < ids.size() ? ids[at] : 0}, {"position", position}});
        }
        const JsonValue change = JsonValue::Object{
            {"update_deck", JsonValue::Object{{"all_unit_deck_type", 2}, {"player_deck_skills", std::move(places)}}}};
        Post("/api/deck/all_unit_deck/edit", change.ToJson());
    }

    /// Her record of that centre skill, with her level of it and its cost.
    JsonValue SkillRecord(int id)
    {
        const JsonValue skills = server.Document("shared/units/skills");
        const JsonValue* record = skills.FindItem("battle_skill_id", JsonValue(id));
        EXPECT_TRUE(record) << id;
        return record ? *record : JsonValue();
    }

    static JsonValue Centre(const JsonValue& battle, const char* deck = "attack_unit_deck")
    {
        for (const char* line : {"forward_units", "reserve_units"})
            for (const JsonValue& unit : battle[deck][line].Items())
                if (unit["is_main_unit"].Bool())
                    return unit;
        ADD_FAILURE() << "no centre: " << battle[deck].ToJson();
        return {};
    }
};

// The encore's centre leads with the skills that her encore deck places, at her levels and their costs, and the run's
// deck shows those while it lasts: she places Rally Cry alone, and the floor's battle fields Rally Cry, where it
// fielded Power Chord and Rally Cry at their first levels whatever she placed, and the run's deck showed all four of
// her type's skills, the locked ones too. The floor's replay leads with what she fought it with, after she places
// others. The floor's rival leads with the skills that her details show open, at the levels that they show, where she
// led with Power Chord and Rally Cry at their first levels while her details showed none.
TEST_F(StandInCentreSkills, TheEncoresCentreLeadsWithTheSkillsThatHerEncoreDeckPlaces)
{
    PlaceEncoreSkills({101});
    const JsonValue roster = Post("/api/game_event/encore_event/unit_list", "{}");
    const JsonValue rallyCry = SkillRecord(101);
    EXPECT_EQ(roster["main_unit_battle_skills"].ToJson(), JsonValue(JsonValue::Array{rallyCry}).ToJson());

    JsonValue uuids = JsonValue::Array{};
    for (const JsonValue& unit : roster["units"].Items())
        if (unit["hp"].Int() > 0 && uuids.Items().size() < 11)
            uuids.Items().push_back(unit["uuid"]);
    const JsonValue body =
        JsonValue::Object{{"encore_event_id", 6}, {"quest_id", 12}, {"unit_uuids", std::move(uuids)}};
    const JsonValue fought = Post("/api/game_event/encore_event/battle", body.ToJson())["battle_result"]["battle_log"];
    const JsonValue centre = Centre(fought);
    ASSERT_EQ(centre["battle_skills"].Items().size(), 1u) << centre.ToJson();
    const JsonValue& skill = centre["battle_skills"].At(0);
    EXPECT_EQ(skill["battle_skill_id"], rallyCry["battle_skill_id"]);
    EXPECT_EQ(skill["skill_level"], rallyCry["skill_level"]);
    EXPECT_EQ(skill["sp"], rallyCry["sp"]);
    ExpectEveryUseSpendsItsCost(fought, CostsOf(fought["attack_unit_deck"]));

    const JsonValue rival = Post("/api/game_event/encore_event/enemy_detail", R"({"quest_id": 12})");
    JsonValue::Array shown;
    for (const JsonValue& each : rival["enemy_deck_info"]["main_unit_battle_skills"].Items())
        if (each["is_open"].Bool())
            shown.push_back(JsonValue::Object{{"battle_skill_id", each["battle_skill_id"]},
                                              {"skill_level", each["skill_level"]},
                                              {"sp", each["sp"]}});
    EXPECT_FALSE(shown.empty()) << rival.ToJson();
    EXPECT_EQ(Centre(fought, "defense_unit_deck")["battle_skills"].ToJson(), JsonValue(shown).ToJson());

    PlaceEncoreSkills({100});
    EXPECT_EQ(Post("/api/game_event/encore_event/unit_list", "{}")["main_unit_battle_skills"].ToJson(),
              JsonValue(JsonValue::Array{SkillRecord(100)}).ToJson());
    int historyId = 0;
    const JsonValue histories = server.Document("/api/game_event/encore_event/history/list")["histories"];
    for (const JsonValue& history : histories.Items())
        historyId = std::max(historyId, history["history_id"].Int());
    const JsonValue replay =
        Post("/api/game_event/encore_event/history/replay", fmt::format(R"({{"history_id": {}}})", historyId));
    EXPECT_EQ(FieldedSkills(Centre(replay["battle_log"])), std::vector<int64_t>{101});
}

} // namespace
} // namespace Orvel
