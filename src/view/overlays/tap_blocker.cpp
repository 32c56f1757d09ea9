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

// The check runs twice a frame. Before the presses are handed out, so that an owner hidden, destroyed or let go late in
// the last frame, as a screen that has just entered is, holds none of them; and after them, so that a button let go by
// this frame's press does not leave the catcher up until the next frame, where whatever looks at the screen between
// frames would find it covered.
void TapBlocker::StartCatching()
{
    blockRaycast->SetEnabled(true);
    if (!checkBeforePresses.IsActive())
        checkBeforePresses = EveryFrame(this, FramePhase::Input, [this] { Check(); });
    if (!checkAfterPresses.IsActive())
        checkAfterPresses = EveryFrame(this, FramePhase::Update, [this] { Check(); });
}

void TapBlocker::Check()
{
    if (IsBlocking()) {
        std::erase_if(blockComponents.empty() ? blockQueue : blockComponents,
                      [](const Handle<Component>& owner) { return !owner || !owner->IsActiveInHierarchy(); });
    }
    if (!IsBlocking()) {
        blockRaycast->SetEnabled(false);
        checkBeforePresses.Dispose();
        checkAfterPresses.Dispose();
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
