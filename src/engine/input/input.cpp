#include "engine/input/input.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace Orvel::Input {
namespace {

struct State {
    std::deque<InputEvent> queue;
    std::vector<InputEvent> events;
    glm::vec2 position{0, 0};
    glm::vec2 previousPosition{0, 0};
    glm::vec2 wheel{0, 0};
    bool isHeld = false;
    bool wasHeld = false;
};

State state;

void Apply(const InputEvent& event)
{
    using enum InputEvent::Kind;
    if (event.kind == PointerMove || event.kind == PointerDown || event.kind == PointerUp || event.kind == Wheel)
        state.position = event.position;
    if (event.kind == PointerDown || event.kind == PointerUp)
        state.isHeld = event.kind == PointerDown;
    if (event.kind == Wheel)
        state.wheel += event.wheel;
}

} // namespace

void Post(InputEvent event)
{
    state.queue.push_back(std::move(event));
}

void BeginFrame()
{
    state.events.clear();
    state.previousPosition = state.position;
    state.wasHeld = state.isHeld;
    state.wheel = {0, 0};
    while (!state.queue.empty() && state.isHeld == state.wasHeld) {
        Apply(state.queue.front());
        state.events.push_back(std::move(state.queue.front()));
        state.queue.pop_front();
    }
}

std::span<const InputEvent> Events()
{
    return state.events;
}

glm::vec2 PointerPosition()
{
    return state.position;
}

bool IsPointerHeld()
{
    return state.isHeld;
}

bool WasPointerPressed()
{
    return state.isHeld && !state.wasHeld;
}

bool WasPointerReleased()
{
    return !state.isHeld && state.wasHeld;
}

std::optional<Touch> FirstTouch()
{
    if (WasPointerPressed())
        return Touch{TouchPhase::Began, state.position, {0, 0}};
    const glm::vec2 delta = state.position - state.previousPosition;
    if (WasPointerReleased())
        return Touch{TouchPhase::Ended, state.position, delta};
    if (!state.isHeld)
        return std::nullopt;
    return Touch{delta == glm::vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved, state.position, delta};
}

glm::vec2 WheelDelta()
{
    return state.wheel;
}

bool WasKeyPressed(Key key)
{
    return std::any_of(state.events.begin(), state.events.end(), [key](const InputEvent& event) {
        return event.kind == InputEvent::Kind::KeyDown && event.key == key && !event.isRepeat;
    });
}

void Reset()
{
    state = {};
}

} // namespace Orvel::Input
