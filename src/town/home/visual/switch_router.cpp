/*
 * Shows a large avatar picture and the slideshow of effectSwitcher by turns. PlayIntroduction
 * comes in through an opening timeline, halts the avatar's timeline at its pause cue and reports
 * to its callback; ResumeAvatarLarge then starts the loop, which PlayEnter joins directly. In the
 * loop, the avatar's end cue starts the slides, and EndSwitchMessage brings the avatar back.
 * SetupModels has to run before either is played, as it sets the avatar, the character and the
 * slide list they draw on.
 */
#include "town/home/visual/switch_router.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/center_photo_utility.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "messages/badge_messages.h"
#include "messages/home_broker_messages.h"
#include "messages/timeline_messages.h"
#include "messages/town_broker.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/player_avatar_entity.h"
#include "sound/se_playback.h"
#include "sound/voice_playback.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

/// The button that leads to the visual menu.
class PhotoInfo final : public Component {
public:
    void OnWake() override
    {
        infoButton->OnClickUp().Subscribe(this, [] {
            // A second release while the menu is already coming in would push it twice.
            if (!ViewDirector::Current().IsTransitionRunning())
                ViewDirector::Current().Push(ViewNames::TownHomeVisualMenu);
        });
        if (TownBroker* broker = TownBroker::Current())
            broker->Receive<UpdatedHeadPhotoMessage>().Subscribe(this, [this] { changeIconTweener->Restart(); });
    }

    void OnEnable() override
    {
        const bool hasNews = EntityRepository::Get<ArchiveEntity>()->IsHomeBadgeOn();
        goBadge->SetActive(hasNews);
        Broker::Publish(ShowBadgeForHome{{hasNews}});
    }

private:
    Handle<CommonPushButton> infoButton;
    Handle<TweenAnimation> changeIconTweener;
    Handle<EngineObject> goBadge;
    FIELDS(infoButton, changeIconTweener, goBadge)
};

} // namespace

REGISTER_COMPONENT(PhotoInfo);
REGISTER_COMPONENT(SwitchRouter);

void SwitchRouter::OnWake()
{
    Initialize();
    OnCue(introductionDirector, startAvatarLargeId).Subscribe(this, [this] { PlayAvatarLarge(true, true); });
    // The pause belongs to the introduction alone. Once isLoopPhase is set, the avatar runs
    // through the same cue without stopping.
    OnCue(avatarLargeDirector, pauseAvatarLargeId).Subscribe(this, [this] {
        if (!isLoopPhase)
            PauseAvatarLarge();
    });
    OnCue(avatarLargeDirector, endAvatarLargeId).Subscribe(this, [this] { PlayStillSwitcher(); });
    Broker::Receive<EndSwitchMessage>().Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            PlayAvatarLarge(false, false);
    });
    buttonAvatarLarge->OnClick().Subscribe(this, [this] { tapped.Publish(); });
    effectSwitcher->OnSlideTap().Subscribe(this, [this] { tapped.Publish(); });
}

void SwitchRouter::Initialize()
{
    isLoopPhase = false;
    timeCache = 0;
    introductionDirector->SetActive(false);
    avatarLargeDirector->SetActive(false);
    effectSwitcher->SetActive(false);
}

void SwitchRouter::SetCurrentCharacterId(int characterId)
{
    currentCharacterId = characterId;
    const auto character = Table<CharacterData>().FirstOrDefault(characterId);
    isOgCharacter = character && character->OgFlag;
}

void SwitchRouter::SetupModels(PhotoGalleryOption photoGalleryOption, int characterId)
{
    if (photoGalleryOption != PhotoGalleryOption::Default) {
        // On a miss the avatar and the slide list stay as they were, because the possession check
        // comes before either is changed.
        if (!SetupGalleryModelsIfPossession(photoGalleryOption, characterId))
            Broker::Publish(NotFoundCharacterPhotoMessage{});
        return;
    }

    const auto home = EntityRepository::Get<PlayerHomePhotoEntity>();
    currentAvatarId = home->Setting()->unit_avatar_id;
    const auto avatar = home->Setting()->is_main_unit ? Row<IAvatar>(UnitAvatar::GetMainUnitAvatar(currentAvatarId))
                                                      : Row<IAvatar>(UnitAvatar::GetSubUnitavatar(currentAvatarId));
    if (avatar)
        SetCurrentCharacterId(avatar->GetWearableUnit()->GetCharacter()->Id);

    if (home->Galleries().empty())
        LogWarning("ホーム設定が存在しません。");
    else
        currentSwitchModels = ToSwitchModel(home->Galleries());
}

bool SwitchRouter::SetupGalleryModelsIfPossession(PhotoGalleryOption photoGalleryOption, int characterId)
{
    const int ownerId = photoGalleryOption == PhotoGalleryOption::Member ? characterId : 0;
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    const auto stills = archive->GetPossessionStillsAll(ownerId);
    // Eyecatch movies do not count as content: with no stills and only such movies, the result is
    // false.
    const auto movies =
        Where(archive->GetPossessionMoviesAll(ownerId, true), [](const auto& movie) { return !movie->IsEyecatch(); });
    if (stills.empty() && movies.empty())
        return false;

    currentSwitchModels = ConcatSwitchModel(stills, movies);
    currentAvatarId =
        RandomChoice(EntityRepository::Get<PlayerAvatarEntity>()->GetPreviousAvatarIdsFromHasAvatars(characterId));
    if (UnitAvatar::GetMainUnitAvatar(currentAvatarId) || UnitAvatar::GetSubUnitavatar(currentAvatarId))
        SetCurrentCharacterId(UnitAvatar::AvatarIdToCharacterId(currentAvatarId));
    return true;
}

void SwitchRouter::PlayIntroduction(std::function<void()> pausedCallback)
{
    // Puts isLoopPhase back to false, without which the avatar would run past its pause cue and
    // leave pausedCallback uncalled.
    Initialize();
    SetupModels(PhotoGalleryOption::Default, 0);
    currentPausedCallback = std::move(pausedCallback);
    introduction.Play(introductionDirector);
}

void SwitchRouter::PlayEnter(bool isPlayVoice, PhotoGalleryOption photoGalleryOption, int characterId)
{
    isLoopPhase = true;
    SetupModels(photoGalleryOption, characterId);
    PlayAvatarLarge(false, isPlayVoice);
}

// A callback still held means that the introduction has not reached its pause, so it starts over.
// Otherwise an active avatar starts again without its voice, and when it is hidden the current
// slide does.
void SwitchRouter::OnResume()
{
    // Whoever waits for the introduction would otherwise wait for ever.
    if (currentPausedCallback)
        PlayIntroduction(currentPausedCallback);
    else if (avatarLargeDirector->IsActiveSelf())
        PlayEnter(false);
    else
        effectSwitcher->OnResume();
}

void SwitchRouter::PlayAvatarLarge(bool isIntroduction, bool isPlayVoice)
{
    if (isIntroduction)
        Play(SeType::PlayerRankLimit);
    // Rewinds the slides for the next round. After EndSwitchMessage the last still may be fading;
    // Initialize leaves it visible, and the avatar comes in over it.
    effectSwitcher->Initialize();
    // Avatar id 0 skips the picture: the slides start at once, and the callback is served here,
    // since no pause cue will come.
    if (currentAvatarId == 0) {
        avatarLargeDirector->SetActive(false);
        PlayStillSwitcher();
        if (const auto paused = std::exchange(currentPausedCallback, nullptr))
            paused();
        return;
    }

    // Switched off first, so that showing it below counts as new even if it was still on from the
    // last round.
    ShowAutograph(false);
    avatarLarge.Play(avatarLargeDirector);
    for (const auto& loader : avatarLargeLoader)
        loader->LoadAssetBundle(CenterPhotoUtility::GetAvatarLargePath(currentAvatarId));
    ShowAutograph(!isOgCharacter);
    if (!isOgCharacter) {
        autograph->LoadAssetBundle(ResourcePaths::Format(PathType::CharacterAutograph, currentCharacterId));
        autographRule->LoadAssetBundle(ResourcePaths::Format(PathType::CharacterAutographRule, currentCharacterId));
    }
    if (isPlayVoice)
        PlayHome(currentAvatarId, isIntroduction);
}

void SwitchRouter::PauseAvatarLarge()
{
    avatarLargeDirector->Pause();
    timeCache = avatarLargeDirector->Time();
    // Taken out of the field before the call, so it runs once and OnResume no longer takes the
    // introduction for unfinished.
    if (const auto paused = std::exchange(currentPausedCallback, nullptr))
        paused();
}

void SwitchRouter::ResumeAvatarLarge()
{
    // Set right away, so that the pause cue is ignored should it fire again. If timeCache is 2.5,
    // the timeline goes on from 2.5 in the next frame.
    isLoopPhase = true;
    // Being shown again has the autograph written anew.
    ShowAutograph(false);
    RunNextFrame(this, [this] {
        avatarLargeDirector->SetTime(timeCache);
        avatarLargeDirector->Play();
        ShowAutograph(!isOgCharacter);
    });
}

void SwitchRouter::PlayStillSwitcher()
{
    // The avatar's timeline was moved to the front when it began, so the slides have to be moved
    // there in their turn.
    effectSwitcher->GetTransform()->SetAsLastSibling();
    effectSwitcher->PlayEffects(currentSwitchModels);
}

void SwitchRouter::ShowAutograph(bool isShown)
{
    autograph->SetActive(isShown);
    autographRule->SetActive(isShown);
}

} // namespace Orvel
