#pragma once

namespace Orvel {

/// Arrays and objects within each other. Reading recurses, so a text from outside must not choose how deep; no record
/// of ours nests a tenth of this.
inline constexpr int MaxJsonDepth = 128;

} // namespace Orvel
