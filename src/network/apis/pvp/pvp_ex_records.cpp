/*
 * Sorts a past battle by side and outcome, and turns the server's text dates into the ones that
 * the records compare and hand out.
 */
#include "network/apis/pvp/pvp_ex_records.h"

#include "core/system/server_date_time.h"
#include "network/api.h"

namespace Orvel {

bool PvpExBattleHistory::IsBattleAttack() const
{
    using enum PvpExBattleResultType;
    return BattleResultType() == attack_win || BattleResultType() == attack_lose;
}

bool PvpExBattleHistory::IsWin() const
{
    using enum PvpExBattleResultType;
    return BattleResultType() == attack_win || BattleResultType() == defense_win;
}

void PvpExChallenge::OnAfterDeserialize()
{
    NextChallengeCountResetAt = ServerDateOrDefault(next_challenge_count_reset_at);
}

void PvpExOverview::OnAfterDeserialize()
{
    OpenAt = ServerDateOrDefault(open_at);
}

bool PvpExOverview::IsOpen() const
{
    // An empty text means already open, whatever OpenAt holds. Otherwise the opening moment itself
    // counts: with an opening at 12:00, it is open at 12:00 sharp.
    return open_at.empty() || OpenAt <= ServerDateTime::Now();
}

} // namespace Orvel
