/*
 * Runs the touch-anywhere hint of a result screen, with its close and next variants. One flag for
 * the whole program says whether a guide holds the screen, and an event carries each change of it
 * to the areas that have woken. Waking subscribes an area to that event and to the back key.
 * Enabling reads the flag and starts the fades, which disabling drops, so each showing starts from
 * a clear hint. The variants call the base methods first and then add their own parts.
 */
#include "common/widgets/buttons/touch_buttons.h"

#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/event.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/tween_animation.h"
#include "messages/back_button_messages.h"

namespace Orvel {
namespace {

constexpr float FadeSeconds = 0.8f;
constexpr float FaintAlpha = 0.3f;

/// Whether a tutorial's guide holds the screen now.
bool isHeldByGuide = false;

/// Tells every touch area when a guide comes or goes.
Event<bool>& HeldByGuide()
{
    // Built at the first call and never destroyed, so a subscriber that goes away while the
    // program exits can still reach it.
    [[clang::no_destroy]] static Event<bool> changes;
    return changes;
}

Tween FadeIn(Owner owner, Handle<CanvasGroup> group)
{
    // The group is cleared at once, since the fade starts from whatever alpha it finds, and on a
    // second showing that is left over from the last pulse.
    group->SetAlpha(0);
    return Tweens::Fade(owner, group, 1, FadeSeconds).SetEase(Ease::Linear);
}

/// Draws out the two lines of the short look.
class CommonTouchCloseButtonShortAnimation final : public Component {
public:
    void OnEnable() override
    {
        constexpr float Thick = 3, Thin = 1, LongLine = 400, ShortLine = 230;
        lineLeftToRight->SetSizeDelta({Thick, 0});
        lineRightToLeft->SetSizeDelta({Thick, 0});
        gradient->SetColor({0, 0, 0, 0});

        currentSequence = Sequence(this);
        // The gradient fades over 0 to 0.5 s. The lines grow over 0 to 0.7 s and 0.2 to 0.7 s, so
        // both reach full length together, and then thin from 3 to 1 until 1.2 s.
        currentSequence.Insert(0, Tweens::Fade(this, gradient, 1, 0.5f))
            .Insert(0, Tweens::Resize(this, lineLeftToRight, {Thick, LongLine}, 0.7f))
            .Insert(0.2f, Tweens::Resize(this, lineRightToLeft, {Thick, ShortLine}, 0.5f))
            .Insert(0.7f, Tweens::Resize(this, lineLeftToRight, {Thin, LongLine}, 0.5f))
            .Insert(0.7f, Tweens::Resize(this, lineRightToLeft, {Thin, ShortLine}, 0.5f));
    }

    void OnDisable() override { currentSequence.Kill(); }

private:
    Handle<RectTransform> lineLeftToRight;
    Handle<RectTransform> lineRightToLeft;
    Handle<Graphic> gradient;
    FIELDS(lineLeftToRight, lineRightToLeft, gradient)

    Sequence currentSequence;
};

} // namespace

void TouchToContinueButton::SetHeldByGuide(bool isHeld)
{
    // The exchange stores the new value and hands back the old one, so a repeated call with the
    // same value raises nothing.
    if (std::exchange(isHeldByGuide, isHeld) != isHeld)
        HeldByGuide().Invoke(isHeld);
}

void TouchToContinueButton::OnWake()
{
    HeldByGuide().Subscribe(this, [this](bool isHeld) { effect->GetObject()->SetActive(!isHeld); });
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        // The message reaches every area that has woken, hidden ones included, so each checks for
        // itself that it is on screen.
        if (!IsActiveInHierarchy() || IsDisableBackButton)
            return;
        // The key never touches the button, so its sound and its click are set off by hand.
        button->PlaySe();
        button->OnClickUp().Invoke();
    });
}

void TouchToContinueButton::OnEnable()
{
    // Catches up with a guide that came before this area subscribed.
    effect->GetObject()->SetActive(!isHeldByGuide);
    // The hint goes from 0 to 1 in 0.8 s, then swings between 1 and 0.3, 0.8 s each way, until
    // `fades` is dropped.
    FadeIn(fades, effect).OnComplete([this] {
        Tweens::Fade(fades, effect, FaintAlpha, FadeSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(Tween::Endless, LoopType::Yoyo);
    });
}

void CommonTouchCloseButton::OnWake()
{
    TouchToContinueButton::OnWake();
    for (const Handle<EngineObject>& object : shortObjects)
        object->SetActive(isShort);
    for (const Handle<EngineObject>& object : screenObjects)
        object->SetActive(!isShort);
}

void CommonTouchCloseButton::OnEnable()
{
    TouchToContinueButton::OnEnable();
    // Fades in once and stays, unlike the hint, but belongs to the same lifetime.
    FadeIn(fades, imageContainer);
}

void CommonTouchNextButton::OnEnable()
{
    TouchToContinueButton::OnEnable();
    for (const Handle<TweenAnimation>& animation : tweenAnimations)
        animation->Restart();
}

REGISTER_COMPONENT(CommonTouchCloseButton);
REGISTER_COMPONENT(CommonTouchCloseButtonShortAnimation);
REGISTER_COMPONENT(CommonTouchNextButton);

} // namespace Orvel
