#pragma once

#include "engine/scene/component_registry.h"

#include <set>
#include <string>

/// Registers a component that only the tests have: `REGISTER_TEST_COMPONENT(Probe);`. The content that the tests'
/// program builds may not name it, as the game's own build of the content could not.
#define REGISTER_TEST_COMPONENT(Type)                                                                                  \
    REGISTER_COMPONENT(Type);                                                                                          \
    [[maybe_unused]] static const bool ORVEL_UNIQUE_NAME(testComponentNoted, __COUNTER__) =                            \
        ::Orvel::TestComponents::Note(#Type)

namespace Orvel::TestComponents {

bool Note(std::string name);

/// By the names they are registered under.
const std::set<std::string>& All();

} // namespace Orvel::TestComponents
