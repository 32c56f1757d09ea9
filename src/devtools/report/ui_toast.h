#pragma once

#include "engine/scene/component.h"

#include <deque>

namespace Orvel {

class Button;
class CanvasGroup;
class Text;

namespace Report {

/// Short notices that tell a tester how a report went, one at a time for `showTimeSec` each. Tapping one runs its
/// action, such as opening the posted file's page; the notice stays.
class UIToast final : public Component {
public:
    struct ToastInfo {
        std::string Title;
        std::string Message;
        std::function<void()> OnClickAction;
    };

    void Publish(std::string title, std::string message, std::function<void()> onClick = {});

    bool IsShow() const { return isShow; }

    void OnWake() override;
    void OnUpdate() override;

private:
    void Show(ToastInfo info);

    Handle<CanvasGroup> fader;
    Handle<Button> bgButton;
    Handle<Text> titleText;
    Handle<Text> messageText;
    float showTimeSec = 5;
    float hideFadeDuration = 0.3f;
    FIELDS(fader, bgButton, titleText, messageText, showTimeSec, hideFadeDuration)

    std::deque<ToastInfo> toastQueue;
    Subscription disposableInterval;
    std::function<void()> currentClickAction;
    bool isShow = false;
};

} // namespace Report
} // namespace Orvel
