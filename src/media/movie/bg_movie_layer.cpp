#include "content/files/raw_asset.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "media/movie/bg_movies.h"
#include "messages/bg_movie_messages.h"
#include "messages/overlay_messages.h"
#include "stage/movie/movie_player_base.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

struct ViewMovie {
    std::string_view viewName;
    std::string_view path;
};

constexpr ViewMovie SwitchViews[] = {
    {ViewNames::TownHome, "Movies/CommonBg/Home.usm"},
    {ViewNames::TownGuildTop, "Movies/CommonBg/Guild.usm"},
    {ViewNames::TownPvpTop, "Movies/CommonBg/Pvp.usm"},
    {ViewNames::TownPvpExTop, "Movies/CommonBg/Pvp.usm"},
    {ViewNames::TownGameEventTop, "Movies/CommonBg/GameEvent.usm"},
    {ViewNames::TutorialHome, "Movies/CommonBg/Home.usm"},
    {ViewNames::TownGachaTop, "Movies/CommonBg/GameEvent.usm"},
};

/// Loops each main screen's movie behind it, or plays the one that a screen asks for. It pauses under popups.
class CommonBgMovieLayer final : public ViewLayer {
    void InitializeOnce() override;

    void Initialize();
    void OnTransitionEnterView(const TransitionEnter& enter);
    void OnManualPlay(const ManuallyPlayForBgMovie& message);
    void StartDownloadAndPlay(const std::string& path, bool isLoop, bool isRawAsset, bool isEnableLineEffect);
    void Play(const std::string& devicePath, bool isLoop);
    void TogglePause(bool isPause) { moviePlayer->PauseOrResume(isPause, true); }
    void Inactive(bool stopMovie);
    /// For as long as the view on top stays there: what it shows instead, as a member's movie with a backdrop over
    /// this, would keep it out of sight, and it would only be decoded for nothing.
    void SendBack();
    void OnCompleteMovie();

    bool IsManuallyPlaying() const { return manuallyViewName.has_value(); }

    /// All that is seen. This hides in the layer's stead, which so goes on hearing from its view.
    Handle<EngineObject> screen;
    Handle<UIMoviePlayer> moviePlayer;
    Handle<EngineObject> lineEffectObject;
    FIELDS(screen, moviePlayer, lineEffectObject)

    /// The first curtain has risen.
    bool isInitialized = false;
    /// The view that asked for its own movie, while that plays.
    std::optional<std::string> manuallyViewName;
    std::string currentMoviePath;
    /// The manual request whose end is yet to be told.
    std::optional<std::string> awaitedEnd;
    /// The view that sent it back, until another view is entered or a movie is asked for, and whether a popup has
    /// covered it since.
    std::optional<std::string> sentBackBy;
    bool isSentBackViewCovered = false;
};

void CommonBgMovieLayer::InitializeOnce()
{
    // Under a popup only its paused picture is seen, for as long as the popup stays: the decoder waits closed.
    moviePlayer->SetReleasesWhilePaused(true);
    moviePlayer->SetAlpha(false);
    moviePlayer->OnPlay().Subscribe(this, [this](const Ref<MovieStream>&) { moviePlayer->DoAlphaFade(true); });
    moviePlayer->OnComplete().Subscribe(this, [this] { OnCompleteMovie(); });

    Broker::Receive<FinishedCurtainRising>().Subscribe(this, [this] { Initialize(); });
    Broker::Receive<TransitionEnter>().Subscribe(this, [this](const auto& enter) { OnTransitionEnterView(enter); });
    Broker::Receive<ManuallyPlayForBgMovie>().Subscribe(this, [this](const auto& message) { OnManualPlay(message); });
    Broker::Receive<InactiveBgMovie>().Subscribe(this, [this] { SendBack(); });
    Broker::Receive<TogglePauseForBgMovie>().Subscribe(this, [this](const TogglePauseForBgMovie& message) {
        if (screen->IsActiveSelf())
            TogglePause(message.IsPause);
    });
}

void CommonBgMovieLayer::Initialize()
{
    isInitialized = true;
    if (!IsManuallyPlaying())
        StartDownloadAndPlay(CommonBgMovie::MovieOf(ViewNames::TownHome), true, true, true);
}

void CommonBgMovieLayer::OnTransitionEnterView(const TransitionEnter& enter)
{
    if (!isInitialized || !enter.ToView || enter.ToView->Name().empty())
        return;

    const View& view = *enter.ToView;
    if (sentBackBy) {
        // Popups over the view that sent it back come and go: back on that view, it stays back.
        if (!view.Is(ViewType::General)) {
            isSentBackViewCovered = true;
        } else if (isSentBackViewCovered && view.Name() == sentBackBy) {
            return;
        } else {
            sentBackBy.reset();
            isSentBackViewCovered = false;
        }
    }
    if (!view.Is(ViewType::General)) {
        TogglePause(true);
    } else if (IsManuallyPlaying()) {
        if (manuallyViewName->empty() || manuallyViewName == view.Name())
            TogglePause(false);
        else
            Inactive(false);
    } else if (const std::string path = CommonBgMovie::MovieOf(view.Name()); !path.empty()) {
        screen->SetActive(true);
        StartDownloadAndPlay(path, true, true, true);
    } else {
        Inactive(view.GetIndexEntry()->IsForceStopMovieOnEnter);
    }
}

void CommonBgMovieLayer::OnManualPlay(const ManuallyPlayForBgMovie& message)
{
    if (message.MoviePath.empty())
        return Inactive(false);

    const Ref<View> top = Director().TopView();
    manuallyViewName = top ? top->Name() : "";
    sentBackBy.reset();
    isSentBackViewCovered = false;
    screen->SetActive(true);
    awaitedEnd = message.MoviePath;
    StartDownloadAndPlay(message.MoviePath, message.IsLoop, message.IsRawAsset, message.IsEnableLineEffect);
}

void CommonBgMovieLayer::StartDownloadAndPlay(const std::string& path, bool isLoop, bool isRawAsset,
                                              bool isEnableLineEffect)
{
    if (path == currentMoviePath)
        return TogglePause(false);

    currentMoviePath = path;
    lineEffectObject->SetActive(isEnableLineEffect);
    if (!isRawAsset)
        return Play(path, isLoop);

    RawAsset::DownloadIfNeeded(path, this, [this, path, isLoop](const std::optional<std::string>& devicePath) {
        if (path == currentMoviePath)
            Play(devicePath.value_or(""), isLoop);
    });
}

void CommonBgMovieLayer::Play(const std::string& devicePath, bool isLoop)
{
    moviePlayer->SetupPlayer(devicePath, isLoop);
    moviePlayer->Play();
}

void CommonBgMovieLayer::Inactive(bool stopMovie)
{
    if (stopMovie) {
        currentMoviePath.clear();
        moviePlayer->StopMovie();
    } else {
        // Hidden, it stands where it was until a view shows it again, which lifts the pause: meanwhile it holds only
        // its picture, not its decoders and the frame decoded ahead.
        moviePlayer->PauseOutOfSight();
    }
    manuallyViewName.reset();
    screen->SetActive(false);
}

void CommonBgMovieLayer::SendBack()
{
    const Ref<View> top = Director().TopView();
    Inactive(false);
    sentBackBy = top ? std::optional(top->Name()) : std::nullopt;
    isSentBackViewCovered = false;
}

void CommonBgMovieLayer::OnCompleteMovie()
{
    if (const std::optional<std::string> path = std::exchange(awaitedEnd, std::nullopt))
        Broker::Publish(FinishedManualBgMovie{*path});
}

REGISTER_COMPONENT(CommonBgMovieLayer);

} // namespace
std::string CommonBgMovie::MovieOf(std::string_view viewName)
{
    const auto found = std::ranges::find(SwitchViews, viewName, &ViewMovie::viewName);
    return found == std::end(SwitchViews) ? "" : std::string(found->path);
}

} // namespace Orvel
