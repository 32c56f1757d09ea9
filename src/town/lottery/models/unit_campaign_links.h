#pragma once

#include "masterdata/table.h"
#include "masterdata/tables/player/missions.h"
#include "town/lottery/models/display_models.h"

#include <optional>
#include <vector>

namespace Orvel::Lottery {

/// The unit campaign's member whom a featured avatar stands for, among the members of the campaigns that the lottery
/// links to: her own row, else the first row of an avatar who wears the same sub unit (`wearableSubUnitId`, zero for
/// a main unit's avatar). None for no avatar.
Row<UnitCampaignMissionMemberData> CampaignMemberFor(int avatarId, int wearableSubUnitId,
                                                     const std::vector<MissionUnitCampaignLinkInfo>& links);

/// The lottery's link to the campaign of that member, if it links to one.
std::optional<MissionUnitCampaignLinkInfo> CampaignLinkFor(const Row<UnitCampaignMissionMemberData>& member,
                                                           const std::vector<MissionUnitCampaignLinkInfo>& links);

} // namespace Orvel::Lottery
