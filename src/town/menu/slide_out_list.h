#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CommonTouchCloseButton;
class ScreenTransition;

/// A list that opens over a blurred picture of the screen, with no view of its own. A tap beside it closes it once the
/// picture has faded in, as does the back key: a tap that comes sooner is the second of a double tap on what opened it.
class SlideOutList : public Component {
public:
    bool IsCurrentOpen() const { return isCurrentOpen; }

    void OnWake() override;

protected:
    void SetOpen(bool isOpen);
    virtual void OnOpened() {}
    virtual void OnClickClose() = 0;
    /// Brings back the side buttons and the footer, if this is the home screen.
    static void RestoreGlobalMenu();

    float blurFadeDuration = 0.3f;
    Handle<CommonTouchCloseButton> closeButton;
    FIELDS(blurFadeDuration, closeButton)

private:
    void Blur();

    Handle<ScreenTransition> blurObject;
    bool isCurrentOpen = false;
    bool isArriving = false;
    Subscription arrival;
};

} // namespace Orvel
