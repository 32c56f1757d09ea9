/*
 * Checks and compares the conditions a player types for a room, without keeping any state.
 */
#include "town/event/rooms/room_conditions.h"

#include "base/text/text.h"
#include "town/event/shared/game_event_constants.h"

#include <charconv>
#include <cstdint>

namespace Orvel::GameEventRoomConditions {

bool HasPasswordLength(std::string_view password)
{
    return Utf16Length(password) == GameEventConstants::RequiredPasswordLength;
}

int ParseMinimumBattlePoint(std::string_view text, bool* parsed)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12a" stops at the "a" and fails, and so does " 12", as
    // from_chars skips no blanks. "3000000000" is beyond the int32_t maximum of 2147483647 and
    // fails by its error code.
    const bool ok = !text.empty() && error == std::errc() && end == text.data() + text.size();
    if (parsed)
        *parsed = ok;
    return ok ? value : GameEventConstants::NotRequiredMinimumTotalBattlePoint;
}

bool IsSameCondition(const GameEventRoomEditCondition& a, const GameEventRoomEditCondition& b)
{
    // A field added to the condition must be compared here too, or a change to it alone would
    // count as none.
    return a.is_same_guild_members_only == b.is_same_guild_members_only &&
           a.required_minimum_deck_total_battle_point == b.required_minimum_deck_total_battle_point &&
           a.required_password == b.required_password;
}

} // namespace Orvel::GameEventRoomConditions
