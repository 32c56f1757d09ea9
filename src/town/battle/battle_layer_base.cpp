/*
 * Draws both sides of a battle and plays what happens to their avatars. SetAvatar fills a column
 * of thumbnails for each side, and the action methods then look up an avatar's thumbnail through
 * ThumbnailOf; an avatar without one, such as a reserve, has little or nothing drawn. Two kinds of
 * effect do not play at once: attacks wait in a list until their attacker's message lands them,
 * and HP recoveries are gathered until the next OnUpdate. The dialogs are built on the tap that
 * needs them and destroyed after they close.
 */
#include "town/battle/battle_layer_base.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/scene/engine_object.h"
#include "masterdata/localization_text.h"
#include "messages/overlay_messages.h"
#include "stage/dance/dance_scene_manager.h"
#include "town/battle/battle_messages.h"
#include "town/battle/dialogs/avatar_status_dialog.h"
#include "town/battle/dialogs/support_avatar_dialog.h"
#include "town/battle/effects/action_effects.h"
#include "town/battle/effects/skill_effects.h"
#include "town/battle/widgets/appeal_gauge.h"
#include "town/battle/widgets/avatar_thumbnail.h"
#include "town/battle/widgets/log.h"
#include "town/battle/widgets/support_avatar_counter.h"
#include "town/battle/widgets/turn.h"
#include "view/effects/fader.h"

#include <algorithm>

namespace Orvel::Battle {
namespace {

/// The units that a column shows at most. A column is made with one slot and makes the others from it as a battle's
/// side needs them: the produce keeps its battle's layer for the town's life, and ten slots a side made from the start,
/// some 90 objects each, were most of its field whatever a side brought.
constexpr int SlotsAColumn = 10;

using SkillNameType = SkillNameEffect::SkillNameType;

// The spawners and the skill name effects are both laid out by this index, so each list needs the
// player's entry first and the enemy's second.
int GetEffectIndex(bool isPlayer)
{
    return isPlayer ? 0 : 1;
}

Vector3 PositionOf(const Handle<AvatarThumbnail>& thumbnail)
{
    return thumbnail->GetTransform()->Position();
}

void PlayOn(const Handle<AvatarThumbnail>& thumbnail, const Handle<BuffDebuffEffect>& effect)
{
    // The spawner may hand back an empty handle, and then nothing plays.
    if (effect)
        effect->Play(PositionOf(thumbnail), thumbnail->ThumbnailScale());
}

/// Logs a category that has no look.
bool IsShownCategory(BattleUnitStateCategoryType category)
{
    // A range test, so it leans on the order of the enumerators: whatever stands between buff and
    // trust counts as shown. A category added outside that range is logged and skipped.
    const bool isShown =
        category >= BattleUnitStateCategoryType::buff && category <= BattleUnitStateCategoryType::trust;
    if (!isShown)
        LogError("SetUnitStateAction does not support {0}", ToString(category));
    return isShown;
}

} // namespace

void BattleLayerBase::InitializeOnce()
{
    const auto isShown = [this] { return IsActiveInHierarchy(); };
    // Covers the slots a column already has. Those made later are subscribed in FillColumn, so
    // that a slot is subscribed once and a tap opens the dialog once.
    for (const auto* column : {&playerThumbnails, &enemyThumbnails})
        for (const Handle<AvatarThumbnail>& slot : *column)
            OpenStatusOnTap(slot);
    // The message's id is the attacker's Uuid, by which LandAttack finds the waiting attack.
    Broker::Receive<StartAttackEffect>().Where(isShown).Subscribe(
        this, [this](const StartAttackEffect& message) { LandAttack(message.Id); });
    Broker::Receive<OpenLog>().Where(isShown).Subscribe(this, [this] { ShowStatusIconLists(true); });
    // Unlike the opening, the closing is heard while the layer is hidden too, so the icon lists do
    // not stay open until it is shown again.
    Broker::Receive<ClosedLog>().Subscribe(this, [this] { ShowStatusIconLists(false); });
    // The list is read when the tap comes, not copied here, so the dialog gets the reserves of the
    // latest SetAvatar.
    supportPlayerButton->OnClickUp().Subscribe(this, [this] { OpenSupportDialog(supportPlayerAvatars); });
    supportEnemyButton->OnClickUp().Subscribe(this, [this] { OpenSupportDialog(supportEnemyAvatars); });
    // A dialog that has closed goes: it is some 430 objects, or 340, and the next tap makes it again.
    Broker::Receive<Battle::CloseAvatarDialog>().Subscribe(this, [this] { ReleaseDialogs(); });

    fader->LoadMaskTexture("TransitionRule");
    log->Initialize();
}

void BattleLayerBase::OnUpdate()
{
    // The list is emptied before anything plays, so a recovery is shown once. BattleLayer calls
    // this ahead of its state machine, and recoveries that a state reserves in one update
    // therefore appear in the next. One whose avatar has no thumbnail is dropped.
    for (const ReserveHpRecoveryEffect& recovery : std::exchange(reserveHpRecoveryEffectList, {})) {
        const Avatar& avatar = *recovery.TargetAvatar;
        if (const auto thumbnail = ThumbnailOf(recovery.TargetAvatar)) {
            thumbnail->UpdateHp(true, true);
            SpawnerOf(avatar).SpawnHpRecoveryEffect()->Play(PositionOf(thumbnail), recovery.RecoveryPoint,
                                                            avatar.IsPlayer, recovery.IsCritical, true);
        }
    }
}

void BattleLayerBase::OnDisable()
{
    ViewLayer::OnDisable();
    // Attacks still waiting would not land any more, as their messages are ignored while the layer
    // is hidden. Their targets' HP is brought up to date here without damage figures, and the list
    // is left empty.
    for (const ReserveAttackEffect& attack : std::exchange(reserveAttackEffectList, {})) {
        if (const auto thumbnail = ThumbnailOf(attack.TargetAvatar))
            thumbnail->UpdateHp(attack.TargetAvatar->IsAlive(), false);
    }
}

void BattleLayerBase::OnLayerExit()
{
    // The dance stage need not exist when the layer goes.
    if (const auto manager = ComponentLocator::GetOrNull<DanceSceneManager>())
        manager->Clear();
    Broker::Publish(CurtainMessage{.IsFadeIn = false, .IsAnimation = false});
}

Handle<AvatarThumbnail> BattleLayerBase::ThumbnailOf(const Ref<Avatar>& avatar) const
{
    // A plain search, and the result is empty when the avatar is not on screen, so callers have to
    // test it.
    return FirstOrDefault(avatarThumbnails,
                          [&](const auto& thumbnail) { return thumbnail && thumbnail->GetAvatar() == avatar; });
}

CommonActionEffectSpawner& BattleLayerBase::SpawnerOf(const Avatar& avatar) const
{
    return *At(commonActionEffectSpawners, GetEffectIndex(avatar.IsPlayer));
}

SkillNameEffect& BattleLayerBase::SkillNameOf(const Avatar& avatar) const
{
    return *At(skillNameEffects, GetEffectIndex(avatar.IsPlayer));
}

void BattleLayerBase::SetAvatar(const AvatarList& playerAvatars, const AvatarList& enemyAvatars,
                                AvatarList playerSupport, int supportPlayerMax, AvatarList enemySupport,
                                int supportEnemyMax)
{
    // FillColumn appends to this list, so it is cleared once here, ahead of both sides. Clearing
    // it between the two calls would lose the player's thumbnails.
    avatarThumbnails.clear();
    FillColumn(playerThumbnails, playerAvatars);
    FillColumn(enemyThumbnails, enemyAvatars);
    supportPlayerAvatars = std::move(playerSupport);
    supportEnemyAvatars = std::move(enemySupport);
    // Those made ready for the last lay-out are held until the new ones are, so that the pool still finds them.
    const std::vector<Ref<Texture>> earlier = std::exchange(reservePictures, {});
    // Follows the filling of the columns, because the first slot of each column does the
    // preparing.
    PreparePictures(playerThumbnails, supportPlayerAvatars);
    PreparePictures(enemyThumbnails, supportEnemyAvatars);
    supportPlayerCounter->Setup(Count(supportPlayerAvatars), supportPlayerMax);
    supportEnemyCounter->Setup(Count(supportEnemyAvatars), supportEnemyMax);
    Broker::Publish(UpdateSupportAvatar{});
}

void BattleLayerBase::PreparePictures(const std::vector<Handle<AvatarThumbnail>>& slots, const AvatarList& reserves)
{
    // Without a slot there is nothing to prepare with. Otherwise the first slot serves the whole
    // reserve, and the pictures are held in reservePictures for the moment when a reserve steps in
    // through ChangeSupport.
    if (slots.empty())
        return;
    for (const Ref<Avatar>& reserve : reserves)
        slots.front()->PreparePicture(*reserve, this,
                                      [this](Ref<Texture> picture) { reservePictures.push_back(std::move(picture)); });
}

void BattleLayerBase::ReleaseAvatars()
{
    // The handles go first, so that no lookup finds a slot which is about to be destroyed.
    avatarThumbnails.clear();
    reservePictures.clear();
    for (auto* column : {&playerThumbnails, &enemyThumbnails}) {
        // One slot has to remain in each column, since GrowFromFirst makes the others from it at
        // the next SetAvatar. It is hidden, as it has no avatar to show.
        ShrinkToFirst(*column);
        for (const Handle<AvatarThumbnail>& slot : *column)
            slot->SetActive(false);
    }
}

void BattleLayerBase::ReleaseDialogs()
{
    // The handle is emptied as the object is destroyed, and that tells Made to build the dialog
    // anew on the next tap.
    const auto release = [](auto& made) {
        // One still open holds the back key and the blur until it closes.
        if (made && !made->IsActiveSelf())
            Destroy(std::exchange(made, nullptr)->GetObject());
    };
    release(avatarStatusDialog);
    release(supportAvatarDialog);
}

void BattleLayerBase::OpenStatusOnTap(const Handle<AvatarThumbnail>& slot)
{
    // The slot hands over the avatar it shows at the time of the tap, so the subscription stays
    // right when the slot is set up for another avatar.
    slot->OnTapped().Where([this] { return IsActiveInHierarchy(); }).Subscribe(this, [this](const Ref<Avatar>& avatar) {
        Made(avatarStatusDialog, "BattleAvatarStatusDialog", "avatarStatusDialog")
            .Open(avatar, GetProperties()->OverrideThumbnailInfo());
    });
}

template <class T>
T& BattleLayerBase::Made(OptionalHandle<T>& made, std::string_view layout, std::string name)
{
    // Once built, the same dialog is returned until ReleaseDialogs empties the handle.
    if (!made) {
        // A template of its own, brought to life here and gone with the layer: a shared one would stay for the process.
        const Handle<EngineObject> dialog = Layouts::Build(layout);
        dialog->SetName(std::move(name));
        dialog->GetTransform()->SetParent(dialogs);
        made = dialog->GetComponent<T>();
    }
    return *made;
}

void BattleLayerBase::FillColumn(std::vector<Handle<AvatarThumbnail>>& slots, const AvatarList& avatars)
{
    // The count returned is where the new slots begin, and just those still need their tap
    // subscription. A column with 1 slot and 5 avatars grows to 5, and slots 1 to 4 are
    // subscribed. For 12 avatars the limit asks for 10 slots, and the last two avatars get no
    // thumbnail.
    for (size_t made = GrowFromFirst(slots, std::min<size_t>(avatars.size(), SlotsAColumn)); made < slots.size();
         ++made)
        OpenStatusOnTap(slots[made]);
    const ThumbnailOverrides overrides = GetProperties()->OverrideThumbnailInfo();
    // Goes by slots and not by avatars: a slot beyond the end of the list gets no avatar and is
    // hidden, which clears what a larger side left behind.
    for (int index = 0; const auto& slot : slots) {
        const Ref<Avatar> avatar = AtOrDefault(avatars, index++);
        slot->SetActive(static_cast<bool>(avatar));
        if (!avatar)
            continue;
        // Thumbnail overrides are looked up for the enemy side alone; the player's slots get an
        // empty one.
        slot->Setup(avatar, log->IsOpen(), avatar->IsPlayer ? "" : GetOrDefault(overrides, avatar->AvatarId()));
        avatarThumbnails.push_back(slot);
    }
}

void BattleLayerBase::ChangeSupport(const Ref<Avatar>& sourceAvatar, const Ref<Avatar>& targetAvatar)
{
    // The slot stays in avatarThumbnails and merely changes its avatar. From here on ThumbnailOf
    // finds the target in it and no longer the source, so effects for the source have to come
    // before this call.
    if (const auto thumbnail = ThumbnailOf(sourceAvatar))
        thumbnail->Setup(targetAvatar, log->IsOpen(), "");
    // The side is that of the avatar being replaced. Its counter must fall before the button reads
    // it: with one reserve left, the count becomes 0 and the button can no longer be tapped.
    const auto counter = sourceAvatar->IsPlayer ? supportPlayerCounter : supportEnemyCounter;
    counter->Sub(1);
    (sourceAvatar->IsPlayer ? supportPlayerButton : supportEnemyButton)->SetInteractable(counter->CurrentCount() > 0);
    Broker::Publish(UpdateSupportAvatar{});
}

void BattleLayerBase::SetAvatarInteractable(bool isInteractable, bool isIgnoreButton)
{
    for (const auto& thumbnail : avatarThumbnails)
        thumbnail->SetInteractable(isInteractable, isIgnoreButton);
    supportPlayerButton->SetInteractable(isInteractable);
    supportEnemyButton->SetInteractable(isInteractable);
}

void BattleLayerBase::ShowStatusIconLists(bool isShow)
{
    for (const auto& thumbnail : avatarThumbnails)
        thumbnail->ShowStatusIconList(isShow);
}

void BattleLayerBase::OpenSupportDialog(const AvatarList& avatars)
{
    Made(supportAvatarDialog, "BattleSupportAvatarDialog", "supportAvatarDialog").Open(avatars);
}

// Closes what is open but destroys nothing; that is left to ReleaseDialogs when the message of the
// same name arrives. The subscription writes that message as Battle::CloseAvatarDialog, because
// the plain name means this method inside the class.
void BattleLayerBase::CloseAvatarDialog()
{
    if (avatarStatusDialog && avatarStatusDialog->IsActiveSelf())
        avatarStatusDialog->Close();
    if (supportAvatarDialog && supportAvatarDialog->IsActiveSelf())
        supportAvatarDialog->Close();
}

void BattleLayerBase::PushLog(const LogLine& line)
{
    log->Push(line);
}

void BattleLayerBase::SetTurnNumber(int turnNumber, bool isAnimation)
{
    turn->SetTurnNumber(turnNumber, isAnimation);
}

void BattleLayerBase::SetCountDown(float count, bool isAnimation)
{
    turn->SetCountDown(count, isAnimation);
}

void BattleLayerBase::SetAppealGauge(int percentage, int playerRank, int enemyRank, bool isGvg, bool isPlayerAttack)
{
    appealGauge->Setup(percentage, playerRank, enemyRank, isGvg, isPlayerAttack);
}

void BattleLayerBase::SetAppealPercentage(int percentage, bool isPlayerSide)
{
    appealGauge->SetPercentage(percentage, isPlayerSide);
}

void BattleLayerBase::ClearEffects()
{
    for (const Handle<SkillNameEffect>& effect : skillNameEffects)
        effect->Stop();
    appealCutIn->Stop();
}

void BattleLayerBase::SetAppealCutIn(int photoId)
{
    appealCutIn->Play(photoId);
}

void BattleLayerBase::SetStartSkillAction(const Ref<Avatar>& avatar, const std::string& skillName,
                                          bool isAdditionalSkill)
{
    // An avatar without a thumbnail skips the animation, yet its skill name is still shown below.
    if (const auto thumbnail = ThumbnailOf(avatar)) {
        thumbnail->UpdateSp();
        thumbnail->PlayStartSkillAnimation();
    }
    // No end animation is asked for, since the start animation has just been set going on the same
    // thumbnail.
    DisableBeforeActionSkillEffect(avatar, false);
    // The special look needs both the flag and an avatar that has a SubUnitMemoria; an additional
    // skill without one gets the normal look.
    SkillNameOf(*avatar).Play(skillName, isAdditionalSkill && avatar->SubUnitMemoria ? SkillNameType::SubUnitMemoria
                                                                                     : SkillNameType::Normal);
}

void BattleLayerBase::SetEndSkillAction(const Ref<Avatar>& avatar)
{
    if (const auto thumbnail = ThumbnailOf(avatar))
        thumbnail->PlayEndSkillAnimation();
}

void BattleLayerBase::SetAttackAction(const Ref<Avatar>& sourceAvatar, const Ref<Avatar>& targetAvatar, int64_t damage,
                                      bool isCritical, bool isMiss)
{
    // The attack has to be in the list before either branch below, as landing it means finding it
    // there. Without a thumbnail there is no attack animation to wait for, so it lands straight
    // away.
    reserveAttackEffectList.push_back({sourceAvatar, targetAvatar, damage, isCritical, isMiss});
    if (const auto thumbnail = ThumbnailOf(sourceAvatar))
        thumbnail->PlayAttackAnimation();
    else
        LandAttack(sourceAvatar->Uuid());
    DisableBeforeActionSkillEffect(sourceAvatar, false);
}

void BattleLayerBase::LandAttack(const std::string& attackerUuid)
{
    // Takes the earliest waiting attack of this attacker, so several by the same one land in the
    // order they were reserved, one for each message. A message with nothing waiting is ignored.
    const int index = FindIndex(reserveAttackEffectList,
                                [&](const auto& attack) { return attack.SourceAvatar->Uuid() == attackerUuid; });
    if (index < 0)
        return;
    // A copy, because the erase below would leave a reference into the vector dangling.
    const ReserveAttackEffect attack = reserveAttackEffectList[index];
    reserveAttackEffectList.erase(reserveAttackEffectList.begin() + index);
    const Avatar& target = *attack.TargetAvatar;
    const auto thumbnail = ThumbnailOf(attack.TargetAvatar);
    // The entry is already gone from the list at this point, so an attack on a target off screen
    // is used up without being drawn.
    if (!thumbnail)
        return;

    // The HP is refreshed for a miss too, ahead of the branch.
    thumbnail->UpdateHp(false, false);
    if (attack.IsMiss) {
        thumbnail->PlayAvoidAnimation();
        SpawnerOf(target).SpawnMissEffect()->Play(PositionOf(thumbnail), target.IsPlayer);
    } else {
        // Whether the target is dead is read at landing, not when the attack was reserved.
        thumbnail->PlayDamageAnimation(!target.IsAlive());
        SpawnerOf(target).SpawnDamageEffect()->Play(PositionOf(thumbnail), attack.Damage, target.IsPlayer,
                                                    attack.IsCritical);
    }
}

void BattleLayerBase::SetSlipDamageAction(const Ref<Avatar>& targetAvatar, int64_t damage, bool isCritical)
{
    // Slip damage has no attacker whose animation it could wait for, so it is drawn at once and
    // does not go through the list.
    if (const auto thumbnail = ThumbnailOf(targetAvatar)) {
        thumbnail->UpdateHp(false, false);
        thumbnail->PlayDamageAnimation(!targetAvatar->IsAlive());
        SpawnerOf(*targetAvatar)
            .SpawnSlipDamageEffect()
            ->Play(PositionOf(thumbnail), damage, targetAvatar->IsPlayer, isCritical);
    }
}

void BattleLayerBase::SetHpRecoveryAction(const Ref<Avatar>& avatar, int64_t recoveryPoint, bool isCritical)
{
    // Recoveries of one avatar are merged until the next update, to show one figure in place of
    // several on top of each other. A recovery of 300 followed by a critical one of 200 becomes a
    // single 500, marked critical.
    for (ReserveHpRecoveryEffect& recovery : reserveHpRecoveryEffectList) {
        if (recovery.TargetAvatar == avatar) {
            recovery.RecoveryPoint += recoveryPoint;
            recovery.IsCritical |= isCritical;
            return;
        }
    }
    reserveHpRecoveryEffectList.push_back({avatar, recoveryPoint, isCritical});
}

void BattleLayerBase::SetSpRecoveryAction(const Ref<Avatar>& avatar, int64_t recoveryPoint, bool isCritical)
{
    // SP is shown right away, one figure for each call, without the merging that HP gets.
    if (const auto thumbnail = ThumbnailOf(avatar)) {
        thumbnail->UpdateSp();
        SpawnerOf(*avatar).SpawnSpRecoveryEffect()->Play(PositionOf(thumbnail), recoveryPoint, avatar->IsPlayer,
                                                         isCritical, false);
    }
}

void BattleLayerBase::SetNotActableAction(const Ref<Avatar>& avatar)
{
    // The avatar loses its turn, so the effect of a skill used before the action is put out as
    // well, whether or not it has a thumbnail.
    if (const auto thumbnail = ThumbnailOf(avatar))
        thumbnail->PlayNotActableAnimation();
    DisableBeforeActionSkillEffect(avatar, false);
}

void BattleLayerBase::SetTrustAction(const Ref<Avatar>& targetAvatar)
{
    if (const auto thumbnail = ThumbnailOf(targetAvatar))
        PlayOn(thumbnail, SpawnerOf(*targetAvatar).SpawnTrustEffect());
}

void BattleLayerBase::SetUnitStateAction(const BattleUnitStateData& state, const Ref<Avatar>& avatar)
{
    const auto thumbnail = ThumbnailOf(avatar);
    // The category is tested first, so an unsupported one is logged even for an avatar that is off
    // screen.
    if (!IsShownCategory(state.Category) || !thumbnail)
        return;
    PlayOn(thumbnail, SpawnerOf(*avatar).SpawnUnitStateEffect(state.PlayEffectType));
    // The text goes through the method that also serves states without an effect; it repeats both
    // checks, which have already passed here.
    SetUnitStateActionForTextOnly(state.Category, avatar, state.Name);
}

void BattleLayerBase::SetUnitStateActionForTextOnly(BattleUnitStateCategoryType category, const Ref<Avatar>& avatar,
                                                    const std::string& text)
{
    const auto thumbnail = ThumbnailOf(avatar);
    // The effect's type is the category's number less one, so category 1 becomes type 0. The two
    // enumerations must keep the same order, and a category added to one needs its partner in the
    // other.
    if (IsShownCategory(category) && thumbnail)
        thumbnail->PlayStatusNameEffect(static_cast<AvatarStatusNameEffect::Type>(ToInt(category) - 1), text);
}

void BattleLayerBase::SetClearAction(const Ref<Avatar>& avatar)
{
    if (const auto thumbnail = ThumbnailOf(avatar))
        PlayOn(thumbnail, SpawnerOf(*avatar).SpawnClearEffect());
}

void BattleLayerBase::SetAvatarStatusAction(const Ref<Avatar>& avatar)
{
    if (const auto thumbnail = ThumbnailOf(avatar))
        thumbnail->UpdateStatus();
}

void BattleLayerBase::PlayDeadUnitSkillStartEffect(const Ref<Avatar>& avatar)
{
    if (const auto thumbnail = ThumbnailOf(avatar))
        thumbnail->PlayDeadUnitSkillStartEffect();
}

void BattleLayerBase::PlayDeadUnitSkillEffect(const Ref<Avatar>& avatar)
{
    // The name is a fixed localized text instead of the skill's own, and it appears even if the
    // avatar has no thumbnail.
    SkillNameOf(*avatar).Play(LocalizationText::Get("Eff_BattleSkillName-DeadUnitSkill"), SkillNameType::DeadUnitSkill);
    if (const auto thumbnail = ThumbnailOf(avatar)) {
        thumbnail->PlayStartSkillAnimation();
        thumbnail->PlayDeadUnitSkillEffect();
    }
}

void BattleLayerBase::PlayUseBeforeActionSkill(const Ref<Avatar>& avatar)
{
    // The flag is kept on the avatar, not on the thumbnail, and is set even without one.
    // DisableBeforeActionSkillEffect relies on it to know that there is something to end.
    avatar->IsEnableUseBeforeActionSkillEffect = true;
    if (const auto thumbnail = ThumbnailOf(avatar)) {
        thumbnail->PlayStartSkillAnimation();
        thumbnail->EnableUseBeforeActionSkillEffect(true);
    }
}

void BattleLayerBase::DisableBeforeActionSkillEffect(const Ref<Avatar>& avatar, bool isPlayEndAnimation)
{
    const auto thumbnail = ThumbnailOf(avatar);
    // The exchange stands first so that the flag is cleared even when there is no thumbnail. An
    // avatar whose flag was not set returns here, which lets the action methods call this without
    // checking.
    if (!std::exchange(avatar->IsEnableUseBeforeActionSkillEffect, false) || !thumbnail)
        return;
    thumbnail->EnableUseBeforeActionSkillEffect(false);
    if (isPlayEndAnimation)
        thumbnail->PlayEndSkillAnimation();
}

} // namespace Orvel::Battle
