#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class TweenAnimation;

/// Buttons over a full-screen show that come in on a tap and fade out again a few seconds later, or stay once held.
///
/// The base animation brings them in; the faders take them out. Its own object and `roots` are shown only while the
/// buttons are.
class AutoHidingButtons final : public Component {
public:
    static constexpr float ShownSeconds = 3;

    /// Shown, or on their way out.
    bool IsShown() const { return isShown; }
    /// Does nothing while they are shown. With `isHeld` they stay for good.
    void Show(bool isHeld = false);
    /// Unless they are held.
    void Hide();

    void OnDestroy() override;

private:
    void Update(bool isShowing, bool isHeld);

    Handle<TweenAnimation> baseAnimation;
    std::vector<Handle<TweenAnimation>> faders;
    std::vector<Handle<EngineObject>> roots;
    FIELDS(baseAnimation, faders, roots)

    bool isShown = false;
    bool isHeld = false;
    /// Owns the wait before the fade and the faders' callbacks.
    Lifetime showing;
};

} // namespace Orvel
