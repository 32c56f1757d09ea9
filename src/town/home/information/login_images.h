#pragma once

#include "network/apis/player/announcement.h"

namespace Orvel {

/// The login pictures that the player has yet to see: those that can be fetched, and are not on the device.
std::vector<Ref<AnnouncementPopupImage>> NewLoginImages();

} // namespace Orvel
