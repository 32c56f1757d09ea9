/*
 * Checks how chat types and tabs map to each other, and that stored serials are matched by the
 * chat type's full name.
 */
#include "network/entities/guild/chat_types.h"

#include "tests/support/expected_errors.h"

namespace Orvel::Chat {
namespace {

TEST(ChatTypes, PinnedMessagesShareTheGuildsTabButNotItsSerial)
{
    EXPECT_EQ(ToTabType(ChatType::GroupFixed), ChatTabType::Group);
    EXPECT_EQ(ToChatType(ChatTabType::Group, true), ChatType::GroupFixed);
    EXPECT_EQ(ToChatType(ChatTabType::World, true), ChatType::World);

    const SerialInfo stored{"GroupFixed", 12};
    EXPECT_TRUE(stored.IsMatchKey(ChatType::GroupFixed));
    EXPECT_FALSE(stored.IsMatchKey(ChatType::Group));
}

TEST(ChatTypes, UnknownValuesAreLoggedAndCountAsWorld)
{
    // Each of the two conversions below must log one error and still return World, which makes the
    // count 2.
    const ExpectedErrors unknown(" that has no ");
    EXPECT_EQ(ToTabType(ChatType::Length), ChatTabType::World);
    EXPECT_EQ(ToChatType(ChatTabType{9}), ChatType::World);
    EXPECT_EQ(unknown.Count(), 2u);
}

} // namespace
} // namespace Orvel::Chat
