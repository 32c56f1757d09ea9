#pragma once

#include "engine/reactive/stream.h"
#include "town/battle/model/avatar.h"
#include "town/battle/widgets/avatar_status_effects.h"

namespace Orvel {

class AvatarThumbnail;
class CommonPushButton;
class Texture;
class TweenAnimation;
class UILocalizationText;

namespace Battle {

class AvatarThumbnailActionAnimation;

/// A unit on the field: her picture, gauges and states. It lags behind her model on purpose, and catches up when the
/// replay tells it to. Its tap is heard on `OnTapped`.
class AvatarThumbnail final : public Component {
public:
    /// An override path names a raw picture to show instead of hers.
    void Setup(const Ref<Avatar>& unit, bool isShowStatusIconList, std::string_view overrideRawAssetsPath = {});
    const Ref<Avatar>& GetAvatar() const { return avatar; }
    /// Her, each time the slot is tapped.
    Stream<Ref<Avatar>> OnTapped() const { return tapped; }
    /// Shows or hides the whole slot.
    void SetActive(bool isActive);
    void SetInteractable(bool isInteractable, bool isIgnoreButton);
    /// For effects that are to cover the picture.
    float ThumbnailScale() const;
    /// Readies the picture of one who may step into a slot of this size later, held by `keep`.
    void PreparePicture(const Avatar& unit, Owner owner, std::function<void(Ref<Texture>)> keep);

    // Each of these three publishes `UpdateAvatarThumbnail`.
    /// Only with `isChangeAlive` does it show that she has fallen or risen.
    void UpdateHp(bool isChangeAlive, bool isAnimation);
    void UpdateSp();
    void UpdateStatus();
    void ShowStatusIconList(bool isShow);

    /// Publishes `StartAttackEffect` as the attack lands.
    void PlayAttackAnimation();
    void PlayDamageAnimation(bool isPlayDeadAnim);
    void PlayAvoidAnimation();
    void PlayNotActableAnimation();
    void PlayStartSkillAnimation();
    void PlayEndSkillAnimation();
    /// Dropped when too many names are showing already.
    void PlayStatusNameEffect(AvatarStatusNameEffect::Type type, std::string_view stateName);
    void EnableUseBeforeActionSkillEffect(bool isEnable);
    void PlayDeadUnitSkillStartEffect();
    void PlayDeadUnitSkillEffect();

    void OnWake() override;

private:
    void LoadPictures(const Avatar& unit, std::string_view overrideRawAssetsPath);
    void UpdateStatusIconList();
    void ChangeAlive(bool isAnimation);
    void PlayFall();
    void OnUpdateAlive();
    /// The dead-unit-skill look's picture, glow and flash, made under its root the first time it shows.
    void MakeDeadUnitSkillLook();
    void SetupDeadUnitSkillPicture(const Avatar& unit);

    Handle<Orvel::AvatarThumbnail> commonAvatarThumbnail;
    Handle<CommonPushButton> button;
    Handle<EngineObject> centerMark;
    Handle<Image> hpGauge, spGauge;
    Handle<UILocalizationText> hpText, spText;
    Handle<AvatarThumbnailActionAnimation> actionAnimation;
    /// Her picture again, for when she has fallen.
    Handle<UITextureLoader> effectAvatarImage;
    Handle<AvatarStatusEffect> statusEffect;
    /// Of the dead-unit-skill look, which most units never show: made when it first shows.
    OptionalHandle<AvatarStatusEffect> deadUnitSkillStatusEffect;
    Handle<EmissionSwitch> useBeforeActionSkillEffect;
    std::vector<Handle<AvatarStatusNameEffect>> statusNameeffects;
    Handle<AvatarStatusThumbnailList> statusThumbnailList;
    /// Played forwards, the first of these animations takes its look away and the others bring theirs.
    Handle<CanvasGroup> aliveCanvasGroup, deadCanvasGroup, deadUnitSkillCanvasGroup;
    Handle<TweenAnimation> aliveAnimation, deadAnimation, deadUnitSkillAnimation;
    OptionalHandle<TweenAnimation> deadUnitSkillOverlayAnimation;
    OptionalHandle<Orvel::AvatarThumbnail> deadUnitSkillAvatarThumbnail;
    OptionalHandle<EngineObject> root;
    FIELDS(commonAvatarThumbnail, button, centerMark, hpGauge, spGauge, hpText, spText, actionAnimation,
           effectAvatarImage, statusEffect, deadUnitSkillStatusEffect, useBeforeActionSkillEffect, statusNameeffects,
           statusThumbnailList, aliveCanvasGroup, deadCanvasGroup, deadUnitSkillCanvasGroup, aliveAnimation,
           deadAnimation, deadUnitSkillAnimation, deadUnitSkillOverlayAnimation, deadUnitSkillAvatarThumbnail, root)

    /// Of the picture that was loaded last, and whether it was a raw one in place of hers.
    std::string path;
    bool isRawPicture = false;
    Ref<Avatar> avatar;
    Subject<Ref<Avatar>> tapped;
};

} // namespace Battle
} // namespace Orvel
