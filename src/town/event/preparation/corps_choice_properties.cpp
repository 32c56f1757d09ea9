/*
 * Reads the outcome of a fought battle out of its response. Without a response the result and the
 * count are null, and a null count means no challenges remain; an unlimited one has some even at
 * 0.
 */
#include "town/event/preparation/corps_choice_properties.h"

#include "network/apis/events/battle_response.h"

namespace Orvel {

Ref<GameEventBattleResult> PopGameEventCorpsChoiceProperties::BattleResult() const
{
    return BattleResponse ? BattleResponse->BattleResult() : nullptr;
}

Ref<GameEventChallengeCount> PopGameEventCorpsChoiceProperties::ChallengeCount() const
{
    return BattleResponse ? BattleResponse->ChallengeCount() : nullptr;
}

bool PopGameEventCorpsChoiceProperties::HasRemainingChallengeCount() const
{
    const Ref<GameEventChallengeCount> count = ChallengeCount();
    return count && (count->remaining_count >= 1 || count->is_unlimited);
}

} // namespace Orvel
