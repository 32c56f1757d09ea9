#pragma once

#include <functional>

namespace Orvel {

struct HomeMovieData;

/// Opens the movie player or, for a movie that the device lacks, the dialog that downloads it.
namespace MovieUtility {

void PlayHomeMovie(const HomeMovieData& movie, std::function<void()> detailAction);

} // namespace MovieUtility

} // namespace Orvel
