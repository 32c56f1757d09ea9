#include "tests/support/api_test.h"
#include "tools/standin/accounts.h"

#include <gtest/gtest.h>

#include <utility>

namespace Orvel {
namespace {

// A later device's player has a name and an id of its own, in what it signs in with, in what a room shows of it and in
// the list of her worlds.
TEST(StandInDevices, ALaterDevicesPlayerIsAnotherPlayer)
{
    StandIn::Accounts accounts(ApiTest::AnswersDirectory());
    StandIn::Player* first = accounts.FindByToken(accounts.IssueToken("first device"));
    StandIn::Player* second = accounts.FindByToken(accounts.IssueToken("second device"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(accounts.FindByToken(accounts.IssueToken("first device")), first);
    for (const auto& [document, nameKey] :
         {std::pair{"shared/player", "name"}, {"shared/events/myself", "player_name"}}) {
        EXPECT_EQ(first->Document(document)["player_id"].String(), "sample-player") << document;
        EXPECT_EQ(first->Document(document)[nameKey].String(), "Producer") << document;
        EXPECT_EQ(second->Document(document)["player_id"].String(), "sample-player-2") << document;
        EXPECT_EQ(second->Document(document)[nameKey].String(), "Producer 2") << document;
    }
    // The title's list of her worlds names her as her home does.
    for (const char* list : {"player_world_list", "all_world_list"}) {
        const auto nameIn = [&](StandIn::Player* player) {
            const JsonValue& rows = player->Document("/api/player/unsigned/world_list")[list];
            const JsonValue* row = rows.FindItem("world_id", JsonValue(1));
            return row ? (*row)["player_name"].ToJson() : std::string("no row");
        };
        EXPECT_EQ(nameIn(first), R"("Producer")") << list;
        EXPECT_EQ(nameIn(second), R"("Producer 2")") << list;
    }
}

} // namespace
} // namespace Orvel
