/*
 * Queues incoming push notifications and shows them one at a time. The cycle runs from ShowNext to
 * Show, after a wait to Hide, and after the closing tweens back to ShowNext, until the queue is
 * empty. The isWorking flag stays set through the whole cycle, so a notification that arrives
 * meanwhile is only queued and cannot cut in on the banner.
 */
#include "common/widgets/effects/play_cue.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "messages/application_messages.h"
#include "ui/text/ui_localization_text.h"
#include "ui/touch/vibrate_utils.h"

#include <deque>

namespace Orvel {
namespace {

constexpr int VibrationMilliseconds = 3;

/// The banner that shows, one after another, the push notifications that arrive while the game is open.
class CommonNotificationWindow final : public Component {
public:
    void OnWake() override;

private:
    void OnReceivedNotification(const OnReceivedPushNotification& notification);
    void ShowNext();
    void Show(const OnReceivedPushNotification& notification);
    void Hide();

    /// Its key gives the title of a notification that has none.
    Handle<UILocalizationText> title;
    Handle<Text> message;
    float openWaitSeconds = 3.5f;
    std::string showSeName = "SE_0045";
    std::string openAnimationKey = "In";
    std::string closeAnimationKey = "Out";
    std::vector<Handle<EngineObject>> animations;
    FIELDS(title, message, openWaitSeconds, showSeName, openAnimationKey, closeAnimationKey, animations)

    std::vector<Handle<TweenAnimation>> opening;
    std::vector<Handle<TweenAnimation>> closing;
    /// A banner is on the screen, or leaving it.
    bool isWorking = false;
    std::deque<OnReceivedPushNotification> receivedMessageQueue;
};

void CommonNotificationWindow::OnWake()
{
    // The tweens are sorted by id once, here; those with neither key are ignored.
    for (const Handle<EngineObject>& node : animations) {
        for (const Handle<TweenAnimation>& animation : node->GetComponents<TweenAnimation>()) {
            if (animation->Id() == openAnimationKey)
                opening.push_back(animation);
            else if (animation->Id() == closeAnimationKey)
                closing.push_back(animation);
        }
    }
    // Jumps the closing tweens to their end, so that the banner starts out in its closed state.
    for (const Handle<TweenAnimation>& animation : closing)
        animation->Complete();

    Broker::Receive<OnReceivedPushNotification>().Subscribe(
        this, [this](const OnReceivedPushNotification& notification) { OnReceivedNotification(notification); });
}

void CommonNotificationWindow::OnReceivedNotification(const OnReceivedPushNotification& notification)
{
    receivedMessageQueue.push_back(notification);
    if (!isWorking)
        ShowNext();
}

void CommonNotificationWindow::ShowNext()
{
    // The flag is cleared only here, when nothing is waiting, which lets the next arrival start
    // the cycle again.
    isWorking = !receivedMessageQueue.empty();
    if (!isWorking)
        return;
    // Show takes the front entry by reference, so it is removed only afterwards.
    Show(receivedMessageQueue.front());
    receivedMessageQueue.pop_front();
}

void CommonNotificationWindow::Show(const OnReceivedPushNotification& notification)
{
    title->SetDirectText(notification.Title.empty() ? LocalizationText::Get(title->LocalizationKey())
                                                    : notification.Title);
    message->SetText(notification.Message);
    for (const Handle<TweenAnimation>& animation : opening)
        animation->Restart();
    // Counted in real time, so a changed game speed does not alter how long the banner stays.
    RunAfter(this, openWaitSeconds, [this] { Hide(); }, TimeMode::Real);
    PlayCue(showSeName);
    VibrateUtils::VibrateForAndroid(VibrationMilliseconds);
}

void CommonNotificationWindow::Hide()
{
    // The next banner must wait for the slowest closing tween: with durations of 0.3 and 0.5 it
    // comes after 0.5 seconds. Without closing tweens the wait is 0.
    float longest = 0;
    for (const Handle<TweenAnimation>& animation : closing) {
        animation->Restart();
        longest = std::max(longest, animation->Duration());
    }
    RunAfter(this, longest, [this] { ShowNext(); }, TimeMode::Real);
}

} // namespace

REGISTER_COMPONENT(CommonNotificationWindow);

} // namespace Orvel
