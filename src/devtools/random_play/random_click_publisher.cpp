#include "devtools/random_play/random_click_publisher.h"

#include "base/log.h"
#include "base/numbers/random.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/input/screen.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/placement.h"
#include "engine/ui/pointer.h"
#include "view/layer.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"
#include "view/view_messages.h"

#include <optional>
#include <utility>

namespace Orvel::Development::Aging {
namespace {

template <class T>
T& PickOne(std::vector<T>& items)
{
    return items[Random::Range(0, static_cast<int32_t>(items.size()))];
}

/// Where a finger could press it now, if anywhere: a place on its part of the screen where a tap goes to it, as the
/// pointer routes a real tap, and not to a dialog's cover, a view or another control over it. The places tried are its
/// centre first and then the rest of a grid over it, for one that a list's edge or a window cuts.
std::optional<Vector2> PlaceWithinReach(const Component& button)
{
    const Handle<RectTransform> rect = button.GetRectTransform();
    if (!rect || !Pointer::IsEnabled())
        return std::nullopt;
    const Vector2 screen = Screen::Size();
    const Rect place = Intersect(ScreenRect(*rect), Rect{0, 0, screen.x, screen.y});
    if (!HasArea(place))
        return std::nullopt;
    constexpr float Across[] = {0.5f, 1 / 6.0f, 5 / 6.0f};
    for (const float down : Across) {
        for (const float across : Across) {
            const Vector2 point = place.Min() + place.Size() * Vector2(across, down);
            if (Pointer::PressTargetAt(point) == button.GetObject())
                return point;
        }
    }
    return std::nullopt;
}

/// Those of the buttons that are there, usable and within a finger's reach.
template <class T>
std::vector<Handle<T>> Reachable(const std::vector<Handle<T>>& buttons)
{
    std::vector<Handle<T>> reachable;
    for (const Handle<T>& button : buttons) {
        if (button && button->IsActiveInHierarchy() && button->IsInteractable() && PlaceWithinReach(*button))
            reachable.push_back(button);
    }
    return reachable;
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
    LetGo();
    disposableCollection.DropAll();
    isPlaying = false;
}

void RandomClickPublisher::Setup()
{
    runner.Stop();
    LetGo();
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

        std::vector<Handle<Button>> clickable = Reachable(buttons);
        std::vector<Handle<CommonPushButton>> clickablePush = Reachable(pushButtons);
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

// A push button is pressed as a finger presses it, through its own press: one held by a finger already keeps the
// others from being pressed, and one that the clicker holds keeps the finger's taps off until it is let go.
Routine RandomClickPublisher::ClickPushButton(std::vector<Handle<CommonPushButton>> clickable)
{
    if (CommonPushButton::IsWorking())
        co_return;
    const Handle<CommonPushButton> button = PickOne(clickable);
    const std::optional<Vector2> place = PlaceWithinReach(*button);
    if (!place)
        co_return;
    PointerEvent press;
    press.position = press.pressPosition = *place;
    press.hit = press.pressed = button->GetObject();
    button->OnPointerDown(press);
    if (!button->IsWorkingInstanceID())
        co_return;
    holding = button;
    Tell("ClickDown", *button);
    co_await WaitSeconds(Random::Range(0.1f, 3.0f));
    holding = {};
    if (!button)
        co_return;
    // A button switched off or hidden meanwhile has let go of the press itself, unclicked, as under a finger.
    if (!button->IsWorkingInstanceID()) {
        Tell("ClickCancel", *button);
        co_return;
    }
    const bool isClick = Random::Range(0, 1000) < 800 && button->IsActiveInHierarchy() && button->IsInteractable();
    PointerEvent release = press;
    if (!isClick)
        release.position = Vector2(-1, -1);
    holding = {};
    Tell(isClick ? "ClickUp" : "ClickCancel", *button);
    button->OnPointerUp(release);
}

void RandomClickPublisher::LetGo()
{
    const Handle<CommonPushButton> button = std::exchange(holding, {});
    if (!button || !button->IsWorkingInstanceID())
        return;
    PointerEvent away;
    away.position = away.pressPosition = Vector2(-1, -1);
    Tell("ClickCancel", *button);
    button->OnPointerUp(away);
}

void RandomClickPublisher::Tell(std::string_view kind, const Component& button) const
{
    LogInfo("{} ---> {}\n", kind, button.ObjectName());
    if (onClicked)
        onClicked(kind, button);
}

REGISTER_COMPONENT(RandomClickPublisher);

} // namespace Orvel::Development::Aging
