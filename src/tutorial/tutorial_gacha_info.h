#pragma once

#include "base/json/fields.h"

namespace Orvel {

/// The lottery that a tutorial draws from.
struct TutorialGachaInfo {
    /// Its group in the lottery's side menu.
    int menuGroupId = 0;
    /// The item that pays for its draw.
    int requestItemId = 0;
    FIELDS(menuGroupId, requestItemId)
};

} // namespace Orvel
