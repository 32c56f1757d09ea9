#pragma once

#include "common/widgets/items/point_reward_cell.h"
#include "view/properties.h"

namespace Orvel {

/// For "CommonPointRewardDialog", which shows an event's ladder of rewards and has no result.
class PointRewardProperties : public Properties {
public:
    BAG_ENTRY(int, TotalPoint, "KeyTotalPoint")
    BAG_ENTRY(std::string, TitleLocalizationKey, "KeyTitleLocalizationKey")
    BAG_ENTRY(std::string, CommentLocalizationKey, "KeyCommentLocalizationKey")
    BAG_ENTRY(PointRewardIconDisplayType, IconDisplayType, "KeyPointRewardIconDisplayType")

    /// From the top of the list down.
    std::vector<Ref<const IPointRewardCellModel>> Models;
};

/// For "CommonCampaignWinnerDialog", which shows the prizes of a draw that the player has won and has no result.
class CampaignWinnerProperties : public Properties {
public:
    BAG_ENTRY(std::string, CampaignUniqueId, "CampaignUniqueIdKey")
};

} // namespace Orvel
