#include "tests/support/session_flow.h"
#include "tools/standin/api_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvel {
namespace {

/// A new account's first unit is her centre and the two members whom her tutorial opened: the first two of the
/// starting pieces (Hinata's, Rin's, then Akane's) that are not of her centre's member, so that nobody stands twice.
class StandInFirstMembers : public SessionFlow, public testing::WithParamInterface<int> {
protected:
    static constexpr int NewWorld = 3;

    StandInFirstMembers() { RefreshSession(); }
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

// Every member may be chosen as the centre.
INSTANTIATE_TEST_SUITE_P(EveryCentre, StandInFirstMembers, testing::Range(101, 113));

} // namespace
} // namespace Orvel
