#include "tools/standin/home_badges.h"
#include "tools/standin/mission_deeds.h"

namespace Orvel::StandIn {
namespace {

/// The home, with each of its badges as her state now says.
JsonValue Home(Call& call)
{
    ShowHomeBadges(call);
    return call.Answer();
}

const Routes homeRoutes{
    {"/api/home/", Home},
    {"/api/home/index", Home},
};

} // namespace

void ShowHomeBadges(Call& call)
{
    // The growth campaigns count her members as they are now, and show the missions' badges with them.
    CountGrowthCampaigns(call);
    ShowPresentBadge(call);
    ShowPassBadge(call);
    ShowChargeBonusBadges(call);
    ShowStageAwardBadges(call);
    ShowStageUpPassBadge(call);
    ShowGuildBadges(call);
    ShowLotteryBadge(call);
    ShowFriendBadge(call);
}

} // namespace Orvel::StandIn
