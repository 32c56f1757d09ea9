/*
 * Draws avatar and character thumbnails, from a bare picture up to a named list cell, and passes
 * taps on them upwards. Most Setup overloads of AvatarThumbnailCell narrow down to one that fills
 * in picture, rarity, team, position and tint. AvatarThumbnail first chooses between its two
 * loaders and then loads through the chosen one, so that order must be kept. A tap leaves the cell
 * as a pair of ids, and AvatarThumbnailName reports it to its list only when it is not nested in
 * another cell.
 */
#include "common/thumbnails/avatar_thumbnails.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/center_photo_utility.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "common/thumbnails/marks.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/graphic.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "network/apis/units/deck_elements.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

namespace {

// Logs a missing model and lets the caller return early, so the cell keeps what it showed.
bool IsGiven(const Row<IAvatarThumbnailCell>& model)
{
    if (!model)
        LogError("A null model is not allowed");
    return model != nullptr;
}

} // namespace

void AvatarThumbnail::Setup(int avatarId, UnitType unitType, bool isFragment, bool isResumeReload, bool isFadeAnimation,
                            std::string_view overrideRawAssetsPath, bool isCenter)
{
    // This has to come first: it picks the loader that LoadThumbnail uses, and it hides the type
    // icon that is shown again below.
    SetActiveObject(isFragment);
    if (LoadThumbnail(avatarId, isResumeReload, isFadeAnimation, overrideRawAssetsPath, isCenter))
        SetupFragmentFrameIfNeeded(avatarId, isFragment);
    typeIcon->SetActive(true);
    typeIcon->Setup(unitType);
}

void AvatarThumbnail::Setup(int avatarId, AvatarRarity avatarRarity, bool isResumeReload,
                            std::string_view overrideRawAssetsPath, bool isCenter)
{
    SetActiveObject(false);
    LoadThumbnail(avatarId, isResumeReload, true, overrideRawAssetsPath, isCenter);
    rarityIcon->Setup(avatarRarity);
}

void AvatarThumbnail::Setup(const IAvatarThumbnail& model, bool isFragment, bool isResumeReload, bool isCenter)
{
    Setup(model.GetAvatarId(), model.GetUnitType(), isFragment, isResumeReload, true, {}, isCenter);
}

void AvatarThumbnail::SetupDefaultCenter()
{
    SetActiveObject(false);
    // SetActiveObject has just switched this loader on and the default icon off, so both are
    // reversed after it.
    thumbnail->SetActive(false);
    defaultCenterIcon->SetActive(true);
}

void AvatarThumbnail::PrepareThumbnail(int avatarId, bool isCenter, Owner owner, std::function<void(Ref<Texture>)> keep)
{
    // The path is built as in LoadThumbnail, so a later Setup with the same id and `isCenter` asks
    // for the same asset. The plain loader is used whichever one is current.
    thumbnail->PrepareAssetBundle(CenterPhotoUtility::GetAvatarThumbnailPath(avatarId, isCenter), owner,
                                  std::move(keep));
}

void AvatarThumbnail::SetActiveObject(bool isFragment)
{
    useUITextureLoader = isFragment ? fragmentThumbnail : thumbnail;
    // SetupDefaultCenter switches the plain loader off, so a reused thumbnail has to switch it on
    // again.
    useUITextureLoader->SetActive(true);
    mask->SetActive(!isFragment);
    frame->SetActive(!isFragment);
    fragmentMask->SetActive(isFragment);
    fragmentFrame->SetActive(isFragment);
    typeIcon->SetActive(false);
    rarityIcon->SetActive(false);
    defaultCenterIcon->SetActive(false);
}

bool AvatarThumbnail::LoadThumbnail(int avatarId, bool isResumeReload, bool isFadeAnimation,
                                    std::string_view overrideRawAssetsPath, bool isCenter)
{
    const bool isOverride = !overrideRawAssetsPath.empty();
    const std::string path = isOverride ? std::string(overrideRawAssetsPath)
                                        : CenterPhotoUtility::GetAvatarThumbnailPath(avatarId, isCenter);
    // Each loader has its own current path, so the right one must have been chosen by now. An
    // unchanged path skips the load even if the reload or fade flags differ.
    if (path == useUITextureLoader->CurrentCallPath())
        return false;

    if (isOverride)
        useUITextureLoader->LoadRawAsset(path, isResumeReload, isFadeAnimation);
    else
        useUITextureLoader->LoadAssetBundle(path, isResumeReload, isFadeAnimation);
    return true;
}

void AvatarThumbnail::SetupFragmentFrameIfNeeded(int avatarId, bool isFragment)
{
    // The frame goes with the picture: a picture that stays keeps the frame it has.
    if (isFragment)
        fragmentFrame->Setup(avatarId);
}

void AvatarThumbnailCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { OnClickUp(); });
}

void AvatarThumbnailCell::OnClickUp()
{
    // The flag is what stops the tap here; SetInteractable sets it together with the tint.
    if (isClickable)
        tapped.Publish(tapIds);
}

void AvatarThumbnailCell::Setup(const IAvatarThumbnailBonus& model, bool isCenter)
{
    Setup(model.Avatar(), model.IsInteractable(), model.DeckUnit(), model.IsBonus(), isCenter);
}

void AvatarThumbnailCell::Setup(const Row<IAvatarThumbnailCell>& model, bool isInteractable,
                                const Ref<IDeckUnit>& deckUnit, bool isBonus, bool isCenter)
{
    // A cell without a deck unit counts as waiting, which hides its order mark.
    if (deckUnit)
        Setup(model, isInteractable, deckUnit->TeamType(), deckUnit->TeamPosition(), isBonus, isCenter);
    else
        Setup(model, isInteractable, TeamType::Waiting, 0, isBonus, isCenter);
}

void AvatarThumbnailCell::Setup(const Row<IAvatarThumbnailCell>& model, bool isInteractable, TeamType teamType,
                                int position, bool isBonus, bool isCenter)
{
    // The check is needed here as well as in the next overload, because the model's id and type
    // are read to make the call.
    if (IsGiven(model))
        Setup(model, model->GetUnitId(), model->GetUnitType(), isInteractable, teamType, position, isBonus, isCenter);
}

void AvatarThumbnailCell::Setup(const Row<IAvatarThumbnailCell>& model, int unitId, UnitType unitType,
                                bool isInteractable, TeamType teamType, int position, bool isBonus, bool isCenter)
{
    if (!IsGiven(model))
        return;

    // A tap reports the unit id that was passed in, which may differ from the one the model gives.
    tapIds = {unitId, model->GetAvatarId()};
    bonusObject->SetActive(isBonus);
    SetAvatar(model->GetAvatarId(), unitType, isCenter);
    SetRarity(model->GetRarity());
    SetTeamType(teamType);
    SetPosition(teamType, position);
    SetInteractable(isInteractable);
}

void AvatarThumbnailCell::Setup(const SubUnitAvatarData& avatar, bool isInteractable)
{
    SetAvatar(avatar.Id, avatar.GetUnitType(), false);
    SetRarity(avatar.RaritySetting()->Rarity);
    SetTeamType(TeamType::Waiting);
    SetPosition(TeamType::Waiting, 0);
    SetInteractable(isInteractable);
}

void AvatarThumbnailCell::SetupBattleAvatar(const IBattleUnitAvatar& avatar, int position)
{
    SetAvatar(avatar.GetAvatarId(), avatar.GetUnitType(), false);
    SetRarity(avatar.GetRarity());
    // Battle avatars are shown as supporters whatever their place, so `position` counts from 0 and
    // the first is shown as 1.
    SetTeamType(TeamType::Support);
    SetPosition(TeamType::Support, position);
    SetInteractable(true);
}

void AvatarThumbnailCell::SetupDefaultCenter()
{
    avatarThumbnail->SetupDefaultCenter();
    HideDeckInformation();
}

void AvatarThumbnailCell::SetupDefaultSubUnit(const SubUnitAvatarData& avatar)
{
    SetAvatar(avatar.Id, avatar.GetUnitType(), false);
    HideDeckInformation();
}

// Leaves just the picture, at full colour and open to taps. The setters for rarity and position
// show their objects again, and so a cell can go back to a full display.
void AvatarThumbnailCell::HideDeckInformation()
{
    joinObject->SetActive(false);
    rarityBase->SetActive(false);
    bonusObject->SetActive(false);
    SetInteractable(true);
}

void AvatarThumbnailCell::SetAvatar(int avatarId, UnitType unitType, bool isCenter)
{
    avatarThumbnail->Setup(avatarId, unitType, false, true, true, {}, isCenter);
}

void AvatarThumbnailCell::SetRarity(AvatarRarity rarity)
{
    // HideDeckInformation may have hidden this on an earlier use of the cell.
    rarityBase->SetActive(true);
    rarityBase->Setup(rarity);
}

void AvatarThumbnailCell::SetTeamType(TeamType teamType)
{
    // For a waiting member both icons are off.
    frontIcon->SetActive(teamType == TeamType::Front);
    supportIcon->SetActive(teamType == TeamType::Support);
    // A team type without an entry leaves the image's colour as it was. The colour is set through
    // `colorAmount`, which also tints the cell in SetInteractable.
    if (const auto parameter =
            TryFirst(teamTypeParameters, [&](const TeamTypeParameter& entry) { return entry.teamType == teamType; }))
        colorAmount->SetGraphicDefaultColor(joinImage, parameter->orderColor);
}

void AvatarThumbnailCell::SetPosition(TeamType teamType, int position)
{
    // The number is written even for a waiting member whose mark is hidden. Position 2 reads 3 for
    // a supporter and 2 for a member in front.
    joinObject->SetActive(teamType != TeamType::Waiting);
    // Those who support are counted from 0, and those in front from 1.
    orderText->Set(teamType == TeamType::Support ? position + 1 : position);
}

void AvatarThumbnailCell::SetInteractable(bool value)
{
    isClickable = value;
    if (value)
        colorAmount->SetAmount(1);
    else
        colorAmount->SetAmount();
}

void AvatarThumbnailName::OnWake()
{
    // Only as a list's own cell: inside another one, that cell speaks for the tap with its own index.
    cell->OnTapped().Subscribe(this, [this](const AvatarThumbnailTap&) {
        // The search starts at the parent so that this object is left out of it. It runs at each
        // tap and so goes by where the cell is at that moment. With no parent at all, the tap is
        // reported.
        const Handle<Transform> parent = GetTransform()->Parent();
        if (!parent || !parent->GetComponentInParent<InfiniteGridCell>())
            ReportTap();
    });
}

Stream<AvatarThumbnailTap> AvatarThumbnailName::OnTapped() const
{
    return cell->OnTapped();
}

void AvatarThumbnailName::Setup(const IAvatarThumbnailBonus& model)
{
    cell->Setup(model);
    // Without an avatar the inner cell logs an error and changes nothing, and the label keeps its
    // text too. ShortName leaves out the title that GetName would put in front.
    if (const auto avatar = model.Avatar())
        labelText->Set(avatar->ShortName());
}

void AvatarThumbnailName::Setup(const Row<IAvatarThumbnailCell>& model, bool isInteractable)
{
    // The avatar id is read below before the inner cell can make its own check.
    if (!IsGiven(model))
        return;
    // Passing no deck unit and no bonus gives a plain cell without order mark or bonus mark.
    cell->Setup(model, isInteractable, nullptr, false, CenterPhotoUtility::IsCenterAvatar(model->GetAvatarId()));
    labelText->Set(model->GetName());
}

void AvatarThumbnailName::SetupBattleAvatar(const IBattleUnitAvatar& avatar, int number)
{
    // `number` counts from 0, as the inner cell adds 1 for display.
    cell->SetupBattleAvatar(avatar, number);
    labelText->Set(avatar.GetName());
}

void CharacterThumbnailCell::OnWake()
{
    thumbnail->Button()->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void CharacterThumbnail::Setup(int characterId, std::string_view name, bool isSelected, ThumbnailType type)
{
    // The entry already selected does not take presses.
    button->SetInteractable(!isSelected);
    // The entries for all and for none have no picture, and for them `characterId` and `name` are
    // ignored.
    thumbnail->SetActive(type == ThumbnailType::Character);

    switch (type) {
    case ThumbnailType::All: nameText->Set(LocalizationText::Get("CommonMemberSelectDialogLayer-AllMember")); break;
    case ThumbnailType::None: nameText->Set(LocalizationText::Get("CommonMemberSelectDialogLayer-None")); break;
    case ThumbnailType::Character:
        LoadIfChanged(thumbnail, ResourcePaths::Format(PathType::CharacterThumbnail, characterId));
        nameText->Set(name);
        break;
    }
}

REGISTER_COMPONENT(AvatarThumbnail);
REGISTER_COMPONENT(AvatarThumbnailCell);
REGISTER_COMPONENT(AvatarThumbnailName);
REGISTER_COMPONENT(CharacterThumbnail);
REGISTER_COMPONENT(CharacterThumbnailCell);

} // namespace Orvel
