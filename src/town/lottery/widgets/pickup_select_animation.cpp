#include "town/lottery/widgets/pickup_select_animation.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/canvas.h"

namespace Orvel::Lottery {

Sequence& PickupSelectAnimation::Built()
{
    if (isBuilt)
        return sequence;
    isBuilt = true;
    canvasGroup->SetInteractable(isOn);
    sequence = Sequence(this);
    sequence.Insert(0,
                    Tweens::Fade(this, canvasGroup, canvasGroup->Alpha(), duration).From(0.0f).SetEase(Ease::Linear));
    const float y = rectTransform->AnchoredPosition().y;
    sequence.Insert(0, Tweens::AnchoredMove(this, rectTransform, Axis::Vertical, y, duration)
                           .From(y - distance)
                           .SetEase(Ease::OutQuad)
                           .OnComplete([this] { canvasGroup->SetInteractable(!isOn); }));
    sequence.OnComplete([this] { Finish(); });
    sequence.OnRewind([this] { Finish(); });
    // The panel takes no tap while it moves, and the taps are blocked while it closes: it goes by real time, which a
    // busy device's slow frames do not stretch as they do the game's clock.
    sequence.SetTimeMode(TimeMode::Real);
    // Kept at its end, to be played again.
    sequence.SetAutoKill(false);
    sequence.Pause();
    return sequence;
}

void PickupSelectAnimation::Finish()
{
    if (onComplete)
        std::exchange(onComplete, {})();
}

void PickupSelectAnimation::PlayAnimation(std::function<void()> complete)
{
    onComplete = std::move(complete);
    Built().Restart();
}

void PickupSelectAnimation::PlayBackwards(std::function<void()> complete)
{
    onComplete = std::move(complete);
    Built().PlayBackwards();
}

REGISTER_COMPONENT(PickupSelectAnimation);

} // namespace Orvel::Lottery
