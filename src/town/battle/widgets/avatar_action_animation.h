#pragma once

#include "engine/tween/tween.h"

namespace Orvel {

class Canvas;
class TimelineDirector;

namespace Battle {

/// How a unit's picture moves. The sequences are built once, and a new one interrupts the last where it stands.
class AvatarThumbnailActionAnimation final : public Component {
public:
    void PlayAttack();
    /// For a picture that the start of a skill has enlarged already.
    void PlaySkillAttack();
    /// With `isPlayDeadAnim` it ends by publishing `AvatarUpdateAlive`.
    void PlayDamage(bool isPlayDeadAnim);
    void PlayAvoid();
    void PlayNotActable();
    /// `isSkip` enlarges the picture at once, in silence.
    void PlayStartSkill(bool isSkip);
    void PlayEndSkill();
    void Stop();

    /// The uuid that its messages carry.
    void SetId(std::string uuid) { id = std::move(uuid); }
    /// From now on it moves the picture of a unit who has fallen and has a last skill to use.
    void EnableDeadUnitSkill(bool isEnable) { isDeadUnitSkill = isEnable; }
    float DefaultScale() const { return defaultScale.x; }
    float MaxScale() const { return maxScale; }

    void OnWake() override;
    void OnDisable() override;

private:
    struct ThumbnailAnimationSequence {
        Sequence AttackSequence, StartSkillSequence, EndSkillSequence, SkillAttackSequence, DamageSequence,
            NoDeadDamageSequence, AvoidSequence, NotActableSequence;
    };

    ThumbnailAnimationSequence BuildSequences(Handle<RectTransform> target);
    Sequence NewSequence();
    Tween ScaleTo(Handle<RectTransform> target, Vector3 scale, Ease ease);
    Tween MoveTo(Handle<RectTransform> target, Axis axis, float offset, float seconds, Ease ease);
    Tween Shake(Handle<RectTransform> target);
    void AppendLunge(const Sequence& sequence, Handle<RectTransform> target);
    Sequence NewFlinch(Handle<RectTransform> target);
    void OnEndSkill();

    Handle<RectTransform> MoveRootRT() const { return isDeadUnitSkill ? deadUnitSkillMoveRoot : moveRoot; }
    Vector3 EnlargedScale() const { return {maxScale, maxScale, 1}; }
    void Play(Sequence ThumbnailAnimationSequence::* which);
    void OnAttackSortOrder(bool isAttack);

    Handle<RectTransform> moveRoot, deadUnitSkillMoveRoot;
    float maxScale = 1.3f;
    float scaleDuration = 0.1f;
    float scaleWaitDuration = 0.25f;
    Handle<TimelineDirector> skillPlayableDirector;
    float attackMoveX = 30;
    float attackMoveDuration = 0.1f;
    float attackMoveEndWaitDuration = 0.1f;
    Ease attackEase = Ease::OutQuad;
    /// For a layout whose units stand so close that the one who acts must be drawn over her neighbours.
    OptionalHandle<Canvas> thumbnailCanvas, gaugeCanvas, effectSortingGroup;
    int thumbnailDefaultSortOrder = -1;
    int gaugeDefaultSortOrder = 1;
    int effectDefaultSortOrder = 1;
    float damageMoveY = -30;
    float damageMoveDuration = 0.05f;
    Ease damageMoveEase = Ease::OutQuad;
    float damageReturnMoveDuration = 0.3f;
    Ease damageReturnMoveEase = Ease::InOutQuad;
    float avoidMoveY = 10;
    float avoidMoveDuration = 0.15f;
    Ease avoidMoveEase = Ease::Linear;
    float avoidReturnMoveDuration = 0.15f;
    Ease avoidReturnMoveEase = Ease::InOutQuad;
    float notActableShakeDuration = 0.5f;
    float notActableShakeX = 12;
    int notActableShakeVibrato = 12;
    float notActableScaleDownWaitDuration = 0.1f;
    Ease notActableEase = Ease::Linear;
    FIELDS(moveRoot, deadUnitSkillMoveRoot, maxScale, scaleDuration, scaleWaitDuration, skillPlayableDirector,
           attackMoveX, attackMoveDuration, attackMoveEndWaitDuration, attackEase, thumbnailCanvas, gaugeCanvas,
           effectSortingGroup, thumbnailDefaultSortOrder, gaugeDefaultSortOrder, effectDefaultSortOrder, damageMoveY,
           damageMoveDuration, damageMoveEase, damageReturnMoveDuration, damageReturnMoveEase, avoidMoveY,
           avoidMoveDuration, avoidMoveEase, avoidReturnMoveDuration, avoidReturnMoveEase, notActableShakeDuration,
           notActableShakeX, notActableShakeVibrato, notActableScaleDownWaitDuration, notActableEase)

    Vector2 defaultPosition{0};
    Vector3 defaultScale{1};
    std::string id;
    ThumbnailAnimationSequence defaultAnimationSequence, deadUnitSkillAnimationSequence;
    Sequence currentSequence;
    /// Owns the wait for the end of the skill's flash.
    Lifetime flash;
    bool isSkillAttack = false;
    bool isDeadUnitSkill = false;
};

} // namespace Battle
} // namespace Orvel
