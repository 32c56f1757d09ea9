/*
 * Chooses between opening a player and pushing the dialog that downloads the movie. A preinstalled
 * movie goes to the player under the path it came with; for others the raw asset is looked up, and
 * the player gets the device path found there. `PlayMovies` and `PlayMovie` answer nullopt once a
 * player is pushed, so a value tells the caller that nothing is playing yet. Playing after the
 * download takes another call.
 */
#include "common/movie_utility.h"

#include "base/containers/collections.h"
#include "common/arguments/movie_properties.h"
#include "common/arguments/tutorial_properties.h"
#include "content/files/raw_asset.h"
#include "masterdata/events/home_event.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

PushedView AskToDownload(std::string path, bool isTutorial = false)
{
    const auto download = New<CommonMovieDownloadProperties>();
    download->SetMoviePath(std::move(path));
    download->SetIsTutorial(isTutorial);
    return ViewDirector::Current().Push(ViewNames::CommonMovieDownload, download);
}

} // namespace

std::optional<PushedView> MovieUtility::PlayMovies(int id, const Rows<IMovie>& movies, bool isPreInstallMovie,
                                                   bool isArchive)
{
    // The id must belong to a row in `movies`: the path, the selected id and the aspect ratio are
    // all read from that row.
    const Row<IMovie> first = FindEquals(movies, &IMovie::GetId, id);
    const std::string& path = first->GetPath();
    if (isPreInstallMovie) {
        PushMoviePlayer(path, first, movies, isArchive);
        return std::nullopt;
    }
    const RawAsset::FileInfo file = RawAsset::GetFileInfo(path);
    if (!file.Exists)
        return AskToDownload(path);
    PushMoviePlayer(file.DevicePath, first, movies, isArchive);
    return std::nullopt;
}

std::optional<PushedView> MovieUtility::PlayMovie(const std::string& path, bool isPreInstallMovie, bool isTutorial)
{
    if (isPreInstallMovie) {
        PushMoviePlayer(path, isTutorial);
        return std::nullopt;
    }
    const RawAsset::FileInfo file = RawAsset::GetFileInfo(path);
    if (!file.Exists)
        return AskToDownload(path, isTutorial);
    PushMoviePlayer(file.DevicePath, isTutorial);
    return std::nullopt;
}

void MovieUtility::PlayHomeMovie(const HomeMovieData& movie, std::function<void()> detailAction)
{
    const RawAsset::FileInfo file = RawAsset::GetFileInfo(movie.Path);
    if (!file.Exists) {
        // The pushed dialog is not handed back, and `detailAction` is dropped with it, since no
        // player opens on this path.
        AskToDownload(movie.Path);
        return;
    }
    PushMoviePlayer(file.DevicePath, false, true, movie.StopSeekSeconds, movie.DelaySkipSeconds, movie.GetAspectRatio(),
                    std::move(detailAction));
}

void MovieUtility::PushMoviePlayer(const std::string& realPath, const Row<IMovie>& first, const Rows<IMovie>& movies,
                                   bool isArchive)
{
    const auto player = New<CommonMoviePlayerProperties>();
    player->SetMovieRealPath(realPath);
    player->SetMovies(movies);
    player->SetSelectId(first->GetId());
    player->SetAspectRatio(first->GetAspectRatio());
    player->SetIsArchive(isArchive);
    ViewDirector::Current().Push(ViewNames::CommonMoviePlayer, player);
}

void MovieUtility::PushMoviePlayer(const std::string& realPath, bool isTutorial, bool isHomeMovie,
                                   float stopSeekSeconds, float delaySkipSeconds, std::optional<glm::vec2> aspectRatio,
                                   std::function<void()> detailAction)
{
    // The tutorial's player is given only the path; the home movie's options and `detailAction` go
    // unused here.
    if (isTutorial) {
        const auto tutorial = New<TutorialMoviePlayerProperties>();
        tutorial->SetMovieRealPath(realPath);
        ViewDirector::Current().Push(ViewNames::TutorialMoviePlayer, tutorial);
        return;
    }
    const auto player = New<CommonMoviePlayerProperties>();
    player->SetMovieRealPath(realPath);
    player->SetIsHomeMovie(isHomeMovie);
    player->SetStopSeekSeconds(stopSeekSeconds);
    player->SetDelaySkipSeconds(delaySkipSeconds);
    player->SetAspectRatio(aspectRatio);
    // Calling an empty std::function throws, so nothing is subscribed without an action. The
    // subscription has no owner to end it, so whatever the action captures must stay valid for as
    // long as the player can raise the event.
    if (detailAction)
        player->OnHomeDetail().Subscribe(Forever, [detailAction = std::move(detailAction)] { detailAction(); });
    ViewDirector::Current().Push(ViewNames::CommonMoviePlayer, player);
}

} // namespace Orvel
