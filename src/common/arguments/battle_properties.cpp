#include "common/arguments/battle_properties.h"

#include "network/apis/events/battle_response.h"
#include "network/apis/pvp/pvp_records.h"

namespace Orvel {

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
    return ChallengeCount()->remaining_count >= 1 || ChallengeCount()->is_unlimited;
}

} // namespace Orvel
