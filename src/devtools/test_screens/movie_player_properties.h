#pragma once

#include "view/properties.h"

namespace Orvel::Development {

/// What the developers' shortcuts hand every view they open: the device path of its test movie, if it has one.
struct MoviePlayerProperties : Properties {
    BAG_ENTRY(std::string, MoviePath, "KeyMoviePath")
    BAG_ENTRY(bool, IsLoopMovie, "KeyIsLoopMovie")
};

} // namespace Orvel::Development
