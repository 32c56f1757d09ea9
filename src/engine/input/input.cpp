/*
 * Turns queued input events into the state of one frame. `Post` appends to the queue; `BeginFrame`
 * ages the last frame's state, then applies events until a tracked finger comes down or lifts, and
 * the queries read what it left. The pointer's finger goes through `Apply`, while further fingers
 * go through `ApplyOther` and stay out of `Events`. Everything shares one global `state` without a
 * lock, so calls must not overlap between threads.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace Orvel::Input {
namespace {

/// A finger down beside the pointer's.
struct OtherTouch {
    int finger;
    glm::vec2 position;
    glm::vec2 previousPosition;
    // True for the frame in which the finger came down, until the next `BeginFrame` clears it.
    bool isNew = true;
    // A lifted touch stays for the rest of its frame, so that `Touches` can report it as ended;
    // the next `BeginFrame` erases it.
    bool isLifted = false;
};

struct State {
    std::deque<InputEvent> queue;
    std::vector<InputEvent> events;
    glm::vec2 position{0, 0};
    glm::vec2 previousPosition{0, 0};
    glm::vec2 wheel{0, 0};
    bool isHeld = false;
    bool wasHeld = false;
    // Set by the press that begins a hold, and compared with only while `isHeld`.
    int pointerFinger = 0;
    std::vector<OtherTouch> others;
    /// Fingers that came down while multi-touch was off, until they lift.
    std::vector<int> ignored;
    bool isMultiTouchEnabled = true;
};

State state;

struct Applied {
    /// Of the pointer, or of no finger: it goes into `Events`.
    bool isPointerEvent = true;
    /// A finger came down or lifted: nothing more is taken in this frame.
    bool changesFingers = false;
};

bool IsPointerKind(InputEvent::Kind kind)
{
    using enum InputEvent::Kind;
    return kind == PointerMove || kind == PointerDown || kind == PointerUp;
}

OtherTouch* FindOther(int finger)
{
    const auto found = std::find_if(state.others.begin(), state.others.end(),
                                    [finger](const OtherTouch& touch) { return touch.finger == finger; });
    return found == state.others.end() ? nullptr : &*found;
}

bool IsIgnored(int finger)
{
    return std::find(state.ignored.begin(), state.ignored.end(), finger) != state.ignored.end();
}

// With the pointer up, a finger that is already tracked or ignored still counts as another. If
// finger 1 is the pointer and lifts while finger 2 stays down, finger 2 does not take over, but a
// newly pressed finger 3 becomes the pointer.
bool IsOfOtherFinger(const InputEvent& event)
{
    if (!IsPointerKind(event.kind))
        return false;
    if (state.isHeld)
        return event.finger != state.pointerFinger;
    return FindOther(event.finger) || IsIgnored(event.finger);
}

Applied ApplyOther(const InputEvent& event)
{
    using enum InputEvent::Kind;
    OtherTouch* touch = FindOther(event.finger);
    if (event.kind == PointerDown && !touch && !IsIgnored(event.finger)) {
        if (!state.isMultiTouchEnabled) {
            state.ignored.push_back(event.finger);
            // `changesFingers` stays false, so an ignored finger does not end the frame.
            return {.isPointerEvent = false};
        }
        state.others.push_back({event.finger, event.position, event.position});
        return {.isPointerEvent = false, .changesFingers = true};
    }
    if (event.kind == PointerUp)
        std::erase(state.ignored, event.finger);
    // The moves and the lift of an ignored finger end here, as it has no touch.
    if (!touch || touch->isLifted)
        return {.isPointerEvent = false};
    touch->position = event.position;
    touch->isLifted = event.kind == PointerUp;
    return {.isPointerEvent = false, .changesFingers = touch->isLifted};
}

Applied Apply(const InputEvent& event)
{
    using enum InputEvent::Kind;
    if (IsOfOtherFinger(event))
        return ApplyOther(event);
    const bool wasHeld = state.isHeld;
    if (IsPointerKind(event.kind) || event.kind == Wheel)
        state.position = event.position;
    if (event.kind == PointerDown || event.kind == PointerUp)
        state.isHeld = event.kind == PointerDown;
    if (event.kind == PointerDown && !wasHeld)
        state.pointerFinger = event.finger;
    if (event.kind == Wheel)
        state.wheel += event.wheel;
    // Compares the hold before and after, so a second press while held, or a release while up,
    // does not end the frame.
    return {.changesFingers = state.isHeld != wasHeld};
}

TouchPhase PhaseOf(glm::vec2 delta)
{
    return delta == glm::vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
}

} // namespace

void Post(InputEvent event)
{
    state.queue.push_back(std::move(event));
}

void BeginFrame()
{
    state.events.clear();
    // The previous values must be taken before the queue is applied, since deltas, presses and
    // releases are differences between the two.
    state.previousPosition = state.position;
    state.wasHeld = state.isHeld;
    state.wheel = {0, 0};
    std::erase_if(state.others, [](const OtherTouch& touch) { return touch.isLifted; });
    for (OtherTouch& touch : state.others) {
        touch.previousPosition = touch.position;
        touch.isNew = false;
    }
    while (!state.queue.empty()) {
        InputEvent event = std::move(state.queue.front());
        state.queue.pop_front();
        const Applied applied = Apply(event);
        if (applied.isPointerEvent)
            state.events.push_back(std::move(event));
        // The event is already in `Events` by now, and the rest of the queue waits. If a press and
        // its release were taken in one frame, `isHeld` would end equal to `wasHeld` and both
        // would go unnoticed.
        if (applied.changesFingers)
            break;
    }
}

// The view is of a vector that the next `BeginFrame` clears, so it must not be kept beyond the
// frame.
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
    // A press reports no movement, though the position may have jumped: a tap at (300, 200) after
    // one at (10, 10) is not a drag of (290, 190).
    if (WasPointerPressed())
        return Touch{TouchPhase::Began, state.position, {0, 0}};
    const glm::vec2 delta = state.position - state.previousPosition;
    if (WasPointerReleased())
        return Touch{TouchPhase::Ended, state.position, delta};
    if (!state.isHeld)
        return std::nullopt;
    return Touch{PhaseOf(delta), state.position, delta};
}

std::vector<Touch> Touches()
{
    std::vector<Touch> touches;
    if (const std::optional<Touch> first = FirstTouch())
        touches.push_back(*first);
    for (const OtherTouch& other : state.others) {
        const glm::vec2 delta = other.position - other.previousPosition;
        // A touch is not new and lifted at once, because its arrival ends the frame and `isNew` is
        // cleared before the lift is taken in.
        const TouchPhase phase = other.isNew ? TouchPhase::Began : other.isLifted ? TouchPhase::Ended : PhaseOf(delta);
        touches.push_back({phase, other.position, delta});
    }
    return touches;
}

// Looked at only when a further finger comes down. Fingers already tracked stay so after it is
// turned off, and ignored ones stay ignored after it is turned on.
void SetMultiTouchEnabled(bool isEnabled)
{
    state.isMultiTouchEnabled = isEnabled;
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

bool WasAnythingPressedOrReleased()
{
    return WasPointerPressed() || WasPointerReleased() ||
           std::any_of(
               state.events.begin(), state.events.end(),
               [](const InputEvent& event) { return event.kind == InputEvent::Kind::KeyDown && !event.isRepeat; }) ||
           std::any_of(state.others.begin(), state.others.end(),
                       [](const OtherTouch& touch) { return touch.isNew || touch.isLifted; });
}

void Reset()
{
    // `wasHeld` is cleared along with `isHeld`, so letting go this way does not show up as a
    // release.
    state = {};
}

} // namespace Orvel::Input
