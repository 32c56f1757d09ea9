#include "tests/support/api_test.h"
#include "tools/standin/accounts.h"

#include <gtest/gtest.h>

#include <utility>

namespace Orvel {
namespace {

// A later device's player has a name and an id of its own, in what it signs in with and in what a room shows of it.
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
}

} // namespace
} // namespace Orvel
