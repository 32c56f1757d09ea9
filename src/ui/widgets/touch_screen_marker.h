#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class Text;
class TweenAnimation;

/// A blinking invitation to touch the screen. It starts hidden.
class TouchScreenMarker final : public Component {
public:
    static constexpr float ShowAlpha = 1;
    static constexpr float HideAlpha = 0;

    void Show();
    void Hide();

    void OnWake() override { Hide(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    /// It must leave the text's own alpha alone.
    Handle<TweenAnimation> tweener;
    Handle<Text> text;
    FIELDS(tweener, text)
};

} // namespace Orvel
