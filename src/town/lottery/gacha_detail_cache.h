#pragma once

#include "base/ref.h"

#include <string>
#include <vector>

// What the lottery screens keep of the server's answers, and what a draw makes stale.

namespace Orvel {
struct GachaDuplicationGachaDetailResponse;
struct GachaRankupGachaDetailResponse;
struct GachaStepupGachaDetailResponse;
struct GachaSwitchingGachaDetailResponse;
} // namespace Orvel

namespace Orvel::Lottery {

class DetailModelBase;

/// One page for each lottery of the answer, in order.
std::vector<Ref<DetailModelBase>> ToDetailModels(const GachaSwitchingGachaDetailResponse& response);
std::vector<Ref<DetailModelBase>> ToDetailModels(const GachaStepupGachaDetailResponse& response);
std::vector<Ref<DetailModelBase>> ToDetailModels(const GachaRankupGachaDetailResponse& response);
std::vector<Ref<DetailModelBase>> ToDetailModels(const GachaDuplicationGachaDetailResponse& response);

/// Keeps the pages of a menu group; those already held stay unless `isForce`.
void CacheDetailModels(int menuId, std::vector<Ref<DetailModelBase>> models, bool isForce);
/// Empty for a group that is not held.
std::vector<Ref<DetailModelBase>> CachedDetailModels(int menuId);
/// Forgets the pages, rates, texts, step bonuses and history.
void ClearGachaEntity();
/// After a draw: the group's pages and rates, the lottery's step bonus and text, and the whole history.
void ForgetAfterDraw(int menuId, int menuItemId, const std::string& bodyTextId);

} // namespace Orvel::Lottery
