#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class Button;
class TweenAnimation;

/// The notice before the title, which a member reads out. A tap cuts it short.
class BootCaution final : public Component {
public:
    /// How long it stays once it has appeared, unless she takes longer.
    static constexpr float CautionTimeSeconds = 3;

    void OpenCaution(std::function<void()> onFinished);
    bool IsOpen() const { return isOpen; }

    void OnWake() override;

private:
    Routine StayUntilRead(float tweenSeconds);
    void OnCompleted();

    Handle<Button> screenButton;
    Handle<EngineObject> notice;
    std::vector<Handle<TweenAnimation>> bootTweeners;
    Handle<EngineObject> darkBgImage;
    FIELDS(screenButton, notice, bootTweeners, darkBgImage)

    bool isOpen = false;
    std::function<void()> finishCallback;
};

} // namespace Orvel
