/*
 * Presents an avatar with a timeline and a movie that run side by side. The layer looks up the
 * avatar, picks one of two players by rarity, waits until its assets are ready or its movie has
 * failed, and then begins. The timeline's cues drive the rest: one starts the movie and a timer,
 * another pauses the timeline, and the timer sets it going again shortly before the movie ends. If
 * the movie fails, the timeline runs on without it. Closing stops everything and pops the view.
 */
#include "common/widgets/buttons/common_push_button.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/stream.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/events/home_event.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "media/movie/movie_player.h"
#include "messages/timeline_messages.h"
#include "sound/se_playback.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "town/home/dialogs/home_dialog_properties.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/overlays/overlay_objects.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

constexpr float BgmFadeSeconds = 0.5f;

/// One presentation of an avatar: a timeline that starts her movie, waits for it, and then shows who she is.
class AvatarAppealMoviePlayer final : public Component {
public:
    // These two ids must match the cues placed in the timeline; without the first the movie never
    // starts.
    static constexpr const char* PlayMovieMessageId = "PlayMovie";
    static constexpr const char* PauseTimelineMessageId = "PauseTimeline";

    // Starts the loads and returns at once. IsReady and IsError tell when Begin may be called.
    void Setup(const HomeAvatarAppealMovieData& appeal, const SubUnitAvatarData& avatar, bool isTopRarity);
    bool IsReady() const;
    bool IsError() const { return isMovieMissing || moviePlayer->IsError(); }
    void Begin();
    /// Its close button was tapped, and the movie stopped.
    Stream<> OnClosed() const { return closed; }

    void OnWake() override;
    void OnDestroy() override { resumeTimer.DropAll(); }

private:
    void PlayMovie();
    void WaitForMovie();
    void ResumeTimeline();
    /// The timeline goes on this long after the movie starts, so that it ends as the movie does.
    double ResumeTimelineSeconds() const
    {
        // A movie of 10 seconds with a setting of 2 gives 8. The total is read from the player, so
        // this is called only once the movie is ready.
        return moviePlayer->TotalTime().TotalSeconds() - resumeTimelineFromAgoSeconds;
    }
    void OnClickClose();

    Handle<CommonPushButton> closeButton;
    Handle<MoviePlayer> moviePlayer;
    Handle<UITextureLoader> nameImage;
    Handle<UITextureLoader> avatarLargeThumbnail;
    Handle<UITextureLoader> avatarAppealThumbnail;
    Handle<RenderingUnitImage> renderingUnitImage;
    /// How long before the movie's end the timeline goes on.
    double resumeTimelineFromAgoSeconds = 0;
    Handle<TimelineDirector> playableDirector;
    FIELDS(closeButton, moviePlayer, nameImage, avatarLargeThumbnail, avatarAppealThumbnail, renderingUnitImage,
           resumeTimelineFromAgoSeconds, playableDirector)

    Lifetime resumeTimer;
    // Only chooses the sound played when the timeline goes on.
    bool isEyecatch = false;
    bool isMovieMissing = false;
    // Lets a pause cue that comes after the timer be ignored.
    bool hasResumed = false;
    Subject<> closed;
};

void AvatarAppealMoviePlayer::OnWake()
{
    closeButton->OnClickUp().Subscribe(this, [this] { OnClickClose(); });
    // Hidden until Begin, so the presentation cannot be closed while it is still loading.
    closeButton->SetActive(false);
    OnCue(playableDirector, PlayMovieMessageId).Subscribe(this, [this] { PlayMovie(); });
    OnCue(playableDirector, PauseTimelineMessageId).Subscribe(this, [this] { WaitForMovie(); });
}

void AvatarAppealMoviePlayer::Setup(const HomeAvatarAppealMovieData& appeal, const SubUnitAvatarData& avatar,
                                    bool isTopRarity)
{
    isEyecatch = isTopRarity;
    SetActive(true);
    nameImage->LoadAssetBundle(ResourcePaths::Format(PathType::CharacterName, avatar.Character()->Id));
    avatarLargeThumbnail->LoadAssetBundle(ResourcePaths::Format(PathType::AvatarLarge, appeal.AvatarId));
    avatarAppealThumbnail->LoadRawAsset(
        ResourcePaths::Format(PathType::AvatarAppealInfoImage, appeal.AppealResourceId));
    renderingUnitImage->Setup(
        New<RenderingUnitInfo>(appeal.AvatarId, avatar.DefaultCostumeId, avatar.DefaultHairId, true, "", true));

    const std::string moviePath = ResourcePaths::Format(PathType::AvatarMovieShort, appeal.AvatarId);
    // The path is empty when the file could not be had. The player is then never set up and would
    // report nothing, so the failure is kept in isMovieMissing for IsError.
    RawAsset::DownloadIfNeeded(moviePath, this, [this](const std::optional<std::string>& devicePath) {
        isMovieMissing = !devicePath;
        if (devicePath)
            moviePlayer->SetupPlayer(*devicePath, false);
    });
}

// Covers the movie and all four pictures. It may never turn true when the movie fails, so whoever
// waits must also check IsError.
bool AvatarAppealMoviePlayer::IsReady() const
{
    return moviePlayer->IsReady() && !nameImage->HasLoading() && !avatarLargeThumbnail->HasLoading() &&
           !avatarAppealThumbnail->HasLoading() && !renderingUnitImage->IsLoading();
}

void AvatarAppealMoviePlayer::Begin()
{
    closeButton->SetActive(true);
    moviePlayer->PrepareForRendering();
    playableDirector->Play();
}

// With a failed movie no timer is started; WaitForMovie then sees to it that the timeline goes on.
void AvatarAppealMoviePlayer::PlayMovie()
{
    if (IsError())
        return;
    moviePlayer->PlayImmediately();
    RunAfter(resumeTimer, ResumeTimelineSeconds(), [this] { ResumeTimeline(); });
}

// Has three outcomes. A failed movie resumes the timeline on the next frame, as no timer would.
// Otherwise the timeline pauses, unless the timer has already fired: with a movie of 3 seconds and
// a setting of 2 it fires after 1, and a pause cue at 1.5 would stop the timeline with nothing
// left to resume it.
void AvatarAppealMoviePlayer::WaitForMovie()
{
    if (IsError())
        RunNextFrame(resumeTimer, [this] { ResumeTimeline(); });
    else if (!hasResumed)
        playableDirector->Pause();
}

// Runs from the timer or, after a failure, from the next frame. The flag is set before the
// timeline plays, so that a pause cue reached from then on is ignored.
void AvatarAppealMoviePlayer::ResumeTimeline()
{
    hasResumed = true;
    PlaySe(isEyecatch ? SeType::LRAvatarAppealMovieEnd : SeType::AvatarAppealMovieEnd);
    playableDirector->Play();
    resumeTimer.DropAll();
}

void AvatarAppealMoviePlayer::OnClickClose()
{
    playableDirector->Stop();
    moviePlayer->StopMovie();
    // A timer left running would call ResumeTimeline, which would play the sound and start the
    // stopped timeline again.
    resumeTimer.DropAll();
    // Published last, when everything has stopped, because the layer answers by popping the view.
    closed.Publish();
}

/// Presents a new avatar, as a home event. The top rarity has a presentation of its own.
class TownHomeAvatarAppealMovieLayer final : public ViewLayerOf<AvatarAppealMovieProperties> {
    void InitializeOnce() override
    {
        // First lets a single close through from either player, so the view is popped only once.
        avatarAppealMoviePlayer->OnClosed()
            .Merge(eyecatchAvatarAppealMoviePlayer->OnClosed())
            .First()
            .Subscribe(this, [this] { PopView(); });
    }

    void OnLayerAppearOnce() override;
    Routine PlayWhenReady(Handle<AvatarAppealMoviePlayer> player);

    Handle<AvatarAppealMoviePlayer> avatarAppealMoviePlayer;
    Handle<AvatarAppealMoviePlayer> eyecatchAvatarAppealMoviePlayer;
    std::string bgmFileName = "BGM_9010";
    FIELDS(avatarAppealMoviePlayer, eyecatchAvatarAppealMoviePlayer, bgmFileName)
};

void TownHomeAvatarAppealMovieLayer::OnLayerAppearOnce()
{
    const int id = GetProperties()->HomeAvatarAppealMovieId();
    const auto appeal = Table<HomeAvatarAppealMovieData>().FirstOrDefaultWithErrorLog(id);
    const auto avatar = appeal ? Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(appeal->AvatarId) : nullptr;
    // Covers a missing appeal as well as a missing avatar, since the avatar is null in both cases.
    // The view leaves before anything is loaded or blocked.
    if (!avatar)
        return PopView();

    const bool isTopRarity = IsLrUnitAvatar(avatar->Rarity);
    // Only the chosen player is set up and activated here.
    const auto player = isTopRarity ? eyecatchAvatarAppealMoviePlayer : avatarAppealMoviePlayer;
    player->Setup(*appeal, *avatar, isTopRarity);
    RunRoutine(this, PlayWhenReady(player));
}

// The handle is taken by value because the routine suspends, and a reference to the caller's local
// would not last until it goes on.
Routine TownHomeAvatarAppealMovieLayer::PlayWhenReady(Handle<AvatarAppealMoviePlayer> player)
{
    const auto sound = ComponentLocator::Get<SoundManager>();
    // Touch is blocked for the whole wait and must be released on the way out, before the close
    // button is of use.
    BlockTouch();
    sound->StopBGM(SoundManager::AllChannels, BgmFadeSeconds);
    {
        // The inner block ends the loading mark as soon as the wait is over, before the
        // presentation begins.
        const BusyMark loading;
        // An error ends the wait too, even if pictures are still loading, and the timeline then
        // plays without the movie.
        co_await WaitUntil([player] { return player->IsReady() || player->IsError(); });
    }
    UnblockTouch();

    player->Begin();
    PlaySe(SeType::AvatarAppealMovieStart);
    PlayBGMFromResource(sound, bgmFileName);
}

} // namespace

REGISTER_COMPONENT(AvatarAppealMoviePlayer);
REGISTER_COMPONENT(TownHomeAvatarAppealMovieLayer);

} // namespace Orvel
