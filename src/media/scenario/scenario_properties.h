#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "ScenarioPop".
struct ScenarioProperties : Properties {
    BAG_ENTRY(std::string, FileName, "KeyFileName")
    BAG_NUMERIC_FLAG(IsTutorial, "KeyIsTutorial")
};

} // namespace Orvel
