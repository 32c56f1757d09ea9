#pragma once

#include "masterdata/tables/shop/vip.h"

namespace Orvel {

/// The page of one VIP rank. What is new at that rank stands first and is emphasised; then comes what it keeps.
struct VipServiceInformationModel {
    /// The colours are as rich text writes them: "#rrggbbaa".
    VipServiceInformationModel(Row<VipLevelData> vipLevel, std::string_view defaultColorTag,
                               std::string_view emphasizedColorTag);

    Row<VipLevelData> VipLevel;
    int TotalVipPoint = 0;
    std::string BonusText;
    std::string LoginBonustText;
};

/// All the points that it takes to reach a rank.
int TotalVipPointOf(int level);

} // namespace Orvel
