/*
 * Builds one tween sequence for the blocks of the lottery top at its first use, then restarts,
 * completes or reverses that same sequence on each call.
 */
#include "town/lottery/top/gacha_change_animation.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/canvas.h"

namespace Orvel::Lottery {

void GachaChangeAnimation::AddBlock(Sequence& built, const Handle<RectTransform>& block,
                                    const Handle<CanvasGroup>& group, float from)
{
    // The present alpha is the goal, so a block meant to be half clear ends half clear.
    if (group)
        built.Insert(0, Tweens::Fade(this, group, group->Alpha(), duration).From(0.0f).SetEase(Ease::Linear));
    if (block) {
        // The layout's position is the end of the move. With y at 200, a from of 40 starts at 240
        // and one of -40 at 160.
        const float y = block->AnchoredPosition().y;
        built.Insert(
            0, Tweens::AnchoredMove(this, block, Axis::Vertical, y, duration).From(y + from).SetEase(Ease::OutQuad));
    }
}

Sequence& GachaChangeAnimation::Built()
{
    if (isBuilt)
        return sequence;
    // Built once: a second build during play would take half-moved blocks for their resting
    // places.
    isBuilt = true;
    sequence = Sequence(this);
    AddBlock(sequence, topButtonRT, topButtonCG, distance);
    AddBlock(sequence, gachaButtonRT, gachaButtonRectCG, -distance);
    AddBlock(sequence, costumeGachaButtonRT, costumeGachaButtonCG, -distance);
    AddBlock(sequence, bottomButtonRT, bottomButtonCG, -distance);
    AddBlock(sequence, pickupInfoRT, pickupInfoCG, -distance);
    // Kept at its end, to be played again.
    sequence.SetAutoKill(false);
    sequence.Pause();
    return sequence;
}

void GachaChangeAnimation::PlayAnimation()
{
    Built().Restart();
}

void GachaChangeAnimation::CompleteAnimation()
{
    Built().Complete();
}

void GachaChangeAnimation::BackwardsAnimation()
{
    Built().PlayBackwards();
}

REGISTER_COMPONENT(GachaChangeAnimation);

} // namespace Orvel::Lottery
