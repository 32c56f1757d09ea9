/*
 * Watches views come and go, and publishes `PlayerRankUpSuppressMessage` to hold or release the
 * rank-up display around the listed event screens. Entering or resuming such a screen takes the
 * hold, and the exit of one releases it. `isSuppress` remembers the state, so that repeated
 * requests for the hold publish once.
 */
#include "town/event/top/game_event_rankup_suppressor.h"

#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/overlay_messages.h"
#include "messages/suppress_messages.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_messages.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventRankupSuppressor);

namespace {

// A null view, as when nothing is on top, counts as no event screen.
bool IsEventScreen(const View* view)
{
    return view && Contains(GameEventRankupSuppressor::SuppressViewNames, std::string_view(view->Name()));
}

} // namespace

void GameEventRankupSuppressor::OnWake()
{
    Broker::Receive<LayerEnter>().Subscribe(this,
                                            [this](const LayerEnter& enter) { SuppressIfNeeds(enter.View.Get()); });
    // The message names the view that was popped; the one that comes back is on top by now.
    Broker::Receive<LayerResumeFrom>().Subscribe(this,
                                                 [this] { SuppressIfNeeds(ViewDirector::Current().TopView().Get()); });
    // Releases even when another listed screen lies beneath; a resume onto that one then takes the
    // hold again.
    Broker::Receive<LayerExit>().Subscribe(this, [this](const LayerExit& exit) {
        if (IsEventScreen(exit.View.Get()))
            Unsuppress();
    });
    Broker::Receive<HidePlayerRankUpMessage>().Subscribe(
        this, [this] { SuppressIfNeeds(ViewDirector::Current().TopView().Get()); });
}

void GameEventRankupSuppressor::SuppressIfNeeds(const View* view)
{
    if (!isSuppress && IsEventScreen(view))
        Suppress();
}

void GameEventRankupSuppressor::Suppress()
{
    if (isSuppress)
        return;
    // Set before the publish, so that a receiver asking `IsSuppress` sees the new state.
    isSuppress = true;
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
}

void GameEventRankupSuppressor::Unsuppress()
{
    isSuppress = false;
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
}

} // namespace Orvel
