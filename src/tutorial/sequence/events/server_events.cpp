/*
 * Steps here report tutorial progress to the server, or check whether the tutorial still fits the
 * player. Static registration lets a sequence list name them. A queued request is tied to the
 * step's subscriptions, and its answer sets the flag that ends the step. A check that passes sets
 * that flag at once and sends nothing.
 */
#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "network/api_request_task.h"
#include "network/apis/cards/constants.h"
#include "network/apis/player/account.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "tutorial/sequence/events/tutorial_events.h"
#include "tutorial/sequence/sequence_kinds.h"

// The steps that tell the server that a tutorial is finished.

namespace Orvel::SequenceKinds {
namespace {

PlayerTutorialProgressRequest ProgressOf(TutorialAfterSignupType tutorialType)
{
    PlayerTutorialProgressRequest request;
    request.tutorial_id = ToInt(tutorialType);
    return request;
}

} // namespace

REGISTER_TUTORIAL_EVENT(RequestCompletedTutorial);
REGISTER_TUTORIAL_EVENT(GuideAndClickRequestCompletedTutorial);
REGISTER_TUTORIAL_EVENT(CheckItemPossession);
REGISTER_TUTORIAL_EVENT(CheckSetMemoria);

void RequestCompletedTutorial::OnStart(TutorialAfterSignupType tutorialType)
{
    // Cleared first, so that a flag left from an earlier run of this object cannot end the step
    // early.
    isEnd = false;
    QueueRequest(ProgressOf(tutorialType), subscriptions, [this](const auto&) { isEnd = true; });
}

void GuideAndClickRequestCompletedTutorial::OnStart(TutorialAfterSignupType type)
{
    // Kept because OnClick gets no argument, and set before the guide starts so that a tap finds
    // it.
    tutorialType = type;
    Guide::OnStart(type);
}

void GuideAndClickRequestCompletedTutorial::OnClick()
{
    // The step is over once the server knows, not at the tap.
    QueueRequest(ProgressOf(tutorialType), subscriptions, [this](const auto&) { isEnd = true; });
}

Routine TutorialCheckEvent::OnDoing()
{
    // WaitForScreen lifts the block before a step starts, so it is set again here while the answer
    // is pending.
    SetTapBlock(true);
    co_await FlaggedEvent::OnDoing();
    SetTapBlock(false);
}

void TutorialCheckEvent::Check(bool isApplicable, TutorialAfterSignupType tutorialType)
{
    if (isApplicable) {
        isEnd = true;
        return;
    }
    // The queued request holds the next step back until the cancel has come.
    QueueRequest(ProgressOf(tutorialType), subscriptions, [this](const auto&) {
        Broker::Publish(TutorialSequenceCancelMessage{});
        isEnd = true;
    });
}

void CheckItemPossession::OnStart(TutorialAfterSignupType tutorialType)
{
    Check(ToPossession(itemType, itemId) >= needQuantity, tutorialType);
}

void CheckSetMemoria::OnStart(TutorialAfterSignupType tutorialType)
{
    const Ref<DeckPlayerDeck> deck = EntityRepository::Get<DeckEntity>()->ProduceDeck()->PlayerDeck();
    // One filled slot is enough: with two slots empty and one set, isEmpty is false and Check
    // sends the request.
    const bool isEmpty = All(deck->Memorias(), [](const Ref<IDeckMemoria>& memoria) {
        return memoria->MemoriaId() == MemoriaConstants::EmptyMemoriaId;
    });
    Check(isEmpty, tutorialType);
}

} // namespace Orvel::SequenceKinds
