#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// The keys that mean something to the client. `Escape` is the back key. Typed characters arrive as text, not as keys.
enum class Key { None, Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, A, C, V, X, F12 };

/// One thing that the player did. Positions are screen pixels from the bottom-left corner.
struct InputEvent {
    enum class Kind {
        PointerMove,
        PointerDown,
        PointerUp,
        /// `wheel` notches, positive to the right and away from the player.
        Wheel,
        /// Comes again for as long as the key is held, with `isRepeat`.
        KeyDown,
        /// `text` was typed, or committed by the input method.
        Text,
        /// `text` is what the input method has composed so far. It is empty when the composition ends.
        Composition,
    };

    Kind kind;
    glm::vec2 position{0, 0};
    glm::vec2 wheel{0, 0};
    Key key = Key::None;
    bool shift = false;
    bool control = false;
    bool isRepeat = false;
    std::string text;
    /// Which finger a pointer event is of. The mouse is finger 0; a touch screen numbers its fingers from 1.
    int finger = 0;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The pointer while its button is held, and on the frame of its release.
struct Touch {
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 deltaPosition;
};

/// What the player is doing this frame. The first finger down, or the mouse, is the pointer; the events of any other
/// finger are taken in as further touches and left out of `Events`, so whatever follows the pointer hears one finger.
namespace Input {

/// Queues an event for the next frame. The window posts the real ones here, and anything else may post its own.
void Post(InputEvent event);

/// Takes in the queued events, as far as the first press or release of any finger: each of those gets a frame to
/// itself, and `PointerPosition` is then where the pointer's happened.
void BeginFrame();

/// This frame's events, in order.
std::span<const InputEvent> Events();

glm::vec2 PointerPosition();
bool IsPointerHeld();
bool WasPointerPressed();
bool WasPointerReleased();
std::optional<Touch> FirstTouch();
/// Every finger down this frame, and those lifted in it: the pointer's first, then the others in the order they came.
std::vector<Touch> Touches();
glm::vec2 WheelDelta();

/// On at first. While it is off, only one finger is tracked: one that comes down beside it is ignored until it lifts.
void SetMultiTouchEnabled(bool isEnabled);

/// Repeats do not count.
bool WasKeyPressed(Key key);
/// Whether this frame takes a press or a release of any finger, or a key that is not a repeat: what the player waits
/// to see answered.
bool WasAnythingPressedOrReleased();

/// Forgets every event, lets go of every finger and turns multi-touch back on.
void Reset();

} // namespace Input

/// The keyboard as a source of text, and the clipboard. With no window they keep their state to themselves.
namespace TextInput {

/// Turns on text events. The input method puts its candidates beside the given screen area; call again to move them.
void Start(glm::vec2 bottomLeft, glm::vec2 size);
void Stop();
bool IsActive();

std::string Clipboard();
void SetClipboard(std::string_view text);

} // namespace TextInput

} // namespace Orvel
