/*
 * Fills a property object for a movie and pushes the view that goes with it. Both entry points
 * look the file up on the device first and, if it is absent, push the download view and return
 * without opening the player. The player is given the device path, whereas the download view is
 * given the path from the movie's own data.
 */
#include "media/movie/movie_utility.h"

#include "base/collections.h"
#include "content/raw_asset.h"
#include "masterdata/events/home_event.h"
#include "media/movie/movie_properties.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

void AskToDownload(std::string path)
{
    const auto download = New<CommonMovieDownloadProperties>();
    download->SetMoviePath(std::move(path));
    ViewDirector::Current().Push(ViewNames::CommonMovieDownload, download);
}

} // namespace

void MovieUtility::PlayMovies(int id, const Rows<IMovie>& movies, bool isPreInstallMovie, bool isArchive)
{
    const Row<IMovie> movie = FindEquals(movies, &IMovie::GetId, id);
    std::string path = movie->GetPath();
    // A pre-install movie skips the lookup, so its table path reaches the player unchanged and the
    // download view is never offered for it.
    if (!isPreInstallMovie) {
        const RawAsset::FileInfo file = RawAsset::GetFileInfo(path);
        if (!file.Exists)
            return AskToDownload(path);
        path = file.DevicePath;
    }

    const auto player = New<CommonMoviePlayerProperties>();
    player->SetMovieRealPath(path);
    player->SetMovies(movies);
    player->SetSelectId(id);
    player->SetAspectRatio(movie->GetAspectRatio());
    player->SetIsArchive(isArchive);
    ViewDirector::Current().Push(ViewNames::CommonMoviePlayer, player);
}

void MovieUtility::PlayHomeMovie(const HomeMovieData& movie, std::function<void()> detailAction)
{
    const RawAsset::FileInfo file = RawAsset::GetFileInfo(movie.Path);
    // The download view receives the path alone, so detailAction and the seek and skip settings
    // are dropped on this branch.
    if (!file.Exists)
        return AskToDownload(movie.Path);

    const auto player = New<CommonMoviePlayerProperties>();
    player->SetMovieRealPath(file.DevicePath);
    player->SetIsHomeMovie(true);
    player->SetStopSeekSeconds(movie.StopSeekSeconds);
    player->SetDelaySkipSeconds(movie.DelaySkipSeconds);
    player->SetAspectRatio(movie.GetAspectRatio());
    player->HomeDetailAction = std::move(detailAction);
    ViewDirector::Current().Push(ViewNames::CommonMoviePlayer, player);
}

} // namespace Orvel
