#pragma once

namespace Orvel {

/// The challenges of an arena changed.
struct UpdatePvpEntity {};
struct UpdatePvpExEntity {};

/// Challenges were bought, in either arena.
struct AddChallengeCountMessage {};

} // namespace Orvel
