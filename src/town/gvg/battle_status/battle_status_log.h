#pragma once

#include "base/ref.h"
#include "common/battle_log/log_line.h"

#include <string>
#include <vector>

namespace Orvel {

class GvgBattleLogInfo;
class GvgBattleLogTeam;

/// Writes a site's battles into its running log: who won, a card to replay a detailed battle, the site taken, and a
/// line for every ten wins in a row of one side. A broken run starts again from ten.
class BattleStatusLogWriter {
public:
    BattleStatusLogWriter(int winLogSeparation, std::string attackerColor, std::string defenderColor);

    /// The lines for one battle; the very first lines begin with the start of the live log.
    std::vector<LogLine> Lines(const Ref<GvgBattleLogInfo>& info);
    /// The attacking side has a new front team: its run counts from the start again.
    void ResetAttackerBorder() { attackerWinBorder = winLogSeparation; }
    void ResetDefenderBorder() { defenderWinBorder = winLogSeparation; }

private:
    void PushBattleKillCountLog(std::vector<LogLine>& lines, const GvgBattleLogTeam& team, const std::string& color,
                                int& ownBorder, int& otherBorder) const;
    void PushBattleDetailLog(std::vector<LogLine>& lines, const Ref<GvgBattleLogInfo>& info, bool isAttackerWin) const;

    int winLogSeparation;
    std::string attackerColor;
    std::string defenderColor;
    int attackerWinBorder;
    int defenderWinBorder;
    bool isStartedLiveLog = false;
};

} // namespace Orvel
