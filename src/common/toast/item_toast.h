#pragma once

#include "common/widgets/common_item_list_content.h"

#include <vector>

namespace Orvel {

/// Lists what was received in the item toast, where there is one. An empty title keeps the toast's own.
inline void ShowItemToast([[maybe_unused]] const std::vector<CommonItemListContent>& contents,
                          [[maybe_unused]] const std::string& overrideTitle)
{
    // TODO(toast): call RequestDisplay on the CommonItemToast that the locator has, if any.
}

} // namespace Orvel
