/*
 * Builds the entries of a site's battle list from two sources, the log records of a site response
 * and the live attack notices. Both constructors pass their units to ToTeam, where the ShowsAlive
 * overloads even out the difference between the two unit records.
 */
#include "network/models/gvg/gvg_battle_log_info.h"

#include "base/containers/collections.h"
#include "base/containers/shared_block.h"
#include "base/log.h"

#include <messages/gvg_notice_attack.pb.h>
#include <models/gvg_site_info_battle_log.pb.h>

namespace Orvel {
namespace {

bool ShowsAlive(const Protobufs::GvgSiteInfoBattleLogUnit& unit)
{
    return unit.is_alive();
}

// A unit that falls in the announced battle itself still shows as alive.
bool ShowsAlive(const Protobufs::GvgBattleUnit& unit)
{
    return unit.before_is_alive();
}

Ref<GvgBattleLogTeam> ToTeam(GvgTeamOwner owner, int64_t totalBattlePoint, int consecutiveWins, const auto& units)
{
    // A battle stream makes many of these, so the units are made together.
    const bool isMine = owner.IsMineDeck();
    std::vector<Ref<GvgBattleLogUnit>> shown;
    NewEach(shown, units, [&](const auto& unit) {
        return GvgBattleLogUnit(ShowsAlive(unit), unit.avatar_id(), unit.main_unit_id(), isMine);
    });
    // The owner is moved away here, so whatever is read from it, such as IsMineDeck, has to come
    // earlier.
    return New<GvgBattleLogTeam>(
        GvgBattleLogTeam{std::move(owner), totalBattlePoint, consecutiveWins, std::move(shown)});
}

// Adds up a team's power for a notice, say 1200 and 800 to 2000; a log record brings its total
// along.
int64_t PowerOf(const auto& units)
{
    return Sum(units, &Protobufs::GvgBattleUnit::total_battle_point);
}

} // namespace

GvgBattleLogInfo::GvgBattleLogInfo(const Protobufs::GvgSiteInfoBattleLog& log, const GvgTeamOwner& attacker,
                                   const GvgTeamOwner& defender)
    : LogId(log.battle_log_id()),
      ResultType(static_cast<GvgBattleResultType>(log.battle_result_type())),
      AttackerTeam(
          ToTeam(attacker, log.attacker_total_battle_point(), log.attacker_consecutive_wins(), log.attack_units())),
      DefenderTeam(
          ToTeam(defender, log.defender_total_battle_point(), log.defender_consecutive_wins(), log.defense_units()))
{
}

// A notice that is not attentional leaves LogId empty, which makes IsBattleDetail false.
GvgBattleLogInfo::GvgBattleLogInfo(const Protobufs::GvgNoticeAttack& notice)
    : LogId(notice.is_attentional() ? notice.log_id() : ""),
      ResultType(static_cast<GvgBattleResultType>(notice.battle_result_type())),
      AttackerTeam(ToTeam(AttackerOf(notice), PowerOf(notice.attack_units()), notice.attacker_consecutive_wins(),
                          notice.attack_units())),
      DefenderTeam(ToTeam(DefenderOf(notice), PowerOf(notice.defense_units()), notice.defender_consecutive_wins(),
                          notice.defense_units()))
{
}

// An ongoing attack counts as the attacker's win and an ongoing defense as the defender's.
// ResultType is cast from a raw number, so a value outside the enum can get past the switch; it is
// logged and counts as no win.
bool GvgBattleLogInfo::IsAttackerWin() const
{
    using enum GvgBattleResultType;
    switch (ResultType) {
    case attacker_win:
    case attacker_win_secured_counterattack:
    case attacker_win_secured_fixed:
    case ongoing_attack: return true;
    case defender_win:
    case ongoing_defense: return false;
    }
    LogError("Type {0} is not supported", ResultType);
    return false;
}

GvgTeamOwner AttackerOf(const Protobufs::GvgNoticeAttack& notice)
{
    return {notice.attacker_player_name(), notice.attacker_player_id(), notice.attacker_world_id()};
}

GvgTeamOwner DefenderOf(const Protobufs::GvgNoticeAttack& notice)
{
    return {notice.defender_player_name(), notice.defender_player_id(), notice.defender_world_id()};
}

} // namespace Orvel
