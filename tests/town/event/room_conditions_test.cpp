#include "town/event/rooms/room_conditions.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

// Lengths count 16-bit units, so a character outside the basic plane counts twice.
TEST(RoomConditions, APasswordHasFourUnits)
{
    const struct {
        std::string_view password;
        bool isValid;
    } cases[] = {{"1234", true},
                 {"123", false},
                 {"12345", false},
                 {"", false},
                 {"\xF0\x9F\x8E\xB5\xF0\x9F\x8E\xB5", true},
                 {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true}};
    for (const auto& [password, isValid] : cases)
        EXPECT_EQ(GameEventRoomConditions::HasPasswordLength(password), isValid) << password;
}

// Only a whole number that fits in 32 bits is a minimum; anything else asks for nothing.
TEST(RoomConditions, TheMinimumIsAWholeNumberThatFits)
{
    const struct {
        std::string_view text;
        int minimum;
        bool parsed;
    } cases[] = {{"30000", 30000, true},   {"2147483647", 2147483647, true},
                 {"2147483648", 0, false}, {"", 0, false},
                 {"12a", 0, false},        {" 5", 0, false}};
    for (const auto& [text, minimum, parsed] : cases) {
        bool ok = !parsed;
        EXPECT_EQ(GameEventRoomConditions::ParseMinimumBattlePoint(text, &ok), minimum) << text;
        EXPECT_EQ(ok, parsed) << text;
    }
}

// A cleared password is a change as much as a new one.
TEST(RoomConditions, AnyFieldMakesAChange)
{
    const GameEventRoomEditCondition before{true, 30000, "1234"};
    EXPECT_TRUE(GameEventRoomConditions::IsSameCondition(before, before));
    EXPECT_FALSE(GameEventRoomConditions::IsSameCondition(before, {false, 30000, "1234"}));
    EXPECT_FALSE(GameEventRoomConditions::IsSameCondition(before, {true, 0, "1234"}));
    EXPECT_FALSE(GameEventRoomConditions::IsSameCondition(before, {true, 30000, ""}));
    EXPECT_FALSE(GameEventRoomConditions::IsSameCondition(before, {true, 30000, "4321"}));
}

} // namespace
} // namespace Orvel
