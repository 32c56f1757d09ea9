/*
 * Answers who attacked in a battle, and whether a raid can be challenged again, from the result or
 * response that the properties hold.
 */
#include "common/arguments/battle_properties.h"

#include "network/apis/events/battle_response.h"
#include "network/apis/pvp/pvp_records.h"
#include "network/models/gvg/gvg_battle_detail_result.h"

namespace Orvel {

bool BattleProperties::IsPlayerAttack() const
{
    const auto war = BattleResult().As<GvgBattleDetailResult>();
    // A result that is not a `GvgBattleDetailResult` counts as the player's attack.
    return !war || war->IsPlayerAttack;
}

bool PvpBattleProperties::IsPlayerAttack() const
{
    return BattleType() == PvpBattleType::attack;
}

Ref<GameEventBattleResult> RaidBattleProperties::RaidBattleResult() const
{
    return BattleResponse->BattleResult();
}

Ref<GameEventChallengeCount> RaidBattleProperties::ChallengeCount() const
{
    return BattleResponse->ChallengeCount();
}

bool RaidBattleProperties::HasRemainingChallengeCount() const
{
    // An unlimited raid passes even with a remaining count of 0.
    return ChallengeCount()->remaining_count >= 1 || ChallengeCount()->is_unlimited;
}

} // namespace Orvel
