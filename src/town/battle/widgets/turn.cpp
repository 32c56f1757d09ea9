/*
 * Switches a dial between a turn number and a countdown by turning it and crossfading two groups.
 * ShowFace does the switch for both setters, while OnUpdate lowers the count each frame by the
 * real time that has passed and ShowCount splits it into two texts. The countdown stops itself
 * once it falls below zero.
 */
#include "town/battle/widgets/turn.h"

#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Battle {

void Turn::OnEnable()
{
    for (const Handle<TweenAnimation>& animation : baseAnimations)
        animation->Restart();
}

void Turn::OnDisable()
{
    for (const Handle<TweenAnimation>& animation : baseAnimations)
        animation->Pause();
}

void Turn::SetTurnNumber(int turnNumber, bool isAnimation)
{
    turnNumberText->Format(turnNumber);
    ShowFace(true, isAnimation);
}

void Turn::SetCountDown(float seconds, bool isAnimation)
{
    ShowFace(false, isAnimation);
    isCountDown = true;
    count = seconds;
    prevRealtimeSinceStartup = Time::RealSinceStartup();
    ShowCount();
}

void Turn::ShowFace(bool isTurn, bool isAnimation)
{
    // The animated rotation is relative, so a switch still under way is finished first; otherwise
    // the new one would start from a half-turned angle.
    change.Complete();
    const float turnAlpha = isTurn ? 1 : 0;
    if (isAnimation) {
        change = Sequence(this)
                     .Append(Tweens::Rotate(this, rotateRectTransform, {0, 0, rotateAngle}, animationDuration)
                                 .SetRelative()
                                 .SetEase(rotateEase))
                     .Join(Tweens::Fade(this, turnGroup, turnAlpha, animationDuration))
                     .Join(Tweens::Fade(this, timeGroup, 1 - turnAlpha, animationDuration));
    } else {
        rotateRectTransform->SetLocalEulerAngles({0, 0, isTurn ? 0 : rotateAngle});
        turnGroup->SetAlpha(turnAlpha);
        timeGroup->SetAlpha(1 - turnAlpha);
    }
}

void Turn::OnUpdate()
{
    if (!isCountDown)
        return;

    const double now = Time::RealSinceStartup();
    // The exchange stores the new time as it yields the old, so each frame's real time is taken
    // off once.
    count -= static_cast<float>(now - std::exchange(prevRealtimeSinceStartup, now));
    if (count < 0) {
        count = 0;
        isCountDown = false;
    }
    ShowCount();
}

void Turn::ShowCount()
{
    // A count of 12.5 shows as 12 and 50; both parts are cut, not rounded.
    secondsText->Format(TruncateToInt(count));
    decimalSecondsText->Format(TruncateToInt(std::fmod(count, 1.0f) * 100));
}

REGISTER_COMPONENT_AS(Turn, "BattleTurn");

} // namespace Orvel::Battle
