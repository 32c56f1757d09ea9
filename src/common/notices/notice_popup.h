#pragma once

#include "engine/scene/engine_object.h"
#include "engine/ui/pointer.h"
#include "messages/suppress_messages.h"

namespace Orvel {

class CommonTouchCloseButton;
class ScreenTransition;
class TimelineDirector;
enum class VoicePlayType : int32_t;

/// The screen has its transition layer, and a view on top that has arrived.
bool IsTopViewActive();

/// Something that comes up over every screen once nothing holds it back, and that a touch closes after a moment.
class NoticePopup : public Component, public IPressHandler {
public:
    bool IsShow() const { return showObject->IsActiveInHierarchy(); }

    void OnWake() override;
    /// A tap on what it shows, its figures or a reward, closes it as a tap anywhere else does; a drag scrolls what it
    /// lists.
    void OnPointerClick(const PointerEvent&) override { CloseAsIfTapped(); }

protected:
    /// The player has asked for it, and the voices have been stopped.
    virtual void Close() = 0;

    bool CanAppear() const;
    void CaptureBlur();
    void DestroyBlur();
    /// Plays the timeline. When it may be closed, the centre member speaks.
    void PlayEntrance(VoicePlayType voice);
    void TakeBackKey();
    void ReleaseBackKey();
    /// With the close button's sound, once it may be closed.
    void CloseAsIfTapped();

    Handle<EngineObject> showObject;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<TimelineDirector> playableDirector;
    float blurFadeTime = 0.3f;
    float availableCloseWaitTime = 1.2f;
    FIELDS(showObject, closeButton, playableDirector, blurFadeTime, availableCloseWaitTime)

    SuppressionList suppressPublisher;

private:
    void RequestClose();

    Handle<ScreenTransition> blurObject;
    Subscription closeLock;
    bool isAvailableClose = false;
    bool isCurtainRise = false;
    /// The town is going away under it, on the way back to the title: nobody would see it, and it would not come back.
    bool isLeaving = false;
};

} // namespace Orvel
