#pragma once

#include <string>
#include <vector>

namespace Orvel {

struct LotteryCampaignCampaign;

/// A draw that the player has won keeps its badge until they have been to its claim page.
namespace CampaignWinner {

/// Of those whose page has been opened, in this world.
std::vector<std::string> BadgeUniqueIds();
bool IsBadge(const std::string& uniqueId);
void PushBadgeUniqueId(const std::string& uniqueId);
/// Forgets the draws that are not among these.
void RefreshSaveUniqueIds(const std::vector<std::string>& entityUniqueIds);

/// Whatever the campaign's texts are, it is a page of the campaign site.
std::string ClaimUrl(const LotteryCampaignCampaign& campaign);

} // namespace CampaignWinner

} // namespace Orvel
