#pragma once

#include "view/properties.h"

namespace Orvel::Test {

/// The arguments with which every developer test screen is opened. Only the movie sample reads them.
struct MoviePlayerProperties : Properties {
    static constexpr std::string_view KeyMoviePath = "MoviePath";
    static constexpr std::string_view KeyIsLoopMovie = "IsLoopMovie";
    static constexpr std::string_view KeyMoviePathArray = "MoviePathArray";
    static constexpr std::string_view KeyIsAppendRepeatedly = "IsAppendRepeatedly";

    /// On the device.
    BAG_ENTRY(std::string, MoviePath, KeyMoviePath)
    BAG_ENTRY(bool, IsLoopMovie, KeyIsLoopMovie)
    /// Played one after the other when there are more than one.
    BAG_ENTRY(std::vector<std::string>, MoviePathArray, KeyMoviePathArray)
    /// The appended movies repeat.
    BAG_ENTRY(bool, IsAppendRepeatedly, KeyIsAppendRepeatedly)
};

} // namespace Orvel::Test
