#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "messages/overlay_messages.h"
#include "sound/se_playback.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Carries what is drawn in front of every screen.
class CommonFrontTopLayer final : public ViewLayer {};

/// Dims the whole screen when a `CurtainMessage` asks.
class CommonCurtain final : public Component {
    void OnWake() override
    {
        Broker::Receive<CurtainMessage>().Subscribe(this, [this](const CurtainMessage& message) {
            if (message.IsFadeIn)
                FadeIn(message.IsAnimation);
            else
                FadeOut(message.IsAnimation);
        });
    }

    void OnEnable() override { JumpTo(0); }

    void FadeIn(bool isAnimation)
    {
        if (canvasGroup->Alpha() == 1)
            return;
        if (isAnimation)
            animation->Restart();
        else
            JumpTo(1);
    }

    void FadeOut(bool isAnimation)
    {
        if (isAnimation && canvasGroup->Alpha() != 0)
            animation->PlayBackwards();
        else
            JumpTo(0);
    }

    /// The animation goes along, so that a fade under way ends and the next one has somewhere to come back from.
    void JumpTo(float alpha)
    {
        if (alpha == 0)
            animation->Rewind();
        else
            animation->Complete();
        canvasGroup->SetAlpha(alpha);
    }

    Handle<CanvasGroup> canvasGroup;
    Handle<TweenAnimation> animation;
    FIELDS(canvasGroup, animation)
};

/// The flash and the shutter sound of a photo being taken.
class ScreenFlash final : public Component {
    void OnStart() override
    {
        tweener->SetActive(false);
        tweener->OnComplete().Subscribe(this, [this] { tweener->SetActive(false); });
        Broker::Receive<ScreenFlashMessage>().Subscribe(this, [this] {
            tweener->SetActive(true);
            tweener->Restart();
            PlaySe(SeType::CaptureScreenShot);
        });
    }

    Handle<TweenAnimation> tweener;
    FIELDS(tweener)
};

REGISTER_COMPONENT(CommonFrontTopLayer);
REGISTER_COMPONENT(CommonCurtain);
REGISTER_COMPONENT(ScreenFlash);

} // namespace
} // namespace Orvel
