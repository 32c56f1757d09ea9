/*
 * Ties a movie to its controls: the play button, the seek bar, the two time labels and the fading
 * of them all. Play starts a movie with a fresh set of callbacks, the movie's events and the
 * user's touches then update the controls and are passed on through those callbacks. The pause
 * flag held here is what the button, the seeks and the fade countdown go by. A seek runs in three
 * steps, press, drag and release, and the movie moves only at the last.
 */
#include "media/movie/common_movie_player.h"

#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "media/movie/movie_player.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

void ShowTime(UILocalizationText& text, TimeSpan time)
{
    text.Format(time.Minutes(), time.Seconds());
}

/// Takes a copy, since the callback may start another movie and so replace itself.
template <class... Args>
void Call(std::function<void(Args...)> callback, Args... args)
{
    // Each callback is optional: Play's default set holds none.
    if (callback)
        callback(args...);
}

} // namespace

void CommonMoviePlayer::OnWake()
{
    playButton->OnClickUp().Subscribe(this, [this] { OnPauseOrResume(); });
    slider->OnClickDown().Subscribe(this, [this] { OnStopForSeek(); });
    slider->OnDragEvent().Subscribe(this, [this] { OnDrag(); });
    slider->OnClickUp().Subscribe(this, [this] { OnPlayForSeek(); });
    moviePlayer->OnPlay().Subscribe(this, [this] { OnPlay(); });
    moviePlayer->OnComplete().Subscribe(this, [this] { OnComplete(); });
    Broker::Receive<PauseMoviePlayerMessage>().Subscribe(this, [this](const PauseMoviePlayerMessage& message) {
        if (IsActiveInHierarchy())
            SetIsPause(message.IsPause);
    });
    // Both labels show zero until a movie reports its start and its length.
    ShowTime(*currentTime, {});
    ShowTime(*totalTime, {});
}

void CommonMoviePlayer::Play(const std::string& path, bool isLoop, Callbacks newCallbacks)
{
    // Replaced before the movie is set up, so that whatever the new movie reports goes to its own
    // callbacks.
    callbacks = std::move(newCallbacks);
    isAtEnd = false;
    SetIsPause(false);
    moviePlayer->SetupPlayer(path, isLoop);
    moviePlayer->Play();
    FitPicture();
}

void CommonMoviePlayer::SetTimelineActive(bool isActive)
{
    goTimeline->SetActive(isActive);
    RectTransform& bar = *controlBar;
    const Handle<LayoutElement> element = bar.GetObject()->GetOrAddComponent<LayoutElement>();
    // The saved layout doubles as the flag for the narrow state. Asking twice for the same state
    // changes no layout, and the spanning values are not overwritten with the narrow ones.
    if (!isActive && !spanningBar) {
        spanningBar = {bar.AnchorMin(), bar.AnchorMax(), bar.Pivot(), bar.AnchoredPosition(), bar.SizeDelta()};
        // Spanning from the parent's left edge, its own left edge stands at the margin: it stays there, and its width
        // becomes what the button asks.
        const float left = bar.AnchoredPosition().x - bar.SizeDelta().x * bar.Pivot().x;
        // With a position of 0, a size delta of -40 and a pivot of 0.5, `left` is 0 + 40 * 0.5 =
        // 20.
        bar.SetAnchors({0, bar.AnchorMin().y}, {0, bar.AnchorMax().y});
        bar.SetPivot({0, bar.Pivot().y});
        bar.SetAnchoredPosition({left, bar.AnchoredPosition().y});
        // The button stands in the middle of what is left.
        if (const Handle<LayoutGroup> row = bar.GetComponent<LayoutGroup>()) {
            // Kept for the way back, since the right padding is about to be made equal to the
            // left.
            spanningPadding = row->GetPadding();
            Padding around = spanningPadding;
            around.right = around.left;
            row->SetPadding(around);
        }
        element->widthRule = SizeRule::Fit;
        element->OnFieldsChanged();
    } else if (isActive && spanningBar) {
        // These are copies, so they outlive the reset of `spanningBar` on the next line.
        const auto [anchorMin, anchorMax, pivot, position, size] = *spanningBar;
        spanningBar.reset();
        bar.SetAnchors(anchorMin, anchorMax);
        bar.SetPivot(pivot);
        bar.SetAnchoredPosition(position);
        bar.SetSizeDelta(size);
        if (const Handle<LayoutGroup> row = bar.GetComponent<LayoutGroup>())
            row->SetPadding(spanningPadding);
        element->widthRule = SizeRule::Fill;
        element->OnFieldsChanged();
    }
}

bool CommonMoviePlayer::IsPlaying() const
{
    return moviePlayer->IsPlaying();
}

int CommonMoviePlayer::LoopCount() const
{
    return moviePlayer->LoopCount;
}

void CommonMoviePlayer::OnUpdate()
{
    if (IsPlaying())
        ShowTime(*currentTime, moviePlayer->CurrentTime());
}

void CommonMoviePlayer::OnLateUpdate()
{
    // The slider follows the movie only while it plays. Otherwise it keeps its value, such as one
    // set by a drag, which OnPlayForSeek reads on release.
    if (IsPlaying())
        slider->SetValue(moviePlayer->Progress());
}

void CommonMoviePlayer::OnPlay()
{
    ShowTime(*totalTime, moviePlayer->TotalTime());
    Call(callbacks.onPlay);
}

void CommonMoviePlayer::OnComplete()
{
    // The label's last update may have come just before the end, so the full length is written
    // here.
    ShowTime(*currentTime, moviePlayer->TotalTime());
    // Set before the callback, which may call Play: that clears the flag for the new movie, and
    // setting it afterwards would mark that movie as ended.
    isAtEnd = true;
    Call(callbacks.onComplete);
}

void CommonMoviePlayer::SetIsPause(bool value)
{
    isPause = value;
    playButton->SetIsOn(value);
    moviePlayer->PauseOrResume(value);
}

void CommonMoviePlayer::OnPauseOrResume()
{
    // Flipped first: the replay, the countdown and the callback below all go by the new state.
    SetIsPause(!isPause);
    // Resuming a movie that has played to its end plays it again, from its beginning.
    if (!isPause && std::exchange(isAtEnd, false))
        moviePlayer->PlayForSeek(0, false);
    OnAutoFadeOut();
    Call(callbacks.onPauseOrResume, isPause);
}

void CommonMoviePlayer::SetPauseAndFadeOut(bool pause)
{
    moviePlayer->PauseOrResume(pause);
    // The countdown goes by `isPause`, which this method leaves alone, and not by the argument.
    OnAutoFadeOut();
}

void CommonMoviePlayer::OnStopForSeek()
{
    // The controls must not fade while the seek bar is held; the release starts the countdown
    // again.
    OnAutoFadeOutKill();
    // The seek chooses a new position, so a later resume must not jump back to the beginning.
    isAtEnd = false;
    moviePlayer->StopForSeek();
    Call(callbacks.onStopForSeek, isPause);
}

void CommonMoviePlayer::OnDrag()
{
    // Only the label moves during a drag: at 0.25 of a movie of 200 seconds it shows the time for
    // 50 seconds.
    ShowTime(*currentTime, TimeSpan::FromSeconds(moviePlayer->TotalTime().TotalSeconds() * slider->Value()));
}

void CommonMoviePlayer::OnPlayForSeek()
{
    OnAutoFadeOut();
    // Passing the pause flag on lets a movie that was paused before the seek stay paused after it.
    moviePlayer->PlayForSeek(slider->Value(), isPause);
    Call(callbacks.onPlayForSeek, isPause);
}

void CommonMoviePlayer::SetPlayForSeek(float seekPointSeconds)
{
    const auto total = static_cast<float>(moviePlayer->TotalTime().TotalSeconds());
    isAtEnd = false;
    moviePlayer->StopForSeek();
    // The player takes a fraction of the length: second 30 of 120 becomes 0.25. While the length
    // is 0, the seek goes to the beginning instead of dividing by it.
    moviePlayer->PlayForSeek(total > 0 ? seekPointSeconds / total : 0, isPause);
}

void CommonMoviePlayer::FadeOut(bool isFadeOut, bool isInitialize)
{
    IsFadeOut = isFadeOut;
    for (const Handle<TweenAnimation>& animation : fadeAnimations) {
        if (isFadeOut)
            isInitialize ? animation->Complete() : animation->PlayForward();
        else
            isInitialize ? animation->Rewind() : animation->PlayBackwards();
    }
    // Setting the controls at once starts no countdown.
    if (!isInitialize)
        OnAutoFadeOut();
}

void CommonMoviePlayer::OnAutoFadeOut()
{
    // The pending countdown is dropped first, so that two never run together. While paused none
    // replaces it, and the controls stay as they are.
    OnAutoFadeOutKill();
    if (!isPause)
        autoFadeOutDelay = RunAfter(this, waitDuration, [this] { FadeOut(true, false); }, TimeMode::Real);
}

void CommonMoviePlayer::SetAspectRatio(float x, float y)
{
    aspectRatio = {x, y};
    FitPicture();
}

void CommonMoviePlayer::SetFitWidth(bool value)
{
    isFitWidth = value;
    FitPicture();
}

void CommonMoviePlayer::FitPicture()
{
    // A side of 0 would mean a division by zero, so the picture keeps the size it has.
    if (aspectRatio.x == 0 || aspectRatio.y == 0)
        return;
    const Vector2 room = GetRectTransform()->Size();
    const Vector2 scale = room / aspectRatio;
    // The smaller scale shows the whole picture: a room of 2000 by 1000 at 16:9 gives scales of
    // 125 and about 111, hence about 1778 by 1000. Fitting the width takes 125 regardless, for
    // 2000 by 1125, which is taller than the room.
    const bool fitsHeight = !isFitWidth && scale.x >= scale.y;
    moviePlayer->GetRectTransform()->SetSize(aspectRatio * (fitsHeight ? scale.y : scale.x));
}

REGISTER_COMPONENT(CommonMoviePlayer);
REGISTER_COMPONENT(MovieThumbnail);

} // namespace Orvel
