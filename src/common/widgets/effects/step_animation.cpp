#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Orvel {
namespace {

/// Moves some elements one after another. They are placed by their anchors, since a row would put them back.
class StepAnimation final : public Component {
    void OnStart() override
    {
        for (const Handle<RectTransform>& element : moveTransforms) {
            const Tween step = Tweens::LocalMove(this, element, move, time);
            step.SetRelative()
                .SetEase(curve)
                .SetLoops(loop, loopType)
                .SetDelay(delay * static_cast<float>(steps.size()));
            steps.push_back(step.SetId("StepAnimation").SetAutoKill(false));
        }
    }

    void OnEnable() override
    {
        for (const Tween& step : steps)
            step.Restart();
    }

    void OnDisable() override
    {
        for (const Tween& step : steps)
            step.Pause();
    }

    std::vector<Handle<RectTransform>> moveTransforms;
    Ease curve = Ease::InOutSine;
    Vector3 move{0};
    float time = 0.4f;
    int loop = Tween::Endless;
    /// An ease does not return to where it began, so the next loop does that.
    LoopType loopType = LoopType::Yoyo;
    float delay = 0.1f;
    FIELDS(moveTransforms, curve, move, time, loop, loopType, delay)

    std::vector<Tween> steps;
};

REGISTER_COMPONENT(StepAnimation);

} // namespace
} // namespace Orvel
