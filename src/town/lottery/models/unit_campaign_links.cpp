/*
 * Finds which campaign member a featured avatar stands for, and which of the lottery's links leads
 * to that member's campaign. Both lookups join on the same key, a link's MenuId against a member
 * row's ScheduleId.
 */
#include "town/lottery/models/unit_campaign_links.h"

#include "base/containers/collections.h"
#include "masterdata/units/avatar.h"

namespace Orvel::Lottery {

Row<UnitCampaignMissionMemberData> CampaignMemberFor(int avatarId, int wearableSubUnitId,
                                                     const std::vector<MissionUnitCampaignLinkInfo>& links)
{
    if (avatarId == 0)
        return nullptr;
    const auto candidates = Table<UnitCampaignMissionMemberData>().Where([&links](const auto& row) {
        return Any(links, [&row](const MissionUnitCampaignLinkInfo& link) { return link.MenuId == row.ScheduleId; });
    });
    // The avatar's own row is sought among all candidates first, so an earlier row that merely
    // shares her sub unit cannot win over it.
    for (const auto& row : candidates)
        if (row->AvatarId == avatarId)
            return row;
    // Zero means no sub unit here, and must not be compared with the candidates' lookups below.
    if (wearableSubUnitId == 0)
        return nullptr;
    for (const auto& row : candidates)
        if (UnitAvatar::AvatarIdToWearableSubUnitId(row->AvatarId) == wearableSubUnitId)
            return row;
    return nullptr;
}

std::optional<MissionUnitCampaignLinkInfo> CampaignLinkFor(const Row<UnitCampaignMissionMemberData>& member,
                                                           const std::vector<MissionUnitCampaignLinkInfo>& links)
{
    // A member with schedule zero belongs to no campaign, even if some link has a MenuId of zero.
    if (!member || member->ScheduleId == 0)
        return std::nullopt;
    for (const MissionUnitCampaignLinkInfo& link : links)
        if (link.MenuId == member->ScheduleId)
            return link;
    return std::nullopt;
}

} // namespace Orvel::Lottery
