#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "TutorialInputNameDialog".
struct TutorialInputNameProperties : Properties {
    /// The server has refused the name entered before.
    BAG_NUMERIC_FLAG(IsFromSignup, "IsFromSignupKey")
    BAG_NUMERIC_FLAG(IsSelectedSkipTutorial, "IsSelectedSkipTutorialKey")
};

} // namespace Orvel
