#pragma once

#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"

#include <functional>

namespace Orvel {

struct HomeMovieData;

/// Opens the movie player or, for a movie that the device lacks, the dialog that downloads it.
namespace MovieUtility {

/// Starts at the movie with that id.
void PlayMovies(int id, const Rows<IMovie>& movies, bool isPreInstallMovie, bool isArchive);
void PlayHomeMovie(const HomeMovieData& movie, std::function<void()> detailAction);

} // namespace MovieUtility

} // namespace Orvel
