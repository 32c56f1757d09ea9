/*
 * Shows the coins that a draw gave back. Play wires up one showing and starts the timeline, a
 * check on each frame reports when it reaches its end, and Close undoes the showing before it
 * tells the caller. The counter runs from its own OnEnable, so it depends on being given its
 * quantity before it is shown.
 */
#include "town/lottery/result/gacha_coin_back_effect.h"

#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/item_cells.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/item_rules.h"
#include "messages/back_button_messages.h"
#include "ui/text/ui_localization_text.h"

#include <cmath>

namespace Orvel::Lottery {

void GachaCoinBackCountUpEffect::CountUp(int64_t value)
{
    // The coins are named as every list of items names them.
    itemQuantityText->Format(value, ToName(ItemType::common_coin, 0).value_or(""));
}

void GachaCoinBackCountUpEffect::OnEnable()
{
    // A count still running from an earlier showing would go on writing to the same text.
    counting.Kill();
    CountUp(0);
    const auto end = static_cast<float>(itemQuantity);
    // The tween's getter and setter outlive this call, so they share the running value through the
    // pointer.
    auto current = std::make_shared<float>(0.0f);
    counting = Tweens::To(
        this, [current] { return *current; },
        [this, current](float value) {
            *current = value;
            // The tween yields fractions, so 12.6 is shown as 13.
            CountUp(std::llround(value));
        },
        end, duration);
    counting.SetEase(Ease::Linear);
}

void GachaCoinBackEffect::OnWake()
{
    GetObject()->SetActive(false);
    // Subscribed on the component itself rather than on the per-play lifetime, so DropAll in Play
    // and Close leaves the back key working.
    BackKeyPressesFor(this).Subscribe(this, [this] { Close(); });
}

void GachaCoinBackEffect::Play(int64_t quantity, std::function<void()> onStop, std::function<void()> onClose)
{
    disposable.DropAll();
    lastTime = 0;
    // The timeline is watched each frame; reaching its end lets the player close it.
    RunEvery(disposable, 0, [this, onStop = std::move(onStop)] {
        const double time = effectTimeline->Time();
        // Without this test onStop would run on every frame that the timeline rests at its end.
        // With a duration of 2, the step from 1.9 to 2 reports it and the next frame, still at 2,
        // does not.
        const bool changed = time != lastTime;
        lastTime = time;
        if (changed && time >= effectTimeline->Duration() && onStop)
            onStop();
    });
    closed = std::move(onClose);
    closeButton->OnClickUp().Subscribe(disposable, [this] { Close(); });
    countUpEffect->Setup(quantity);
    coinIcon->Setup(ItemType::common_coin, 0);
    GetObject()->SetActive(true);
    Broker::Publish(BackButtonScreenOverlayMessage{this, true, GetComponentInParent<Canvas>()});
    effectTimeline->Play();
}

void GachaCoinBackEffect::Close()
{
    // The callback is taken out first, so a second Close finds nothing to run. It is called last,
    // so that if it starts another Play, the clean-up here does not undo it.
    const std::function<void()> close = std::exchange(closed, {});
    disposable.DropAll();
    effectTimeline->SetTime(0);
    GetObject()->SetActive(false);
    if (close)
        close();
}

void GachaCoinBackEffect::OnDisable()
{
    Broker::Publish(BackButtonScreenOverlayMessage{.Publisher = this, .IsAdd = false});
}

REGISTER_COMPONENT(GachaCoinBackEffect);
REGISTER_COMPONENT(GachaCoinBackCountUpEffect);

} // namespace Orvel::Lottery
