#pragma once

#include "common/dialogs/shop/confirm_article.h"

namespace Orvel {

struct ItemEntity;

/// The rewards of a pack as the purchase confirmation lists them, under one section title.
ConfirmItemList ToRewardConfirmItems(const std::vector<Ref<ItemEntity>>& rewards);
/// The same under a title of the caller's.
ConfirmItemList ToRewardConfirmItems(const std::vector<Ref<ItemEntity>>& rewards, const std::string& sectionTitle);

} // namespace Orvel
