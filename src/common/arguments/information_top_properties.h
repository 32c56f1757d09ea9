#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownInformationTop".
struct InformationTopProperties : Properties {
    /// The player asked for it, so the announcements are fetched again.
    BAG_ENTRY(bool, IsManuallyOpen, "KeyIsManuallyOpen")
};

} // namespace Orvel
