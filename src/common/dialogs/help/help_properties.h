#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "CommonHelpDialog".
struct CommonHelpDialogProperties : Properties {
    /// The view whose help is wanted.
    BAG_ENTRY(std::string, TopViewName, "KeyTopViewName")
};

} // namespace Orvel
