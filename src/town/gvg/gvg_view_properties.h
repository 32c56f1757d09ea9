#pragma once

#include "masterdata/guild/gvg.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {

struct GuildDetailForGvgResponse;

/// The battle of one site, as it streams in.
struct TownGvgBattleStatusProperties : Properties {
    BAG_ENTRY(int, SiteId, "KeySiteId")
};

/// The decks that one side has placed on a site.
struct TownGvgTeamListProperties : Properties {
    BAG_ENTRY(bool, IsAttacker, "KeyIsAttacker")
    BAG_ENTRY(int, SiteId, "KeySiteId")
};

/// The site list's answer: the site to bring into view, if one was picked.
struct PopLandmarkListDialogProperties : Properties {
    bool IsFocus = false;
    int FocusSiteId = 0;
};

/// The rankings of one battle group.
struct TownGvgInformationProperties : Properties {
    BAG_ENTRY(int, BattleGroupId, "BattleGroupIdKey")
};

/// One guild, as the server described it for the guild war.
struct TownGvgGuildDetailDialogProperties : Properties {
    Ref<Orvel::GuildDetailForGvgResponse> GuildDetailResponse;
};

/// The weekly rewards of the classes of one class group.
struct TownGvgWeeklyRewardDialogProperties : Properties {
    BAG_ENTRY(GvgClassGroupType, ClassGroupType, "KeyClassGroupType")
};

} // namespace Orvel
