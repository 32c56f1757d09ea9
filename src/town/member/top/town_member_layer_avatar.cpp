/*
 * Shows the selected member as a photo, a 3D model or a movie and switches between them.
 * UpdateUnitImage is the way in: SetCostume loads the 3D model and starts the voice, then
 * SetAvatar chooses the view mode and brings it on screen. ShowViewMode prepares the content,
 * ChangeViewModeTweener fades between the 2D and 3D groups according to `isAvatar3D`, and
 * UpdateViewModeChangeButtonText sets the label and saves the mode. The order matters, since each
 * step reads fields that an earlier one has set.
 */
#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/files/raw_asset.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/table.h"
#include "masterdata/units/character.h"
#include "masterdata/units/voice.h"
#include "network/entities/player/archive_voices.h"
#include "network/entities/player/player_standing.h"
#include "network/models/deck/deck.h"
#include "sound/voice_playback.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "stage/movie/movie_player_base.h"
#include "town/member/top/member_top_background.h"
#include "town/member/top/town_member_layer.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

namespace {

// Scans the character table until a row has both this id and the flag. An id that is not in the
// table gives false.
bool IsOgCharacter(int characterId)
{
    return Any(Table<CharacterData>(), [&](const CharacterData& row) { return row.Id == characterId && row.OgFlag; });
}

} // namespace

std::string TownMemberLayer::KeyAvatarId() const
{
    return std::to_string(avatarId);
}

void TownMemberLayer::InitializeOnceForAvatar()
{
    avatarChangeButton->OnClickUp().Subscribe(this, [this] { OnClickViewMode(); });
    avatar3DButton->OnClickUp().Subscribe(this, [this] { OnClickRenderingUnit(); });
    // Keeps the model's state when the object is disabled, so that hiding the layer does not cost
    // a new setup.
    avatar3DImage->KeepStateOnDisable = true;
    if (avatar3DBackground)
        avatar3DBackground->IsResumeReloadEnable = false;
    // Scaling multiplies the player's current size, so it belongs in this one-time setup and not
    // in the appear step.
    UpdateMovieScale();
    avatarIdViewModePairs = CenterPhotoUtility::LoadAvatarIdViewModePairsPreferences();
}

// Fits the movie to the layer's height and scales the width by the same factor, which keeps the
// proportions. A 1080 x 1920 player in a layer 2400 high gets the factor 1.25 and becomes 1350 x
// 2400. A player without height is left alone, as the division would have no meaning.
void TownMemberLayer::UpdateMovieScale()
{
    const auto player = avatarMoviePlayer->GetRectTransform();
    const float movieHeight = player->Size().y;
    if (movieHeight <= 0)
        return;
    const float factor = GetRectTransform()->Size().y / movieHeight;
    player->SetSize(player->Size() * factor);
}

// Passes the current 3D flag back in, so an unchanged member passes the early returns of
// SetCostume and SetAvatar: no reload, no second greeting and no reset of the view mode.
void TownMemberLayer::OnLayerAppearForAvatar()
{
    if (model)
        UpdateUnitImage(model->PlayerUnit(), isAvatar3D, model->IsMainUnit());
}

void TownMemberLayer::UpdateUnitImage(const Ref<IPlayerUnit>& unit, bool shownAs3D, bool isMain)
{
    if (!unit)
        return;
    // SetCostume must come before SetAvatar, because it detects a new member by the old
    // `avatarId`. If avatar 12 gives way to avatar 15 with equal costume and hair ids, the reverse
    // order would find 15 already stored and could leave the model of 12 in place.
    SetCostume(unit, shownAs3D);
    const auto character = unit->Character();
    // The rarity is read from `model`, not from `unit`, so `model` must be set and belong to the
    // same member.
    SetAvatar(character->avatar_id, model->TeamUnit()->Rarity(), false, character->character_id, isMain);
}

void TownMemberLayer::SetCostume(const Ref<IPlayerUnit>& unit, bool shownAs3D)
{
    if (!unit)
        return;
    const auto character = unit->Character();
    // With all four values unchanged, the model on screen is already right, and the voice is not
    // started again either.
    if (avatarId == character->avatar_id && currentCostumeId == unit->CostumeId() &&
        currentHairId == character->hair_id && shownAs3D == isAvatar3D)
        return;
    currentCostumeId = unit->CostumeId();
    currentHairId = character->hair_id;
    const auto wearer = unit->Avatar() ? unit->Avatar()->GetWearableUnit() : nullptr;
    const auto row = wearer ? wearer->GetCharacter() : nullptr;
    // Lip sync is turned off only when the worn unit has a character row and IsOgValid accepts it.
    // Without an avatar, a wearable unit or a row, it stays on.
    const bool canLipSync = !row || !IsOgValid(*row);
    avatar3DImage->Setup(
        New<RenderingUnitInfo>(character->avatar_id, currentCostumeId, currentHairId, false, "", canLipSync),
        [this] { OnRenderingUnitLoadComplete(); });
    // Stops the routine of the previous selection first. Otherwise two quick selections would
    // leave two routines waiting for the load, and both would speak.
    currentVoiceTask.Stop();
    currentVoiceTask = CoroutineRunner::Run(PlayVoice(character->character_id));
}

Routine TownMemberLayer::PlayVoice(int characterId)
{
    StopVoice(-1, 0);
    // The voice waits for the model, since the lip-sync message sent below needs a loaded face to
    // move. The channel ties that motion to the voice just started.
    co_await WaitWhile([this] { return avatar3DImage->IsLoading(); });
    // The qualifier is needed: inside the class, plain `PlayVoice` names this coroutine and not
    // the free function.
    const int channel = Orvel::PlayVoice(VoicePlayType::MemberTopSelectMember, characterId);
    Broker::Publish(PlayLipsyncMotionMessage{channel});
}

void TownMemberLayer::OnRenderingUnitLoadComplete()
{
    // Looks at the flag when loading ends, not when it began, so a member switched to photo in the
    // meantime is not framed for 3D. SetAvatar may have asked for the shot while the model was
    // still loading, so it is asked for again here.
    if (isAvatar3D)
        avatar3DImage->ShowBustupShot();
}

void TownMemberLayer::SetAvatar(int shownAvatarId, AvatarRarity rarity, bool, int characterId, bool isMain)
{
    if (shownAvatarId == avatarId)
        return;
    avatarId = shownAvatarId;
    isMainUnit = isMain;
    // Cleared first because ShowViewMode sets it only for Avatar3D. Without this, a photo or movie
    // would inherit true from the previous member.
    isAvatar3D = false;
    background->Setup(avatarId);
    isAllowedToMovieMode = MemberTop::IsAllowedToMovieMode(
        rarity, isMainUnit, CenterPhotoUtility::IsSetCenterPhoto(characterId), IsOgCharacter(characterId));
    // Needs `avatarId` and `isAllowedToMovieMode` to be those of the new member, so both are set
    // above.
    currentViewMode =
        MemberTop::InitialViewMode(MemberTop::StoredViewMode(avatarIdViewModePairs, avatarId), isAllowedToMovieMode);
    ShowViewMode();
    ChangeViewModeTweener();
    UpdateViewModeChangeButtonText();
}

void TownMemberLayer::ShowViewMode()
{
    switch (currentViewMode) {
    case ViewMode::AvatarMovie: PlayAvatarMovie(); break;
    case ViewMode::Avatar3D:
        // The photo is loaded under the 3D picture as well, so it is ready when the mode changes
        // back and the 3D group fades out.
        Photo2D();
        isAvatar3D = true;
        break;
    default: Photo2D(); break;
    }
}

bool TownMemberLayer::IsAvatarBusy() const
{
    return avatar3DImage->IsLoading() || avatar2dCanvasTweener.IsPlaying() || avatar3dCanvasTweener.IsPlaying();
}

void TownMemberLayer::OnClickViewMode()
{
    // Taps are dropped while the model loads or a fade runs, so that modes cannot overlap.
    if (IsAvatarBusy())
        return;
    const ViewMode next = MemberTop::NextViewMode(currentViewMode, isAllowedToMovieMode);
    // Stores the new mode and returns the old one in a single step. KeyAvatarId and the label then
    // already work with the new mode.
    const ViewMode previous = std::exchange(currentViewMode, next);
    if (previous == ViewMode::AvatarMovie) {
        // The 3D picture is already hidden, so there is nothing to fade.
        Photo2D();
        UpdateViewModeChangeButtonText();
        return;
    }
    if (next == ViewMode::AvatarMovie)
        PlayAvatarMovie();
    else if (next == ViewMode::Photo2D)
        Photo2D();
    // Flipping is right only if each step that gets here enters or leaves 3D: Photo2D to Avatar3D
    // gives true, Avatar3D to Photo2D or AvatarMovie gives false. Keep this in mind when changing
    // the order in MemberTop::NextViewMode.
    isAvatar3D = !isAvatar3D;
    UpdateViewModeChangeButtonText();
    ChangeViewModeTweener();
}

void TownMemberLayer::Photo2D()
{
    avatarMoviePlayer->SetActive(false);
    avatar2DCanvasGroup->SetActive(true);
    avatar2DBackground->IsResumeReloadEnable = false;
    // KeepPortraits reads ahead under the same GetAvatarLargePath result. If the two paths
    // differed, the picture kept in the pool would not be found here.
    avatar2DBackground->LoadAssetBundle(CenterPhotoUtility::GetAvatarLargePath(avatarId, isMainUnit), false, true);
}

void TownMemberLayer::PlayAvatarMovie()
{
    avatarMoviePlayer->SetActive(true);
    avatar2DCanvasGroup->SetActive(false);
    RawAsset::DownloadIfNeeded(CenterPhotoUtility::GetMoviePath(avatarId, isMainUnit), this,
                               [this](const std::optional<std::string>& devicePath) {
                                   // The download can end after the player is gone or without a
                                   // file, so both are checked before the player is touched.
                                   if (!devicePath || !avatarMoviePlayer)
                                       return;
                                   avatarMoviePlayer->SetupPlayer(*devicePath, true);
                                   avatarMoviePlayer->Play();
                               });
}

void TownMemberLayer::ChangeViewModeTweener()
{
    const float duration = viewMode3DParameter.Duration();
    avatar2dCanvasTweener = Tweens::Fade(this, avatar2DCanvasGroup, isAvatar3D ? 0.0f : 1.0f, duration);
    avatar2dCanvasTweener.OnComplete([this] { avatar2dCanvasTweener = {}; });
    avatar3dCanvasTweener = Tweens::Fade(this, avatar3DCanvasGroup, isAvatar3D ? 1.0f : 0.0f, duration);
    avatar3dCanvasTweener.OnComplete([this] { avatar3dCanvasTweener = {}; });
    if (isAvatar3D)
        ShowBustupShot();
    else
        HideBustupShot();
}

void TownMemberLayer::ShowBustupShot()
{
    const float duration = viewMode3DParameter.Duration();
    Tweens::AnchoredMove(this, avatar3DImage->GetRectTransform(), viewMode3DParameter.UnitImageToPosition(), duration);
    Tweens::Scale(this, avatar3DImage->GetTransform(), viewMode3DParameter.UnitImageToScale(), duration);
    Tweens::AnchoredMove(this, avatar3DButton->GetRectTransform(), viewMode3DParameter.UnitImageButtonToPosition(),
                         duration);
    avatar3DImage->ShowBustupShot();
}

void TownMemberLayer::HideBustupShot()
{
    const float duration = viewMode3DParameter.Duration();
    Tweens::AnchoredMove(this, avatar3DImage->GetRectTransform(), viewMode3DParameter.UnitImageFromPosition(),
                         duration);
    Tweens::Scale(this, avatar3DImage->GetTransform(), viewMode3DParameter.UnitImageFromScale(), duration);
    Tweens::AnchoredMove(this, avatar3DButton->GetRectTransform(), viewMode3DParameter.UnitImageButtonFromPosition(),
                         duration);
    avatar3DImage->HideBustupShot();
}

void TownMemberLayer::UpdateViewModeChangeButtonText()
{
    switch (MemberTop::LabelOf(currentViewMode, isAllowedToMovieMode)) {
    case MemberTop::ViewModeLabel::Photo:
        viewModeChangeButtonText->SetLocalizationKey(viewModePhotoLocalizationKey);
        break;
    case MemberTop::ViewModeLabel::Movie:
        viewModeChangeButtonText->SetLocalizationKey(viewModeMovieLocalizationKey);
        break;
    case MemberTop::ViewModeLabel::ThreeD:
        viewModeChangeButtonText->SetLocalizationKey(viewMode3DLocalizationKey);
        break;
    }
    // Runs for SetAvatar too, not just for taps, so the mode a member opens with is also stored.
    // For avatar 1203 the entry has the key "1203".
    avatarIdViewModePairs[KeyAvatarId()] = ToInt(currentViewMode);
    SavePreferences();
}

void TownMemberLayer::SavePreferences()
{
    CenterPhotoUtility::SaveAvatarIdViewModePairsPreferences(avatarIdViewModePairs);
}

void TownMemberLayer::OnClickRenderingUnit()
{
    // Cuts off the line still being spoken, so that repeated taps restart the voice instead of
    // stacking it.
    avatar3DImage->StopVoice();
    avatar3DImage->PlayVoice(GetAvatarVoiceFileName(avatarId),
                             GetTapAvatarVoiceCueName(avatarId, VoicePlayType::MemberTopAvatarTap));
}

} // namespace Orvel
