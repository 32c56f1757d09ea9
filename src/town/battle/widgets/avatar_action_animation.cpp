/*
 * Moves a unit's picture in battle by replaying tween sequences that are built once, when the
 * component wakes. Two sets are built, one for each move root, and `isDeadUnitSkill` decides which
 * one a `Play...` call takes its sequence from. Each call pauses whatever was running and restarts
 * the chosen sequence. Callbacks inside the sequences change the sorting order and publish
 * `StartAttackEffect` and `AvatarUpdateAlive` under the unit's id. A small component at the end
 * gives canvases the sorting layer of their parent.
 */
#include "town/battle/widgets/avatar_action_animation.h"

#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "sound/se_playback.h"
#include "stage/timeline/timeline_player.h"
#include "town/battle/battle_messages.h"

#include <numbers>

namespace Orvel::Battle {

void AvatarThumbnailActionAnimation::OnWake()
{
    // The place of rest must be read before the sequences are built, since `BuildSequences` works
    // out its targets from it on the spot. Both roots share the position and scale of `moveRoot`.
    defaultPosition = moveRoot->AnchoredPosition();
    defaultScale = moveRoot->LocalScale();
    skillPlayableDirector->SetActive(false);
    defaultAnimationSequence = BuildSequences(moveRoot);
    deadUnitSkillAnimationSequence = BuildSequences(deadUnitSkillMoveRoot);
}

void AvatarThumbnailActionAnimation::OnDisable()
{
    Stop();
    // `Stop` has dropped the wait that would have hidden the flash, so it is hidden here.
    skillPlayableDirector->SetActive(false);
    // A paused sequence leaves its target in mid-move, so both roots are put back by hand.
    for (const Handle<RectTransform>& target : {moveRoot, deadUnitSkillMoveRoot}) {
        target->SetAnchoredPosition(defaultPosition);
        target->SetLocalScale(defaultScale);
    }
    isSkillAttack = isDeadUnitSkill = false;
    // An interrupted sequence does not reach the callback that lowers the picture again.
    OnAttackSortOrder(false);
}

auto AvatarThumbnailActionAnimation::BuildSequences(Handle<RectTransform> target) -> ThumbnailAnimationSequence
{
    // The inner callback captures `this` alone, because it outlives this call and its locals.
    const auto enlarge = [&](Ease ease) -> Sequence {
        return NewSequence()
            .AppendCallback([this] { OnAttackSortOrder(true); })
            .Append(ScaleTo(target, EnlargedScale(), ease));
    };
    ThumbnailAnimationSequence set;

    // With the default durations the picture is large at 0.1 s, lunges at 0.35 s, strikes at 0.45
    // s, is back at 0.55 s and has shrunk again at 0.75 s.
    set.AttackSequence = enlarge(attackEase).AppendInterval(scaleWaitDuration);
    AppendLunge(set.AttackSequence, target);
    set.AttackSequence.AppendInterval(attackMoveEndWaitDuration)
        .Append(ScaleTo(target, defaultScale, attackEase))
        .OnComplete([this] { OnAttackSortOrder(false); });

    // Ends with the picture still enlarged and raised. `EndSkillSequence` undoes both, so the two
    // belong together.
    set.StartSkillSequence = enlarge(attackEase);
    set.EndSkillSequence = NewSequence().Append(ScaleTo(target, defaultScale, attackEase));
    set.EndSkillSequence.OnComplete([this] { OnEndSkill(); });

    // The picture is large already, so the time of the enlargement is only waited out: 0.25 + 0.1
    // = 0.35 s by default, which makes the blow land at the same moment as in `AttackSequence`.
    set.SkillAttackSequence = NewSequence().AppendInterval(scaleWaitDuration + scaleDuration);
    AppendLunge(set.SkillAttackSequence, target);

    // The same movement twice. Only the second reports its end, which lets the thumbnail play the
    // fall after the flinch.
    set.NoDeadDamageSequence = NewFlinch(target);
    set.DamageSequence = NewFlinch(target);
    set.DamageSequence.OnComplete([this] {
        // One who falls to her own blow finishes her skill first.
        if (!isSkillAttack)
            Broker::Publish(AvatarUpdateAlive{id});
    });

    set.AvoidSequence = NewSequence()
                            .Append(MoveTo(target, Axis::Vertical, avoidMoveY, avoidMoveDuration, avoidMoveEase))
                            .Append(MoveTo(target, Axis::Vertical, 0, avoidReturnMoveDuration, avoidReturnMoveEase));

    set.NotActableSequence = NewSequence()
                                 .Append(ScaleTo(target, EnlargedScale(), notActableEase))
                                 .AppendInterval(scaleWaitDuration)
                                 .AppendCallback([] { Orvel::PlaySe(SeType::NotActable); })
                                 .Append(Shake(target))
                                 .AppendInterval(notActableScaleDownWaitDuration)
                                 .Append(ScaleTo(target, defaultScale, notActableEase));
    return set;
}

Sequence AvatarThumbnailActionAnimation::NewSequence()
{
    // Each sequence is built long before its first use and restarted many times, so it must
    // neither start by itself nor be discarded when it ends.
    Sequence sequence(this);
    sequence.SetAutoKill(false).Pause();
    return sequence;
}

Tween AvatarThumbnailActionAnimation::ScaleTo(Handle<RectTransform> target, Vector3 scale, Ease ease)
{
    return Tweens::Scale(this, target, scale, scaleDuration).SetEase(ease);
}

/// Offsets count from the place of rest, so that interrupted moves do not add up.
Tween AvatarThumbnailActionAnimation::MoveTo(Handle<RectTransform> target, Axis axis, float offset, float seconds,
                                             Ease ease)
{
    return Tweens::AnchoredMove(this, target, axis, defaultPosition[ToInt(axis)] + offset, seconds).SetEase(ease);
}

Tween AvatarThumbnailActionAnimation::Shake(Handle<RectTransform> target)
{
    // The sine passes through `notActableShakeVibrato` half swings, 12 by default, or six to each
    // side, while the factor `1 - progress` shrinks them. At progress 1/24 the offset is 12 *
    // 23/24 = 11.5, and at 1 it is 0, so the picture ends at rest.
    const auto show = [this, target](float progress) {
        const float swing = std::sin(progress * notActableShakeVibrato * std::numbers::pi_v<float>);
        target->SetAnchoredPosition(defaultPosition + Vector2(swing * notActableShakeX * (1 - progress), 0));
    };
    return Tweens::Value(this, 0, 1, notActableShakeDuration, show).SetEase(notActableEase);
}

// Extends the caller's own sequence, although the reference is const: a `Sequence` is a handle to
// shared state.
void AvatarThumbnailActionAnimation::AppendLunge(const Sequence& sequence, Handle<RectTransform> target)
{
    sequence.Append(MoveTo(target, Axis::Horizontal, attackMoveX, attackMoveDuration, attackEase))
        .AppendCallback([this] {
            // Runs at the far end of the lunge. The id is read at that moment, so `SetId` may
            // change it after the sequences are built.
            Orvel::PlaySe(SeType::AttackMove);
            Broker::Publish(StartAttackEffect{id});
        })
        .Append(MoveTo(target, Axis::Horizontal, 0, attackMoveDuration, attackEase));
}

Sequence AvatarThumbnailActionAnimation::NewFlinch(Handle<RectTransform> target)
{
    return NewSequence()
        .Append(MoveTo(target, Axis::Vertical, damageMoveY, damageMoveDuration, damageMoveEase))
        .Append(MoveTo(target, Axis::Vertical, 0, damageReturnMoveDuration, damageReturnMoveEase));
}

void AvatarThumbnailActionAnimation::OnEndSkill()
{
    OnAttackSortOrder(false);
    // The exchange stands first so that the flag is cleared in either case. This is where a fall
    // held back by `DamageSequence` is reported at last; the message also goes out for a living
    // unit, and its receiver has to check.
    if (std::exchange(isSkillAttack, false) || isDeadUnitSkill)
        Broker::Publish(AvatarUpdateAlive{id});
}

void AvatarThumbnailActionAnimation::PlayAttack()
{
    Orvel::PlaySe(SeType::AttackActivate);
    Play(&ThumbnailAnimationSequence::AttackSequence);
}

void AvatarThumbnailActionAnimation::PlaySkillAttack()
{
    // Stays set until `OnEndSkill` or `OnDisable`, and holds back the message of `DamageSequence`
    // meanwhile.
    isSkillAttack = true;
    Play(&ThumbnailAnimationSequence::SkillAttackSequence);
}

void AvatarThumbnailActionAnimation::PlayDamage(bool isPlayDeadAnim)
{
    Play(isPlayDeadAnim ? &ThumbnailAnimationSequence::DamageSequence
                        : &ThumbnailAnimationSequence::NoDeadDamageSequence);
}

void AvatarThumbnailActionAnimation::PlayAvoid()
{
    Orvel::PlaySe(SeType::AttackAvoid);
    Play(&ThumbnailAnimationSequence::AvoidSequence);
}

void AvatarThumbnailActionAnimation::PlayNotActable()
{
    Play(&ThumbnailAnimationSequence::NotActableSequence);
}

void AvatarThumbnailActionAnimation::PlayStartSkill(bool isSkip)
{
    if (isSkip) {
        Stop();
        MoveRootRT()->SetLocalScale(EnlargedScale());
        return;
    }

    Play(&ThumbnailAnimationSequence::StartSkillSequence);
    TimelinePlayer::PlayEffect(skillPlayableDirector);
    Orvel::PlaySe(SeType::SkillActivate);
    // Must follow `Play`, whose call to `Stop` drops everything that `flash` owns.
    ReachedAsObservable(skillPlayableDirector).Subscribe(flash, [this] { skillPlayableDirector->SetActive(false); });
}

void AvatarThumbnailActionAnimation::PlayEndSkill()
{
    Play(&ThumbnailAnimationSequence::EndSkillSequence);
}

// The pointer to member names the same sequence in either set, so callers need not know which root
// is moving.
void AvatarThumbnailActionAnimation::Play(Sequence ThumbnailAnimationSequence::* which)
{
    Stop();
    currentSequence = (isDeadUnitSkill ? deadUnitSkillAnimationSequence : defaultAnimationSequence).*which;
    currentSequence.Restart();
}

void AvatarThumbnailActionAnimation::Stop()
{
    // Paused and not killed, since the set still holds the sequence for its next restart.
    std::exchange(currentSequence, {}).Pause();
    flash.DropAll();
}

void AvatarThumbnailActionAnimation::OnAttackSortOrder(bool isAttack)
{
    // Far enough for her picture to pass her neighbours' gauges, with her own gauges still in front of it.
    constexpr int CanvasLift = 2;
    // One less than the canvases get. With the default orders a raised picture sorts at 1, the
    // effects at 2 and the gauges at 3, so the effects stay between the two.
    constexpr int EffectLift = 1;
    if (thumbnailCanvas)
        thumbnailCanvas->SetSortingOrder(thumbnailDefaultSortOrder + (isAttack ? CanvasLift : 0));
    if (gaugeCanvas)
        gaugeCanvas->SetSortingOrder(gaugeDefaultSortOrder + (isAttack ? CanvasLift : 0));
    if (effectSortingGroup)
        effectSortingGroup->SetSortingOrder(effectDefaultSortOrder + (isAttack ? EffectLift : 0));
}

/// Puts canvases that sort by their own order on the sorting layer of the screen that they are placed in.
class RuntimeOverrideCanvasResolver final : public Component {
public:
    // Runs once, on waking, so a later change of the parent's layer is not followed.
    void OnWake() override
    {
        for (const Handle<Canvas>& canvas : targetCanvases) {
            if (canvas->OverridesSorting())
                canvas->SetSortingLayerName(parentCanvas->SortingLayerName());
        }
    }

private:
    Handle<Canvas> parentCanvas;
    std::vector<Handle<Canvas>> targetCanvases;
    FIELDS(parentCanvas, targetCanvases)
};

REGISTER_COMPONENT(AvatarThumbnailActionAnimation);
REGISTER_COMPONENT(RuntimeOverrideCanvasResolver);

} // namespace Orvel::Battle
