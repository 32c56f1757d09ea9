#include "base/text/text.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/tables/guides/tutorials.h"
#include "messages/transition_messages.h"
#include "tutorial/guide/guide_messages.h"
#include "view/view_messages.h"

#include <optional>

namespace Orvel {
namespace {

/// Dims the screen and takes every tap while a guide is focused, or a script keeps it up.
class TutorialGuideCover final : public Component {
public:
    /// Whether a script keeps the cover up now.
    static bool IsKeepDisplay() { return isKeepDisplay; }

    void OnWake() override;
    void OnDestroy() override { TouchToContinueButton::SetHeldByGuide(false); }

private:
    bool IsShow() const { return isFocusGuide || isKeepDisplay; }
    void UpdateGuideCover() { SetShown(IsShow()); }
    void Hide() { SetShown(false); }
    /// While it is up, no "tap to close" may stand under it: it takes that tap.
    void SetShown(bool isShown)
    {
        blockImage->SetEnabled(isShown);
        TouchToContinueButton::SetHeldByGuide(isShown);
    }

    Handle<Image> blockImage;
    FIELDS(blockImage)

    bool isFocusGuide = false;
    /// There is one cover, and the scripts that keep it ask after it.
    static inline bool isKeepDisplay = false;
};

void TutorialGuideCover::OnWake()
{
    isKeepDisplay = false;
    Hide();
    Broker::Receive<FocusTutorialGuideMessage>().Subscribe(this, [this] {
        isFocusGuide = true;
        UpdateGuideCover();
    });
    Broker::Receive<HideTutorialGuideMessage>().Subscribe(this, [this] {
        isFocusGuide = false;
        if (!isKeepDisplay)
            Hide();
    });
    Broker::Receive<KeepDisplayTutorialGuideCoverMessage>().Subscribe(this, [this](const auto& message) {
        isKeepDisplay = message.IsKeepDisplay;
        UpdateGuideCover();
    });
    Broker::Receive<PreparationScreenTransition>().Subscribe(this, [this] { Hide(); });
    Broker::Receive<ViewEnter>().Subscribe(this, [this] { UpdateGuideCover(); });
    Broker::Receive<ViewResume>().Subscribe(this, [this] { UpdateGuideCover(); });
}

struct WindowTransformSetting {
    Vector2 position{0};
    Vector2 anchor{0.5f};
    FIELDS(position, anchor)
};

/// Types out a tutorial's line, and waits for a tap once that is complete.
class TutorialMessageWindow final : public Component {
public:
    void OnWake() override;

private:
    void Show(const ShowTutorialMessageWindowMessage& message);
    void Type(const std::string& line);
    void Hide();

    Handle<TweenAnimation> tweenAnimation;
    Handle<CommonPushButton> button;
    WindowTransformSetting topTransformSetting;
    WindowTransformSetting bottomTransformSetting;
    Handle<RectTransform> goMessageWindow;
    Handle<Text> messageText;
    /// Seconds to a character.
    float messageSpeed = 0.05f;
    Handle<EngineObject> goNextArrow;
    FIELDS(tweenAnimation, button, topTransformSetting, bottomTransformSetting, goMessageWindow, messageText,
           messageSpeed, goNextArrow)

    /// The row shown, until the player taps on.
    std::optional<int> shownId;
    Tween typing;
};

void TutorialMessageWindow::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        if (goNextArrow->IsActiveSelf())
            Hide();
    });
    Hide();
    Broker::Receive<ShowTutorialMessageWindowMessage>().Subscribe(this, [this](const auto& message) { Show(message); });
}

void TutorialMessageWindow::Show(const ShowTutorialMessageWindowMessage& message)
{
    shownId = message.MessageId;
    goMessageWindow->SetActive(true);
    button->SetActive(true);
    tweenAnimation->Restart();

    // An unknown line leaves the window empty, so that the player can still tap on.
    const auto row = Table<TutorialMessageData>().FirstOrDefaultWithErrorLog(message.MessageId);
    Type(row ? row->Message : "");

    const WindowTransformSetting& place = row && row->IsTop ? topTransformSetting : bottomTransformSetting;
    goMessageWindow->SetAnchorMin(place.anchor);
    goMessageWindow->SetAnchorMax(place.anchor);
    goMessageWindow->SetAnchoredPosition(place.position);
}

void TutorialMessageWindow::Type(const std::string& line)
{
    const auto length = static_cast<float>(Utf16Length(line));
    goNextArrow->SetActive(false);
    messageText->SetText(line);
    messageText->SetVisibleCharacters(0);

    typing.Kill();
    typing = Tweens::Value(this, 0, length, messageSpeed * length,
                           [this](float typed) { messageText->SetVisibleCharacters(static_cast<int>(typed)); });
    typing.SetEase(Ease::Linear).OnComplete([this] { goNextArrow->SetActive(true); });
}

void TutorialMessageWindow::Hide()
{
    goMessageWindow->SetActive(false);
    button->SetActive(false);
    if (const auto id = std::exchange(shownId, std::nullopt))
        Broker::Publish(TutorialMessageReadMessage{*id});
}

} // namespace

REGISTER_COMPONENT(TutorialGuideCover);
REGISTER_COMPONENT(TutorialMessageWindow);

bool IsTutorialGuideCoverKept()
{
    return TutorialGuideCover::IsKeepDisplay();
}

} // namespace Orvel
