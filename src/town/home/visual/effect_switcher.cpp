/*
 * Runs a slideshow of stills and movies in which a timeline drives each slide. EffectSwitcher
 * hands the next model to one of two still instances or to a movie instance, and Showing restarts
 * that slide's timeline in front of its siblings. The way on is the endEffectId cue, awaited from
 * a still's timeline or published by MovieEffect once its timeline has stopped; if its owner lies
 * under the switcher, it leads back to OnPlayNext. After the last model, LetGo resets the show
 * before EndSwitchMessage goes out.
 */
#include "town/home/visual/effect_switcher.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "content/files/raw_asset.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/controls/button.h"
#include "masterdata/resource_paths.h"
#include "messages/home_broker_messages.h"
#include "messages/timeline_messages.h"
#include "messages/town_broker.h"
#include "stage/movie/movie_player_base.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {

/// What a still and a movie have in common.
class SlideEffect : public Component {
public:
    void OnWake() override
    {
        button->OnClick().Subscribe(this, [this] { tapped.Publish(); });
    }

    Stream<> OnTap() const { return tapped; }

    /// One that was on its way out when the screen was covered is not left standing.
    void OnEnable() override
    {
        // isPlaying falls at a still's end cue, or when a movie's timeline goes on after its wait.
        // Play has to set it before the director is activated, or this check could hide the slide
        // again at once.
        if (!isPlaying)
            SetActive(false);
    }

protected:
    Handle<TimelineDirector> director;
    Handle<Button> button;
    std::string endEffectId = "EndEffect";
    FIELDS(director, button, endEffectId)

    Showing showing;
    bool isPlaying = false;
    Subject<> tapped;
};

class StillEffect final : public SlideEffect {
public:
    void Play(const std::string& stillResourceId);
    /// Its timeline has run to its end, and it is hidden.
    Stream<> OnGone() const { return gone; }

    void OnWake() override;

private:
    void OnLoadedTexture();

    Handle<UITextureLoader> loader;
    Handle<Transform> scaler;
    Vector3 landscapeScale{0.64f, 0.64f, 1};
    std::vector<Handle<EngineObject>> landscapeActivateObject;
    Vector3 portraitScale{0.55f, 0.55f, 1};
    std::vector<Handle<EngineObject>> portraitActivateObject;
    FIELDS_WITH_BASE(SlideEffect, loader, scaler, landscapeScale, landscapeActivateObject, portraitScale,
                     portraitActivateObject)

    Subject<> gone;
};

/// Its timeline starts the movie, and then waits until that is nearly over.
class MovieEffect final : public SlideEffect {
public:
    void Play(const std::string& movieResourceId);

    void OnWake() override;
    void OnUpdate() override;

private:
    void StartMovie();
    void OnCompletedEffect();

    Handle<UIMoviePlayer> moviePlayer;
    float switchNextMovieProgress = 0.97f;
    std::string startMovieId = "StartMovie";
    std::string playingMovieId = "PlayingMovie";
    FIELDS_WITH_BASE(SlideEffect, moviePlayer, switchNextMovieProgress, startMovieId, playingMovieId)

    std::string currentMovieResourceId;
    bool isPausingTimeline = false;
    /// It has ended, or it cannot be played.
    bool isMovieOver = false;
};

REGISTER_COMPONENT(StillEffect);
REGISTER_COMPONENT(MovieEffect);
REGISTER_COMPONENT(EffectSwitcher);

void Showing::Play(Handle<TimelineDirector> director, std::function<void()> onEnd)
{
    // The old subscription goes first, since Stop on a running timeline could otherwise reach it
    // and call the onEnd of the showing being cut short.
    end.Dispose();
    director->Stop();
    director->SetActive(true);
    director->GetTransform()->SetAsLastSibling();
    director->Play();
    // A stop that comes while the director is hidden or disabled counts as cut short. The director
    // is hidden before onEnd runs, so a callback that starts it again is not undone.
    end = director->OnStopped().Subscribe(director, [director, onEnd = std::move(onEnd)] {
        if (!director->IsActiveAndEnabled())
            return;
        director->SetActive(false);
        if (onEnd)
            onEnd();
    });
}

void StillEffect::OnWake()
{
    SlideEffect::OnWake();
    OnCue(director, endEffectId).Subscribe(this, [this] { isPlaying = false; });
}

void StillEffect::Play(const std::string& stillResourceId)
{
    isPlaying = true;
    showing.Play(director, [this] { gone.Publish(); });
    loader->LoadAssetBundle(ResourcePaths::Format(PathType::Still, stillResourceId), true, true, this,
                            [this](bool) { OnLoadedTexture(); });
}

void StillEffect::OnLoadedTexture()
{
    // Both lists are set every time, so a reused instance drops its former layout. By default a
    // portrait still is scaled to 0.55, a landscape one to 0.64.
    const bool isPortrait = loader->IsPortraitOrientation();
    for (const auto& object : landscapeActivateObject)
        object->SetActive(!isPortrait);
    for (const auto& object : portraitActivateObject)
        object->SetActive(isPortrait);
    scaler->SetLocalScale(isPortrait ? portraitScale : landscapeScale);
}

void MovieEffect::OnWake()
{
    SlideEffect::OnWake();
    OnCue(director, startMovieId).Subscribe(this, [this] { StartMovie(); });
    OnCue(director, playingMovieId).Subscribe(this, [this] {
        isPausingTimeline = true;
        director->Pause();
    });
    moviePlayer->OnComplete().Subscribe(this, [this] { isMovieOver = true; });
    moviePlayer->OnError().Subscribe(this, [this] { isMovieOver = true; });
}

void MovieEffect::Play(const std::string& movieResourceId)
{
    isPlaying = true;
    isPausingTimeline = false;
    isMovieOver = false;
    currentMovieResourceId = movieResourceId;
    showing.Play(director, [this] { OnCompletedEffect(); });
}

void MovieEffect::StartMovie()
{
    RawAsset::DownloadIfNeeded(currentMovieResourceId, this, [this](const std::optional<std::string>& devicePath) {
        // Without a path there is nothing to play, and isMovieOver keeps the timeline from waiting
        // for ever at its pause. A slide hidden during the download does not start the player.
        isMovieOver = !devicePath;
        if (!devicePath || !IsActiveInHierarchy())
            return;
        moviePlayer->SetupPlayer(*devicePath, false);
        moviePlayer->Play();
    });
}

void MovieEffect::OnUpdate()
{
    // With the default threshold, a progress of 0.97 still waits and 0.98 goes on. A movie that
    // ended or failed before the pause cue is caught by isMovieOver on the first update after it.
    const bool isNearlyOver = moviePlayer->IsPlaying() && moviePlayer->Progress() > switchNextMovieProgress;
    if (!isPausingTimeline || !(isNearlyOver || isMovieOver))
        return;
    isPlaying = false;
    isPausingTimeline = false;
    director->Play();
}

void MovieEffect::OnCompletedEffect()
{
    moviePlayer->StopMovie();
    // The cue is sent only now, with the slide already hidden, so the next one does not overlap
    // it. Naming its own object as owner lets EffectSwitcher recognise it as a child.
    Broker::Publish(UITimelineMessage{PublishMessageType::UIEvent, endEffectId, GetObject()});
}

void EffectSwitcher::OnWake()
{
    stillEffect->SetActive(false);
    movieEffect->SetActive(false);
    for (int i = 0; i < StillObjectMax; ++i) {
        stillEffects.push_back(Instantiate(stillEffect, GetTransform()));
        stillEffects.back()->OnTap().Subscribe(this, [this] { slideTapped.Publish(); });
        stillEffects.back()->OnGone().Subscribe(this, [this] {
            if (std::exchange(isLettingGo, false))
                SetActive(false);
        });
    }

    OnCue(endEffectId).Subscribe(this, [this](const UITimelineMessage& cue) {
        if (IsActiveInHierarchy() && cue.OwnerObject && cue.OwnerObject->GetTransform()->IsChildOf(GetTransform()))
            OnPlayNext();
    });
}

// SwitchRouter also calls this in answer to EndSwitchMessage. isLettingGo may then still be true,
// and the fading still and the switcher stay active; otherwise everything is hidden.
void EffectSwitcher::Initialize()
{
    currentModelCount = 0;
    currentStillObjectCount = 0;
    for (int i = 0; i < Count(stillEffects); ++i)
        if (!isLettingGo || i != currentPlayingStillObjectCount)
            At(stillEffects, i)->SetActive(false);
    ClearMovieEffect();
    if (!isLettingGo)
        SetActive(false);
}

void EffectSwitcher::LetGo()
{
    // Decided before Initialize, which reads the flag. A show that ended on a movie, or whose
    // still is already hidden, has nothing to fade and is hidden at once.
    isLettingGo = currentPlayingModel && currentPlayingModel->SwitchType == SwitchResourceType::Still &&
                  At(stillEffects, currentPlayingStillObjectCount)->IsActiveSelf();
    Initialize();
}

// Does not rewind currentModelCount; Initialize has to do that beforehand. An empty list starts
// nothing and publishes no EndSwitchMessage.
void EffectSwitcher::PlayEffects(std::vector<SwitchModel> models)
{
    currentSwitchModels = std::move(models);
    if (currentSwitchModels.empty())
        return LogWarning("The contents to switch between are empty.");
    OnPlayNext();
}

void EffectSwitcher::OnPlayNext()
{
    if (currentModelCount >= Count(currentSwitchModels)) {
        LetGo();
        return Broker::Publish(EndSwitchMessage{});
    }

    currentPlayingModel = currentSwitchModels[currentModelCount++];
    if (currentPlayingModel->SwitchType == SwitchResourceType::Still) {
        // Movies do not advance the turn: still, movie, still, still takes still instances 0,
        // none, 1, 0.
        currentPlayingStillObjectCount = currentStillObjectCount;
        currentStillObjectCount = (currentStillObjectCount + 1) % StillObjectMax;
    }
    Play(*currentPlayingModel);
    TownBroker::PublishIfInTown(UpdatedHeadPhotoMessage{});
}

void EffectSwitcher::OnResume()
{
    if (currentPlayingModel)
        Play(*currentPlayingModel);
}

void EffectSwitcher::Play(const SwitchModel& model)
{
    // Calls off a pending hide, or the old still's end would take the switcher away from under the
    // new slide.
    isLettingGo = false;
    SetActive(true);
    if (model.SwitchType == SwitchResourceType::Still)
        return At(stillEffects, currentPlayingStillObjectCount)->Play(model.ResourceId);
    if (!instantiateMovieEffect) {
        instantiateMovieEffect = Instantiate(movieEffect, GetTransform());
        instantiateMovieEffect->OnTap().Subscribe(this, [this] { slideTapped.Publish(); });
    }
    instantiateMovieEffect->Play(model.ResourceId);
}

void EffectSwitcher::ClearMovieEffect()
{
    if (const auto movie = std::exchange(instantiateMovieEffect, nullptr))
        Destroy(movie->GetObject());
}

} // namespace Orvel
