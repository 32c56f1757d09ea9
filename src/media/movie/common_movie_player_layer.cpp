/*
 * Runs the full-screen movie view and keeps the background music in step with it. Every movie
 * starts through MoviePlay, either on opening or after a step through the list, which may first go
 * through the download view. An index asked for becomes the current one only when its movie
 * starts, so a cancelled download can go back. The music is paused, muted or switched while the
 * view is up, and leaving the view undoes this.
 */
#include "common/arguments/movie_properties.h"
#include "common/badges/archive_badge_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/stream.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "media/movie/common_movie_player.h"
#include "media/movie/movie_player.h"
#include "media/widgets/auto_hiding_buttons.h"
#include "messages/back_button_messages.h"
#include "sound/sound_manager.h"
#include "view/bgm_switcher.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Plays one movie on the whole screen: one of a list that the player can step through, or a home movie, which has a
/// close button, perhaps a detail button, and no seek bar.
class CommonMoviePlayerLayer final : public ViewLayerOf<CommonMoviePlayerProperties> {
    void InitializeOnce() override;
    // The controls start hidden, without an animation. The home buttons are not touched by this.
    void OnLayerAppearOnce() override { FadeOut(true, true, false); }
    void OnLayerExit() override;
    void OnDownloaded(const Row<IMovie>& movie, const PopMovieDownloadProperties& downloaded);

    void SetIsPauseBgm(bool value);
    void MoviePlay(const std::string& path);
    void OnComplete();
    void Step(int offset);
    void DownloadOrPlay(const Row<IMovie>& movie);
    void FadeOut(bool isFadeOut, bool isInitialize, bool isLock);
    void UpdateButton();
    void Close();
    bool IsHomeMovie() const { return GetProperties()->IsHomeMovie(); }
    bool HasDetailAction() const { return GetProperties()->HasHomeDetail(); }

    Handle<CommonMoviePlayer> moviePlayer;
    Handle<CommonPushButton> closeButton;
    /// Catches taps while the controls are hidden, and brings them back.
    Handle<CommonPushButton> blockButton;
    Handle<CommonPushButton> nextButton;
    Handle<CommonPushButton> prevButton;
    /// The list's buttons, which a home movie lacks.
    Handle<EngineObject> playerUIRoot;
    /// The home movie's close and detail buttons.
    Handle<AutoHidingButtons> homeButtons;
    Handle<CommonPushButton> closeButtonHome;
    Handle<CommonPushButton> detailButton;
    FIELDS(moviePlayer, closeButton, blockButton, nextButton, prevButton, playerUIRoot, homeButtons, closeButtonHome,
           detailButton)

    int selectIndex = 0;
    // The movie asked for. MoviePlay makes it `selectIndex`; a cancelled download sets it back.
    int tempIndex = 0;
    // Whether the movie was paused before a step to another one paused it, for use if that step is
    // cancelled.
    bool isTempPause = false;
    // The music that was on when the view opened, put back on exit.
    std::string startBgm;
    // What this layer last asked of the sound manager, so that it acts only on a change.
    bool isPauseBgm = false;
    // While this is false, a tap on the hidden controls does not bring them back.
    bool canSkipMovie = false;
};

void CommonMoviePlayerLayer::InitializeOnce()
{
    const Ref<CommonMoviePlayerProperties> options = GetProperties();
    playerUIRoot->SetActive(!IsHomeMovie());
    moviePlayer->SetTimelineActive(!IsHomeMovie());
    // The flag is watched rather than set along with the button, because the player also hides its
    // controls by itself when its countdown ends.
    Streams::Watch([this] { return moviePlayer->IsFadeOut; }).Subscribe(this, [this](bool isFadeOut) {
        blockButton->SetActive(isFadeOut);
    });

    closeButton->OnClickUp().Subscribe(this, [this] {
        if (!IsHomeMovie())
            Close();
    });
    closeButtonHome->OnClickUp().Subscribe(this, [this] {
        if (IsHomeMovie())
            Close();
    });
    detailButton->OnClickUp().Subscribe(this, [this] {
        if (HasDetailAction())
            GetProperties()->TellHomeDetail();
    });
    blockButton->OnClickUp().Subscribe(this, [this] {
        if (canSkipMovie)
            FadeOut(false, false, false);
    });
    UpdateButton();

    const Rows<IMovie>& movies = options->Movies();
    const bool canStep = movies.size() > 1;
    if (canStep) {
        const auto selected = std::ranges::find_if(
            movies, [&](const Row<IMovie>& movie) { return movie->GetId() == options->SelectId(); });
        // An id that is not in the list selects the first movie. With fewer than two movies the
        // search is skipped and both indices stay 0.
        selectIndex = tempIndex = selected == movies.end() ? 0 : static_cast<int>(selected - movies.begin());
        nextButton->OnClickUp().Subscribe(this, [this] { Step(1); });
        prevButton->OnClickUp().Subscribe(this, [this] { Step(-1); });
    }
    nextButton->SetInteractable(canStep);
    prevButton->SetInteractable(canStep);

    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        // A press that comes while this layer is inactive must not pop a view from here.
        if (!IsActiveInHierarchy())
            return;
        closeButton->PlaySe();
        Close();
    });

    // Read before MoviePlay, which may switch the music.
    startBgm = ComponentLocator::Get<BgmSwitcher>()->CurrentBgm();
    MoviePlay(options->MovieRealPath());

    // With a delay of 5, taps during the first five seconds leave a home movie's controls hidden.
    if (IsHomeMovie() && options->DelaySkipSeconds() > 0)
        RunAfter(this, options->DelaySkipSeconds(), [this] { canSkipMovie = true; });
    else
        canSkipMovie = true;
}

void CommonMoviePlayerLayer::SetIsPauseBgm(bool value)
{
    // Repeated requests end here, and music that this layer has not paused is not resumed by it.
    if (value == isPauseBgm)
        return;
    isPauseBgm = value;
    const auto sound = ComponentLocator::Get<SoundManager>();
    if (value)
        sound->PauseBGM(SoundManager::AllChannels);
    else
        sound->ResumeBGM(SoundManager::AllChannels);
}

void CommonMoviePlayerLayer::MoviePlay(const std::string& path)
{
    const Ref<CommonMoviePlayerProperties> options = GetProperties();
    // The pause is lifted before the countdown is asked for, since none starts while paused. A
    // step through the list arrives here with the old movie paused.
    moviePlayer->SetIsPause(false);
    moviePlayer->OnAutoFadeOut();
    // Taps stay blocked until the movie reports its start or an error, or the view closes.
    SetTapsBlocked(this, true);
    selectIndex = tempIndex;

    const Rows<IMovie>& movies = options->Movies();
    // The list may be empty; the movie then plays from its path alone, with no badge to record and
    // the music muted.
    const bool hasMovie = selectIndex < static_cast<int>(movies.size());
    if (options->IsArchive() && hasMovie)
        ComponentLocator::Get<ArchiveBadgeManager>()->AddMovieId(movies[selectIndex]->GetId());
    const auto sound = ComponentLocator::Get<SoundManager>();
    if (hasMovie && movies[selectIndex]->GetIsSettableHome()) {
        // Such a movie plays over the title screen's music at full volume. The end of the previous
        // movie may have left the music paused, so that is lifted first.
        SetIsPauseBgm(false);
        ComponentLocator::Get<BgmSwitcher>()->SetupBgm(ViewNames::TitleTop);
        sound->SetSubVolume(SoundType::Bgm, 100);
    } else {
        // Other movies mute the music by volume, which is separate from pausing it.
        sound->SetSubVolume(SoundType::Bgm, 0);
    }

    // The music pauses and resumes with the play button. It also pauses while the seek bar is
    // held, and on release it resumes only if the movie was not paused.
    moviePlayer->Play(path, false,
                      {
                          .onComplete = [this] { OnComplete(); },
                          .onPlay = [this] { SetTapsBlocked(this, false); },
                          .onPauseOrResume = [this](bool isPaused) { SetIsPauseBgm(isPaused); },
                          .onPlayForSeek = [this](bool isPaused) { SetIsPauseBgm(isPaused); },
                          .onStopForSeek = [this](bool) { SetIsPauseBgm(true); },
                      });
    // A file that cannot be read never starts: the screen must stay usable, so that the player can leave.
    moviePlayer->Player()->OnError().Subscribe(this, [this] { SetTapsBlocked(this, false); });
    // Without a ratio the picture keeps the one set before.
    if (const std::optional<glm::vec2> aspect = options->AspectRatio())
        moviePlayer->SetAspectRatio(aspect->x, aspect->y);
}

void CommonMoviePlayerLayer::OnComplete()
{
    // Called directly, because SetIsPause on the player does not run the callbacks that would
    // otherwise pause the music.
    SetIsPauseBgm(true);
    // Comes before the seek below, which takes over the pause state and so rests on its frame
    // instead of playing on. It also keeps the controls shown at the end from fading again.
    moviePlayer->SetIsPause(true);
    if (IsHomeMovie()) {
        // With no detail button to offer, a home movie closes as soon as it ends.
        if (!HasDetailAction())
            return Close();
        if (const float stopAt = GetProperties()->StopSeekSeconds(); stopAt != 0)
            moviePlayer->SetPlayForSeek(stopAt);
    }
    FadeOut(false, false, true);
}

void CommonMoviePlayerLayer::Step(int offset)
{
    const int count = static_cast<int>(GetProperties()->Movies().size());
    // Adding the count keeps the remainder from going negative: with three movies, a step back
    // from 0 gives (0 - 1 + 3) % 3 = 2, and a step on from 2 gives 0. The buttons lead here only
    // when there are at least two movies.
    tempIndex = (selectIndex + offset + count) % count;
    DownloadOrPlay(GetProperties()->Movies()[tempIndex]);
}

void CommonMoviePlayerLayer::DownloadOrPlay(const Row<IMovie>& movie)
{
    // Must be read before the next line pauses the movie.
    isTempPause = moviePlayer->IsPause();
    moviePlayer->SetIsPause(true);
    // Since the movie is now paused, this only cancels the countdown.
    moviePlayer->OnAutoFadeOut();

    const Ref<CommonMoviePlayerProperties> options = GetProperties();
    if (movie->GetIsPreInstall()) {
        // Set before MoviePlay, which reads the ratio from the properties.
        options->SetAspectRatio(movie->GetAspectRatio());
        return MoviePlay(movie->GetPath());
    }
    // A file already on the device plays at once from its device path, without the download view.
    if (const RawAsset::FileInfo file = RawAsset::GetFileInfo(movie->GetPath()); file.Exists) {
        options->SetAspectRatio(movie->GetAspectRatio());
        return MoviePlay(file.DevicePath);
    }
    const auto download = New<CommonMovieDownloadProperties>();
    download->SetMoviePath(movie->GetPath());
    Director()
        .Push(ViewNames::CommonMovieDownload, download)
        .OnResult(this,
                  [this, movie](const PopMovieDownloadProperties& downloaded) { OnDownloaded(movie, downloaded); });
}

void CommonMoviePlayerLayer::OnDownloaded(const Row<IMovie>& movie, const PopMovieDownloadProperties& downloaded)
{
    // Only a finished download brings a path; a dialog closed any other way leaves the movie that was playing.
    if (downloaded.ClickButtonType() == ButtonType::Back || downloaded.MovieRealPath().empty()) {
        // Undoes the step: the index goes back, and the movie runs on only if it was running
        // before. The pause state is restored ahead of the countdown, which depends on it.
        tempIndex = selectIndex;
        moviePlayer->SetIsPause(isTempPause);
        moviePlayer->OnAutoFadeOut();
        return;
    }
    GetProperties()->SetAspectRatio(movie->GetAspectRatio());
    MoviePlay(downloaded.MovieRealPath());
}

void CommonMoviePlayerLayer::FadeOut(bool isFadeOut, bool isInitialize, bool isLock)
{
    moviePlayer->FadeOut(isFadeOut, isInitialize);
    // The hiding on the view's first appearance is left out, so the home buttons stay as
    // UpdateButton left them.
    if (!isInitialize && IsHomeMovie())
        homeButtons->Show(isLock);
}

void CommonMoviePlayerLayer::UpdateButton()
{
    const bool isHome = IsHomeMovie();
    closeButton->SetActive(!isHome);
    closeButtonHome->SetActive(isHome);
    detailButton->SetActive(isHome && HasDetailAction());
    homeButtons->Hide();
}

void CommonMoviePlayerLayer::Close()
{
    // The view may close before its movie has started, when taps are still blocked.
    SetTapsBlocked(this, false);
    Director().Pop();
}

void CommonMoviePlayerLayer::OnLayerExit()
{
    if (moviePlayer->IsPlaying())
        moviePlayer->SetIsPause(true);
    // Resumes the music only if this layer paused it. The song and the volume are then put back
    // whichever way MoviePlay had set them.
    SetIsPauseBgm(false);
    ComponentLocator::Get<BgmSwitcher>()->SetupBgmForFileName(startBgm);
    ComponentLocator::Get<SoundManager>()->SetSubVolume(SoundType::Bgm, 100);
}

REGISTER_COMPONENT(CommonMoviePlayerLayer);

} // namespace
} // namespace Orvel
