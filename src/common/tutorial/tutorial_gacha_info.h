#pragma once

#include "base/json/fields.h"
#include "base/ref.h"

namespace Orvel {

/// Which lottery the lottery tutorial is about, and the ticket whose possession gives its draw. The content sets both.
struct TutorialGachaInfo {
    int menuGroupId = 0;
    int requestItemId = 0;
    FIELDS(menuGroupId, requestItemId)

    /// From the content's "TutorialGachaInfo".
    static Ref<TutorialGachaInfo> Load();

    int MenuGroupId() const { return menuGroupId; }
    /// A consumable item.
    int RequestItemId() const { return requestItemId; }
};

} // namespace Orvel
