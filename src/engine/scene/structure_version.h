#pragma once

#include <cstdint>

namespace Orvel {

/// Changes whenever a component is added or destroyed, an object is destroyed, or an object moves in the hierarchy or
/// among its siblings: as `HierarchyVersion` does, but for objects and components being shown, hidden, enabled or
/// disabled. What a walk found of which nodes and components there are, and where they hang, can be kept until then.
uint64_t StructureVersion();

} // namespace Orvel
