#include "devtools/random_play/random_click_publisher.h"

#include "base/log.h"
#include "base/numbers/random.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "view/layer.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"
#include "view/view_messages.h"

namespace Orvel::Development::Aging {
namespace {

template <class T>
T& PickOne(std::vector<T>& items)
{
    return items[Random::Range(0, static_cast<int32_t>(items.size()))];
}

} // namespace

void RandomClickPublisher::Play()
{
    disposableCollection.DropAll();
    const auto setupAfter = [this](const ViewMessage& message) {
        if (message.View && !message.View->Is(ViewType::Resident))
            Setup();
    };
    Broker::Receive<ViewEnter>().Subscribe(disposableCollection, setupAfter);
    Broker::Receive<ViewResume>().Subscribe(disposableCollection, setupAfter);
    isPlaying = true;
    Setup();
}

void RandomClickPublisher::Stop()
{
    runner.Stop();
    disposableCollection.DropAll();
    isPlaying = false;
}

void RandomClickPublisher::Setup()
{
    runner.Stop();
    buttons.clear();
    pushButtons.clear();
    for (const Ref<View>& view : ComponentLocator::Get<ViewDirector>()->AllViews()) {
        for (const Handle<Layer>& layer : view->Layers()) {
            if (!layer || !layer->IsActiveInHierarchy())
                continue;
            for (const Handle<Button>& button : layer->GetComponentsInChildren<Button>(Inactive::Include)) {
                if (!button->GetComponent<CommonPushButton>())
                    buttons.push_back(button);
            }
            std::ranges::copy(layer->GetComponentsInChildren<CommonPushButton>(Inactive::Include),
                              std::back_inserter(pushButtons));
        }
    }
    runner = StartRoutine(RunRandomClick());
}

Routine RandomClickPublisher::RunRandomClick()
{
    while (true) {
        co_await WaitWhile([] {
            const Handle<TapBlocker> blocker = ComponentLocator::GetOrNull<TapBlocker>();
            return ComponentLocator::Get<ViewDirector>()->AreViewsLoading() || (blocker && blocker->IsBlocking());
        });
        co_await WaitSeconds(Random::Range(3.0f, 5.0f));

        std::vector<Handle<Button>> clickable;
        for (const Handle<Button>& button : buttons) {
            if (button && button->IsActiveInHierarchy() && button->IsInteractable())
                clickable.push_back(button);
        }
        std::vector<Handle<CommonPushButton>> clickablePush;
        for (const Handle<CommonPushButton>& button : pushButtons) {
            if (button && button->IsActiveInHierarchy() && button->IsInteractable())
                clickablePush.push_back(button);
        }
        if (!clickable.empty() && !clickablePush.empty()) {
            if (Random::Range(0, 1000) > 499)
                co_await ClickPushButton(std::move(clickablePush));
            else
                ClickButton(std::move(clickable));
        } else if (!clickablePush.empty()) {
            co_await ClickPushButton(std::move(clickablePush));
        } else if (!clickable.empty()) {
            ClickButton(std::move(clickable));
        }
    }
}

void RandomClickPublisher::ClickButton(std::vector<Handle<Button>> clickable)
{
    const Handle<Button> button = PickOne(clickable);
    Tell("Click", *button);
    button->OnClick().Invoke();
}

Routine RandomClickPublisher::ClickPushButton(std::vector<Handle<CommonPushButton>> clickable)
{
    const Handle<CommonPushButton> button = PickOne(clickable);
    Tell("ClickDown", *button);
    button->OnClickDown().Invoke();
    co_await WaitSeconds(Random::Range(0.1f, 3.0f));
    if (!button)
        co_return;
    // One switched off meanwhile still hears how the press ended, but as a finger would: a hidden or unusable button,
    // as a reward received under the press, is let go of and not clicked.
    const bool isUsable = button->IsActiveInHierarchy() && button->IsInteractable();
    if (Random::Range(0, 1000) < 800 && isUsable) {
        Tell("ClickUp", *button);
        button->OnClickUp().Invoke();
    } else {
        Tell("ClickCancel", *button);
        button->OnClickCancel().Invoke();
    }
}

void RandomClickPublisher::Tell(std::string_view kind, const Component& button) const
{
    LogInfo("{} ---> {}\n", kind, button.ObjectName());
    if (onClicked)
        onClicked(kind, button);
}

REGISTER_COMPONENT(RandomClickPublisher);

} // namespace Orvel::Development::Aging
