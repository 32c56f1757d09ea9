#include "tests/support/session_flow.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

constexpr int Aoi = 1;

/// A trust step is taken only once her member has the stars and the most power that it asks, and brings what the
/// master data gives for it. The sample's Aoi has taken her second step, with 7 stars and at most 9,618 power; her
/// third asks for 8 stars and 15,000 power, and brings 30 coins and a voice.
class StandInTrustSteps : public SessionFlow {
protected:
    StandInTrustSteps() { RefreshSession(); }

    JsonValue Unlock() { return Post("/api/unit/character_rank/unlock", R"({"character_id": 1})"); }

    JsonValue Rank()
    {
        return *server.Document("api/archive/index")["player_character_ranks"].FindItem("character_id", JsonValue(Aoi));
    }

    /// Her member of Aoi with so many stars, and the most power that she has reached.
    void Reach(int stars, int64_t mostPower)
    {
        server.EditDocument("shared/units/sub_units", [&](JsonValue& units) {
            for (JsonValue& unit : units.Items())
                if (unit["character"]["character_id"] == JsonValue(Aoi))
                    unit["character"]["star_level"] = stars;
        });
        server.EditDocument("api/archive/index", [&](JsonValue& index) {
            (*index["player_character_ranks"].FindItem("character_id",
                                                       JsonValue(Aoi)))["max_character_total_battle_point"] = mostPower;
        });
    }
};

TEST_F(StandInTrustSteps, AStepIsTakenOnlyWithItsStarsAndPowerAndBringsItsRewards)
{
    struct Case {
        int stars;
        int64_t mostPower;
        const char* error;
    } cases[] = {
        {7, 9'367, "Orvel.Unit.CharacterRankConditionNotMetError"},
        {8, 14'999, "Orvel.Unit.CharacterRankConditionNotMetError"},
        {7, 15'000, "Orvel.Unit.CharacterRankConditionNotMetError"},
    };
    const JsonValue before = Rank();
    const JsonValue coins = server.Document("shared/coin");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars, " << c.mostPower << " power");
        Reach(c.stars, c.mostPower);
        EXPECT_EQ(Unlock()["error_code"], c.error);
        EXPECT_EQ(Rank()["current_condition_id"], before["current_condition_id"]) << "no step taken";
        EXPECT_EQ(server.Document("shared/coin").ToJson(), coins.ToJson()) << "nothing given";
    }

    Reach(8, 15'000);
    const JsonValue taken = Unlock();
    ASSERT_FALSE(taken["error_code"].IsString()) << taken.ToJson();
    EXPECT_EQ(taken["updated_character_rank"]["current_condition_id"], 13);
    EXPECT_EQ(taken["updated_character_rank"]["character_rank_id"], 3);
    EXPECT_EQ(taken["center_photo_id"], 0);
    std::vector<std::string> given;
    for (const JsonValue& item : taken["updated_items"].Items())
        given.push_back(fmt::format("{}:{}:+{}", item["type"].Int(), item["id"].Int(),
                                    item["after_quantity"].Long() - item["before_quantity"].Long()));
    EXPECT_EQ(given, (std::vector<std::string>{"105:0:+30", "230:110:+1"})) << "30 free coins and her voice 110";
    EXPECT_EQ(Rank()["current_condition_id"], 13);
    // The voice is hers from then on: her sign-in lists it, as it does after a restart.
    EXPECT_TRUE(server.Document("shared/initialize/player")["player_voices"].FindItem("voice_id", JsonValue(110)));
    EXPECT_EQ(Unlock()["error_code"], "Orvel.Unit.CharacterRankConditionNotMetError") << "the fourth asks for more";

    // Her fifth and last step brings the centre photo of its row; after it there is none to take.
    Reach(16, 50'000);
    Unlock();
    EXPECT_EQ(Unlock()["center_photo_id"], 1);
    EXPECT_EQ(Unlock()["error_code"], "Orvel.Unit.CharacterRankMaxError");
}

} // namespace
} // namespace Orvel
