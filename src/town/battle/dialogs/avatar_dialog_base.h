#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class Canvas;
class CommonUniqueDialog;
class ScreenTransition;

namespace Battle {

/// A dialog inside the battle's screen. It is no view, so the replay goes on behind it.
class AvatarDialogBase : public Component {
public:
    /// Publishes `CloseAvatarDialog` once it has gone.
    virtual void Close();

    void OnWake() override;

protected:
    /// Blurs the screen and takes the back key. The frame is the subclass's to open.
    void Open();

    Handle<CommonUniqueDialog> dialog;
    Handle<Transform> blurParent;
    Handle<Canvas> canvas;
    FIELDS(dialog, blurParent, canvas)

private:
    void ReleaseBackKey();
    void OnClosed();

    Handle<ScreenTransition> screenTransition;
};

} // namespace Battle
} // namespace Orvel
