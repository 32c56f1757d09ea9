#pragma once

#include "base/colour.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/guild/gvg_reward.h"

namespace Orvel {

/// One site of a guild war's map, as its marker, its detail and the member selection show it.
class MapLandmarkInformationModel {
public:
    /// The reward is the site's latest that has begun by the season.
    MapLandmarkInformationModel(Row<GvgSiteGroupData> siteGroup, Row<GvgSiteData> site, int seasonId);

    /// Tells the markers on the town's broker.
    void SetSelect(bool isSelect);
    bool IsSelect() const { return isSelect; }
    glm::vec3 Location() const { return Site->Location(); }
    int SiteId() const { return Site->Id; }

    const Row<GvgSiteGroupData> SiteGroup;
    const Row<GvgSiteData> Site;
    const std::string IconPath;
    const Color FrameColor;
    /// None when the site has no reward for the season.
    const Row<GvgSiteRewardData> SiteReward;

private:
    bool isSelect = false;
};

} // namespace Orvel
