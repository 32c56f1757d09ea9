/*
 * Shows one display at a time behind the lottery page, a picture or a member's movie, and turns
 * through them when there are several. Setup takes the displays, and Refresh shows the one at
 * displayIndex through LoadImage or LoadMovie. A movie takes the screen over in OnStartMovie, once
 * it has really begun. The arrows, the timer and OnUpdate all move on through Step.
 * isViewMovieSentBack records whether the view's own movie or a member's is in front, and the
 * backdrop follows it.
 */
#include "town/lottery/top/gacha_background.h"

#include "base/log.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/files/raw_asset.h"
#include "engine/input/input.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "media/movie/bg_movies.h"
#include "messages/bg_movie_messages.h"
#include "stage/movie/movie_player_base.h"
#include "town/lottery/models/pickup_models.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_names.h"

namespace Orvel::Lottery {

void GachaMovieBackgroundEffect::Setup(const std::string& nameImagePath, const Row<SubUnitAvatarData>& avatar)
{
    const auto unit = avatar ? avatar->WearableUnit() : nullptr;
    // Set ahead of the path check, so the icon follows the avatar even when the name image stays.
    // Without an avatar or unit it gets the default type.
    unitTypeIcon->Setup(unit ? unit->UnitType : UnitType{});
    if (nameImagePath == currentNameImagePath)
        return;
    currentNameImagePath = nameImagePath;
    unitNameImage->LoadAssetBundle(nameImagePath, true, true);
}

REGISTER_COMPONENT(GachaMovieBackgroundEffect);

void GachaBackground::OnWake()
{
    // The arrows read as turning a page: the left one brings the next display in.
    leftButton->OnClickUp().Subscribe(this, [this] { Step(true); });
    rightButton->OnClickUp().Subscribe(this, [this] { Step(false); });
    const auto movie = moviePlayer->GetRectTransform();
    const float height = movie->GetRect().height;
    // Guards the division. One factor for both sides keeps the movie's proportions: in a root 1200
    // high, a movie of 600 by 800 grows by 1.5 to 900 by 1200.
    if (height > 0) {
        const float factor = rootRectTransform->GetRect().height / height;
        movie->SetSize(movie->GetRect().Size() * factor);
    }
    moviePlayer->OnPlay().Subscribe(this, [this] { OnStartMovie(); });
}

bool GachaBackground::IsImageShown() const
{
    return image->IsActiveSelf();
}

void GachaBackground::SetDisplayIndex(int value)
{
    const int count = static_cast<int>(backgroundDisplays.size());
    // In C++ the remainder of a negative number is negative, so count is added before the second
    // remainder. With 3 displays, -1 gives -1, then 2, and stays 2; an index of 3 gives 0.
    displayIndex = count == 0 ? 0 : ((value % count) + count) % count;
}

void GachaBackground::Setup(std::vector<Ref<IGachaBackgroundDisplay>> displays, bool canReload)
{
    backgroundDisplays = std::move(displays);
    displayIndex = 0;
    isChangeBackground = backgroundDisplays.size() > 1;
    leftButton->SetActive(isChangeBackground);
    rightButton->SetActive(isChangeBackground);
    // Works from the rarity of the last movie loaded. LoadMovie chooses again once it knows the
    // new one.
    ChooseEffect();
    // StartRotation drops the running timer first, so the first display gets its full interval.
    if (isChangeBackground)
        StartRotation();
    else
        StopRotation();
    if (backgroundDisplays.empty()) {
        // The movie of the lottery shown before goes too, or her name would stay over a page that is not hers.
        StopMovie();
        image->SetActive(false);
        PlayCommonBgMovie();
        return;
    }
    if (backgroundDisplays.front()->BackgroundType() == GachaBackgroundDisplayType::image)
        image->SetActive(true);
    Refresh(canReload);
}

void GachaBackground::ChangeMenu()
{
    moviePlayer->SetAlpha(false);
    // While this is up, OnStartMovie stops a movie that starts instead of showing it. LoadMovie
    // takes it down again.
    isChangeMenu = true;
}

bool GachaBackground::IsEyecatchRarity() const
{
    return IsLrUnitAvatar(targetRarity);
}

// Its condition has two inputs, the flag and whether the component is active, so it is called
// after each change of isViewMovieSentBack and from OnEnable and OnDisable. Code that sets the
// flag elsewhere has to call it too.
void GachaBackground::UpdateBackdrop()
{
    if (screenBackdrop)
        screenBackdrop->SetActive(isViewMovieSentBack && IsActiveAndEnabled());
}

void GachaBackground::PlayCommonBgMovie()
{
    isViewMovieSentBack = false;
    UpdateBackdrop();
    Broker::Publish(ManuallyPlayForBgMovie{.MoviePath = CommonBgMovie::MovieOf(ViewNames::TownGachaTop),
                                           .IsLoop = true,
                                           .IsRawAsset = true,
                                           .IsEnableLineEffect = true});
}

// The loop count is cleared so that the next movie is not taken as finished by the loops of this
// one. isViewMovieSentBack is left alone, so the backdrop stays up between two members' movies.
// targetEffect is null until the first ChooseEffect.
void GachaBackground::StopMovie()
{
    moviePlayer->StopMovie();
    moviePlayer->ResetLoopCount();
    if (targetEffect)
        targetEffect->Hide();
}

void GachaBackground::Refresh(bool canReload)
{
    StopMovie();
    if (backgroundDisplays.empty())
        return;
    // displayIndex is in range here: Setup puts it at 0 and SetDisplayIndex wraps it.
    const IGachaBackgroundDisplay& display = *backgroundDisplays.at(displayIndex);
    switch (display.BackgroundType()) {
    case GachaBackgroundDisplayType::image:
        // OnStartMovie reads this: a movie that starts after the turn has passed to a picture does
        // not bring up the name over it.
        isLoadMovieRecently = false;
        LoadImage(display, canReload);
        break;
    case GachaBackgroundDisplayType::video:
        isLoadMovieRecently = true;
        LoadMovie(display, canReload);
        break;
    case GachaBackgroundDisplayType::effect_3d: LogInfo("TODO: the 3D model background is not implemented"); break;
    case GachaBackgroundDisplayType::none: break;
    }
}

void GachaBackground::LoadImage(const IGachaBackgroundDisplay& display, bool canReload)
{
    image->SetActive(true);
    const std::string path = ResourcePaths::Format(PathType::GachaPickup, display.ResourceId());
    PlayCommonBgMovie();
    // The same picture is not loaded twice in a row. LoadMovie clears loadedImagePath, so a
    // picture that follows a movie is loaded anew.
    if (path == loadedImagePath && !canReload)
        return;
    loadedImagePath = path;
    image->LoadRawAsset(path, true, true, this, {}, CacheLevel::None);
}

void GachaBackground::LoadMovie(const IGachaBackgroundDisplay& display, bool canReload)
{
    const auto* movie = dynamic_cast<const MovieGachaBackgroundDisplay*>(&display);
    loadedImagePath.clear();
    const auto setting = movie && movie->Avatar() ? movie->Avatar()->RaritySetting() : nullptr;
    // Must be set before ChooseEffect, which picks the effect by it, and the name goes into the
    // effect picked. Without a rarity setting the default value is used.
    targetRarity = setting ? setting->Rarity : AvatarRarity{};
    ChooseEffect();
    if (movie)
        targetEffect->Setup(movie->NameImagePath(), movie->Avatar());
    if (display.ResourceId() != loadedMovieId || canReload) {
        // Held as its own string and captured by value, because the download may finish after the
        // display is gone.
        const std::string resourceId = display.ResourceId();
        RawAsset::DownloadIfNeeded(ResourcePaths::Format(PathType::AvatarMovieShort, resourceId), this,
                                   [this, resourceId](const std::optional<std::string>& devicePath) {
                                       // A failed download leaves loadedMovieId as it was, so the
                                       // next turn to this display tries again.
                                       if (!devicePath || !moviePlayer)
                                           return;
                                       loadedMovieId = resourceId;
                                       moviePlayer->SetupPlayer(*devicePath, true);
                                       moviePlayer->SetAlpha(true);
                                       moviePlayer->Play();
                                   });
    } else {
        // The movie is already set up in the player, but Refresh has just stopped it, so it has to
        // be started again.
        moviePlayer->SetAlpha(true);
        moviePlayer->Play();
    }
    isChangeMenu = false;
}

void GachaBackground::OnStartMovie()
{
    // The movie began after the top had moved on to another lottery.
    if (isChangeMenu) {
        StopMovie();
        isChangeMenu = false;
        return;
    }
    Broker::Publish(InactiveBgMovie{});
    isViewMovieSentBack = true;
    UpdateBackdrop();
    // The picture goes here and not in LoadMovie, so it stays on show while the movie is still
    // downloading.
    image->SetActive(false);
    if (isLoadMovieRecently && targetEffect)
        targetEffect->Show();
}

// Hides the effect that was not chosen, so the names of two members do not overlap when the rarity
// changes between movies.
void GachaBackground::ChooseEffect()
{
    const bool isEyecatch = IsEyecatchRarity();
    targetEffect = isEyecatch ? gachaEyecatchMovieBackgroundEffect : gachaMovieBackgroundEffect;
    (isEyecatch ? gachaMovieBackgroundEffect : gachaEyecatchMovieBackgroundEffect)->Hide();
}

void GachaBackground::Step(bool isNext)
{
    SetDisplayIndex(displayIndex + (isNext ? 1 : -1));
    Refresh(false);
}

bool GachaBackground::HasLoopedEnough() const
{
    return moviePlayer->LoopCount >= movieLoopCount;
}

void GachaBackground::StartRotation()
{
    // Without this a second call would restart the interval on top of a timer that is still held.
    StopRotation();
    changeBackgroundDisposable = RunEvery(this, changeBackgroundTime, [this] { OnRotationTick(); });
}

void GachaBackground::StopRotation()
{
    changeBackgroundDisposable.Dispose();
}

// A picture turns at each tick, as no movie is playing. A playing movie holds the turn until it
// has looped enough: with the defaults, a movie of 12 seconds lets the ticks at 5, 10, 15 and 20
// pass, and OnUpdate turns it at about 24.
void GachaBackground::OnRotationTick()
{
    if (!moviePlayer->IsPlaying() || HasLoopedEnough())
        Step(true);
}

void GachaBackground::OnUpdate()
{
    if (!isChangeBackground)
        return;
    const std::optional<Touch> touch = Input::FirstTouch();
    const bool isTouching = touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
    // The player is looking: the movie starts counting again and the turn waits for the finger to lift.
    if (touch && touch->phase == TouchPhase::Began) {
        moviePlayer->ResetLoopCount();
        StopRotation();
    } else if (!isTouching) {
        if (moviePlayer->IsActiveInHierarchy() && HasLoopedEnough()) {
            // The timer is stopped before the step and started again by a later update, so the
            // next display gets a full interval and not the rest of the old one.
            StopRotation();
            Step(true);
        } else if (!IsRotating()) {
            StartRotation();
        }
    }
}

void GachaBackground::OnEnable()
{
    UpdateBackdrop();
    if (isChangeBackground && !IsRotating())
        StartRotation();
}

void GachaBackground::OnDisable()
{
    // A hidden page must not go on turning and loading displays; OnEnable starts the timer again.
    StopRotation();
    UpdateBackdrop();
}

REGISTER_COMPONENT(GachaBackground);

} // namespace Orvel::Lottery
