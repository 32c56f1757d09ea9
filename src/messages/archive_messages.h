#pragma once

#include <set>

namespace Orvel {

/// A movie, voice, still, photo or song was added to the archive.
struct UpdateArchiveContentMessage {};

/// Photos of these members were obtained.
struct UpdateArchivePhotosMessage {
    std::set<int> CharacterIds;
};

/// A center photo was added.
struct UpdateCenterPhotoMessage {};

struct UpdateBackstageEntityMessage {};

} // namespace Orvel
