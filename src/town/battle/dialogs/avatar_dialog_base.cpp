/*
 * Runs the opening and closing that the battle's dialogs share: the blurred backdrop, the hold on
 * the back key and the notice that the dialog has gone. However the frame is closed, its closed
 * event ends in `OnClosed`, which does the cleaning up.
 */
#include "town/battle/dialogs/avatar_dialog_base.h"

#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/back_button_messages.h"
#include "sound/se_playback.h"
#include "town/battle/battle_messages.h"
#include "view/screen_transition.h"

namespace Orvel::Battle {

namespace {

constexpr float BlurFactor = 3;
constexpr float BlurShade = 0.4f;

} // namespace

void AvatarDialogBase::OnWake()
{
    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
    BackKeyPressesFor(this).Subscribe(this, [this] {
        PlaySe(SeType::Select);
        Close();
    });
}

void AvatarDialogBase::Open()
{
    SetActive(true);
    const auto transitionLayer = ComponentLocator::GetOrNull<CommonScreenTransition>();
    // Without a transition layer the dialog opens with no blur. A backdrop that is still there is
    // kept, so opening again does not stack a second one.
    if (transitionLayer && !screenTransition) {
        screenTransition = transitionLayer->CaptureBlurScreen(blurParent, 0);
        screenTransition->GetComponent<ScreenBlur>()->SetFactorAndColorIntensity(BlurFactor, BlurShade);
        screenTransition->BgButton()->OnClick().Subscribe(this, [] { Broker::Publish(BackgroundButtonMessage{}); });
    }
    Broker::Publish(BackButtonScreenOverlayMessage{this, true, canvas});
}

void AvatarDialogBase::Close()
{
    dialog->Close();
    ReleaseBackKey();
}

void AvatarDialogBase::ReleaseBackKey()
{
    Broker::Publish(BackButtonScreenOverlayMessage{.Publisher = this, .Canvas = canvas});
}

void AvatarDialogBase::OnClosed()
{
    // The frame's own button, and the background, close it without coming through `Close`.
    ReleaseBackKey();
    // The handle is emptied as the backdrop is destroyed, so that the next `Open` captures a new
    // one.
    if (screenTransition)
        Destroy(std::exchange(screenTransition, {})->GetObject());
    // Hidden before the message goes out, so its receivers find the dialog already inactive.
    SetActive(false);
    Broker::Publish(CloseAvatarDialog{});
}

} // namespace Orvel::Battle
