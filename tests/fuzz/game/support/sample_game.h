#pragma once

namespace Orvel {

/// The client's settings for the stand-in, the production environment and the sample game's master data, once.
void UseSampleGame();

/// Forgets every entity, and applies the sample player's sign-in, initialisation and home, as the title and the town
/// do.
void SignInSamplePlayer();

} // namespace Orvel
