/*
 * Loops an effect that grows from 0.9 to its full scale while it fades out, then rests.
 */
#include "common/widgets/notices/common_badge.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/graphic.h"

namespace Orvel {

void CommonBadge::Play()
{
    constexpr float StartScale = 0.9f;

    // Without this, a second Play would leave two endless loops driving the same scale and alpha.
    Stop();
    effect->GetTransform()->SetLocalScale(Vector3(StartScale));
    effect->SetAlpha(1);
    sequence = Sequence(this);
    sequence.Append(Tweens::Scale(this, effect->GetTransform(), Vector3(scale), duration).SetEase(Ease::OutQuad))
        .Join(Tweens::Fade(this, effect, 0, duration).SetEase(Ease::OutQuad))
        .AppendInterval(interval)
        .SetLoops(Tween::Endless)
        .SetId("CommonBadge");
}

REGISTER_COMPONENT(CommonBadge);

} // namespace Orvel
