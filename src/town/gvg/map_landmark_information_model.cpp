/*
 * Gathers what the map shows of one site from its master rows, and announces changes of its
 * selection in the town.
 */
#include "town/gvg/map_landmark_information_model.h"

#include "messages/town_broker.h"
#include "town/gvg/gvg_messages.h"

namespace Orvel {
namespace {

Row<GvgSiteRewardData> RewardOf(int siteId, int seasonId)
{
    Row<GvgSiteRewardData> latest;
    for (const GvgSiteRewardData& row : Table<GvgSiteRewardData>()) {
        // With rows starting at seasons 1, 4 and 9, season 6 gets the row of 4. Of two rows with
        // the same start, the first stays.
        if (row.SiteId == siteId && row.StartSeasonId <= seasonId &&
            (!latest || row.StartSeasonId > latest->StartSeasonId))
            latest = RefTo(&row);
    }
    return latest;
}

} // namespace

MapLandmarkInformationModel::MapLandmarkInformationModel(Row<GvgSiteGroupData> siteGroup, Row<GvgSiteData> site,
                                                         int seasonId)
    : SiteGroup(std::move(siteGroup)),
      Site(std::move(site)),
      IconPath(Site->ToIconPath()),
      FrameColor(Site->ToFrameColor()),
      SiteReward(RewardOf(Site->Id, seasonId))
{
}

void MapLandmarkInformationModel::SetSelect(bool isSelect)
{
    this->isSelect = isSelect;
    // The flag is set before this, since the message carries just the site's ID.
    TownBroker::PublishIfInTown(UpdateSelectLandmarkMessage{SiteId()});
}

} // namespace Orvel
