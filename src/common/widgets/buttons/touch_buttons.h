#pragma once

#include "engine/scene/engine_object.h"

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class TweenAnimation;

/// An area that the player touches to leave a result. Its hint fades in and pulses, and the back key counts as a touch.
/// Subscribe to its button's `OnClickUp`.
class TouchToContinueButton : public Component {
public:
    Handle<CommonPushButton> Button() const { return button; }

    bool IsDisableBackButton = false;

    /// While a tutorial's guide holds the screen only its target takes a tap, so no hint may ask for a tap anywhere:
    /// the guide's cover tells every such area when it comes and goes.
    static void SetHeldByGuide(bool isHeld);

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override { fades.DropAll(); }

protected:
    Handle<CommonPushButton> button;
    Handle<CanvasGroup> effect;
    FIELDS(button, effect, IsDisableBackButton)

    /// Owns the tweens, which last while it is shown.
    Lifetime fades;
};

class CommonTouchCloseButton final : public TouchToContinueButton {
public:
    void OnWake() override;
    void OnEnable() override;

private:
    /// Shows the first of these two lists instead of the second.
    bool isShort = false;
    std::vector<Handle<EngineObject>> shortObjects;
    std::vector<Handle<EngineObject>> screenObjects;
    Handle<CanvasGroup> imageContainer;
    FIELDS_WITH_BASE(TouchToContinueButton, isShort, shortObjects, screenObjects, imageContainer)
};

class CommonTouchNextButton final : public TouchToContinueButton {
public:
    void OnEnable() override;

private:
    std::vector<Handle<TweenAnimation>> tweenAnimations;
    FIELDS_WITH_BASE(TouchToContinueButton, tweenAnimations)
};

} // namespace Orvel
