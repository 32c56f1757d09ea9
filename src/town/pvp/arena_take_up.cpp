#include "town/pvp/arena_take_up.h"

#include "common/arguments/battle_properties.h"
#include "network/api_request_task.h"
#include "network/apis/pvp/pvp.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/apis/pvp/pvp_records.h"
#include "view/view_director.h"

namespace Orvel::ArenaTakeUp {
namespace {

bool IsVersusChallenge(const BattleProperties& replay)
{
    const auto* pvp = dynamic_cast<const PvpBattleProperties*>(&replay);
    return pvp && pvp->IsPlayerAttack() && replay.BattleResult().As<PvpBattleResponse>();
}

/// Its result faces her with her opponent, and so needs to know him.
bool IsAwardChallenge(const BattleProperties& replay)
{
    const auto* pvpEx = dynamic_cast<const PvpExBattleProperties*>(&replay);
    return pvpEx && pvpEx->IsPlayerAttack() && replay.BattleResult().As<PvpExBattleResponse>() &&
           replay.RightPlayerProfile().As<PvpExRankingPlayer>();
}

template <class Request>
void OpenTop(Owner owner, std::string_view top, const Ref<BattleProperties>& replay, std::function<void()> onGivenUp)
{
    QueueRequest(Request(), owner, [top, replay](const auto&) {
        const auto arguments = New<ArenaTopProperties>();
        arguments->TakenUpReplay = replay;
        ViewDirector::Current().Push(top, arguments);
    })->OnGivenUp(owner, std::move(onGivenUp));
}

} // namespace

bool IsChallenge(const BattleProperties& replay)
{
    return IsVersusChallenge(replay) || IsAwardChallenge(replay);
}

void Open(Owner owner, const Ref<BattleProperties>& replay, std::function<void()> onGivenUp)
{
    if (IsVersusChallenge(*replay))
        OpenTop<PvpRequest>(owner, ViewNames::TownPvpTop, replay, std::move(onGivenUp));
    else if (IsAwardChallenge(*replay))
        OpenTop<PvpExRequest>(owner, ViewNames::TownPvpExTop, replay, std::move(onGivenUp));
    else if (onGivenUp)
        onGivenUp();
}

} // namespace Orvel::ArenaTakeUp
