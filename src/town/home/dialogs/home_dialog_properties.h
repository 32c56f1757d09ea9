#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownAlertMessageDialog".
struct AlertMessageProperties : Properties {
    BAG_ENTRY(std::string, Message, "KeyMessage")
};

/// The arguments of "TownHomeAvatarAppealMovie".
struct AvatarAppealMovieProperties : Properties {
    BAG_ENTRY(int, HomeAvatarAppealMovieId, "KetHomeAvatarAppealMovieId")
};

/// The arguments of "TownHomeEyecatch".
struct TownHomeEyecatchProperties : Properties {
    /// Of the movie, among the raw files.
    std::string Path;
    /// Chooses the lettering.
    int EyecatchId = 0;
};

} // namespace Orvel
