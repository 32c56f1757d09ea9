#pragma once

#include "common/dialogs/common_dialog_properties.h"
#include "view/properties.h"

#include <cstdint>
#include <string>

// The arguments and results of the screens that the raid's top opens.

namespace Orvel::Guild {

/// "TownGuildRaidWeeklyCountConfirmDialog": whether to spend a weekly challenge.
struct GuildRaidWeeklyCountConfirmDialogProperties : Properties {
    int WeeklyCount = 0;
};

/// Its answer, handed back on every pop: the button that closed it, 0 when none did.
struct PopGuildRaidWeeklyCountConfirmDialogProperties : Properties {
    ViewButtonType ClickButtonType{};
};

/// "TownGuildRaidRewardConfirmation": what the boss of the day pays, and the standings.
struct TownGuildRaidRewardConfirmationProperties : Properties {
    BAG_ENTRY(int, BossId, "KeyBossId")
    BAG_ENTRY(int, ScheduleId, "KeyScheduleId")
    BAG_ENTRY(int, BossAvatarId, "KeyBossAvatarId")
    BAG_ENTRY(int, GroupExperience, "KeyGroupExperience")
    BAG_ENTRY(int, GroupPoint, "KeyGroupPoint")
    BAG_ENTRY(int64_t, BossDamage, "KeyBossDamage")
    BAG_ENTRY(int64_t, BossHp, "KeyBossHp")
    BAG_ENTRY(std::string, GroupName, "KeyGroupName")
    BAG_ENTRY(std::string, GroupLeaderName, "KeyGroupLeaderName")
};

/// "TownGuildRaidMissionReward": the rewards of the boss's quota, met by the guild.
struct TownGuildRaidMissionRewardProperties : Properties {
    BAG_ENTRY(int, BossId, "KeyBossId")
    BAG_ENTRY(int, GroupExperience, "KeyGroupExperience")
    BAG_ENTRY(int, GroupPoint, "KeyGroupPoint")
};

} // namespace Orvel::Guild
