/*
 * Feeds each replay line to a full list and, where there is one, a short list, and opens or closes
 * the window that holds the full one. Both buttons and the back key end in Refresh, which sets the
 * state, swaps the buttons, runs the tweens and announces the change through the broker. Closing
 * has two stages: CloseLog goes out as the tweens start back, and ClosedLog once OnRewound finds
 * none still playing. Initialize has to run first, since it makes the subscriptions and finds the
 * canvas.
 */
#include "town/battle/widgets/log.h"

#include "base/containers/collections.h"
#include "common/battle_log/log_lists.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "messages/back_button_messages.h"
#include "town/battle/battle_messages.h"

namespace Orvel::Battle {

void Log::Initialize()
{
    openButton->OnClickUp().Subscribe(this, [this] { OnClickLogButton(); });
    closeButton->OnClickUp().Subscribe(this, [this] { OnClickLogButton(); });
    BackKeyPressesFor(this).Subscribe(this, [this] {
        closeButton->PlaySe();
        Refresh(false);
    });
    for (const Handle<TweenAnimation>& animation : logAnimations)
        animation->OnRewind().Subscribe(this, [this] { OnRewound(); });

    ShowButton();
    detailLogList->SetActive(false);
    detailLogList->Initialize();
    if (simpleLogList)
        simpleLogList->Initialize();
    canvas = GetComponentInParent<Canvas>();
}

void Log::Push(const LogLine& line)
{
    // The short list goes first because the full list's entry is given the height of the entry
    // made there.
    if (simpleLogList)
        detailLogList->PushLog(line, simpleLogList->PushLog(line, true)->Height());
    else
        detailLogList->PushLog(line);
}

void Log::Clear()
{
    detailLogList->Clear();
    if (simpleLogList)
        simpleLogList->Clear();
}

void Log::Refresh(bool isOpen)
{
    // Returning before isWindowOpen changes keeps the window closed and the open button in place.
    if (isOpen && !nonLogLocalizationKey.empty() && !detailLogList->HasAnyLog())
        return ShowLocalizedToast(this, nonLogLocalizationKey);

    isWindowOpen = isOpen;
    ShowButton();
    if (isOpen) {
        detailLogList->SetActive(true);
        for (const Handle<TweenAnimation>& animation : logAnimations)
            animation->PlayForward();
        Broker::Publish(OpenLog{});
        Broker::Publish(BackButtonScreenOverlayMessage{this, true, canvas});
    } else {
        for (const Handle<TweenAnimation>& animation : logAnimations)
            animation->PlayBackwards();
        Broker::Publish(CloseLog{});
        Broker::Publish(BackButtonScreenOverlayMessage{.Publisher = this});
    }
}

bool Log::IsPlayingAnimation() const
{
    return Any(logAnimations, &TweenAnimation::IsPlaying);
}

void Log::ShowButton()
{
    openButton->SetActive(!isWindowOpen);
    closeButton->SetActive(isWindowOpen);
}

void Log::OnRewound()
{
    // With tweens of unequal length, the earlier ones return here and the last one to rewind hides
    // the list.
    if (IsPlayingAnimation())
        return;
    Broker::Publish(ClosedLog{});
    detailLogList->SetActive(false);
}

void LogButton::ChangeIcon(bool isOpen)
{
    openIcon->SetActive(!isOpen);
    closeIcon->SetActive(isOpen);
}

REGISTER_COMPONENT_AS(Log, "BattleLog");
REGISTER_METHOD(Log, OnClickLogButton);
REGISTER_COMPONENT(LogButton);
REGISTER_METHOD(LogButton, ChangeIcon);

} // namespace Orvel::Battle
