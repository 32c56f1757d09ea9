#pragma once

#include "network/models/gvg/gvg_units.h"

namespace Orvel {

/// A secured win takes the site: open to a counterattack, or for good.
NAMED_ENUM(GvgBattleResultType, defender_win = 1, attacker_win, attacker_win_secured_counterattack,
           attacker_win_secured_fixed, ongoing_attack, ongoing_defense);

/// One side of a listed battle.
class GvgBattleLogTeam : public GvgTeamOwner {
public:
    int64_t TotalBattlePoint = 0;
    int ConsecutiveWins = 0;
    std::vector<Ref<GvgBattleLogUnit>> Units;
};

/// An entry in the list of a site's battles.
class GvgBattleLogInfo {
public:
    GvgBattleLogInfo(const Protobufs::GvgSiteInfoBattleLog& log, const GvgTeamOwner& attacker,
                     const GvgTeamOwner& defender);
    /// Its units are alive as they were before the battle.
    explicit GvgBattleLogInfo(const Protobufs::GvgNoticeAttack& notice);

    /// It can be replayed.
    bool IsBattleDetail() const { return !LogId.empty(); }
    bool IsAttackerWin() const;

    std::string LogId;
    GvgBattleResultType ResultType;
    Ref<GvgBattleLogTeam> AttackerTeam;
    Ref<GvgBattleLogTeam> DefenderTeam;
};

/// The two sides of a battle notice.
GvgTeamOwner AttackerOf(const Protobufs::GvgNoticeAttack& notice);
GvgTeamOwner DefenderOf(const Protobufs::GvgNoticeAttack& notice);

} // namespace Orvel
