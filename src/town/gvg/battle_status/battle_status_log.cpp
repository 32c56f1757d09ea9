/*
 * Turns battle results into lines of text and cards for the running log. Lines picks by result
 * type what a battle adds, in a fixed order: the line for a long run, the win, the card, and then
 * the site's capture. The two win borders carry over from battle to battle, so results have to be
 * passed in the order in which they were fought, and each one once.
 */
#include "town/gvg/battle_status/battle_status_log.h"

#include "masterdata/localization_text.h"
#include "masterdata/units/unit_interfaces.h"
#include "network/models/gvg/gvg_battle_log_info.h"
#include "network/models/gvg/gvg_units.h"

namespace Orvel {

// Both borders start at one separation, so a side's first line comes at the first multiple of ten
// that reaches it.
BattleStatusLogWriter::BattleStatusLogWriter(int winLogSeparation, std::string attackerColor, std::string defenderColor)
    : winLogSeparation(winLogSeparation),
      attackerColor(std::move(attackerColor)),
      defenderColor(std::move(defenderColor)),
      attackerWinBorder(winLogSeparation),
      defenderWinBorder(winLogSeparation)
{
}

std::vector<LogLine> BattleStatusLogWriter::Lines(const Ref<GvgBattleLogInfo>& self)
{
    const GvgBattleLogInfo& info = *self;
    std::vector<LogLine> lines;
    if (!std::exchange(isStartedLiveLog, true))
        lines.emplace_back(LocalizationText::Get("TownGvgBattleStatusLayer-BattleLog-LiveStart"));
    // The capture is the attacker's by definition, so the line needs no side.
    const auto siteLine = [&] {
        lines.emplace_back(LocalizationText::Format("TownGvgBattleStatusLayer-BattleLog-GetSite", attackerColor,
                                                    info.AttackerTeam->PlayerName));
    };
    switch (info.ResultType) {
    case GvgBattleResultType::defender_win:
        PushBattleKillCountLog(lines, *info.DefenderTeam, defenderColor, defenderWinBorder, attackerWinBorder);
        PushBattleDetailLog(lines, self, false);
        break;
    case GvgBattleResultType::attacker_win:
    case GvgBattleResultType::attacker_win_secured_counterattack:
    case GvgBattleResultType::attacker_win_secured_fixed:
        PushBattleKillCountLog(lines, *info.AttackerTeam, attackerColor, attackerWinBorder, defenderWinBorder);
        PushBattleDetailLog(lines, self, true);
        // The two secured results are wins that also took the site; a plain attacker_win leaves it
        // where it was.
        if (info.ResultType != GvgBattleResultType::attacker_win)
            siteLine();
        if (info.ResultType == GvgBattleResultType::attacker_win_secured_counterattack)
            lines.emplace_back(LocalizationText::Get("TownGvgBattleStatusLayer-BattleLog-ChangeAttack"));
        break;
    // In the two ongoing results a run may earn its line, but no win and no card are written.
    case GvgBattleResultType::ongoing_attack:
        PushBattleKillCountLog(lines, *info.AttackerTeam, attackerColor, attackerWinBorder, defenderWinBorder);
        break;
    case GvgBattleResultType::ongoing_defense:
        PushBattleKillCountLog(lines, *info.DefenderTeam, defenderColor, defenderWinBorder, attackerWinBorder);
        break;
    default: break;
    }
    return lines;
}

void BattleStatusLogWriter::PushBattleKillCountLog(std::vector<LogLine>& lines, const GvgBattleLogTeam& team,
                                                   const std::string& color, int& ownBorder, int& otherBorder) const
{
    if (team.Units.empty())
        return;
    // A win for one side breaks the other's run, so its border goes back to the start even when
    // this battle writes no line.
    otherBorder = winLogSeparation;
    // Whole tens count. With a separation of 10, nine wins give 0 and no line; 10 gives a line and
    // moves the border to 20; 11 to 19 give 10 and stay silent; 20 is the next. A run first seen
    // at 34 gets a single line for 30, and the border becomes 40.
    const int wins = team.ConsecutiveWins / 10 * 10;
    if (wins < ownBorder)
        return;
    const auto* avatar = dynamic_cast<const IBattleUnitAvatar*>(team.Units.front()->Avatar().Get());
    lines.emplace_back(LocalizationText::Format("TownGvgBattleStatusLayer-BattleLog-Kill", color, team.PlayerName,
                                                avatar ? avatar->GetName() : std::string(), wins));
    ownBorder = wins + winLogSeparation;
}

void BattleStatusLogWriter::PushBattleDetailLog(std::vector<LogLine>& lines, const Ref<GvgBattleLogInfo>& info,
                                                bool isAttackerWin) const
{
    // A battle without details has nothing to replay, so both the win line and the card are left
    // out.
    if (!info->IsBattleDetail())
        return;
    const GvgBattleLogTeam& winner = isAttackerWin ? *info->AttackerTeam : *info->DefenderTeam;
    const GvgBattleLogTeam& loser = isAttackerWin ? *info->DefenderTeam : *info->AttackerTeam;
    lines.emplace_back(LocalizationText::Format("TownGvgBattleStatusLayer-BattleLog-Win",
                                                isAttackerWin ? attackerColor : defenderColor, winner.PlayerName,
                                                isAttackerWin ? defenderColor : attackerColor, loser.PlayerName));
    lines.emplace_back(info);
}

} // namespace Orvel
