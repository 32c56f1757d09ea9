/*
 * Presents one unit of a battle: picture, gauges, states, and the passage between living and
 * fallen. `Setup` binds an `Avatar` and must come before the updates and animations, which read
 * it. The `Update...` methods redraw from its current values and publish `UpdateAvatarThumbnail`
 * for other views. Movements are handed to `actionAnimation`, whose closing `AvatarUpdateAlive`
 * message comes back through the broker and sets off the fall. The separate look for a fallen
 * unit's last skill is built when first needed.
 */
#include "town/battle/widgets/avatar_thumbnail.h"

#include "base/containers/collections.h"
#include "common/center_photo_utility.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/tween_animation.h"
#include "sound/se_playback.h"
#include "stage/effects/emission_switch.h"
#include "town/battle/battle_messages.h"
#include "town/battle/widgets/avatar_action_animation.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Battle {

namespace {

using UpdateType = UpdateAvatarThumbnail::UpdateType;

// Gives 0 when there is no maximum, which avoids a division by zero. The casts keep the fraction:
// 30 of 120 gives 0.25. Nothing is clamped, so a value above the maximum gives more than 1.
float FillOf(int64_t current, int64_t max)
{
    return max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0;
}

} // namespace

void AvatarThumbnail::OnWake()
{
    // Reads `avatar` at the moment of the tap, so the subscription made here serves whichever unit
    // is set up later.
    button->OnClickUp().Subscribe(this, [this] { tapped.Publish(avatar); });
    // The broker carries the messages of all units, so each thumbnail picks out its own by uuid.
    Broker::Receive<AvatarUpdateAlive>().Subscribe(this, [this](const AvatarUpdateAlive& message) {
        if (avatar && avatar->Uuid() == message.Id)
            OnUpdateAlive();
    });
}

void AvatarThumbnail::Setup(const Ref<Avatar>& unit, bool isShowStatusIconList, std::string_view overrideRawAssetsPath)
{
    // Must run before `avatar` is replaced, since it compares the new unit with the one shown so
    // far.
    LoadPictures(*unit, overrideRawAssetsPath);
    avatar = unit;
    statusThumbnailList->SetActive(isShowStatusIconList);
    // Puts the living or fallen look in place without animation.
    UpdateHp(true, false);
    UpdateSp();
    // For a fallen unit `UpdateHp` has done this already.
    if (avatar->IsAlive())
        UpdateStatus();
    centerMark->SetActive(avatar->IsMainUnit);

    actionAnimation->SetId(avatar->Uuid());
    // Must come before `PlayStartSkill`, which enlarges the root that this flag selects.
    actionAnimation->EnableDeadUnitSkill(false);
    if (avatar->IsUsingSkill)
        actionAnimation->PlayStartSkill(true);
    deadUnitSkillAnimation->Rewind();
    deadUnitSkillCanvasGroup->SetAlpha(0);
    if (deadUnitSkillStatusEffect)
        deadUnitSkillStatusEffect->Clear();
    useBeforeActionSkillEffect->SetEnabled(false);
}

void AvatarThumbnail::LoadPictures(const Avatar& unit, std::string_view overrideRawAssetsPath)
{
    // `path` remembers what was last loaded. The pictures are loaded again when it or the rarity
    // differs, or when no unit has been set yet.
    const std::string wanted = overrideRawAssetsPath.empty()
                                   ? CenterPhotoUtility::GetAvatarThumbnailPath(unit.AvatarId(), unit.IsPlayerCenter)
                                   : std::string(overrideRawAssetsPath);
    // Two computer opponents may borrow the same looks and differ in rarity.
    if (std::exchange(path, wanted) == wanted && avatar && avatar->Rarity() == unit.Rarity())
        return;

    // Kept for `SetupDeadUnitSkillPicture`, which may run much later, when the override is no
    // longer at hand.
    isRawPicture = !overrideRawAssetsPath.empty();
    commonAvatarThumbnail->Setup(unit.AvatarId(), unit.Rarity(), true, overrideRawAssetsPath, unit.IsPlayerCenter);
    if (deadUnitSkillAvatarThumbnail)
        SetupDeadUnitSkillPicture(unit);
    if (overrideRawAssetsPath.empty())
        effectAvatarImage->LoadAssetBundle(path, false);
    else
        effectAvatarImage->LoadRawAsset(path, false);
}

void AvatarThumbnail::PreparePicture(const Avatar& unit, Owner owner, std::function<void(Ref<Texture>)> keep)
{
    // Leaves `path` and `avatar` alone, so the next `Setup` still compares with the unit on show.
    commonAvatarThumbnail->PrepareThumbnail(unit.AvatarId(), unit.IsPlayerCenter, owner, std::move(keep));
}

void AvatarThumbnail::SetupDeadUnitSkillPicture(const Avatar& unit)
{
    // `path` is an override only while `isRawPicture` is set; otherwise it was derived from the
    // unit and is not passed on as one.
    deadUnitSkillAvatarThumbnail->Setup(unit.AvatarId(), unit.Rarity(), true, isRawPicture ? path : std::string(),
                                        unit.IsPlayerCenter);
}

void AvatarThumbnail::MakeDeadUnitSkillLook()
{
    // The picture doubles as the sign that the look has been built, so calling this again costs
    // nothing.
    if (deadUnitSkillAvatarThumbnail)
        return;
    const Handle<Transform> look = Layouts::Build("BattleDeadUnitSkillLook")->GetTransform();
    look->SetParent(deadUnitSkillCanvasGroup->GetTransform());
    // Qualified because the plain name means this class here. The search includes inactive
    // objects, as parts of the look may be switched off.
    deadUnitSkillAvatarThumbnail = look->GetComponentInChildren<Orvel::AvatarThumbnail>(Inactive::Include);
    deadUnitSkillStatusEffect = look->GetComponentInChildren<AvatarStatusEffect>(Inactive::Include);
    deadUnitSkillOverlayAnimation = look->Find("deadUnitSkillOverlayAnimation")->GetComponent<TweenAnimation>();
    // `LoadPictures` passes over a look that does not exist yet, so the current unit's picture is
    // set now.
    if (avatar)
        SetupDeadUnitSkillPicture(*avatar);
}

void AvatarThumbnail::SetActive(bool isActive)
{
    // When a `root` is given, it is switched in place of the component's own object.
    if (root)
        root->SetActive(isActive);
    else
        Component::SetActive(isActive);
}

void AvatarThumbnail::SetInteractable(bool isInteractable, bool isIgnoreButton)
{
    // `isIgnoreButton` spares the button only. The glows below follow `isInteractable` either way.
    if (!isIgnoreButton)
        button->SetInteractable(isInteractable && avatar && avatar->IsAlive());
    if (isInteractable && avatar)
        statusEffect->Play(avatar->StatusList());
    else
        statusEffect->Clear();
}

float AvatarThumbnail::ThumbnailScale() const
{
    return avatar->IsUsingSkill ? actionAnimation->MaxScale() : actionAnimation->DefaultScale();
}

void AvatarThumbnail::UpdateHp(bool isChangeAlive, bool isAnimation)
{
    hpGauge->SetFillAmount(FillOf(avatar->CurrentHp, avatar->UserInfo->max_hp));
    hpText->Format(avatar->CurrentHp);
    Broker::Publish(UpdateAvatarThumbnail{UpdateType::Hp, avatar});
    // A fall changes what the states should show, even when the change of look is left for later.
    if (!avatar->IsAlive())
        UpdateStatus();
    // Without `isChangeAlive` the gauge may reach 0 while the unit still looks alive; the fall
    // then waits for `AvatarUpdateAlive`.
    if (isChangeAlive)
        ChangeAlive(isAnimation);
}

void AvatarThumbnail::UpdateSp()
{
    spGauge->SetFillAmount(FillOf(avatar->CurrentSp, avatar->UserInfo->max_sp));
    spText->Format(avatar->CurrentSp);
    Broker::Publish(UpdateAvatarThumbnail{UpdateType::Sp, avatar});
}

void AvatarThumbnail::UpdateStatus()
{
    statusEffect->Play(avatar->StatusList());
    UpdateStatusIconList();
    Broker::Publish(UpdateAvatarThumbnail{UpdateType::Status, avatar});
}

void AvatarThumbnail::ShowStatusIconList(bool isShow)
{
    // Has to come first, because `UpdateStatusIconList` does nothing for a hidden list.
    statusThumbnailList->SetActive(isShow);
    UpdateStatusIconList();
}

void AvatarThumbnail::UpdateStatusIconList()
{
    if (!avatar || !statusThumbnailList->IsActiveSelf())
        return;
    const auto iconOf = [](const Ref<AvatarStatus>& status) { return status->UnitState->ResourceId; };
    // States that share an icon show it once: resource ids 7, 7 and 9 give two icons. Invalid
    // states are removed before `iconOf` reads their `UnitState`.
    statusThumbnailList->Setup(Distinct(Select(Where(avatar->StatusList(), &AvatarStatus::IsValid), iconOf)));
}

void AvatarThumbnail::OnUpdateAlive()
{
    // The message also arrives for survivors, for example at the end of a skill attack.
    if (!avatar->IsAlive())
        ChangeAlive(true);
}

void AvatarThumbnail::ChangeAlive(bool isAnimation)
{
    const bool isAlive = avatar->IsAlive();
    // A fallen unit with a last skill can still be tapped.
    button->SetInteractable(isAlive || avatar->HasDeadUnitSkill);
    // All three are halted first, so that none goes on changing a look that is about to be set
    // another way.
    for (const Handle<TweenAnimation>& look : {aliveAnimation, deadAnimation, deadUnitSkillAnimation})
        look->Pause();

    if (!isAnimation) {
        // The animations are put where the looks are, since the next change plays on from there.
        for (const Handle<TweenAnimation>& look : {aliveAnimation, deadAnimation})
            isAlive ? look->Rewind() : look->Complete();
        aliveCanvasGroup->SetAlpha(isAlive ? 1 : 0);
        deadCanvasGroup->SetAlpha(isAlive ? 0 : 1);
    } else if (isAlive) {
        // A revival is the fall in reverse.
        aliveAnimation->PlayBackwards();
        deadAnimation->PlayBackwards();
    } else if (!avatar->HasDeadUnitSkill || avatar->CurrentDeadSkillEffectType == Avatar::DeadSkillEffectType::Play) {
        // A unit with a last skill gets here only once its effect type is `Play`. Until then its
        // fall is not animated and the three looks stay paused.
        PlayFall();
    }
}

void AvatarThumbnail::PlayFall()
{
    PlaySe(SeType::AvatarExit);
    // The living look was already played out by `PlayDeadUnitSkillStartEffect`, so here the last
    // skill's look is taken away instead. The button, which `ChangeAlive` has just enabled, is
    // switched off again.
    if (avatar->HasDeadUnitSkill) {
        button->SetInteractable(false);
        deadUnitSkillAnimation->PlayBackwards();
        if (deadUnitSkillStatusEffect)
            deadUnitSkillStatusEffect->Clear();
    } else {
        aliveAnimation->Restart();
    }
    deadAnimation->Restart();
    statusEffect->Clear();
}

void AvatarThumbnail::PlayAttackAnimation()
{
    // During a skill the picture is enlarged already, so the attack must not scale it again.
    if (avatar->IsUsingSkill)
        actionAnimation->PlaySkillAttack();
    else
        actionAnimation->PlayAttack();
}

void AvatarThumbnail::PlayDamageAnimation(bool isPlayDeadAnim)
{
    actionAnimation->PlayDamage(isPlayDeadAnim);
}

void AvatarThumbnail::PlayAvoidAnimation()
{
    actionAnimation->PlayAvoid();
}

void AvatarThumbnail::PlayNotActableAnimation()
{
    actionAnimation->PlayNotActable();
}

void AvatarThumbnail::PlayStartSkillAnimation()
{
    actionAnimation->PlayStartSkill(false);
}

void AvatarThumbnail::PlayEndSkillAnimation()
{
    actionAnimation->PlayEndSkill();
}

void AvatarThumbnail::PlayStatusNameEffect(AvatarStatusNameEffect::Type type, std::string_view stateName)
{
    // Takes the first idle slot, so that several names can drift at once. When all are busy, the
    // name is not shown.
    if (const auto slot =
            FirstOrDefault(statusNameeffects, [](const auto& each) { return !each->IsPlayingAnimation(); }))
        slot->Play(type, stateName);
}

void AvatarThumbnail::EnableUseBeforeActionSkillEffect(bool isEnable)
{
    // The object must be active before its emission can show. Switching off stops the emission and
    // leaves the object active.
    if (isEnable)
        useBeforeActionSkillEffect->SetActive(true);
    useBeforeActionSkillEffect->SetEnabled(isEnable);
}

void AvatarThumbnail::PlayDeadUnitSkillStartEffect()
{
    // Must come first, since the look's status effect is used below without a check.
    MakeDeadUnitSkillLook();
    actionAnimation->EnableDeadUnitSkill(true);
    // The glows pass from the ordinary look to that of the last skill.
    statusEffect->Clear();
    deadUnitSkillStatusEffect->Play(avatar->StatusList());
    aliveAnimation->Restart();
    deadUnitSkillAnimation->Restart();
}

void AvatarThumbnail::PlayDeadUnitSkillEffect()
{
    // Repeats the preparation of the start effect, so this also works when that was not played.
    // The overlay exists only once the look is built.
    MakeDeadUnitSkillLook();
    actionAnimation->EnableDeadUnitSkill(true);
    deadUnitSkillOverlayAnimation->Restart();
}

// Registered under a longer name, as `Orvel::AvatarThumbnail` shares the class name.
REGISTER_COMPONENT_AS(AvatarThumbnail, "BattleAvatarThumbnail");

} // namespace Orvel::Battle
