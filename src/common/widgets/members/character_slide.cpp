/*
 * Shows one member from a list at a time and wipes between them with a timeline. A turn captures
 * the screen, steps the index, refreshes the texts and starts the picture loads; a routine waits
 * for their count to reach zero, then shows the pictures and runs the timeline. The completed flag
 * is down for that whole span, and together with the download list it decides whether a swipe or
 * the timer may turn. Initialize has to come first, since it records the rest position and the
 * list of members that the later steps read.
 */
#include "common/widgets/members/character_slide.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/badges/archive_badge_manager.h"
#include "common/center_member/archive_character_model.h"
#include "common/profile/member_profile.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/download_requirements.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"
#include "messages/timeline_messages.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/units/deck_entity.h"
#include "sound/se_playback.h"
#include "stage/timeline/silhouette_track.h"
#include "ui/effects/separation_transition.h"
#include "ui/gestures/gestures.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/effects/blurred_capture.h"

namespace Orvel {
namespace {

/// The one that the player has chosen, or else her default.
Row<ArchivePhotoData> PhotoOf(int characterId)
{
    const auto archive = EntityRepository::GetOrNull<ArchiveEntity>();
    const Table<ArchivePhotoData> photos;
    // With no archive entity the lookup goes ahead with id 0. A lookup that finds nothing falls
    // through to the member's default photo.
    if (const auto chosen = photos.FirstOrDefault(archive ? archive->GetSelectPhotoId(characterId) : 0))
        return chosen;
    return photos.FirstWhere(
        [&](const ArchivePhotoData& photo) { return photo.IsDefault && photo.CharacterId == characterId; });
}

// Clips may overlap or leave gaps, so the length is the latest end and not a sum: clips ending at
// 1.5, 3 and 2 give 3. Only direct child tracks are looked at, and a group without clips gives 0.
double DurationOf(const Track& group)
{
    double longest = 0;
    for (const Ref<Track>& track : group.children) {
        for (const Ref<Clip>& clip : track->clips)
            longest = std::max(longest, clip->End());
    }
    return longest;
}

} // namespace

std::vector<int> CommonCharacterSlide::DownloadModeIds()
{
    const auto members = Table<CharacterData>().Where([](const CharacterData& member) {
        return IsBrowseForSelfPlayer(member) && member.IsOpenArchive() && !member.OgFlag;
    });
    // The later keys only break ties among members that are equal in the earlier ones.
    return Select(OrderBy(members, Descending(&CharacterData::IsJoin), &CharacterData::GraduateAtForSort,
                          &CharacterData::Generation, &CharacterData::Phonetic),
                  &CharacterData::Id);
}

void CommonCharacterSlide::OnWake()
{
    // The message reaches each slide that listens, whichever timeline sent it, so ColorSilhouette
    // sorts out its own clips.
    Broker::Receive<SilhouetteEffectPlayMessage>().Subscribe(
        this, [this](const SilhouetteEffectPlayMessage& message) { ColorSilhouette(*message.Playable); });
    // Asked anew at each swipe. One that comes during a transition or before the downloads are
    // done is dropped, not kept for later.
    const auto canTurn = [this] { return CanTurn(); };
    swipeGesture->OnSwipeLeft().Where(canTurn).Subscribe(this, [this] { OnSwipeNext(); });
    swipeGesture->OnSwipeRight().Where(canTurn).Subscribe(this, [this] { OnSwipePrevious(); });
    frontBgRawImage->SetEnabled(static_cast<bool>(frontBgRawImage->GetTexture()));
}

void CommonCharacterSlide::SizeFigureLikeEcho()
{
    // Her figure and its echo behind her show one still at two sizes: decoded once, for the larger, it serves both.
    const auto loaderOf = [this](TextureLoadType type) {
        // A picture type without an entry gives an empty handle, and then the two are not paired.
        const auto found = std::ranges::find(loaders, type, &CharacterSlideUITextureLoader::loadType);
        return found == loaders.end() ? Handle<UITextureLoader>() : found->loader;
    };
    const Handle<UITextureLoader> near = loaderOf(TextureLoadType::CharacterNear);
    const Handle<UITextureLoader> far = loaderOf(TextureLoadType::CharacterFar);
    // One loader may serve both entries, and it must not be told to follow itself.
    if (near && far && near != far) {
        const auto areaOf = [](const Handle<UITextureLoader>& loader) {
            const Handle<RectTransform> rect = loader->GetRectTransform();
            return rect ? rect->Size().x * rect->Size().y : 0;
        };
        // The smaller one follows the larger: at 400 by 600 against 500 by 800, near takes its
        // size from far. With equal areas near follows far as well.
        const bool isNearLarger = areaOf(near) > areaOf(far);
        (isNearLarger ? far : near)->SizedLike = isNearLarger ? near : far;
    }
}

void CommonCharacterSlide::Initialize(std::vector<int> ids, int startIndex, bool isDownloadMode,
                                      int selectedCharacterId)
{
    // Read on the first call only. OnAnimation moves the adjuster by the photo's offset, so
    // reading it again later would take a shifted place for the rest position.
    if (!defaultPosition)
        defaultPosition = positionAdjuster->AnchoredPosition();
    // Before the first pictures load: the owner may start them before this wakes.
    SizeFigureLikeEcho();
    characterIds = std::move(ids);
    const int selected = IndexOf(characterIds, selectedCharacterId);
    selectIndex = selected >= 0 ? selected : startIndex;
    isDownload = isDownloadMode;

    if (isDownload)
        ui->SetActive(false);
    for (const Handle<EngineObject>& object : startInactiveObjects)
        object->SetActive(false);

    downloadList = ToDownloadInfoList(Table<DlcRequiredData>().All(), DlcGroupType::CommonCharacterSlide);
    downloadCheck.Dispose();
    // The check ends itself once the list is empty. Until then CanTurn holds back both swipes and
    // automatic turns.
    downloadCheck = RunEvery(this, DownloadCheckTime, [this] {
        Indexer::UpdateDownloadInfoList(downloadList);
        if (downloadList.empty())
            downloadCheck.Dispose();
    });
}

int CommonCharacterSlide::SelectCharacterId() const
{
    return At(characterIds, selectIndex);
}

void CommonCharacterSlide::UpdateUI()
{
    const auto character = Table<CharacterData>().FirstOrDefaultWithErrorLog(SelectCharacterId());
    characterNameText->SetText(character->Name);
    // Download mode always takes the first branch, so the archive and deck entities are not
    // touched there. Outside it, an open profile is refreshed in place of the archive texts.
    if (isDownload || profileInformation->IsActiveSelf())
        profileInformation->Setup(*character);
    else
        UpdateArchiveUI(character->Id);
}

void CommonCharacterSlide::UpdateArchiveUI(int characterId)
{
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    // A member whose archive is still closed has no rank record: she shows as not joined, at the first rank.
    const auto rank = archive->GetCharacterRank(characterId);
    const int64_t battlePoint = rank ? rank->current_character_total_battle_point : 0;
    totalBattlePointText->SetLocalizationKey(ArchivePower::KeyOf(characterId, battlePoint, totalBattlePointFormatKey,
                                                                 centerBattlePointFormatKey, notJoinedKey));
    // Zero power, with or without a rank record, gets a text without a number filled in.
    if (battlePoint != 0)
        totalBattlePointText->Format(battlePoint);

    SetTitle(ArchiveRankTitle::Of(rank ? rank->character_rank_id : 0));
    starLevelText->Set(rank ? rank->total_star_level : 0);
    albumBadge->SetActive(ComponentLocator::Get<ArchiveBadgeManager>()->IsCharacterContentCountBadge(characterId));
    rankUpBadge->SetActive(rank && rank->IsRankUp());
    centerIconObject->SetActive(EntityRepository::Get<DeckEntity>()->CenterCharacterId() == characterId);

    const ArchiveCount counts[] = {archive->GetMovieCount(false, characterId),
                                   archive->GetVoiceCount(false, characterId),
                                   archive->GetStillCount(false, characterId)};
    // Movies, voices and stills are added into one pair: 3 of 4, 10 of 12 and 5 of 8 show as 18 of
    // 24.
    albumCountText->Format(Sum(counts, &ArchiveCount::Owned), Sum(counts, &ArchiveCount::Total));
}

void CommonCharacterSlide::SetTitle(std::string value)
{
    title = std::move(value);
    titleMainText->SetText(ArchiveRankTitle::Letters(title));
    titleOptionText->SetText(ArchiveRankTitle::Digits(title));
}

void CommonCharacterSlide::Move(int step, TransitionType type)
{
    // Has to come before UpdateUI, so that the picture still shows the member being left.
    OnScreenShot();
    // Adding the count keeps a step back from going negative: with 5 members, index 0 and step -1
    // give 4, and index 4 with step 1 gives 0. The list must not be empty, as its count is the
    // divisor.
    selectIndex = (selectIndex + step + Count(characterIds)) % Count(characterIds);
    UpdateUI();
    OnAnimation(type, false);
    if (onSelectionChanged)
        onSelectionChanged(SelectCharacterId());
    PlaySe(SeType::CharacterSlide);
}

void CommonCharacterSlide::OnAnimation(TransitionType type, bool skip)
{
    // Ends the previous routine and its loads first, so that a late callback of theirs cannot
    // lower the new count.
    transition.DropAll();
    // Chosen before the loads start, because PathOf takes the photo's number from it.
    selectArchivePhoto = PhotoOf(SelectCharacterId());
    isCompleted = false;
    isSkip = skip;
    // Offsets are added to the rest position, not to the current one, so they do not pile up from
    // turn to turn: a rest of (0, -20) and an offset of (30, 10) give (30, -10).
    positionAdjuster->SetAnchoredPosition(*defaultPosition +
                                          Vector2(selectArchivePhoto->OffsetX, selectArchivePhoto->OffsetY));

    // Set in full before the first load, so that a callback that comes early cannot bring it to
    // zero while other loads have yet to start.
    pendingLoads = Count(loaders);
    for (const auto& [picture, loader] : loaders) {
        // The callback counts down whatever its argument says. It also hides its picture, so that
        // all of them appear together once the last has arrived.
        loader->LoadAssetBundle(PathOf(picture, type), false, true, transition, [this, loader](bool) {
            loader->SetActive(false);
            --pendingLoads;
        });
    }
    RunRoutine(transition, Transition(type, UnmuteGroups(type)));
}

double CommonCharacterSlide::UnmuteGroups(TransitionType type)
{
    playableDirector->Stop();
    // The mute flags stay on the asset from the transition before, so all groups are muted before
    // the wanted ones are opened.
    const auto groups = Where(playableDirector->Asset()->rootTracks, &Track::IsGroup);
    for (const Ref<Track>& group : groups)
        group->muted = true;

    double longest = 0;
    for (const TransitionParameter& parameter : trackParameters) {
        if (parameter.transitionType != type)
            continue;
        if (const Ref<Track> group = FindEquals(groups, &Track::name, parameter.trackName)) {
            group->muted = false;
            // Several groups may play for one type, and the longest sets the duration: 1.2 and 2
            // seconds give 2. A name that is not found is logged and adds nothing; if none is
            // found, the answer is 0 and the routine does not wait.
            longest = std::max(longest, DurationOf(*group));
        } else {
            LogError("{} : no such GroupTrack", parameter.trackName);
        }
    }
    return longest;
}

int CommonCharacterSlide::RuleOf(TransitionType type) const
{
    switch (type) {
    case TransitionType::First: return firstRuleResourceId;
    case TransitionType::Left: return leftRuleResourceId;
    case TransitionType::Right: return rightRuleResourceId;
    }
    LogError("{0} : no such transition type", ToInt(type));
    return 0;
}

std::string CommonCharacterSlide::PathOf(TextureLoadType picture, TransitionType type) const
{
    const auto ofPhoto = [this](PathType path) {
        return ResourcePaths::Format(path, SelectCharacterId(), selectArchivePhoto->Number);
    };
    switch (picture) {
    case TextureLoadType::BG1: return ofPhoto(PathType::CharacterArchiveBG1);
    case TextureLoadType::BG2: return ofPhoto(PathType::CharacterArchiveBG2);
    case TextureLoadType::BG3: return ofPhoto(PathType::CharacterArchiveBG3);
    // The mask depends on the direction of the turn and not on the member.
    case TextureLoadType::Rule: return ResourcePaths::Format(PathType::ArchiveRule, RuleOf(type));
    // Near and far both end up here with the same path, which is what lets one decoded still serve
    // the two.
    default: return ofPhoto(PathType::CharacterArchive);
    }
}

Routine CommonCharacterSlide::Transition(TransitionType type, double duration)
{
    co_await WaitUntil([this] { return pendingLoads == 0; });
    for (const CharacterSlideUITextureLoader& picture : loaders)
        picture.loader->SetActive(true);
    // Turns to the left and right leave these objects as they are. In download mode the archive's
    // panel is the one that stays hidden.
    if (type == TransitionType::First) {
        for (const Handle<EngineObject>& object : startInactiveObjects)
            object->SetActive(!isDownload || object != ui);
    }

    separationTransition->Play(isSkip);
    // A skip sets the time to the end, and the single Evaluate applies that state without playing.
    // Otherwise the frame at 0 is applied before play begins.
    playableDirector->SetTime(isSkip ? duration : 0);
    playableDirector->Evaluate();
    if (!isSkip) {
        playableDirector->Play();
        // Hiding the slide stops its timeline.
        co_await WaitWhile(
            [this, duration] { return playableDirector->IsPlaying() && playableDirector->Time() < duration; });
    }
    playableDirector->Stop();
    // Starts the interval afresh from the end of the transition, so time spent loading or wiping
    // does not shorten a member's stay.
    PlayAutoMove();
    isCompleted = true;
}

void CommonCharacterSlide::ColorSilhouette(const SilhouetteEffectMixerBehaviour& track)
{
    track.ForEachInput([this](SilhouetteEffectBehaviour& clip) {
        // Clips of another slide's timeline are left alone.
        if (&clip.Director() != playableDirector.Get())
            return;
        SilhouetteEffectMaterialPropertyInfo& settings = clip.settings;
        if (isSkip) {
            // Keeps the cutoff and resets the other settings to their defaults, with the
            // silhouette off. A skip is tested first, so clip names play no part in it.
            settings = {.Cutoff = settings.Cutoff, .SilhouetteState = SilhouetteState::Disable};
            silhouetteEffect->UpdateMaterialProperty(settings);
        } else if (clip.GetClip().displayName == silhouetteFirstClipName) {
            // From and to are both the photo's colour, so the first clip holds one colour
            // throughout.
            settings.FromColor = settings.ToColor = selectArchivePhoto->EffectColor();
            silhouetteEffect->UpdateMaterialProperty(settings);
        } else if (clip.GetClip().displayName == silhouetteSecondClipName) {
            // The second clip starts from the colour that the first one held and keeps its own
            // target.
            settings.FromColor = selectArchivePhoto->EffectColor();
        }
    });
}

void CommonCharacterSlide::OnScreenShot()
{
    backgroundRawImage->Capture();
    backgroundRawImage->SetAlpha(1);
    // The front layer shares the capture's texture, which is why ReleaseRenderTexture clears both
    // images.
    frontBgRawImage->SetTexture(backgroundRawImage->GetTexture());
    frontBgRawImage->SetAlpha(1);
    frontBgRawImage->SetEnabled(true);
}

void CommonCharacterSlide::ReleaseRenderTexture()
{
    for (RawImage* image : {frontBgRawImage.Get(), static_cast<RawImage*>(backgroundRawImage.Get())}) {
        image->SetTexture(nullptr);
        image->SetEnabled(false);
    }
}

void CommonCharacterSlide::SetVisible(bool isVisible)
{
    // The alpha is set before PlayAutoMove, which starts nothing while it is 0.
    canvasGroup->SetAlpha(isVisible ? 1 : 0);
    canvasGroup->SetBlocksRaycasts(isVisible);
    if (isVisible)
        PlayAutoMove();
    else
        StopAutoMove();
}

void CommonCharacterSlide::PlayAutoMove()
{
    // A transition that ends while the slide is hidden starts no timer; SetVisible does so when
    // the slide is shown again.
    if (autoMoveDuration <= 0 || canvasGroup->Alpha() == 0)
        return;
    // It repeats, so that a turn that came while pictures were still downloading is not the last.
    StopAutoMove();
    autoMove = RunEvery(this, autoMoveDuration, [this] {
        if (CanTurn())
            OnSwipeNext();
    });
}

REGISTER_COMPONENT(CommonCharacterSlide);

} // namespace Orvel
