#pragma once

#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"
#include "view/view_director.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>

namespace Orvel {

struct HomeMovieData;

/// Opens the movie player or, for a movie that the device lacks, the dialog that downloads it.
namespace MovieUtility {

/// Starts at the movie with that id. Answers the dialog that downloads it, when the device lacks it.
std::optional<PushedView> PlayMovies(int id, const Rows<IMovie>& movies, bool isPreInstallMovie, bool isArchive);
/// Answers the dialog that downloads it, when the device lacks it.
std::optional<PushedView> PlayMovie(const std::string& path, bool isPreInstallMovie, bool isTutorial = false);
void PlayHomeMovie(const HomeMovieData& movie, std::function<void()> detailAction);

/// Opens the player on a file that is on the device, stepping through `movies` from `first`.
void PushMoviePlayer(const std::string& realPath, const Row<IMovie>& first, const Rows<IMovie>& movies, bool isArchive);
/// Opens the player on one file that is on the device; in the tutorial, the tutorial's own player.
void PushMoviePlayer(const std::string& realPath, bool isTutorial, bool isHomeMovie = false, float stopSeekSeconds = 0,
                     float delaySkipSeconds = 0, std::optional<glm::vec2> aspectRatio = std::nullopt,
                     std::function<void()> detailAction = {});

} // namespace MovieUtility

} // namespace Orvel
