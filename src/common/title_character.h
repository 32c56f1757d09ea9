#pragma once

namespace Orvel {

/// The member whom the caution screen, the title and the download screens show, chosen once a launch.
namespace TitleStart {

/// 0 until one has been chosen. A reboot clears it.
inline int StartCharacterId = 0;

/// Any member whose title is in season, or 0 when there is none.
int PickCharacter();

} // namespace TitleStart

} // namespace Orvel
