#pragma once

#include "engine/scene/component.h"
#include "engine/scene/lifetime.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <functional>

namespace Orvel {
class CommonItemIcon;
class CommonPushButton;
class TimelineDirector;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Lottery {

/// Counts the coins back from 0 each time it is shown.
class GachaCoinBackCountUpEffect final : public Component {
public:
    void Setup(int64_t quantity) { itemQuantity = quantity; }
    void CountUp(int64_t value);

    void OnEnable() override;

    float duration = 1.0f;

private:
    Handle<UILocalizationText> itemQuantityText;
    FIELDS(itemQuantityText, duration)

    int64_t itemQuantity = 0;
    /// The count under way, so that a new showing starts over.
    Tween counting;
};

/// The coins a draw gave back: its timeline plays, the count runs up, and its close button or the back key moves the
/// result on.
class GachaCoinBackEffect final : public Component {
public:
    /// `onStop` runs once the timeline has played to its end, `onClose` once the player has closed it.
    void Play(int64_t quantity, std::function<void()> onStop, std::function<void()> onClose);

    void OnWake() override;
    void OnDestroy() override { disposable.DropAll(); }
    void OnDisable() override;

private:
    void Close();

    Handle<TimelineDirector> effectTimeline;
    Handle<GachaCoinBackCountUpEffect> countUpEffect;
    Handle<CommonPushButton> closeButton;
    /// The coins' own picture, as every price and wallet shows them.
    Handle<CommonItemIcon> coinIcon;
    FIELDS(effectTimeline, countUpEffect, closeButton, coinIcon)

    /// What one play listens to; dropped when it is closed.
    Lifetime disposable;
    std::function<void()> closed;
    double lastTime = 0;
};

} // namespace Orvel::Lottery
