#include "view/overlays/tap_blocker.h"

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/graphic.h"
#include "messages/overlay_messages.h"
#include "view/view_director.h"

namespace Orvel {

void TapBlocker::OnWake()
{
    Check();
    tapButton->OnClick().Subscribe(this, [] { Broker::Publish(ClickedTapBlocker{}); });
}

void TapBlocker::Block(Handle<Component> owner)
{
    if (!Contains(blockComponents, owner))
        blockComponents.push_back(owner);
    StartCatching();
}

void TapBlocker::BlockEnqueue(Handle<Component> owner)
{
    blockQueue.push_back(owner);
    StartCatching();
}

void TapBlocker::UnblockDequeue(Handle<Component> owner)
{
    RemoveFirst(blockQueue, owner);
}

void TapBlocker::Clear()
{
    blockComponents.clear();
    blockQueue.clear();
    Check();
}

bool TapBlocker::IsCatching() const
{
    return blockRaycast->IsEnabled();
}

// The check comes before the frame's presses are handed out, and lets go in the check that finds the last owner gone:
// a screen that was hidden, or a release made late in a frame, would otherwise hold the catcher through the next
// frame's presses, and every tap made while a long frame ran, as a screen's first often is, would be lost on it.
void TapBlocker::StartCatching()
{
    blockRaycast->SetEnabled(true);
    if (!everyFrame.IsActive())
        everyFrame = EveryFrame(this, FramePhase::Input, [this] { Check(); });
}

void TapBlocker::Check()
{
    if (IsBlocking()) {
        std::erase_if(blockComponents.empty() ? blockQueue : blockComponents,
                      [](const Handle<Component>& owner) { return !owner || !owner->IsActiveInHierarchy(); });
    }
    if (!IsBlocking()) {
        blockRaycast->SetEnabled(false);
        everyFrame.Dispose();
    }
}

void SetTapsBlocked(Handle<Component> owner, bool isBlocked)
{
    const auto blocker = ComponentLocator::GetOrNull<TapBlocker>();
    if (blocker && isBlocked)
        blocker->Block(owner);
    else if (blocker)
        blocker->Unblock(owner);
}

void ViewLoadingTapBlocker::OnWake()
{
    Broker::Receive<ViewLoadStart>().Subscribe(this, [this](const ViewMessage& message) {
        SetTapsBlocked(this, true);
        loadingViews.push_back(message.View);
    });
    const auto onArrival = [this](const ViewMessage& message) { ForgetLoaded(message.View); };
    Broker::Receive<ViewEnter>().Subscribe(this, onArrival);
    Broker::Receive<ViewResume>().Subscribe(this, onArrival);
}

void ViewLoadingTapBlocker::ForgetLoaded(const Ref<View>& arrived)
{
    std::erase_if(loadingViews, [&](const Ref<View>& view) {
        return view == arrived || view->State != ViewState::Loading ||
               !Contains(ViewDirector::Current().AllViews(), view);
    });
    if (loadingViews.empty())
        SetTapsBlocked(this, false);
}

REGISTER_COMPONENT(TapBlocker);
REGISTER_COMPONENT(ViewLoadingTapBlocker);

} // namespace Orvel
