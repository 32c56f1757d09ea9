/*
 * Runs the tutorial steps that need no answer from the player. Most do their work in OnStart, by a
 * message or a direct call. Wait and PlayEventList do theirs in OnDoing, the one holding taps back
 * for a time and the other playing a nested list of events to its end.
 */
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "town/gvg/gvg_messages.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/sequence/events/tutorial_events.h"
#include "tutorial/sequence/sequence_kinds.h"
#include "view/view_director.h"

// The steps that act at once, and those that only pass time or hand over to a shared list.

namespace Orvel::SequenceKinds {

REGISTER_TUTORIAL_EVENT(Wait);
REGISTER_TUTORIAL_EVENT(ReplaceView);
REGISTER_TUTORIAL_EVENT(GoToGachaTop);
REGISTER_TUTORIAL_EVENT(ClearFilter);
REGISTER_TUTORIAL_EVENT(KeepDisplayCover);
REGISTER_TUTORIAL_EVENT(GlobalMenuButtonActive);
REGISTER_TUTORIAL_EVENT(GvgClearSelectMember);
REGISTER_TUTORIAL_EVENT(HideWalletBar);
REGISTER_TUTORIAL_EVENT(PlayEventList);

Routine Wait::OnDoing()
{
    // Taps are held back for exactly as long as the timer runs.
    SetTapBlock(true);
    co_await WaitRealSeconds(timer);
    SetTapBlock(false);
}

Routine InstantEvent::OnDoing()
{
    // The co_return makes this function a coroutine, one that finishes without waiting for
    // anything.
    co_return;
}

void ReplaceView::OnStart(TutorialAfterSignupType)
{
    ViewDirector::Current().Replace(viewName);
}

void GoToGachaTop::OnStart(TutorialAfterSignupType)
{
    ViewDirector::Current().Replace(0, ViewNames::TownGachaTop);
}

void ClearFilter::OnStart(TutorialAfterSignupType)
{
    ComponentLocator::Get<SortFilterDataManager>()->ClearFilter(viewName);
}

void KeepDisplayCover::OnStart(TutorialAfterSignupType)
{
    Broker::Publish(KeepDisplayTutorialGuideCoverMessage{isKeepDisplay});
}

void GlobalMenuButtonActive::OnStart(TutorialAfterSignupType)
{
    // The block is held until OnEnd, so the player cannot tap while the buttons are being
    // switched.
    SetTapBlock(true);
    Broker::Publish(GlobalMenuButtonActiveMessage{isActive});
}

void GlobalMenuButtonActive::OnEnd()
{
    SetTapBlock(false);
}

void GvgClearSelectMember::OnStart(TutorialAfterSignupType)
{
    TownBroker::PublishIfInTown(ClearSelectMemberMessage{});
}

void HideWalletBar::OnStart(TutorialAfterSignupType)
{
    Broker::Publish(ActiveWalletBar{.IsActive = false,
                                    .IsEnabledBgImage = true,
                                    .IsInteractableChargeButton = true,
                                    .IsSpecialCommercialCode = false});
}

Routine PlayEventList::OnDoing()
{
    co_await eventList->PlayEvents(tutorialType, 0);
}

void PlayEventList::ReadNested(JsonValue& parameters)
{
    // Without this key the nested list stays as it was.
    if (const JsonValue* list = parameters.Find("eventList")) {
        // The found value lies inside the parameters, so it has to be read before the key is
        // removed. Removing it leaves only the plain parameters behind.
        SequenceKinds::ReadEvents((*list)["events"], *eventList);
        parameters.Remove("eventList");
    }
}

} // namespace Orvel::SequenceKinds
