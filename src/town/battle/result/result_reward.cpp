/*
 * Fills a row of the reward list, and rolls the list when the timeline sends a scroll message
 * while the list is active. The two components do not call each other: `ResultReward` is set up by
 * its caller, while the scroll animation listens to the message broker from its waking on.
 */
#include "town/battle/result/result_reward.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/text.h"
#include "messages/timeline_messages.h"

namespace Orvel::Battle {
namespace {

/// Rolls a reward list that is too long for its window, when the result's timeline says so.
class ResultRewardScrollAnimation final : public Component {
public:
    void OnWake() override
    {
        // The resting place, read before any roll has moved the container; each roll starts from
        // it.
        defaultContainerPosition = container->AnchoredPosition();
        Broker::Receive<UITimelineMessage>().Subscribe(this, [this](const UITimelineMessage& message) {
            if (message.MessageType == PublishMessageType::Scroll && IsActiveInHierarchy())
                Roll();
        });
    }

    void OnDisable() override { rolling.Kill(); }

private:
    void Roll()
    {
        // Killed before the reset, or a roll still running would go on moving the container.
        rolling.Kill();
        container->SetAnchoredPosition(defaultContainerPosition);
        const float hidden = container->Size().y - mask->Size().y;
        if (hidden <= 0)
            return;
        // The list moves by the height that does not fit. With a container of 500, a window of 260
        // and a resting y of 0, it ends at 240, which takes 2 seconds at a speed of 120.
        const float endY = defaultContainerPosition.y + hidden;
        rolling =
            Tweens::AnchoredMove(this, container, Axis::Vertical, endY, endY / speed).SetEase(ease).SetDelay(delay);
    }

    Handle<RectTransform> mask;
    Handle<RectTransform> container;
    /// In units a second.
    float speed = 120;
    float delay = 0.2f;
    Ease ease = Ease::OutQuad;
    FIELDS(mask, container, speed, delay, ease)

    Vector2 defaultContainerPosition{0};
    Tween rolling;
};

} // namespace

REGISTER_COMPONENT(ResultReward);
REGISTER_COMPONENT(ResultRewardScrollAnimation);

void ResultReward::Setup(const Parameter& parameter)
{
    const bool hasQuantity = !parameter.Quantity.empty();
    nameOnlyText->SetActive(!hasQuantity);
    nameAndQuantityRoot->SetActive(hasQuantity);
    (hasQuantity ? nameText : nameOnlyText)->SetText(parameter.Name);
    quantityText->SetText(parameter.Quantity);
}

} // namespace Orvel::Battle
