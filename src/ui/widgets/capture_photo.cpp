/*
 * Takes a picture of the screen when a named cue comes, and shows it in a set of images with a
 * tween. The cue leads to `Shoot`, whose result arrives through a callback in `Print`; a message
 * that the music repeats leads to `Clear`, which puts everything back for the next cue.
 */
#include "core/capture_screen.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/tween_animation.h"
#include "messages/overlay_messages.h"
#include "messages/timeline_messages.h"
#include "sound/sound_messages.h"

namespace Orvel {
namespace {

/// Photographs the screen at a timeline's cue, and shows the print until the music starts over.
class UICapturePhoto final : public Component {
public:
    void OnWake() override
    {
        SetShown(false);
        OnCue(captureTimelineMessage).Subscribe(this, [this] {
            // Asked when the cue comes, not when subscribing, so a cue that finds the node
            // inactive takes no picture.
            if (IsActiveInHierarchy())
                Shoot();
        });
        Broker::Receive<RepeatedBgmMessage>().Subscribe(this, [this] { Clear(); });
    }

private:
    void Shoot()
    {
        const auto camera = ComponentLocator::Create<CaptureScreen>();
        // Set before the shot is asked for, so that it is in place whenever the shot is taken.
        camera->OnShotCallback = [] { Broker::Publish(ScreenFlashMessage{}); };
        // The callback uses a bare `this`, so it is passed through the owner's guard.
        camera->ShotOnMemory(0,
                             Owner(this).Guard([this](const CaptureScreen::Result& shot) { Print(shot.TextureData); }));
    }

    void Print(const std::string& picture)
    {
        // An empty picture means that there is nothing to show: the images are hidden, and the
        // decoding, which needs data, is passed over.
        SetShown(!picture.empty());
        if (!picture.empty()) {
            const auto sprite = New<Sprite>(Texture::Decode(picture));
            sprite->pivot = {0, 0};
            fileImage->SetSprite(sprite);
            fileImage->SetPreserveAspect(true);
        }
        tweener->Restart();
    }

    void Clear()
    {
        SetShown(false);
        fileImage->SetSprite(nullptr);
        // Back to its start without playing, ready for the next print.
        tweener->Rewind();
    }

    void SetShown(bool isShown)
    {
        for (const Handle<Image>& image : {bgImage, photoBaseImage, fileImage})
            image->SetActive(isShown);
    }

    std::string captureTimelineMessage = "CaptureOverture";
    Handle<Image> bgImage;
    Handle<Image> photoBaseImage;
    Handle<Image> fileImage;
    Handle<TweenAnimation> tweener;
    FIELDS(captureTimelineMessage, bgImage, photoBaseImage, fileImage, tweener)
};

} // namespace

REGISTER_COMPONENT(UICapturePhoto);

} // namespace Orvel
