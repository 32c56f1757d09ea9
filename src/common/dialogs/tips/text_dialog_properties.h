#pragma once

#include "masterdata/tables/guides/tutorial_types.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments of "TutorialTextDialog".
struct TutorialTextDialogProperties : Properties {
    BAG_ENTRY(TutorialDialogType, DialogType, "DialogTypeKey")
};

} // namespace Orvel
