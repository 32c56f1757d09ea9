#include "media/movie/movie_utility.h"

#include "content/raw_asset.h"
#include "masterdata/events/home_event.h"
#include "media/movie/movie_properties.h"
#include "view/view_director.h"

namespace Orvel {

void MovieUtility::PlayHomeMovie(const HomeMovieData& movie, std::function<void()> detailAction)
{
    const RawAsset::FileInfo file = RawAsset::GetFileInfo(movie.Path);
    if (!file.Exists) {
        const auto download = New<CommonMovieDownloadProperties>();
        download->SetMoviePath(movie.Path);
        return ViewDirector::Current().Push(ViewNames::CommonMovieDownload, download);
    }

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
