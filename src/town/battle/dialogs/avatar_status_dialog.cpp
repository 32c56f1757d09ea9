/*
 * Fills the status dialog of one unit and keeps it current while it is open. The dialog passes the
 * unit to its profile and to each tab's content, then opens the frame; after that, broker messages
 * update HP and SP, and tab changes refresh the content chosen. It also steps aside while the sort
 * filter dialog is up.
 */
#include "town/battle/dialogs/avatar_status_dialog.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/produce/produce_npc.h"
#include "town/battle/battle_messages.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Battle {

void AvatarProfile::Setup(const Avatar& avatar, std::string_view overrideRawAssetsPath)
{
    ShowSide(avatar.IsPlayer, avatar.IsMainUnit);
    (avatar.IsPlayer ? playerAvatarThumbnail : enemyAvatarThumbnail)
        ->Setup(avatar.AvatarId(), avatar.UnitType, false, true, true, overrideRawAssetsPath, avatar.IsPlayerCenter);
    ShowTexts(avatar.Rarity(), avatar.Title(), avatar.Name(), avatar.Level());
}

void AvatarProfile::Setup(const ProduceNpcData& npc)
{
    // An NPC is shown on the enemy side, without the centre mark.
    ShowSide(false, false);
    enemyAvatarThumbnail->Setup(npc.ThumbnailId, npc.UnitType);
    ShowTexts(npc.Rarity, npc.Title, npc.Name, npc.Level);
}

void AvatarProfile::ShowSide(bool isPlayer, bool isCenter)
{
    playerObject->SetActive(isPlayer);
    enemyObject->SetActive(!isPlayer);
    (isPlayer ? playerCenterMark : enemyCenterMark)->SetActive(isCenter);
}

void AvatarProfile::ShowTexts(AvatarRarity rarity, const std::string& title, const std::string& name, int level)
{
    titleText->Format(ToName(rarity), title);
    nameText->SetText(name);
    lvText->Set(level);
}

void AvatarStatusContentBase::Setup(Ref<Avatar> unit)
{
    avatar = std::move(unit);
    // Set again for each unit, since the same content object serves one opening after another.
    isFirstRefresh = true;
    OnSetup();
}

void AvatarStatusDialog::OnWake()
{
    // This override replaces the base's, which wires the frame's closing and the back key, so it
    // has to be called.
    AvatarDialogBase::OnWake();
    Broker::Receive<UpdateAvatarThumbnail>().Subscribe(this, [this](const UpdateAvatarThumbnail& message) {
        // The subscription goes on while the dialog is hidden, and messages come for other units
        // too. Status changes are not handled here; the skill tab listens for those itself.
        if (!IsActiveSelf() || message.Avatar != avatar)
            return;
        if (message.Type == UpdateAvatarThumbnail::UpdateType::Hp)
            UpdateHp();
        else if (message.Type == UpdateAvatarThumbnail::UpdateType::Sp)
            UpdateSp();
    });
    Broker::Receive<ActiveSortFilterDialog>().Subscribe(this, [this](const ActiveSortFilterDialog& message) {
        if (IsActiveSelf())
            OnActiveSortFilterDialog(message.IsActive);
    });
    dialog->OnTabChanged().Subscribe(this, [this](int index, bool isSelected) {
        if (isSelected)
            OnTabChanged(index);
    });
}

void AvatarStatusDialog::Open(const Ref<Avatar>& unit, const std::map<int, std::string>& overrideThumbnailInfo)
{
    AvatarDialogBase::Open();
    avatar = unit;
    // The override paths are looked up by avatar id, and for enemies only.
    avatarProfile->Setup(*avatar, avatar->IsPlayer ? "" : GetOrDefault(overrideThumbnailInfo, avatar->AvatarId()));
    totalBattlePointText->Set(avatar->UserInfo->total_battle_point);
    UpdateHp();
    UpdateSp();
    // The contents need their unit before the frame opens, because a tab change refreshes the
    // chosen one at once.
    for (const ContentInfo& info : contentInfoList)
        info.content->Setup(avatar);
    dialog->Open();
}

void AvatarStatusDialog::Close()
{
    // This is the state that the sort filter dialog leaves: the dialog active but its frame
    // hidden. The frame is brought back and the current content force-closed before the usual
    // closing.
    if (IsActiveSelf() && !dialog->IsActiveSelf()) {
        dialog->SetActive(true);
        currentContentInfo.content->ForceClose();
    }
    AvatarDialogBase::Close();
}

void AvatarStatusDialog::UpdateHp()
{
    hpText->Format(avatar->CurrentHp, avatar->UserInfo->max_hp);
}

void AvatarStatusDialog::UpdateSp()
{
    spText->Format(avatar->CurrentSp, avatar->UserInfo->max_sp);
}

void AvatarStatusDialog::OnTabChanged(int index)
{
    // The tab's index is cast straight to `TabType`, so the order of the frame's tabs must match
    // the enum's values.
    currentContentInfo = FindEquals(contentInfoList, &ContentInfo::tabType, static_cast<TabType>(index));
    currentContentInfo.content->Refresh();
}

void AvatarStatusDialog::OnActiveSortFilterDialog(bool isActive)
{
    // The frame is hidden while the filter dialog is active. Once it goes, the frame returns and
    // the current tab is refreshed.
    dialog->SetActive(!isActive);
    if (!isActive)
        currentContentInfo.content->Refresh();
}

REGISTER_COMPONENT(AvatarProfile);
REGISTER_COMPONENT(AvatarStatusDialog);

} // namespace Orvel::Battle
