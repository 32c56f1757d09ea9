#pragma once

namespace Orvel {

/// The slideshow has shown its last slide.
struct EndSwitchMessage {};

/// The player owns nothing that the gallery could show.
struct NotFoundCharacterPhotoMessage {};

/// On the town's broker: another slide has begun.
struct UpdatedHeadPhotoMessage {};

// The live demo of a home event asks for what follows it.
struct HomeLiveDemoStepInAdvMessage {};
struct HomeLiveDemoStepInTipsMessage {};

} // namespace Orvel
