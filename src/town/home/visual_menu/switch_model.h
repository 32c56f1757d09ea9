#pragma once

#include "base/enum.h"
#include "masterdata/table.h"

namespace Orvel {

struct MovieData;
struct PhotoData;
struct PlayerGallery;

NAMED_ENUM(SwitchResourceType, Still, Movie);

/// One slide of the home's slideshow.
struct SwitchModel {
    SwitchResourceType SwitchType = SwitchResourceType::Still;
    /// A still's resource id, or a movie's path.
    std::string ResourceId;

    bool IsStill() const { return SwitchType == SwitchResourceType::Still; }
    bool operator==(const SwitchModel&) const = default;
};

/// In the gallery's order, without the entries that name no still or movie.
std::vector<SwitchModel> ToSwitchModel(const std::vector<Ref<PlayerGallery>>& galleries);
/// All of them, shuffled.
std::vector<SwitchModel> ConcatSwitchModel(const Rows<PhotoData>& photos, const Rows<MovieData>& movies);

} // namespace Orvel
